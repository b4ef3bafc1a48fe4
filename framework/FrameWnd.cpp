/*
 * Creates a frame window from a resource id, makes its panes, keeps the active view, routes
 * commands, lays out bars and panes, shows titles and status prompts, and closes the frame.
 * Creation goes LoadFrame, Create, CreateEx; the window's WM_CREATE reaches OnCreateHelper, which
 * makes the panes through OnCreateClient and then lays them out with RecalcLayout. Layout and
 * title work asked for by DelayRecalcLayout and DelayUpdateFrameTitle waits in m_nIdleFlags, and
 * the prompt wanted after a menu closes waits in m_nIDTracking; OnIdleUpdateCmdUI does both at
 * idle time. Commands go to the active view, then the frame, then the application, with the frame
 * as the thread's routing frame meanwhile. The CWnd members at the end find frames by walking up
 * parent windows, and place bars through WM_SIZEPARENT.
 */
#include "FrameWnd.h"

#include "CmdUI.h"
#include "ControlBar.h"
#include "DockBar.h"
#include "MiniFrameWnd.h"
#include "Document.h"
#include "ResourceModule.h"
#include "ThreadState.h"
#include "View.h"
#include "WinApp.h"
#include "WindowMessages.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_SYSCOLORCHANGE()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_COMMAND_EX_RANGE(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, OnBarCheck)
    ON_UPDATE_COMMAND_UI_RANGE(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, OnUpdateControlBarMenu)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// The dock bar and floating frame classes start as CDockBar and CMiniDockFrameWnd; the fields are
// public, so other classes can be set.
CFrameWnd::CFrameWnd()
    : m_pDockBarClass(RUNTIME_CLASS(CDockBar)), m_pFloatingFrameClass(RUNTIME_CLASS(CMiniDockFrameWnd)) {}

CFrameWnd::~CFrameWnd() = default;

// Creation

