// The dialog of a full parameter sweep of a document: the user picks on the
// sheet's pages what to vary and how to score, runs the sweep on the last
// page and marks the results to open as new documents. The dialog works on
// copies of the document's coarse and fine sweeps and writes them back on OK
// only. It shows the progress with lamps and counts, the scores, and the
// "Current Test" chart; the QuickStart presets set up common sweeps.
//
// A program's dialog derives from CSweepDlgOf with its sweep (its CIterator)
// and its sheet, and gives its controls, its defaults and
// presets, how it shows each criterion, the curves it draws and the test
// counts of its series.
#pragma once

#include <iterator>
#include <vector>

#include "common/charts/ChartInDialog.h"
#include "common/sweepui/SweepCharts.h"
#include "common/sweepui/SweepLamps.h"
#include "common/sweepui/SweepReadouts.h"
#include "common/sweepui/SweepRunPage.h"
#include "common/sweepui/SweepSheet.h"
#include "framework/Framework.h"

// What the dialog's controls and its "Current Test" chart are.
struct SweepDlgLayout {
    UINT templateId;
    CSweepLamps::BitmapIds lamps;
    // OK, Cancel, "&Reset All" and the presets: off while a sweep runs.
    std::vector<int> buttons;
    int sheetArea;  // the placeholders of the sheet and of the chart
    int chartArea;
    int runningLamp, stoppedLamp, singleLamp, dualLamp, phase1Lamp, phase2Lamp;
    int total, completed, phase1Caption, phase2Caption, progress, percent;
    int units, current, baseline, maximum, increase;
    // The legend swatches: current (green), baseline (grey), new maximum (red).
    int legendCurrent, legendBaseline, legendMaximum;
    // The chart's x axis (a catalogue row) and the points of each curve.
    int xRow;
    int points;
    // How each criterion's scores are shown, by criterion.
    const SweepCriterionLook* looks;
    int lookCount;
};

// Both programs' resource headers name the dialog and its controls alike
// (IDD_ITR_PRO, IDB_LAMP_..., IDC_IP_...): the layout made from those names,
// with the program's looks by criterion (an array), the chart's x row and
// points, and its preset buttons.
#define SWEEP_DLG_LAYOUT(looks, xRow, points, ...)                                                            \
    SweepDlgLayout {                                                                                         \
        IDD_ITR_PRO, {IDB_LAMP_GREEN_LIT, IDB_LAMP_GREEN_UNLIT, IDB_LAMP_RED_LIT, IDB_LAMP_RED_UNLIT},        \
            {IDOK, IDCANCEL, IDC_IP_RESET_ALL, __VA_ARGS__}, IDC_IP_SHEET_AREA, IDC_IP_CHART_AREA,           \
            IDC_IP_LAMP_RUNNING, IDC_IP_LAMP_STOPPED, IDC_IP_LAMP_SINGLE, IDC_IP_LAMP_DUAL, IDC_IP_LAMP_PHASE1, \
            IDC_IP_LAMP_PHASE2, IDC_IP_TOTAL, IDC_IP_COMPLETED, IDC_IP_PHASE1_CAPTION, IDC_IP_PHASE2_CAPTION,  \
            IDC_IP_PROGRESS, IDC_IP_PERCENT, IDC_IP_UNITS, IDC_IP_CURRENT, IDC_IP_BASELINE, IDC_IP_MAXIMUM,   \
            IDC_IP_INCREASE, IDC_IP_LEGEND_CURRENT, IDC_IP_LEGEND_BASELINE, IDC_IP_LEGEND_MAXIMUM, (xRow),    \
            (points), (looks), static_cast<int>(std::size(looks))                                           \
    }

// One series of the status panel: what a page sweeps.
struct SweepSeriesStatus {
    int lamp;   // lit while the coarse phase sweeps it
    int tests;  // its number of tests, or "Not Used"
    bool used;
    int count;  // the coarse phase's tests, and the fine phase's when it is on
};

// The windows and the drawing, whichever program's sweeps they show.
class CSweepDlg : public CDialog {
protected:
    CSweepDlg(const SweepDlgLayout& layout, CWnd* parent);

    // A QuickStart preset or "&Reset All" was clicked.
    virtual void OnPreset(int id) = 0;
    // A button that does not apply to this document stays off.
    virtual bool IsButtonAvailable(int /*id*/) const { return true; }
    // The presets' clicks go to OnPreset.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // How `criterion`'s scores are shown.
    const SweepCriterionLook& LookOf(int criterion) const;

