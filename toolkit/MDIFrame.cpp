/*
 * Implements the toolkit MDI frame and its child frame on top of the framework's MDI classes. The
 * frame floats control bars either in floating frames or inside MDI children made from
 * m_pFloatingMDIChildClass. It tracks one such host child as m_pActiveFloatingChild. While that is
 * set, MDIGetActive, GetActiveFrame and RouteFirst use it ahead of the regular active child. With
 * a menu bar attached, the frame swaps the bar's menu by id through SwitchMenuBarMenu, and each
 * SECMDIChildWnd records its menu id at LoadFrame and switches the bar to it when it becomes
 * active.
 */
#include "MDIFrame.h"

#include <algorithm>

#include "CmdUI.h"
#include "ControlBar.h"
#include "DocTemplate.h"
#include "DocTemplateUtils.h"
#include "DockBar.h"
#include "FloatingMDIChild.h"
#include "SECControlBar.h"
#include "View.h"
#include "WinApp.h"
#include "WindowMessages.h"
#include "WndPlugIn.h"

IMPLEMENT_DYNCREATE(SECMDIFrameWnd, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(SECMDIFrameWnd, CMDIFrameWnd)
    SEC_FRAME_FEATURE_MESSAGES()
    ON_WM_ACTIVATE()
    ON_WM_ACTIVATEAPP()
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    ON_MESSAGE(WM_SEC_EXTENDCONTEXTMENU, OnBarContextMenu)
    ON_COMMAND(ID_SEC_FLOAT_IN_MAIN, OnFloatInMainWindow)
END_MESSAGE_MAP()

// Creation and layout

BOOL SECMDIFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    m_features.SetMenuIds(resourceId);
    if (!CMDIFrameWnd::LoadFrame(resourceId, style, parent, context)) return FALSE;
    if (GetMenuBar() != nullptr) {
        // The menu bar shows the frame's menu instead of the system's bar.
        m_features.MoveMenuToMenuBar();
        // -1 selects the default menu id and resets the MDI caption buttons (see
        // SwitchMenuBarMenu).
        SwitchMenuBarMenu(static_cast<UINT>(-1));
    }
    return TRUE;
}

void SECMDIFrameWnd::RecalcLayout(BOOL notify) {
    CMDIFrameWnd::RecalcLayout(notify);
    // Runs after every base layout, so what AfterLayout keeps always reflects the bars' latest
    // positions.
    AfterLayout(TRUE);
}

// Docking

void SECMDIFrameWnd::EnableDocking(DWORD dockStyle, DWORD dockBarExStyle) {
    // Only fills in the default host class; a class the caller set before EnableDocking is kept.
    if (m_pFloatingMDIChildClass == nullptr) m_pFloatingMDIChildClass = RUNTIME_CLASS(SECControlBarMDIChildWnd);
    SECFeatureFrame::EnableDocking(dockStyle, dockBarExStyle);
}

namespace {

// Takes a bar out of the MDI child that hosts it (which then goes).
void LeaveFloatingHost(CControlBar* bar) {
    // Bars not hosted by an MDI child are left untouched.
    if (SECFloatingHostOf(bar) == nullptr) return;
    if (auto* dockBar = dynamic_cast<CDockBar*>(bar->m_pDockBar)) dockBar->RemoveControlBar(bar);
    // The bar no longer points at the host's dock bar it was just removed from.
    bar->m_pDockBar = nullptr;
}

CDockBar* FloatingDockBarOf(CWnd* child) {
    // FromHandlePermanent gives null unless the window is attached to a framework object, and the
    // kind check rejects anything but a dock bar, so callers get null rather than a wrong cast.
    CWnd* found = CWnd::FromHandlePermanent(::GetDlgItem(child->m_hWnd, AFX_IDW_DOCKBAR_FLOAT));
    return found != nullptr && found->IsKindOf(RUNTIME_CLASS(CDockBar)) ? static_cast<CDockBar*>(found) : nullptr;
}

}  // namespace

void SECMDIFrameWnd::FloatControlBar(CControlBar* bar, CPoint point, DWORD style) {
    // A bar moved from an MDI host to a floating frame must first leave the host's dock bar, or
    // that dock bar would still list it.
    LeaveFloatingHost(bar);
    CMDIFrameWnd::FloatControlBar(bar, point, style);
}

