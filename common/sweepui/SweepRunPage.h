// The "Run/Results" page of a sweep dialog's sheet: runs the sweep with
// Run/Stop, moves from the coarse phase to the fine phase around the best
// coarse result, shows the ten best results as bars and as a surface, and
// marks the results to be opened as new documents. The program's page gives
// its controls, the surface's look and values, and how the fine phase moves
// round the best coarse document.
#pragma once

#include <algorithm>

#include "common/sweepui/SweepCharts.h"
#include "common/sweepui/SweepPace.h"
#include "common/sweepui/SweepPage.h"
#include "common/sweepui/SweepRunLoop.h"

// The page's controls.
struct SweepRunPageIds {
    int run;            // "Run/Stop"
    int restart;        // "Restart"
    int firstSaveBox;   // the ten "Save:" boxes follow in order
    int firstRotation;  // the seven view buttons follow in CSweepSurface::Rotation order
    int barsArea;       // the placeholders of the bar chart and of the surface
    int surfaceArea;
};

// What the page is, whichever program's sweeps it runs.
class CSweepRunPage : public CSweepPage {
    DECLARE_DYNAMIC(CSweepRunPage)
public:
    enum RunState { kStateNotSet = 0, kStateReady = 1, kStateRunning = 2, kStateFinished = 3 };
    static constexpr int kSaveBoxes = 10;

    void UpdatePage() override { UpdateDisplay(); }
    // The "Save:" boxes and "Restart".
    void EnableControls(bool enable) override;
    // Only once the page window exists: the run button's caption, the bars,
    // the surface and the "Save:" boxes, each under its bar.
    void UpdateDisplay();

    int GetRunState() const { return state_; }
    bool IsRunning() const { return running_; }
    ZELCHART GetBarChart() const { return bars_.Chart(); }
    const CSweepSurface& GetSurface() const { return surface_; }

protected:
    CSweepRunPage(UINT templateId, const SweepRunPageIds& ids, const SweepSurfaceLook& look);

    BOOL OnInitDialog() override;
    // The page's buttons, by the ids it was given.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    virtual void OnRun() = 0;
    virtual void OnRestart() = 0;
    // "Save:" box `result` was clicked.
    virtual void OnSaveBox(int result) = 0;
    virtual void UpdateBestSimsChart() = 0;
    virtual void UpdateSurface() = 0;
    virtual void UpdateBestChecks() = 0;
    // The surface's rows in use, set once it is made (all of them unless
    // the program says fewer).
    virtual int SurfaceRowsInUse() const { return surface_.GetRowCount(); }

    // Runs batches of the sweep until it is finished or stopped (Run/Stop
    // pressed again, or the program closing), with the dialog's controls
    // off meanwhile; the state after is `finished()`.
    void RunSweep(const SweepRunSteps& steps, const std::function<bool()>& finished);
    void SetRunCaption();
    bool IsSaveBoxChecked(int result) const;
    // A fatal assertion unless `result` is below `kept`.
    static void RequireKept(int result, int kept);

    const SweepRunPageIds ids_;
    int state_ = kStateNotSet;
    bool running_ = false;
    bool stopRequested_ = false;
    CSweepBestBars bars_;
    CSweepSurface surface_;
    CSweepPace pace_;
};

template <class Sweep>
class CSweepRunPageOf : public CSweepPageOf<Sweep, CSweepRunPage> {
    using Typed = CSweepPageOf<Sweep, CSweepRunPage>;

public:
    using typename Typed::Document;
    using typename Typed::Iterator;
    using CSweepRunPage::kStateFinished;
    using CSweepRunPage::kStateReady;

    // Also picks the shown sweep and the state from the sweeps' progress.
    void SetOwner(CSweepPageOwner* owner) override {
        Typed::SetOwner(owner);
        shown_ = coarse_;
        unsigned short code = 0;
        if (!owner_->IsFinePhaseEnabled()) {
            if (coarse_->Validate(code)) state_ = GetLeadFlag(*coarse_) ? kStateFinished : kStateReady;
        } else if (coarse_->Validate(code) && fine_->Validate(code)) {
            const bool coarseDone = GetLeadFlag(*coarse_);
            if (coarseDone && GetLeadFlag(*fine_)) {
                shown_ = fine_;
                state_ = kStateFinished;
            } else {
                shown_ = coarseDone ? fine_ : coarse_;
                state_ = kStateReady;
            }
        }
    }

    // Both sweeps lose their results and start again on the document as it
    // is now; the coarse one is shown. The caller refreshes the display.
    void ResetResults() {
        for (Iterator* sweep : {coarse_, fine_}) {
            sweep->AttachDocument(document_);
            sweep->Reset();
        }
        shown_ = coarse_;
    }

