/*
 * Carries out what the toolkit frames add to the framework's frames. BeforeMessage lets the menu
 * plug-in, the customise-mode rules and the custom caption answer a message before the frame sees
 * it; AfterMessage hands WM_INITMENUPOPUP to the plug-in once the frame is done. Plug-ins are made
 * from runtime classes and held by unique_ptr. HMENUs given to the features are destroyed with
 * them. Free helpers answer WM_SECGETMENU, pick layout modes, dock bars with a committed size, and
 * switch a frame to the toolkit's dock bars.
 */
#include "FrameFeatures.h"

#include "ControlBarManager.h"
#include "DockBar.h"
#include "MiniFrameWnd.h"
#include "SECControlBar.h"
#include "SECDockBar.h"
#include "SECDockState.h"
#include "SECMiniDockFrameWnd.h"
#include "WinApp.h"
#include "WndPlugIn.h"

// RegisterWindowMessageA gives the same id for the same string to every caller in the session, so
// menu bars and frames agree on it.
const UINT WM_SECGETMENU = ::RegisterWindowMessageA("WM_SECGETMENU");

HMENU SECPopupOf(HMENU menu, LPARAM position) {
    // GetMenuItemCount returns -1 for a bad menu, so every position then fails the range check.
    if (menu == nullptr || position < 0 || position >= ::GetMenuItemCount(menu)) return nullptr;
    return ::GetSubMenu(menu, static_cast<int>(position));
}

HMENU SECMenuHandleOf(WPARAM idOrMenu) {
    // Menu ids are 16-bit; anything larger that is a menu is a handle.
    auto menu = reinterpret_cast<HMENU>(idOrMenu);
    return idOrMenu > 0xFFFF && ::IsMenu(menu) ? menu : nullptr;
}

DWORD SECDockModeForDockBar(UINT dockBarId) {
    switch (dockBarId) {
        case AFX_IDW_DOCKBAR_TOP:
        case AFX_IDW_DOCKBAR_BOTTOM: return LM_HORZ | LM_HORZDOCK | LM_LENGTHY;
        case AFX_IDW_DOCKBAR_LEFT:
        case AFX_IDW_DOCKBAR_RIGHT: return LM_VERTDOCK;
        default: return LM_HORZ | LM_MRUWIDTH | LM_LENGTHY;
    }
}

DWORD SECDockModeForBarStyle(DWORD barStyle) {
    // Floating and dynamic is tested first, so a floating bar still carrying alignment bits gets
    // the floating mode.
    if ((barStyle & CBRS_SIZE_DYNAMIC) && (barStyle & CBRS_FLOATING)) return LM_HORZ | LM_MRUWIDTH | LM_LENGTHY;
    if (barStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) return LM_HORZ | LM_HORZDOCK | LM_LENGTHY;
    return LM_VERTDOCK;
}

void SECDockControlBarWithLayout(CFrameWnd* frame, CControlBar* bar, UINT dockBarId, int length, DWORD mode,
                                 const RECT* rect, SECControlBarInfo* record) {
    if (frame == nullptr || bar == nullptr) return;
    if (record != nullptr)
        if (auto* toolkitBar = dynamic_cast<SECControlBar*>(bar)) toolkitBar->SetBarInfoEx(record, frame);
    bar->CalcDynamicLayout(length, mode | LM_COMMIT);
    frame->DockControlBar(bar, dockBarId, rect);
}

void SECDockControlBarAtPoint(CFrameWnd* frame, CControlBar* bar, UINT dockBarId, int length, DWORD mode,
                              POINT point, SECControlBarInfo* record) {
    if (frame == nullptr || bar == nullptr) return;
    if (record != nullptr)
        if (auto* toolkitBar = dynamic_cast<SECControlBar*>(bar)) toolkitBar->SetBarInfoEx(record, frame);
    const CSize size = bar->CalcDynamicLayout(length, mode | LM_COMMIT);
    // The rectangle takes its top-left from the point and its size from the committed layout.
    const CRect rect(point, size);
    frame->DockControlBar(bar, dockBarId, &rect);
}

