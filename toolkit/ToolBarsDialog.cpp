/*
 * Provides the toolbar customise UI: a small dialog asking for a new toolbar's name, a property
 * page listing the manager's toolbars with visibility checks, a name box and look options, and a
 * modal dialog form of that page. The page's list stores each bar's id as item data in id order,
 * and bars are looked up again by id through the manager instead of being held by pointer. On init
 * the page registers as a listener, sets the current dialog and enters customise mode;
 * EndCustomise undoes all of that on destroy or when the dialog finishes. WM_BARNOTIFY messages
 * keep the list in step with bars created, destroyed, shown or hidden elsewhere.
 */
#include "ToolBarsDialog.h"

#include "CustomToolBar.h"
#include "FrameWnd.h"
#include "ToolBarManager.h"
#include "ToolkitResources.h"

// --- New Toolbar ------------------------------------------------------------

BEGIN_MESSAGE_MAP(SECNewToolBarDialog, CDialog)
    ON_EN_CHANGE(IDC_SEC_NEWTOOLBAR_NAME, OnNameChange)
END_MESSAGE_MAP()

SECNewToolBarDialog::SECNewToolBarDialog(CWnd* parent) : CDialog(IDD_SEC_NEWTOOLBAR, parent) {}

// Limits the name box to kMaxTitle characters, fills it with any preset m_strName, and calls
// OnNameChange once so OK starts disabled for an empty name.
BOOL SECNewToolBarDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SendDlgItemMessage(IDC_SEC_NEWTOOLBAR_NAME, EM_LIMITTEXT, SECToolBarManager::kMaxTitle, 0);
    SetDlgItemText(IDC_SEC_NEWTOOLBAR_NAME, m_strName);
    OnNameChange();
    return TRUE;
}

// OK is enabled only while the name box holds text.
void SECNewToolBarDialog::OnNameChange() {
    CString name;
    GetDlgItemText(IDC_SEC_NEWTOOLBAR_NAME, name);
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(!name.IsEmpty());
}

// The name is cut to kMaxTitle; an empty name keeps the dialog open.
void SECNewToolBarDialog::OnOK() {
    GetDlgItemText(IDC_SEC_NEWTOOLBAR_NAME, m_strName);
    m_strName = m_strName.Left(SECToolBarManager::kMaxTitle);
    if (m_strName.IsEmpty()) return;
    CDialog::OnOK();
}

// --- Toolbars page ------------------------------------------------------------

IMPLEMENT_DYNAMIC(SECToolBarsPage, CPropertyPage)

const UINT SECToolBarsPage::WM_TOOLBARSTYLECHANGING = ::RegisterWindowMessageA("WM_TOOLBARSTYLECHANGING");

BEGIN_MESSAGE_MAP(SECToolBarsPage, CPropertyPage)
    ON_CONTROL(CLBN_CHKCHANGE, IDC_SEC_TOOLBAR_LIST, OnCheckChange)
    ON_LBN_SELCHANGE(IDC_SEC_TOOLBAR_LIST, OnSelectionChange)
    ON_EN_KILLFOCUS(IDC_SEC_TOOLBAR_NAME, OnNameKillFocus)
    ON_BN_CLICKED(IDC_SEC_TOOLBAR_NEW, OnNew)
    ON_BN_CLICKED(IDC_SEC_TOOLBAR_RESET, OnResetOrDelete)
    ON_BN_CLICKED(IDC_SEC_TOOLBAR_TOOLTIPS, OnToolTips)
    ON_BN_CLICKED(IDC_SEC_TOOLBAR_COOLLOOK, OnCoolLook)
    ON_BN_CLICKED(IDC_SEC_TOOLBAR_LARGE, OnLargeButtons)
    ON_REGISTERED_MESSAGE(SECToolBarManager::WM_BARNOTIFY, OnBarNotify)
    ON_REGISTERED_MESSAGE(SECToolBarsPage::WM_TOOLBARSTYLECHANGING, OnStyleChanging)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

SECToolBarsPage::SECToolBarsPage(SECToolBarManager* manager)
    : CPropertyPage(IDD_SEC_TOOLBARS), m_pManager(manager) {}