    // From OnInitDialog: the chart, the legends, and `sheet` over its
    // placeholder. False when the sheet cannot be made.
    bool CreateParts(CSweepSheet& sheet, const SweepCriterionLook& look);
    void EnableButtons(bool enable);
    // The buttons that do not apply, off.
    void ShowUnavailableButtons();
    // Run and phase lamps, completed runs and the progress.
    void ShowProgress(bool running, bool fineShown, int completed, int percent);
    // The phase lamps and caption, each series' lamp and tests, the total.
    void ShowPlan(bool dual, const std::vector<SweepSeriesStatus>& series, int total);
    // The readouts; "Units:" too unless null.
    void ShowReadouts(const SweepReadouts& texts, const char* units);
    void ShowOkCaption(bool marked);
    static void Require(bool condition);

    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    CSweepCurrentTestChart chart_;

private:
    void SetText(int id, const char* text);

    const SweepDlgLayout layout_;
    CSweepLamps lamps_;
    CLegendSwatches legends_;
};

template <class Sweep, class Sheet>
class CSweepDlgOf : public CSweepDlg, public CSweepOwnerOf<Sweep> {
public:
    using Iterator = Sweep;
    using Document = typename Sweep::Document;

    // CSweepOwnerOf
    Iterator* GetCoarseIterator() override { return &coarse_; }
    Iterator* GetFineIterator() override { return &fine_; }
    Document* GetDocument() override { return document_; }
    void ResetRunResults() override { sheet_.GetRunPage().ResetResults(); }

    void UpdateAllPages(CPropertyPage* asker) override {
        if (GetSafeHwnd() == nullptr) return;
        sheet_.UpdatePages(asker);
        UpdateStatus(false);
        UpdateValues(false);
        UpdateOkButtonText();
        ShowUnavailableButtons();
    }

    void EnableControls(bool enable) override {
        EnableButtons(enable);
        sheet_.EnablePages(enable);
    }

    void UpdateStatus(bool runOnly) override {
        const bool fineShown = &Shown() == &fine_;
        ShowProgress(sheet_.GetRunPage().GetRunState() == CSweepRunPage::kStateRunning, fineShown,
                     coarse_.GetRunsDone() + (fineShown ? fine_.GetRunsDone() : 0), Shown().GetProgressPercent());
        if (!runOnly) ShowPlan(this->IsFinePhaseEnabled(), GetSeriesStatus(), coarse_.GetTotal() + fine_.GetTotal());
    }

    void UpdateValues(bool runOnly) override {
        Require(coarse_.GetCriterion() == fine_.GetCriterion());
        const int criterion = coarse_.GetCriterion();
        const SweepCriterionLook& look = LookOf(criterion);
        const Iterator& shown = Shown();
        const SweepScores scores = {coarse_.GetBaselineScore(), coarse_.GetRunsDone() > 0, shown.GetLastScore(),
                                    shown.GetBestScore(), shown.IsLowerBetter()};
        ShowReadouts(FormatSweepReadouts(look, scores), runOnly ? nullptr : look.units);
        if (!runOnly) chart_.SelectYAxis(look);
        UpdateCurrentTestChart(look);
    }

    // "Save" when a kept result of the fine sweep is marked (of the coarse
    // one while the fine one keeps none).
    void UpdateOkButtonText() override {
        const Iterator& sweep = fine_.GetResultCount() > 0 ? fine_ : coarse_;
        bool marked = false;
        for (int i = 0; i < sweep.GetResultCount(); ++i) marked = marked || sweep.IsResultMarked(i);
        ShowOkCaption(marked);
    }

    Sheet& GetSheet() { return sheet_; }
    ZELCHART GetCurrentTestChart() const { return chart_.Chart(); }

protected:
    // `coarse` and `fine`: the document's sweeps, attached to a valid
    // document (the document has shown any error before); the dialog works
    // on copies.
    CSweepDlgOf(const SweepDlgLayout& layout, Iterator* coarse, Iterator* fine, CWnd* parent)
        : CSweepDlg(layout, parent),
          documentCoarse_(coarse),
          documentFine_(fine),
          document_(coarse != nullptr ? coarse->GetAttachedDocument() : nullptr) {
        unsigned short code = 0;
        Require(coarse != nullptr && fine != nullptr && document_ != nullptr && document_->Validate(code));
        coarse_ = *coarse;
        fine_ = *fine;
    }

    // From the program's constructor: a first opening (no results kept from
    // an earlier OK) starts from the defaults; then the pages take the
    // dialog.
    void Open() {
        if (!coarse_.HasResults()) {
            Require(!fine_.HasResults());
            SetDefaults();
        }
        sheet_.SetOwner(this);
    }