    // The sweep shown: the coarse one, or the fine one once its phase began.
    Iterator* GetCurrentIterator() const { return shown_; }

protected:
    using Typed::Typed;
    using Typed::coarse_;
    using Typed::document_;
    using Typed::fine_;
    using CSweepRunPage::kSaveBoxes;
    using CSweepRunPage::bars_;
    using CSweepRunPage::ids_;
    using CSweepRunPage::owner_;
    using CSweepRunPage::running_;
    using CSweepRunPage::state_;
    using CSweepRunPage::stopRequested_;
    using CSweepRunPage::surface_;

    // The surface's z title, and the value of kept result `result`'s curve
    // at `row`.
    virtual const char* SurfaceTitle(int criterion) const = 0;
    virtual double SurfaceValue(const Iterator& shown, int result, int row) const = 0;

    void OnRun() override {
        if (running_) {
            stopRequested_ = true;
            return;
        }
        if (coarse_->GetRunsDone() == 0) coarse_->Reset();
        const bool dual = owner_->IsFinePhaseEnabled();
        if (dual && fine_->GetRunsDone() == 0) fine_->Reset();
        if (!ValidateSweeps()) return;

        SweepRunSteps steps;
        steps.finished = [this] { return GetLeadFlag(*shown_); };
        steps.step = [this](int runs, bool* kept) { shown_->StepMany(runs, kept); };
        steps.shown = [this](bool kept) {
            owner_->UpdateStatus(true);
            owner_->UpdateValues(true);
            if (kept) {
                UpdateBestSimsChart();
                UpdateSurface();
            }
        };
        steps.nextPhase = [this, dual] {
            if (dual && shown_ == coarse_ && GetLeadFlag(*coarse_)) StartFinePhase();
        };
        this->RunSweep(steps, [this] { return IsSweepFinished(); });
    }

    void OnRestart() override {
        if (!ValidateSweeps()) return;
        ResetResults();
        state_ = kStateReady;
        running_ = stopRequested_ = false;
        this->UpdateDisplay();
        owner_->UpdateAllPages(this);
    }

    void OnSaveBox(int result) override {
        this->RequireKept(result, shown_->GetResultCount());
        shown_->SetResultMarked(result, this->IsSaveBoxChecked(result));
        owner_->UpdateOkButtonText();
    }

    void UpdateBestChecks() override {
        SweepShowSaveBoxes(this, ids_.firstSaveBox, KeptCount(),
                           [this](int result) { return shown_->IsResultMarked(result); });
    }

    void UpdateBestSimsChart() override {
        float scores[kSaveBoxes] = {};
        const int count = KeptCount();
        for (int i = 0; i < count; ++i) scores[i] = shown_->GetResultScore(i);
        // Where the lowest score wins, the best is the lowest bar.
        const double best = shown_->GetBestScore(), worst = shown_->GetWorstScore();
        const bool lowerIsBetter = shown_->IsLowerBetter();
        bars_.Update(coarse_->GetBaselineScore(), count, scores, lowerIsBetter ? best : worst,
                     lowerIsBetter ? worst : best);
    }

    void UpdateSurface() override {
        surface_.SetZTitle(SurfaceTitle(shown_->GetCriterion()));
        if (shown_->GetRunsDone() == 0) {
            surface_.ShowEmpty();
            return;
        }
        surface_.Show(KeptCount(), [this](int result, int row) { return SurfaceValue(*shown_, result, row); });
    }

private:
    // Validates the coarse sweep, and the fine one in a dual-phase sweep;
    // shows the error of the first that fails.
    bool ValidateSweeps() {
        unsigned short code = 0;
        if (!coarse_->Validate(code) || (owner_->IsFinePhaseEnabled() && !fine_->Validate(code))) {
            coarse_->ShowError(code);
            return false;
        }
        return true;
    }

    bool IsSweepFinished() const {
        const bool coarseDone = GetLeadFlag(*coarse_);
        return owner_->IsFinePhaseEnabled() ? coarseDone && GetLeadFlag(*fine_) : coarseDone;
    }

    // The fine sweep takes over around the best coarse result.
    void StartFinePhase() {
        // Every coarse run failed: there is nothing to refine.
        if (coarse_->GetResultCount() == 0) return;
        Document* best = coarse_->GetBestResultDoc();
        fine_->AttachDocument(best);
        fine_->RecentreOn(*best);
        fine_->Reset();
        shown_ = fine_;
    }

    int KeptCount() const { return std::min(shown_->GetResultCount(), static_cast<int>(kSaveBoxes)); }

    Iterator* shown_ = nullptr;
};