BOOL SECToolBarsPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_barList.SubclassDlgItem(IDC_SEC_TOOLBAR_LIST, this);
    // In a sheet the sheet's own buttons end it.
    if (CWnd* close = GetDlgItem(IDC_SEC_TOOLBAR_CLOSE)) close->ShowWindow(SW_HIDE);
    CheckDlgButton(IDC_SEC_TOOLBAR_TOOLTIPS, m_pManager->GetToolTips() ? BST_CHECKED : BST_UNCHECKED);
    ShowLook();
    SendDlgItemMessage(IDC_SEC_TOOLBAR_NAME, EM_LIMITTEXT, SECToolBarManager::kMaxTitle, 0);
    FillList();
    m_pManager->AddListener(m_hWnd);
    // A button dropped over the sheet (or dialog) is taken back.
    m_pManager->SetCurrentDialog(::GetAncestor(m_hWnd, GA_ROOT));
    // EnterCustomise disables the frame's other windows, SetCustomiseMode puts the bars into
    // customising, and m_bCustomising lets EndCustomise undo both exactly once.
    m_pManager->EnterCustomise();
    m_pManager->SetCustomiseMode(TRUE);
    m_bCustomising = TRUE;
    // The first bar, if any, is selected so the name box and the reset button start filled in.
    if (m_barList.GetCount() > 0) m_barList.SetCurSel(0);
    RefreshSelection();
    return TRUE;
}

void SECToolBarsPage::ShowLook() {
    CheckDlgButton(IDC_SEC_TOOLBAR_COOLLOOK, m_pManager->GetCoolLook() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SEC_TOOLBAR_LARGE, m_pManager->GetLargeButtons() ? BST_CHECKED : BST_UNCHECKED);
}

// Linear search over the ids stored as item data; -1 when the bar has no entry.
int SECToolBarsPage::FindEntry(UINT barId) const {
    for (int i = 0; i < m_barList.GetCount(); ++i)
        if (static_cast<UINT>(m_barList.GetItemData(i)) == barId) return i;
    return -1;
}

// Inserts before the first entry whose id is not smaller, keeping the list in id order like
// GetBars. InsertString returns the index actually used, and the data and check are set on that
// index.
int SECToolBarsPage::InsertEntry(SECCustomToolBar* bar) {
    int at = 0;
    while (at < m_barList.GetCount() && static_cast<UINT>(m_barList.GetItemData(at)) < bar->GetBarId()) ++at;
    CString title;
    bar->GetWindowText(title);
    at = m_barList.InsertString(at, title);
    m_barList.SetItemData(at, bar->GetBarId());
    m_barList.SetCheck(at, bar->IsWindowVisible() ? 1 : 0);
    return at;
}

// Rebuilds the list from scratch; GetBars already returns the bars sorted by id.
void SECToolBarsPage::FillList() {
    m_barList.ResetContent();
    for (SECCustomToolBar* bar : m_pManager->GetBars()) InsertEntry(bar);
}

// The bar is looked up again by its id, so a bar destroyed since the list was filled gives null
// rather than a stale pointer.
SECCustomToolBar* SECToolBarsPage::SelectedBar() const {
    const int selected = m_barList.GetCurSel();
    if (selected < 0) return nullptr;
    const UINT id = static_cast<UINT>(m_barList.GetItemData(selected));
    for (SECCustomToolBar* bar : m_pManager->GetBars())
        if (bar->GetBarId() == id) return bar;
    return nullptr;
}

// Only user toolbars can be renamed or deleted: for them the name box and label are enabled and
// the button reads Delete; other bars get Reset. With no selection the name is cleared and the
// button disabled.
void SECToolBarsPage::RefreshSelection() {
    SECCustomToolBar* bar = SelectedBar();
    const BOOL user = bar != nullptr && SECToolBarManager::IsUserBarId(bar->GetBarId());
    CString title;
    if (bar != nullptr) bar->GetWindowText(title);
    SetDlgItemText(IDC_SEC_TOOLBAR_NAME, title);
    if (CWnd* name = GetDlgItem(IDC_SEC_TOOLBAR_NAME)) name->EnableWindow(user);
    if (CWnd* label = GetDlgItem(IDC_SEC_TOOLBAR_NAME_LABEL)) label->EnableWindow(user);
    CString caption;
    caption.LoadString(user ? IDS_SEC_TOOLBAR_DELETE : IDS_SEC_TOOLBAR_RESET);
    SetDlgItemText(IDC_SEC_TOOLBAR_RESET, caption);
    if (CWnd* reset = GetDlgItem(IDC_SEC_TOOLBAR_RESET)) reset->EnableWindow(bar != nullptr);
    // Clearing the modify flag keeps text set here from being taken as a rename when the box later
    // loses focus.
    SendDlgItemMessage(IDC_SEC_TOOLBAR_NAME, EM_SETMODIFY, FALSE, 0);
}

void SECToolBarsPage::OnSelectionChange() { RefreshSelection(); }

