// The engine document's commands besides the component choices: the
// automatic-calculation switches, Auto Run, the exports, Save As, and the
// menu states of the choice menus.
#include "torvane/document/ComponentMenuTable.h"
#include "torvane/document/SimInterfaceExport.h"
#include "torvane/document/TorvaneCommandIds.h"
#include "torvane/document/TorvaneDoc.h"
#include "torvane/document/TorvaneDocHost.h"
#include "torvane/services/ErrCode.h"

namespace torvane {

// With a field editor open, the switch only asks that editor to commit and returns at once.
// RecomputeDerived and the view redraw run here only when no editor is open.
void CTorvaneDoc::EndSwitchCommand() {
    if (TorvaneDocHost().IsEditorOpen()) {
        TorvaneDocHost().PostCommitToOpenEditor();
        return;
    }
    RecomputeDerived();
    UpdateAllViews(nullptr);
}

void CTorvaneDoc::OnAutoValveSizes() {
    autoValveSizes_ = !autoValveSizes_;
    EndSwitchCommand();
}

// Switching automatic lift on also clears both entered lift fields. Switching it off leaves the
// lift fields as they are.
void CTorvaneDoc::OnAutoValveLift() {
    if (cam.GetAutoValveLift()) {
        cam.SetAutoValveLift(false);
    } else {
        cam.SetAutoValveLift(true);
        cam.intakeLift.Clear();
        cam.exhaustLift.Clear();
    }
    EndSwitchCommand();
}

void CTorvaneDoc::OnAutoCamAccurate() {
    if (cam.GetMoreAccurateRampRate()) {
        cam.SetMoreAccurateRampRate(false);
    } else {
        cam.SetMoreAccurateRampRate(true);
        // Only a complete cam has a ramp rate to compute.
        Cam trial = cam;
        // The ramp rate is tried on a copy, so ComputeLifterRampRate leaves the document's cam
        // untouched. The accurate-ramp flag stays on even when this warning is shown.
        if (!trial.IsComplete() || !trial.ComputeLifterRampRate()) {
            ErrCodeShowWarning(kWarnRampRateUndefined);
            EndSwitchCommand();
            // The cam manager is where the missing timing is entered; an
            // open field editor commits first.
            if (TorvaneDocHost().IsEditorOpen())
                TorvaneDocHost().PostToMainFrame(WM_COMMAND, kCmdCamManager);
            else
                OnCamDialog();
            return;
        }
    }
    EndSwitchCommand();
}

// A false return from ManageCam, as on cancel, skips the recompute and the redraw.
void CTorvaneDoc::OnCamDialog() {
    if (!TorvaneDocHost().ManageCam(*this)) return;
    RecomputeDerived();
    UpdateAllViews(nullptr);
}

void CTorvaneDoc::OnCamMath() {
    if (!TorvaneDocHost().CalculateCamEvents(*this)) return;
    RecomputeDerived();
    UpdateAllViews(nullptr);
}

// Only flips the flag, with no recompute or redraw. OnUpdateAutoRun shows it as the menu check.
void CTorvaneDoc::OnAutoRun() { autoRun_ = !autoRun_; }

void CTorvaneDoc::OnUpdateAutoRun(CCmdUI* cmdUI) { cmdUI->SetCheck(autoRun_ ? 1 : 0); }

void CTorvaneDoc::OnExportOlderPrograms() { SimInterfaceExportGameFile(this); }

void CTorvaneDoc::OnFileSaveAs() {
    // The return of the base Save As is not checked, so views are redrawn whether or not a file
    // was written.
    CDocument::OnFileSaveAs();
    UpdateAllViews(nullptr);
}

// Walks the menu's items by position and touches only the three automatic-switch ids, leaving any
// other item as it is. Automatic valve sizes is grayed unless the head type is valid and not
// custom. For example, a custom-airflow head grays the item, but its check mark still follows
// IsAutoValveSizes.
void TorvaneDocPrepareChoiceMenu(const CTorvaneDoc& document, HMENU menu) {
    const bool headAllowsAutoSizes =
        document.cylinderHeadType.IsValid() && document.cylinderHeadType.GetValue() != kHeadTypeCustom;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        const UINT id = ::GetMenuItemID(menu, i);
        switch (id) {
        case kCmdAutoValveSizes:
            ::CheckMenuItem(menu, id, MF_BYCOMMAND | (document.IsAutoValveSizes() ? MF_CHECKED : MF_UNCHECKED));
            ::EnableMenuItem(menu, id, MF_BYCOMMAND | (headAllowsAutoSizes ? MF_ENABLED : MF_GRAYED));
            break;
        case kCmdAutoValveLift:
            ::CheckMenuItem(menu, id, MF_BYCOMMAND | (document.IsAutoValveLift() ? MF_CHECKED : MF_UNCHECKED));
            break;
        case kCmdAutoCamAccurate:
            ::CheckMenuItem(menu, id, MF_BYCOMMAND | (document.IsAutoCamAccurate() ? MF_CHECKED : MF_UNCHECKED));
            break;
        default:
            break;
        }
    }
}

}  // namespace torvane
