/*
 * Builds the MDI main frame and its child frames on top of the system MDI client window. The main
 * frame creates that client in OnCreateClient, forwards activation, tiling, menu and destruction
 * requests to it as WM_MDI messages, and uses DefFrameProc for default handling. Child frames are
 * created through WM_MDICREATE, find their main frame as the parent of the client, and use
 * DefMDIChildProc. Commands pass from the main frame to the active child first and then back;
 * menus and titles flow the other way, with the active child choosing the menu and the main frame
 * building its title from the child's text.
 */
#include "MDIFrameWnd.h"

#include "CmdUI.h"
#include "DocTemplate.h"
#include "Document.h"
#include "ResourceModule.h"
#include "View.h"
#include "WinApp.h"
#include "WindowCreationHook.h"
#include "WindowMessages.h"

// CMDIFrameWnd

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
    ON_COMMAND_EX_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_NEW, ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;

// The window menu is looked up in the menu passed at creation, so the client's list of children
// goes into that menu's Window popup.
BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT cs, CCreateContext*) {
    // The menu bar is the one being created with the window.
    CMenu* windowMenu = CMenu::FromHandle(GetWindowMenuPopup(cs->hMenu));
    return CreateClient(cs, windowMenu);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT cs, CMenu* windowMenu) {
    // The client appends one item per child to the Window popup, numbered from
    // AFX_IDM_FIRST_MDICHILD upward.
    CLIENTCREATESTRUCT client = {windowMenu->GetSafeHmenu(), AFX_IDM_FIRST_MDICHILD};
    // All child styles: child frames are made hidden and shown once ready.
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | MDIS_ALLCHILDSTYLES |
                  (cs->style & (WS_HSCROLL | WS_VSCROLL));
    // The client starts at zero size; only the frame's WS_HSCROLL and WS_VSCROLL bits are passed
    // on to it.
    m_hWndMDIClient = ::CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr, style, 0, 0, 0, 0, m_hWnd,
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                        AfxGetInstanceHandle(), &client);
    if (m_hWndMDIClient == nullptr) return FALSE;
    // Bars stay above the client.
    ::SetWindowPos(m_hWndMDIClient, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    return TRUE;
}

// Prefers the first popup holding any item with an id from ID_WINDOW_NEW to ID_WINDOW_SPLIT.
// Failing that it takes the next-to-last popup: for File, Edit, Window, Help that is the third
// one. A null bar, or one with fewer than two items, yields null.
HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU menuBar) {
    if (menuBar == nullptr) return nullptr;
    int count = ::GetMenuItemCount(menuBar);
    for (int i = 0; i < count; ++i) {
        HMENU popup = ::GetSubMenu(menuBar, i);
        if (popup == nullptr) continue;
        int items = ::GetMenuItemCount(popup);
        for (int j = 0; j < items; ++j) {
            // Submenu items report an id of -1 here, which lies outside the range and so never
            // matches.
            UINT id = ::GetMenuItemID(popup, j);
            if (id >= ID_WINDOW_NEW && id <= ID_WINDOW_SPLIT) return popup;
        }
    }
    return count >= 2 ? ::GetSubMenu(menuBar, count - 2) : nullptr;
}

// WM_MDIGETACTIVE writes the maximised state through lParam, and that state is reported only when
// some child is active. The result is null when there is no client, no active child, or the active
// window has no permanent CMDIChildWnd object.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const {
    BOOL isMaximized = FALSE;
    HWND active = nullptr;
    if (m_hWndMDIClient != nullptr)
        active = reinterpret_cast<HWND>(
            ::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&isMaximized)));
    if (maximized != nullptr) *maximized = active != nullptr && isMaximized;
    CWnd* child = FromHandlePermanent(active);
    return child != nullptr && child->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) ? static_cast<CMDIChildWnd*>(child)
                                                                             : nullptr;
}