void SECUseToolkitDocking(CFrameWnd* frame) {
    // Only the framework's own classes are replaced, so a class a program set itself stays.
    if (frame->m_pDockBarClass == RUNTIME_CLASS(CDockBar)) frame->m_pDockBarClass = RUNTIME_CLASS(SECDockBar);
    if (frame->m_pFloatingFrameClass == RUNTIME_CLASS(CMiniDockFrameWnd))
        frame->m_pFloatingFrameClass = RUNTIME_CLASS(SECMiniDockFrameWnd);
}

BOOL SECCreateDockBar(CFrameWnd* frame, CDockBar* dockBar, DWORD style, DWORD exStyle, UINT id) {
    if (auto* toolkitDockBar = dynamic_cast<SECDockBar*>(dockBar))
        return toolkitDockBar->Create(frame, style, exStyle, id);
    // Plain dock bars have no ex-style parameter, so exStyle is dropped for them.
    return dockBar->Create(frame, style, id);
}

void SECInvalidateToolkitDockBars(CFrameWnd* frame) {
    // Walks only the frame's direct children. FromHandlePermanent skips windows that have no
    // permanent CWnd object.
    for (HWND child = ::GetTopWindow(frame->m_hWnd); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CWnd* object = CWnd::FromHandlePermanent(child);
        if (object != nullptr && object->IsKindOf(RUNTIME_CLASS(SECDockBar))) object->Invalidate();
    }
}

SECFrameFeatures::SECFrameFeatures(CFrameWnd* frame) : m_frame(frame) { m_caption.Attach(frame); }

SECFrameFeatures::~SECFrameFeatures() {
    // The plug-ins are released before the menus they may use are destroyed.
    DeleteMenuPlugIn();
    m_commandPlugIn.reset();
    if (m_menuBarMenu != nullptr) ::DestroyMenu(m_menuBarMenu);
    for (auto& entry : m_menuMap)
        if (entry.second != m_menuBarMenu) ::DestroyMenu(entry.second);
}

// Messages

BOOL SECFrameFeatures::BeforeMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // WM_INITMENUPOPUP is held back until AfterMessage, so the plug-in sees the items after the
    // frame has updated them.
    if (message != WM_INITMENUPOPUP && m_menuPlugIn != nullptr &&
        m_menuPlugIn->HookMessage(message, wParam, lParam, result))
        return TRUE;
    if (IsCustomizing()) {
        // The bars are being customised: the frame can't be closed, and
        // does not stay active on its own.
        if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
            *result = 0;
            return TRUE;
        }
        if (message == WM_NCHITTEST) {
            *result = HTERROR;
            return TRUE;
        }
    }
    return m_caption.Handle(message, wParam, lParam, result);
}

void SECFrameFeatures::AfterMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITMENUPOPUP && m_menuPlugIn != nullptr) {
        // The frame has already produced the message's result, so the plug-in's answer is
        // discarded.
        LRESULT ignored = 0;
        m_menuPlugIn->HookMessage(message, wParam, lParam, &ignored);
    }
}

BOOL SECFrameFeatures::PreTranslate(MSG* msg) {
    return m_menuPlugIn != nullptr && m_menuPlugIn->IsAttached() && m_menuPlugIn->PreTranslateMessage(msg);
}

// Plug-ins

namespace {

std::unique_ptr<SECWndPlugIn> MakePlugIn(CRuntimeClass* cls) {
    // Only window plug-ins: a class of another kind is refused.
    if (cls == nullptr || !cls->IsDerivedFrom(RUNTIME_CLASS(SECWndPlugIn))) return nullptr;
    // The IsDerivedFrom check above is what makes this static_cast from the created object valid.
    return std::unique_ptr<SECWndPlugIn>(static_cast<SECWndPlugIn*>(cls->CreateObject()));
}

}  // namespace

void SECFrameFeatures::CreateMenuPlugIn() {
    // At most one menu plug-in exists; a second call does nothing.
    if (m_menuPlugIn != nullptr) return;
    std::unique_ptr<SECWndPlugIn> plugIn;
    // A menu bar supplies its own plug-in, and the bitmap-menu class is then not used.
    if (m_menuBar != nullptr) plugIn.reset(m_menuBar->CreateFramePlugIn());
    else plugIn = MakePlugIn(m_bitmapMenuClass);
    // A plug-in that won't attach is destroyed when the local unique_ptr goes out of scope.
    if (plugIn != nullptr && plugIn->PlugInTo(m_frame)) m_menuPlugIn = std::move(plugIn);
}