// Applies a check change to the selected bar's visibility. The menu bar cannot be hidden, so its
// check is put back.
void SECToolBarsPage::OnCheckChange() {
    const int selected = m_barList.GetCurSel();
    SECCustomToolBar* bar = SelectedBar();
    if (bar == nullptr) return;
    if (bar->GetBarId() == SEC_IDW_MENUBAR) {
        m_barList.SetCheck(selected, 1);  // the menu bar stays
        return;
    }
    // With delay FALSE the bar is shown or hidden at once; RecalcLayout then lays the frame out
    // again.
    m_pManager->GetFrame()->ShowControlBar(bar, m_barList.GetCheck(selected) != 0, FALSE);
    m_pManager->GetFrame()->RecalcLayout();
}

// Renames only when the text was edited, going by the edit's modify flag, and the selected bar is
// a user toolbar.
void SECToolBarsPage::OnNameKillFocus() {
    if (!SendDlgItemMessage(IDC_SEC_TOOLBAR_NAME, EM_GETMODIFY, 0, 0)) return;
    SECCustomToolBar* bar = SelectedBar();
    if (bar == nullptr || !SECToolBarManager::IsUserBarId(bar->GetBarId())) return;
    CString name;
    GetDlgItemText(IDC_SEC_TOOLBAR_NAME, name);
    name = name.Left(SECToolBarManager::kMaxTitle);
    bar->SetWindowText(name);
    // The entry is written again in place, with its check and selection.
    const int at = m_barList.GetCurSel();
    const int check = m_barList.GetCheck(at);
    m_barList.DeleteString(static_cast<UINT>(at));
    m_barList.InsertString(at, name);
    m_barList.SetItemData(at, bar->GetBarId());
    m_barList.SetCheck(at, check);
    m_barList.SetCurSel(at);
    SendDlgItemMessage(IDC_SEC_TOOLBAR_NAME, EM_SETMODIFY, FALSE, 0);
}

// LeaveCustomise before the nested modal dialog re-enables the frame's other windows;
// EnterCustomise afterwards restores customise state whether or not the dialog was cancelled.
void SECToolBarsPage::OnNew() {
    m_pManager->LeaveCustomise();
    SECNewToolBarDialog dialog(this);
    const INT_PTR result = dialog.DoModal();
    m_pManager->EnterCustomise();
    if (result != IDOK) return;
    if (SECCustomToolBar* bar = m_pManager->CreateUserToolBar(dialog.m_strName)) {
        m_pManager->FloatNewToolBar(bar);
        // The entry already exists here: CreateUserToolBar sent SEC_BARNOTIFY_CREATED and
        // OnBarNotify inserted it, so it only needs selecting.
        const int at = FindEntry(bar->GetBarId());
        if (at >= 0) m_barList.SetCurSel(at);
        RefreshSelection();
        OnNewToolBar();
    }
}

// User toolbars are deleted and other bars reset to their default buttons; when ResetBar finds no
// defaults nothing is laid out or redrawn.
void SECToolBarsPage::OnResetOrDelete() {
    SECCustomToolBar* bar = SelectedBar();
    if (bar == nullptr) return;
    if (SECToolBarManager::IsUserBarId(bar->GetBarId())) {
        bar->DestroyWindow();  // the list follows the bar's notification
        m_pManager->GetFrame()->RecalcLayout();
        return;
    }
    if (m_pManager->ResetBar(bar)) {
        m_pManager->GetFrame()->RecalcLayout();
        bar->Invalidate();
    }
}

void SECToolBarsPage::OnToolTips() { m_pManager->SetToolTips(IsDlgButtonChecked(IDC_SEC_TOOLBAR_TOOLTIPS) == BST_CHECKED); }

// Sibling pages are told so they can refresh their own look check boxes.
void SECToolBarsPage::OnCoolLook() {
    m_pManager->SetCoolLook(IsDlgButtonChecked(IDC_SEC_TOOLBAR_COOLLOOK) == BST_CHECKED);
    TellSiblingPages(kCoolLookChanging);
}

void SECToolBarsPage::OnLargeButtons() {
    m_pManager->SetLargeButtons(IsDlgButtonChecked(IDC_SEC_TOOLBAR_LARGE) == BST_CHECKED);
    TellSiblingPages(kLargeButtonsChanging);
}

// Runs only when the page is a child window, as in a property sheet, and messages only siblings
// that are property pages other than this one. This class's own handler ignores `what` and rereads
// the manager.
void SECToolBarsPage::TellSiblingPages(WPARAM what) {
    HWND parent = ::GetParent(m_hWnd);
    if (parent == nullptr || (GetStyle() & WS_CHILD) == 0) return;
    for (HWND sibling = ::GetWindow(parent, GW_CHILD); sibling != nullptr; sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
        CWnd* page = sibling != m_hWnd ? CWnd::FromHandlePermanent(sibling) : nullptr;
        if (page != nullptr && page->IsKindOf(RUNTIME_CLASS(CPropertyPage)))
            ::SendMessageA(sibling, WM_TOOLBARSTYLECHANGING, what, 0);
    }
}