void CMDIFrameWnd::MDIActivate(CWnd* wnd) {
    ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(wnd->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* wnd) {
    ::SendMessageA(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(wnd->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* wnd) {
    ::SendMessageA(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(wnd->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDINext() { ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 0); }

void CMDIFrameWnd::MDICascade() { ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }

// how goes straight into WM_MDITILE's wParam, e.g. MDITILE_HORIZONTAL or MDITILE_VERTICAL.
void CMDIFrameWnd::MDITile(int how) { ::SendMessageA(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(how), 0); }

void CMDIFrameWnd::MDIIconArrange() { ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }

// Returns the frame menu that WM_MDISETMENU replaced; the menu bar is redrawn because the client
// swaps menus without repainting it.
HMENU CMDIFrameWnd::MDISetMenu(HMENU frameMenu, HMENU windowMenu) {
    auto previous = reinterpret_cast<HMENU>(::SendMessageA(m_hWndMDIClient, WM_MDISETMENU,
                                                           reinterpret_cast<WPARAM>(frameMenu),
                                                           reinterpret_cast<LPARAM>(windowMenu)));
    DrawMenuBar();
    return previous;
}

// The active child when there is one, otherwise the main frame itself.
CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* child = MDIGetActive();
    return child != nullptr ? static_cast<CFrameWnd*>(child) : this;
}

// The active child's own accelerator table wins; the main frame's table is used when there is no
// child or the child has none.
HACCEL CMDIFrameWnd::GetDefaultAccelerator() {
    CMDIChildWnd* child = MDIGetActive();
    if (child != nullptr && child->m_hAccelTable != nullptr) return child->m_hAccelTable;
    return m_hAccelTable;
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* msg) {
    // Ctrl+F4, Ctrl+F6 and the child system menu's keys first.
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
        // Keys are tried as MDI system keys only while a child is active; a key translated this
        // way is consumed and goes no further.
        if (MDIGetActive() != nullptr && ::TranslateMDISysAccel(m_hWndMDIClient, msg)) return TRUE;
    }
    return CFrameWnd::PreTranslateMessage(msg);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, CmdHandlerInfo* handlerInfo) {
    RoutingFrameScope routing(this);
    CMDIChildWnd* child = MDIGetActive();
    // The active child, with its view, gets the first chance at every command; the main frame's
    // own handlers run only if the child declines.
    if (child != nullptr && child->OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // DefFrameProc is given the client handle so it can resize the client and pass the
    // child-related messages on to it.
    return ::DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    // Without FWS_ADDTOTITLE the title is left untouched. The child's text is added only when
    // addToTitle is set and a non-maximised active child has a document; otherwise the frame shows
    // its own title alone.
    if ((GetStyle() & FWS_ADDTOTITLE) == 0) return;
    BOOL maximized = FALSE;
    CMDIChildWnd* child = MDIGetActive(&maximized);
    // A maximised child's caption is added by the system itself.
    if (addToTitle && child != nullptr && !maximized && child->GetActiveDocument() != nullptr) {
        CString childTitle;
        child->GetWindowText(childTitle);
        UpdateFrameTitleForDocument(childTitle);
    } else {
        UpdateFrameTitleForDocument(nullptr);
    }
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU alternateMenu) {
    // With an active child, the child picks the menu; otherwise alternateMenu or the default menu
    // is installed with its Window popup, and a null menu leaves the menu bar unchanged.
    if (CMDIChildWnd* child = MDIGetActive()) {
        child->OnUpdateFrameMenu(TRUE, child, alternateMenu);
        return;
    }
    HMENU menu = alternateMenu != nullptr ? alternateMenu : m_hMenuDefault;
    if (menu != nullptr) MDISetMenu(menu, GetWindowMenuPopup(menu));
}

// Opens a second frame on the active child's document. It does nothing when there is no active
// child, no document or no template, and shows a message box when the frame cannot be made.
void CMDIFrameWnd::OnWindowNew() {
    CMDIChildWnd* child = MDIGetActive();
    CDocument* document = child != nullptr ? child->GetActiveDocument() : nullptr;
    CDocTemplate* docTemplate = document != nullptr ? document->GetDocTemplate() : nullptr;
    if (docTemplate == nullptr) return;
    CFrameWnd* frame = docTemplate->CreateNewFrame(document, child);
    if (frame == nullptr) {
        AfxMessageBox("A new window could not be opened.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    docTemplate->InitialUpdateFrame(frame, document);
}

// Handles only the arrange, cascade and tile ids; any other id in the range returns FALSE so
// routing goes on.
BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT id) {
    switch (id) {
        case ID_WINDOW_ARRANGE: MDIIconArrange(); return TRUE;
        case ID_WINDOW_CASCADE: MDICascade(); return TRUE;
        case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); return TRUE;
        case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); return TRUE;
        default: return FALSE;
    }
}

// The whole range from ID_WINDOW_NEW to ID_WINDOW_TILE_VERT is enabled only while some child is
// active.
void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* cmdUI) { cmdUI->Enable(MDIGetActive() != nullptr); }

// CMDIChildWnd

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_MDIACTIVATE()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;

namespace {

// Returns the application's main window when it is an MDI frame, and null when there is no main
// window or it is of another kind.
CMDIFrameWnd* MainMDIFrame() {
    CWnd* main = AfxGetMainWnd();
    return main != nullptr && main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(main)
                                                                           : nullptr;
}

}  // namespace

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (cs.lpszClass == nullptr) cs.lpszClass = FrameClassFor(0);
    return TRUE;
}

// The parent defaults to the main MDI frame and must already have its client window, or creation
// fails. A CREATESTRUCT is filled first so PreCreateWindow can adjust it, then copied into the
// MDICREATESTRUCT that WM_MDICREATE needs.
BOOL CMDIChildWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                          CMDIFrameWnd* parent, CCreateContext* context) {
    if (parent == nullptr) parent = MainMDIFrame();
    ASSERT(parent != nullptr && parent->m_hWndMDIClient != nullptr);
    if (parent == nullptr || parent->m_hWndMDIClient == nullptr) return FALSE;
    m_strTitle = windowName;

    CREATESTRUCTA cs = {};
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = style | WS_CHILD;
    cs.dwExStyle = WS_EX_MDICHILD;
    // rectDefault lets the system choose both place and size. Any other rect is turned into size,
    // e.g. (10,20,410,320) becomes a 400x300 window at (10,20).
    const bool placedBySystem = CRect(rect) == rectDefault;
    cs.x = placedBySystem ? CW_USEDEFAULT : rect.left;
    cs.y = placedBySystem ? CW_USEDEFAULT : rect.top;
    cs.cx = placedBySystem ? CW_USEDEFAULT : rect.right - rect.left;
    cs.cy = placedBySystem ? CW_USEDEFAULT : rect.bottom - rect.top;
    cs.hwndParent = parent->m_hWndMDIClient;
    cs.hInstance = AfxGetInstanceHandle();
    // The context is also put in mdi.lParam, because an MDI child's lpCreateParams points at the
    // MDICREATESTRUCT and OnCreate reads the context from there.
    cs.lpCreateParams = context;
    if (!PreCreateWindow(cs)) return FALSE;

    MDICREATESTRUCTA mdi = {};
    mdi.szClass = cs.lpszClass;
    mdi.szTitle = cs.lpszName;
    mdi.hOwner = cs.hInstance;
    mdi.x = cs.x;
    mdi.y = cs.y;
    mdi.cx = cs.cx;
    mdi.cy = cs.cy;
    // Shown (and maximised when wanted) by ActivateFrame once ready.
    mdi.style = cs.style & ~(WS_VISIBLE | WS_MAXIMIZE);
    mdi.lParam = reinterpret_cast<LPARAM>(context);
    HWND wnd;
    {
        // The hook is in force only while WM_MDICREATE is sent, and its scope ends before the
        // result is checked.
        WindowCreationHook hook(this);
        wnd = reinterpret_cast<HWND>(
            ::SendMessageA(parent->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mdi)));
    }
    return wnd != nullptr;
}

