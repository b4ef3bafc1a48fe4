// The Quick Iterator on a real engine: each preset starts a two-phase sweep
// at once; the display follows it across the phase switch; "Run/Stop"
// stops and resumes it; "Save" hands back exactly one marked result and
// "Close" hands back nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ControlTextLog.h"
#include "DialogLayout.h"
#include "WindowHelpers.h"
#include "common/sweepui/tests/SweepDialogTestSupport.h"
#include "torvane/document/Iterator.h"
#include "torvane/document/tests/TorvaneDocTestSupport.h"
#include "torvane/res/QuickIteratorResources.h"
#include "torvane/ui/sweep/ItrQuickDlg.h"

using testing_harness::ControlTextLog;
using namespace torvane;
using namespace sweep_dialog_test;

namespace {

constexpr COLORREF kLitGreen = 0x00FF00;

TEST(QuickRpmWindowTest, FiveHundredEitherSideOfThePeakWithinTheSpeedRange) {
    const struct {
        float peak, from, to;
    } cases[] = {{2200.0f, 2000.0f, 2700.0f}, {10800.0f, 10300.0f, 11000.0f}, {6000.0f, 5500.0f, 6500.0f},
                 {2000.0f, 2000.0f, 2500.0f}, {11000.0f, 10500.0f, 11000.0f}};
    for (const auto& c : cases) {
        float from = 0.0f, to = 0.0f;
        CItrQuickDlg::RpmWindow(c.peak, &from, &to);
        EXPECT_EQ(c.from, from) << c.peak;
        EXPECT_EQ(c.to, to) << c.peak;
    }
}

// The best peak power in [from, to] of `engine` with its bore at each of
// centre - tolerance, centre - tolerance + step, ..., centre + tolerance and
// the stroke keeping the displacement, each run on a copy as the user would
// enter it; the bore of the best in `bestBore`. A search independent of the
// sweep engine.
float BestPeakPowerOverBores(const CTorvaneDoc& engine, float centre, float tolerance, float step, float from,
                             float to, float* bestBore) {
    const float bore0 = engine.bore.GetValue();
    const float cylinders = static_cast<float>(engine.cylinders.GetValue());
    const double displacement = 3.14159265358979 / 4.0 * bore0 * bore0 * engine.stroke.GetValue() * cylinders;
    float best = 0.0f;
    const int steps = static_cast<int>(std::lround(2.0f * tolerance / step));
    for (int i = 0; i <= steps; ++i) {
        const double bore = centre - tolerance + i * step;
        auto copy = std::make_unique<CTorvaneDoc>();
        engine.CopyEngineTo(copy.get());
        copy->bore.SetValue(static_cast<float>(bore));
        copy->stroke.SetValue(static_cast<float>(4.0 * displacement / (bore * bore * cylinders * 3.14159265358979)));
        EXPECT_TRUE(copy->RunSimulation(false, false)) << bore;
        const float peak = copy->GetPeakValue(kCurvePower, from, to);
        if (peak > best) {
            best = peak;
            *bestBore = static_cast<float>(bore);
        }
    }
    return best;
}

class QuickIteratorTest : public TorvaneDocTest {
protected:
    // Opens the dialog on the document's sweeps; `steps` drive it and must
    // close it. Returns how it was closed.
    INT_PTR Open(const std::function<void(CItrQuickDlg&, HWND)>& steps) {
        return OpenQuickIterator(&coarse_, &fine_, steps);
    }

    void SetUp() override {
        BuildChevy350(doc_);
        ASSERT_TRUE(doc_.RunSimulation(true, true));
        // As the document's command hands its sweeps over.
        for (CIterator* sweep : {&coarse_, &fine_}) {
            sweep->AttachDocument(&doc_);
            sweep->Reset();
        }
    }

