#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/tests/ReferenceCase.h"
#include "torvane/kernel/SimKernel.h"
#include "torvane/kernel/tests/KernelTestEngines.h"
#include "torvane/kernel/tests/ReferenceEngine.h"

namespace torvane {

namespace {

SimulationBlock RunEngine(SimulationBlock block) {
    SimKernelRun(block);
    return block;
}

// The simulation interface reports a run as failed (error 42) when brake power at 2000 rpm is 0.
bool Succeeded(const SimulationBlock& block) {
    return block.results.brakePower[0] != 0.0f;
}

// Every stored value of every result curve.
bool AllResultsFinite(const SimulationBlock& block) {
    const float* values = &block.results.brakePower[0];
    const size_t count = sizeof(SimResults) / sizeof(float);
    for (size_t i = 0; i < count; ++i)
        if (!std::isfinite(values[i])) return false;
    return true;
}

float Displacement(const SimulationBlock& b) {
    return static_cast<float>(b.cylinders) * b.stroke * (b.bore * b.bore) *
           static_cast<float>(3.14159265358979 / 4.0);
}

// Relative closeness for values recomputed from the stored curves in float.
::testing::AssertionResult Close(float actual, float expected) {
    const float tolerance = 2e-6f * std::max(1.0f, std::fabs(expected));
    if (std::fabs(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " differs from " << expected;
}

// Within `relative` of a value computed by hand (in double precision from the
// model's formulas), for values the kernel works out in float.
::testing::AssertionResult NearHand(float actual, double hand, double relative = 2e-6) {
    if (std::fabs(actual - hand) <= relative * std::max(1.0, std::fabs(hand)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " differs from the hand-computed " << hand;
}

struct SampleEngine {
    const char* name;
    SimulationBlock (*make)();
};

const SampleEngine kSampleEngines[] = {
    {"Chevy350", MakeChevy350Block},
    {"ShortStroke", MakeShortStrokeBlock},
    {"CentrifugalBlower", MakeCentrifugalBlowerBlock},
};

class KernelSampleEngineTest : public ::testing::TestWithParam<SampleEngine> {};

TEST_P(KernelSampleEngineTest, RunSucceedsWithFiniteCurves) {
    const SimulationBlock block = RunEngine(GetParam().make());
    EXPECT_TRUE(Succeeded(block));
    EXPECT_TRUE(AllResultsFinite(block));
}

TEST_P(KernelSampleEngineTest, RepeatedRunsOfTheProgramBlockAreBitIdentical) {
    SimulationBlock& block = TheSimulationBlock();
    block = GetParam().make();
    SimKernelRun();
    const SimResults first = block.results;

    // Other engines in between must leave nothing behind.
    for (const SampleEngine& other : kSampleEngines) {
        block = other.make();
        SimKernelRun();
    }
    block = GetParam().make();
    SimKernelRun();
    EXPECT_EQ(0, std::memcmp(&first, &block.results, sizeof first));
}

// The curves are tied together at every stored point by the physics of a
// four-stroke engine: a power stroke every second turn, 33000 ft lbf per
// minute to the horsepower, 1728 cubic inches to the cubic foot.
TEST_P(KernelSampleEngineTest, CurvesKeepTheEndOfPointIdentities) {
    const SimulationBlock b = RunEngine(GetParam().make());
    ASSERT_TRUE(Succeeded(b));
    const SimResults& r = b.results;
    const float d = Displacement(b);
    // Horsepower of a mean effective pressure (psi) over a displacement
    // (cubic inches) at a speed (rpm): p d n / (2 x 12 x 33000).
    const float hpPerPsiCubicInchRpm = static_cast<float>(1.0 / (2.0 * 12.0 * 33000.0));
    // Airflow (cfm) of a volumetric efficiency (%): VE / 100 x d n / 2 / 1728.
    const float cfmPerPercentCubicInchRpm = static_cast<float>(1.0 / (100.0 * 2.0 * 1728.0));
    const float pistonArea = static_cast<float>(3.14159265358979 / 4.0) * b.bore * b.bore;
    for (int i = 0; i < kSimRpmPoints; ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        const float n = SimulationBlockRpm(i);
        const float s = n * b.stroke / 6.0f;  // two strokes a turn, 12 in to the foot
        // The model's torque uses 5250 rather than 5252 (33000 / 2 pi).
        EXPECT_TRUE(Close(r.brakeTorque[i], r.brakePower[i] * 5250.0f / n));
        EXPECT_TRUE(Close(r.pistonSpeed[i], s));
        EXPECT_TRUE(Close(r.pistonForce[i], r.imep[i] * pistonArea));
        EXPECT_TRUE(Close(r.mechanicalEfficiency[i], r.bmep[i] / r.imep[i] * 100.0f));
        EXPECT_TRUE(Close(r.indicatedPower[i], d * n * r.imep[i] * hpPerPsiCubicInchRpm));
        EXPECT_TRUE(Close(r.frictionPower[i], r.fmep[i] * d * n * hpPerPsiCubicInchRpm));
        EXPECT_TRUE(Close(r.pumpingPower[i], r.pmep[i] * d * n * hpPerPsiCubicInchRpm));
        EXPECT_TRUE(Close(r.inductionAirflow[i],
                          r.volumetricEfficiency[i] * d * n * cfmPerPercentCubicInchRpm));
        // PMEP is taken out of the friction figure after IMEP = BMEP + FMEP.
        EXPECT_TRUE(Close(r.fmep[i] + r.pmep[i], 12.964f + s * (0.0030476f + 6.5476e-07f * s)));
        EXPECT_TRUE(Close(r.imep[i], r.bmep[i] + r.fmep[i] + r.pmep[i]));
        EXPECT_GE(r.pmep[i], 0.0f);
        EXPECT_GE(r.brakePower[i], 0.0f);
        if (r.brakePower[i] > 0.0f) {
            EXPECT_TRUE(Close(r.bmep[i], r.brakePower[i] * 802973.0f / (d * n)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, KernelSampleEngineTest, ::testing::ValuesIn(kSampleEngines),
                         [](const ::testing::TestParamInfo<SampleEngine>& info) {
                             return std::string(info.param.name);
                         });

// Reference engine `name`, whose case file gives its own flow-bench data
// (no built-in head), straight into a block as the simulation interface
// fills it: each valve of a port flows its share of the port's flow, and
// the valves of a port are the valves of a cylinder.
SimulationBlock ReferenceEngineBlock(const std::string& name) {
    const ReferenceCase engine(ReferenceEngineFile(name, ".txt"));
    const auto whole = [&](const char* key) { return static_cast<short>(engine.Number(key)); };
    SimulationBlock b;
    b.manifoldType = whole("manifold_type");
    b.cylinderHeadType = whole("cylinder_head_type");
    b.exhaustSystem = whole("exhaust_system");
    b.camshaftType = whole("camshaft_type");
    b.timing050Inch = engine.Number("cam_timing_method") == 2 ? 1 : 0;
    b.lifterType = whole("lifter_type");
    b.lifterRampRate = engine.Number("lifter_ramp_rate");
    b.bore = engine.Number("bore");
    b.stroke = engine.Number("stroke");
    b.cylinders = whole("cylinders");
    b.intakeValveDiameter = engine.Number("intake_valve_diameter");
    b.exhaustValveDiameter = engine.Number("exhaust_valve_diameter");
    b.compressionRatio = engine.Number("compression_ratio");
    b.inductionFlow = whole("induction_flow");
    b.inductionRating = engine.Number("induction_pressure_drop") >= 3.0f ? 2 : 4;
    b.intakeOpening = engine.Number("ivo");
    b.intakeClosing = engine.Number("ivc");
    b.exhaustOpening = engine.Number("evo");
    b.exhaustClosing = engine.Number("evc");
    b.intakeValveLift = engine.Number("intake_lift");
    b.exhaustValveLift = engine.Number("exhaust_lift");
    b.camAdvance = whole("cam_advance");
    b.fuelType = whole("fuel_type");
    b.intakeValvesPerCylinder = whole("intake_valves_per_port");
    b.exhaustValvesPerCylinder = whole("exhaust_valves_per_port");
    b.intakeTestDiameter = engine.Number("intake_test_diameter");
    b.intakeTestPressureDrop = engine.Number("intake_test_pressure_drop");
    b.exhaustTestDiameter = engine.Number("exhaust_test_diameter");
    b.exhaustTestPressureDrop = engine.Number("exhaust_test_pressure_drop");
    const struct {
        const char* prefix;
        float* flowPerValve;
        float* lift;
        short valves;
    } sides[] = {{"intake_", b.intakeFlowPerValve, b.intakeLift, b.intakeValvesPerCylinder},
                 {"exhaust_", b.exhaustFlowPerValve, b.exhaustLift, b.exhaustValvesPerCylinder}};
    for (const auto& side : sides) {
        const std::vector<float> lifts = engine.Numbers(std::string(side.prefix) + "lifts");
        const std::vector<float> flows = engine.Numbers(std::string(side.prefix) + "flows");
        EXPECT_EQ(lifts.size(), flows.size());
        for (size_t i = 0; i < std::min(flows.size(), lifts.size()) && i < kSimFlowPoints; ++i) {
            side.flowPerValve[i] = flows[i] / static_cast<float>(side.valves);
            side.lift[i] = lifts[i];
        }
    }
    return b;
}

// Curve `type` (1..16: the speed, then the curves in the order of their
// types) of a run at stored point `point`.
float CurveOfType(const SimResults& r, int type, int point) {
    using Curve = float (SimResults::*)[kSimRpmPoints];
    static const Curve kCurves[] = {
        &SimResults::brakePower,           &SimResults::brakeTorque,
        &SimResults::manifoldPressure,     &SimResults::volumetricEfficiency,
        &SimResults::imep,                 &SimResults::bmep,
        &SimResults::fmep,                 &SimResults::indicatedPower,
        &SimResults::frictionPower,        &SimResults::pumpingPower,
        &SimResults::mechanicalEfficiency, &SimResults::inductionAirflow,
        &SimResults::pistonForce,          &SimResults::pistonSpeed,
        &SimResults::pmep,
    };
    if (type == 1) return SimulationBlockRpm(point);
    return (r.*kCurves[type - 2])[point];
}

// The kernel on its own against an independent implementation of the same
// model: the 19 speeds from 2000 to 11000 rpm, every curve, and the peaks.
TEST(SimKernel, EngineWithItsOwnFlowBenchDataRunsAsTheReference) {
    const ExpectedRun expected = ReadExpectedRun(ReferenceEngineFile("flow10pts_vpp3", ".expected"));
    ASSERT_EQ(static_cast<size_t>(kSimRpmPoints), expected.rows.size());
    const SimulationBlock b = RunEngine(ReferenceEngineBlock("flow10pts_vpp3"));
    ASSERT_TRUE(Succeeded(b));
    const SimResults& r = b.results;
    for (int i = 0; i < kSimRpmPoints; ++i)
        EXPECT_EQ(expected.rows[i].at(0), SimulationBlockRpm(i)) << "point " << i;
    ExpectCurvesAsTheReference(expected,
                               [&](int type, int point) { return CurveOfType(r, type, point); });
    const int powerPeak =
        static_cast<int>(std::max_element(r.brakePower, r.brakePower + kSimRpmPoints) - r.brakePower);
    const int torquePeak =
        static_cast<int>(std::max_element(r.brakeTorque, r.brakeTorque + kSimRpmPoints) - r.brakeTorque);
    EXPECT_EQ(expected.peakPowerRpm, SimulationBlockRpm(powerPeak));
    EXPECT_EQ(expected.peakTorqueRpm, SimulationBlockRpm(torquePeak));
    EXPECT_NEAR(expected.peakPower, r.brakePower[powerPeak],
                kReferencePeakTolerance * expected.peakPower);
    EXPECT_NEAR(expected.peakTorque, r.brakeTorque[torquePeak],
                kReferencePeakTolerance * expected.peakTorque);
}

TEST(SimKernel, CentrifugalBlowerBoostsAndOutpullsTheSameEngineWithoutIt) {
    const SimResults blown = RunEngine(MakeCentrifugalBlowerBlock()).results;
    const SimResults natural = RunEngine(MakeChevy350Block()).results;
    for (int i = 0; i < kSimRpmPoints; ++i)
        EXPECT_GT(blown.manifoldPressure[i], 14.7f) << "point " << i;
    EXPECT_GT(blown.brakePower[6], natural.brakePower[6]);  // 5000 rpm
}

// ---- Failures: brake power at 2000 rpm stays 0 (error 42 at the interface) ----

TEST(SimKernelFailure, LobeWhoseLiftIsLargeForItsDurationGivesNoPower) {
    SimulationBlock b = MakeChevy350Block();
    b.intakeValveLift = 1.5f;  // on the 252-degree stock lobe
    b = RunEngine(b);
    EXPECT_FALSE(Succeeded(b));
    EXPECT_TRUE(AllResultsFinite(b));
}

TEST(SimKernelFailure, LobeThatCannotBeBuiltFailsTheSetUp) {
    SimulationBlock b = MakeChevy350Block();
    b.lifterRampRate = -21.742f;  // flank radius equal to the base circle: cos a is not a number
    EXPECT_FALSE(SimKernelSetUp(b));
    EXPECT_FALSE(Succeeded(RunEngine(b)));
}

TEST(SimKernelFailure, NegativeTestPressureDropFailsTheRun) {
    for (bool intakeSide : {true, false}) {
        SimulationBlock b = MakeChevy350Block();
        (intakeSide ? b.intakeTestPressureDrop : b.exhaustTestPressureDrop) = -1.0f;
        EXPECT_FALSE(SimKernelSetUp(b));
        EXPECT_FALSE(Succeeded(RunEngine(b)));
    }
}

// A blower too slow at low engine speed gives a boost below -14.7 psi; the
// compressor temperature ratio is then not a number. The run fails instead of
// reporting success with curves that are not numbers.
TEST(SimKernelFailure, CurvesThatAreNotNumbersFailTheRun) {
    SimulationBlock b = MakeCentrifugalBlowerBlock();
    b.beltGearRatio = 0.5f;
    b.internalGearRatio = 1.0f;
    b.blowerPressureRatio = 3.0f;
    b.blowerSpeed = 2000.0f;
    b = RunEngine(b);
    EXPECT_FALSE(Succeeded(b));
    EXPECT_TRUE(AllResultsFinite(b));
}

TEST(SimKernelFailure, AFailedRunLeavesNoCurvesOfAnEarlierRun) {
    SimulationBlock b = RunEngine(MakeChevy350Block());
    b.intakeTestPressureDrop = -1.0f;
    SimKernelRun(b);
    const SimResults empty;
    EXPECT_EQ(0, std::memcmp(&empty, &b.results, sizeof empty));
}

struct UnusableInput {
    const char* name;
    void (*spoil)(SimulationBlock&);
};

const UnusableInput kUnusableInputs[] = {
    {"NoCylinders", [](SimulationBlock& b) { b.cylinders = 0; }},
    {"ZeroBore", [](SimulationBlock& b) { b.bore = 0.0f; }},
    {"NegativeStroke", [](SimulationBlock& b) { b.stroke = -3.48f; }},
    {"CompressionRatioOfOne", [](SimulationBlock& b) { b.compressionRatio = 1.0f; }},
    {"ManifoldTypeZero", [](SimulationBlock& b) { b.manifoldType = 0; }},
    {"ManifoldType12", [](SimulationBlock& b) { b.manifoldType = 12; }},
    {"ExhaustSystemZero", [](SimulationBlock& b) { b.exhaustSystem = 0; }},
    {"ExhaustSystem8", [](SimulationBlock& b) { b.exhaustSystem = 8; }},
    {"CompressorKind4", [](SimulationBlock& b) { b.forcedInductionKind = 4; }},
    {"BoreNotANumber", [](SimulationBlock& b) { b.bore = std::nanf(""); }},
    {"FlowNotANumber", [](SimulationBlock& b) { b.exhaustFlowPerValve[3] = std::nanf(""); }},
    {"InfiniteBlowerFlow", [](SimulationBlock& b) { b.blowerFlow = INFINITY; }},
    // An event this far away would leave the crank angle stuck.
    {"EventFarBeyondTheCycle", [](SimulationBlock& b) { b.exhaustOpening = 1e30f; }},
    {"IntakeZeroTestDiameter", [](SimulationBlock& b) { b.intakeTestDiameter = 0.0f; }},
};

class KernelUnusableInputTest : public ::testing::TestWithParam<UnusableInput> {};

TEST_P(KernelUnusableInputTest, FailsTheRunWithoutACrash) {
    SimulationBlock b = MakeChevy350Block();
    GetParam().spoil(b);
    b = RunEngine(b);
    EXPECT_FALSE(Succeeded(b));
    EXPECT_TRUE(AllResultsFinite(b));
}

INSTANTIATE_TEST_SUITE_P(Inputs, KernelUnusableInputTest, ::testing::ValuesIn(kUnusableInputs),
                         [](const ::testing::TestParamInfo<UnusableInput>& info) {
                             return std::string(info.param.name);
                         });

// ---- Inputs that must not stop the program ----

// Ramp rates below 1 use the line of the last row: the engine still runs.
TEST(SimKernel, RampRatesThatAreNotPositiveStillRun) {
    for (float rate : {0.0f, -1.0f}) {
        SimulationBlock b = MakeChevy350Block();
        b.lifterRampRate = rate;
        b = RunEngine(b);
        EXPECT_TRUE(Succeeded(b)) << "ramp rate " << rate;
        EXPECT_TRUE(AllResultsFinite(b));
    }
}

// The forced-induction manifold without a compressor kind runs naturally
// aspirated with no ram effect and no boost.
TEST(SimKernel, ForcedInductionManifoldWithoutCompressorRunsNaturallyAspirated) {
    for (float rpm = 500.0f; rpm <= 11000.0f; rpm += 500.0f)
        EXPECT_EQ(0.0f, SimKernelRamAmplitude(7, rpm, 0.0f));
    SimulationBlock b = MakeChevy350Block();
    b.manifoldType = 7;
    b = RunEngine(b);
    EXPECT_TRUE(Succeeded(b));
    for (int i = 0; i < kSimRpmPoints; ++i) EXPECT_LT(b.results.manifoldPressure[i], 14.7f);
}

// ---- Helpers ----

TEST(SimKernel, CrankStepFollowsTheStroke) {
    struct Case {
        float stroke, rpm, step;
    };
    for (const Case& c :
         {Case{3.48f, 2000.0f, 0.6f}, Case{3.0f, 1000.0f, 0.3f}, Case{2.5f, 4000.0f, 1.0f},
          Case{1.5f, 11000.0f, 1.65f}, Case{0.8f, 2000.0f, 0.2f}})
        EXPECT_FLOAT_EQ(c.step, SimKernelCrankStep(c.stroke, c.rpm)) << "stroke " << c.stroke;
}

TEST(SimKernel, ValveAreaIsZeroAtTheEventsAndPositiveBetween) {
    SimulationBlock b = MakeChevy350Block();
    ASSERT_TRUE(SimKernelSetUp(b));
    const SimKernelValve& in = b.kernel.intake;
    const SimKernelValve& ex = b.kernel.exhaust;
    EXPECT_EQ(340.0f, in.openAngle);   // 360 - 20
    EXPECT_EQ(592.0f, in.closeAngle);  // 540 + 52
    EXPECT_EQ(137.0f, ex.openAngle);   // 180 - 63 + 20
    EXPECT_EQ(378.0f, ex.closeAngle);  // 360 + 18
    EXPECT_EQ(0.0f, SimKernelIntakeValveArea(b, in.openAngle));
    EXPECT_EQ(0.0f, SimKernelIntakeValveArea(b, in.closeAngle));
    EXPECT_EQ(0.0f, SimKernelExhaustValveArea(b, ex.openAngle));
    EXPECT_EQ(0.0f, SimKernelExhaustValveArea(b, ex.closeAngle));
    // At the nose (466 degrees, full lift 0.51 in): the curtain area times the
    // coefficient interpolated between the bench points at 0.5 and 0.55 in.
    EXPECT_TRUE(NearHand(SimKernelIntakeValveArea(b, 466.0f), 1.4779048495858, 1e-5));
    // 20 crank degrees after opening, on the opening flank: lift
    // 1.5 (R - (R - 0.55032) cos 10 deg - 0.55032) = 0.022462 in, below the
    // first bench point.
    EXPECT_TRUE(NearHand(SimKernelIntakeValveArea(b, 360.0f), 0.1378866557157, 1e-4));
    EXPECT_GT(SimKernelExhaustValveArea(b, (ex.openAngle + ex.closeAngle) / 2.0f), 0.0f);
}

// The stock cam's circular-arc lobes (flank radius 1.536 in from ramp rate
// 2.9), worked through the lobe formulas by hand.
TEST(SimKernel, StockCamLobesHaveTheHandComputedShape) {
    SimulationBlock b = MakeChevy350Block();
    ASSERT_TRUE(SimKernelSetUp(b));
    const struct {
        const char* side;
        const SimKernelLobe& lobe;
        double camDuration, noseRadius, noseCentreDistance, flankAngle;
    } cases[] = {
        {"intake", b.kernel.intake.lobe, 126.0, -0.50899545453, 1.39931547153, 37.566594190},
        {"exhaust", b.kernel.exhaust.lobe, 120.5, -0.88098005002, 1.77130006702, 39.513895206},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        EXPECT_TRUE(NearHand(c.lobe.flankRadius, 1.536));
        EXPECT_TRUE(NearHand(c.lobe.camDuration, c.camDuration));
        EXPECT_TRUE(NearHand(c.lobe.halfDuration, c.camDuration / 2));
        EXPECT_TRUE(NearHand(c.lobe.noseRadius, c.noseRadius, 1e-5));
        EXPECT_TRUE(NearHand(c.lobe.noseCentreDistance, c.noseCentreDistance, 1e-5));
        EXPECT_TRUE(NearHand(c.lobe.flankAngle, c.flankAngle, 1e-5));
    }
}

TEST(SimKernel, AdvanceAndWideningMoveTheEvents) {
    SimulationBlock b = MakeChevy350Block();
    b.camAdvance = 4;
    b.timing050Inch = 1;
    b.lifterRampRate = 3.0f;  // 21 degrees of widening
    ASSERT_TRUE(SimKernelSetUp(b));
    EXPECT_EQ(360.0f - 41.0f - 4.0f, b.kernel.intake.openAngle);
    EXPECT_EQ(540.0f + 73.0f - 4.0f, b.kernel.intake.closeAngle);
    EXPECT_EQ(180.0f - 84.0f - 4.0f + 20.0f, b.kernel.exhaust.openAngle);
    EXPECT_EQ(360.0f + 39.0f - 4.0f, b.kernel.exhaust.closeAngle);
}

TEST(SimKernel, FlowCoefficientContinuesTheLastSegmentAndStaysWithinZeroToOne) {
    SimKernelValve valve;
    const float lifts[] = {0.1f, 0.2f, 0.3f, 0.4f};
    const float coefficients[] = {0.8f, 0.6f, 0.5f, 0.45f};
    for (int i = 0; i < 4; ++i) {
        valve.flowLift[i] = lifts[i];
        valve.flowCoefficient[i] = coefficients[i];
    }
    EXPECT_FLOAT_EQ(1.0f, SimKernelFlowCoefficient(valve, 0.0f));
    EXPECT_FLOAT_EQ(0.9f, SimKernelFlowCoefficient(valve, 0.05f));
    EXPECT_FLOAT_EQ(0.55f, SimKernelFlowCoefficient(valve, 0.25f));
    EXPECT_FLOAT_EQ(0.45f, SimKernelFlowCoefficient(valve, 0.4f));
    EXPECT_FLOAT_EQ(
        0.4f, SimKernelFlowCoefficient(valve, 0.5f));  // beyond point 4: segment 3-4 continued
    EXPECT_EQ(0.0f, SimKernelFlowCoefficient(valve, 2.0f));
    valve.flowCoefficient[0] = 1.4f;
    EXPECT_EQ(1.0f, SimKernelFlowCoefficient(valve, 0.1f));
}

// The stock wedge head's bench flows (28 inH2O; 2.02 and 1.60 in valves) as
// coefficients of the curtain flow, worked out by hand.
TEST(SimKernel, FlowCoefficientsComeFromTheFlowBench) {
    SimulationBlock b = MakeChevy350Block();
    ASSERT_TRUE(SimKernelSetUp(b));
    const double intake[] = {0.70905219935, 0.62086162729, 0.56353775545, 0.46352964674,
                             0.42908721969, 0.39332995138, 0.36958633583, 0.34318731184};
    const double exhaust[] = {0.64800227584, 0.51662037112, 0.41752723959, 0.34738266334,
                              0.31823167061, 0.29171236473, 0.27132847077, 0.25194786572};
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(NearHand(b.kernel.intake.flowCoefficient[i], intake[i])) << "point " << i;
        EXPECT_TRUE(NearHand(b.kernel.exhaust.flowCoefficient[i], exhaust[i])) << "point " << i;
    }
    EXPECT_EQ(0.0f, b.kernel.intake.flowCoefficient[8]);  // unused point
}

TEST(SimKernel, OnlyDrivenBlowersCostDrivePower) {
    struct Case {
        short kind;
        bool driveLoss;
    };
    for (const Case& c : {Case{1, false}, Case{2, true}, Case{3, true}}) {
        SimulationBlock b = MakeCentrifugalBlowerBlock();
        b.forcedInductionKind = c.kind;
        b.blowerPressureRatio = 1.8f;
        b.blowerSpeed = c.kind == 1 ? 82000.0f : 28000.0f;
        b.surgeFlow = 105.0f;
        ASSERT_TRUE(SimKernelSetUp(b));
        b.kernel.volumetricEfficiency = 90.0f;
        SimKernelForcedInduction(b, 6000.0f);
        EXPECT_GT(b.kernel.boost, 0.0f) << "kind " << c.kind;
        EXPECT_GT(b.kernel.chargeTemperature, 540.0f);
        EXPECT_EQ(c.driveLoss, b.kernel.driveMep > 0.0f) << "kind " << c.kind;
    }
}

// The centrifugal blower (gear 4.4, 28000 rpm, ratio 1.35, 62 %) at 6000 rpm
// and 90 % volumetric efficiency: impeller at 26400 rpm, boost
// (1 - 1500 / 26400) 0.9 x 26400 x 0.35 x 14.7 / 28000, the temperature ratio
// and the drive loss worked out by hand.
TEST(SimKernel, CentrifugalBlowerAtOneSpeedGivesTheHandComputedFigures) {
    SimulationBlock b = MakeCentrifugalBlowerBlock();
    ASSERT_TRUE(SimKernelSetUp(b));
    b.kernel.volumetricEfficiency = 90.0f;
    SimKernelForcedInduction(b, 6000.0f);
    EXPECT_TRUE(NearHand(b.kernel.boost, 4.1178375));
    EXPECT_TRUE(NearHand(b.kernel.chargeTemperature, 592.49266037, 1e-5));
    EXPECT_TRUE(NearHand(b.kernel.driveMep, 5.50888950827, 1e-5));
}

TEST(SimKernel, BoostStopsAtItsLimit) {
    SimulationBlock b = MakeCentrifugalBlowerBlock();
    b.blowerPressureRatio = 3.0f;
    b.boostLimit = 6.0f;
    ASSERT_TRUE(SimKernelSetUp(b));
    b.kernel.volumetricEfficiency = 90.0f;
    SimKernelForcedInduction(b, 8000.0f);
    EXPECT_FLOAT_EQ(6.0f, b.kernel.boost);  // no intercooler: no reduction after the limit
}

// Each manifold's amplitude worked out by hand from its formula, at speeds on
// each side of its caps and knees; the step tables at a speed in every step
// (x = 4.5 + 1e-5 N^1.35 for type 2, 3.0 + 1e-4 N^1.35 for type 10; the
// runs' speeds, multiples of 500 rpm, miss some of type 10's steps).
TEST(SimKernel, RamAmplitudeFollowsEachManifoldsFormula) {
    const struct {
        int manifold;
        float rpm;
        double amplitude;
    } cases[] = {
        {1, 3000, 2.66056073},   // 8.03e-5 N^1.3
        {1, 6500, 7.26947268},   // just below the cap
        {1, 7500, 7.7},          // capped
        {2, 3000, 3.2},          // x = 4.994
        {2, 3500, 3.8},          // x = 5.109
        {2, 7000, 4.2},          // x = 6.052
        {2, 10500, 4.0},         // x = 7.183
        {2, 13000, 3.5},         // x = 8.080
        {3, 4500, 6.28847904},   // 1.03e-4 N^1.31
        {3, 8500, 11.733459},    // 9 + (14.467 - 9) / 2
        {4, 3500, 5.7892792},    // 1.43e-4 N^1.3
        {4, 4500, 7.5},          // capped
        {5, 4000, 4.0},
        {5, 4500, 3.5},          // 8 - 0.001 N, without a floor
        {5, 10500, -2.5},
        {6, 2500, 2.91164643},   // 1.03e-4 N^1.31
        {6, 3500, 4.5},          // capped
        {8, 1000, 0.0},          // from 1000 rpm
        {8, 5500, 6.28847904},   // 1.03e-4 (N - 1000)^1.31
        {8, 7500, 9.45342629},   // past the knee at 8
        {8, 9500, 11.4056394},   // and the one at 10.5
        {8, 11000, 12.2199132},  // and the one at 12
        {9, 2000, 2.0},          // 2 + 1e-4 (N - 2000)^1.25
        {9, 4500, 3.76776695},
        {9, 8500, 7.7},          // capped
        {10, 1500, 4.0},         // x = 4.940
        {10, 2500, 4.5},         // x = 6.866
        {10, 3000, 5.0},         // x = 7.944
        {10, 3250, 5.5},         // x = 8.509
        {10, 3500, 4.5},         // x = 9.088
        {10, 4000, 4.0},         // x = 10.291
        {10, 4500, 3.5},         // x = 11.547
        {10, 5000, 3.0},         // x = 12.854
        {10, 5250, 2.5},         // x = 13.525
        {10, 5500, 2.0},         // x = 14.207
        {11, 1500, 0.0},         // from 1500 rpm
        {11, 4500, 5.09273313},  // 1.03e-4 (N - 1500)^1.35
        {11, 7500, 12.8183285},  // past the knee at 12
        {11, 10500, 19.3508989}, // and the one at 18
        {11, 11000, 20.0},       // capped
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(NearHand(SimKernelRamAmplitude(c.manifold, c.rpm, 99.0f), c.amplitude, 1e-5))
            << "manifold " << c.manifold << " at " << c.rpm << " rpm";
    }
    // The forced-induction manifold keeps the amplitude it had.
    EXPECT_EQ(3.5f, SimKernelRamAmplitude(7, 3000.0f, 3.5f));
}

// The 4.0 x 3.48 in cylinder at compression 9.5 with a rod of 1.62 strokes:
// swept 43.731 and clearance 5.1448 cubic inches, and the slider-crank volume
// and its rate worked out by hand.
TEST(SimKernel, CylinderVolumeFollowsTheSliderCrank) {
    SimulationBlock b = MakeChevy350Block();
    ASSERT_TRUE(SimKernelSetUp(b));
    EXPECT_TRUE(NearHand(b.kernel.sweptVolume, 43.730971776));
    EXPECT_TRUE(NearHand(b.kernel.displacement, 349.847757949));
    EXPECT_TRUE(NearHand(b.kernel.clearanceVolume, 5.144820209));
    const struct {
        float crankDeg;
        double volume, ratePerDeg;
    } cases[] = {
        {0.0f, 5.144820209, 0.0},
        {45.0f, 13.256807343, 0.330196837},
        {90.0f, 30.469040137, 0.381624721},
        {180.0f, 48.875791985, 0.0},
    };
    for (const auto& c : cases) {
        float volume = 0.0f, rate = 0.0f;
        SimKernelCylinderVolume(b, c.crankDeg, &volume, &rate);
        EXPECT_TRUE(NearHand(volume, c.volume, 1e-5)) << c.crankDeg;
        EXPECT_NEAR(c.ratePerDeg, rate, 1e-5) << c.crankDeg;
    }
}

}  // namespace

}  // namespace torvane
