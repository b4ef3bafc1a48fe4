/*
 * Edits a cylinder head's airflow table on a working copy (`flow_`) and writes it back to the
 * caller's `target_` and `targetFile_` only when OK succeeds. `entry_` binds each numeric edit
 * control to its field in `flow_`. The focus, selection and spin handlers update `flow_` and call
 * `MarkModified`, which sets the copy's lead flag. `Refresh`, `ShowPointCount` and `EnableRows`
 * then repaint the controls from `flow_`. Open and Save As replace or store the working copy
 * through a file and clear the lead flag, so on OK a modified copy no longer claims the file's
 * name.
 */
#include "torvane/ui/AirFlowDlg.h"

#include <algorithm>
#include <commctrl.h>

#include "common/Assertion.h"
#include "common/ui/UtilDialogControls.h"
#include "torvane/res/AirflowResources.h"
#include "torvane/services/ErrCode.h"

namespace torvane {

namespace {

const char kAssertModule[] = "AirFlowDlg";

// The grid has one row per possible point. Rows past `GetNumPoints()` exist but are disabled.
const int kPoints = CylHeadFlow::kMaxPoints;

// The first control of each grid column; each runs over ten consecutive ids.
const int kGridFirstIds[] = {IDC_AF_INTAKE_LIFT_FIRST, IDC_AF_INTAKE_FLOW_FIRST,
                             IDC_AF_EXHAUST_LIFT_FIRST, IDC_AF_EXHAUST_FLOW_FIRST};

// Test-condition edits, in the same order as the fields listed in `BindFields` and the first four
// entries of `numberEdits_`.
const int kTestValueIds[] = {IDC_AF_INTAKE_DIAMETER, IDC_AF_INTAKE_DROP, IDC_AF_EXHAUST_DIAMETER,
                             IDC_AF_EXHAUST_DROP};

// The range is half-open, so the column starting at `first` covers `first` to `first + kPoints -
// 1`.
bool InColumn(int id, int first) { return id >= first && id < first + kPoints; }

// The field of row `row` in the grid column starting at `first`.
CFloatPtSpec& CellField(CylHeadFlow& flow, int first, int row) {
    const size_t i = static_cast<size_t>(row);
    // `first` must be one of `kGridFirstIds`. Any value other than the first three falls through
    // to the exhaust airflow column.
    switch (first) {
    case IDC_AF_INTAKE_LIFT_FIRST: return flow.intake.lift[i];
    case IDC_AF_INTAKE_FLOW_FIRST: return flow.intake.airflow[i];
    case IDC_AF_EXHAUST_LIFT_FIRST: return flow.exhaust.lift[i];
    default: return flow.exhaust.airflow[i];
    }
}

CIntegerSpec& ValvesOf(CylHeadFlow& flow, int listId) {
    // Any id other than the intake list selects the exhaust valve count.
    return listId == IDC_AF_INTAKE_VALVES ? flow.intake.valvesPerPort : flow.exhaust.valvesPerPort;
}

}  // namespace

BEGIN_MESSAGE_MAP(CAirFlowDlg, CDialog)
ON_CONTROL_RANGE(EN_SETFOCUS, IDC_AF_DESCRIPTION, IDC_AF_FILE_NAME, OnEditSetFocus)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_AF_DESCRIPTION, IDC_AF_FILE_NAME, OnEditKillFocus)
ON_CONTROL_RANGE(CBN_SETFOCUS, IDC_AF_EXHAUST_VALVES, IDC_AF_INTAKE_VALVES, OnValvesSetFocus)
ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_AF_EXHAUST_VALVES, IDC_AF_INTAKE_VALVES, OnValvesChanged)
ON_NOTIFY(UDN_DELTAPOS, IDC_AF_SPIN, OnPointsDelta)
ON_BN_CLICKED(IDC_AF_CALC_OTHERS, OnCalcOthers)
ON_BN_CLICKED(IDC_AF_RESET_ALL, OnResetAll)
ON_BN_CLICKED(IDC_AF_OPEN, OnOpen)
ON_BN_CLICKED(IDC_AF_SAVE_AS, OnSaveAs)
ON_MESSAGE(kMsgFieldRejected, OnFieldRejected)
END_MESSAGE_MAP()