// The style and bar arguments are ignored here.
CMDIChildWnd* SECMDIFrameWnd::CreateFloatingMDIChild(DWORD, CControlBar*) {
    CRuntimeClass* cls =
        m_pFloatingMDIChildClass != nullptr ? m_pFloatingMDIChildClass : RUNTIME_CLASS(SECControlBarMDIChildWnd);
    // A configured class not derived from CMDIChildWnd makes the call return null, which the
    // caller treats as failure.
    if (!cls->IsDerivedFrom(RUNTIME_CLASS(CMDIChildWnd))) return nullptr;
    auto* child = static_cast<CMDIChildWnd*>(cls->CreateObject());
    // A null from CreateObject is reported as out of memory rather than returned.
    if (child == nullptr) AfxThrowMemoryException();
    const DWORD style = WS_CHILD | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                        WS_MAXIMIZEBOX | FWS_ADDTOTITLE | FWS_SNAPTOBARS;
    // On failure the object is deleted here; the caller only gets null.
    if (!child->LoadFrame(kFloatingChildResource, style, this)) {
        delete child;
        return nullptr;
    }
    return child;
}

void SECMDIFrameWnd::FloatControlBarInMDIChild(CControlBar* bar, CPoint point, DWORD style) {
    // Without an MDI client there is nowhere to host the bar.
    if (bar == nullptr || m_hWndMDIClient == nullptr) return;
    CRect client;
    ::GetClientRect(m_hWndMDIClient, &client);
    CPoint at = point;
    // Negative coordinates ask for the cascade position: from (30,30) this bar goes at (30,30) and
    // the next at (50,53); once x passes client.right-30 or y passes client.bottom-30, that
    // coordinate wraps back to 30.
    if (point.x < 0 || point.y < 0) {
        at = m_ptCascade;
        m_ptCascade += CSize(20, 23);
        if (m_ptCascade.x > client.right - 30) m_ptCascade.x = 30;
        if (m_ptCascade.y > client.bottom - 30) m_ptCascade.y = 30;
    } else {
        ::ScreenToClient(m_hWndMDIClient, &at);
    }
    // Clamps the top-left into the client, x to 0..width and y to 0..height-30: in a 400x300
    // client, (500,-10) becomes (400,0). A client under 30 high puts y at 0.
    at.x = std::max(0, std::min<int>(at.x, client.Width()));
    at.y = std::max(0, std::min<int>(at.y, client.Height() - 30));

    CMDIChildWnd* host = SECFloatingHostOf(bar);
    CDockBar* hostBar = host != nullptr ? FloatingDockBarOf(host) : nullptr;
    // When the host holds other bars too, this bar is taken out below and given a child of its own
    // instead.
    if (hostBar != nullptr && hostBar->GetDockedCount() == 1) {
        // Alone in its child already: the child moves.
        host->SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        host->RecalcLayout();
        host->UpdateWindow();
        return;
    }
    // The bar's own dynamic-size style is carried into the float style.
    if (bar->GetBarStyle() & CBRS_SIZE_DYNAMIC) style |= CBRS_SIZE_DYNAMIC;
    // A vertical alignment becomes CBRS_ALIGN_TOP with the other bits kept, so the bar floats
    // horizontally.
    if (style & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) style = (style & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_TOP;
    // Must come before docking in the new child, or the old host's dock bar would still list the
    // bar.
    LeaveFloatingHost(bar);
    CMDIChildWnd* child = CreateFloatingMDIChild(style, bar);
    CDockBar* dockBar = child != nullptr ? FloatingDockBarOf(child) : nullptr;
    if (dockBar == nullptr) return;
    // The dock site is this frame, not the child, and the bar joins the frame's bar list, so the
    // frame's layout and bar lookups still cover it.
    bar->m_pDockSite = this;
    AddControlBar(bar);
    dockBar->DockControlBar(bar, nullptr);
    // The child is as big as the floating bar.
    const CSize size = (bar->GetBarStyle() & CBRS_SIZE_DYNAMIC) ? bar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH)
                                                                : bar->CalcFixedLayout(FALSE, TRUE);
    // AdjustWindowRectEx turns the bar's client size into the child's window size; the FWS_ bits
    // are masked out because they are framework flags, not window styles.
    CRect window(0, 0, size.cx, size.cy);
    ::AdjustWindowRectEx(&window, child->GetStyle() & ~(FWS_ADDTOTITLE | FWS_SNAPTOBARS), FALSE, child->GetExStyle());
    // Above the documents' children, which keep the activation.
    child->SetWindowPos(&wndTop, at.x, at.y, window.Width(), window.Height(), SWP_NOACTIVATE);
    child->RecalcLayout();
    child->ShowWindow(SW_SHOWNA);
    child->UpdateWindow();
    // The bar's large icon, if it has one, becomes the child's icon.
    if (auto icon = bar->SendMessage(WM_GETICON, ICON_BIG)) child->SendMessage(WM_SETICON, ICON_BIG, icon);
    RecalcLayout();
}

