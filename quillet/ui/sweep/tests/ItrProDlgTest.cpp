// The drag-race Zuv Oradizov on a real vehicle, driven through its
// controls: the first opening's defaults, the presets and "Reset All", the
// elapsed-time readouts, and a small real two-phase sweep of the launch and
// shift rpms on the run page whose marked result is written back on OK.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogLayout.h"
#include "ModalDriver.h"
#include "WindowHelpers.h"
#include "common/sweepui/tests/SweepDialogTestSupport.h"
#include "quillet/document/tests/QuilletDocTestSupport.h"
#include "quillet/document/tests/ReferenceVehicle.h"
#include "quillet/res/ItrProResources.h"
#include "quillet/res/SweepCriteriaResources.h"
#include "quillet/document/QuilletChartCatalogue.h"
#include "quillet/ui/sweep/ItrProDlg.h"

using namespace testing_harness;
using namespace quillet;

namespace {

enum PageIndex { kShiftPage = 0, kGearsPage = 1, kConverterPage = 2, kCriteriaPage = 3, kRunPage = 4 };

bool Enabled(HWND window, int id) { return ::IsWindowEnabled(FindControl(window, id)) != FALSE; }

void Press(HWND window, int id) {
    testing_harness::Click(FindControl(window, id));
    PumpPending();
}

std::string Formatted(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void SaveScreenshot(HWND window, const char* name) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpPending();
    EXPECT_TRUE(testing_harness::Pixels::FromWindow(window).SavePng(testing_harness::TestOutputPath(name)));
}

// The quickest elapsed time of the two-speed car, raced by the document
// itself with its launch and its one shift each at and 250 rpm either side
// of `launch` and `shift`.
double QuickestAround(float launch, float shift) {
    double quickest = 0.0;
    for (float launchStep : {-250.0f, 0.0f, 250.0f}) {
        for (float shiftStep : {-250.0f, 0.0f, 250.0f}) {
            std::unique_ptr<CQuilletDoc> car = NewDoc();
            car->SetAutoRun(false);
            ChooseStreetCarWithConverter(*car);
            car->launchRpm.SetValue(launch + launchStep);
            car->shiftRpm[0].SetValue(shift + shiftStep);
            if (!car->RunSimulation(false, false)) continue;
            const double time = car->GetResults().elapsedTime;
            if (quickest == 0.0 || time < quickest) quickest = time;
        }
    }
    return quickest;
}

class RaceSweepDialogTest : public ::testing::Test {
protected:
    void SetUp() override { SetUpWith(ChooseStreetCarWithConverter); }
    // The document as `enter` makes it, run.
    void SetUpWith(const std::function<void(CQuilletDoc&)>& enter) {
        QuilletInstallChartCatalogue();
        doc_->SetAutoRun(false);
        enter(*doc_);
        ASSERT_TRUE(doc_->RunSimulation(true, true));
        // As the document's command hands its sweeps over.
        for (CIterator* sweep : {coarse_.get(), fine_.get()}) {
            sweep->AttachDocument(doc_.get());
            sweep->Reset();
        }
    }

    // Opens the dialog on the document's sweeps; `drive` runs on it and a
    // dialog left open is cancelled. Returns how it was closed.
    INT_PTR Open(const std::function<void(HWND dialog, CItrProDlg& owner)>& drive) {
        CItrProDlg dialog(coarse_.get(), fine_.get(), nullptr);
        ModalDriver::Instance().Handle("Zuv Oradizov", [&](HWND window) {
            ::ShowWindow(window, SW_SHOW);
            PumpPending();
            drive(window, dialog);
            if (::IsWindowVisible(window)) ModalDriver::PressButton(window, IDCANCEL);
        });
        return dialog.DoModal();
    }