CAirFlowDlg::CAirFlowDlg(CylHeadFlow* target, CFileSpec* targetFile, CWnd* parent)
    : CDialog(IDD_AIRFLOW, parent),
      target_(target),
      targetFile_(targetFile),
      flow_(*target),
      file_("Airflow File"),
      entry_(this, IDC_AF_HELP) {
    APP_ASSERT(target != nullptr && targetFile != nullptr);
    // A working copy that comes with a named file must be unmodified. Otherwise the file name
    // would describe data it does not hold.
    if (targetFile->IsSet()) {
        file_ = *targetFile;
        APP_ASSERT(!GetLeadFlag(*target));
    }
    // `CellField`, `InColumn` and `EnableRows` all reach a cell as `first + row`. This check
    // ensures the resource ids of every column really are consecutive.
    for (int first : kGridFirstIds) {
        int ids[kPoints];
        for (int i = 0; i < kPoints; ++i) ids[i] = first + i;
        UtilAssertConsecutiveIds(ids, kPoints);
    }
    BindFields();
}

void CAirFlowDlg::BindFields() {
    // `BindFields` runs again after `OnOpen` loads a file, so controls that are already bound are
    // rebound instead of bound twice.
    auto bind = [this](int id, CFloatPtSpec* field) {
        if (entry_.IsBound(id))
            entry_.Rebind(id, field);
        else
            entry_.Bind(id, field);
    };
    CFloatPtSpec* testValues[] = {&flow_.intake.testDiameter, &flow_.intake.pressureDrop,
                                  &flow_.exhaust.testDiameter, &flow_.exhaust.pressureDrop};
    // Pairs each test-value control with its field by position in the two arrays.
    for (int i = 0; i < 4; ++i) bind(kTestValueIds[i], testValues[i]);
    for (int first : kGridFirstIds)
        for (int i = 0; i < kPoints; ++i) bind(first + i, &CellField(flow_, first, i));
}

BOOL CAirFlowDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CEditFloatPt* edit = numberEdits_;
    // Subclassing walks `numberEdits_` in its declared layout: the four test values first, then
    // each grid column's ten rows in `kGridFirstIds` order.
    for (int id : kTestValueIds) APP_ASSERT((edit++)->SubclassDlgItem(static_cast<UINT>(id), this));
    for (int first : kGridFirstIds)
        for (int i = 0; i < kPoints; ++i) APP_ASSERT((edit++)->SubclassDlgItem(static_cast<UINT>(first + i), this));
    // Limits the spin control to `kMinPoints`..`kPoints`. `OnPointsDelta` applies the same bounds
    // itself.
    GetDlgItem(IDC_AF_SPIN)->SendMessage(UDM_SETRANGE32, CylHeadFlow::kMinPoints, kPoints);
    ShowPointCount();
    FillValveList(IDC_AF_INTAKE_VALVES);
    FillValveList(IDC_AF_EXHAUST_VALVES);
    Refresh();
    EnableRows();
    return TRUE;
}

void CAirFlowDlg::FillValveList(int id) {
    CWnd* list = GetDlgItem(id);
    // Adds the choices "1" to "3", each with its count as item data. `Refresh` and
    // `OnValvesChanged` match by item data, not by list index, so any sorting of the list does not
    // matter.
    for (int count = 1; count <= 3; ++count) {
        const char text[2] = {static_cast<char>('0' + count), '\0'};
        const LRESULT index = list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        list->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), count);
    }
}

void CAirFlowDlg::ShowPointCount() {
    // The spin position is kept equal to the point count, because `OnPointsDelta` refuses every
    // change the control makes itself.
    GetDlgItem(IDC_AF_SPIN)->SendMessage(UDM_SETPOS32, 0, flow_.GetNumPoints());
    CString count;
    count.Format("%d", flow_.GetNumPoints());
    UtilSetItemTextString(this, IDC_AF_POINTS, count);
}

