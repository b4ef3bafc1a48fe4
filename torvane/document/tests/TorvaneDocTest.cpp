// The engine document's fields, defaults, component commands, change
// confirmations, copies, serial numbers and the shell services it calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/FieldTestSupport.h"
#include "testing/ModalDriver.h"
#include "torvane/document/Iterator.h"
#include "torvane/document/TorvaneCommandIds.h"
#include "torvane/document/tests/TorvaneDocTestSupport.h"

namespace torvane {

using testing_harness::ModalDriver;

namespace {

// Returns a part field's type name as std::string so tests can compare it with string literals.
std::string PartName(const CPartTypeSpec& field) {
    return field.GetTypeName().GetString();
}

TEST_F(TorvaneDocTest, ANewDocumentHasOnlyItsFuelAndNoBlower) {
    CTorvaneDoc doc;
    // Every field a new document leaves unset, held through the common CSimSpec base so one loop
    // checks them all.
    const CSimSpec* unset[] = {&doc.shortBlockType,
                               &doc.bore,
                               &doc.stroke,
                               &doc.cylinders,
                               &doc.cylinderVolume,
                               &doc.totalBlockVolume,
                               &doc.cylinderHeadType,
                               &doc.airflowFile,
                               &doc.intakeValvesPerCylinder,
                               &doc.exhaustValvesPerCylinder,
                               &doc.intakeValveDiameter,
                               &doc.exhaustValveDiameter,
                               &doc.compressionRatio,
                               &doc.combustionSpace,
                               &doc.inductionFlow,
                               &doc.pressureDrop,
                               &doc.manifoldType,
                               &doc.blowerFlowRate,
                               &doc.blowerPressureRatio,
                               &doc.blowerEfficiency,
                               &doc.blowerRpm,
                               &doc.blowerSurgeFlowRate,
                               &doc.blowerInternalGearRatio,
                               &doc.blowerBeltGearRatio,
                               &doc.blowerBoostLimit,
                               &doc.intercoolerEfficiency,
                               &doc.exhaustSystem,
                               &doc.camDataFile,
                               &doc.chamberVolume,
                               &doc.gasketBore,
                               &doc.gasketThickness,
                               &doc.pistonDistance,
                               &doc.pistonDeckVolume,
                               &doc.gasketVolume,
                               &doc.deckVolume,
                               &doc.notes,
                               &doc.cam.camshaftType,
                               &doc.cam.intakeLift,
                               &doc.cam.primary.ivo};
    // GetName labels whichever field fails.
    for (const CSimSpec* field : unset) EXPECT_FALSE(field->IsSet()) << field->GetName();
    // Only a few values start out set: the fuel (Gasoline, type 1), a nitrous rate of 0,
    // compressor type "None" with kind 0, ramp rate 3.0 and the cam advance.
    EXPECT_TRUE(doc.fuelType.IsValid());
    EXPECT_EQ(1, doc.fuelType.GetValue());
    EXPECT_EQ("Gasoline", PartName(doc.fuelType));
    EXPECT_TRUE(doc.nitrousFlowRate.IsValid());
    EXPECT_EQ(0.0f, doc.nitrousFlowRate.GetValue());
    EXPECT_EQ(1, doc.forcedInductionType.GetValue());
    EXPECT_EQ("None", PartName(doc.forcedInductionType));
    EXPECT_EQ(0, doc.GetForcedInductionKind());
    EXPECT_EQ(0.1f, doc.blowerFlowRate.GetValue());  // reset to the lower limit
    // The starting settings are auto-run on, automatic valve sizes off, English units (mode 0) and
    // piston method 2.
    EXPECT_TRUE(doc.IsAutoRun());
    EXPECT_FALSE(doc.IsAutoValveSizes());
    EXPECT_EQ(0, doc.GetUnitsMode());
    EXPECT_EQ(2, doc.GetPistonMethod());
    EXPECT_FALSE(doc.HasResults());
    // No sweep iterator exists yet, and sweep results count as invalidated from the start.
    EXPECT_EQ(nullptr, doc.GetCoarseIterator());
    EXPECT_TRUE(doc.AreSweepResultsInvalidated());
    // The head flow data starts with 4 points.
    EXPECT_EQ(4, doc.headFlow.GetNumPoints());
    EXPECT_EQ(3.0f, doc.cam.rampRate.GetValue());
    EXPECT_TRUE(doc.cam.advance.IsValid());
}

TEST_F(TorvaneDocTest, AShortBlockStoresEnglishValuesWhileMetricIsShown) {
    CTorvaneDoc doc;
    // Metric is on before the short block arrives, to show the block's English values are
    // converted only for display.
    doc.SetUnitsMode(1);
    SendCommand(doc, 33135);
    EXPECT_EQ("Chevy 350", PartName(doc.shortBlockType));
    EXPECT_EQ(36, doc.shortBlockType.GetValue());
    // 4.0 in × 25.4 = 101.60 mm, and 3.48 in × 25.4 = 88.39 mm.
    EXPECT_EQ("101.60 mm", Shown(doc.bore));
    EXPECT_EQ("88.39 mm", Shown(doc.stroke));
    EXPECT_EQ(8, doc.cylinders.GetValue());
    doc.SetUnitsMode(0);
    // Back in English, the values read as the block's 4.0 and 3.48.
    EXPECT_FLOAT_EQ(4.0f, doc.bore.GetValue());
    EXPECT_FLOAT_EQ(3.48f, doc.stroke.GetValue());
}

TEST_F(TorvaneDocTest, DerivedVolumesFollowTheBlockAndCompression) {
    CTorvaneDoc doc;
    doc.SetAutoRun(false);
    SendCommand(doc, 33135);
    SendCommand(doc, 33468);  // compression 10
    doc.RecomputeDerived();
    // The per-cylinder volume is in cc: 349.85 / 8 ≈ 43.73 cubic inches, and × 16.387 ≈ 716.62.
    EXPECT_FLOAT_EQ(716.62f, doc.cylinderVolume.GetValue());
    EXPECT_NEAR(349.85f, doc.totalBlockVolume.GetValue(), 0.01f);
    // Combustion space is the cylinder volume divided by compression minus one: 716.62 / (10 − 1)
    // ≈ 79.62.
    EXPECT_FLOAT_EQ(79.62f, doc.combustionSpace.GetValue());
    doc.SetUnitsMode(1);
    // In metric the total shows in cc: 349.85 × 16.387 ≈ 5732.98.
    EXPECT_NEAR(5732.98f, doc.totalBlockVolume.GetValue(), 0.05f);

    // No short-block choice: no volumes.
    CTorvaneDoc typed;
    typed.SetAutoRun(false);
    typed.bore.SetValue(4.0f);
    typed.stroke.SetValue(3.48f);
    typed.cylinders.SetValue(8);
    typed.RecomputeDerived();
    EXPECT_FALSE(typed.cylinderVolume.IsSet());
}

TEST_F(TorvaneDocTest, CompressorRowsSetTheValuesOfTheirKind) {
    CTorvaneDoc doc;
    // This Roots row, kind 3, sets flow, efficiency, belt ratio and boost limit. It leaves the
    // pressure ratio, speed, surge and internal gear fields unset.
    SendCommand(doc, 33010);  // "Roots- B&&M 144 Powercharger"
    EXPECT_EQ(3, doc.GetForcedInductionKind());
    EXPECT_EQ(47, doc.forcedInductionType.GetValue());
    EXPECT_EQ(144.0f, doc.blowerFlowRate.GetValue());
    EXPECT_EQ(55.0f, doc.blowerEfficiency.GetValue());
    EXPECT_EQ(1.0f, doc.blowerBeltGearRatio.GetValue());
    EXPECT_EQ(10.0f, doc.blowerBoostLimit.GetValue());
    for (const CFloatPtSpec* field : {&doc.blowerPressureRatio, &doc.blowerRpm,
                                      &doc.blowerSurgeFlowRate, &doc.blowerInternalGearRatio})
        EXPECT_FALSE(field->IsSet()) << field->GetName();

    // A turbocharger keeps the boost limit already chosen.
    doc.blowerBoostLimit.SetValue(14.0f);
    SendCommand(doc, 32965);  // "Turbo- Air Research TB301"
    EXPECT_EQ(1, doc.GetForcedInductionKind());
    // The turbo row sets flow, pressure ratio and surge flow and keeps the boost limit of 14. It
    // clears the belt ratio the Roots row had set.
    EXPECT_EQ(245.0f, doc.blowerFlowRate.GetValue());
    EXPECT_EQ(1.8f, doc.blowerPressureRatio.GetValue());
    EXPECT_EQ(105.0f, doc.blowerSurgeFlowRate.GetValue());
    EXPECT_EQ(14.0f, doc.blowerBoostLimit.GetValue());
    EXPECT_FALSE(doc.blowerBeltGearRatio.IsSet());
    EXPECT_FALSE(doc.blowerRpm.IsSet());

    SendCommand(doc, 32998);  // "Custom Turbo": type, name and kind only
    // The custom row clears every preset value except the boost limit.
    EXPECT_EQ("Custom Turbo", PartName(doc.forcedInductionType));
    EXPECT_EQ(1, doc.GetForcedInductionKind());
    for (const CFloatPtSpec* field :
         {&doc.blowerFlowRate, &doc.blowerPressureRatio, &doc.blowerEfficiency, &doc.blowerRpm,
          &doc.blowerSurgeFlowRate, &doc.blowerInternalGearRatio, &doc.blowerBeltGearRatio})
        EXPECT_FALSE(field->IsSet()) << field->GetName();
    EXPECT_TRUE(doc.blowerBoostLimit.IsValid());

    SendCommand(doc, 33315);  // intercooler 50 %
    EXPECT_EQ(50.0f, doc.intercoolerEfficiency.GetValue());
    SendCommand(doc, 33310);  // 0 %: no intercooler
    // A 0 % intercooler leaves the field unset rather than storing 0.
    EXPECT_FALSE(doc.intercoolerEfficiency.IsSet());
}

TEST_F(TorvaneDocTest, HeadsBringTheirFlowDataAndValveCounts) {
    CTorvaneDoc doc;
    // An airflow file from before the head change, to show that picking a built-in head clears it.
    doc.airflowFile.ParseAndSet("C:\\Heads\\old.flw", false);
    ModalDriver::Instance().Answer("Important!", IDOK);  // 4 valves: warning 104
    SendCommand(doc, 32808);
    // The four-valve head raises one box, whose text starts with the two-intake notice.
    ASSERT_EQ(1u, ModalDriver::Instance().Boxes().size());
    EXPECT_EQ(0u, ModalDriver::Instance().Boxes()[0].text.find("4-Valve heads use two intake"));
    EXPECT_EQ("4-Valve Head/Stock Ports And Valves", PartName(doc.cylinderHeadType));
    EXPECT_EQ(2, doc.intakeValvesPerCylinder.GetValue());
    EXPECT_EQ(2, doc.exhaustValvesPerCylinder.GetValue());
    // The head's own flow data replaces the default 4 points with 8.
    EXPECT_EQ(8, doc.headFlow.GetNumPoints());
    EXPECT_FALSE(doc.airflowFile.IsSet());

    // 32798 picks a two-valve head, type 4.
    SendCommand(doc, 32798);  // two valves: no warning
    SendCommand(doc, 32914);  // intake 1, exhaust 1
    ModalDriver::Instance().Answer("Important!", IDOK);
    // Exhaust 2 with intake 1 makes a three-valve head, which raises its own warning as the second
    // box.
    SendCommand(doc, 32917);  // exhaust 2: three valves, warning 103
    EXPECT_EQ(2, doc.exhaustValvesPerCylinder.GetValue());
    ASSERT_EQ(2u, ModalDriver::Instance().Boxes().size());
    EXPECT_EQ(0u, ModalDriver::Instance().Boxes()[1].text.find("3-Valve heads"));
}

TEST_F(TorvaneDocTest, CustomHeadTakesTheNameOfItsFlowData) {
    CTorvaneDoc doc;
    std::string description = "  My Ported Head ";
    bool accept = true;
    TestDocHost host;
    // The lambda reads description and accept by reference, so the test can change the dialog's
    // outcome between commands.
    host.airflowDialog = [&](CylHeadFlow& flow, CFileSpec& file) {
        if (!accept) return false;
        flow.LoadPreset(14);
        flow.SetDescription(description.c_str());
        file.ParseAndSet("C:\\Heads\\ported.flw", false);
        return true;
    };
    doc.SetAutoValveSizes(true);
    // The custom head command opens the dialog and names the head after the flow data's
    // description.
    SendCommand(doc, 32811);
    EXPECT_EQ(17, doc.cylinderHeadType.GetValue());
    // Leading and trailing spaces of the description are dropped.
    EXPECT_EQ("My Ported Head", PartName(doc.cylinderHeadType));
    // Choosing the custom head turns automatic valve sizes off.
    EXPECT_FALSE(doc.IsAutoValveSizes());
    EXPECT_EQ(2, doc.intakeValvesPerCylinder.GetValue());
    EXPECT_TRUE(doc.airflowFile.IsValid());

    description = "Wedge/Stock Ports And Valves";  // a built-in head's name
    SendCommand(doc, 32811);
    // A description equal to a built-in head's name is not used; the head is named "Custom
    // Airflow" instead.
    EXPECT_EQ("Custom Airflow", PartName(doc.cylinderHeadType));

    accept = false;  // Cancel changes nothing
    // Head type 4 is chosen first, so a cancelled custom head visibly leaves that choice in place.
    SendCommand(doc, 32798);
    SendCommand(doc, 32811);
    EXPECT_EQ(4, doc.cylinderHeadType.GetValue());
}

TEST_F(TorvaneDocTest, ManifoldChoicesWarnAndCompleteTheExhaust) {
    CTorvaneDoc doc;
    ModalDriver::Instance().Answer("Important!", IDOK);  // warning 105
    // 33513 picks manifold type 4, which raises one warning box.
    SendCommand(doc, 33513);
    EXPECT_EQ(4, doc.manifoldType.GetValue());
    EXPECT_EQ(1u, ModalDriver::Instance().Boxes().size());

    SendCommand(doc, 33516);  // forced induction without an exhaust
    EXPECT_EQ(7, doc.manifoldType.GetValue());
    // With no exhaust chosen, the forced-induction manifold fills in the stock exhaust.
    EXPECT_EQ("Stock Manifolds And Mufflers", PartName(doc.exhaustSystem));
    // An exhaust chosen beforehand, type 7, is kept when the manifold is picked again.
    SendCommand(doc, 32867);
    SendCommand(doc, 33516);
    EXPECT_EQ(7, doc.exhaustSystem.GetValue());
}

TEST_F(TorvaneDocTest, CamTypesSetASeatToSeatCam) {
    CTorvaneDoc doc;
    // A cam data file and the accurate ramp-rate flag are set here so the cam type command can be
    // seen to reset both.
    doc.camDataFile.ParseAndSet("C:\\Cams\\old.cam", false);
    doc.cam.SetMoreAccurateRampRate(true);
    SendCommand(doc, 32893);  // "Dual Purpose Street/Track"
    const Cam& cam = doc.cam;
    EXPECT_EQ("Dual Purpose Street/Track", PartName(cam.camshaftType));
    // The cam type writes a full seat-to-seat event set and leaves the alternate method unset.
    EXPECT_EQ(kSeatToSeat, cam.primary.method.GetValue());
    EXPECT_EQ(34.0f, cam.primary.ivo.GetValue());
    EXPECT_EQ(66.0f, cam.primary.ivc.GetValue());
    EXPECT_EQ(77.0f, cam.primary.evo.GetValue());
    EXPECT_EQ(29.0f, cam.primary.evc.GetValue());
    EXPECT_FALSE(cam.alternate.method.IsSet());
    EXPECT_EQ(0.608f, cam.intakeLift.GetValue());
    EXPECT_EQ(0.614f, cam.exhaustLift.GetValue());
    EXPECT_EQ(3.9f, cam.rampRate.GetValue());
    EXPECT_EQ(0.0f, cam.advance.GetValue());
    EXPECT_FALSE(cam.GetMoreAccurateRampRate());
    EXPECT_EQ("Roller Solid", PartName(cam.lifterType));
    EXPECT_FALSE(doc.camDataFile.IsSet());

    // The advance, ramp rate and lifter commands each replace one value on top of the cam type.
    SendCommand(doc, 33490);  // advance -5
    SendCommand(doc, 33436);  // ramp rate 2.0
    SendCommand(doc, 33445);  // "Hydraulic"
    EXPECT_EQ(-5.0f, cam.advance.GetValue());
    EXPECT_EQ(2.0f, cam.rampRate.GetValue());
    EXPECT_EQ(1, cam.lifterType.GetValue());
}

TEST_F(TorvaneDocTest, CustomCamTypeTakesTheEnteredName) {
    CTorvaneDoc doc;
    std::string entered = "Lumpy Grind";
    TestDocHost host;
    // The first argument is ignored; the dialog returns the name through the CString reference.
    host.camTypeDialog = [&](const char*, CString& name) {
        name = entered.c_str();
        return true;
    };
    SendCommand(doc, 32897);
    EXPECT_EQ(7, doc.cam.camshaftType.GetValue());
    EXPECT_EQ("Lumpy Grind", PartName(doc.cam.camshaftType));
    // An empty name falls back to "Custom Cam Type".
    entered = "";
    SendCommand(doc, 32897);
    EXPECT_EQ("Custom Cam Type", PartName(doc.cam.camshaftType));
}

TEST_F(TorvaneDocTest, TimingMethodChangesWarnAndKeepBothEventSets) {
    CTorvaneDoc doc;
    // 32900 picks seat-to-seat while no method is set yet, so there is nothing to convert and no
    // warning.
    SendCommand(doc, 32900);  // first choice: no warning
    EXPECT_EQ(0u, ModalDriver::Instance().Boxes().size());
    // A cam type fills the seat-to-seat events, with IVO 20. The alternate set is then given
    // 0.050-inch events by hand.
    SendCommand(doc, 32891);
    doc.cam.alternate.method.SetType(kFiftyThou, "0.050-inch");
    doc.cam.alternate.ivo.SetValue(5.0f);
    ModalDriver::Instance().Answer("Important!", IDOK);
    // Switching method swaps the two event sets. The 0.050-inch IVO of 5 becomes primary, and the
    // seat-to-seat 20 moves to the alternate set.
    SendCommand(doc, 32901);  // warning 102
    EXPECT_EQ(kFiftyThou, doc.cam.primary.method.GetValue());
    EXPECT_EQ(5.0f, doc.cam.primary.ivo.GetValue());
    EXPECT_EQ(20.0f, doc.cam.alternate.ivo.GetValue());
    ModalDriver::Instance().Answer("Important!", IDOK);
    // Switching back swaps them again, so neither set is lost.
    SendCommand(doc, 32900);  // warning 101
    EXPECT_EQ(kSeatToSeat, doc.cam.primary.method.GetValue());
    EXPECT_EQ(20.0f, doc.cam.primary.ivo.GetValue());
    ASSERT_EQ(2u, ModalDriver::Instance().Boxes().size());
    // Each box names the direction of its switch.
    EXPECT_NE(std::string::npos, ModalDriver::Instance().Boxes()[0].text.find("TO 0.050-inch"));
    EXPECT_NE(std::string::npos, ModalDriver::Instance().Boxes()[1].text.find("TO Seat-To-Seat"));
}

TEST_F(TorvaneDocTest, ValueCommandsStoreTheirValues) {
    CTorvaneDoc doc;
    // Both automatic flags are on, to show that entering a diameter or lift by command turns them
    // off.
    doc.SetAutoValveSizes(true);
    doc.cam.SetAutoValveLift(true);
    struct Case {
        UINT id;
        const CFloatPtSpec* field;
        float value;
    };
    // One command can fill two fields: 32860 sets induction flow 1100 and pressure drop 1.5. Later
    // cases overwrite the pressure drop, so each case is checked right after its own command.
    const Case cases[] = {
        {33057, &doc.intakeValveDiameter, 2.5f}, {33058, &doc.exhaustValveDiameter, 1.0f},
        {33081, &doc.cam.intakeLift, 0.8f},      {33082, &doc.cam.exhaustLift, 0.3f},
        {33484, &doc.compressionRatio, 18.0f},   {32860, &doc.inductionFlow, 1100.0f},
        {32860, &doc.pressureDrop, 1.5f},        {32844, &doc.pressureDrop, 3.0f},
        {33326, &doc.pressureDrop, 1.5f},        {33327, &doc.pressureDrop, 3.0f},
        {32832, &doc.nitrousFlowRate, 16.0f},
    };
    for (const Case& c : cases) {
        SendCommand(doc, c.id);
        EXPECT_FLOAT_EQ(c.value, c.field->GetValue()) << c.id;
    }
    EXPECT_FALSE(doc.IsAutoValveSizes());
    EXPECT_FALSE(doc.IsAutoValveLift());
    // A nitrous rate above 0 renames the fuel.
    EXPECT_EQ("Gasoline/Nitrous", PartName(doc.fuelType));
}

TEST_F(TorvaneDocTest, CompressionCalculatorDataIsGivenUpOnlyWithConsent) {
    CTorvaneDoc doc;
    SendCommand(doc, 33135);
    // The compression calculator is marked used, with a piston method and chamber volume. Bore,
    // stroke and compression changes must then ask first.
    doc.SetCompressionCalculatorUsed(true);
    doc.SetPistonMethod(1);
    doc.chamberVolume.SetValue(64.0f);

    ModalDriver::Instance().Answer("Warning!", IDCANCEL);
    // Question 203 is cancelled, so the change is refused and the calculator data stays.
    EXPECT_FALSE(doc.ConfirmSpecChange(doc.bore));  // 203, cancelled
    EXPECT_TRUE(doc.IsCompressionCalculatorUsed());
    ModalDriver::Instance().Answer("Warning!", IDCANCEL);
    // Question 202 is cancelled, so the compression command stores nothing.
    SendCommand(doc, 33470);  // compression 11: 202, cancelled
    EXPECT_FALSE(doc.compressionRatio.IsSet());
    EXPECT_NE(std::string::npos,
              ModalDriver::Instance().Boxes()[1].text.find("new Compression Ratio value"));

    EXPECT_TRUE(doc.ConfirmSpecChange(doc.cylinders));  // no question for other fields
    ModalDriver::Instance().Answer("Warning!", IDOK);
    // Accepting gives up the calculator data. The flag clears, the piston method returns to the
    // default 2, and the chamber volume is unset.
    EXPECT_TRUE(doc.ConfirmSpecChange(doc.stroke));
    EXPECT_NE(std::string::npos,
              ModalDriver::Instance().Boxes()[2].text.find("cylinder-bore or crankshaft-stroke"));
    EXPECT_FALSE(doc.IsCompressionCalculatorUsed());
    EXPECT_EQ(2, doc.GetPistonMethod());
    EXPECT_FALSE(doc.chamberVolume.IsSet());
}

TEST_F(TorvaneDocTest, SweepResultsAreGivenUpOnlyWithConsent) {
    CTorvaneDoc doc;
    // A coarse iterator holds results and the sweep results count as valid, so a component change
    // must ask.
    doc.CreateIterators();
    doc.GetCoarseIterator()->SetHasResults(true);
    doc.SetSweepResultsInvalidated(false);

    ModalDriver::Instance().Answer("Warning!", IDCANCEL);  // 205
    SendCommand(doc, 32834);                               // "Ethanol"
    // After the cancel, the fuel stays Gasoline and the sweep results stay valid.
    EXPECT_EQ(1, doc.fuelType.GetValue());
    EXPECT_FALSE(doc.AreSweepResultsInvalidated());

    ModalDriver::Instance().Answer("Warning!", IDOK);
    SendCommand(doc, 32834);
    // After the OK, fuel type 19 is stored and the sweep results are marked invalid.
    EXPECT_EQ(19, doc.fuelType.GetValue());
    EXPECT_TRUE(doc.AreSweepResultsInvalidated());
    // Once the sweep results are invalid there is nothing left to give up, so the box count stays
    // at 2.
    SendCommand(doc, 32835);  // asked once only
    EXPECT_EQ(2u, ModalDriver::Instance().Boxes().size());
}

TEST_F(TorvaneDocTest, ClearComponentsRestoresTheDefaultsInTheShownUnits) {
    CTorvaneDoc doc;
    BuildChevy350(doc);
    doc.SetUnitsMode(1);
    doc.SetModifiedFlag(TRUE);
    // 57632 returns the components to a new document's defaults.
    SendCommand(doc, 57632);
    EXPECT_FALSE(doc.shortBlockType.IsSet());
    EXPECT_FALSE(doc.cam.camshaftType.IsSet());
    // The units mode and alternate-unit display survive, and the document counts as unmodified.
    EXPECT_EQ(1, doc.GetUnitsMode());
    EXPECT_TRUE(doc.bore.IsAltUnit());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ("Gasoline", PartName(doc.fuelType));
}

TEST_F(TorvaneDocTest, CopyEngineToCarriesTheEngineAndSixCurves) {
    CTorvaneDoc source;
    BuildPaxtonChevy350(source);
    source.SetTitle("Blown 350.tvn");
    source.SetAutoValveSizes(true);
    source.notes.ParseAndSet("ported heads", false);
    ASSERT_TRUE(source.RunSimulation(true, true));
    // Metric is switched on after the run, so the copy must carry the display mode too.
    source.SetUnitsMode(1);

    CTorvaneDoc copy;
    source.CopyEngineTo(&copy);
    EXPECT_EQ("Blown 350.tvn", std::string(copy.GetTitle().GetString()));
    EXPECT_EQ("Chevy 350", PartName(copy.shortBlockType));
    EXPECT_EQ(source.bore.GetValue(), copy.bore.GetValue());
    EXPECT_EQ(2, copy.GetForcedInductionKind());
    EXPECT_EQ(4.4f, copy.blowerInternalGearRatio.GetValue());
    EXPECT_EQ(8, copy.headFlow.GetNumPoints());
    EXPECT_EQ(source.cam.primary.ivc.GetValue(), copy.cam.primary.ivc.GetValue());
    EXPECT_EQ(std::string("ported heads"), copy.notes.GetText().GetString());
    EXPECT_EQ(1, copy.GetUnitsMode());
    EXPECT_TRUE(copy.IsAutoValveSizes());
    // The copy is a separate document with its own serial.
    EXPECT_NE(source.GetSerial(), copy.GetSerial());
    // Only curve types 1, 2, 3, 4, 5 and 7 are carried over; every other type reads 0 in the copy.
    for (int type : {1, 2, 3, 4, 5, 7})
        for (int i = 0; i < kResultPointCount; ++i)
            EXPECT_EQ(source.GetCurvePoint(type, i), copy.GetCurvePoint(type, i)) << type;
    for (int type : {6, 8, 9, 10, 11, 12, 13, 14, 15, 16})
        for (int i = 0; i < kResultPointCount; ++i) EXPECT_EQ(0.0f, copy.GetCurvePoint(type, i));
}

TEST_F(TorvaneDocTest, SerialNumbersAreUniqueAndOpenDocumentsAreKnown) {
    CWinApp app("TorvaneDocTest");
    // A template registered with the application, so OpenDocumentFile creates a CTorvaneDoc the
    // way the shell does.
    auto* docTemplate = new CMultiDocTemplate(0, RUNTIME_CLASS(CTorvaneDoc), nullptr, nullptr);
    app.AddDocTemplate(docTemplate);

    // Clears the last-created record, so the pointer read below must come from this open.
    TorvaneDocClearLastCreated();
    CDocument* opened = docTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(nullptr, opened);
    CTorvaneDoc* doc = TorvaneDocGetLastCreated();
    ASSERT_EQ(opened, doc);
    const int serial = doc->GetSerial();
    EXPECT_TRUE(TorvaneDocIsValid(doc));
    // IsOpen needs both the pointer and its matching serial.
    EXPECT_TRUE(TorvaneDocIsOpen(doc, serial));
    EXPECT_FALSE(TorvaneDocIsOpen(doc, serial + 1));

    CTorvaneDoc loose;  // not held by a template: a sweep's own document
    EXPECT_NE(serial, loose.GetSerial());
    // A document created outside a template fails these checks, and so does null.
    EXPECT_FALSE(TorvaneDocIsValid(&loose));
    EXPECT_FALSE(TorvaneDocIsValid(nullptr));

    doc->OnCloseDocument();
    // After closing, the document is no longer known as open and the last-created record is empty.
    EXPECT_FALSE(TorvaneDocIsOpen(doc, serial));
    EXPECT_EQ(nullptr, TorvaneDocGetLastCreated());
}

// A window that only receives posted messages.
class MessageWindow {
public:
    MessageWindow() {
        // A STATIC window parented to HWND_MESSAGE is never shown but still has a queue for posted
        // messages.
        wnd_.Attach(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    nullptr, nullptr));
    }
    // Detach hands back the handle so the window is destroyed once, here.
    ~MessageWindow() { DestroyWindow(wnd_.Detach()); }
    CWnd* Wnd() { return &wnd_; }
    // The posted messages of that number, with their wParam.
    std::vector<WPARAM> Take(UINT message) {
        std::vector<WPARAM> taken;
        MSG posted;
        // Using the same number as both filter bounds takes only that message. PM_REMOVE drains
        // the messages in queue order.
        while (PeekMessageA(&posted, wnd_.GetSafeHwnd(), message, message, PM_REMOVE))
            taken.push_back(posted.wParam);
        return taken;
    }

private:
    CWnd wnd_;
};

TEST_F(TorvaneDocTest, AnOpenFieldEditorIsAskedToCommit) {
    TestDocHost host;
    // While an editor is open, a component command posts a commit instead of recomputing.
    host.editorOpen = true;
    CTorvaneDoc doc;
    doc.SetAutoRun(false);
    SendCommand(doc, 32798);  // a head with an editor open: commit, no recompute
    SendCommand(doc, 33135);
    host.editorOpen = false;
    // The two commands posted two commits, and the skipped recompute left the cylinder volume
    // unset.
    EXPECT_EQ(2, host.commitsPosted);
    EXPECT_FALSE(doc.cylinderVolume.IsSet());
    SendCommand(doc, 33136);  // no editor: nothing posted
    EXPECT_EQ(2, host.commitsPosted);
}

// An empty view class whose instances serve only as registered addresses.
class FormView : public CView {};

TEST_F(TorvaneDocTest, ADocumentWithAFormViewTellsTheMainFrameItCloses) {
    CWinApp app("TorvaneDocTest");
    MessageWindow frame;
    // The message window becomes the main window, so messages posted to the main frame land in its
    // queue.
    app.m_pMainWnd = frame.Wnd();
    FormView form;
    for (bool withForm : {false, true}) {
        auto* doc = new CTorvaneDoc;
        if (withForm) doc->RegisterFormView(&form);
        // The address is taken before the delete and is only compared as a number afterwards.
        const WPARAM address = reinterpret_cast<WPARAM>(doc);
        delete doc;
        const std::vector<WPARAM> posted = frame.Take(kMsgDocumentDestroyed);
        // Only a document with a registered form view posts the destroyed notice, carrying its own
        // address.
        EXPECT_EQ(withForm ? std::vector<WPARAM>{address} : std::vector<WPARAM>{}, posted);
    }
    app.m_pMainWnd = nullptr;
}

// The first view of each kind holds its slot until it unregisters; a view
// that holds none leaves the holder in place.
TEST_F(TorvaneDocTest, TheFirstFormAndTableViewOfEachKindHoldTheirSlots) {
    CTorvaneDoc doc;
    FormView form, otherForm, table, otherTable, proTable;
    doc.RegisterFormView(&form);
    doc.RegisterTableView(&table, kResultsTable);
    doc.RegisterTableView(&proTable, kProResultsTable);
    // The first pass registers second views. The second pass unregisters views that never held a
    // slot. In both passes the first holders must remain.
    for (bool othersLeft : {false, true}) {
        if (othersLeft) {
            doc.UnregisterFormView(&otherForm);
            doc.UnregisterTableView(&otherTable);
        } else {
            doc.RegisterFormView(&otherForm);
            doc.RegisterTableView(&otherTable, kResultsTable);
        }
        EXPECT_EQ(&form, doc.GetFormView()) << othersLeft;
        EXPECT_EQ(&table, doc.GetTableView(kResultsTable)) << othersLeft;
        EXPECT_EQ(&proTable, doc.GetTableView(kProResultsTable)) << othersLeft;
    }
    doc.UnregisterFormView(&form);
    doc.UnregisterTableView(&table);
    doc.UnregisterTableView(&proTable);
    // With the holders gone every slot is empty, and the next form view registered takes the slot.
    EXPECT_EQ(nullptr, doc.GetFormView());
    EXPECT_EQ(nullptr, doc.GetTableView(kResultsTable));
    EXPECT_EQ(nullptr, doc.GetTableView(kProResultsTable));
    doc.RegisterFormView(&otherForm);
    EXPECT_EQ(&otherForm, doc.GetFormView());
}

TEST_F(TorvaneDocTest, TheOldToolbarCommandGoesToTheMainWindowAndTheIdleMessageChangesNothing) {
    CWinApp app("TorvaneDocTest");
    MessageWindow frame;
    app.m_pMainWnd = frame.Wnd();
    CTorvaneDoc doc;
    BuildChevy350(doc);
    // Unmodified, so the test can show the idle message changes nothing.
    doc.SetModifiedFlag(FALSE);
    SendCommand(doc, kCmdQuickIteratorToolbar);
    // The old toolbar id reaches the main window as WM_COMMAND carrying the main command id, and
    // the document creates no iterator.
    EXPECT_EQ(std::vector<WPARAM>{kCmdQuickIteratorMain}, frame.Take(WM_COMMAND));
    EXPECT_EQ(nullptr, doc.GetCoarseIterator());

    MessageCall call;
    call.message = kMsgDocumentIdle;
    call.wParam = reinterpret_cast<WPARAM>(&doc);
    call.result = 7;
    // The idle message carrying the document's own address is handled and resets the result from 7
    // to 0.
    EXPECT_TRUE(doc.DispatchEntries(call));
    EXPECT_EQ(0, call.result);
    EXPECT_FALSE(doc.IsModified());
    app.m_pMainWnd = nullptr;

    // Sent with anything but the document itself, it is a program error.
    EXPECT_EXIT(
        {
            ModalDriver::Instance().Answer("ASSERTION FAILURE", IDOK);
            MessageCall stray;
            stray.message = kMsgDocumentIdle;
            doc.DispatchEntries(stray);
        },
        ::testing::ExitedWithCode(9999), "");
}

TEST_F(TorvaneDocTest, TheUnitsCommandsSwitchAndCheck) {
    CTorvaneDoc doc;
    SendCommand(doc, 33135);
    // 32872 switches to metric and 32871 back, with the bore shown in each mode.
    SendCommand(doc, 32872);
    EXPECT_EQ(1, doc.GetUnitsMode());
    EXPECT_EQ("101.60 mm", Shown(doc.bore));
    SendCommand(doc, 32871);
    EXPECT_EQ("4.000 in", Shown(doc.bore));
}

}  // namespace

}  // namespace torvane
