// What the Quick Iterator dialogs of both programs share: the sweep loop of
// "Run/Stop" (batches of runs on the worker threads with the messages
// pumped between them, the phase switch, Stop), the run state with its
// caption and lamps, the controls locked during a sweep, the legend
// swatches, and Save and Close refused while a sweep runs; and, typed by
// the program's sweep (its CIterator), the working copies of the document's
// two sweeps, the presets' start of a new sweep, the phase switch (the fine
// phase re-centred round the best coarse result), the "Increase In:"
// readout and the best-result chart. Each program's dialog gives its
// presets, how it shows the gain, and its "Current Test" chart.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "common/charts/Chart2D.h"
#include "common/charts/ChartInDialog.h"
#include "common/sweepui/QuickCharts.h"
#include "common/sweepui/QuickStatus.h"
#include "common/sweepui/SweepLamps.h"
#include "framework/Framework.h"

class CQuickSweepDlg : public CDialog {
public:
    enum RunState { kNotSet = 0, kStopped = 1, kRunning = 2, kFinished = 3 };

    int GetRunState() const { return state_; }
    // The "Current Test" chart and its data, for the look of their
    // properties.
    ZELCHART GetCurrentTestChart() const { return currentChart_.chart; }
    ZELDATA GetCurrentTestData() const { return currentData_; }

    // "Save": `SaveResults` and IDOK. Ignored while a sweep runs, and while
    // the sweep shown keeps no result (Enter reaches here with "Save"
    // disabled too).
    void OnOK() override;
    // "Close": the working sweeps are dropped. Ignored while a sweep runs.
    void OnCancel() override;

    struct Controls {
        UINT templateId;
        CSweepLamps::BitmapIds lamps;
        std::vector<int> presets;  // locked during a sweep, with Save and Close
        int run;                   // "Run/Stop"
        QuickStatusIds status;
        int increase;              // "Increase In:" and its unit
        int increaseUnit;
        int currentChart;          // the placeholders of the two charts
        int bestChart;
        // The legend swatches: current (green), baseline (grey, only when
        // `baselineSwatch`), best (red).
        int legendCurrent, legendBaseline, legendBest;
        bool bestChartGrid;  // the best-result chart has a y grid
        bool baselineSwatch;
    };

protected:
    CQuickSweepDlg(const Controls& controls, CWnd* parent);
    // The chart window goes before the data it draws.
    ~CQuickSweepDlg() override;

    // The sweep being run and shown.
    virtual bool IsCurrentFinished() = 0;
    // Up to `runs` runs of it; true when one became a result.
    virtual bool StepCurrent(int runs) = 0;
    // The coarse phase is current and finished: the fine phase takes over.
    virtual bool IsCoarsePhaseOver() = 0;
    virtual void StartFinePhase() = 0;
    virtual bool AreBothPhasesFinished() = 0;
    // Validates both sweeps (an error is shown) and resets each that has
    // run nothing yet; false: no run.
    virtual bool PrepareRun() = 0;
    // The display after a batch (`kept`: a run became a result), and all of
    // it with the buttons' states.
    virtual void ShowProgress(bool kept) = 0;
    virtual void UpdateControls() = 0;
    virtual bool HasKeptResult() = 0;
    // Marks the best result shown and writes both working sweeps back.
    virtual void SaveResults() = 0;

    // "Run/Stop": runs the sweep to its end or a stop, or asks the running
    // one to stop.
    void RunOrStop();
    // The preset (whose sweeps are set up) starts a new sweep.
    void StartNewSweep();
    // The "Current Test" chart once it is made (a line chart with the
    // dialog's font for its titles): its axes and looks. Returns how many
    // sets of how many points its data (`currentData_`, made next) has.
    struct DataShape {
        int sets;
        int points;
    };
    virtual DataShape SetUpCurrentTestChart(ZELCHART chart) = 0;
    // Preset button `id` was clicked.
    virtual void OnPreset(int id) = 0;
    // "Run/Stop" and the presets.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The charts, the legend swatches painted in their colours, "Run/Stop"
    // greyed until a preset, and the display.
    BOOL OnInitDialog() override;
    // Lamps, counts and progress.
    void ShowStatus(bool coarsePhase, int total, int completed, int percent);
    bool IsRunning() const { return running_; }
    static void Require(bool condition);

    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void EnableControls(bool enable);
    void SetRunCaption();

protected:
    const Controls controls_;
    CDialogChartFont font_;
    CChart2D currentChart_;
    ZELDATA currentData_ = nullptr;
    CQuickBestChart bestChart_;

private:
    CSweepLamps lamps_;
    bool running_ = false;
    bool stopRequest_ = false;
    int state_ = kNotSet;
    CLegendSwatches legends_;
};

