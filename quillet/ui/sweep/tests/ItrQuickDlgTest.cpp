// The drag-race Quick Iterator on a real vehicle: each preset starts a
// two-phase sweep at once; the history chart follows the last runs, with a
// gap for a run that failed and a y range kept round the best score;
// "Run/Stop" stops and resumes; "Save" hands back exactly one marked result
// and "Close" nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ControlTextLog.h"
#include "DialogLayout.h"
#include "ModalDriver.h"
#include "WindowHelpers.h"
#include "common/sweepui/tests/SweepDialogTestSupport.h"
#include "quillet/document/tests/QuilletDocTestSupport.h"
#include "quillet/document/tests/ReferenceVehicle.h"
#include "quillet/res/QuickIteratorResources.h"
#include "quillet/ui/sweep/ItrProPage.h"
#include "quillet/ui/sweep/ItrQuickDlg.h"
#include "zelplot2d/Chart.h"

using testing_harness::ControlTextLog;
using testing_harness::ModalDriver;
using namespace quillet;
using namespace sweep_dialog_test;

namespace {

std::string Formatted(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

TEST(QuickHistoryYRangeTest, TheRangeFollowsTheBestScoreOutsideItsMiddleHalf) {
    const struct {
        double best, minimum, maximum;
        bool changed;
        double newMinimum, newMaximum;
    } cases[] = {
        {10.48, 0.0, 10.0, true, 8.0, 12.0},     // above the range
        {10.48, 8.0, 12.0, false, 8.0, 12.0},    // in its middle half
        {11.2, 8.0, 12.0, true, 9.0, 13.0},      // in its top quarter
        {8.9, 8.0, 12.0, true, 6.0, 10.0},       // in its bottom quarter
        {103.6, 0.0, 10.0, true, 78.0, 128.0},   // a speed
        {2.5, 5.0, 10.0, true, 1.0, 3.0},        // at least 1 either side
        {0.0, 0.0, 10.0, false, 0.0, 10.0},      // no best yet
    };
    for (const auto& c : cases) {
        double minimum = c.minimum, maximum = c.maximum;
        EXPECT_EQ(c.changed, CItrQuickDlg::HistoryYRange(c.best, &minimum, &maximum)) << c.best;
        EXPECT_EQ(c.newMinimum, minimum) << c.best;
        EXPECT_EQ(c.newMaximum, maximum) << c.best;
    }
}

class QuickIteratorTest : public ::testing::Test {
protected:
    void SetUp() override { SetUpWith(ChooseStreetCarWithConverter); }
    // The document as `choose` makes it, run.
    void SetUpWith(const std::function<void(CQuilletDoc&)>& choose) {
        doc_->SetAutoRun(false);
        choose(*doc_);
        ASSERT_TRUE(doc_->RunSimulation(true, true));
        // As the document's command hands its sweeps over.
        for (CIterator* sweep : {coarse_.get(), fine_.get()}) {
            sweep->AttachDocument(doc_.get());
            sweep->Reset();
        }
    }

    // Opens the dialog on the document's sweeps; `steps` drive it and must
    // close it. Returns how it was closed.
    INT_PTR Open(const std::function<void(CItrQuickDlg&, HWND)>& steps) {
        return OpenQuickIterator(coarse_.get(), fine_.get(), steps);
    }

    TestDocHost host_;
    std::unique_ptr<CQuilletDoc> doc_ = NewDoc();
    std::unique_ptr<CIterator> coarse_{new CIterator};
    std::unique_ptr<CIterator> fine_{new CIterator};
};

TEST_F(QuickIteratorTest, ShiftPresetRunsBothPhasesAndSaveMarksTheBest) {
    bool checked = false;
    const INT_PTR result = Open([&](CItrQuickDlg& dialog, HWND box) {
        ExpectNothingToRunBeforeAPreset(box, IDC_QI_RUN, IDC_QI_INCREASE);
        // The baseline has no swatch of its own here.
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(box, IDC_QI_LEGEND_BASELINE_LABEL)));

        ControlTextLog completed(::GetDlgItem(box, IDC_QI_COMPLETED));
        Click(box, IDC_QI_SHIFTS_BEST_ET);

        CIterator& coarse = dialog.GetWorkingCoarse();
        CIterator& fine = dialog.GetWorkingFine();
        ExpectFinishedInTheFinePhase(dialog);
        const int total = coarse.GetTotal() + fine.GetTotal();
        EXPECT_EQ(std::to_string(total), Text(box, IDC_QI_TOTAL));
        EXPECT_EQ(std::to_string(total), Text(box, IDC_QI_COMPLETED));
        EXPECT_EQ("100%", Text(box, IDC_QI_PERCENT));
        const std::vector<int> counts = completed.Numbers();
        for (size_t i = 1; i < counts.size(); ++i) EXPECT_LE(counts[i - 1], counts[i]);
        // Only the launch and shift rpms are swept.
        EXPECT_EQ(kIterUnused, fine.GetVariable(1).GetKind() == kIterUnused || !fine.GetVariable(1).IsEnabled()
                                   ? kIterUnused
                                   : fine.GetVariable(1).GetKind());
        EXPECT_TRUE(fine.GetVariable(8).IsEnabled());
        EXPECT_FALSE(fine.GetVariable(0).IsEnabled());

        // A shorter time counts as the increase.
        ASSERT_GT(fine.GetResultCount(), 0);
        const float best = fine.GetBestScore();
        EXPECT_EQ(Formatted("%.3f", coarse.GetBaselineScore() - best), Text(box, IDC_QI_INCREASE));
        EXPECT_EQ("secs", Text(box, IDC_QI_INCREASE_UNIT));
        EXPECT_TRUE(Enabled(box, IDOK));

        // The history: the fine phase's runs from its first, a gap for each
        // failed run, the best line and its label, the best in the middle
        // half of the y range.
        ZELCHART chart = dialog.GetHistoryChart();
        EXPECT_STREQ("ET (secs.)", zel2d::GetValue(chart, zel2d::Y_TITLE));
        EXPECT_STREQ("Iteration Number", zel2d::GetValue(chart, zel2d::X_TITLE));
        const float* runs = fine.GetHistoryRunNumbers();
        const float* scores = fine.GetHistoryScores();
        const int newest = fine.GetHistoryPosition();
        EXPECT_EQ(runs[0], zel2d::GetValue(chart, zel2d::X_MIN));
        EXPECT_EQ(runs[0] + 100.0, zel2d::GetValue(chart, zel2d::X_MAX));
        ZELDATA data = dialog.GetHistoryData();
        EXPECT_EQ(0, ZelDataGetFirstPoint(data, 0));
        EXPECT_EQ(newest, ZelDataGetLastPoint(data, 0));
        int failed = 0;
        for (int i = 0; i <= newest; ++i) {
            EXPECT_EQ(runs[i], data->X(0, i));
            if (scores[i] > 0.0f) {
                EXPECT_EQ(scores[i], data->Y(0, i)) << i;
            } else {
                ++failed;
                EXPECT_EQ(ZEL2D_HOLE, data->Y(0, i)) << i;
            }
        }
        EXPECT_GT(failed, 0);  // shift rpms above the power curve
        EXPECT_EQ(best, zel2d::GetValue(chart, zel2d::REFERENCE_VALUE));
        EXPECT_EQ(1, zel2d::GetValue(chart, zel2d::REFERENCE_LINE_SHOW));
        EXPECT_EQ(Formatted("%.3f", best), dialog.GetHistoryBestText());
        const double low = zel2d::GetValue(chart, zel2d::Y_MIN), high = zel2d::GetValue(chart, zel2d::Y_MAX);
        EXPECT_GE((best - low) / (high - low), 0.25);
        EXPECT_LE((best - low) / (high - low), 0.75);

        // The bars: both within the range whichever way the criterion counts.
        ZELCHART bars = dialog.GetBestChart().Chart().chart;
        EXPECT_EQ(0, zel2d::GetValue(bars, zel2d::Y_GRID));
        for (double score : {double(coarse.GetBaselineScore()), double(best)}) {
            EXPECT_LE(zel2d::GetValue(bars, zel2d::Y_MIN), score);
            EXPECT_GE(zel2d::GetValue(bars, zel2d::Y_MAX), score);
        }
        SaveScreenshot(box, "quick-iterator-drag-race.png");
        // The charts' texts whole and clear of their lines after a run.
        EXPECT_EQ(std::vector<std::string>(), testing_harness::ChartFaults(box));
        checked = true;
        Click(box, IDOK);
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(IDOK, result);
    ExpectOnlyTheFineBestMarked(*coarse_, *fine_);
}

// A reference vehicle entered as a user enters it: the "Baseline" bar of a
// sweep by elapsed time stands at the time slip an independent
// implementation of the race model computed for it.
class QuickIteratorOnAReferenceCarTest : public QuickIteratorTest {
protected:
    void SetUp() override {
        SetUpWith([this](CQuilletDoc& doc) { EnterReferenceVehicle(doc, host_, "syncro_converter"); });
    }
};

TEST_F(QuickIteratorOnAReferenceCarTest, TheBaselineBarIsTheReferenceElapsedTime) {
    double baseline = 0.0;
    const INT_PTR result = Open([&](CItrQuickDlg& dialog, HWND box) {
        RunStopper stopper(box, IDC_QI_RUN, IDC_QI_COMPLETED);
        stopper.ClickStoppingAt(IDC_QI_SHIFTS_BEST_ET, 1);
        baseline = dialog.GetBestChart().Data()->Y(0, 0);
        Click(box, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_NEAR(ReferenceElapsedTime("syncro_converter"), baseline, kReferenceTimeTolerance);
}

TEST_F(QuickIteratorTest, StopResumeAndAnotherPresetThenCloseHandsNothingBack) {
    const INT_PTR result = Open([&](CItrQuickDlg& dialog, HWND box) {
        RunStopper stopper(box, IDC_QI_RUN, IDC_QI_COMPLETED);
        stopper.ClickStoppingAt(IDC_QI_GEARS_BEST_MPH, 1);

        CIterator& coarse = dialog.GetWorkingCoarse();
        ExpectStoppedInTheCoarsePhase(dialog);
        const int stoppedAt = std::atoi(Text(box, IDC_QI_COMPLETED).c_str());
        EXPECT_GT(stoppedAt, 0);
        EXPECT_LT(stoppedAt, coarse.GetTotal());
        EXPECT_EQ("Resume", Text(box, IDC_QI_RUN));
        EXPECT_EQ("MPH", Text(box, IDC_QI_INCREASE_UNIT));
        EXPECT_STREQ("Speed (mph)", zel2d::GetValue(dialog.GetHistoryChart(), zel2d::Y_TITLE));
        EXPECT_EQ(coarse.GetResultCount() > 0, Enabled(box, IDOK));
        EXPECT_TRUE(coarse.GetVariable(1).IsEnabled());
        EXPECT_FALSE(coarse.GetVariable(8).IsEnabled());

        // "Resume" goes on from where the sweep stopped.
        stopper.Completed().Clear();
        stopper.ClickStoppingAt(IDC_QI_RUN, stoppedAt + 1);
        ASSERT_FALSE(stopper.Completed().Numbers().empty());
        EXPECT_GT(stopper.Completed().Numbers().front(), stoppedAt);
        EXPECT_GT(coarse.GetRunsDone(), stoppedAt);

        // Another preset drops the stopped sweep and runs its own.
        Click(box, IDC_QI_SHIFTS_BEST_MPH);
        EXPECT_EQ(CItrQuickDlg::kFinished, dialog.GetRunState());
        EXPECT_EQ(coarse.GetTotal(), coarse.GetRunsDone());
        EXPECT_EQ(kCriterionTrapSpeed, dialog.GetWorkingFine().GetCriterion());
        Click(box, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(0, coarse_->GetResultCount());
    EXPECT_EQ(0, fine_->GetResultCount());
    EXPECT_EQ(0, coarse_->GetRunsDone());
}

TEST_F(QuickIteratorTest, AStopRightAfterThePhaseSwitchShowsTheEmptyFinePhase) {
    // The coarse phase's run count, as the preset sets it up.
    std::unique_ptr<CIterator> probe(new CIterator);
    probe->AttachDocument(doc_.get());
    probe->PresetShiftPoints(2000.0f, 1000.0f);
    probe->EnableGearRatios(false);
    probe->EnableConverterStall(false);
    probe->Reset();
    const int coarseRuns = probe->GetTotal();

    const INT_PTR result = Open([&](CItrQuickDlg& dialog, HWND box) {
        RunStopper stopper(box, IDC_QI_RUN, IDC_QI_COMPLETED);
        // Stopped once the coarse runs are done, then again as soon as the
        // resumed sweep has switched to the fine phase.
        stopper.ClickStoppingAt(IDC_QI_SHIFTS_BEST_ET, coarseRuns);
        EXPECT_EQ(&dialog.GetWorkingCoarse(), &dialog.GetCurrentIterator());
        stopper.ClickStoppingAt(IDC_QI_RUN, coarseRuns);

        CIterator& fine = dialog.GetWorkingFine();
        ASSERT_EQ(&fine, &dialog.GetCurrentIterator());
        EXPECT_EQ(-1, fine.GetHistoryPosition());
        EXPECT_EQ(CItrQuickDlg::kStopped, dialog.GetRunState());
        EXPECT_EQ(std::to_string(coarseRuns), Text(box, IDC_QI_COMPLETED));
        // The fine phase has no history yet: the chart shows none, and there
        // is nothing to save.
        ZELCHART chart = dialog.GetHistoryChart();
        EXPECT_EQ(ZEL2D_DISPLAY_HIDE, ZelDataGetDisplay(dialog.GetHistoryData(), 0));
        EXPECT_EQ(0, zel2d::GetValue(chart, zel2d::REFERENCE_LINE_SHOW));
        EXPECT_EQ(1.0, zel2d::GetValue(chart, zel2d::X_MIN));
        EXPECT_FALSE(Enabled(box, IDOK));
        CIterator& coarse = dialog.GetWorkingCoarse();
        EXPECT_EQ(Formatted("%.3f", coarse.GetBaselineScore() - coarse.GetBestScore()), Text(box, IDC_QI_INCREASE));

        Click(box, IDC_QI_RUN);
        EXPECT_EQ(CItrQuickDlg::kFinished, dialog.GetRunState());
        EXPECT_EQ(ZEL2D_DISPLAY_SHOW, ZelDataGetDisplay(dialog.GetHistoryData(), 0));
        EXPECT_TRUE(Enabled(box, IDOK));
        Click(box, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
}

// The vehicle value that sweep variable `v` sets.
const CFloatPtSpec& ValueOf(const CQuilletDoc& doc, int v) {
    if (v == 0) return doc.converterStall;
    if (v <= 6) return doc.gearRatio[v - 1];
    if (v == 7) return doc.rearAxleRatio;
    if (v == 8) return doc.launchRpm;
    return doc.shiftRpm[v - 9];
}

// `value` kept within the limits of `field`.
float Clamped(CFloatPtSpec field, float value) {
    field.ResetToMin();
    field.AddClamped(value - field.GetValue());
    return field.GetValue();
}

// The four-speed street car shifting well below its power peak, so that
// the sweeps find other shift points.
void ChooseStreetCarShiftingEarly(CQuilletDoc& doc) {
    ChooseStreetCar(doc);
    for (int k = 0; k < 3; ++k) doc.shiftRpm[k].SetValue(3000.0f + 200.0f * k);
}

class FourSpeedQuickIteratorTest : public QuickIteratorTest {
protected:
    void SetUp() override {
        SetUpWith(ChooseStreetCarShiftingEarly);
        ASSERT_EQ(4, doc_->gearCount.GetValue());
    }
};

// The fine phase moves round the coarse best: a gear preset re-centres
// gears 1 to 4 and the final drive, a launch and shift preset the launch
// and shifts 1 to 3, each by the fine tolerance; nothing else is swept.
TEST_F(FourSpeedQuickIteratorTest, TheFinePhaseRecentresTheCarsOwnGearsOrShiftsOnly) {
    constexpr float g = 0.375f, r = 500.0f;  // the fine tolerances
    const struct {
        int preset;
        float tolerance[kIterVariableCount];  // 0: not swept
    } cases[] = {
        {IDC_QI_GEARS_BEST_ET, {0, g, g, g, g, 0, 0, g, 0, 0, 0, 0, 0, 0}},
        {IDC_QI_SHIFTS_BEST_MPH, {0, 0, 0, 0, 0, 0, 0, 0, r, r, r, r, 0, 0}},
    };
    for (const auto& c : cases) {
        Open([&](CItrQuickDlg& dialog, HWND box) {
            // Stopped at the first runs, then at the end of the coarse phase,
            // then as soon as the fine phase has begun.
            RunStopper stopper(box, IDC_QI_RUN, IDC_QI_COMPLETED);
            stopper.ClickStoppingAt(c.preset, 1);
            CIterator& coarse = dialog.GetWorkingCoarse();
            CIterator& fine = dialog.GetWorkingFine();
            stopper.ClickStoppingAt(IDC_QI_RUN, coarse.GetTotal());
            stopper.ClickStoppingAt(IDC_QI_RUN, coarse.GetTotal());
            ASSERT_EQ(&fine, &dialog.GetCurrentIterator()) << c.preset;
            ASSERT_TRUE(GetLeadFlag(coarse) && coarse.GetResultCount() > 0) << c.preset;

            const CQuilletDoc& best = *coarse.GetBestResultDoc();
            for (int v = 0; v < kIterVariableCount; ++v) {
                const CIterVariable& variable = fine.GetVariable(v);
                if (c.tolerance[v] == 0) {
                    EXPECT_FALSE(fine.GetVariable(v).IsOn()) << c.preset << " " << v;
                    continue;
                }
                ASSERT_TRUE(fine.GetVariable(v).IsOn()) << c.preset << " " << v;
                const float centre = ValueOf(best, v).GetValue();
                // The coarse best lies away from the car's own value.
                EXPECT_NE(ValueOf(*doc_, v).GetValue(), centre) << c.preset << " " << v;
                EXPECT_FLOAT_EQ(Clamped(variable.GetMin(), centre - c.tolerance[v]), variable.GetMin().GetValue())
                    << c.preset << " " << v;
                EXPECT_FLOAT_EQ(Clamped(variable.GetMax(), centre + c.tolerance[v]), variable.GetMax().GetValue())
                    << c.preset << " " << v;
            }
            Click(box, IDCANCEL);
        });
    }
}

TEST(QuickIteratorJetTest, AJetHasNothingToSweepAndSaysSo) {
    TestDocHost host;
    std::unique_ptr<CQuilletDoc> jet = NewDoc();
    jet->SetAutoRun(false);
    ChooseJetDragster(*jet);
    std::unique_ptr<CIterator> coarse(new CIterator), fine(new CIterator);
    for (CIterator* sweep : {coarse.get(), fine.get()}) {
        sweep->AttachDocument(jet.get());
        sweep->Reset();
    }
    CItrQuickDlg dialog(coarse.get(), fine.get(), nullptr);
    ModalDriver::Instance().Handle("Quick Iterator", [&](HWND box) {
        // Each preset finds no gear or shift to sweep: the message, and no run.
        for (int preset : {IDC_QI_GEARS_BEST_ET, IDC_QI_SHIFTS_BEST_MPH}) {
            ModalDriver::Instance().Answer("Iterator Testing Error", IDOK);
            Click(box, preset);
            EXPECT_EQ(CItrQuickDlg::kStopped, dialog.GetRunState());
            EXPECT_EQ(0, dialog.GetWorkingCoarse().GetRunsDone());
            EXPECT_FALSE(Enabled(box, IDOK));
            EXPECT_TRUE(Enabled(box, preset));
        }
        Click(box, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    int errors = 0;
    for (const auto& box : ModalDriver::Instance().Boxes()) {
        if (box.caption == "Iterator Testing Error") {
            ++errors;
            EXPECT_NE(std::string::npos, box.text.find("greater")) << box.text;
        }
    }
    EXPECT_EQ(2, errors);
}

}  // namespace