void CAirFlowDlg::Refresh() {
    UtilSetItemText(this, IDC_AF_FILE_NAME, file_.IsSet() ? file_.GetText().GetString() : "");
    UtilSetItemUnitText(this, IDC_AF_INTAKE_DIAMETER_UNIT, flow_.intake.testDiameter);
    UtilSetItemUnitText(this, IDC_AF_INTAKE_DROP_UNIT, flow_.intake.pressureDrop);
    // A column's unit label is taken from its first row's field, as if every row of a column
    // shares that unit.
    UtilSetItemUnitText(this, IDC_AF_INTAKE_LIFT_UNIT, flow_.intake.lift[0]);
    UtilSetItemUnitText(this, IDC_AF_INTAKE_FLOW_UNIT, flow_.intake.airflow[0]);
    UtilSetItemUnitText(this, IDC_AF_EXHAUST_DIAMETER_UNIT, flow_.exhaust.testDiameter);
    UtilSetItemUnitText(this, IDC_AF_EXHAUST_DROP_UNIT, flow_.exhaust.pressureDrop);
    UtilSetItemUnitText(this, IDC_AF_EXHAUST_LIFT_UNIT, flow_.exhaust.lift[0]);
    UtilSetItemUnitText(this, IDC_AF_EXHAUST_FLOW_UNIT, flow_.exhaust.airflow[0]);
    UtilSetItemTextString(this, IDC_AF_DESCRIPTION, flow_.GetDescription());
    for (int id : {IDC_AF_INTAKE_VALVES, IDC_AF_EXHAUST_VALVES}) {
        // Older airflow files have no valve counts: then nothing is selected.
        const CIntegerSpec& valves = ValvesOf(flow_, id);
        CWnd* list = GetDlgItem(id);
        int selected = -1;
        const int count = static_cast<int>(list->SendMessage(CB_GETCOUNT));
        // The loop does not run when the count is invalid, so `selected` stays -1. `CB_SETCURSEL`
        // with -1 clears the selection.
        for (int i = 0; i < count && valves.IsValid(); ++i)
            if (static_cast<int>(list->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i))) ==
                valves.GetValue())
                selected = i;
        list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(selected));
    }
    // Unset grid points show empty.
    entry_.ShowAll();
    UtilSetItemTextString(this, IDC_AF_NOTES, flow_.GetNotes());
}

void CAirFlowDlg::EnableRows() {
    for (int first : kGridFirstIds)
        for (int i = 0; i < kPoints; ++i)
            GetDlgItem(first + i)->EnableWindow(i < flow_.GetNumPoints() ? TRUE : FALSE);
}

bool CAirFlowDlg::IsLiftCell(int id) const {
    return InColumn(id, IDC_AF_INTAKE_LIFT_FIRST) || InColumn(id, IDC_AF_EXHAUST_LIFT_FIRST);
}

void CAirFlowDlg::OnEditSetFocus(UINT uid) {
    const int id = static_cast<int>(uid);
    // The range mapped to this handler runs from the description edit to the file-name edit, so
    // ids without help text and unbound ids are ignored.
    if (id == IDC_AF_DESCRIPTION) {
        UtilSetItemText(this, IDC_AF_HELP, "Enter a Description for this Cylinder Head Airflow Data");
    } else if (id == IDC_AF_NOTES) {
        UtilSetItemText(this, IDC_AF_HELP, "Enter Notes for this Cylinder Head Airflow Data");
    } else if (id == IDC_AF_POINTS) {
        UtilSetItemText(this, IDC_AF_HELP,
                        "Select the Number of Intake and Exhaust Airflow Data Points");
    } else if (entry_.IsBound(id)) {
        if (IsLiftCell(id)) {
            // Remembers the focused lift cell as the row that Calc Others extrapolates from, and
            // enables that button.
            lastLiftId_ = id;
            GetDlgItem(IDC_AF_CALC_OTHERS)->EnableWindow(TRUE);
        }
        entry_.OnSetFocus(id);
    }
}

