/*
 * Routes the run page's button clicks to the typed page's handlers, and drives a sweep run with
 * the dialog's controls off until it finishes or Stop is pressed. Afterwards it restores the
 * caption, the enabling and every page.
 */
#include "common/sweepui/SweepRunPage.h"

#include "common/Assertion.h"
#include "common/ui/UtilDialogControls.h"

static const char kAssertModule[] = "SweepRunPage.cpp";

IMPLEMENT_DYNAMIC(CSweepRunPage, CSweepPage)

CSweepRunPage::CSweepRunPage(UINT templateId, const SweepRunPageIds& ids, const SweepSurfaceLook& look)
    : CSweepPage(templateId), ids_(ids), surface_(look) {}

BOOL CSweepRunPage::OnInitDialog() {
    CSweepPage::OnInitDialog();
    // The charts are made in their placeholders before UpdateDisplay draws into them.
    bars_.Create(this, ids_.barsArea);
    surface_.Create(this, ids_.surfaceArea);
    surface_.SetRowCount(SurfaceRowsInUse());
    UpdateDisplay();
    return TRUE;
}

BOOL CSweepRunPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BN_CLICKED) return CSweepPage::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam);
    if (id == ids_.run) {
        OnRun();
    } else if (id == ids_.restart) {
        OnRestart();
    } else if (id >= ids_.firstSaveBox && id < ids_.firstSaveBox + kSaveBoxes) {
        OnSaveBox(id - ids_.firstSaveBox);
    } else if (id >= ids_.firstRotation && id < ids_.firstRotation + CSweepSurface::kRotationCount) {
        surface_.Rotate(static_cast<CSweepSurface::Rotation>(id - ids_.firstRotation));
    } else {
        return CSweepPage::OnCommand(wParam, lParam);
    }
    return TRUE;
}

void CSweepRunPage::EnableControls(bool enable) {
    // Before the window exists there are no controls to reach.
    if (GetSafeHwnd() == nullptr) return;
    for (int k = 0; k < kSaveBoxes; ++k) GetDlgItem(ids_.firstSaveBox + k)->EnableWindow(enable);
    GetDlgItem(ids_.restart)->EnableWindow(enable);
}

void CSweepRunPage::UpdateDisplay() {
    if (GetSafeHwnd() == nullptr) return;
    SetRunCaption();
    UpdateBestSimsChart();
    UpdateSurface();
    UpdateBestChecks();
    bars_.PlaceBoxes(this, ids_.firstSaveBox);
}

void CSweepRunPage::RunSweep(const SweepRunSteps& steps, const std::function<bool()>& finished) {
    running_ = true;
    // Cleared first so that a stale Stop cannot end this run at once.
    stopRequested_ = false;
    state_ = kStateRunning;
    SetRunCaption();
    owner_->EnableControls(false);
    // While this runs, a Run click finds running_ set and raises stopRequested_ to end it.
    SweepRunBatches(pace_, stopRequested_, steps);
    running_ = false;
    stopRequested_ = false;
    // Stopping early leaves the state Ready, so Run resumes.
    state_ = finished() ? kStateFinished : kStateReady;
    SetRunCaption();
    owner_->EnableControls(true);
    UpdateBestChecks();
    // Null refreshes every page, this one included.
    owner_->UpdateAllPages(nullptr);
}

void CSweepRunPage::SetRunCaption() { UtilSetItemText(this, ids_.run, running_ ? "Stop" : "Run"); }

bool CSweepRunPage::IsSaveBoxChecked(int result) const {
    return IsDlgButtonChecked(ids_.firstSaveBox + result) == BST_CHECKED;
}

void CSweepRunPage::RequireKept(int result, int kept) { APP_ASSERT(result < kept); }
