// The engine document's validation order, simulation runs through the
// simulation interface, the loaded simulation block, derived values and
// result access.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "testing/ModalDriver.h"
#include "torvane/document/SimInterface.h"
#include "torvane/document/tests/TorvaneDocTestSupport.h"
#include "torvane/kernel/SimKernel.h"
#include "torvane/kernel/tests/KernelTestEngines.h"

namespace torvane {

using testing_harness::ModalDriver;

namespace {

// Folds Validate's bool result and its out-parameter into one number: 0 when the document passes,
// otherwise the code Validate wrote, so a test can compare the expected code with a single
// EXPECT_EQ.
unsigned short ValidationCode(const CTorvaneDoc& doc) {
    unsigned short code = 0;
    return doc.Validate(code) ? 0 : code;
}

::testing::AssertionResult Close(float actual, float expected) {
    // The tolerance is relative with a floor: 2e-6 times the size of the expected value, but never
    // less than 2e-6. For an expected 5250 it allows 0.0105; for an expected 0.3 it allows only
    // 2e-6. This absorbs float rounding in the identity checks without hiding a wrong formula.
    const float tolerance = 2e-6f * std::max(1.0f, std::fabs(expected));
    if (std::fabs(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    // Returning an AssertionResult lets EXPECT_TRUE print both numbers when a check fails.
    return ::testing::AssertionFailure() << actual << " differs from " << expected;
}

// Each step fills the value whose code the document names before it.
struct ValidationStep {
    // The code that ValidationCode must report before this step's fill runs.
    unsigned short code;
    // Sets only the value for that code, so the next check sees the following missing value.
    std::function<void(CTorvaneDoc&)> fill;
};

TEST_F(TorvaneDocTest, ValidationNamesEachMissingValueInOrder) {
    CTorvaneDoc doc;
    // Auto-run is off so that no recompute during the fills starts a run on a document that is
    // still incomplete.
    doc.SetAutoRun(false);
    // A new document already holds a fuel, a nitrous rate of 0, a ramp rate and an advance.
    // Clearing them makes codes 14, 15, 105 and 31 appear in the sequence below.
    doc.fuelType.Clear();
    doc.nitrousFlowRate.Clear();
    doc.cam.rampRate.Clear();
    doc.cam.advance.Clear();
    // The list follows the order Validate checks in, which is not numeric. Head flow (61) comes
    // between the valve counts and the diameters, and the blower codes run 17, 18, 24, 20, 23, 19,
    // 22. Ramp rate 105 precedes the timing method, and advance 31 comes last. Code 16 appears
    // twice because setting the compressor type alone leaves the compressor kind unchosen.
    const std::vector<ValidationStep> steps = {
        {1, [](CTorvaneDoc& d) { d.shortBlockType.SetType(36, "Chevy 350"); }},
        {2, [](CTorvaneDoc& d) { d.bore.SetValue(4.0f); }},
        {3, [](CTorvaneDoc& d) { d.stroke.SetValue(3.48f); }},
        {4, [](CTorvaneDoc& d) { d.cylinders.SetValue(8); }},
        {5, [](CTorvaneDoc& d) { d.cylinderHeadType.SetType(4, "Wedge"); }},
        {6, [](CTorvaneDoc& d) { d.intakeValvesPerCylinder.SetValue(1); }},
        {7, [](CTorvaneDoc& d) { d.exhaustValvesPerCylinder.SetValue(1); }},
        {61, [](CTorvaneDoc& d) { d.headFlow.LoadPreset(4); }},  // the flow data's own codes
        {8, [](CTorvaneDoc& d) { d.intakeValveDiameter.SetValue(2.02f); }},
        {9, [](CTorvaneDoc& d) { d.exhaustValveDiameter.SetValue(1.6f); }},
        {10, [](CTorvaneDoc& d) { d.compressionRatio.SetValue(9.5f); }},
        {11, [](CTorvaneDoc& d) { d.inductionFlow.SetValue(600.0f); }},
        {12, [](CTorvaneDoc& d) { d.pressureDrop.SetValue(1.5f); }},
        {13, [](CTorvaneDoc& d) { d.manifoldType.SetType(7, "Forced Induction"); }},
        {14, [](CTorvaneDoc& d) { d.fuelType.SetType(1, "Gasoline"); }},
        {15, [](CTorvaneDoc& d) { d.nitrousFlowRate.SetValue(0.0f); }},
        {16, [](CTorvaneDoc& d) { d.forcedInductionType.SetType(36, "Centrifugal- Paxton"); }},
        // A compressor type with no kind (a damaged file) still needs a choice.
        {16, [](CTorvaneDoc& d) { d.SetForcedInductionKind(2); }},
        {17, [](CTorvaneDoc& d) { d.blowerFlowRate.SetValue(330.0f); }},
        {18, [](CTorvaneDoc& d) { d.blowerPressureRatio.SetValue(1.35f); }},
        {24, [](CTorvaneDoc& d) { d.blowerBoostLimit.SetValue(10.0f); }},
        {20, [](CTorvaneDoc& d) { d.blowerRpm.SetValue(28000.0f); }},
        {23, [](CTorvaneDoc& d) { d.blowerBeltGearRatio.SetValue(1.0f); }},
        {19, [](CTorvaneDoc& d) { d.blowerEfficiency.SetValue(62.0f); }},
        {22, [](CTorvaneDoc& d) { d.blowerInternalGearRatio.SetValue(4.4f); }},
        {26, [](CTorvaneDoc& d) { d.exhaustSystem.SetType(2, "H.P. Manifolds And Mufflers"); }},
        {27, [](CTorvaneDoc& d) { d.cam.camshaftType.SetType(1, "Stock Street/Economy"); }},
        {29, [](CTorvaneDoc& d) { d.cam.lifterType.SetType(4, "Roller Hydraulic"); }},
        {105, [](CTorvaneDoc& d) { d.cam.rampRate.SetValue(2.9f); }},
        {30, [](CTorvaneDoc& d) { d.cam.primary.method.SetType(kSeatToSeat, "Seat-To-Seat"); }},
        {32, [](CTorvaneDoc& d) { d.cam.intakeLift.SetValue(0.51f); }},
        {33, [](CTorvaneDoc& d) { d.cam.exhaustLift.SetValue(0.51f); }},
        {34, [](CTorvaneDoc& d) { d.cam.primary.ivo.SetValue(20.0f); }},
        {35, [](CTorvaneDoc& d) { d.cam.primary.ivc.SetValue(52.0f); }},
        {36, [](CTorvaneDoc& d) { d.cam.primary.evo.SetValue(63.0f); }},
        {37, [](CTorvaneDoc& d) { d.cam.primary.evc.SetValue(18.0f); }},
        {31, [](CTorvaneDoc& d) { d.cam.advance.SetValue(0.0f); }},
    };
    // Each code is checked before its fill, which proves the values are reported one at a time. A
    // fill that also set a later value would make the next expectation fail.
    for (const ValidationStep& step : steps) {
        EXPECT_EQ(step.code, ValidationCode(doc));
        step.fill(doc);
    }
    // With every value present Validate passes, and ValidateBlock must agree.
    EXPECT_EQ(0, ValidationCode(doc));
    unsigned short code = 0;
    EXPECT_TRUE(doc.ValidateBlock(code));
}

// The blower values each compressor kind needs, in the order they are named.
TEST_F(TorvaneDocTest, EachCompressorKindNeedsItsOwnValues) {
    // One custom compressor row, and the codes Validate must report for it in order.
    struct KindCase {
        UINT customRow;
        std::vector<unsigned short> codes;
    };
    // The rows need different values. Only 32998 asks for surge flow (21). 33009 needs speed, belt
    // ratio and internal gear ratio, the same sequence as kind 2 in the ordered validation test.
    // 33034 needs no pressure ratio but does need a belt ratio.
    const KindCase cases[] = {
        {32998, {17, 18, 24, 21, 19}},
        {33009, {17, 18, 24, 20, 23, 19, 22}},
        {33034, {17, 24, 23, 19}},
    };
    // Maps a validation code to the document field that clears it. The pointer to member lets one
    // loop fill any of them.
    struct BlowerValue {
        unsigned short code;
        CFloatPtSpec CTorvaneDoc::*field;
        float value;
    };
    const BlowerValue values[] = {
        {17, &CTorvaneDoc::blowerFlowRate, 330.0f},
        {18, &CTorvaneDoc::blowerPressureRatio, 1.5f},
        {19, &CTorvaneDoc::blowerEfficiency, 70.0f},
        {20, &CTorvaneDoc::blowerRpm, 40000.0f},
        {21, &CTorvaneDoc::blowerSurgeFlowRate, 120.0f},
        {22, &CTorvaneDoc::blowerInternalGearRatio, 3.5f},
        {23, &CTorvaneDoc::blowerBeltGearRatio, 1.2f},
        {24, &CTorvaneDoc::blowerBoostLimit, 8.0f},
    };
    // A fresh document per row keeps the values of one kind from satisfying the next.
    for (const KindCase& c : cases) {
        CTorvaneDoc doc;
        BuildChevy350(doc);
        EXPECT_EQ(0, ValidationCode(doc));  // "None" is fine on a carburetted manifold
        // 33516 picks manifold type 7, the forced-induction manifold, so a compressor choice (code
        // 16) becomes required.
        SendCommand(doc, 33516);
        EXPECT_EQ(16, ValidationCode(doc));
        // A custom row sets only type, name and kind, so the blower codes of that kind start to
        // appear.
        SendCommand(doc, c.customRow);
        // Each pass checks the next code, then sets the one field matching it. The order in
        // c.codes must therefore be exactly Validate's order.
        for (unsigned short code : c.codes) {
            EXPECT_EQ(code, ValidationCode(doc)) << c.customRow;
            for (const BlowerValue& v : values)
                if (v.code == code) (doc.*v.field).SetValue(v.value);
        }
        EXPECT_EQ(0, ValidationCode(doc)) << c.customRow;
    }
}

// A successful run comes first so the document holds results; the test then shows that a failed
// validation removes them.
TEST_F(TorvaneDocTest, AFailedValidationIsShownAndLeavesNoResults) {
    CTorvaneDoc doc;
    BuildChevy350(doc);
    ASSERT_TRUE(doc.RunSimulation(true, true));
    doc.exhaustSystem.Clear();
    // Queues the reply for the box with this title; the box's text names the missing value.
    ModalDriver::Instance().Answer("Incomplete Engine", IDOK);
    EXPECT_FALSE(doc.RunSimulation(true, true));
    ASSERT_EQ(1u, ModalDriver::Instance().Boxes().size());
    EXPECT_EQ("Exhaust Selection Required", ModalDriver::Instance().Boxes()[0].text);
    // The earlier run's results are gone, not merely left stale.
    EXPECT_FALSE(doc.HasResults());
    EXPECT_FALSE(doc.RunSimulation(false, true));  // no box
}

TEST_F(TorvaneDocTest, AStockSmallBlockRunsNineteenBelievablePoints) {
    CTorvaneDoc doc;
    BuildChevy350(doc);
    ASSERT_TRUE(doc.RunSimulation(true, true));
    // The 19 points run from 2000 to 11000 rpm in steps of 500, so point i is at 2000 + 500 i.
    EXPECT_EQ(19, doc.GetNumRpmPoints());
    for (int i = 0; i < kResultPointCount; ++i) {
        EXPECT_EQ(2000.0f + 500.0f * static_cast<float>(i), doc.GetRpmPoint(i));
        EXPECT_GE(doc.GetPowerPoint(i), 0.0f) << i;  // 0 where friction wins
    }
    // Index 8 is 6000 rpm, where this engine must make real power.
    EXPECT_GT(doc.GetPowerPoint(8), 0.0f);
    EXPECT_TRUE(doc.HasResults());
    // The range 2000..11000 spans every point.
    const float peakPower = doc.GetPeakValue(kCurvePower, 2000.0f, 11000.0f);
    const float peakRpm = doc.GetPeakRpm(kCurvePower);
    EXPECT_GE(peakPower, 250.0f);
    EXPECT_LE(peakPower, 450.0f);
    EXPECT_GE(peakRpm, 4000.0f);
    EXPECT_LE(peakRpm, 6000.0f);
    // Peak torque must come at a lower speed than peak power.
    EXPECT_LT(doc.GetPeakRpm(kCurveTorque), peakRpm);
    // 2000 × 3.48 / 6 = 1160, the same stroke-times-speed formula the identity test checks for
    // curve 15.
    EXPECT_EQ(1160.0f, doc.GetCurve15Point(0));  // mean piston speed at 2000 rpm
}

// The document loads the simulation block exactly as the kernel's sample
// engines are filled, so both give the same curves to the bit.
TEST_F(TorvaneDocTest, RunsGiveTheKernelCurvesOfTheSameEngine) {
    // Pairs a document builder with the kernel factory for the same engine.
    struct Case {
        void (*build)(CTorvaneDoc&);
        SimulationBlock (*block)();
    };
    for (const Case& c : {Case{BuildChevy350, MakeChevy350Block},
                          Case{BuildPaxtonChevy350, MakeCentrifugalBlowerBlock}}) {
        CTorvaneDoc doc;
        c.build(doc);
        ASSERT_TRUE(doc.RunSimulation(true, true));
        // The expected curves come from running the kernel directly on its own sample block,
        // bypassing the document.
        SimulationBlock expected = c.block();
        SimKernelRun(expected);
        // Kernel copies are numbered from 1 while stored curves are indexed from 0, hence copy -
        // 1.
        for (int copy = 1; copy <= kResultCurveCount; ++copy) {
            float curve[kResultPointCount];
            ASSERT_TRUE(SimulationBlockCopyCurve(expected, copy, curve, kResultPointCount));
            // memcmp demands identical bits, which is stricter than float equality: 0.0 and -0.0
            // would differ.
            EXPECT_EQ(0, std::memcmp(curve, doc.GetStoredCurve(copy - 1), sizeof curve))
                << "copy " << copy;
        }
    }
}

// A run must depend only on the document's own values, not on earlier runs.
TEST_F(TorvaneDocTest, RepeatedRunsAreBitIdentical) {
    CTorvaneDoc doc;
    BuildPaxtonChevy350(doc);
    ASSERT_TRUE(doc.RunSimulation(true, true));
    float first[kResultCurveCount][kResultPointCount];
    // Saves every curve, read by type 1..kResultCurveCount, before another engine runs.
    for (int type = 1; type <= kResultCurveCount; ++type)
        std::memcpy(first[type - 1], doc.GetCurve(type), sizeof first[0]);

    CTorvaneDoc other;  // another engine in between leaves nothing behind
    BuildChevy350(other);
    // A different engine run in between would expose any state carried from one run into the next.
    ASSERT_TRUE(other.RunSimulation(true, true));
    // The rerun of doc must reproduce its first curves bit for bit.
    ASSERT_TRUE(doc.RunSimulation(true, true));
    for (int type = 1; type <= kResultCurveCount; ++type)
        EXPECT_EQ(0, std::memcmp(first[type - 1], doc.GetCurve(type), sizeof first[0]))
            << "curve " << type;
}

// Values shown in metric units go back to English ones for the run; the
// conversions may move a value by a unit in the last place, no more.
TEST_F(TorvaneDocTest, AMetricDocumentStaysMetricWithEnglishResults) {
    // The English run supplies the reference curves.
    CTorvaneDoc english;
    BuildPaxtonChevy350(english);
    ASSERT_TRUE(english.RunSimulation(true, true));

    CTorvaneDoc metric;
    BuildPaxtonChevy350(metric);
    // Mode 1 shows values in metric; the run must still simulate the same engine and leave the
    // display in metric.
    metric.SetUnitsMode(1);
    // The bore as shown in metric, to check that the run does not change what is displayed.
    const float boreShown = metric.bore.GetValue();
    ASSERT_TRUE(metric.RunSimulation(true, true));
    EXPECT_EQ(1, metric.GetUnitsMode());
    EXPECT_TRUE(metric.bore.IsAltUnit());
    // Head flow lifts, the head flow pressure drop and the cam lift also keep their alternate
    // units after the run.
    EXPECT_TRUE(metric.headFlow.intake.lift[0].IsAltUnit());
    EXPECT_TRUE(metric.headFlow.intake.pressureDrop.IsAltUnit());
    EXPECT_TRUE(metric.cam.intakeLift.IsAltUnit());
    EXPECT_EQ(boreShown, metric.bore.GetValue());
    // Curves from type 2 on are compared with a relative tolerance of 1e-4, which becomes an
    // absolute 1e-4 for values below 1 in size.
    for (int type = 2; type <= kResultCurveCount; ++type)
        for (int i = 0; i < kResultPointCount; ++i)
            EXPECT_NEAR(english.GetCurvePoint(type, i), metric.GetCurvePoint(type, i),
                        1e-4f * std::max(1.0f, std::fabs(english.GetCurvePoint(type, i))))
                << "curve " << type << " point " << i;

    // Once converted, the values stay put: runs in metric repeat exactly.
    const float power = metric.GetPowerPoint(6);
    // A second metric run must repeat the first exactly. This shows the conversions made for the
    // first run left the stored values unchanged.
    ASSERT_TRUE(metric.RunSimulation(true, true));
    EXPECT_EQ(power, metric.GetPowerPoint(6));
}

// The end-of-point formulas of the kernel tie the document's curves together.
TEST_F(TorvaneDocTest, CurvesKeepTheirIdentitiesAtEveryPoint) {
    CTorvaneDoc doc;
    BuildChevy350(doc);
    ASSERT_TRUE(doc.RunSimulation(true, true));
    // The Chevy 350 dimensions used throughout these tests.
    const float bore = 4.0f, stroke = 3.48f;
    // Displacement in cubic inches is 8 cylinders × stroke × bore² × π/4. That is 8 × 3.48 × 16 ×
    // 0.7854 ≈ 349.85, the total block volume the derived-volume test expects.
    const float d = 8.0f * stroke * bore * bore * 0.7853981635f;
    for (int i = 0; i < kResultPointCount; ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        const float n = doc.GetRpmPoint(i);
        const float power = doc.GetPowerPoint(i), imep = doc.GetCurve6Point(i);
        const float bmep = doc.GetBmepPoint(i), fmep = doc.GetCurve8Point(i);
        const float pmep = doc.GetCurve16Point(i);
        // s is the stroke-times-speed term of the friction-plus-pumping check; at 2000 rpm it is
        // 1160.
        const float s = n * stroke / 6.0f;
        // Torque equals power × 5250 / n, so the two meet at 5250 rpm.
        EXPECT_TRUE(Close(doc.GetTorquePoint(i), power * 5250.0f / n));
        EXPECT_TRUE(Close(doc.GetCurve15Point(i), n * stroke * 0.16666667f));
        // Curve 14 is IMEP times the piston area. With a 4.0 bore the area is about 12.566, so an
        // IMEP of 150 gives about 1885.
        EXPECT_TRUE(Close(doc.GetCurve14Point(i), imep * bore * bore * 0.7853982f));
        EXPECT_TRUE(Close(doc.GetCurve12Point(i), bmep / imep * 100.0f));
        // Curves 9, 10 and 11 apply the same factor d·n·1.2626263e-06 to IMEP, FMEP and PMEP, so
        // at each point their ratios equal the pressures' ratios.
        EXPECT_TRUE(Close(doc.GetCurve9Point(i), d * n * imep * 1.2626263e-06f));
        EXPECT_TRUE(Close(doc.GetCurve10Point(i), fmep * d * n * 1.2626263e-06f));
        EXPECT_TRUE(Close(doc.GetCurve11Point(i), pmep * d * n * 1.2626263e-06f));
        EXPECT_TRUE(Close(doc.GetCurve13Point(i), doc.GetVolEffPoint(i) * d * n * 2.8935185e-06f));
        // FMEP plus PMEP is a quadratic in s. At 2000 rpm, s = 1160 gives 12.964 + 1160 ×
        // (0.0030476 + 0.00075952) ≈ 17.38.
        EXPECT_TRUE(Close(fmep + pmep, 12.964f + s * (0.0030476f + 6.5476e-07f * s)));
        // Power reads 0 where friction wins, and at those points BMEP cannot be recovered from it.
        // The BMEP relation is therefore checked only where power is positive.
        if (power > 0.0f) {
            EXPECT_TRUE(Close(bmep, power * 802973.0f / (d * n)));
        }
        EXPECT_GT(doc.GetManifoldPressurePoint(i), 0.0f);
    }
}

// Both spoils pass validation and fail inside the run, so the box shown is the run-time error
// rather than a validation box.
TEST_F(TorvaneDocTest, RunFailuresAreError42WithNoResults) {
    struct Failure {
        const char* what;
        void (*spoil)(CTorvaneDoc&);
    };
    // Each entry spoils an engine that ran, so the kernel rejects the run rather than validation.
    const Failure failures[] = {
        // A lift too large for the lobe's duration.
        {"lobe", [](CTorvaneDoc& d) { d.cam.intakeLift.SetValue(1.5f); }},
        // A blower too slow at low speed: boost below vacuum, curves not numbers.
        {"blower",
         [](CTorvaneDoc& d) {
             // The forced-induction manifold comes first, then compressor row 32999. Its values
             // are overwritten below with a belt and gear setup too slow at low speed.
             SendCommand(d, 33516);
             SendCommand(d, 32999);
             d.blowerBeltGearRatio.SetValue(0.5f);
             d.blowerInternalGearRatio.SetValue(1.0f);
             d.blowerPressureRatio.SetValue(3.0f);
             d.blowerRpm.SetValue(2000.0f);
         }},
    };
    // Each failure starts from an engine that runs. The zeroed curves afterwards therefore prove
    // the failed run removed the earlier results.
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.what);
        CTorvaneDoc doc;
        BuildChevy350(doc);
        ASSERT_TRUE(doc.RunSimulation(true, true));
        failure.spoil(doc);
        // Switching to metric before the failing run checks that the units mode survives a failed
        // run.
        doc.SetUnitsMode(1);
        ModalDriver::Instance().Answer("Simulation Run Time Error", IDOK);
        EXPECT_FALSE(doc.RunSimulation(true, true));
        // Exactly one box is shown, the run-time error.
        EXPECT_EQ(1u, ModalDriver::Instance().Boxes().size());
        EXPECT_EQ(1, doc.GetUnitsMode());
        // Every point of every curve reads 0.
        for (int type = 1; type <= kResultCurveCount; ++type)
            for (int i = 0; i < kResultPointCount; ++i) EXPECT_EQ(0.0f, doc.GetCurvePoint(type, i));
        EXPECT_FALSE(doc.RunSimulation(true, false));  // no box
        // Clears queued answers and recorded boxes so the next failure's box count starts from
        // zero.
        ModalDriver::Instance().Reset();
    }
}

TEST_F(TorvaneDocTest, AutoRunRunsAfterEachRecompute) {
    CTorvaneDoc doc;
    BuildChevy350(doc);
    // Building the engine alone does not run it.
    EXPECT_FALSE(doc.HasResults());
    // With auto-run on, which is the default for a new document, a recompute also runs the
    // simulation.
    doc.RecomputeDerived();
    EXPECT_TRUE(doc.HasResults());
    doc.SetAutoRun(false);
    doc.ClearResults();
    doc.RecomputeDerived();
    EXPECT_FALSE(doc.HasResults());
}

// Every compressor of the table boosts the stock 350 and adds power.
TEST_F(TorvaneDocTest, EveryCompressorRowBoostsTheSmallBlock) {
    CTorvaneDoc natural;
    BuildChevy350(natural);
    ASSERT_TRUE(natural.RunSimulation(true, true));
    const float naturalPeak = natural.GetPeakValue(kCurvePower, 2000.0f, 11000.0f);
    // Rows 32965 to 33033 inclusive are 69 ids. Skipping the two custom rows leaves 67
    // compressors, each run on a fresh stock 350.
    for (UINT id = 32965; id <= 33033; ++id) {
        if (id == 32998 || id == 33009) continue;  // custom rows carry no values
        CTorvaneDoc doc;
        BuildChevy350(doc);
        // Manifold type 7 comes first, so the compressor row applies to a forced-induction engine.
        SendCommand(doc, 33516);
        SendCommand(doc, id);
        SCOPED_TRACE(doc.forcedInductionType.GetTypeName().GetString());
        ASSERT_TRUE(doc.RunSimulation(true, false));
        EXPECT_GT(doc.GetManifoldPressurePoint(6), 15.0f);  // 5000 rpm
        // Every compressor must beat the naturally aspirated peak over the same 2000..11000 range.
        EXPECT_GT(doc.GetPeakValue(kCurvePower, 2000.0f, 11000.0f), naturalPeak);
    }
}

// ---- Menu choices that must not end the program ----

TEST_F(TorvaneDocTest, AutomaticLiftKeepsTheLiftsOfACamWithoutALiftRule) {
    CTorvaneDoc doc;
    BuildChevy350(doc);
    doc.SetAutoRun(false);
    // Automatic lift derives the lift from the intake valve diameter under the cam's rule.
    doc.cam.SetAutoValveLift(true);
    doc.RecomputeDerived();
    // 2.02 × 0.201 = 0.40602.
    EXPECT_FLOAT_EQ(2.02f * 0.201f, doc.cam.intakeLift.GetValue());  // stock cam: by its rule
    SendCommand(doc, 32896);                                         // "Pro Stock/Max Power"
    // Re-enabled so the recompute runs with automatic lift on, whatever the cam command did to the
    // flag.
    doc.cam.SetAutoValveLift(true);
    doc.RecomputeDerived();
    // The cam's own lifts survive the recompute exactly, whereas the stock rule would have given
    // 0.40602 again.
    EXPECT_EQ(0.867f, doc.cam.intakeLift.GetValue());
    EXPECT_EQ(0.816f, doc.cam.exhaustLift.GetValue());
}

TEST_F(TorvaneDocTest, AutomaticValveSizesKeepTheValvesOfACustomHead) {
    TestDocHost host;
    // The custom head command opens this dialog; here it loads preset 7 and a name, then accepts.
    host.airflowDialog = [](CylHeadFlow& flow, CFileSpec&) {
        flow.LoadPreset(7);
        flow.SetDescription("Bench-Flowed Wedge");
        return true;
    };
    CTorvaneDoc doc;
    BuildChevy350(doc);
    // Automatic sizes derive the intake valve from the bore: 4.0 × 0.485 = 1.94.
    doc.SetAutoValveSizes(true);
    doc.RecomputeDerived();
    EXPECT_FLOAT_EQ(4.0f * 0.485f, doc.intakeValveDiameter.GetValue());  // head 4: by its rule
    // 32811 picks the custom head (type 17) through the dialog above.
    SendCommand(doc, 32811);
    doc.SetAutoValveSizes(true);  // as a file or the sweep may leave it
    doc.RecomputeDerived();
    EXPECT_EQ(17, doc.cylinderHeadType.GetValue());
    // The custom head keeps 1.94 rather than applying a size rule of its own.
    EXPECT_FLOAT_EQ(4.0f * 0.485f, doc.intakeValveDiameter.GetValue());
    // Auto-run is still on, so the recompute also produced results.
    EXPECT_TRUE(doc.HasResults());
}

TEST_F(TorvaneDocTest, AccurateRampRateIsClearedWhenTheEventsGiveNone) {
    CTorvaneDoc doc;
    BuildChevy350(doc);
    doc.SetAutoRun(false);
    Cam& cam = doc.cam;
    // The alternate events are measured at 0.050 inch. The more accurate ramp rate is derived from
    // these events and the seat-to-seat ones.
    cam.alternate.method.SetType(kFiftyThou, "0.050-inch");
    cam.SetMoreAccurateRampRate(true);
    // 0.050-inch events wider than the seat-to-seat ones: no ramp to compute.
    for (CFloatPtSpec* event :
         {&cam.alternate.ivo, &cam.alternate.ivc, &cam.alternate.evo, &cam.alternate.evc})
        event->SetValue(50.0f);
    // At 50 each, the 0.050-inch events are wider than the seat-to-seat ones, so there is no ramp
    // to derive.
    doc.RecomputeDerived();
    // The rate is cleared rather than left at its earlier value.
    EXPECT_FALSE(cam.rampRate.IsSet());
    // A sensible 0.050-inch set gives a rate within 1..6.
    for (CFloatPtSpec* event :
         {&cam.alternate.ivo, &cam.alternate.ivc, &cam.alternate.evo, &cam.alternate.evc})
        event->SetValue(5.0f);
    doc.RecomputeDerived();
    ASSERT_TRUE(cam.rampRate.IsValid());
    EXPECT_GE(cam.rampRate.GetValue(), 1.0f);
    EXPECT_LE(cam.rampRate.GetValue(), 6.0f);
}

TEST_F(TorvaneDocTest, AForcedInductionManifoldWithoutACompressorKindIsReported) {
    CTorvaneDoc doc;
    BuildPaxtonChevy350(doc);
    doc.SetForcedInductionKind(0);  // as read from a damaged file
    ModalDriver::Instance().Answer("Incomplete Engine", IDOK);
    EXPECT_FALSE(doc.RunSimulation(true, true));
    ASSERT_EQ(1u, ModalDriver::Instance().Boxes().size());
    // The compressor kind is checked even though the compressor type and every blower value are
    // present.
    EXPECT_EQ("Blower Selection Required", ModalDriver::Instance().Boxes()[0].text);
}

// ---- The simulation block as the interface loads it ----

TEST_F(TorvaneDocTest, TheInterfaceLoadsTheBlockAsTheKernelReadsIt) {
    CTorvaneDoc doc;
    BuildPaxtonChevy350(doc);
    // Auto-run is off because the test drives the interface directly and reads the block it fills.
    doc.SetAutoRun(false);
    // Fractional values, to show how they become whole numbers in the block.
    doc.cam.advance.SetValue(-4.7f);
    doc.inductionFlow.SetValue(650.9f);
    doc.pressureDrop.SetValue(3.0f);
    SimInterface* sim = SimInterfaceGetInstance();
    // The interface reuses one block, so this reference shows the latest load after each
    // SimInterfaceRun.
    const SimulationBlock& b = sim->Block();
    SimInterfaceRun(sim, &doc);
    // -4.7 becomes -4 and 650.9 becomes 650: both truncate toward zero rather than round.
    EXPECT_EQ(-4, b.camAdvance);
    EXPECT_EQ(650, b.inductionFlow);
    EXPECT_EQ(2, b.inductionRating);
    // Kind 2 and gear ratio 4.4 come from the Paxton engine; intercooler and surge flow load as 0
    // for it.
    EXPECT_EQ(2, b.forcedInductionKind);
    EXPECT_EQ(4.4f, b.internalGearRatio);
    EXPECT_EQ(0.0f, b.intercoolerEfficiency);
    EXPECT_EQ(0.0f, b.surgeFlow);
    // Index 7 is the last of the head's 8 flow points. Later slots stay 0, as do lift slots past
    // the data.
    EXPECT_EQ(227.0f, b.intakeFlowPerValve[7]);
    EXPECT_EQ(0.0f, b.intakeFlowPerValve[8]);  // 8 flow points: the rest stay 0
    EXPECT_EQ(0.0f, b.exhaustLift[9]);

    // After this drop to 2.99 and the 100 % intercooler, the rating reads 4 instead of 2.
    doc.pressureDrop.SetValue(2.99f);
    SendCommand(doc, 33320);  // intercooler 100 %
    SimInterfaceRun(sim, &doc);
    EXPECT_EQ(4, b.inductionRating);
    EXPECT_EQ(100.0f, b.intercoolerEfficiency);

    // Another manifold: no compressor, whatever the blower fields hold.
    SendCommand(doc, 33508);
    SimInterfaceRun(sim, &doc);
    EXPECT_EQ(0, b.forcedInductionKind);
    for (float value :
         {b.blowerFlow, b.blowerPressureRatio, b.blowerEfficiency, b.blowerSpeed, b.boostLimit,
          b.intercoolerEfficiency, b.internalGearRatio, b.beltGearRatio})
        EXPECT_EQ(0.0f, value);

    // Four-valve heads: flows per valve.
    ModalDriver::Instance().Answer("Important!", IDOK);
    // 32808, the four-valve head, shows the warning answered above.
    SendCommand(doc, 32808);
    SimInterfaceRun(sim, &doc);
    // With two intake valves the block holds half of the listed 173 per valve, 86.5.
    EXPECT_EQ(173.0f / 2.0f, b.intakeFlowPerValve[7]);
    EXPECT_EQ(2, b.intakeValvesPerCylinder);

    float speeds[kResultPointCount];
    // The copied speeds end at 11000 rpm in slot 18.
    SimInterfaceCopyCurve1(sim, speeds, kResultPointCount);
    EXPECT_EQ(11000.0f, speeds[18]);
}

// ---- Result access ----

TEST_F(TorvaneDocTest, PeaksAndAreasReadTheChosenSpeeds) {
    CTorvaneDoc doc;
    // A new document has no results. The peak speed falls back to the first point, 2000 rpm, and
    // the peak value to 0.
    EXPECT_EQ(2000.0f, doc.GetPeakRpm(kCurvePower));  // no positive values
    EXPECT_EQ(0.0f, doc.GetPeakValue(kCurvePower, 2000.0f, 11000.0f));
    // Writing through the stored pointer sets results directly, without a run.
    float* power = doc.GetStoredCurve(1);
    for (int i = 0; i < kResultPointCount; ++i) power[i] = 100.0f;
    power[8] = 300.0f;  // 6000 rpm
    power[9] = 300.0f;  // 6500 rpm
    power[10] = 200.0f;
    // Points 8 and 9 tie at 300, and the search keeps the first.
    EXPECT_EQ(6000.0f, doc.GetPeakRpm(kCurvePower));  // the first of equal maxima
    // 2000..5500 covers points 0 to 7, all at 100. 6500..7000 covers points 9 and 10, peaking at
    // 300.
    EXPECT_EQ(100.0f, doc.GetPeakValue(kCurvePower, 2000.0f, 5500.0f));
    EXPECT_EQ(300.0f, doc.GetPeakValue(kCurvePower, 6500.0f, 7000.0f));
    // GetCurve returns the same storage, not a copy.
    EXPECT_EQ(power, doc.GetCurve(kCurvePower));
    // 100 hp from 2000 to 4000 rpm: 200000 x 0.001.
    EXPECT_FLOAT_EQ(200.0f, doc.GetCurveArea(kCurvePower, 2000.0f, 4000.0f));
    // Storage order: BMEP (type 7) is the sixth stored curve, IMEP (6) the fourteenth.
    EXPECT_EQ(doc.GetStoredCurve(5), doc.GetCurve(kCurveBmep));
    // IMEP, FMEP and PMEP occupy stored slots 13, 14 and 15.
    EXPECT_EQ(doc.GetStoredCurve(13), doc.GetCurve(kCurveImep));
    EXPECT_EQ(doc.GetStoredCurve(14), doc.GetCurve(kCurveFmep));
    EXPECT_EQ(doc.GetStoredCurve(15), doc.GetCurve(kCurvePmep));
    // ClearResults zeros the stored values in place.
    doc.ClearResults();
    EXPECT_EQ(0.0f, doc.GetPowerPoint(8));
}

}  // namespace

}  // namespace torvane