namespace {

// Null for a handle with no permanent framework object or one that isn't a control bar.
CControlBar* BarOfWindow(HWND wnd) {
    CWnd* object = CWnd::FromHandlePermanent(wnd);
    return object != nullptr && object->IsKindOf(RUNTIME_CLASS(CControlBar)) ? static_cast<CControlBar*>(object)
                                                                              : nullptr;
}

}  // namespace

LRESULT SECMDIFrameWnd::OnBarContextMenu(WPARAM wParam, LPARAM lParam) {
    CControlBar* bar = BarOfWindow(reinterpret_cast<HWND>(wParam));
    auto menu = reinterpret_cast<HMENU>(lParam);
    // Anything but a known bar with a valid menu is ignored; the result is always 0.
    if (bar == nullptr || menu == nullptr || !::IsMenu(menu)) return 0;
    // Kept as a handle, so OnFloatInMainWindow re-checks through BarOfWindow that the bar still
    // exists when the command arrives.
    m_hContextMenuBar = bar->m_hWnd;
    const bool inChild = SECFloatingHostOf(bar) != nullptr;
    // Docking can't be toggled for a bar hosted by an MDI child.
    if (inChild) ::EnableMenuItem(menu, ID_SEC_ALLOW_DOCKING, MF_BYCOMMAND | MF_GRAYED);
    auto* toolkitBar = dynamic_cast<SECControlBar*>(bar);
    // Only toolkit bars with CBRS_EX_ALLOW_MDI_FLOAT get the extra item, shown checked while the
    // bar sits in an MDI host.
    if (toolkitBar != nullptr && (toolkitBar->GetExBarStyle() & CBRS_EX_ALLOW_MDI_FLOAT)) {
        ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuA(menu, MF_STRING | (inChild ? MF_CHECKED : MF_UNCHECKED), ID_SEC_FLOAT_IN_MAIN,
                      "Float In Main Window");
    }
    return 0;
}

void SECMDIFrameWnd::OnFloatInMainWindow() {
    CControlBar* bar = BarOfWindow(m_hContextMenuBar);
    if (bar == nullptr) return;
    // The item toggles: a hosted bar goes to a floating frame at its host's screen position; any
    // other bar goes to the next cascade position, which the (-1,-1) point requests.
    if (CMDIChildWnd* host = SECFloatingHostOf(bar)) {
        CRect place;
        host->GetWindowRect(&place);
        FloatControlBar(bar, place.TopLeft(), CBRS_ALIGN_TOP);
    } else {
        FloatControlBarInMDIChild(bar, CPoint(-1, -1), CBRS_ALIGN_TOP);
    }
}

// Commands

BOOL SECMDIFrameWnd::RouteFirst(UINT id, int code, void* extra, CmdHandlerInfo* handlerInfo) {
    // Without either child, or when the child doesn't handle the command, the result is FALSE and
    // routing goes on.
    CMDIChildWnd* child = m_pActiveFloatingChild != nullptr ? m_pActiveFloatingChild : CMDIFrameWnd::MDIGetActive();
    return child != nullptr && child->OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL SECMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Handled commands stop here. A system command nobody handles is left
    // to default processing, which gives it to a maximised child; sent back
    // as WM_COMMAND it would come here again.
    return CMDIFrameWnd::OnCommand(wParam, lParam);
}

LRESULT SECMDIFrameWnd::OnCommandHelp(WPARAM wParam, LPARAM lParam) {
    // Help for a command goes where the command would: the active child first.
    CMDIChildWnd* child = MDIGetActive();
    // MDIGetActive here is this class's own, so an active floating child gets the help first; a
    // nonzero reply ends it, otherwise the frame's default handling runs.
    if (child != nullptr && child->SendMessage(WM_COMMANDHELP, wParam, lParam)) return TRUE;
    return Default();
}

// Activation

CMDIChildWnd* SECMDIFrameWnd::MDIGetActive(BOOL* maximized) const {
    if (m_pActiveFloatingChild != nullptr) {
        // A floating child is never reported as maximised.
        if (maximized != nullptr) *maximized = FALSE;
        return m_pActiveFloatingChild;
    }
    return CMDIFrameWnd::MDIGetActive(maximized);
}

