/*
 * Builds a control bar from a dialog template. Create stores the bar styles, runs PreCreateWindow,
 * creates the dialog and records its natural size, then runs the template's dialog init and
 * records where the children sit before the bar is shown or hidden. GetBarInfoEx adds the template
 * id to the saved bar info. Command update is handed on to the dialog's controls.
 */
#include "DialogBar.h"

#include <commctrl.h>

#include "FrameWnd.h"
#include "SECDockState.h"

IMPLEMENT_DYNCREATE(SECDialogBar, SECControlBar)

SECDialogBar::SECDialogBar() = default;

// The template id goes in before the base class fills in the rest of the info.
void SECDialogBar::GetBarInfoEx(SECControlBarInfo* info) {
    if (info == nullptr) return;
    info->m_nResourceID = static_cast<int>(m_nTemplateId);
    SECControlBar::GetBarInfoEx(info);
}

BOOL SECDialogBar::SetOccDialogInfo(void* info) {
    m_pOccDialogInfo = info;
    return TRUE;
}

BOOL SECDialogBar::Create(CWnd* parent, LPCSTR templateName, UINT style, DWORD exStyle, UINT id) {
    if (parent == nullptr || templateName == nullptr) return FALSE;
    m_dwStyle = style & CBRS_ALL;
    m_dwExStyle = exStyle;

    CREATESTRUCT cs{};
    cs.lpszClass = "AfxControlBar42s";
    cs.style = static_cast<DWORD>(style) | WS_CHILD;
    cs.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
    cs.hInstance = ::GetModuleHandleA(nullptr);
    cs.hwndParent = parent->m_hWnd;
    if (!PreCreateWindow(cs)) return FALSE;

    // Only an integer resource name has an id to record; a string-named template records 0.
    m_nTemplateId = IS_INTRESOURCE(templateName) ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(templateName)) : 0;
    m_lpszTemplateName = templateName;
    // Templates may hold common controls.
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&init);

    const BOOL created = CreateDlg(templateName, parent);
    // The name is only needed while CreateDlg runs, so it is cleared whether or not creation
    // succeeded.
    m_lpszTemplateName = nullptr;
    if (!created) return FALSE;
    SetDlgCtrlID(static_cast<int>(id));

    CRect window;
    GetWindowRect(&window);
    // Measured before the caption style is removed, so this is the window size as the template
    // created it.
    m_nNaturalWidth = window.Width();
    m_nNaturalHeight = window.Height();
    ModifyStyle(WS_CAPTION, WS_CLIPSIBLINGS);

    if (!ExecuteDlgInit(templateName)) return FALSE;
    // The children's places at the natural size, kept in proportion when
    // the bar is resized (CBRS_EX_PROPORTIONAL).
    TakeChildLayout();

    // Neither moves nor resizes; it only shows or hides the bar, following WS_VISIBLE in the
    // requested style.
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                     ((cs.style & WS_VISIBLE) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    // All three dock states start at the natural size.
    m_szFloat = m_szHorzDocked = m_szVertDocked = GetNaturalSize();
    return TRUE;
}

void SECDialogBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
    UpdateDialogControls(target, disableIfNoHandler);
}
