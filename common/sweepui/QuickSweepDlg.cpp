/*
 * Holds the run loop and controls shared by both programs' Quick Iterator dialogs, and leaves the
 * sweep itself to pure virtual hooks. OnInitDialog builds both charts and the swatches. OnCommand
 * sends preset clicks to OnPreset and Run/Stop to RunOrStop. RunOrStop gives SweepRunBatches
 * callbacks into those hooks and sets running_, stopRequest_ and state_, which the caption, status
 * and OK/Cancel guards read.
 */
#include "common/sweepui/QuickSweepDlg.h"

#include <algorithm>

#include "common/Assertion.h"
#include "common/sweepui/SweepColours.h"
#include "common/sweepui/SweepRunLoop.h"

static const char kAssertModule[] = "QuickSweepDlg.cpp";

BEGIN_MESSAGE_MAP(CQuickSweepDlg, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CQuickSweepDlg::CQuickSweepDlg(const Controls& controls, CWnd* parent)
    : CDialog(controls.templateId, parent), controls_(controls), lamps_(controls.lamps) {}

CQuickSweepDlg::~CQuickSweepDlg() {
    currentChart_.DestroyWindow();
    if (currentData_) ZelDataDestroy(currentData_);
}

void CQuickSweepDlg::Require(bool condition) { APP_ASSERT(condition); }

BOOL CQuickSweepDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!CreateChartInPlaceOf(this, controls_.currentChart, currentChart_, ZEL2D_CHART_LINE, font_)) return FALSE;
    ZELCHART chart = currentChart_.chart;
    zel2d::SetValues(chart, zel2d::TITLE_FONT(font_.Get()));
    // SetUpCurrentTestChart must run before the data is made, because the set and point counts it
    // returns size that data.
    const DataShape shape = SetUpCurrentTestChart(chart);
    currentData_ = ZelDataCreate(ZEL2D_DATA_OWN_X, shape.sets, shape.points);
    Require(currentData_ != nullptr);
    zel2d::SetValues(chart, zel2d::DATA(currentData_));
    ReduceChartMargins(chart, font_);
    if (!bestChart_.Create(this, controls_.bestChart, font_, controls_.bestChartGrid)) return FALSE;
    legends_.Add(this, controls_.legendCurrent, kSweepCurrentGreen);
    if (controls_.baselineSwatch) legends_.Add(this, controls_.legendBaseline, kSweepBaselineGrey);
    legends_.Add(this, controls_.legendBest, kSweepBestRed);
    // A preset must set the sweep up before it can run.
    GetDlgItem(controls_.run)->EnableWindow(FALSE);
    SetRunCaption();
    UpdateControls();
    return TRUE;
}

BOOL CQuickSweepDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // The preset ids come from the subclass's presets; anything other than a click on Run or on a
    // preset goes to CDialog.
    const bool preset = std::find(controls_.presets.begin(), controls_.presets.end(), id) != controls_.presets.end();
    if (HIWORD(wParam) != BN_CLICKED || (id != controls_.run && !preset)) return CDialog::OnCommand(wParam, lParam);
    if (preset)
        OnPreset(id);
    else
        RunOrStop();
    return TRUE;
}

void CQuickSweepDlg::StartNewSweep() {
    // Marking the sweep stopped first means that, if PrepareRun refuses, the dialog shows a
    // stopped sweep rather than a finished one.
    state_ = kStopped;
    UpdateControls();
    RunOrStop();
}

void CQuickSweepDlg::RunOrStop() {
    // The dialog opens with Run greyed until a preset runs.
    GetDlgItem(controls_.run)->EnableWindow(TRUE);
    // running_ is true only inside SweepRunBatches, so a click here re-enters during that loop and
    // only sets the flag the loop was given.
    if (running_) {
        stopRequest_ = true;
        return;
    }
    if (!PrepareRun()) return;

    running_ = true;
    stopRequest_ = false;
    state_ = kRunning;
    SetRunCaption();
    EnableControls(false);
    CSweepPace pace;
    SweepRunSteps steps;
    steps.finished = [this] { return IsCurrentFinished(); };
    steps.step = [this](int runs, bool* kept) { *kept = StepCurrent(runs); };
    steps.shown = [this](bool kept) { ShowProgress(kept); };
    steps.nextPhase = [this] {
        if (IsCoarsePhaseOver()) StartFinePhase();
    };
    SweepRunBatches(pace, stopRequest_, steps);
    running_ = false;
    stopRequest_ = false;
    // A stop ends in kStopped; kFinished needs both phases at their end.
    state_ = AreBothPhasesFinished() ? kFinished : kStopped;
    SetRunCaption();
    EnableControls(true);
    UpdateControls();
}

void CQuickSweepDlg::EnableControls(bool enable) {
    for (int id : controls_.presets) GetDlgItem(id)->EnableWindow(enable);
    for (int id : {IDOK, IDCANCEL}) GetDlgItem(id)->EnableWindow(enable);
}

void CQuickSweepDlg::SetRunCaption() { SetDlgItemText(controls_.run, running_ ? "Stop" : "Resume"); }

void CQuickSweepDlg::ShowStatus(bool coarsePhase, int total, int completed, int percent) {
    ShowQuickStatus(this, lamps_, controls_.status, {state_ == kRunning, coarsePhase, total, completed, percent});
}

void CQuickSweepDlg::OnPaint() {
    CPaintDC dc(this);
    legends_.Paint(dc);
}

void CQuickSweepDlg::OnOK() {
    if (running_ || !HasKeptResult()) return;
    SaveResults();
    EndDialog(IDOK);
}

void CQuickSweepDlg::OnCancel() {
    // Closing now would end the dialog while RunOrStop is still inside its batch loop.
    if (running_) return;
    CDialog::OnCancel();
}
