// Vehicles entered through the document as a user enters them (menu choices,
// typed values, the power-curve editor), raced, and compared with the results
// an independent implementation of the same model computed for them:
// elapsed time and splits within 0.002 s, trap speed within 0.01 mph.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/tests/ReferenceCase.h"
#include "quillet/document/tests/QuilletDocTestSupport.h"
#include "quillet/document/tests/ReferenceVehicle.h"

namespace quillet {

namespace {

constexpr float kSpeedTolerance = 0.01f;  // mph

class ReferenceRaceTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ReferenceRaceTest, RunsAsTheReference) {
    const std::string name = GetParam();
    const ReferenceCase vehicle(CaseFile(name, ".txt"));
    std::map<std::string, std::vector<float>> expected = ReadExpected(CaseFile(name, ".expected"));
    ASSERT_FALSE(expected["et"].empty());

    TestDocHost host;
    std::unique_ptr<CQuilletDoc> doc = NewDoc();
    VehicleEntry entry(*doc, host, vehicle);
    entry.Enter();
    std::string boxes;
    for (const std::string& box : entry.Boxes()) boxes += box + "\n";
    SCOPED_TRACE("boxes shown while entering:\n" + boxes);

    EXPECT_NEAR(doc->barometer.GetValue(), expected["barometer_inHg"].at(0), 0.005f);
    if (vehicle.Text("engine") == "piston") {
        EXPECT_EQ(doc->powerCurve.GetPeakPower(), expected["peak_hp"].at(0));
    }
    unsigned short code = 0;
    ASSERT_TRUE(doc->Validate(code)) << "validation code " << code;
    ASSERT_TRUE(doc->RunSimulation(true, true));

    const CRaceResults& slip = doc->GetResults();
    EXPECT_NEAR(slip.elapsedTime, expected["et"].at(0), kReferenceTimeTolerance);
    EXPECT_NEAR(slip.trapSpeed, expected["trap_mph"].at(0), kSpeedTolerance);
    const char* const splits[] = {"split_60ft", "split_330ft", "split_660ft", "split_1000ft"};
    for (int row = 1; row <= 4; ++row) {
        if (expected[splits[row - 1]].empty()) continue;
        EXPECT_NEAR(slip.trackRows[row].time, expected[splits[row - 1]].at(0), kReferenceTimeTolerance)
            << splits[row - 1];
    }
}

INSTANTIATE_TEST_SUITE_P(Vehicles, ReferenceRaceTest,
                         ::testing::Values("jet2", "moto2", "points_syncro_conv", "preset9",
                                           "syncro_converter", "tailwind"));

}  // namespace

}  // namespace quillet