LPCSTR CFrameWnd::FrameClassFor(UINT resourceId) {
    // The icon is the group icon resource with the frame's id; id 0 or a missing icon falls back
    // to the system application icon. The class gets double-click messages, the arrow cursor and a
    // button-face brush (a system colour index plus one).
    HICON icon = nullptr;
    if (resourceId != 0) {
        LPCSTR name = MAKEINTRESOURCEA(resourceId);
        icon = ::LoadIconA(AfxFindResourceHandle(name, RT_GROUP_ICON), name);
    }
    if (icon == nullptr) icon = ::LoadIconA(nullptr, IDI_APPLICATION);
    return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                               reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), icon);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    // A frame created without a class name gets the class with the default icon (resource id 0).
    if (cs.lpszClass == nullptr) cs.lpszClass = FrameClassFor(0);
    return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                       CWnd* parent, LPCSTR menuName, DWORD exStyle, CCreateContext* context) {
    HMENU menu = nullptr;
    // A named menu that cannot be loaded fails creation before any window exists.
    if (menuName != nullptr) {
        menu = ::LoadMenuA(AfxFindResourceHandle(menuName, RT_MENU), menuName);
        if (menu == nullptr) return FALSE;
    }
    m_strTitle = windowName;
    // Only the exact rectangle (CW_USEDEFAULT, CW_USEDEFAULT, 0, 0) lets the system choose. Any
    // other rectangle is turned into left, top, width and height: (10, 20, 410, 320) gives x 10, y
    // 20, width 400, height 300.
    const bool placedBySystem = CRect(rect) == rectDefault;
    int x = placedBySystem ? CW_USEDEFAULT : rect.left;
    int y = placedBySystem ? CW_USEDEFAULT : rect.top;
    int width = placedBySystem ? CW_USEDEFAULT : rect.right - rect.left;
    int height = placedBySystem ? CW_USEDEFAULT : rect.bottom - rect.top;
    if (!CreateEx(exStyle, className, windowName, style, x, y, width, height, parent->GetSafeHwnd(),
                  menu, context)) {
        // The menu belongs to no window yet, so a failed creation destroys it here.
        if (menu != nullptr) ::DestroyMenu(menu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    m_nIDHelp = resourceId;
    CString strings;
    CString title;
    // The title is the string's text up to its first newline: "Notes\nNote files" gives "Notes".
    // Without a string, the title stays empty.
    if (strings.LoadString(resourceId)) AfxExtractSubString(title, strings, 0);
    LPCSTR menuName = MAKEINTRESOURCEA(resourceId);
    // The menu is passed only when a menu resource with this id exists, because Create fails when
    // a named menu cannot be loaded.
    bool hasMenu = ::FindResourceA(AfxFindResourceHandle(menuName, RT_MENU), menuName, RT_MENU) != nullptr;
    if (!CreateKeepingObject([&] {
            return Create(FrameClassFor(resourceId), title, style, rectDefault, parent,
                          hasMenu ? menuName : nullptr, 0, context);
        }))
        return FALSE;
    // The menu the window got becomes the default menu, which OnUpdateFrameMenu and OnDestroy put
    // back.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    // An accelerator table that is already set is kept; otherwise the table with the same id is
    // loaded, and it stays null when there is none.
    if (m_hAccelTable == nullptr)
        m_hAccelTable = ::LoadAcceleratorsA(AfxFindResourceHandle(menuName, RT_ACCELERATOR), menuName);
    // Without a document the views are ready now.
    if (context == nullptr) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs) {
    return OnCreateHelper(cs, static_cast<CCreateContext*>(cs->lpCreateParams));
}

int CFrameWnd::OnCreateHelper(LPCREATESTRUCT cs, CCreateContext* context) {
    // Returning -1 from WM_CREATE makes the window's creation fail. The panes come before the
    // first layout, so RecalcLayout finds the pane it has to place.
    if (CWnd::OnCreate(cs) == -1) return -1;
    if (!OnCreateClient(cs, context)) return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
    // Without a view class no pane is made, and creation still succeeds.
    if (context != nullptr && context->m_pNewViewClass != nullptr)
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
    ASSERT(context != nullptr && context->m_pNewViewClass != nullptr);
    auto* view = static_cast<CWnd*>(context->m_pNewViewClass->CreateObjectOfKind(RUNTIME_CLASS(CWnd)));
    if (view == nullptr) return nullptr;
    // The view starts with an empty rectangle; the RecalcLayout after OnCreateClient gives it the
    // space that is left.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, id, context))
        return nullptr;  // the view's window was destroyed and took its object along
    return view;
}

namespace {

// The first view with the pane id below `wnd`, also inside splitters.
CView* FirstPaneView(HWND wnd) {
    // Children are searched depth first in z-order. A child with the pane id that is not a view (a
    // splitter) is searched below, so a view nested inside it is found.
    for (HWND child = ::GetTopWindow(wnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(child) != AFX_IDW_PANE_FIRST) continue;
        CWnd* object = CWnd::FromHandlePermanent(child);
        if (object != nullptr && object->IsKindOf(RUNTIME_CLASS(CView))) return static_cast<CView*>(object);
        if (CView* inner = FirstPaneView(child)) return inner;
    }
    return nullptr;
}

}  // namespace

void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible) {
    // A view that is already active is kept.
    if (m_pViewActive == nullptr) {
        if (CView* view = FirstPaneView(m_hWnd)) SetActiveView(view, FALSE);
    }
    // Every descendant at any depth gets WM_INITIALUPDATE, not just direct children.
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (makeVisible) {
        ActivateFrame();
        // SetActiveView above was told not to notify, so the view learns here that it is active,
        // with itself as both the new and the old view.
        if (m_pViewActive != nullptr) m_pViewActive->OnActivateView(TRUE, m_pViewActive, m_pViewActive);
    }
    // Titles now count this frame among the document's frames.
    if (document != nullptr) document->UpdateFrameCounts();
    else OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int cmdShow) {
    // With -1, a hidden frame is shown normally and an iconic one is restored. A visible, normal
    // frame is only brought to the top.
    if (cmdShow == -1) {
        if (!IsWindowVisible()) cmdShow = SW_SHOWNORMAL;
        else if (IsIconic()) cmdShow = SW_RESTORE;
    }
    if (cmdShow != -1) ShowWindow(cmdShow);
    BringWindowToTop();
}

// Active view and document

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
    CView* old = m_pViewActive;
    // Setting the same view again does nothing, so no notice repeats.
    if (view == old) return;
    m_pViewActive = view;
    if (!notify) return;
    if (old != nullptr) old->OnActivateView(FALSE, view, old);
    // The new view is not told when the old view's OnActivateView has already made another view
    // active.
    if (view != nullptr && m_pViewActive == view) view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument() {
    // GetActiveFrame is virtual: an override that returns another frame makes this return the
    // document of that frame's active view.
    CFrameWnd* frame = GetActiveFrame();
    CView* view = frame != nullptr ? frame->GetActiveView() : nullptr;
    return view != nullptr ? view->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame() { return this; }

// Commands

BOOL CFrameWnd::RouteToActiveView(UINT id, int code, void* extra, CmdHandlerInfo* handlerInfo) {
    // A view object whose window is gone gets no commands.
    return m_pViewActive != nullptr && m_pViewActive->m_hWnd != nullptr &&
           m_pViewActive->OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CFrameWnd::RouteToApplication(UINT id, int code, void* extra, CmdHandlerInfo* handlerInfo) {
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(id, code, extra, handlerInfo);
}

// The previous routing frame is saved, so nested routing restores it when the scope ends, also
// when an exception leaves it.
RoutingFrameScope::RoutingFrameScope(CFrameWnd* frame) : previous_(AfxGetThreadState()->routingFrame) {
    AfxGetThreadState()->routingFrame = frame;
}

RoutingFrameScope::~RoutingFrameScope() { AfxGetThreadState()->routingFrame = previous_; }

CFrameWnd* CFrameWnd::GetRoutingFrame() { return AfxGetThreadState()->routingFrame; }

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, CmdHandlerInfo* handlerInfo) {
    RoutingFrameScope routing(this);
    // The order is active view, then the frame's own handlers, then the application; the first to
    // handle the command stops the search.
    if (RouteToActiveView(id, code, extra, handlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    return RouteToApplication(id, code, extra, handlerInfo);
}

HACCEL CFrameWnd::GetDefaultAccelerator() { return m_hAccelTable; }

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
    if (CWnd::PreTranslateMessage(msg)) return TRUE;
    // Only keyboard messages are checked against the accelerator table; a match sends its command
    // to this frame.
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
    HACCEL accelerators = GetDefaultAccelerator();
    return accelerators != nullptr && ::TranslateAcceleratorA(m_hWnd, accelerators, msg);
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu) {
    CWnd::OnInitMenuPopup(popup, index, sysMenu);
    // The system menu is left as the system makes it. Other popups get command UI updates, and
    // with m_bAutoMenuEnable set, items without a handler are disabled.
    if (!sysMenu) UpdateMenuCmdUI(popup, m_bAutoMenuEnable);
}

// Layout

void CFrameWnd::RecalcLayout(BOOL) {
    // The flag stops re-entry: a layout started while the bars answer WM_SIZEPARENT returns at
    // once. The idle flags are cleared because the layout is done now.
    if (m_bInRecalcLayout) return;
    m_bInRecalcLayout = TRUE;
    m_nIdleFlags &= ~(idleLayout | idleNotify);
    // Every child id from 0 to 0xFFFF is offered as a bar, and the pane AFX_IDW_PANE_FIRST gets
    // what is left.
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL notify) {
    // The flags stay set until OnIdleUpdateCmdUI reads them; several calls before then make one
    // layout.
    m_nIdleFlags |= idleLayout | (notify ? idleNotify : 0);
}

void CFrameWnd::OnSize(UINT type, int, int) {
    // The frame places its panes itself; the system's default (which an MDI
    // frame's would make the client fill the whole area) is not wanted.
    if (type != SIZE_MINIMIZED) RecalcLayout();
}

// Titles and menus

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    // Without FWS_ADDTOTITLE the window text is never touched.
    if ((GetStyle() & FWS_ADDTOTITLE) == 0) return;
    CDocument* document = GetActiveDocument();
    UpdateFrameTitleForDocument(addToTitle && document != nullptr ? static_cast<LPCSTR>(document->GetTitle())
                                                                  : nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCSTR docName) {
    CString title = m_strTitle;
    // With m_strTitle "Editor", docName "Notes" and m_nWindow 2, the name is "Notes:2".
    // FWS_PREFIXTITLE gives "Notes:2 - Editor", otherwise "Editor - Notes:2". An m_nWindow of 0 or
    // -1 keeps "Notes", and an empty or null docName leaves "Editor".
    if (docName != nullptr && *docName != '\0') {
        CString name = docName;
        if (m_nWindow > 0) name.Format("%s:%d", docName, m_nWindow);
        if (m_strTitle.IsEmpty()) title = name;
        else if (GetStyle() & FWS_PREFIXTITLE) title = name + " - " + m_strTitle;
        else title = m_strTitle + " - " + name;
    }
    CString current;
    GetWindowText(current);
    // The text is set only when it differs, so repeated idle updates do not reset the same
    // caption.
    if (current != title) SetWindowText(title);
}

void CFrameWnd::OnUpdateFrameMenu(HMENU alternateMenu) {
    // A null alternate menu means the default menu; with neither, the menu stays as it is.
    HMENU menu = alternateMenu != nullptr ? alternateMenu : m_hMenuDefault;
    if (menu != nullptr && ::GetMenu(m_hWnd) != menu) ::SetMenu(m_hWnd, menu);
}

void CFrameWnd::OnSetPreviewMode(BOOL preview, CPrintPreviewState*) {
    // Entering preview twice, or leaving without entering, changes no menu, so the saved menu is
    // never overwritten. The layout runs in every case, since the client area changes with the
    // menu.
    if (preview && !m_bInPreview) {
        m_hMenuBeforePreview = ::GetMenu(m_hWnd);
        ::SetMenu(m_hWnd, nullptr);
        m_bInPreview = TRUE;
    } else if (!preview && m_bInPreview) {
        ::SetMenu(m_hWnd, m_hMenuBeforePreview);
        m_hMenuBeforePreview = nullptr;
        m_bInPreview = FALSE;
    }
    RecalcLayout();
}

// Status prompts

void CFrameWnd::SetMessageText(LPCSTR text) {
    // The text goes in lParam with id 0. SendMessage returns after the handler runs, so the
    // pointer only has to live through the call.
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text));
}

void CFrameWnd::SetMessageText(UINT id) { SendMessage(WM_SETMESSAGESTRING, id); }

CWnd* CFrameWnd::GetMessageBar() { return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE); }