void CAirFlowDlg::OnEditKillFocus(UINT uid) {
    const int id = static_cast<int>(uid);
    if (id == IDC_AF_DESCRIPTION || id == IDC_AF_NOTES) {
        // Text fields are not bound to `entry_`, so they are stored here and the handler returns.
        StoreText(id);
        return;
    }
    if (!entry_.IsBound(id)) return;
    if (IsLiftCell(id)) {
        // The focus has already moved: Calc Others stays usable only when it
        // was pressed.
        CWnd* calcOthers = GetDlgItem(IDC_AF_CALC_OTHERS);
        if (CWnd::GetFocus() != calcOthers) calcOthers->EnableWindow(FALSE);
    }
    // Clears the entry's modified flag first, so `IsModified` afterwards reports only whether this
    // kill-focus changed the field.
    entry_.SetModified(false);
    entry_.OnKillFocus(id);
    if (entry_.IsModified()) MarkModified();
}

void CAirFlowDlg::StoreText(int id) {
    CString text;
    UtilGetItemTextTrimmed(this, id, text);
    const bool notes = id == IDC_AF_NOTES;
    // Text equal to the stored value leaves the copy unmarked.
    if (text == (notes ? flow_.GetNotes() : flow_.GetDescription())) return;
    if (notes)
        flow_.SetNotes(text);
    else
        flow_.SetDescription(text);
    MarkModified();
}

void CAirFlowDlg::OnValvesSetFocus(UINT id) {
    // The help line shows the prompt of the valve-count field that belongs to the focused list.
    UtilSetItemPrompt(this, IDC_AF_HELP, ValvesOf(flow_, static_cast<int>(id)));
}

void CAirFlowDlg::OnValvesChanged(UINT uid) {
    const int id = static_cast<int>(uid);
    CWnd* list = GetDlgItem(id);
    const LRESULT selected = list->SendMessage(CB_GETCURSEL);
    // No selection (-1) leaves the count as it is.
    if (selected < 0) return;
    const int count = static_cast<int>(list->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(selected)));
    CIntegerSpec& valves = ValvesOf(flow_, id);
    // Selecting the count already stored does not mark the copy modified.
    if (valves.IsSet() && valves.GetValue() == count) return;
    valves.SetValue(count);
    MarkModified();
}

void CAirFlowDlg::OnPointsDelta(NMHDR* header, LRESULT* result) {
    const NMUPDOWN* upDown = reinterpret_cast<const NMUPDOWN*>(header);
    // The dialog sets the position itself (the control's own change is
    // always refused), so it always equals the number of points.
    *result = 1;
    // If the field being edited was refused, the point count stays unchanged.
    if (!entry_.IsEntryAccepted()) return;
    const int current = flow_.GetNumPoints();
    // Limits the step to one point per notification, whatever `iDelta` the control reports.
    const int step = std::max(-1, std::min(1, upDown->iDelta));
    // Example: with 10 points and an up step, `min(10, 11)` gives 10, which equals `current`, so
    // the handler returns.
    const int count = std::max(CylHeadFlow::kMinPoints, std::min(kPoints, current + step));
    // At either end the control still notifies: nothing changes, so the last
    // point the user typed stays.
    if (count == current) return;
    if (count > current) {
        // A new point continues the last lift step, which must be a rise.
        unsigned short code = 0;
        // Validates the current last row (`current - 1`) of both lift columns before adding a row
        // after it.
        if (!flow_.ValidateIntakeLift(current - 1, code) ||
            !flow_.ValidateExhaustLift(current - 1, code)) {
            ErrCodeShowError(code);
            return;
        }
    }
    flow_.SetNumPoints(count);
    MarkModified();
    if (count > current) {
        // `count - 2` is the previous last row, the same row just validated. This mirrors Calc
        // Others, which also fills from a validated row.
        flow_.FillIntakeLifts(count - 2);
        flow_.FillExhaustLifts(count - 2);
        flow_.FillNextPoint();
    }
    ShowPointCount();
    // Redraws values, the spin position and the enabled rows, since all three depend on the new
    // count.
    Refresh();
    EnableRows();
}