    TestDocHost host_;
    std::unique_ptr<CQuilletDoc> doc_ = NewDoc();
    std::unique_ptr<CIterator> coarse_{new CIterator};
    std::unique_ptr<CIterator> fine_{new CIterator};
};

TEST_F(RaceSweepDialogTest, FirstOpeningPresetsAndResetAll) {
    const INT_PTR result = Open([&](HWND dialog, CItrProDlg& owner) {
        for (int id : {IDC_IP_TESTS_SHIFT_POINTS, IDC_IP_TESTS_GEARS, IDC_IP_TESTS_CONVERTER})
            EXPECT_EQ("Not Used", TextOf(dialog, id)) << id;
        EXPECT_EQ("0", TextOf(dialog, IDC_IP_TOTAL));
        EXPECT_EQ("Single Phase", TextOf(dialog, IDC_IP_PHASE1_CAPTION));
        EXPECT_EQ("OK", TextOf(dialog, IDOK));
        // The vehicle has a converter: its preset is on.
        EXPECT_TRUE(Enabled(dialog, IDC_IP_PRESET_CONVERTER));

        // The two-speed car sweeps its launch and its one shift, each at
        // five values in either phase: launch and shift +-2000 by 1000,
        // then +-500 by 250; 25 + 25 runs.
        Press(dialog, IDC_IP_PRESET_SHIFT_POINTS);
        EXPECT_EQ("50", TextOf(dialog, IDC_IP_TESTS_SHIFT_POINTS));
        EXPECT_EQ("Phase1", TextOf(dialog, IDC_IP_PHASE1_CAPTION));
        EXPECT_EQ(&owner.GetSheet().GetShiftPointsPage(), owner.GetSheet().GetActivePage());
        EXPECT_EQ("50", TextOf(dialog, IDC_IP_TOTAL));

        Press(dialog, IDC_IP_PRESET_MPH);
        EXPECT_EQ("MPH", TextOf(dialog, IDC_IP_UNITS));
        EXPECT_EQ(&owner.GetSheet().GetCriteriaPage(), owner.GetSheet().GetActivePage());
        SaveScreenshot(dialog, "race-sweep-dialog-presets.png");

        // Reset All: the defaults and the best elapsed time.
        Press(dialog, IDC_IP_RESET_ALL);
        EXPECT_EQ("Not Used", TextOf(dialog, IDC_IP_TESTS_SHIFT_POINTS));
        EXPECT_EQ("secs.", TextOf(dialog, IDC_IP_UNITS));
        EXPECT_EQ(kCriterionElapsedTime, owner.GetFineIterator()->GetCriterion());
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_FALSE(coarse_->HasResults());
}

// A reference vehicle entered as a user enters it: the baseline shown by
// elapsed time is the time slip an independent implementation of the race
// model computed for it, within the reference's 0.002 s and the 0.0005 s that
// rounding to the three decimals shown adds.
class RaceSweepDialogOnAReferenceCarTest : public RaceSweepDialogTest {
protected:
    void SetUp() override {
        SetUpWith([this](CQuilletDoc& doc) { EnterReferenceVehicle(doc, host_, "syncro_converter"); });
    }
};

TEST_F(RaceSweepDialogOnAReferenceCarTest, TheBaselineIsTheReferenceElapsedTime) {
    std::string shown;
    Open([&](HWND dialog, CItrProDlg&) {
        Press(dialog, IDC_IP_RESET_ALL);  // the best elapsed time
        shown = TextOf(dialog, IDC_IP_BASELINE);
    });
    ASSERT_FALSE(shown.empty());
    EXPECT_NEAR(ReferenceElapsedTime("syncro_converter"), std::stod(shown),
                kReferenceTimeTolerance + 0.0005);
}

TEST_F(RaceSweepDialogTest, ASmallTwoPhaseSweepRunsAndItsMarkIsWrittenBack) {
    // Kept from an earlier opening: the launch and the one shift of the
    // two-speed car swept in both phases, three values each (250 rpm either
    // side by 250), by elapsed time: 3 x 3 runs a phase.
    for (CIterator* sweep : {coarse_.get(), fine_.get()}) {
        sweep->PresetShiftPoints(250.0f, 250.0f);
        sweep->EnableGearRatios(false);
        sweep->EnableConverterStall(false);
        sweep->SetCriterion(kCriterionElapsedTime);
        sweep->Reset();
        sweep->SetHasResults(true);
    }
    const int coarseRuns = 9, fineRuns = 9;
    ASSERT_EQ(coarseRuns, coarse_->GetTotal());
    ASSERT_EQ(fineRuns, fine_->GetTotal());
    const float ownLaunch = doc_->launchRpm.GetValue(), ownShift = doc_->shiftRpm[0].GetValue();
    const INT_PTR result = Open([&](HWND dialog, CItrProDlg& owner) {
        HWND page = testing_harness::ShowSheetPage(owner.GetSheet().GetSafeHwnd(), kRunPage);
        CItrProRunPropPage& run = owner.GetSheet().GetRunPage();
        CIterator& coarse = *owner.GetCoarseIterator();
        CIterator& fine = *owner.GetFineIterator();
        const CSweepSurface& surface = run.GetSurface();
        EXPECT_EQ(23, surface.GetRowCount());  // a quarter-mile race
        EXPECT_EQ(surface.EmptyGrid(), zel3d::GetValue(surface.Chart(), zel3d::SURFACE_DATA));
        EXPECT_EQ(-55.0, zel3d::GetValue(surface.Chart(), zel3d::ZROTATION));

        const std::string baselineBefore = TextOf(dialog, IDC_IP_BASELINE);
        Press(page, IDC_IR_RUN);
        EXPECT_EQ(coarseRuns, coarse.GetRunsDone());
        EXPECT_EQ(fineRuns, fine.GetRunsDone());
        EXPECT_EQ(&fine, run.GetCurrentIterator());
        EXPECT_EQ(CItrProRunPropPage::kStateFinished, run.GetRunState());
        EXPECT_EQ("18", TextOf(dialog, IDC_IP_COMPLETED));
        // The baseline stays the car's own time slip and the new maximum is
        // the quickest of the fine runs round the coarse best, each best as
        // the document races it on its own; a lower time is the gain.
        EXPECT_LE(fine.GetBestScore(), coarse.GetBaselineScore());
        ASSERT_GT(coarse.GetResultCount(), 0);
        ASSERT_GT(fine.GetResultCount(), 0);
        EXPECT_FLOAT_EQ(QuickestAround(ownLaunch, ownShift), coarse.GetBestScore());
        const CQuilletDoc& coarseBest = *coarse.GetBestResultDoc();
        const double quickest =
            QuickestAround(coarseBest.launchRpm.GetValue(), coarseBest.shiftRpm[0].GetValue());
        EXPECT_EQ(baselineBefore, TextOf(dialog, IDC_IP_BASELINE));
        EXPECT_EQ(Formatted("%.3f", quickest), TextOf(dialog, IDC_IP_MAXIMUM));
        const double shownGain =
            std::stod(TextOf(dialog, IDC_IP_BASELINE)) - std::stod(TextOf(dialog, IDC_IP_MAXIMUM));
        EXPECT_EQ(Formatted("%.3f", shownGain), TextOf(dialog, IDC_IP_INCREASE));
        // The bars hold the baseline and every kept time.
        ZELCHART bars = run.GetBarChart();
        for (double score : {double(coarse.GetBaselineScore()), double(fine.GetBestScore()),
                             double(fine.GetWorstScore())}) {
            EXPECT_LE(zel2d::GetValue(bars, zel2d::Y_MIN), score);
            EXPECT_GE(zel2d::GetValue(bars, zel2d::Y_MAX), score);
        }
        EXPECT_EQ(surface.ResultGrid(), zel3d::GetValue(surface.Chart(), zel3d::SURFACE_DATA));
        EXPECT_EQ("Time(Z))", std::string(zel3d::GetValue(surface.Chart(), zel3d::ZAXIS_TITLE)));
        Press(page, IDC_IR_Z_PLUS);
        Press(page, IDC_IR_Z_PLUS);
        EXPECT_EQ(-65.0, zel3d::GetValue(surface.Chart(), zel3d::ZROTATION));
        Press(page, IDC_IR_HOME);
        EXPECT_EQ(-55.0, zel3d::GetValue(surface.Chart(), zel3d::ZROTATION));

        ASSERT_GT(fine.GetResultCount(), 0);
        Press(page, IDC_IR_SAVE_FIRST);
        EXPECT_EQ("Save", TextOf(dialog, IDOK));
        SaveScreenshot(dialog, "race-sweep-dialog-run.png");
        // The charts' texts whole and clear of their lines after a run.
        EXPECT_EQ(std::vector<std::string>(), testing_harness::ChartFaults(dialog));
        ModalDriver::PressButton(dialog, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_TRUE(fine_->IsResultMarked(0));
    EXPECT_TRUE(fine_->HasResults());
}

// The surface's axis titles read at the dialog's size: their letters stand
// at least as tall as the page's own text.
TEST_F(RaceSweepDialogTest, TheSurfacesAxisTitlesStandAsTallAsThePagesText) {
    // One phase of three runs: the launch 250 rpm either side.
    coarse_->PresetShiftPoints(250.0f, 250.0f);
    coarse_->EnableGearRatios(false);
    coarse_->EnableConverterStall(false);
    fine_->EnableShiftPoints(false);
    fine_->EnableGearRatios(false);
    fine_->EnableConverterStall(false);
    for (CIterator* sweep : {coarse_.get(), fine_.get()}) {
        sweep->Reset();
        sweep->SetHasResults(true);
    }
    Open([&](HWND dialog, CItrProDlg& owner) {
        HWND page = testing_harness::ShowSheetPage(owner.GetSheet().GetSafeHwnd(), kRunPage);
        Press(page, IDC_IR_RUN);
        EXPECT_EQ(std::vector<std::string>(), sweep_dialog_test::SurfaceTitlesLowerThanThePagesText(
                                                  page, owner.GetSheet().GetRunPage().GetSurface().Chart()));
        SaveScreenshot(dialog, "race-sweep-dialog-surface.png");
        ModalDriver::PressButton(dialog, IDCANCEL);
    });
}

// The fine phase of a four-speed car moves round the coarse best: gears 1 to
// 4, the final drive, the launch and shifts 1 to 3, and nothing else.
TEST_F(RaceSweepDialogTest, AFourSpeedCarsFinePhaseRecentresItsOwnGearsAndShiftsOnly) {
    auto car = NewDoc();
    car->SetAutoRun(false);
    ChooseStreetCar(*car);
    ASSERT_EQ(4, car->gearCount.GetValue());
    ASSERT_TRUE(car->RunSimulation(true, true));
    // Kept from an earlier opening. Coarse: every ratio and rpm at two
    // values, neither the car's own; fine: narrow ranges kept from the
    // coarse ones' centres, only the launch with two values.
    for (CIterator* sweep : {coarse_.get(), fine_.get()}) {
        sweep->AttachDocument(car.get());
        sweep->SetCriterion(kCriterionElapsedTime);
        sweep->SetHasResults(true);
    }
    // (A range just over one step: two values whatever the rounding.)
    coarse_->PresetGearRatios(0.1005f, 0.2f);
    coarse_->PresetShiftPoints(250.0f, 500.0f);
    fine_->PresetGearRatios(0.02f, 0.05f);
    fine_->PresetShiftPoints(100.0f, 250.0f);
    fine_->GetVariable(8).SetCentre(car->launchRpm.GetValue(), 125.0f);
    for (CIterator* sweep : {coarse_.get(), fine_.get()}) sweep->Reset();
    ASSERT_EQ(512, coarse_->GetTotal());
    ASSERT_EQ(2, fine_->GetTotal());

    Open([&](HWND, CItrProDlg& owner) {
        HWND page = testing_harness::ShowSheetPage(owner.GetSheet().GetSafeHwnd(), kRunPage);
        Press(page, IDC_IR_RUN);
        CIterator& coarse = *owner.GetCoarseIterator();
        CIterator& fine = *owner.GetFineIterator();
        ASSERT_TRUE(GetLeadFlag(coarse) && coarse.GetResultCount() > 0);
        ASSERT_EQ(&fine, owner.GetSheet().GetRunPage().GetCurrentIterator());
        const CQuilletDoc& best = *coarse.GetBestResultDoc();
        const struct {
            int variable;
            const CFloatPtSpec* own;   // the car's value; null: not swept
            const CFloatPtSpec* best;  // the coarse best's
            float tolerance;
        } cases[] = {
            {0, nullptr, nullptr, 0},
            {1, &car->gearRatio[0], &best.gearRatio[0], 0.02f},
            {2, &car->gearRatio[1], &best.gearRatio[1], 0.02f},
            {3, &car->gearRatio[2], &best.gearRatio[2], 0.02f},
            {4, &car->gearRatio[3], &best.gearRatio[3], 0.02f},
            {5, nullptr, nullptr, 0},
            {6, nullptr, nullptr, 0},
            {7, &car->rearAxleRatio, &best.rearAxleRatio, 0.02f},
            {8, &car->launchRpm, &best.launchRpm, 125.0f},
            {9, &car->shiftRpm[0], &best.shiftRpm[0], 100.0f},
            {10, &car->shiftRpm[1], &best.shiftRpm[1], 100.0f},
            {11, &car->shiftRpm[2], &best.shiftRpm[2], 100.0f},
            {12, nullptr, nullptr, 0},
            {13, nullptr, nullptr, 0},
        };
        for (const auto& c : cases) {
            const CIterVariable& v = fine.GetVariable(c.variable);
            if (c.own == nullptr) {
                EXPECT_EQ(kIterUnused, v.GetKind()) << c.variable;
                continue;
            }
            // The coarse best lies half a coarse step from the car's value.
            EXPECT_NE(c.own->GetValue(), c.best->GetValue()) << c.variable;
            EXPECT_NEAR(c.best->GetValue() - c.tolerance, v.GetMin().GetValue(), c.tolerance * 1e-3f) << c.variable;
            EXPECT_NEAR(c.best->GetValue() + c.tolerance, v.GetMax().GetValue(), c.tolerance * 1e-3f) << c.variable;
        }
    });
}

TEST_F(RaceSweepDialogTest, AClutchCarOverAnEighthMileHasNoConverterPresetAndHalfTheSurface) {
    auto clutchCar = NewDoc();
    clutchCar->SetAutoRun(false);
    ChooseStreetCar(*clutchCar);
    clutchCar->SetRaceLength(660);
    ASSERT_TRUE(clutchCar->RunSimulation(true, true));
    ASSERT_FALSE(clutchCar->converterStall.IsSet());
    for (CIterator* sweep : {coarse_.get(), fine_.get()}) {
        sweep->AttachDocument(clutchCar.get());
        sweep->Reset();
    }
    Open([&](HWND dialog, CItrProDlg& owner) {
        EXPECT_FALSE(Enabled(dialog, IDC_IP_PRESET_CONVERTER));
        // Still off after a refresh and after the controls come back on.
        Press(dialog, IDC_IP_PRESET_GEARS);
        EXPECT_FALSE(Enabled(dialog, IDC_IP_PRESET_CONVERTER));
        owner.EnableControls(false);
        owner.EnableControls(true);
        EXPECT_FALSE(Enabled(dialog, IDC_IP_PRESET_CONVERTER));
        EXPECT_TRUE(Enabled(dialog, IDC_IP_PRESET_GEARS));
        // The defaults gave the converter stall no range.
        EXPECT_EQ(kIterUnused, owner.GetCoarseIterator()->GetVariable(0).GetKind());
        EXPECT_EQ(12, owner.GetSheet().GetRunPage().GetSurface().GetRowCount());
        // The baseline of the "Current Test" chart stops at its last sample,
        // the 660 ft mark, instead of running back to the origin.
        ZELDATA curves = zel2d::GetValue(owner.GetCurrentTestChart(), zel2d::DATA);
        ASSERT_NE(nullptr, curves);
        const float* distances = clutchCar->GetStepTable(kCurveDistance);
        const int last = ZelDataGetLastPoint(curves, 1);
        EXPECT_NEAR(660.0f, distances[last], 1.0f);
        EXPECT_EQ(0, ZelDataGetFirstPoint(curves, 1));
    });
}

// The "Optimize For" page in the dialog: its choices reach both working
// sweeps, the criterion presets show on it, and a refused window changes
// nothing.
TEST_F(RaceSweepDialogTest, CriteriaPageInTheDialog) {
    Open([&](HWND dialog, CItrProDlg& owner) {
        Press(dialog, IDC_IP_PRESET_MPH);
        HWND page = testing_harness::ShowSheetPage(owner.GetSheet().GetSafeHwnd(), kCriteriaPage);
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(page, IDC_ITO_TOP_SPEED));
        EXPECT_FALSE(Enabled(page, IDC_ITO_CURVE));

        Press(page, IDC_ITO_AREA);
        testing_harness::ChooseComboText(page, IDC_ITO_CURVE, "Horsepower");
        PumpPending();
        EXPECT_EQ(kCriterionPowerArea, owner.GetCoarseIterator()->GetCriterion());
        EXPECT_EQ(kCriterionPowerArea, owner.GetFineIterator()->GetCriterion());

        ModalDriver::Instance().Answer("Iterator Testing Error", IDOK);
        testing_harness::ChooseComboText(page, IDC_ITO_FROM, "660");
        PumpPending();
        EXPECT_EQ(0u, ModalDriver::Instance().PendingScripts());
        float from = -1, to = -1;
        owner.GetFineIterator()->GetDistanceRange(&from, &to);
        EXPECT_EQ(0.0f, from);
        EXPECT_EQ(330.0f, to);
        SaveScreenshot(dialog, "race-sweep-dialog-criteria-page.png");
    });
}

}  // namespace
