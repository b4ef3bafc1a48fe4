/*
 * Edits a cam's main specs on two copies, one timed seat to seat and one at 0.050 inch, reached
 * through seatToSeat_ and fiftyThou_. BindFields ties each duration field to its own copy and the
 * centre-line, lift and lobe-centre fields to the seat-to-seat copy. AfterEntry copies those
 * shared values into the 0.050-inch copy, recomputes valve events from the centres and refreshes
 * the owner. When a valve that had both events loses one, an error is posted and shown later by
 * OnEventsIncomplete; GetRowIds and GetNumberIds hand id tables to the base page.
 */
#include "torvane/ui/CamSpecsPropPage.h"

#include "common/ui/UtilDialogControls.h"
#include "torvane/res/CamSheetResources.h"
#include "torvane/services/ErrCode.h"

namespace torvane {

namespace {

// Label and field ids of each method's duration row; GetRowIds takes the count from the
// seat-to-seat table for either, so both tables must keep the same length.
const int kSeatToSeatRow[] = {IDC_CS_SEAT_DURATION_LABEL_IN, IDC_CS_SEAT_DURATION_IN, IDC_CS_SEAT_DURATION_LABEL_EX,
                              IDC_CS_SEAT_DURATION_EX};
const int kFiftyThouRow[] = {IDC_CS_FIFTY_DURATION_LABEL_IN, IDC_CS_FIFTY_DURATION_IN, IDC_CS_FIFTY_DURATION_LABEL_EX,
                             IDC_CS_FIFTY_DURATION_EX};

// Nine ids returned by GetNumberIds; the exhaust centre line is among them but is not bound, and
// ShowFields writes it instead.
const int kNumberFields[] = {IDC_CS_SEAT_DURATION_IN, IDC_CS_FIFTY_DURATION_IN, IDC_CS_INTAKE_CENTERLINE,
                             IDC_CS_INTAKE_LIFT,      IDC_CS_SEAT_DURATION_EX,  IDC_CS_FIFTY_DURATION_EX,
                             IDC_CS_EXHAUST_CENTERLINE, IDC_CS_EXHAUST_LIFT,   IDC_CS_LOBE_CENTER};

// A valve has usable events only when both its opening and its closing are set.
bool BothSet(const CFloatPtSpec& a, const CFloatPtSpec& b) { return a.IsSet() && b.IsSet(); }

}  // namespace

IMPLEMENT_DYNCREATE(CCamSpecsPropPage, CCamCopiesPage)

BEGIN_MESSAGE_MAP(CCamSpecsPropPage, CCamCopiesPage)
ON_BN_CLICKED(IDC_CS_SEAT_TO_SEAT, OnSeatToSeat)
ON_BN_CLICKED(IDC_CS_FIFTY_THOU, OnFiftyThou)
ON_CONTROL_RANGE(EN_SETFOCUS, IDC_CS_SEAT_DURATION_IN, IDC_CS_LOBE_CENTER, OnFieldSetFocus)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_CS_SEAT_DURATION_IN, IDC_CS_LOBE_CENTER, OnFieldKillFocus)
ON_MESSAGE(kMsgEventsIncomplete, OnEventsIncomplete)
END_MESSAGE_MAP()

CCamSpecsPropPage::CCamSpecsPropPage()
    : CCamCopiesPage(IDD_CAM_SPECS, {IDC_CS_HELP, IDC_CS_SEAT_TO_SEAT, IDC_CS_FIFTY_THOU, IDC_CS_NOTE}) {}

// Both copy pointers must be set before this runs, since each binding takes a member's address.
void CCamSpecsPropPage::BindFields() {
    entry_.Bind(IDC_CS_SEAT_DURATION_IN, &seatToSeat_->intakeDuration);
    entry_.Bind(IDC_CS_FIFTY_DURATION_IN, &fiftyThou_->intakeDuration);
    entry_.Bind(IDC_CS_INTAKE_CENTERLINE, &seatToSeat_->intakeCenterline);
    entry_.Bind(IDC_CS_INTAKE_LIFT, &seatToSeat_->intakeLift);
    entry_.Bind(IDC_CS_SEAT_DURATION_EX, &seatToSeat_->exhaustDuration);
    entry_.Bind(IDC_CS_FIFTY_DURATION_EX, &fiftyThou_->exhaustDuration);
    entry_.Bind(IDC_CS_EXHAUST_LIFT, &seatToSeat_->exhaustLift);
    entry_.Bind(IDC_CS_LOBE_CENTER, &seatToSeat_->lobeCenterAngle);
}

void CCamSpecsPropPage::GetNumberIds(const int*& ids, int& count) const {
    ids = kNumberFields;
    count = static_cast<int>(sizeof kNumberFields / sizeof kNumberFields[0]);
}