void CFrameWnd::GetMessageString(UINT id, CString& text) const {
    CString full;
    text.Empty();
    // The text is emptied first, so an id without a string gives an empty prompt.
    if (full.LoadString(id)) AfxExtractSubString(text, full, 0);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM id, LPARAM text) {
    // A child frame's prompts are shown by the frame around it.
    if (GetStyle() & WS_CHILD) {
        // A child frame forwards the message and returns the outer frame's answer; its own prompt
        // state stays unchanged.
        if (CFrameWnd* outer = GetParentFrame()) return outer->SendMessage(WM_SETMESSAGESTRING, id, text);
    }
    UINT last = m_nIDLastMessage;
    CString message;
    // Text wins over an id. When both are zero, the message bar is cleared.
    if (text != 0) message = reinterpret_cast<LPCSTR>(text);
    else if (id != 0) GetMessageString(static_cast<UINT>(id), message);
    if (CWnd* bar = GetMessageBar()) bar->SetWindowText(message);
    // Both ids are recorded, so OnMenuSelect and OnIdleUpdateCmdUI do not send the same prompt
    // again. The previous id is returned to the sender.
    m_nIDLastMessage = static_cast<UINT>(id);
    m_nIDTracking = static_cast<UINT>(id);
    return last;
}

void CFrameWnd::OnMenuSelect(UINT itemId, UINT flags, HMENU menu) {
    // Flags 0xFFFF with a null menu is how the system reports that the menu closed.
    if (flags == 0xFFFF && menu == nullptr) {
        // The menu closed: the idle prompt comes back at the next idle time.
        m_nIDTracking = AFX_IDS_IDLEMESSAGE;
        return;
    }
    // Popups and separators have no prompt: id 0 clears the bar. The message goes only when the id
    // differs from the one shown last.
    m_nIDTracking = (flags & (MF_POPUP | MF_SEPARATOR)) ? 0 : itemId;
    if (m_nIDTracking != m_nIDLastMessage) SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
}

