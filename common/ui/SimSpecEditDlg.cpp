/*
 * The single field editor, a modal dialog laid over the control that shows the field.
 * `SetFieldEditorResources` must be called before any editor is made, because the constructor
 * picks its template and control ids from those globals. The constructor records the editor in
 * `g_openEditor` and the destructor clears it, so at most one exists at a time, and a choice-menu
 * command can reach it through `PostCommitToOpenEditor`. `OnInitDialog` builds the choice button,
 * sets the bitmaps, places the box and fills in the value. `OnOK` parses typed text and has the
 * host store it, while a commit request ends the dialog without parsing.
 */
#include "common/ui/SimSpecEditDlg.h"

#include "common/Assertion.h"
#include "common/SimSpec.h"
#include "common/ui/FieldHost.h"

namespace {

const char kAssertModule[] = "SimSpecEditDlg";

// Dialog templates and ids copied by `SetFieldEditorResources`; they stay zero until that call.
FieldEditorResources g_resources = {};
// The editor being constructed or run, or null; set only in the constructor and cleared only in
// the destructor.
CSimSpecEditDlg* g_openEditor = nullptr;

// The dialog's left edge sits this far left of the control's.
const int kLeftOverhang = 8;

}  // namespace

void SetFieldEditorResources(const FieldEditorResources& resources) { g_resources = resources; }

IMPLEMENT_DYNAMIC(CSimSpecEditDlg, CDialog)

BEGIN_MESSAGE_MAP(CSimSpecEditDlg, CDialog)
    ON_MESSAGE(kMsgCommitFieldEdit, OnCommitRequest)
    ON_WM_ERASEBKGND()
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

CSimSpecEditDlg::CSimSpecEditDlg(CWnd* control, CSimSpec* field, bool typed, UINT menuId)
    : CDialog(field->IsMultiLine() ? g_resources.multiLineTemplate : g_resources.oneLineTemplate,
              control->GetParent()),
      control_(control),
      field_(field),
      typed_(typed),
      multiLine_(field->IsMultiLine()),
      menuId_(menuId),
      editId_(multiLine_ ? g_resources.multiLineEdit : g_resources.oneLineEdit) {
    APP_ASSERT(control != nullptr && field != nullptr);
    // A second editor while one is alive fails this assertion.
    APP_ASSERT(g_openEditor == nullptr);
    g_openEditor = this;
}

CSimSpecEditDlg::~CSimSpecEditDlg() {
    // The bitmaps are loaded in `OnInitDialog`, so destroying an editor that was never shown fails
    // this assertion.
    APP_ASSERT(okBitmap_.m_hObject != nullptr && cancelBitmap_.m_hObject != nullptr);
    okBitmap_.DeleteObject();
    cancelBitmap_.DeleteObject();
    APP_ASSERT(g_openEditor == this);
    g_openEditor = nullptr;
}

bool CSimSpecEditDlg::IsEditorOpen() { return g_openEditor != nullptr; }

CSimSpecEditDlg* CSimSpecEditDlg::GetOpenEditor() { return g_openEditor; }

void CSimSpecEditDlg::PostCommitToOpenEditor() {
    // The editor must exist and have a window, since a message can only be posted once the dialog
    // is up.
    APP_ASSERT(g_openEditor != nullptr && g_openEditor->m_hWnd != nullptr);
    g_openEditor->PostMessage(kMsgCommitFieldEdit, 0, 0);
}