// resourceId serves as the help id, the accelerator and string resource name, and the key for the
// window class. A CMultiDocTemplate supplies the shared menu and accelerators; otherwise
// accelerators are loaded by that id only if the frame has none yet.
BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    m_nIDHelp = resourceId;
    CMDIFrameWnd* frame = parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))
                              ? static_cast<CMDIFrameWnd*>(parent)
                              : MainMDIFrame();
    // The document kind's menu and accelerators, shared by its frames.
    CDocTemplate* docTemplate = context != nullptr ? context->m_pNewDocTemplate : nullptr;
    LPCSTR name = MAKEINTRESOURCEA(resourceId);
    if (docTemplate != nullptr && docTemplate->IsKindOf(RUNTIME_CLASS(CMultiDocTemplate))) {
        auto* multi = static_cast<CMultiDocTemplate*>(docTemplate);
        m_hMenuShared = multi->m_hMenuShared;
        m_hAccelTable = multi->m_hAccelTable;
    } else if (m_hAccelTable == nullptr) {
        m_hAccelTable = ::LoadAcceleratorsA(AfxFindResourceHandle(name, RT_ACCELERATOR), name);
    }
    CString strings;
    CString title;
    // The title is the first substring of the string resource, and it stays empty when no such
    // string exists.
    if (strings.LoadString(resourceId)) AfxExtractSubString(title, strings, 0);
    const auto create = [&] { return Create(FrameClassFor(resourceId), title, style, rectDefault, frame, context); };
    if (!CreateKeepingObject(create)) return FALSE;
    // Without a create context, the frame itself sends WM_INITIALUPDATE to its descendants.
    if (context == nullptr) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT cs) {
    auto* mdi = static_cast<MDICREATESTRUCTA*>(cs->lpCreateParams);
    // lpCreateParams points at the MDICREATESTRUCT built in Create, so the context is recovered
    // from its lParam.
    return OnCreateHelper(cs, mdi != nullptr ? reinterpret_cast<CCreateContext*>(mdi->lParam) : nullptr);
}