// The exhaust centre line and the overlap have no binding, so they are written after the base
// page's fields, the overlap from the owner's active cam.
void CCamSpecsPropPage::ShowFields() {
    CCamCopiesPage::ShowFields();
    UtilSetItemSpecText(this, IDC_CS_EXHAUST_CENTERLINE, seatToSeat_->exhaustCenterline);
    UtilSetItemSpecText(this, IDC_CS_OVERLAP, owner_->GetActiveCam()->valveOverlap);
}

void CCamSpecsPropPage::GetRowIds(int method, const int*& ids, int& count) const {
    ids = method == kSeatToSeat ? kSeatToSeatRow : kFiftyThouRow;
    count = static_cast<int>(sizeof kSeatToSeatRow / sizeof kSeatToSeatRow[0]);
}

void CCamSpecsPropPage::EnableControls(BOOL enable) {
    for (int id : {IDC_CS_SEAT_TO_SEAT, IDC_CS_FIFTY_THOU, IDC_CS_SEAT_DURATION_IN, IDC_CS_FIFTY_DURATION_IN,
                   IDC_CS_INTAKE_CENTERLINE, IDC_CS_INTAKE_LIFT, IDC_CS_SEAT_DURATION_EX, IDC_CS_FIFTY_DURATION_EX,
                   IDC_CS_EXHAUST_CENTERLINE, IDC_CS_EXHAUST_LIFT, IDC_CS_LOBE_CENTER, IDC_CS_HELP})
        GetDlgItem(id)->EnableWindow(enable);
    // Enabled again, the inactive method's row follows the ramp-rate mode.
    if (enable) EnableRows();
}

// Events are recomputed only when the centres pass ValidateCenters; otherwise the copy keeps its
// events. The lost flags are only ever raised, so two calls add up. Example: intake had IVO and
// IVC set, after the recompute IVC is unset, so lostIntake becomes true.
void CCamSpecsPropPage::DeriveEvents(Cam& copy, bool& lostIntake, bool& lostExhaust) {
    const bool intakeBefore = BothSet(copy.primary.ivo, copy.primary.ivc);
    const bool exhaustBefore = BothSet(copy.primary.evo, copy.primary.evc);
    unsigned short code = 0;
    if (copy.ValidateCenters(code)) copy.ComputeEventsFromCenters();
    lostIntake = lostIntake || (intakeBefore && !BothSet(copy.primary.ivo, copy.primary.ivc));
    lostExhaust = lostExhaust || (exhaustBefore && !BothSet(copy.primary.evo, copy.primary.evc));
}

// Only the two 0.050-inch duration fields edit the 0.050-inch copy; every other field edits the
// seat-to-seat copy, whose lead flag is raised when the value changed.
void CCamSpecsPropPage::AfterEntry(int id, bool changed) {
    const bool fiftyThouField = id == IDC_CS_FIFTY_DURATION_IN || id == IDC_CS_FIFTY_DURATION_EX;
    Cam& copy = fiftyThouField ? *fiftyThou_ : *seatToSeat_;
    if (changed) SetLeadFlag(copy, true);

    // The centre line, lobe centre and lifts belong to both copies; the
    // 0.050-inch copy takes them before its events are derived, so that the
    // copy the dialog shows is never stale.
    bool shared = false;
    switch (id) {
    case IDC_CS_INTAKE_CENTERLINE:
        shared = CopyValue(seatToSeat_->intakeCenterline, fiftyThou_->intakeCenterline);
        break;
    case IDC_CS_LOBE_CENTER:
        shared = CopyValue(seatToSeat_->lobeCenterAngle, fiftyThou_->lobeCenterAngle);
        break;
    case IDC_CS_INTAKE_LIFT: shared = CopyValue(seatToSeat_->intakeLift, fiftyThou_->intakeLift); break;
    case IDC_CS_EXHAUST_LIFT: shared = CopyValue(seatToSeat_->exhaustLift, fiftyThou_->exhaustLift); break;
    default: break;
    }
    // shared is what CopyValue returned for the entered field.
    if (shared) SetLeadFlag(*fiftyThou_, true);

    bool lostIntake = false, lostExhaust = false;
    DeriveEvents(copy, lostIntake, lostExhaust);
    // Only a new centre line or lobe centre re-derives the 0.050-inch copy's events; a shared lift
    // is copied without it.
    if (shared && (id == IDC_CS_INTAKE_CENTERLINE || id == IDC_CS_LOBE_CENTER))
        DeriveEvents(*fiftyThou_, lostIntake, lostExhaust);
    // Posted, so each error box appears only after this entry and the owner's refresh have
    // finished.
    if (lostIntake) PostMessage(kMsgEventsIncomplete, kErrCamIntakeEventLimits);
    if (lostExhaust) PostMessage(kMsgEventsIncomplete, kErrCamExhaustEventLimits);
    owner_->UpdateControls(nullptr);
}

// Shows the error code carried in WPARAM.
LRESULT CCamSpecsPropPage::OnEventsIncomplete(WPARAM code, LPARAM) {
    ErrCodeShowError(static_cast<unsigned short>(code));
    return 0;
}

}  // namespace torvane
