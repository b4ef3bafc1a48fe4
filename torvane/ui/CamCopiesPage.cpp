/*
 * A property page that edits values of the two cam copies owned by a `CCamSheetOwner`.
 * `SetOwnerDialog` must run once, before the page window exists: it fetches the seat-to-seat and
 * 0.050-inch copies and binds their fields. `OnInitDialog` subclasses the number edits listed by
 * `GetNumberIds` and fills the controls. The timing-method radios change the owner's method and
 * ask it to refresh. An accepted entry is handed to `AfterEntry` with whether the field changed.
 */
#include "torvane/ui/CamCopiesPage.h"

#include "common/Assertion.h"
#include "common/ui/UtilDialogControls.h"

namespace torvane {

namespace {
const char kAssertModule[] = "CamCopiesPage";
}  // namespace

IMPLEMENT_DYNAMIC(CCamCopiesPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CCamCopiesPage, CPropertyPage)
ON_MESSAGE(kMsgFieldRejected, OnFieldRejected)
END_MESSAGE_MAP()

CCamCopiesPage::CCamCopiesPage(UINT templateId, const PageIds& ids)
    : CPropertyPage(templateId), entry_(this, ids.help), ids_(ids) {}

void CCamCopiesPage::SetOwnerDialog(CCamSheetOwner* owner) {
    // Accepts only one owner for the page's lifetime.
    APP_ASSERT(owner != nullptr && owner_ == nullptr);
    owner_ = owner;
    seatToSeat_ = owner->GetSeatToSeatCam();
    fiftyThou_ = owner->Get050InchCam();
    APP_ASSERT(seatToSeat_ != nullptr && fiftyThou_ != nullptr);
    BindFields();
}

BOOL CCamCopiesPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    APP_ASSERT(owner_ != nullptr);
    CWnd* help = GetDlgItem(ids_.help);
    APP_ASSERT(help != nullptr);
    // Keeps the resource's help text, so it can be restored after each entry replaces it.
    help->GetWindowText(helpText_);
    const int* numberIds = nullptr;
    int count = 0;
    GetNumberIds(numberIds, count);
    // `numberFields_` has `kMaxNumberFields` slots, so a longer id list would overrun it.
    APP_ASSERT(count <= kMaxNumberFields);
    for (int i = 0; i < count; ++i) numberFields_[i].SubclassDlgItem(static_cast<UINT>(numberIds[i]), this);
    UpdateControls();
    GetDlgItem(owner_->GetTimingMethod() == kSeatToSeat ? ids_.seatToSeatRadio : ids_.fiftyThouRadio)->SetFocus();
    // Focus was placed on the active method's radio button, so `FALSE` keeps it there.
    return FALSE;
}

void CCamCopiesPage::UpdateControls() {
    // The owner may refresh its pages before this page's window has been created. In that case
    // nothing is drawn.
    if (GetSafeHwnd() == nullptr) return;
    ShowFields();
    const bool seatToSeat = owner_->GetTimingMethod() == kSeatToSeat;
    CheckDlgButton(ids_.seatToSeatRadio, seatToSeat ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(ids_.fiftyThouRadio, seatToSeat ? BST_UNCHECKED : BST_CHECKED);
    EnableRows();
    GetDlgItem(ids_.note)->ShowWindow(owner_->IsAutoRampRate() ? SW_SHOW : SW_HIDE);
}

void CCamCopiesPage::EnableRows() {
    const bool automatic = owner_->IsAutoRampRate();
    const int active = owner_->GetTimingMethod();
    for (int method : {kSeatToSeat, kFiftyThou}) {
        const int* ids = nullptr;
        int count = 0;
        GetRowIds(method, ids, count);
        // `==` binds before `||`. A row is enabled when its method is the active one, or for both
        // methods while the ramp rate is automatic.
        const BOOL enable = method == active || automatic ? TRUE : FALSE;
        for (int i = 0; i < count; ++i) GetDlgItem(ids[i])->EnableWindow(enable);
    }
}

bool CCamCopiesPage::CopyValue(const CFloatPtSpec& from, CFloatPtSpec& to) {
    // Counts a change of set state or of value as a change. For example, copying an unset value
    // over a set one returns true.
    const bool changed = from.IsSet() != to.IsSet() || (from.IsSet() && from.GetValue() != to.GetValue());
    if (from.IsSet())
        to.SetValue(from.GetValue());
    else
        to.Clear();
    return changed;
}

void CCamCopiesPage::OnSeatToSeat() { OnMethodClicked(kSeatToSeat); }

void CCamCopiesPage::OnFiftyThou() { OnMethodClicked(kFiftyThou); }

void CCamCopiesPage::OnMethodClicked(int method) {
    const int before = owner_->GetTimingMethod();
    owner_->SetTimingMethod(method);
    // Switching method marks both copies modified. Clicking the already-active method marks
    // nothing.
    if (method != before) {
        SetLeadFlag(*seatToSeat_, true);
        SetLeadFlag(*fiftyThou_, true);
    }
    EnableRows();
    // `nullptr` asks the owner to refresh every page, including this one.
    owner_->UpdateControls(nullptr);
}

void CCamCopiesPage::OnFieldSetFocus(UINT id) {
    if (entry_.IsBound(static_cast<int>(id))) entry_.OnSetFocus(static_cast<int>(id));
}

void CCamCopiesPage::OnFieldKillFocus(UINT uid) {
    const int id = static_cast<int>(uid);
    if (!entry_.IsBound(id)) return;
    // Clearing the modified flag first makes `IsModified` report this entry alone.
    entry_.SetModified(false);
    if (entry_.OnKillFocus(id) == CFieldEntry::kAccepted) AfterEntry(id, entry_.IsModified());
    // The help text restored after every kill-focus, whether the entry was accepted or not.
    UtilSetItemTextString(this, ids_.help, helpText_);
}

LRESULT CCamCopiesPage::OnFieldRejected(WPARAM id, LPARAM) { return CFieldEntry::OnFieldRejected(this, id); }

}  // namespace torvane