// Inside an MDI frame the child is destroyed through WM_MDIDESTROY so the client can update its
// list and its active child. The result is whether the window is actually gone afterwards.
BOOL CMDIChildWnd::DestroyWindow() {
    if (m_hWnd == nullptr) return FALSE;
    CMDIFrameWnd* frame = GetMDIFrame();
    if (frame == nullptr) return CFrameWnd::DestroyWindow();
    // The object may be gone once the window is.
    HWND wnd = m_hWnd;
    ::SendMessageA(frame->m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(wnd), 0);
    return !::IsWindow(wnd);
}

void CMDIChildWnd::OnDestroy() {
    // The main frame's title and menu follow the next active child.
    if (CMDIFrameWnd* frame = GetMDIFrame()) frame->m_nIdleFlags |= idleTitle | idleMenu;
    CFrameWnd::OnDestroy();
}

// A child's parent is the MDI client, and the client's parent is the main frame; null is returned
// for a child outside an MDI frame.
CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    HWND client = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
    CWnd* frame = FromHandlePermanent(client != nullptr ? ::GetParent(client) : nullptr);
    return frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(frame)
                                                                             : nullptr;
}

void CMDIChildWnd::MDIActivate() {
    if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIActivate(this);
}

void CMDIChildWnd::MDIMaximize() {
    if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIMaximize(this);
}

void CMDIChildWnd::MDIRestore() {
    if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIRestore(this);
}

void CMDIChildWnd::MDIDestroy() { DestroyWindow(); }

