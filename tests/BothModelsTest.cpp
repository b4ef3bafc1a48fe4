// Both programs' models in one program: an engine built and run in the engine
// document, written as an engine file, imported by the vehicle document and
// raced. The two programs' own names (messages, units, iterators) live apart.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/tests/ScratchFile.h"
#include "quillet/document/QuilletCommands.h"
#include "quillet/document/tests/QuilletDocTestSupport.h"
#include "quillet/services/QuilletProfile.h"
#include "testing/ModalDriver.h"
#include "torvane/document/tests/TorvaneDocTestSupport.h"
#include "torvane/services/TorvaneProfile.h"

namespace {

using testing_harness::ModalDriver;

// Each program's document reports a run that cannot complete with its own
// error: same title, its own program's words.
TEST(BothModelsTest, EachProgramReportsAFailedRunInItsOwnWords) {
    ModalDriver& driver = ModalDriver::Instance();
    driver.Reset();
    torvane::TorvaneInstallProgramProfile();
    auto engine = std::make_unique<torvane::CTorvaneDoc>();
    torvane::BuildChevy350(*engine);
    engine->cam.intakeLift.SetValue(1.5f);  // more lift than the lobe can give
    driver.Answer("Simulation Run Time Error", IDOK);
    EXPECT_FALSE(engine->RunSimulation(true, true));

    quillet::QuilletInstallProgramProfile();
    quillet::TestDocHost host;
    std::unique_ptr<quillet::CQuilletDoc> vehicle = quillet::NewDoc();
    vehicle->SetAutoRun(false);
    quillet::ChooseStreetCar(*vehicle);
    vehicle->humidity.SetValue(100.0f);
    vehicle->temperature.SetValue(180.0f);  // no dry air left for the engine
    driver.Answer("Simulation Run Time Error", IDOK);
    EXPECT_FALSE(vehicle->RunSimulation(true, true));

    ASSERT_EQ(2u, driver.Boxes().size());
    EXPECT_EQ(
        "The Torvane was unable to complete the simulation.\nA more balanced combination of "
        "engine components is required.\nTry increasing the induction flow, stroke length, or "
        "port flow.\nAlso try reducing the camshaft duration.",
        driver.Boxes()[0].text);
    EXPECT_EQ(
        "The Quillet was unable to complete the simulation.\nA more balanced combination of "
        "engine and vehicle\ncomponents is required.\n",
        driver.Boxes()[1].text);
}

TEST(BothModelsTest, AnEngineRunOnTheDynoRacesInTheVehicle) {
    ModalDriver::Instance().Reset();
    ScratchFile engineFile("both_models_engine.tvn");
    struct Row {
        float rpm, power, torque;
    };
    std::vector<Row> dyno;
    {
        torvane::TorvaneInstallProgramProfile();
        auto engine = std::make_unique<torvane::CTorvaneDoc>();
        torvane::BuildChevy350(*engine);
        ASSERT_TRUE(engine->RunSimulation(true, true));
        // The vehicle's table takes the rows within its limits (at least 1 hp
        // and 1 lb-ft): the stock engine makes no power far past its peak.
        for (int i = 0; i < torvane::kResultPointCount; ++i) {
            const Row row = {engine->GetRpmPoint(i), engine->GetPowerPoint(i),
                             engine->GetTorquePoint(i)};
            if (row.power >= 1.0f && row.torque >= 1.0f) dyno.push_back(row);
        }
        ASSERT_TRUE(engine->WriteEngineFile(engineFile.Path()));
    }
    ASSERT_GE(dyno.size(), 10u);

    quillet::QuilletInstallProgramProfile();
    quillet::TestDocHost host;
    std::unique_ptr<quillet::CQuilletDoc> vehicle = quillet::NewDoc();
    vehicle->SetAutoRun(false);
    quillet::ChooseStreetCar(*vehicle);
    // Imported as the menu command does it: the driving style follows the new
    // engine.
    host.importPath = engineFile.Path();
    quillet::Command(*vehicle, quillet::kCmdImportEngineFile);
    EXPECT_STREQ(vehicle->engineType.GetTypeName(), "Chevy 350");
    // pi x 3.48 x 4.0 x 4.0 x 8 / 4 cubic inches.
    EXPECT_NEAR(vehicle->displacement.GetValue(), 349.85f, 0.005f);
    // The dyno's table, row for row, as the file's six decimals keep it.
    const quillet::CPowerCurve& imported = vehicle->powerCurve;
    ASSERT_EQ(imported.GetNumPoints(), static_cast<int>(dyno.size()));
    for (int i = 0; i < imported.GetNumPoints(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(imported.GetRpm(i), dyno[i].rpm);
        EXPECT_NEAR(imported.GetPower(i), dyno[i].power, 1e-4f);
        EXPECT_NEAR(imported.GetTorque(i), dyno[i].torque, 1e-4f);
    }
    ASSERT_TRUE(vehicle->RunSimulation(true, true));
    const quillet::CRaceResults importedRace = vehicle->GetResults();

    // The same table typed into the power-curve editor races the same.
    std::unique_ptr<quillet::CQuilletDoc> typed = quillet::NewDoc();
    typed->SetAutoRun(false);
    quillet::ChooseStreetCar(*typed);
    host.powerCurveDialog = [&dyno](quillet::CPowerCurve& curve, CString&) {
        curve.Reset();
        curve.SetNumPoints(static_cast<int>(dyno.size()));
        for (size_t i = 0; i < dyno.size(); ++i) {
            const int row = static_cast<int>(i);
            curve.RpmAt(row).SetValue(dyno[i].rpm);
            curve.PowerAt(row).SetValue(dyno[i].power);
            curve.TorqueAt(row).SetValue(dyno[i].torque);
        }
        curve.UpdatePeaksFromTable();
        return true;
    };
    quillet::Command(*typed, quillet::kCmdCustomEngine);
    typed->displacement.SetValue(vehicle->displacement.GetValue());
    ASSERT_TRUE(typed->RunSimulation(true, true));
    EXPECT_NEAR(importedRace.elapsedTime, typed->GetResults().elapsedTime, 0.002f);
    EXPECT_NEAR(importedRace.trapSpeed, typed->GetResults().trapSpeed, 0.01f);
    EXPECT_TRUE(ModalDriver::Instance().Boxes().empty());
}

}  // namespace
