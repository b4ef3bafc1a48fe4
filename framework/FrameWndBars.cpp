// CFrameWnd's bars: finding, showing and hiding them, docking and
// floating them, their menu items and the texts of their tooltips.
#include <algorithm>
#include <iterator>

#include "CmdUI.h"
#include "ControlBar.h"
#include "DockBar.h"
#include "FrameWnd.h"
#include "MiniFrameWnd.h"
#include "WindowMessages.h"

namespace {

// The frame-side dock bars: id and style, in the order the layout and the
// drop test visit them.
struct DockSide {
    // id is the child-window id that GetControlBar looks up; style holds the single CBRS_ side
    // bit, which is matched against a requested style through CBRS_ALIGN_ANY.
    UINT id;
    DWORD style;
};
// Because top comes first, a style that allows several sides goes to the first match in this
// table: CBRS_ALIGN_ANY goes to the top dock bar.
const DockSide kDockSides[] = {
    {AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
    {AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM},
    {AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
    {AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT},
};

}  // namespace

// Looks first at the frame's direct child windows in z-order, taking only windows with a permanent
// CControlBar object. It then falls back to the registered list, which covers bars that are not
// direct children, such as those in floating frames. Bars without a window are skipped, and null
// is returned when nothing matches.
CControlBar* CFrameWnd::GetControlBar(UINT id) const {
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (static_cast<UINT>(::GetDlgCtrlID(child)) != id) continue;
        CWnd* object = FromHandlePermanent(child);
        if (object != nullptr && object->IsKindOf(RUNTIME_CLASS(CControlBar))) return static_cast<CControlBar*>(object);
    }
    for (CControlBar* bar : m_listControlBars)
        if (bar->m_hWnd != nullptr && static_cast<UINT>(bar->GetDlgCtrlID()) == id) return bar;
    return nullptr;
}

void CFrameWnd::AddControlBar(CControlBar* bar) {
    // The list holds no duplicates, so docking or floating the same bar again does not register it
    // twice.
    if (std::find(m_listControlBars.begin(), m_listControlBars.end(), bar) == m_listControlBars.end())
        m_listControlBars.push_back(bar);
}

void CFrameWnd::RemoveControlBar(CControlBar* bar) {
    // Erase-remove drops every copy of the bar; a bar that is not listed leaves the list
    // unchanged.
    m_listControlBars.erase(std::remove(m_listControlBars.begin(), m_listControlBars.end(), bar),
                            m_listControlBars.end());
}

namespace {
// Passed by address through the LPARAM of EnumThreadWindows; as a local of NotifyFloatingWindows,
// it lives until the enumeration returns.
struct FloatStatusNotice {
    HWND frame;
    DWORD flags;
};

// Sends WM_FLOATSTATUS to a floating frame owned by the notice's frame.
BOOL CALLBACK SendFloatStatus(HWND wnd, LPARAM lParam) {
    const auto* notice = reinterpret_cast<const FloatStatusNotice*>(lParam);
    // Only windows owned by this frame that have a permanent CMiniFrameWnd object get the message.
    // Returning TRUE lets the enumeration visit every window of the thread.
    CWnd* object = ::GetWindow(wnd, GW_OWNER) == notice->frame ? CWnd::FromHandlePermanent(wnd) : nullptr;
    if (object != nullptr && object->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        ::SendMessageA(wnd, WM_FLOATSTATUS, notice->flags, 0);
    return TRUE;
}
} // namespace

void CFrameWnd::NotifyFloatingWindows(DWORD flags) {
    // FS_ACTIVATE wins when both bits are set; flags with neither bit leave
    // m_bFloatingWindowsActive unchanged.
    if (flags & FS_ACTIVATE) m_bFloatingWindowsActive = TRUE;
    else if (flags & FS_DEACTIVATE) m_bFloatingWindowsActive = FALSE;
    FloatStatusNotice notice{m_hWnd, flags};
    ::EnumThreadWindows(::GetWindowThreadProcessId(m_hWnd, nullptr), SendFloatStatus,
                        reinterpret_cast<LPARAM>(&notice));
}

// Docking

void CFrameWnd::EnableDocking(DWORD dockStyle) {
    for (const DockSide& side : kDockSides) {
        // A side gets a dock bar only if it is requested and has none yet, so calling this again
        // with more sides adds only the missing ones. When a creation fails, the unowned object is
        // deleted and an exception is thrown, and the bars made before it stay in place.
        if (!(side.style & dockStyle & CBRS_ALIGN_ANY) || GetControlBar(side.id) != nullptr) continue;
        auto* dockBar = static_cast<CDockBar*>(m_pDockBarClass->CreateObject());
        dockBar->m_bAutoDelete = TRUE;
        if (!CreateDockBar(dockBar, side.style, side.id)) {
            delete dockBar;
            AfxThrowResourceException();
        }
        dockBar->m_pDockSite = this;
        // Below the bars already placed, so those keep the frame's edges.
        dockBar->SetWindowPos(&wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        AddControlBar(dockBar);
    }
}

BOOL CFrameWnd::CreateDockBar(CDockBar* dockBar, DWORD style, UINT id) { return dockBar->Create(this, style, id); }

// Only the first table entry that matches is used, even if its bar is missing: CBRS_TOP|CBRS_LEFT
// looks only at the top dock bar.
CDockBar* CFrameWnd::GetDockBarForSide(DWORD side) const {
    for (const DockSide& each : kDockSides)
        if (each.style & side & CBRS_ALIGN_ANY) {
            CControlBar* bar = GetControlBar(each.id);
            return bar != nullptr && bar->IsKindOf(RUNTIME_CLASS(CDockBar)) ? static_cast<CDockBar*>(bar) : nullptr;
        }
    return nullptr;
}

std::vector<dock_layout::DockTarget> CFrameWnd::DockTargets() const {
    std::vector<dock_layout::DockTarget> targets;
    for (const DockSide& side : kDockSides) {
        CDockBar* dockBar = GetDockBarForSide(side.style);
        // Hidden or missing dock bars are not drop targets; each target keeps its screen rectangle
        // and its side bit.
        if (dockBar == nullptr || !(dockBar->GetStyle() & WS_VISIBLE)) continue;
        dock_layout::DockTarget target;
        target.side = side.style & CBRS_ALIGN_ANY;
        dockBar->GetWindowRect(&target.rect);
        targets.push_back(target);
    }
    return targets;
}

DWORD CFrameWnd::CanDock(CRect rect, DWORD style, CDockBar** dockBar) const {
    const std::vector<dock_layout::DockTarget> targets = DockTargets();
    const int hit = dock_layout::TargetHit(targets, style & CBRS_ALIGN_ANY, rect);
    // A negative index means no hit: the result is 0 and *dockBar is left unchanged.
    if (hit < 0) return 0;
    const DWORD side = targets[static_cast<size_t>(hit)].side;
    if (dockBar != nullptr) *dockBar = GetDockBarForSide(side);
    return side;
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, LPCRECT rect) {
    CDockBar* dockBar = nullptr;
    // A non-zero id that names no dock bar triggers the assert and then docks nothing.
    if (dockBarId != 0) {
        CControlBar* found = GetControlBar(dockBarId);
        if (found != nullptr && found->IsKindOf(RUNTIME_CLASS(CDockBar))) dockBar = static_cast<CDockBar*>(found);
    } else {
        // Unlike GetDockBarForSide, this loop goes on to the next side the bar allows when a side
        // has no dock bar.
        for (const DockSide& side : kDockSides)
            if (side.style & bar->m_dwDockStyle & CBRS_ALIGN_ANY) {
                dockBar = GetDockBarForSide(side.style);
                if (dockBar != nullptr) break;
            }
    }
    ASSERT(dockBar != nullptr);
    if (dockBar != nullptr) DockControlBar(bar, dockBar, rect);
}

void CFrameWnd::DockControlBar(CControlBar* bar, CDockBar* dockBar, LPCRECT rect) {
    ASSERT(bar != nullptr && dockBar != nullptr);
    if (bar == nullptr || dockBar == nullptr) return;
    // The bar is bound to this frame and listed before the dock bar takes it, so GetControlBar can
    // find it even when it is not a direct child.
    bar->m_pDockSite = this;
    AddControlBar(bar);
    dockBar->DockControlBar(bar, rect);
}

CMiniDockFrameWnd* CFrameWnd::CreateFloatingFrame(DWORD style) {
    auto* frame = static_cast<CMiniDockFrameWnd*>(m_pFloatingFrameClass->CreateObject());
    // On failure the frame object is deleted and an exception is thrown, so callers never get
    // null.
    if (!frame->Create(this, style)) {
        delete frame;
        AfxThrowResourceException();
    }
    return frame;
}

void CFrameWnd::FloatControlBar(CControlBar* bar, CPoint point, DWORD style) {
    ASSERT(bar != nullptr);
    if (bar == nullptr) return;
    bar->m_pDockSite = this;
    AddControlBar(bar);
    CFrameWnd* floating = nullptr;
    auto* current = dynamic_cast<CDockBar*>(bar->m_pDockBar);
    // The floating frame is reused only when it holds just this bar and its orientation bits equal
    // those requested. A lone horizontal bar floated as horizontal is just moved, while asking for
    // vertical builds a new frame.
    if (current != nullptr && current->m_bFloating && current->GetDockedCount() == 1 &&
        ((current->GetBarStyle() ^ style) & CBRS_ORIENT_ANY) == 0) {
        // Already alone in a floating frame of that orientation: just move it.
        floating = current->GetParentFrame();
    } else {
        CMiniDockFrameWnd* frame = CreateFloatingFrame(style | (bar->GetBarStyle() & CBRS_SIZE_DYNAMIC));
        frame->GetDockBar()->DockControlBar(bar, nullptr);
        floating = frame;
    }
    // Only moves the frame; its size comes from the RecalcLayout that follows.
    floating->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    floating->RecalcLayout();
    // A hidden bar keeps its floating frame hidden, and SW_SHOWNA shows the frame without
    // activating it.
    if (bar->IsVisible()) floating->ShowWindow(SW_SHOWNA);
    // The main frame is laid out again, since the bar may have left one of its dock bars.
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay) {
    ASSERT(bar != nullptr);
    if (bar == nullptr) return;
    // The delayed path only records the wanted state and asks for a later layout; nothing is shown
    // or hidden now.
    if (delay) {
        bar->DelayShow(show);
        DelayRecalcLayout();
        return;
    }
    bar->DelayShow(show);  // forgets a pending delayed change
    bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    // A floating bar's own frame needs its layout redone as well as the main frame's.
    if (bar->IsFloating())
        if (CFrameWnd* floating = bar->GetParentFrame()) floating->RecalcLayout();
    RecalcLayout();
}

BOOL CFrameWnd::OnBarCheck(UINT id) {
    CControlBar* bar = GetControlBar(id);
    if (bar == nullptr) return FALSE;
    // Toggles visibility at once; FALSE tells the caller that the id names no bar.
    ShowControlBar(bar, !bar->IsVisible(), FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* cmdUI) {
    CControlBar* bar = GetControlBar(cmdUI->m_nID);
    // With no bar of this id, routing goes on so another handler can update the item; otherwise
    // the item is checked while the bar is visible.
    if (bar == nullptr) {
        cmdUI->ContinueRouting();
        return;
    }
    cmdUI->SetCheck(bar->IsVisible());
}

BOOL CFrameWnd::OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
    // The tooltip asks in the character set its tool's window answers to.
    const bool wide = header->code == TTN_NEEDTEXTW;
    auto* ansi = reinterpret_cast<NMTTDISPINFOA*>(header);
    auto* unicode = reinterpret_cast<NMTTDISPINFOW*>(header);
    // The flags are read through the struct that matches the notification's character set, since
    // the two layouts differ after the header.
    const UINT flags = wide ? unicode->uFlags : ansi->uFlags;
    UINT id = static_cast<UINT>(header->idFrom);
    // With TTF_IDISHWND, idFrom holds the tool's window handle, and the id is that window's
    // control id.
    if (flags & TTF_IDISHWND) id = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
    // Id 0 has no text, and FALSE leaves the notification unhandled.
    if (id == 0) return FALSE;
    CString tip = CControlBar::ToolTipTextOf(id);
    if (wide) {
        ::MultiByteToWideChar(CP_ACP, 0, tip, -1, unicode->szText, static_cast<int>(std::size(unicode->szText)));
        // Setting the last slot to zero keeps the buffer terminated even when the text is too long
        // for it.
        unicode->szText[std::size(unicode->szText) - 1] = L'\0';
        unicode->lpszText = unicode->szText;
        // A null hinst makes lpszText be read as a string pointer rather than a resource id.
        unicode->hinst = nullptr;
    } else {
        ::lstrcpynA(ansi->szText, tip, static_cast<int>(sizeof(ansi->szText)));
        ansi->lpszText = ansi->szText;
        ansi->hinst = nullptr;
    }
    if (result != nullptr) *result = 0;
    return TRUE;
}