void CAirFlowDlg::OnCalcOthers() {
    // `lastLiftId_` is set only in `OnEditSetFocus` for a lift cell, and the button is enabled
    // only then.
    APP_ASSERT(IsLiftCell(lastLiftId_));
    const bool intake = InColumn(lastLiftId_, IDC_AF_INTAKE_LIFT_FIRST);
    // Row index within the column. For example, the third intake lift cell gives row 2.
    const int row = lastLiftId_ - (intake ? IDC_AF_INTAKE_LIFT_FIRST : IDC_AF_EXHAUST_LIFT_FIRST);
    unsigned short code = 0;
    const bool valid =
        intake ? flow_.ValidateIntakeLift(row, code) : flow_.ValidateExhaustLift(row, code);
    if (!valid) {
        ErrCodeShowError(code);
    } else {
        if (intake)
            flow_.FillIntakeLifts(row);
        else
            flow_.FillExhaustLifts(row);
        MarkModified();
        Refresh();
    }
    // Returns focus to the lift cell the fill started from, whether or not the row was valid.
    GetDlgItem(lastLiftId_)->SetFocus();
}

void CAirFlowDlg::OnResetAll() {
    // Only a confirmed reset clears the file name and the working copy.
    if (ErrCodeAskConfirm(kConfirmResetFlowData) != IDOK) return;
    file_.Clear();
    flow_.Reset();
    Refresh();
}

void CAirFlowDlg::OnOpen() {
    CString fileName, fullPath;
    if (!flow_.BrowseOpen(fileName, fullPath)) return;
    // A failed read leaves the working copy as it was.
    if (!flow_.LoadFromFile(fullPath)) return;
    // The fields are rebound to the working copy after it has been reloaded.
    BindFields();
    // Freshly loaded data matches its file, so the copy counts as unmodified.
    SetLeadFlag(flow_, false);
    file_.ParseAndSet(fullPath, false);
    ShowPointCount();
    Refresh();
    EnableRows();
}

void CAirFlowDlg::OnSaveAs() {
    CString fileName, fullPath;
    // Offers the current file as the suggested name, or no name when none is set.
    const char* current = file_.IsSet() ? file_.GetText().GetString() : nullptr;
    if (!flow_.BrowseSave(current, fileName, fullPath)) return;
    // A cancelled or failed save leaves the file name and the modified state unchanged.
    if (!flow_.SaveToFile(fullPath)) return;
    SetLeadFlag(flow_, false);
    file_.ParseAndSet(fullPath, false);
    Refresh();
}

LRESULT CAirFlowDlg::OnFieldRejected(WPARAM id, LPARAM) {
    // Handles the message posted when a bound field's entry is refused. The control id arrives in
    // `wParam`.
    return CFieldEntry::OnFieldRejected(this, id);
}

void CAirFlowDlg::OnOK() {
    // Commits the field being edited. A refused entry keeps the dialog open.
    if (!entry_.BeginCommit(IDOK)) return;
    unsigned short code = 0;
    if (!flow_.Validate(code)) {
        ErrCodeShowError(code);
        return;
    }
    // The lead flag is set by `MarkModified` and cleared by Open and Save As, so it tells whether
    // the copy still matches `file_`.
    const bool modified = GetLeadFlag(flow_);
    // If the user cancels the mismatch warning, OK is abandoned and nothing is written back.
    if (file_.IsSet() && modified && ErrCodeShowWarning(kWarnFlowFileMismatch, true) != IDOK)
        return;
    *target_ = flow_;
    SetLeadFlag(*target_, false);
    // The caller's file reference is kept only when the data came unchanged from, or was just
    // saved to, that file.
    if (!file_.IsSet() || modified)
        targetFile_->Clear();
    else
        *targetFile_ = file_;
    EndDialog(IDOK);
}

}  // namespace torvane