// Rereads the manager's current settings into the cool-look and large-button check boxes.
LRESULT SECToolBarsPage::OnStyleChanging(WPARAM, LPARAM) {
    ShowLook();
    return 0;
}

// SHOWN and HIDDEN update the check of an existing entry. CREATED inserts an entry, checked, only
// when the id has none yet. DESTROYED removes the entry and, if it was selected, selects the entry
// now at the same index or else the last one: deleting selected index 2 of 3 selects index 1.
// Other codes are ignored.
LRESULT SECToolBarsPage::OnBarNotify(WPARAM barId, LPARAM code) {
    const int at = FindEntry(static_cast<UINT>(barId));
    switch (code) {
    case SEC_BARNOTIFY_SHOWN:
    case SEC_BARNOTIFY_HIDDEN:
        if (at >= 0) m_barList.SetCheck(at, code == SEC_BARNOTIFY_SHOWN ? 1 : 0);
        break;
    case SEC_BARNOTIFY_CREATED:
        for (SECCustomToolBar* bar : m_pManager->GetBars())
            if (bar->GetBarId() == barId && at < 0) m_barList.SetCheck(InsertEntry(bar), 1);
        break;
    case SEC_BARNOTIFY_DESTROYED:
        if (at >= 0) {
            const BOOL wasSelected = m_barList.GetCurSel() == at;
            m_barList.DeleteString(static_cast<UINT>(at));
            if (wasSelected && m_barList.GetCount() > 0)
                m_barList.SetCurSel(at < m_barList.GetCount() ? at : m_barList.GetCount() - 1);
            RefreshSelection();
        }
        break;
    default:
        break;
    }
    return 0;
}

// Passes all three check boxes to the manager; settings that did not change are no-ops there.
void SECToolBarsPage::ApplyCheckBoxes() {
    m_pManager->SetToolTips(IsDlgButtonChecked(IDC_SEC_TOOLBAR_TOOLTIPS) == BST_CHECKED);
    m_pManager->SetCoolLook(IsDlgButtonChecked(IDC_SEC_TOOLBAR_COOLLOOK) == BST_CHECKED);
    m_pManager->SetLargeButtons(IsDlgButtonChecked(IDC_SEC_TOOLBAR_LARGE) == BST_CHECKED);
}

BOOL SECToolBarsPage::OnApply() {
    ApplyCheckBoxes();
    return CPropertyPage::OnApply();
}

// Guarded by m_bCustomising so that Finish followed by OnDestroy undoes customise mode only once.
void SECToolBarsPage::EndCustomise() {
    if (!m_bCustomising) return;
    m_bCustomising = FALSE;
    m_pManager->LeaveCustomise();
    m_pManager->SetCustomiseMode(FALSE);
    m_pManager->RemoveListener(m_hWnd);
    m_pManager->SetCurrentDialog(nullptr);
}

void SECToolBarsPage::OnDestroy() {
    EndCustomise();
    CPropertyPage::OnDestroy();
}

// --- Toolbars dialog -----------------------------------------------------------

IMPLEMENT_DYNAMIC(SECToolBarsDialog, SECToolBarsPage)

BEGIN_MESSAGE_MAP(SECToolBarsDialog, SECToolBarsPage)
    ON_BN_CLICKED(IDC_SEC_TOOLBAR_CLOSE, OnClose)
END_MESSAGE_MAP()

SECToolBarsDialog::SECToolBarsDialog(SECToolBarManager* manager, CWnd* parent) : SECToolBarsPage(manager) {
    // CDialog::DoModal uses m_pParentWnd as the owner, and the page constructor takes no parent.
    m_pParentWnd = parent;
}

// The base init hides Close, as it would in a sheet; a standalone dialog needs it, so it is shown
// again afterwards.
BOOL SECToolBarsDialog::OnInitDialog() {
    const BOOL result = SECToolBarsPage::OnInitDialog();
    if (CWnd* close = GetDlgItem(IDC_SEC_TOOLBAR_CLOSE)) close->ShowWindow(SW_SHOW);
    return result;
}

// Anything but cancel applies the check boxes; customise mode ends before the dialog closes.
void SECToolBarsDialog::Finish(int result) {
    if (result != IDCANCEL) ApplyCheckBoxes();
    EndCustomise();
    EndDialog(result);
}

void SECToolBarsDialog::OnOK() { Finish(IDOK); }
void SECToolBarsDialog::OnCancel() { Finish(IDCANCEL); }
// Close ends the dialog the same way as OK.
void SECToolBarsDialog::OnClose() { Finish(IDOK); }