void SECFrameFeatures::DeleteMenuPlugIn() { m_menuPlugIn.reset(); }

SECWndPlugIn* SECFrameFeatures::CreateCommandPlugIn(CWnd* parent, UINT id, CRuntimeClass* cls, LPVOID param) {
    std::unique_ptr<SECWndPlugIn> plugIn = MakePlugIn(cls);
    if (plugIn == nullptr) return nullptr;
    // On failure the new object is destroyed and any earlier command plug-in stays.
    if (!plugIn->CreatePlugIn(WS_POPUP | 1, parent, id, param) || !plugIn->PlugInTo(m_frame)) return nullptr;
    // Replacing the command plug-in destroys the one held before.
    m_commandPlugIn = std::move(plugIn);
    return m_commandPlugIn.get();
}

BOOL SECFrameFeatures::RouteToPlugIn(SECWndPlugIn* plugIn, UINT id, int code, void* extra,
                                     CmdHandlerInfo* handlerInfo) {
    return plugIn != nullptr && plugIn->RouteCommand(id, code, extra, handlerInfo);
}

// Menus

void SECFrameFeatures::SetMenuIds(UINT resourceId) {
    m_defaultMenuId = resourceId;
    m_currentMenuId = resourceId;
}

void SECFrameFeatures::SetMenuBarMenu(HMENU menu) {
    // Passing the menu already held keeps it alive; a different one replaces and destroys the old.
    if (m_menuBarMenu != nullptr && m_menuBarMenu != menu) ::DestroyMenu(m_menuBarMenu);
    m_menuBarMenu = menu;
}

void SECFrameFeatures::MoveMenuToMenuBar() {
    if (m_menuBar == nullptr) return;
    HMENU menu = ::GetMenu(m_frame->m_hWnd);
    ::SetMenu(m_frame->m_hWnd, nullptr);
    // Clearing the default menu leaves the features as the menu's only holder.
    m_frame->m_hMenuDefault = nullptr;
    SetMenuBarMenu(menu);
}

void SECFrameFeatures::AddMenu(UINT id, HMENU menu) {
    auto found = m_menuMap.find(id);
    // Storing the same handle again keeps it, while a different one destroys the menu it replaces.
    if (found != m_menuMap.end() && found->second != menu) ::DestroyMenu(found->second);
    m_menuMap[id] = menu;
}

HMENU SECFrameFeatures::FindMappedMenu(UINT id) const {
    auto found = m_menuMap.find(id);
    return found != m_menuMap.end() ? found->second : nullptr;
}

// Bars and idle time

BOOL SECFrameFeatures::IsCustomizing() const { return m_manager != nullptr && m_manager->IsInCustomizeMode(); }

void SECFrameFeatures::OnIdleLayout(UINT reason) {
    // Only a dialog's idle time during customisation lays out the frame; other idle reasons are
    // ignored.
    if (!IsCustomizing() || reason != MSGF_DIALOGBOX) return;
    const UINT flags = m_frame->m_nIdleFlags;
    if (!(flags & CFrameWnd::idleLayout)) return;
    // The frame's idleNotify flag decides whether RecalcLayout notifies.
    m_frame->RecalcLayout((flags & CFrameWnd::idleNotify) != 0);
    m_frame->UpdateWindow();
}

// --- the bars' layout -------------------------------------------------------

void SECFrameFeatureHost::SaveBarState(LPCSTR profileName) {
    SECDockState state(GetControlBarManager());
    state.GetState(m_features.GetFrame());
    // The state is normalised after it is read from the frame and before it is written to the
    // profile.
    state.Normalize();
    state.SaveState(profileName);
}

void SECFrameFeatureHost::LoadBarState(LPCSTR profileName) {
    SECDockState state(GetControlBarManager());
    state.LoadState(profileName);
    state.SetState(m_features.GetFrame());
    CWinApp* app = AfxGetApp();
    // A frame loaded before the program has a main window becomes that window.
    if (app != nullptr && app->m_pMainWnd == nullptr) app->m_pMainWnd = m_features.GetFrame();
}

void SECFrameFeatureHost::SetDockState(SECDockState& state) { state.SetState(m_features.GetFrame()); }

void SECFrameFeatureHost::GetDockState(SECDockState& state) { state.GetState(m_features.GetFrame()); }