    // Every sweep's settings back to the start; the criterion stays.
    virtual void SetDefaults() = 0;
    // The status of each series the pages sweep.
    virtual std::vector<SweepSeriesStatus> GetSeriesStatus() = 0;
    // The "Current Test" curve `curve` (a result curve) of a document, and
    // of the sweep's run in progress.
    virtual SweepCurve DocumentCurve(const Document& document, int curve) const = 0;
    virtual SweepCurve WorkingCurve(Iterator& sweep, int curve) const = 0;

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        if (!CreateParts(sheet_, LookOf(coarse_.GetCriterion()))) {
            // Without its pages the dialog is no use: it closes.
            EndDialog(IDCANCEL);
            return FALSE;
        }
        UpdateAllPages(nullptr);
        return TRUE;
    }

    // Validates the coarse sweep, and the fine one of a dual-phase sweep
    // (an error is shown and the dialog stays); writes both back, kept.
    void OnOK() override {
        unsigned short code = 0;
        if (!coarse_.Validate(code) || (this->IsFinePhaseEnabled() && !fine_.Validate(code))) {
            coarse_.ShowError(code);
            return;
        }
        coarse_.SetHasResults(true);
        fine_.SetHasResults(true);
        *documentCoarse_ = coarse_;
        *documentFine_ = fine_;
        // A fine phase refines the dialog's copy of the best coarse result,
        // which goes with the dialog: it refines the document's copy instead.
        if (documentFine_->GetAttachedDocument() != document_ && documentCoarse_->GetResultCount() > 0)
            documentFine_->AttachDocument(documentCoarse_->GetBestResultDoc());
        EndDialog(IDOK);
    }

    // Escape and the close box wait for a running sweep's Stop.
    void OnCancel() override {
        if (sheet_.GetRunPage().IsRunning()) return;
        CDialog::OnCancel();
    }

    // After a preset: results cleared, every page refreshed and `page`
    // (when given) shown.
    void EndPreset(CPropertyPage* page) {
        ResetRunResults();
        UpdateAllPages(nullptr);
        if (page != nullptr) sheet_.SetActivePage(page);
    }
    // `preset` (tolerance, step) with the coarse values on the coarse
    // sweep and with the fine values on the fine one.
    using RangePreset = void (Iterator::*)(float tolerance, float step);
    void PresetBoth(RangePreset preset, float coarseTolerance, float coarseStep, float fineTolerance,
                    float fineStep) {
        (coarse_.*preset)(coarseTolerance, coarseStep);
        (fine_.*preset)(fineTolerance, fineStep);
    }
    // A range preset: PresetBoth, then `page` shown.
    void PresetRanges(RangePreset preset, float coarseTolerance, float coarseStep, float fineTolerance,
                      float fineStep, CPropertyPage* page) {
        PresetBoth(preset, coarseTolerance, coarseStep, fineTolerance, fineStep);
        EndPreset(page);
    }
    // A criterion preset: `criterion` on both sweeps, the criteria page
    // shown.
    void PresetCriterion(int criterion) {
        SetCriterion(criterion);
        EndPreset(&sheet_.GetCriteriaPage());
    }
    // "&Reset All": the defaults, scored by `criterion`.
    void ResetAll(int criterion) {
        SetDefaults();
        SetCriterion(criterion);
        EndPreset(nullptr);
    }

    // The sweep the run page shows: the coarse one, or the fine one once
    // the fine phase has begun.
    Iterator& Shown() {
        Iterator* shown = sheet_.GetRunPage().GetCurrentIterator();
        return shown != nullptr ? *shown : coarse_;
    }

    Iterator* const documentCoarse_;
    Iterator* const documentFine_;
    Document* const document_;
    Iterator coarse_;
    Iterator fine_;
    Sheet sheet_;

private:
    void SetCriterion(int criterion) {
        coarse_.SetCriterion(criterion);
        fine_.SetCriterion(criterion);
    }

    void UpdateCurrentTestChart(const SweepCriterionLook& look) {
        if (!chart_.IsMade()) return;
        Iterator& shown = Shown();
        const int curve = chart_.YCurve();
        const bool ran = coarse_.GetRunsDone() > 0;
        const bool hasBest = ran && shown.GetResultCount() > 0;
        const SweepCurve best = hasBest ? DocumentCurve(*shown.GetBestResultDoc(), curve) : SweepCurve{};
        chart_.Show(hasBest ? &best : nullptr, look.chartType == ZEL2D_CHART_AREA, DocumentCurve(*document_, curve),
                    WorkingCurve(shown, curve), ran);
    }
};