// cmdShow -1 asks this code to choose. A hidden frame opens maximised if another active child is
// maximised or it has WS_MAXIMIZE, and normally otherwise. A visible, minimised frame is restored,
// and a visible, normal frame is not shown again.
void CMDIChildWnd::ActivateFrame(int cmdShow) {
    CMDIFrameWnd* frame = GetMDIFrame();
    BOOL maximized = FALSE;
    CMDIChildWnd* active = frame != nullptr ? frame->MDIGetActive(&maximized) : nullptr;
    if (cmdShow == -1) {
        if (!IsWindowVisible())
            cmdShow = (active != nullptr && active != this && maximized) || (GetStyle() & WS_MAXIMIZE)
                          ? SW_SHOWMAXIMIZED
                          : SW_SHOWNORMAL;
        else if (IsIconic())
            cmdShow = SW_RESTORE;
    }
    if (cmdShow != -1) ShowWindow(cmdShow);
    // A frame that is not yet active is activated through the client; one that is already active
    // puts up its menu directly.
    if (frame != nullptr && frame->MDIGetActive() != this) MDIActivate();
    else OnUpdateFrameMenu(TRUE, this, nullptr);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    CMDIFrameWnd* frame = GetMDIFrame();
    // The title changes only under FWS_ADDTOTITLE: the document's title is used when addToTitle is
    // set and there is a document. The main frame's title is recomputed in every case.
    if (GetStyle() & FWS_ADDTOTITLE) {
        CString before;
        GetWindowText(before);
        CDocument* document = GetActiveDocument();
        UpdateFrameTitleForDocument(addToTitle && document != nullptr ? static_cast<LPCSTR>(document->GetTitle())
                                                                      : nullptr);
        CString after;
        GetWindowText(after);
        // The Window menu lists the children by their titles; the MDI client
        // rebuilds that list only when asked.
        if (after != before && frame != nullptr && frame->m_hWndMDIClient != nullptr) {
            ::SendMessageA(frame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
            frame->DrawMenuBar();
        }
    }
    if (frame != nullptr) frame->OnUpdateFrameTitle(TRUE);
}

// On activation the menu is alternateMenu, else the shared menu, else the frame's default menu. On
// deactivation the default menu is used only when no other window is being activated. A null menu
// changes nothing.
void CMDIChildWnd::OnUpdateFrameMenu(BOOL activate, CWnd* activateWnd, HMENU alternateMenu) {
    CMDIFrameWnd* frame = GetMDIFrame();
    if (frame == nullptr) return;
    HMENU menu = alternateMenu != nullptr ? alternateMenu : m_hMenuShared;
    if (activate) {
        if (menu == nullptr) menu = frame->m_hMenuDefault;
    } else if (activateWnd == nullptr) {
        menu = frame->m_hMenuDefault;  // no child is left active
    } else {
        return;  // the child being activated puts up its own menu
    }
    if (menu != nullptr) frame->MDISetMenu(menu, frame->GetWindowMenuPopup(menu));
}

void CMDIChildWnd::OnUpdateFrameMenu(HMENU alternateMenu) {
    CMDIFrameWnd* frame = GetMDIFrame();
    // Only the active child may change the main frame's menu.
    if (frame != nullptr && frame->MDIGetActive() == this) OnUpdateFrameMenu(TRUE, this, alternateMenu);
}

BOOL CMDIChildWnd::OnCmdMsg(UINT id, int code, void* extra, CmdHandlerInfo* handlerInfo) {
    RoutingFrameScope routing(this);
    // The active view gets the first chance, then this window's own handlers.
    if (RouteToActiveView(id, code, extra, handlerInfo)) return TRUE;
    return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CMDIChildWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (CFrameWnd::OnCommand(wParam, lParam)) return TRUE;
    // A menu or accelerator command sent to this window goes on to the
    // main frame and the application.
    CMDIFrameWnd* frame = GetMDIFrame();
    // lParam 0 marks a menu or accelerator command rather than a control notification, and only
    // those are passed on.
    return lParam == 0 && frame != nullptr && frame->OnCommand(wParam, lParam);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* msg) {
    // The main frame translates the keys with this frame's accelerators.
    return CWnd::PreTranslateMessage(msg);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}

void CMDIChildWnd::OnSize(UINT type, int cx, int cy) {
    // The MDI child procedure keeps its maximised state from WM_SIZE.
    CWnd::OnSize(type, cx, cy);
    CFrameWnd::OnSize(type, cx, cy);
    // The system puts a maximised child's name in the main frame's title
    // itself, after the frame's own title: the frame's title drops the
    // child's name then and takes it back once the child is restored.
    if (type == SIZE_MAXIMIZED || type == SIZE_RESTORED) {
        if (CMDIFrameWnd* frame = GetMDIFrame()) frame->OnUpdateFrameTitle(TRUE);
    }
}

void CMDIChildWnd::OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated) {
    CWnd::OnMDIActivate(activate, activated, deactivated);
    // The active view is told of the change with itself as both the activated and the deactivated
    // view.
    if (CView* view = GetActiveView()) view->OnActivateView(activate, view, view);
    // The menu changes on activation, or when the deactivation leaves no child active. The title
    // is updated at once on activation; on deactivation it is left to idle processing through
    // idleTitle.
    if (activate || activated == nullptr) OnUpdateFrameMenu(activate, activated, nullptr);
    if (activate) {
        OnUpdateFrameTitle(TRUE);
    } else if (CMDIFrameWnd* frame = GetMDIFrame()) {
        frame->m_nIdleFlags |= idleTitle;
    }
}

// Results that refuse activation are returned unchanged. Otherwise a click on an inactive child
// makes it the active child through the client.
int CMDIChildWnd::OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message) {
    int result = CWnd::OnMouseActivate(topParent, hitTest, message);
    if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT) return result;
    CMDIFrameWnd* frame = GetMDIFrame();
    if (frame != nullptr && frame->MDIGetActive() != this) MDIActivate();
    return result;
}