// Both programs' resource headers name the dialog and its controls alike
// (IDD_QUICK_ITERATOR, IDB_LAMP_..., IDC_QI_...): the controls made from
// those names, with the best-result chart's y grid and the baseline swatch;
// the preset buttons come from the program's presets.
#define QUICK_SWEEP_CONTROLS(bestChartGrid, baselineSwatch)                                                   \
    CQuickSweepDlg::Controls {                                                                               \
        IDD_QUICK_ITERATOR, {IDB_LAMP_GREEN_LIT, IDB_LAMP_GREEN_UNLIT, IDB_LAMP_RED_LIT, IDB_LAMP_RED_UNLIT}, \
            {}, IDC_QI_RUN,                                                                                  \
            {IDC_QI_RUNNING_LAMP, IDC_QI_STOPPED_LAMP, IDC_QI_PHASE1_LAMP, IDC_QI_PHASE2_LAMP, IDC_QI_TOTAL,  \
             IDC_QI_COMPLETED, IDC_QI_PROGRESS, IDC_QI_PERCENT},                                              \
            IDC_QI_INCREASE, IDC_QI_INCREASE_UNIT, IDC_QI_CURRENT_CHART, IDC_QI_BEST_CHART,                    \
            IDC_QI_LEGEND_CURRENT, IDC_QI_LEGEND_BASELINE, IDC_QI_LEGEND_BEST, (bestChartGrid), (baselineSwatch) \
    }

template <class Sweep>
class CQuickSweepDlgOf : public CQuickSweepDlg {
public:
    using Iterator = Sweep;
    using Document = typename Sweep::Document;

    // A preset button: the criterion it scores by and what it sweeps.
    // `sweeps` sets the working coarse and fine sweeps, attached to
    // `document`, up for `criterion`; the dialog then resets both and runs.
    struct Preset {
        int id;
        int criterion;
        void (*sweeps)(Iterator& coarse, Iterator& fine, const Document& document, int criterion);
    };

    Iterator& GetWorkingCoarse() { return coarse_; }
    Iterator& GetWorkingFine() { return fine_; }
    // The sweep running and shown: the coarse one, then the fine one.
    Iterator& GetCurrentIterator() { return *current_; }
    CQuickBestChart& GetBestChart() { return bestChart_; }

protected:
    // `coarse` and `fine`: the document's sweeps, attached to a valid
    // document. The dialog works on copies whose settings carry over and
    // whose results go.
    CQuickSweepDlgOf(const Controls& controls, std::vector<Preset> presets, Iterator* coarse, Iterator* fine,
                     CWnd* parent)
        : CQuickSweepDlg(WithPresetButtons(controls, presets), parent),
          document_(coarse != nullptr ? coarse->GetAttachedDocument() : nullptr),
          documentCoarse_(coarse),
          documentFine_(fine),
          presets_(std::move(presets)) {
        unsigned short code = 0;
        Require(coarse != nullptr && fine != nullptr && document_ != nullptr && document_->Validate(code));
        coarse_ = *coarse;
        fine_ = *fine;
        for (Iterator* sweep : {&coarse_, &fine_}) {
            sweep->AttachDocument(document_);
            sweep->Reset();
        }
    }

    // The "Current Test" chart's y axis for `criterion`, and its curves or
    // history from the current sweep.
    virtual void SelectYAxis(int criterion) = 0;
    virtual void ShowCurrentTest() = 0;
    // The "Increase In:" readout by `criterion`: the printf format of the
    // gain, and its unit.
    virtual const char* IncreaseFormat(int criterion) const = 0;
    virtual const char* IncreaseUnit(int criterion) const = 0;

    // Ignored while a sweep runs. Else both sweeps start from the document
    // as it is now (a stopped sweep is dropped), the preset sets up what
    // they sweep, both are scored by its criterion and reset on the
    // document, the coarse one is current, and the sweep runs.
    void OnPreset(int id) final {
        if (IsRunning()) return;
        const auto preset =
            std::find_if(presets_.begin(), presets_.end(), [id](const Preset& p) { return p.id == id; });
        Require(preset != presets_.end());
        for (Iterator* sweep : {&coarse_, &fine_}) sweep->AttachDocument(document_);
        preset->sweeps(coarse_, fine_, *document_, preset->criterion);
        for (Iterator* sweep : {&coarse_, &fine_}) {
            sweep->SetCriterion(preset->criterion);
            sweep->AttachDocument(document_);
            sweep->Reset();
        }
        current_ = &coarse_;
        SelectYAxis(preset->criterion);
        StartNewSweep();
    }

