// The run of a vehicle through the document: validation, English units,
// the simulation interface and the results copied back (the whole time slip
// of the reference vehicles against the independent results); the
// barometer, and interpolation and curve areas over samples worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "quillet/document/SimInterface.h"
#include "quillet/document/tests/QuilletDocTestSupport.h"
#include "quillet/document/tests/ReferenceVehicle.h"
#include "quillet/kernel/QuilletMath.h"
#include "testing/ModalDriver.h"

namespace quillet {

using testing_harness::ModalDriver;

namespace {

class RunTest : public ::testing::Test {
protected:
    void SetUp() override { doc_->SetAutoRun(false); }

    TestDocHost host_;
    std::unique_ptr<CQuilletDoc> doc_ = NewDoc();
};

bool SameResults(const CRaceResults& a, const CRaceResults& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(RunTest, AStreetCarRunsTheQuarterMile) {
    ChooseStreetCar(*doc_);
    ASSERT_TRUE(doc_->RunSimulation(true, true));
    const CRaceResults& results = doc_->GetResults();
    ASSERT_GT(results.elapsedTime, 0.0f);

    // Track rows: the start line at the rollout, the marks, the finish.
    EXPECT_FLOAT_EQ(results.GetTrackRow(0).distance, 0.5f);  // 6 in
    const float marks[] = {60.0f, 330.0f, 660.0f, 1000.0f, 1320.0f};
    for (int row = 1; row < 6; ++row) {
        EXPECT_EQ(results.GetTrackRow(row).distance, marks[row - 1]);
        EXPECT_GT(results.GetTrackRow(row).time, results.GetTrackRow(row - 1).time) << row;
        EXPECT_GT(results.GetTrackRow(row).engineRpm, 0.0f) << row;
    }
    EXPECT_EQ(results.GetTrackRow(5).time, results.elapsedTime);

    // Channels: samples at least a foot apart, the last one at the finish.
    const int count = doc_->GetNumCurvePoints();
    ASSERT_GT(count, 1000);
    ASSERT_LE(count, 1322);
    const float* distance = doc_->GetCurve(kCurveDistance);
    for (int i = 1; i < count - 1; ++i) ASSERT_GE(distance[i] - distance[i - 1], 1.0f) << i;
    EXPECT_GE(distance[count - 1], 1320.0f);
    EXPECT_NEAR(doc_->GetCurve(kCurveTime)[count - 1], results.elapsedTime, 0.002f);
    // Curve 8 is the power of curves 7 (torque) and 9 (engine rpm).
    const int mid = count / 2;
    EXPECT_NEAR(
        doc_->GetCurve(kCurvePower)[mid],
        doc_->GetCurve(kCurveTorque)[mid] * doc_->GetCurve(kCurveEngineRpm)[mid] * 0.00019040366f,
        0.01f);

    // Step tables: the first sample at or past 0, 60 .. 1320 ft.
    const float* steps = doc_->GetStepTable(kCurveDistance);
    EXPECT_EQ(doc_->GetStepTable(kCurveTime)[0], 0.0f);
    for (int k = 0; k < 23; ++k) {
        EXPECT_GE(steps[k], 60.0f * k) << k;
        EXPECT_LT(steps[k], 60.0f * k + 2.0f) << k;
        EXPECT_GT(doc_->GetStepTable(kCurveSpeed)[k], k == 0 ? -1.0f : 0.0f) << k;
    }
    EXPECT_GT(doc_->GetStepTable(kCurvePower)[22], 0.0f);
}

TEST_F(RunTest, TheSameVehicleRunsToTheSameNumbers) {
    ChooseStreetCar(*doc_);
    ASSERT_TRUE(doc_->RunSimulation(true, true));
    std::unique_ptr<CQuilletDoc> copy = NewDoc();
    doc_->CopyVehicleTo(copy.get());
    copy->GetResults().Clear();
    ASSERT_TRUE(copy->RunSimulation(true, true));
    EXPECT_TRUE(SameResults(doc_->GetResults(), copy->GetResults()));
}

TEST_F(RunTest, AnEighthMileEndsAt660Feet) {
    ChooseStreetCar(*doc_);
    Command(*doc_, kCmdEighthMile);
    EXPECT_EQ(doc_->GetRaceLength(), 660);
    const CRaceResults& results = doc_->GetResults();
    ASSERT_GT(results.elapsedTime, 0.0f);
    EXPECT_EQ(results.GetTrackRow(4).time, 0.0f);  // 1000 ft
    EXPECT_EQ(results.GetTrackRow(5).distance, 1320.0f);
    EXPECT_EQ(results.GetTrackRow(5).time, results.elapsedTime);
    EXPECT_EQ(results.GetTrackRow(5).engineRpm, 0.0f);
    EXPECT_LT(doc_->GetStepTable(kCurveDistance)[11], 662.0f);
    EXPECT_EQ(doc_->GetStepTable(kCurveDistance)[12], 0.0f);
}

TEST_F(RunTest, AMetricVehicleStaysMetricAfterItsRun) {
    ChooseStreetCar(*doc_);
    ASSERT_TRUE(doc_->RunSimulation(true, true));
    const float englishTime = doc_->GetResults().elapsedTime;
    Command(*doc_, kCmdUnitsMetric);
    const float wheelbase = doc_->wheelbase.GetValue();
    ASSERT_TRUE(doc_->RunSimulation(true, true));
    EXPECT_EQ(doc_->GetUnits(), 1);
    EXPECT_TRUE(doc_->wheelbase.IsAltUnit());
    EXPECT_FLOAT_EQ(doc_->wheelbase.GetValue(), wheelbase);
    EXPECT_TRUE(doc_->temperature.IsAltUnit());
    EXPECT_EQ(doc_->GetResults().elapsedTime, englishTime);
}

TEST_F(RunTest, AConverterCarAJetAndAMotorcycleFinish) {
    ChooseStreetCarWithConverter(*doc_);
    ASSERT_TRUE(doc_->RunSimulation(true, true));
    EXPECT_GT(doc_->GetResults().trapSpeed, 70.0f);

    std::unique_ptr<CQuilletDoc> jet = NewDoc();
    jet->SetAutoRun(false);
    ChooseJetDragster(*jet);
    ASSERT_TRUE(jet->RunSimulation(true, true));
    EXPECT_LT(jet->GetResults().elapsedTime, 8.0f);
    EXPECT_GT(jet->GetResults().trapSpeed, 200.0f);

    ModalDriver::Instance().Answer("Warning!", IDOK);  // 205
    Command(*doc_, 33331);
    Command(*doc_, 33400);  // primary 1.60
    ASSERT_TRUE(doc_->RunSimulation(true, true));
    EXPECT_GT(doc_->GetResults().elapsedTime, 0.0f);
}

TEST_F(RunTest, AFailedRunClearsTheResultsAndSaysSo) {
    ChooseStreetCar(*doc_);
    ASSERT_TRUE(doc_->RunSimulation(true, true));
    // Air so hot and wet that no dry air is left for the engine.
    doc_->humidity.SetValue(100.0f);
    doc_->temperature.SetValue(180.0f);
    ModalDriver::Instance().Answer("Simulation Run Time Error", IDOK);
    EXPECT_FALSE(doc_->RunSimulation(true, true));
    EXPECT_EQ(doc_->GetNumCurvePoints(), 0);
    EXPECT_EQ(doc_->GetResults().elapsedTime, 0.0f);
    ASSERT_EQ(ModalDriver::Instance().Boxes().size(), 1u);

    // A vehicle that does not validate shows its code only when asked.
    doc_->weight.Clear();
    EXPECT_FALSE(doc_->RunSimulation(false, true));
    ModalDriver::Instance().Answer("Incomplete Vehicle Data", IDOK);
    EXPECT_FALSE(doc_->RunSimulation(true, true));
    EXPECT_EQ(ModalDriver::Instance().Boxes().size(), 2u);
}

TEST_F(RunTest, TheBlockTakesOnlyWhatTheVehicleUses) {
    ChooseStreetCar(*doc_);
    doc_->primaryRatio.SetValue(2.0f);  // an automobile ignores it
    ASSERT_TRUE(SimInterfaceRun(doc_.get()));
    const RaceSimBlock& block = SimInterfaceGetInstance()->Block();
    EXPECT_EQ(block.primaryRatio, 0.0f);
    EXPECT_EQ(block.syncromeshTransmission, 2);
    EXPECT_EQ(block.planetaryTransmission, 0);
    EXPECT_EQ(block.clutchFlag, -1);
    EXPECT_EQ(block.gearRatio[3], 1.0f);
    EXPECT_EQ(block.gearRatio[4], 0.0f);
    EXPECT_EQ(block.shiftRpm[3], 4200.0f);  // the 4-5 shift of a 4-speed
    EXPECT_EQ(block.shiftRpm[4], 0.0f);
    EXPECT_FLOAT_EQ(block.shiftTime, 0.10f);
    EXPECT_EQ(block.rpmPoints[11], 7500.0f);
    EXPECT_EQ(block.rpmPoints[12], 8000.0f);  // extended by the first step
    EXPECT_EQ(block.rpmPoints[25], 14500.0f);
    EXPECT_EQ(block.torquePoints[12], 0.0f);
    EXPECT_FLOAT_EQ(block.peakPower, 271.0f);

    ChooseStreetCarWithConverter(*doc_);
    ASSERT_TRUE(SimInterfaceRun(doc_.get()));
    EXPECT_EQ(block.shiftTime, 0.0f);  // planetary
    EXPECT_EQ(block.converterFlag, 1);
    EXPECT_EQ(block.converterStall, 2400.0f);
    EXPECT_EQ(block.planetaryTransmission, 38);
}

TEST_F(RunTest, BarometerFromElevation) {
    const struct {
        float feet, inHg;
    } cases[] = {{0, 29.92f},    {500, 29.37f},  {800, 29.05f},  {1000, 28.84f},
                 {2000, 27.80f}, {3000, 26.80f}, {8000, 22.35f}, {-2000, 32.20f}};
    Command(*doc_, kCmdUnitsMetric);
    for (const auto& expected : cases) {
        doc_->elevation.SetValueInUnit(expected.feet, true);
        doc_->UpdateBarometerFromElevation();
        EXPECT_TRUE(doc_->elevation.IsAltUnit());
        EXPECT_FLOAT_EQ(doc_->barometer.GetValue(), expected.inHg) << expected.feet;
    }
}

TEST_F(RunTest, AutoRunRunsAfterTheBarometerIsUpdated) {
    ChooseStreetCar(*doc_);
    doc_->SetAutoRun(true);
    doc_->GetResults().Clear();
    doc_->UpdateBarometerFromElevation();
    EXPECT_GT(doc_->GetNumCurvePoints(), 0);
    Command(*doc_, kCmdAutoRun);
    EXPECT_FALSE(doc_->IsAutoRun());
}

// Six samples worked by hand: the first at the 6-in rollout, then every
// 100 ft; the tyre slips ahead of the car, except towards the last sample.
void FillHandSamples(CRaceResults& results) {
    results.Clear();
    const float distance[] = {0.5f, 100.0f, 200.0f, 300.0f, 400.0f, 500.0f};
    const float time[] = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    const float speed[] = {0.0f, 20.0f, 40.0f, 40.0f, 60.0f, 50.0f};
    const float tyreSpeed[] = {0.0f, 25.0f, 40.0f, 45.0f, 60.0f, 45.0f};
    const float tyreDiameter[] = {28.0f, 28.2f, 28.4f, 28.6f, 28.8f, 29.0f};
    const float rpm[] = {3000.0f, 4000.0f, 5000.0f, 5500.0f, 6000.0f, 6500.0f};
    results.sampleCount = 6;
    for (int i = 0; i < 6; ++i) {
        results.curves[kCurveDistance - 1][i] = distance[i];
        results.curves[kCurveTime - 1][i] = time[i];
        results.curves[kCurveSpeed - 1][i] = speed[i];
        results.curves[kCurveTyreSpeed - 1][i] = tyreSpeed[i];
        results.curves[kCurveTyreDiameter - 1][i] = tyreDiameter[i];
        results.curves[kCurveEngineRpm - 1][i] = rpm[i];
    }
}

TEST_F(RunTest, InterpolationBetweenSamples) {
    float values[6];
    doc_->InterpolateAtDistance(0.0f, &values[0], &values[1], &values[2], &values[3], &values[4],
                                &values[5]);
    for (float value : values) EXPECT_EQ(value, 0.0f);  // no run yet

    FillHandSamples(doc_->GetResults());
    const struct {
        float feet, time, speed, tyreSpeed, slip, diameter, rpm;
    } cases[] = {
        {250.0f, 2.5f, 40.0f, 42.5f, 2.5f, 28.5f, 5250.0f},
        {120.0f, 1.2f, 24.0f, 28.0f, 4.0f, 28.24f, 4200.0f},
        {400.0f, 4.0f, 60.0f, 60.0f, 0.0f, 28.8f, 6000.0f},
        {450.0f, 4.5f, 55.0f, 52.5f, 0.0f, 28.9f, 6250.0f},  // the car ahead: no slip
        {600.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},        // beyond the last sample
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.feet);
        float time, speed, tyreSpeed, slip, diameter, rpm;
        doc_->InterpolateAtDistance(c.feet, &time, &speed, &tyreSpeed, &slip, &diameter, &rpm);
        EXPECT_NEAR(time, c.time, 1e-5f);
        EXPECT_NEAR(speed, c.speed, 1e-4f);
        EXPECT_NEAR(tyreSpeed, c.tyreSpeed, 1e-4f);
        EXPECT_NEAR(slip, c.slip, 1e-4f);
        EXPECT_NEAR(diameter, c.diameter, 1e-4f);
        EXPECT_NEAR(rpm, c.rpm, 1e-2f);
    }
    EXPECT_EQ(CQuilletDoc::LinearInterpolate(0.0f, 1.0f, 2.0f, 3.0f, 1.0f), 2.0f);
}

// Trapezoids between the samples nearest the window's ends (x 0.001); a
// segment whose left value is 0 adds only its triangle.
TEST_F(RunTest, CurveAreasOverADistanceWindow) {
    EXPECT_EQ(doc_->CurveAreaBetween(kCurveSpeed, 0.0f, 330.0f), 0.0f);  // no run yet
    FillHandSamples(doc_->GetResults());
    // 20 x 99.5 / 2 + 3000 + 4000 + 5000 + 5500 = 18495.
    const float whole = 18.495f;
    const struct {
        float from, to, area;
    } cases[] = {
        {0.0f, 500.0f, whole},    // a start before the first sample takes it
        {0.0f, 1320.0f, whole},   // an end past the last sample takes the last
        {150.0f, 330.0f, 4.0f},   // a tie takes the later sample: 200 to 300 ft
        {120.0f, 380.0f, 12.0f},  // nearest samples: 100 to 400 ft
        {210.0f, 290.0f, 0.0f},   // both ends between the same two samples
        {0.0f, 140.0f, 0.995f},   // the first segment's triangle alone
    };
    for (const auto& c : cases)
        EXPECT_NEAR(doc_->CurveAreaBetween(kCurveSpeed, c.from, c.to), c.area, 1e-5f)
            << c.from << " to " << c.to << " ft";
}

// The whole time slip of each reference vehicle, entered as a user enters it,
// against the independent results: times within 0.002 s and speeds within
// 0.01 mph (as the elapsed time and trap speed), every other value within
// 1e-3 of its size, the sample count within one.
class WholeTimeSlipTest : public ::testing::TestWithParam<const char*> {};

::testing::AssertionResult Near(float actual, float expected, float tolerance) {
    if (std::fabs(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is not within " << tolerance << " of " << expected;
}

::testing::AssertionResult NearInSize(float actual, float expected) {
    return Near(actual, expected, 1e-3f * std::max(1.0f, std::fabs(expected)));
}

TEST_P(WholeTimeSlipTest, RunsAsTheReference) {
    const std::string name = GetParam();
    const ReferenceCase vehicle(CaseFile(name, ".txt"));
    const std::string expectedPath = CaseFile(name, ".expected");
    std::map<std::string, std::vector<float>> expected = ReadExpected(expectedPath);
    TestDocHost host;
    std::unique_ptr<CQuilletDoc> doc = NewDoc();
    VehicleEntry entry(*doc, host, vehicle);
    entry.Enter();
    ASSERT_TRUE(doc->RunSimulation(true, true));
    const CRaceResults& slip = doc->GetResults();

    EXPECT_TRUE(Near(slip.time0To60, expected["time_0_60"].at(0), 0.002f)) << "0-60";
    EXPECT_TRUE(Near(slip.time0To100, expected["time_0_100"].at(0), 0.002f)) << "0-100";
    EXPECT_TRUE(
        Near(static_cast<float>(slip.GetNumCurvePoints()), expected["samples"].at(0), 1.0f));
    for (int row = 0; row < kRaceTrackRowCount; ++row) {
        SCOPED_TRACE("track row " + std::to_string(row));
        const std::vector<float>& e = expected["track_row" + std::to_string(row)];
        ASSERT_EQ(e.size(), 8u);
        const TrackRow& t = slip.GetTrackRow(row);
        EXPECT_TRUE(NearInSize(t.distance, e[0]));
        EXPECT_TRUE(Near(t.time, e[1], 0.002f));
        EXPECT_TRUE(Near(t.speed, e[2], 0.01f));
        const float others[] = {t.acceleration, t.resistance, t.tyreSpeed, t.engineRpm,
                                t.clutchRpm};
        for (int k = 0; k < 5; ++k)
            EXPECT_TRUE(NearInSize(others[k], e[3 + k])) << "value " << 3 + k;
    }
    const bool piston = vehicle.Text("engine") == "piston";
    for (const std::string& line : ReadReferenceLines(expectedPath)) {
        int gear = 0, curve = 0, block = 0, count = 0;
        float a = 0.0f, b = 0.0f, c = 0.0f;
        char title[32] = "";
        // A jet has no gears: its time in gear stays 0 here.
        if (piston && sscanf(line.c_str(), "gear%d time %f end_distance %f", &gear, &a, &b) == 3 &&
            gear >= 1 && gear <= kRaceGearCount) {
            EXPECT_TRUE(Near(slip.timeInGear[gear - 1], a, 0.002f)) << "gear " << gear;
            EXPECT_TRUE(NearInSize(slip.distanceAtGearEnd[gear - 1], b)) << "gear " << gear;
        }
        if (sscanf(line.c_str(), "curve%d %31s (block %d) n=%d first=%f last=%f max=%f", &curve,
                   title, &block, &count, &a, &b, &c) == 7 &&
            count > 0 && curve >= kCurveTime && curve <= kCurveTyreDiameter) {
            SCOPED_TRACE(title);
            const float* values = slip.GetCurve(curve);
            const int samples = slip.GetNumCurvePoints();
            ASSERT_GT(samples, 0);
            EXPECT_TRUE(NearInSize(values[0], a));
            EXPECT_TRUE(NearInSize(values[samples - 1], b));
            EXPECT_TRUE(NearInSize(*std::max_element(values, values + samples), c));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Vehicles, WholeTimeSlipTest,
                         ::testing::Values("jet2", "moto2", "points_syncro_conv", "preset9",
                                           "syncro_converter", "tailwind"));

}  // namespace

}  // namespace quillet