CFrameWnd* SECMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* child = MDIGetActive();
    // With no child at all, the frame itself is the active frame.
    return child != nullptr ? static_cast<CFrameWnd*>(child) : this;
}

namespace {

// Whether the focus is inside `wnd` (or is it).
bool HasFocusInside(CWnd* wnd) {
    HWND focus = ::GetFocus();
    // False when wnd is null or nothing has the focus.
    return wnd != nullptr && focus != nullptr && (focus == wnd->m_hWnd || ::IsChild(wnd->m_hWnd, focus));
}

void SetViewActivation(CFrameWnd* frame, BOOL activate) {
    CView* view = frame != nullptr ? frame->GetActiveView() : nullptr;
    if (view == nullptr) return;
    if (activate) {
        // The view takes the focus only when it is nowhere inside the frame, so a focused control
        // in the frame keeps it.
        if (!HasFocusInside(frame)) view->SetFocus();
        // The view is passed as both the activated and the deactivated view.
        view->OnActivateView(TRUE, view, view);
    } else {
        view->OnActivateView(FALSE, view, view);
    }
}

}  // namespace

void SECMDIFrameWnd::ActivateFloatingMDIChild(CWnd* wnd) {
    // Anything that isn't an MDI child counts as null, which means going back to the regular
    // child.
    CMDIChildWnd* floating = wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))
                                 ? static_cast<CMDIChildWnd*>(wnd)
                                 : nullptr;
    // Activating the floating child that is already active does nothing.
    if (floating != nullptr && floating == m_pActiveFloatingChild) return;
    // The old floating child goes first; the regular child's caption is repainted active only when
    // no new floating child replaces it.
    DeactivateFloatingMDIChild(floating == nullptr);
    CMDIChildWnd* regular = CMDIFrameWnd::MDIGetActive();
    if (floating != nullptr) {
        // The regular child keeps its place but loses the view activation.
        if (regular != nullptr && !HasFocusInside(floating)) SetViewActivation(regular, FALSE);
        floating->SendMessage(WM_NCACTIVATE, TRUE);
        // Set before the regular child's caption goes inactive, so anything asking for the active
        // child during that message already gets the floating one.
        m_pActiveFloatingChild = floating;
        if (regular != nullptr) regular->SendMessage(WM_NCACTIVATE, FALSE);
    }
    // With no floating child this reactivates the regular child's view; with neither child nothing
    // is activated.
    SetViewActivation(floating != nullptr ? static_cast<CFrameWnd*>(floating) : regular, TRUE);
    OnUpdateFrameTitle(TRUE);
    if (GetMenuBar() != nullptr)
        SwitchMenuBarMenu(floating != nullptr ? SECDocTemplateUtils().GetFrameResourceId(floating) : static_cast<UINT>(-1));
    else OnUpdateFrameMenu(nullptr);
}

void SECMDIFrameWnd::DeactivateFloatingMDIChild(BOOL activateMDIChild) {
    CMDIChildWnd* floating = m_pActiveFloatingChild;
    // No floating child is active: nothing to undo.
    if (floating == nullptr) return;
    SetViewActivation(floating, FALSE);
    floating->SendMessage(WM_NCACTIVATE, FALSE);
    // Cleared before the focus moves, so handlers reached from SetFocus already see no floating
    // child.
    m_pActiveFloatingChild = nullptr;
    // Focus left inside the child moves to the frame so it doesn't stay in an inactive window.
    if (HasFocusInside(floating)) ::SetFocus(m_hWnd);
    // The child activation handlers below pass FALSE, since the base handling activates that child
    // anyway.
    if (activateMDIChild) {
        if (CMDIChildWnd* regular = CMDIFrameWnd::MDIGetActive()) regular->SendMessage(WM_NCACTIVATE, TRUE);
    }
}

void SECMDIFrameWnd::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    // CWnd's handler runs first, then the view is told.
    CWnd::OnActivate(state, other, minimized);
    ActivateFrameView(state, other, minimized);
}

void SECMDIFrameWnd::ActivateFrameView(UINT state, CWnd* /*other*/, BOOL /*minimized*/) {
    // Blocks re-entry when the view's OnActivateFrame causes another WM_ACTIVATE; the flag is
    // cleared on the way out.
    if (m_bActivatingView) return;
    m_bActivatingView = TRUE;
    // Taken before the view is told, so it can be compared and restored afterwards.
    const HWND foreground = ::GetForegroundWindow();
    CFrameWnd* active = GetActiveFrame();
    CView* view = active != nullptr ? active->GetActiveView() : nullptr;
    if (view != nullptr) view->OnActivateFrame(state, active);
    // Telling the view must not leave another window in front of the one
    // the user just activated.
    if (state != WA_INACTIVE && foreground != nullptr && ::IsWindow(foreground) &&
        ::GetForegroundWindow() != foreground)
        ::SetForegroundWindow(foreground);
    m_bActivatingView = FALSE;
}