BOOL CSimSpecEditDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!multiLine_) {
        CFieldHost* host = FieldHostOf(control_);
        // The host's own menu for this id is tried first; a zero id or a missing host falls back
        // to the menu resource.
        HMENU choices = menuId_ != 0 && host != nullptr ? host->MakeChoiceMenu(menuId_) : nullptr;
        if (choices == nullptr) {
            CMenu menus;
            // A field with no menu id still gets a pop-up, taken from the no-choices menu.
            const UINT menuId = menuId_ != 0 ? menuId_ : g_resources.noChoicesMenu;
            APP_ASSERT(menus.LoadMenu(menuId));
            choices = ::GetSubMenu(menus.m_hMenu, 0);
            APP_ASSERT(choices != nullptr);
            // The button takes the pop-up as its own; the rest of the menu goes.
            ::RemoveMenu(menus.m_hMenu, 0, MF_BYPOSITION);
            menus.DestroyMenu();
        }
        menuButton_.AttachMenuButton(g_resources.choiceButton, this, choices);
        // The button is disabled when the field has no choice menu, though it still holds the
        // fallback pop-up.
        if (menuId_ == 0) menuButton_.EnableWindow(FALSE);
    }
    okBitmap_.LoadBitmap(g_resources.okBitmap);
    cancelBitmap_.LoadBitmap(g_resources.cancelBitmap);
    APP_ASSERT(okBitmap_.m_hObject != nullptr && cancelBitmap_.m_hObject != nullptr);
    SendDlgItemMessage(g_resources.okButton, BM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(okBitmap_.m_hObject));
    SendDlgItemMessage(IDCANCEL, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(cancelBitmap_.m_hObject));
    PlaceOverControl();

    CString text;
    field_->FormatValue(text);
    SetDlgItemText(editId_, text);
    // Chosen and derived fields show the value but accept no typing.
    if (!typed_) SendDlgItemMessage(editId_, EM_SETREADONLY, TRUE, 0);
    return TRUE;
}

void CSimSpecEditDlg::PlaceOverControl() {
    CRect control, dialog;
    control_->GetWindowRect(&control);
    GetWindowRect(&dialog);
    int top = control.top;
    // Centres the box vertically on a shorter control: a control 20 high and a box 40 high raise
    // the top by 10; a taller control aligns the two tops.
    if (control.Height() < dialog.Height()) top -= (dialog.Height() - control.Height()) / 2;
    // Only moved, never resized, and it does not take activation here.
    SetWindowPos(nullptr, control.left - kLeftOverhang, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSimSpecEditDlg::OnOK() {
    if (typed_) {
        CString text;
        GetDlgItemText(editId_, text);
        text.Trim();
        // Recorded before parsing, so it holds the text even when parsing fails.
        enteredText_ = text;
        if (!field_->ParseAndSet(text, true)) {
            ::Beep(0, 0);
            GetDlgItem(editId_)->SetFocus();
            return;
        }
        CFieldHost* host = FieldHostOf(control_);
        APP_ASSERT(host != nullptr);
        // A nonzero result from the host cancels the whole edit, although the field was already
        // set by `ParseAndSet`.
        if (host->StoreTypedText(*field_, text) != 0) {  // the host refused the change
            OnCancel();
            return;
        }
    }
    accepted_ = true;
    EndDialog(IDOK);
}

void CSimSpecEditDlg::OnCancel() {
    accepted_ = false;
    EndDialog(IDCANCEL);
}

BOOL CSimSpecEditDlg::OnCmdMsg(UINT id, int code, void* extra, CmdHandlerInfo* handlerInfo) {
    if (code == CN_COMMAND && id == g_resources.okButton && extra == nullptr) {
        // A non-null `handlerInfo` only asks whether the command is handled, so TRUE is returned
        // without running `OnOK`.
        if (handlerInfo == nullptr) OnOK();
        return TRUE;
    }
    return CDialog::OnCmdMsg(id, code, extra, handlerInfo);
}

LRESULT CSimSpecEditDlg::OnCommitRequest(WPARAM, LPARAM) {
    // A choice from the menu has already stored the field; the edit still
    // shows the old text, which must not be parsed over it.
    accepted_ = true;
    EndDialog(IDOK);
    return 0;
}

BOOL CSimSpecEditDlg::OnEraseBkgnd(CDC* dc) {
    CRect area;
    GetClientRect(&area);
    // The client area is painted black instead of the default dialog colour.
    dc->FillSolidRect(&area, RGB(0, 0, 0));
    return TRUE;
}

void CSimSpecEditDlg::OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu) {
    CDialog::OnInitMenuPopup(popup, index, sysMenu);
    if (sysMenu) return;
    // The system menu is skipped; the host prepares the choice pop-up each time it opens.
    if (CFieldHost* host = FieldHostOf(control_)) host->PrepareChoiceMenu(popup);
}
