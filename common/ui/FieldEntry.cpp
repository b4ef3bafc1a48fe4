/*
 * Keeps a list of bindings from edit-control ids to float fields and routes each focus event
 * through it. OnSetFocus selects the text and shows the field's prompt. OnKillFocus parses typed
 * text into the bound field or posts kMsgFieldRejected. BeginCommit moves the focus to the commit
 * button so that a pending kill-focus runs before the caller reads the commit flag. Find is the
 * only lookup, a linear search by id. The bindings point at fields they do not own, so a replaced
 * working copy has to be rebound.
 */
#include "common/ui/FieldEntry.h"

#include "common/Assertion.h"
#include "common/SimSpec.h"
#include "common/ui/UtilDialogControls.h"

namespace {
const char kAssertModule[] = "FieldEntry";
}  // namespace

void CFieldEntry::Bind(int id, CFloatPtSpec* field, bool rewrite) {
    // Each id binds once: binding a second field to an id that is already bound asserts.
    APP_ASSERT(field != nullptr && Find(id) == nullptr);
    bindings_.push_back({id, field, kNotRounded, rewrite});
}

void CFieldEntry::BindRounded(int id, CFloatPtSpec* field, int decimals, bool rewrite) {
    // Decimals must be zero or more, because kNotRounded (-1) marks a binding parsed without
    // rounding.
    APP_ASSERT(field != nullptr && decimals >= 0 && Find(id) == nullptr);
    bindings_.push_back({id, field, decimals, rewrite});
}

void CFieldEntry::Rebind(int id, CFloatPtSpec* field) {
    Binding* binding = Find(id);
    APP_ASSERT(binding != nullptr && field != nullptr);
    binding->field = field;
}

const CFieldEntry::Binding* CFieldEntry::Find(int id) const {
    for (const Binding& binding : bindings_)
        if (binding.id == id) return &binding;
    return nullptr;
}

CFieldEntry::Binding* CFieldEntry::Find(int id) {
    // The non-const overload reuses the const search and casts the const away, which is well
    // defined because the call started on a non-const object.
    return const_cast<Binding*>(static_cast<const CFieldEntry*>(this)->Find(id));
}

void CFieldEntry::ShowAll() {
    for (const Binding& binding : bindings_) ShowBinding(binding);
}

void CFieldEntry::Show(int id) {
    const Binding* binding = Find(id);
    APP_ASSERT(binding != nullptr);
    ShowBinding(*binding);
}

void CFieldEntry::ShowBinding(const Binding& binding) {
    UtilSetItemSpecText(dialog_, binding.id, *binding.field);
}

void CFieldEntry::OnSetFocus(int id) const {
    const Binding* binding = Find(id);
    APP_ASSERT(binding != nullptr);
    UtilSelectAllText(dialog_, id);
    if (helpId_ != 0) UtilSetItemPrompt(dialog_, helpId_, *binding->field);
}

CFieldEntry::Outcome CFieldEntry::OnKillFocus(int id) {
    Binding* binding = Find(id);
    APP_ASSERT(binding != nullptr);
    CString text;
    // Empty or blank text leaves the field untouched and returns kLeftEmpty, without changing
    // entryAccepted_ or modified_.
    if (!UtilGetItemTextTrimmed(dialog_, id, text)) return kLeftEmpty;
    // A control the user has not typed into since the program last wrote it
    // shows the field's value as formatted: reading it back would only round
    // the stored value. Anything typed, the shown value typed back included,
    // is parsed.
    if (!UserTypedInto(id)) {
        entryAccepted_ = true;
        return kAccepted;
    }

    CFloatPtSpec& field = *binding->field;
    // The state before parsing is kept so that modified_ is set only on a real change: with 10.0
    // stored and "10" typed, both floats are equal and modified_ stays as it was.
    const bool wasSet = field.IsSet();
    const float before = field.GetValue();

    const bool parsed = binding->decimals != kNotRounded ? field.ParseAndSetRounded(text, binding->decimals)
                                                          : field.ParseAndSet(text, false);
    if (!parsed) {
        // Clearing commit_ makes a BeginCommit whose focus move caused this kill-focus return
        // false.
        dialog_->PostMessage(kMsgFieldRejected, static_cast<WPARAM>(id), 0);
        entryAccepted_ = false;
        commit_ = false;
        return kRejected;
    }
    if (binding->rewrite) ShowBinding(*binding);
    else dialog_->SendDlgItemMessage(id, EM_SETMODIFY, FALSE);  // the entry is taken
    entryAccepted_ = true;
    if (!wasSet || field.GetValue() != before) modified_ = true;
    return kAccepted;
}

bool CFieldEntry::UserTypedInto(int id) const {
    // Writing a control's text clears its edit-modified flag; typing, pasting
    // or deleting sets it.
    return dialog_->SendDlgItemMessage(id, EM_GETMODIFY) != 0;
}

bool CFieldEntry::BeginCommit(int buttonId) {
    commit_ = true;
    CWnd* button = dialog_->GetDlgItem(buttonId);
    APP_ASSERT(button != nullptr);
    // Moving the focus makes the edit that had it run its kill-focus before SetFocus returns, and
    // that may clear commit_. When the button already has the focus, no kill-focus is pending.
    if (CWnd::GetFocus() != button) button->SetFocus();
    return commit_;
}

LRESULT CFieldEntry::OnFieldRejected(CWnd* dialog, WPARAM id) {
    UtilBeepAndFocus(dialog, static_cast<int>(id));
    return 0;
}