void SECMDIFrameWnd::OnActivateApp(BOOL active, DWORD threadId) {
    // With a floating child active, both messages are posted, not sent, so the MDI client gets
    // them after this activation change is processed.
    if (m_pActiveFloatingChild != nullptr && m_hWndMDIClient != nullptr) {
        ::PostMessageA(m_hWndMDIClient, WM_MDIACTIVATE, 0, 0);
        ::PostMessageA(m_hWndMDIClient, WM_NCACTIVATE, 0, 0);
    }
    CWnd::OnActivateApp(active, threadId);
}

// Menus

HMENU SECMDIFrameWnd::GetMenuForId(UINT id) {
    if (GetMenuBar() != nullptr && id == m_features.GetCurrentMenuId() && m_features.GetMenuBarMenu() != nullptr)
        return m_features.GetMenuBarMenu();
    if (CWinApp* app = AfxGetApp()) {
        for (POSITION at = app->GetFirstDocTemplatePosition(); at != nullptr;) {
            CDocTemplate* docTemplate = app->GetNextDocTemplate(at);
            // The first CMultiDocTemplate whose resource id matches wins; templates of other kinds
            // are skipped.
            if (docTemplate->IsKindOf(RUNTIME_CLASS(CMultiDocTemplate)) && docTemplate->GetResourceId() == id)
                return static_cast<CMultiDocTemplate*>(docTemplate)->m_hMenuShared;
        }
    }
    return m_features.FindMappedMenu(id);
}

void SECMDIFrameWnd::SwitchMenuBarMenu(UINT id) {
    SECMenuBarLink* menuBar = GetMenuBar();
    if (menuBar == nullptr) return;
    // -1 and 0 both mean the default menu; only then are the MDI buttons reset, with a new layout
    // if the button set changed.
    if (id == static_cast<UINT>(-1) || id == 0) {
        id = m_features.GetDefaultMenuId();
        if (menuBar->ResetMDIButtons()) RecalcLayout();
    }
    menuBar->SwitchMenu(id);
    // The MDI client's window list then follows the newly shown menu.
    UpdateMenuBarMenu();
}

void SECMDIFrameWnd::RefreshMenuBarButtons() {
    SECMenuBarLink* menuBar = GetMenuBar();
    // ResetMDIButtons returns TRUE only when the caption buttons were added or removed, so layout
    // runs only then.
    if (menuBar != nullptr && menuBar->ResetMDIButtons()) RecalcLayout();
}

void SECMDIFrameWnd::UpdateMenuBarMenu() {
    SECMenuBarLink* menuBar = GetMenuBar();
    if (menuBar == nullptr || m_hWndMDIClient == nullptr) return;
    // The MDI client keeps its list of children in the shown menu's
    // Window pop-up when the frame has no menu of its own.
    HMENU menu = GetMenuForId(menuBar->GetMenuId());
    if (menu != nullptr && ::GetMenu(m_hWnd) == nullptr)
        ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, 0, reinterpret_cast<LPARAM>(GetWindowMenuPopup(menu)));
}

// SECMDIChildWnd

IMPLEMENT_DYNCREATE(SECMDIChildWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(SECMDIChildWnd, CMDIChildWnd)
    ON_WM_MOUSEACTIVATE()
    ON_WM_CHILDACTIVATE()
    ON_WM_MDIACTIVATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

SECMDIFrameWnd* SECMDIChildWnd::GetToolkitFrame() const {
    CMDIFrameWnd* frame = GetMDIFrame();
    // Before the window exists, the application's main window is used if it is an MDI frame.
    if (frame == nullptr && m_hWnd == nullptr) {
        CWnd* main = AfxGetMainWnd();
        frame = main != nullptr && main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(main)
                                                                                : nullptr;
    }
    // Null unless the frame is an SECMDIFrameWnd.
    return frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(SECMDIFrameWnd)) ? static_cast<SECMDIFrameWnd*>(frame)
                                                                               : nullptr;
}