    bool IsCurrentFinished() override { return GetLeadFlag(*current_); }
    bool StepCurrent(int runs) override {
        bool kept = false;
        current_->StepMany(runs, &kept);
        return kept;
    }
    bool IsCoarsePhaseOver() override { return current_ == &coarse_ && GetLeadFlag(coarse_); }
    // The fine sweep, attached to the best coarse document (the document
    // itself when no coarse run came through), moves round its values.
    void StartFinePhase() override {
        Document* best = coarse_.GetResultCount() > 0 ? coarse_.GetBestResultDoc() : document_;
        fine_.AttachDocument(best);
        fine_.RecentreOn(*best);
        fine_.Reset();
        current_ = &fine_;
    }
    bool AreBothPhasesFinished() override { return GetLeadFlag(coarse_) && GetLeadFlag(fine_); }
    // Validates both sweeps (the error is shown) and resets each that has
    // run nothing yet.
    bool PrepareRun() override {
        for (Iterator* sweep : {&coarse_, &fine_}) {
            unsigned short code = 0;
            if (!sweep->Validate(code)) {
                sweep->ShowError(code);
                return false;
            }
            if (sweep->GetRunsDone() == 0) sweep->Reset();
        }
        return true;
    }
    void ShowProgress(bool kept) override {
        UpdateStatus();
        ShowCurrentTest();
        if (kept) UpdateBestChart();
    }
    void UpdateControls() override {
        if (!m_hWnd) return;
        UpdateStatus();
        ShowCurrentTest();
        UpdateBestChart();
        Require(coarse_.GetCriterion() == fine_.GetCriterion());
        SetDlgItemText(controls_.increaseUnit, IncreaseUnit(coarse_.GetCriterion()));
        GetDlgItem(IDOK)->EnableWindow(current_->GetResultCount() > 0);
    }
    bool HasKeptResult() override { return current_->GetResultCount() > 0; }
    // The best result marked, both working sweeps written back.
    void SaveResults() override {
        current_->MarkBestResult();
        *documentCoarse_ = coarse_;
        *documentFine_ = fine_;
    }

    Document* const document_;
    Iterator* const documentCoarse_;
    Iterator* const documentFine_;
    Iterator coarse_;
    Iterator fine_;
    Iterator* current_ = &coarse_;

private:
    static Controls WithPresetButtons(Controls controls, const std::vector<Preset>& presets) {
        for (const Preset& preset : presets) controls.presets.push_back(preset.id);
        return controls;
    }

    // Lamps, counts, progress and "Increase In:": the best score kept so
    // far (a fine phase that has kept nothing yet starts from the coarse
    // best) against the baseline.
    void UpdateStatus() {
        const bool coarsePhase = current_ == &coarse_;
        ShowStatus(coarsePhase, coarse_.GetTotal() + fine_.GetTotal(),
                   coarse_.GetRunsDone() + (coarsePhase ? 0 : fine_.GetRunsDone()), current_->GetProgressPercent());
        CString text = "0";
        if (coarse_.GetRunsDone() > 0) {
            const Iterator& best = current_->GetResultCount() > 0 ? *current_ : coarse_;
            const float baseline = coarse_.GetBaselineScore();
            const float score = best.GetResultCount() > 0 ? best.GetBestScore() : baseline;
            const int criterion = coarse_.GetCriterion();
            text.Format(IncreaseFormat(criterion), coarse_.IsLowerBetter() ? baseline - score : score - baseline);
        }
        SetDlgItemText(controls_.increase, text);
    }

    // Baseline against best; the bars span the kept scores whichever way
    // the criterion counts.
    void UpdateBestChart() {
        if (!bestChart_.Chart().chart) return;
        const double worst = current_->GetWorstScore(), best = current_->GetBestScore();
        bestChart_.Update(coarse_.GetBaselineScore(), current_->GetResultCount() > 0, std::min(worst, best),
                          std::max(worst, best), best);
    }

    const std::vector<Preset> presets_;
};
