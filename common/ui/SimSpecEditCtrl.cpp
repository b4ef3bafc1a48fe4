/*
 * A label that shows one specification field and opens the modal field editor over itself. Enter,
 * a click while focused, or a double click each post `kMsgOpenFieldEditor` to the control itself,
 * and `OnOpenEditor` runs the editor, with `editorOpen_` turning away repeat requests and keeping
 * the field's prompt in the status bar. When the editor ends, the label is repainted and its
 * parent is told through `kMsgFieldEditDone` whether OK was chosen. Status texts go to the field
 * host found from the control; `AttachSpec` must run before the text methods, which assert a bound
 * field.
 */
#include "common/ui/SimSpecEditCtrl.h"

#include "common/Assertion.h"
#include "common/SimSpec.h"
#include "common/ui/FieldHost.h"
#include "common/ui/SimSpecEditDlg.h"

namespace {

const char kAssertModule[] = "SimSpecEditCtrl";
const char kFocusPrompt[] = "Press Enter or Left Click to edit this parameter";
const char kIdleText[] = "Ready";

// Colour slots: background, text, focused background, focused text,
// disabled text, disabled shadow.
const int kBackgroundSlot = 0, kDerivedTextSlot = 4, kTextSlot = 5, kFocusedTextSlot = 6,
          kFocusedBackgroundSlot = 7, kDisabledTextSlot = 8, kDisabledShadowSlot = 9;

// Used on both sides of the staleness test, so leading or trailing blanks alone never count as a
// change.
CString Trimmed(const CString& text) {
    CString copy = text;
    copy.Trim();
    return copy;
}

}  // namespace

// An unset field goes through `FormatValue`, so no unit is appended to its placeholder text.
CString TextWithUnits(const CSimSpec& field) {
    CString text;
    if (field.IsSet())
        field.FormatWithUnits(text);
    else
        field.FormatValue(text);
    return text;
}

IMPLEMENT_DYNAMIC(CSimSpecEditCtrl, CPopUpStatic)

BEGIN_MESSAGE_MAP(CSimSpecEditCtrl, CPopUpStatic)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(kMsgOpenFieldEditor, OnOpenEditor)
END_MESSAGE_MAP()

bool CSimSpecEditCtrl::AttachSpec(CSimSpec* field, int editKind, UINT menuId) {
    editKind_ = editKind;
    // A derived field uses the derived text slot and needs no click notification; every editable
    // field must have `SS_NOTIFY`, because without it a static control lets mouse clicks pass
    // through and the click handlers never run.
    if (editKind == kFieldDerived) {
        SetColorSlots(kBackgroundSlot, kDerivedTextSlot, kFocusedBackgroundSlot, kFocusedTextSlot, kDisabledTextSlot,
                      kDisabledShadowSlot);
    } else {
        SetColorSlots(kBackgroundSlot, kTextSlot, kFocusedBackgroundSlot, kFocusedTextSlot, kDisabledTextSlot,
                      kDisabledShadowSlot);
        APP_ASSERT((GetStyle() & SS_NOTIFY) != 0);
    }
    APP_ASSERT(field != nullptr);
    field_ = field;
    menuId_ = menuId;
    // Rebinding clears any editor state left from an earlier field.
    editorOpen_ = false;
    const bool multiLine = field->IsMultiLine();
    if (multiLine) SetMultiLine();
    return multiLine;
}

bool CSimSpecEditCtrl::IsTextStale() const {
    if (field_ == nullptr) return false;
    CString shown;
    GetText(shown);
    // Always compares against the with-units form, whatever form the text was last set in: a field
    // formatting as "5 mm" against a shown " 5 mm " is not stale.
    return Trimmed(TextWithUnits(*field_)) != Trimmed(shown);
}

void CSimSpecEditCtrl::SetTextFromSpec(bool withUnits) {
    APP_ASSERT(field_ != nullptr);
    CString text;
    if (withUnits)
        text = TextWithUnits(*field_);
    else
        field_->FormatValue(text);
    SetText(text);
}

void CSimSpecEditCtrl::UpdateFromSpec(bool withUnits) {
    if (IsTextStale()) SetTextFromSpec(withUnits);
}

void CSimSpecEditCtrl::ShowStatus(const char* text) const {
    // Does nothing when the control has no field host.
    if (CFieldHost* host = FieldHostOf(this)) host->ShowStatusText(text);
}

void CSimSpecEditCtrl::OnSetFocus(CWnd* oldWnd) {
    CPopUpStatic::OnSetFocus(oldWnd);
    ShowStatus(kFocusPrompt);
}

void CSimSpecEditCtrl::OnKillFocus(CWnd* newWnd) {
    CPopUpStatic::OnKillFocus(newWnd);
    // Opening the editor takes the focus, so the field's prompt is kept while the editor is up
    // instead of being replaced by the idle text.
    if (!editorOpen_) ShowStatus(kIdleText);
}

void CSimSpecEditCtrl::PostOpenEditor() {
    // Posted, not called, so the editor opens only after the current key or mouse message has
    // returned; wParam carries this window, which the handler asserts.
    PostMessage(kMsgOpenFieldEditor, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

BOOL CSimSpecEditCtrl::PreTranslateMessage(MSG* msg) {
    // Enter edits the field; the dialog manager must not take it for the
    // default button.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && msg->hwnd == m_hWnd) {
        // Routes Enter straight to this control's `OnKeyDown`, which opens the editor.
        SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
        return TRUE;
    }
    return CPopUpStatic::PreTranslateMessage(msg);
}

void CSimSpecEditCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    // Enter opens the editor only while this control holds the keyboard focus.
    if (key == VK_RETURN && ::GetFocus() == m_hWnd) {
        PostOpenEditor();
        return;
    }
    CPopUpStatic::OnKeyDown(key, repeat, flags);
}

void CSimSpecEditCtrl::OnLButtonDown(UINT, CPoint) {
    // The first click only takes the focus; a second click opens the editor.
    if (::GetFocus() == m_hWnd)
        PostOpenEditor();
    else
        SetFocus();
}

void CSimSpecEditCtrl::OnLButtonDblClk(UINT, CPoint) {
    SetFocus();
    PostOpenEditor();
}

LRESULT CSimSpecEditCtrl::OnOpenEditor(WPARAM wParam, LPARAM) {
    APP_ASSERT(reinterpret_cast<HWND>(wParam) == m_hWnd);
    if (editorOpen_) return 0;  // a second request while the editor is up
    editorOpen_ = true;
    CString prompt;
    field_->GetPrompt(prompt);
    ShowStatus(prompt);
    // The editor is gone before the field repaints.
    bool ok = false;
    {
        // Only a typed field gets an editable entry; chosen and derived fields open it read-only.
        CSimSpecEditDlg editor(this, field_, editKind_ == kFieldTyped, menuId_);
        const INT_PTR result = editor.DoModal();
        APP_ASSERT(result != -1);
        ok = result == IDOK;
    }
    editorOpen_ = false;
    // The control may have been destroyed while the modal editor ran its message loop.
    if (::IsWindow(m_hWnd)) {
        CClientDC dc(this);
        CRect area;
        GetClientRect(&area);
        dc.FillSolidRect(&area, FieldColor(GetBackgroundSlot()));
        // The fill clears what the editor left over the label; its value is
        // painted again at once, whether or not the form rewrites it.
        Invalidate(FALSE);
        // lParam is 1 after OK and 0 after Cancel.
        GetParent()->PostMessage(kMsgFieldEditDone, reinterpret_cast<WPARAM>(m_hWnd), ok ? 1 : 0);
    }
    return 0;
}