SECMDIFrameWnd* SECMDIChildWnd::MenuBarFrame() const {
    SECMDIFrameWnd* frame = GetToolkitFrame();
    return frame != nullptr && frame->GetMenuBar() != nullptr ? frame : nullptr;
}

BOOL SECMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    // A toolkit parent is preferred; GetToolkitFrame is the fallback.
    SECMDIFrameWnd* frame = parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(SECMDIFrameWnd))
                                ? static_cast<SECMDIFrameWnd*>(parent)
                                : GetToolkitFrame();
    if (frame != nullptr && frame->GetMenuBar() != nullptr) {
        // The menu bar shows the document kind's menu, found by its id.
        CDocTemplate* docTemplate = context != nullptr ? context->m_pNewDocTemplate : nullptr;
        // A multiple-document template's resource id wins over resourceId: a child loaded with id
        // 5 for a template of id 7 shows menu 7 in the bar. Without a menu bar the id stays 0,
        // which turns off the menu switching below.
        m_menuBarMenuId = docTemplate != nullptr && docTemplate->IsKindOf(RUNTIME_CLASS(CMultiDocTemplate))
                              ? docTemplate->GetResourceId()
                              : resourceId;
    }
    // WS_CHILD is always added to the style.
    if (!CMDIChildWnd::LoadFrame(resourceId, style | WS_CHILD, parent, context)) return FALSE;
    if (m_menuBarMenuId != 0) m_hMenuShared = nullptr;  // the bar shows it instead of the system's bar
    return TRUE;
}

void SECMDIChildWnd::OnUpdateFrameMenu(BOOL activate, CWnd* activateWnd, HMENU alternateMenu) {
    // Kept for UpdateFrameMenu; with a menu bar the alternate menu isn't passed on, and the frame
    // recomputes from the bar's current menu id.
    m_alternateMenu = alternateMenu;
    SECMDIFrameWnd* menuBarFrame = MenuBarFrame();
    if (menuBarFrame == nullptr) {
        CMDIChildWnd::OnUpdateFrameMenu(activate, activateWnd, alternateMenu);
        return;
    }
    menuBarFrame->UpdateMenuBarMenu();
}

void SECMDIChildWnd::UpdateFrameMenu(HMENU alternateMenu) {
    m_alternateMenu = alternateMenu;
    OnUpdateFrameMenu(TRUE, this, m_alternateMenu);
}

void SECMDIChildWnd::OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated) {
    CMDIChildWnd::OnMDIActivate(activate, activated, deactivated);
    SECMDIFrameWnd* frame = MenuBarFrame();
    // Nothing to do without a menu bar or when LoadFrame recorded no menu id.
    if (frame == nullptr || m_menuBarMenuId == 0) return;
    // On deactivation the default menu returns only when no other child is being activated;
    // otherwise the switch is left to the child being activated.
    if (activate) frame->SwitchMenuBarMenu(m_menuBarMenuId);
    else if (activated == nullptr) frame->SwitchMenuBarMenu(static_cast<UINT>(-1));
}

int SECMDIChildWnd::OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message) {
    SECMDIFrameWnd* frame = GetToolkitFrame();
    // A click in a regular child takes the activation away from a floating child without
    // repainting the regular caption, since the base handler activates this child.
    if (frame != nullptr && frame->GetActiveFloatingMDIChild() != this) frame->DeactivateFloatingMDIChild(FALSE);
    int result = CMDIChildWnd::OnMouseActivate(topParent, hitTest, message);
    // The bar shows this child's menu as soon as it is clicked.
    if (frame != nullptr && frame->GetMenuBar() != nullptr && m_menuBarMenuId != 0)
        frame->SwitchMenuBarMenu(m_menuBarMenuId);
    return result;
}

void SECMDIChildWnd::OnChildActivate() {
    SECMDIFrameWnd* frame = GetToolkitFrame();
    // Does the same for activation by other means, before default processing.
    if (frame != nullptr && frame->GetActiveFloatingMDIChild() != this) frame->DeactivateFloatingMDIChild(FALSE);
    Default();
}

void SECMDIChildWnd::OnSize(UINT type, int cx, int cy) {
    if (SECMDIFrameWnd* frame = MenuBarFrame()) {
        // Maximising, restoring and minimising can add or remove the menu bar's caption buttons;
        // other size types leave them as they are.
        if (type == SIZE_MAXIMIZED || type == SIZE_RESTORED || type == SIZE_MINIMIZED) frame->RefreshMenuBarButtons();
    }
    CMDIChildWnd::OnSize(type, cx, cy);
}