    CTorvaneDoc doc_;
    CIterator coarse_;
    CIterator fine_;
};

TEST_F(QuickIteratorTest, BoreStrokePresetRunsBothPhasesAndSaveMarksTheBest) {
    bool checked = false;
    const INT_PTR result = Open([&](CItrQuickDlg& dialog, HWND box) {
        ExpectNothingToRunBeforeAPreset(box, IDC_QI_RUN, IDC_QI_INCREASE);

        ControlTextLog completed(::GetDlgItem(box, IDC_QI_COMPLETED));
        ControlTextLog percent(::GetDlgItem(box, IDC_QI_PERCENT));
        Click(box, IDC_QI_BORE_BEST_POWER);

        CIterator& coarse = dialog.GetWorkingCoarse();
        CIterator& fine = dialog.GetWorkingFine();
        ExpectFinishedInTheFinePhase(dialog);
        // The stroke follows the bore: 11 bores in each phase.
        EXPECT_EQ("22", Text(box, IDC_QI_TOTAL));
        EXPECT_EQ("22", Text(box, IDC_QI_COMPLETED));
        EXPECT_EQ("100%", Text(box, IDC_QI_PERCENT));
        EXPECT_EQ(100, ::SendDlgItemMessageA(box, IDC_QI_PROGRESS, PBM_GETPOS, 0, 0));
        EXPECT_EQ(kCriterionPeakPower, fine.GetCriterion());
        float from = 0.0f, to = 0.0f, expectedFrom = 0.0f, expectedTo = 0.0f;
        fine.GetRpmRange(&from, &to);
        CItrQuickDlg::RpmWindow(doc_.GetPeakRpm(kCurvePower), &expectedFrom, &expectedTo);
        EXPECT_EQ(expectedFrom, from);
        EXPECT_EQ(expectedTo, to);

        // The coarse count stays while the fine phase adds to it, and the
        // progress starts again from the bottom for the fine phase.
        const std::vector<int> counts = completed.Numbers();
        ASSERT_FALSE(counts.empty());
        for (size_t i = 1; i < counts.size(); ++i) EXPECT_LE(counts[i - 1], counts[i]);
        EXPECT_EQ(22, counts.back());
        const std::vector<int> percents = percent.Numbers();
        const auto coarseEnd = std::find(percents.begin(), percents.end(), 100);
        ASSERT_NE(percents.end(), coarseEnd);
        EXPECT_NE(coarseEnd, std::find_if(coarseEnd, percents.end(), [](int p) { return p < 100; }));
        EXPECT_EQ(100, percents.back());

        // Stopped lamp lit, Phase2 lit.
        EXPECT_EQ("Resume", Text(box, IDC_QI_RUN));
        EXPECT_TRUE(Enabled(box, IDC_QI_RUN));
        EXPECT_EQ(LampImage(box, IDC_QI_RUNNING_LAMP), LampImage(box, IDC_QI_PHASE1_LAMP));
        EXPECT_NE(LampImage(box, IDC_QI_PHASE1_LAMP), LampImage(box, IDC_QI_PHASE2_LAMP));
        EXPECT_EQ(kLitGreen, LampCentre(box, IDC_QI_PHASE2_LAMP));
        EXPECT_NE(kLitGreen, LampCentre(box, IDC_QI_RUNNING_LAMP));

        // The increase is the best peak power of the two phases' bores (11
        // round the engine's bore by 0.05 in, then 11 round the best of them by
        // 0.01 in) over the engine's own peak in the window, each searched by
        // hand on copies of the engine.
        ASSERT_GT(fine.GetResultCount(), 0);
        float coarseBore = 0.0f, fineBore = 0.0f;
        const float coarseBest =
            BestPeakPowerOverBores(doc_, doc_.bore.GetValue(), 0.25f, 0.05f, expectedFrom, expectedTo, &coarseBore);
        const float fineBest =
            BestPeakPowerOverBores(doc_, coarseBore, 0.05f, 0.01f, expectedFrom, expectedTo, &fineBore);
        const float baseline = doc_.GetPeakValue(kCurvePower, expectedFrom, expectedTo);
        EXPECT_NEAR(coarseBest, coarse.GetBestScore(), 0.01f);
        EXPECT_NEAR(fineBest, fine.GetBestScore(), 0.01f);
        EXPECT_NEAR(fineBore, fine.GetBestResultDoc()->bore.GetValue(), 1e-4f);
        ASSERT_GT(fineBest, baseline);
        const double shownIncrease = std::atof(Text(box, IDC_QI_INCREASE).c_str());
        EXPECT_NEAR(fineBest - baseline, shownIncrease, 0.051) << Text(box, IDC_QI_INCREASE);
        EXPECT_EQ("hp", Text(box, IDC_QI_INCREASE_UNIT));
        for (int id : {IDOK, IDCANCEL, IDC_QI_CAM_BEST_POWER, IDC_QI_BORE_BEST_TORQUE})
            EXPECT_TRUE(Enabled(box, id)) << id;

        // Charts: the three curves, and both bars within the y range.
        ZELCHART current = dialog.GetCurrentTestChart();
        EXPECT_STREQ("Power (HP)", zel2d::GetValue(current, zel2d::Y_TITLE));
        EXPECT_STREQ("Engine Speed (RPM)", zel2d::GetValue(current, zel2d::X_TITLE));
        for (int set = 0; set < 3; ++set)
            EXPECT_EQ(ZEL2D_DISPLAY_SHOW, ZelDataGetDisplay(dialog.GetCurrentTestData(), set)) << set;
        ZELCHART bars = dialog.GetBestChart().Chart().chart;
        const double low = zel2d::GetValue(bars, zel2d::Y_MIN), high = zel2d::GetValue(bars, zel2d::Y_MAX);
        for (double score : {double(coarse.GetBaselineScore()), double(fine.GetBestScore())}) {
            EXPECT_LE(low, score);
            EXPECT_GE(high, score);
        }
        EXPECT_EQ(ZEL2D_DISPLAY_SHOW, ZelDataGetDisplay(dialog.GetBestChart().Data(), 1));
        SaveScreenshot(box, "quick-iterator-engine.png");
        // The charts' texts whole and clear of their lines after a run.
        EXPECT_EQ(std::vector<std::string>(), testing_harness::ChartFaults(box));
        checked = true;
        Click(box, IDOK);
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(IDOK, result);
    ExpectOnlyTheFineBestMarked(coarse_, fine_);
}

TEST_F(QuickIteratorTest, StopResumeAndAnotherPresetThenCloseHandsNothingBack) {
    const int totalBefore = coarse_.GetTotal();
    const INT_PTR result = Open([&](CItrQuickDlg& dialog, HWND box) {
        RunStopper stopper(box, IDC_QI_RUN, IDC_QI_COMPLETED);
        stopper.ClickStoppingAt(IDC_QI_CAM_BEST_TORQUE, 1);

        // Stopped in the coarse phase of 625 + 625 runs.
        CIterator& coarse = dialog.GetWorkingCoarse();
        ExpectStoppedInTheCoarsePhase(dialog);
        EXPECT_EQ("1250", Text(box, IDC_QI_TOTAL));
        const int stoppedAt = std::atoi(Text(box, IDC_QI_COMPLETED).c_str());
        EXPECT_GT(stoppedAt, 0);
        EXPECT_LT(stoppedAt, 625);
        EXPECT_EQ(stoppedAt, coarse.GetRunsDone());
        EXPECT_EQ("Resume", Text(box, IDC_QI_RUN));
        EXPECT_EQ(coarse.GetResultCount() > 0, Enabled(box, IDOK));
        EXPECT_EQ("lb-ft", Text(box, IDC_QI_INCREASE_UNIT));
        EXPECT_STREQ("Torque (lb-ft)", zel2d::GetValue(dialog.GetCurrentTestChart(), zel2d::Y_TITLE));
        EXPECT_EQ(kCriterionPeakTorque, coarse.GetCriterion());
        EXPECT_EQ(kLitGreen, LampCentre(box, IDC_QI_PHASE1_LAMP));
        EXPECT_NE(kLitGreen, LampCentre(box, IDC_QI_RUNNING_LAMP));

        // "Resume" goes on from where the sweep stopped.
        stopper.Completed().Clear();
        stopper.ClickStoppingAt(IDC_QI_RUN, stoppedAt + 1);
        ASSERT_FALSE(stopper.Completed().Numbers().empty());
        EXPECT_GT(stopper.Completed().Numbers().front(), stoppedAt);
        EXPECT_EQ(CItrQuickDlg::kStopped, dialog.GetRunState());
        EXPECT_GT(coarse.GetRunsDone(), stoppedAt);

        // Another preset drops the stopped sweep and runs its own.
        Click(box, IDC_QI_BORE_BEST_TORQUE);
        EXPECT_EQ(CItrQuickDlg::kFinished, dialog.GetRunState());
        EXPECT_EQ("22", Text(box, IDC_QI_TOTAL));
        EXPECT_EQ(11, coarse.GetRunsDone());
        EXPECT_EQ(kCriterionPeakTorque, dialog.GetWorkingFine().GetCriterion());
        Click(box, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(0, coarse_.GetResultCount());
    EXPECT_EQ(0, fine_.GetResultCount());
    EXPECT_EQ(totalBefore, coarse_.GetTotal());
    EXPECT_EQ(0, coarse_.GetRunsDone());
}

TEST_F(QuickIteratorTest, AStopRightAfterThePhaseSwitchShowsTheEmptyFinePhase) {
    const INT_PTR result = Open([&](CItrQuickDlg& dialog, HWND box) {
        RunStopper stopper(box, IDC_QI_RUN, IDC_QI_COMPLETED);
        // 11 coarse runs: stopped once they are done, then again as soon as
        // the resumed sweep has switched to the fine phase.
        stopper.ClickStoppingAt(IDC_QI_BORE_BEST_POWER, 11);
        EXPECT_EQ(&dialog.GetWorkingCoarse(), &dialog.GetCurrentIterator());
        stopper.ClickStoppingAt(IDC_QI_RUN, 11);

        CIterator& fine = dialog.GetWorkingFine();
        ASSERT_EQ(&fine, &dialog.GetCurrentIterator());
        EXPECT_EQ(0, fine.GetRunsDone());
        EXPECT_EQ(CItrQuickDlg::kStopped, dialog.GetRunState());
        EXPECT_EQ("11", Text(box, IDC_QI_COMPLETED));
        EXPECT_EQ("0%", Text(box, IDC_QI_PERCENT));
        EXPECT_EQ(kLitGreen, LampCentre(box, IDC_QI_PHASE2_LAMP));
        // Nothing kept in the fine phase: nothing to save, no best curve
        // and no best bar; the increase is still the coarse phase's.
        EXPECT_FALSE(Enabled(box, IDOK));
        EXPECT_EQ(ZEL2D_DISPLAY_HIDE, ZelDataGetDisplay(dialog.GetCurrentTestData(), 0));
        EXPECT_EQ(ZEL2D_DISPLAY_SHOW, ZelDataGetDisplay(dialog.GetCurrentTestData(), 1));
        EXPECT_EQ(ZEL2D_DISPLAY_HIDE, ZelDataGetDisplay(dialog.GetBestChart().Data(), 1));
        CIterator& coarse = dialog.GetWorkingCoarse();
        CString increase;
        increase.Format("%.1f", coarse.GetBestScore() - coarse.GetBaselineScore());
        EXPECT_EQ(std::string(increase), Text(box, IDC_QI_INCREASE));

        Click(box, IDC_QI_RUN);
        EXPECT_EQ(CItrQuickDlg::kFinished, dialog.GetRunState());
        EXPECT_EQ("22", Text(box, IDC_QI_COMPLETED));
        EXPECT_TRUE(Enabled(box, IDOK));
        Click(box, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
}

}  // namespace
