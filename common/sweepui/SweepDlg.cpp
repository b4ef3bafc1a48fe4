/*
 * Holds the program-independent part of the sweep dialog. It routes preset clicks, builds the
 * "Current Test" chart, the legends and the embedded sheet, and writes lamps, counts, the progress
 * bar and score readouts. Every control id comes from the SweepDlgLayout copied at construction,
 * so these methods only know controls by their role. The template dialog built on this class
 * decides when each Show call runs.
 */
#include "common/sweepui/SweepDlg.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "common/Assertion.h"
#include "common/sweepui/SweepColours.h"
#include "common/ui/UtilDialogControls.h"

static const char kAssertModule[] = "SweepDlg.cpp";

BEGIN_MESSAGE_MAP(CSweepDlg, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CSweepDlg::CSweepDlg(const SweepDlgLayout& layout, CWnd* parent)
    : CDialog(layout.templateId, parent), layout_(layout), lamps_(layout.lamps) {}

void CSweepDlg::Require(bool condition) { APP_ASSERT(condition); }

BOOL CSweepDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // IDOK and IDCANCEL sit in layout_.buttons too but are excluded here, so they still reach OnOK
    // and OnCancel through CDialog.
    const bool preset = id != IDOK && id != IDCANCEL &&
                        std::find(layout_.buttons.begin(), layout_.buttons.end(), id) != layout_.buttons.end();
    // Only a click on a listed button, "&Reset All" included, goes to OnPreset; returning TRUE
    // marks it handled.
    if (HIWORD(wParam) != BN_CLICKED || !preset) return CDialog::OnCommand(wParam, lParam);
    OnPreset(id);
    return TRUE;
}

const SweepCriterionLook& CSweepDlg::LookOf(int criterion) const {
    // `criterion` indexes layout_.looks, so it must lie in 0..lookCount - 1.
    APP_ASSERT(criterion >= 0 && criterion < layout_.lookCount);
    return layout_.looks[criterion];
}

bool CSweepDlg::CreateParts(CSweepSheet& sheet, const SweepCriterionLook& look) {
    // The chart and the legends are made even when the sheet fails, and only the sheet's result is
    // returned.
    chart_.Create(this, layout_.chartArea, layout_.xRow, layout_.points, look);
    legends_.Add(this, layout_.legendCurrent, kSweepCurrentGreen);
    legends_.Add(this, layout_.legendBaseline, kSweepBaselineGrey);
    legends_.Add(this, layout_.legendMaximum, kSweepBestRed);
    return sheet.CreateEmbedded(this, TakePlaceholderRect(this, layout_.sheetArea));
}

void CSweepDlg::EnableButtons(bool enable) {
    // A button is on only when enabling is asked and it applies to the document; disabling turns
    // every listed button off.
    for (int id : layout_.buttons) GetDlgItem(id)->EnableWindow(enable && IsButtonAvailable(id));
}

void CSweepDlg::ShowUnavailableButtons() {
    // Only turns buttons off and never on, so the available ones keep their state.
    for (int id : layout_.buttons)
        if (!IsButtonAvailable(id)) GetDlgItem(id)->EnableWindow(FALSE);
}

void CSweepDlg::SetText(int id, const char* text) { UtilSetItemText(this, id, text); }

void CSweepDlg::ShowProgress(bool running, bool fineShown, int completed, int percent) {
    // The running lamp and the stopped lamp are lit exclusively, and phase 1 stays lit until the
    // fine sweep is shown.
    lamps_.ShowGreen(this, layout_.runningLamp, running);
    lamps_.ShowRed(this, layout_.stoppedLamp, !running);
    lamps_.ShowGreen(this, layout_.phase1Lamp, !fineShown);
    lamps_.ShowGreen(this, layout_.phase2Lamp, fineShown);
    SetText(layout_.completed, std::to_string(completed).c_str());
    // A progress bar's range defaults to 0..100, so a percent of 40 sets the bar to 40 and the
    // text to "40%".
    SendDlgItemMessage(layout_.progress, PBM_SETPOS, percent, 0);
    SetText(layout_.percent, (std::to_string(percent) + "%").c_str());
}

void CSweepDlg::ShowPlan(bool dual, const std::vector<SweepSeriesStatus>& series, int total) {
    lamps_.ShowGreen(this, layout_.singleLamp, !dual);
    lamps_.ShowGreen(this, layout_.dualLamp, dual);
    for (const SweepSeriesStatus& s : series) {
        lamps_.ShowGreen(this, s.lamp, s.used);
        SetText(s.tests, s.used ? std::to_string(s.count).c_str() : "Not Used");
    }
    SetText(layout_.total, std::to_string(total).c_str());
    SetText(layout_.phase1Caption, dual ? "Phase1" : "Single Phase");
    // A single-phase plan hides the second phase's lamp and caption and renames the first "Single
    // Phase".
    GetDlgItem(layout_.phase2Lamp)->ShowWindow(dual ? SW_SHOW : SW_HIDE);
    GetDlgItem(layout_.phase2Caption)->ShowWindow(dual ? SW_SHOW : SW_HIDE);
}

void CSweepDlg::ShowReadouts(const SweepReadouts& texts, const char* units) {
    SetText(layout_.baseline, texts.baseline.c_str());
    // A null `units` leaves the last text shown, so run-only updates do not rewrite it.
    if (units != nullptr) SetText(layout_.units, units);
    SetText(layout_.current, texts.current.c_str());
    SetText(layout_.maximum, texts.maximum.c_str());
    SetText(layout_.increase, texts.increase.c_str());
}

void CSweepDlg::ShowOkCaption(bool marked) { SetText(IDOK, marked ? "Save" : "OK"); }

void CSweepDlg::OnPaint() {
    CPaintDC dc(this);
    // The swatches are painted on every WM_PAINT; CPaintDC validates the area when it goes out of
    // scope.
    legends_.Paint(dc);
}