// Idle time

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    // The flags are read and cleared before the work, so work asked for while it runs waits for
    // the next idle time.
    UINT flags = m_nIdleFlags;
    m_nIdleFlags = 0;
    if (flags & (idleLayout | idleNotify)) RecalcLayout((flags & idleNotify) != 0);
    if (flags & idleTitle) OnUpdateFrameTitle(TRUE);
    if (flags & idleMenu) OnUpdateFrameMenu(nullptr);
    // Floating bars live in frames of their own, outside this one's children.
    const std::vector<CControlBar*> bars = m_listControlBars;
    for (CControlBar* bar : bars)
        if (bar->IsFloating() && bar->m_hWnd != nullptr && !bar->IsKindOf(RUNTIME_CLASS(CDockBar)))
            bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    // Child frames leave prompts to the outer frame. After a menu closes, m_nIDTracking is
    // AFX_IDS_IDLEMESSAGE, so the idle prompt is sent from here.
    if (!(GetStyle() & WS_CHILD) && m_nIDTracking != m_nIDLastMessage)
        SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
    return 0;
}

// Closing

void CFrameWnd::OnClose() {
    // Print preview ends first, while the frame and its views are still whole.
    if (m_lpfnCloseProc != nullptr) m_lpfnCloseProc(this);
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
        // The main window goes with all documents, once each was offered a save.
        if (!app->SaveAllModified()) return;
        app->CloseAllDocuments(FALSE);
        DestroyWindow();
        return;
    }
    CDocument* document = GetActiveDocument();
    if (document != nullptr) {
        // CanCloseFrame returning FALSE keeps the frame open.
        if (!document->CanCloseFrame(this)) return;
        // The document's last frame closes the document, which destroys the frame.
        if (document->m_bAutoDelete && !document->HasOtherFrame(this)) {
            document->OnCloseDocument();
            return;
        }
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy() {
    // A frame destroyed without WM_CLOSE still ends print preview here.
    if (m_lpfnCloseProc != nullptr) m_lpfnCloseProc(this);
    // Menus shared by the documents' frames outlive this window.
    if (m_hMenuDefault != nullptr && ::GetMenu(m_hWnd) != m_hMenuDefault) ::SetMenu(m_hWnd, m_hMenuDefault);
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy() {
    CWinThread* thread = AfxGetThread();
    // When the thread's main window goes, the message loop is ended with exit code 0.
    if (thread->m_pMainWnd == this) {
        thread->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // This is the last step; after it the object may be gone, so no member may be used.
    if (m_bAutoDelete) delete this;
}

// Other messages

void CFrameWnd::OnSetFocus(CWnd* oldWnd) {
    // Focus goes to the active view while its window exists; otherwise the frame keeps it.
    if (m_pViewActive != nullptr && m_pViewActive->m_hWnd != nullptr) m_pViewActive->SetFocus();
    else CWnd::OnSetFocus(oldWnd);
}

void CFrameWnd::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    CWnd::OnActivate(state, other, minimized);
    // The view the user works in hears of it (in an MDI frame, the active
    // child's).
    CFrameWnd* active = GetActiveFrame();
    CView* view = active != nullptr ? active->GetActiveView() : nullptr;
    if (view != nullptr) view->OnActivateFrame(state, active);
}

void CFrameWnd::OnSysColorChange() {
    // Only top-level windows hear of colour changes from the system; they
    // pass it to all their descendants (a child frame among them, which
    // must not pass it on again).
    if (!(GetStyle() & WS_CHILD)) SendMessageToDescendants(WM_SYSCOLORCHANGE, 0, 0, TRUE, FALSE);
    CWnd::OnSysColorChange();
}

// CWnd members that know frames and bars

CFrameWnd* CWnd::GetParentFrame() const {
    if (m_hWnd == nullptr) return nullptr;
    // The walk climbs only while the current window is a child, so a top-level window ends it.
    // Parents that are not frames (a splitter, for one) are passed over.
    for (HWND wnd = m_hWnd; ::GetWindowLongPtrA(wnd, GWL_STYLE) & WS_CHILD;) {
        wnd = ::GetParent(wnd);
        if (wnd == nullptr) break;
        CWnd* object = FromHandlePermanent(wnd);
        if (object != nullptr && object->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(object);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
    if (m_hWnd == nullptr) return nullptr;
    // The search starts from this window when it is a frame, otherwise from its nearest parent
    // frame, and climbs to the outermost: a view inside a child frame inside a main frame gives
    // the main frame.
    CFrameWnd* frame = IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(const_cast<CWnd*>(this))
                                                          : GetParentFrame();
    while (frame != nullptr) {
        CFrameWnd* outer = frame->GetParentFrame();
        if (outer == nullptr) break;
        frame = outer;
    }
    return frame;
}

void AfxRepositionWindow(SizeParentParams* layout, HWND wnd, LPCRECT rect) {
    HWND parent = ::GetParent(wnd);
    RECT now;
    ::GetWindowRect(wnd, &now);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&now), 2);
    // The current rectangle is compared in the parent's client coordinates; an unchanged window is
    // not moved.
    if (::EqualRect(&now, rect)) return;
    int width = rect->right - rect->left;
    int height = rect->bottom - rect->top;
    // Inside a batch, the move waits for EndDeferWindowPos, so all the windows move together.
    if (layout->hDWP != nullptr)
        layout->hDWP = ::DeferWindowPos(layout->hDWP, wnd, nullptr, rect->left, rect->top, width, height,
                                        SWP_NOACTIVATE | SWP_NOZORDER);
    else
        ::SetWindowPos(wnd, nullptr, rect->left, rect->top, width, height, SWP_NOACTIVATE | SWP_NOZORDER);
}

void CWnd::RepositionBars(UINT first, UINT last, UINT leftOverId, UINT flags, LPRECT rectParam,
                          LPCRECT rectClient, BOOL stretch) {
    SizeParentParams layout;
    layout.bStretch = stretch;
    if (rectClient != nullptr) layout.rect = *rectClient;
    else ::GetClientRect(m_hWnd, &layout.rect);
    const bool query = (flags & reposQuery) != 0;
    // 8 is only the starting size of the batch; DeferWindowPos makes room for more windows.
    if (!query) layout.hDWP = ::BeginDeferWindowPos(8);

    // Each bar, in z-order, takes its room from what is left.
    HWND leftOver = nullptr;
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
        // The pane is found in the same pass, but it is not sent WM_SIZEPARENT; it gets what the
        // bars leave.
        if (id == leftOverId) leftOver = child;
        else if (id >= first && id <= last && FromHandlePermanent(child) != nullptr)
            ::SendMessageA(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    // reposExtra takes rectParam's four values as margins. With left 5 and right 5, a space from 0
    // to 100 becomes 5 to 95.
    if ((flags & reposExtra) && rectParam != nullptr) {
        layout.rect.left += rectParam->left;
        layout.rect.top += rectParam->top;
        layout.rect.right -= rectParam->right;
        layout.rect.bottom -= rectParam->bottom;
    }
    // A query returns the space that is left without placing the pane or ending a batch.
    if (query) {
        if (rectParam != nullptr) *rectParam = layout.rect;
        return;
    }
    if (leftOver != nullptr && !(flags & reposNoPosLeftOver)) {
        RECT rect = layout.rect;
        // The window may grow or shrink its share (margins, borders).
        FromHandle(leftOver)->CalcWindowRect(&rect);
        AfxRepositionWindow(&layout, leftOver, &rect);
    }
    // Ending the batch moves all the deferred windows at once.
    if (layout.hDWP != nullptr) ::EndDeferWindowPos(layout.hDWP);
}
