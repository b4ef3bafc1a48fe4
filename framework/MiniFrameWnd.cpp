/*
 * Shows control bars in small floating popup frames. CMiniFrameWnd turns the MFS_* bits of a style
 * into window styles, creates the popup with a tool-window caption, and can keep that caption
 * drawn active when its owner asks. CMiniDockFrameWnd::Create makes the frame and then one
 * floating dock bar, which the other members reach through m_pDockBar; until Create succeeds that
 * pointer is null and the members do nothing. RecalcLayout sizes the frame to the dock bar's rows.
 * When no bar is left docked, it posts WM_DESTROYIFEMPTY, and the handler checks again before
 * destroying the frame. Presses on the caption or border are passed to the first bar's dock
 * context.
 */
#include "MiniFrameWnd.h"

#include "DockBar.h"
#include "DockContext.h"
#include "TextString.h"
#include "WindowMessages.h"

namespace {

// Posted to a floating frame that lost its last bar.
const UINT WM_DESTROYIFEMPTY = WM_APP - 0x101;

}  // namespace

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
    ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
    ON_MESSAGE(WM_NCACTIVATE, OnNcActivateInStep)
END_MESSAGE_MAP()

CMiniFrameWnd::CMiniFrameWnd() = default;

// Flags with neither bit set are ignored. If both bits are set, FS_ACTIVATE wins, because only
// that bit decides the wParam. The handler returns 0 in every case.
LRESULT CMiniFrameWnd::OnFloatStatus(WPARAM flags, LPARAM) {
    // The system's caption drawing, whatever the window's own activation.
    if (flags & (FS_ACTIVATE | FS_DEACTIVATE)) DefWindowProc(WM_NCACTIVATE, (flags & FS_ACTIVATE) != 0, 0);
    return 0;
}

// Only a deactivation can change here. An owner that is not a CFrameWnd with a permanent wrapper
// leaves it as a deactivation.
LRESULT CMiniFrameWnd::OnNcActivateInStep(WPARAM active, LPARAM lParam) {
    if (!active && (GetStyle() & MFS_SYNCACTIVE)) {
        const auto* owner = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(::GetWindow(m_hWnd, GW_OWNER)));
        if (owner != nullptr && owner->KeepsFloatingWindowsActive()) active = TRUE;
    }
    return DefWindowProc(WM_NCACTIVATE, active, lParam);
}

// The MFS_* bits stay in the returned style; RecalcLayout strips them itself before measuring. For
// example, MFS_4THICKFRAME alone gives MFS_4THICKFRAME | WS_THICKFRAME.
DWORD CMiniFrameWnd::WindowStyleFor(DWORD style) {
    if (style & (MFS_4THICKFRAME | MFS_THICKFRAME)) style |= WS_THICKFRAME;
    return style;
}

// The id argument is unused. A null name becomes an empty title. WS_EX_TOOLWINDOW is always added,
// and the class brush uses the Win32 convention of system colour index plus one.
BOOL CMiniFrameWnd::CreateEx(DWORD exStyle, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                             UINT) {
    m_strTitle = windowName != nullptr ? windowName : "";
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                     reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return CWnd::CreateEx(exStyle | WS_EX_TOOLWINDOW, cls, m_strTitle, WindowStyleFor(style), rect.left, rect.top,
                          rect.right - rect.left, rect.bottom - rect.top, parent->GetSafeHwnd(), nullptr);
}

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CMiniFrameWnd)
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_CLOSE()
    ON_MESSAGE(WM_DESTROYIFEMPTY, OnDestroyIfEmpty)
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd() = default;

// This is virtual so a derived frame can supply its own dock bar. Create calls it once and hands
// the bar its window.
CDockBar* CMiniDockFrameWnd::NewDockBar() { return new CDockBar(TRUE); }

// Every floating frame gets MFS_4THICKFRAME, so WindowStyleFor always adds WS_THICKFRAME.
// MFS_MOVEFRAME is added only for bars whose size is fixed.
DWORD CMiniDockFrameWnd::FrameStyleFor(DWORD barStyle) const {
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_SYNCACTIVE | MFS_4THICKFRAME | MFS_BLOCKSYSMENU |
                  FWS_SNAPTOBARS;
    if (!(barStyle & CBRS_SIZE_DYNAMIC)) style |= MFS_MOVEFRAME;
    return style;
}

BOOL CMiniDockFrameWnd::Create(CWnd* parent, DWORD barStyle) {
    if (!CreateEx(0, nullptr, FrameStyleFor(barStyle), CRect(0, 0, 0, 0), parent)) return FALSE;
    if (CMenu* menu = GetSystemMenu(FALSE)) {
        HMENU sys = menu->GetSafeHmenu();
        // Leaves the system menu with Close, after removing sizing, minimizing, maximizing and
        // restoring.
        for (UINT command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE}) ::DeleteMenu(sys, command, MF_BYCOMMAND);
        CString close;
        if (close.LoadString(AFX_IDS_SCCLOSE)) ::ModifyMenuA(sys, SC_CLOSE, MF_BYCOMMAND | MF_STRING, SC_CLOSE, close);
    }
    m_pDockBar = NewDockBar();
    m_pDockBar->m_bFloating = TRUE;
    m_pDockBar->m_bAutoDelete = TRUE;
    // A vertical bar docks left and any other bar docks top. CBRS_FLOAT_MULTI is copied onto the
    // dock bar because OnNcLButtonDown tests it there.
    const DWORD align = (barStyle & CBRS_ORIENT_VERT) ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP;
    if (!m_pDockBar->Create(this, align | (barStyle & CBRS_FLOAT_MULTI), AFX_IDW_DOCKBAR_FLOAT)) {
        // The pointer is cleared so that RecalcLayout and the other handlers see a frame with no
        // dock bar.
        delete m_pDockBar;
        m_pDockBar = nullptr;
        return FALSE;
    }
    return TRUE;
}

CControlBar* CMiniDockFrameWnd::FirstBar() const { return m_pDockBar ? m_pDockBar->GetFirstBar() : nullptr; }

// m_bInRecalcLayout blocks re-entry while the SetWindowPos calls below resize this frame and its
// dock bar.
void CMiniDockFrameWnd::RecalcLayout(BOOL) {
    if (m_pDockBar == nullptr || m_pDockBar->m_hWnd == nullptr || m_bInRecalcLayout) return;
    m_bInRecalcLayout = TRUE;
    const CSize size = m_pDockBar->LayoutRows(0, TRUE);
    if (m_pDockBar->GetDockedVisibleCount() == 0) {
        if (GetStyle() & WS_VISIBLE) ShowWindow(SW_HIDE);
        // The destroy is posted rather than done here, so it runs after the current call chain has
        // returned. OnDestroyIfEmpty counts again, because a bar may dock in the meantime.
        if (m_pDockBar->GetDockedCount() == 0) PostMessage(WM_DESTROYIFEMPTY);
    } else {
        m_pDockBar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        // The MFS_* and FWS_SNAPTOBARS bits share the low word with other style meanings, so they
        // are cleared before Windows reads the style. The client size of the dock bar then grows
        // by the caption and border.
        CRect window(0, 0, size.cx, size.cy);
        ::AdjustWindowRectEx(&window, GetStyle() & ~(MFS_SYNCACTIVE | MFS_4THICKFRAME | MFS_THICKFRAME |
                                                     MFS_MOVEFRAME | MFS_BLOCKSYSMENU | FWS_SNAPTOBARS),
                             FALSE, GetExStyle());
        // SWP_NOMOVE keeps the frame where it is. SWP_SHOWWINDOW shows it again after a hide in
        // the branch above.
        SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        CString caption;
        // The caption follows the first bar's text, and is empty when there is no bar.
        if (CControlBar* bar = FirstBar()) bar->GetWindowText(caption);
        SetWindowText(caption);
    }
    m_bInRecalcLayout = FALSE;
}

LRESULT CMiniDockFrameWnd::OnDestroyIfEmpty(WPARAM, LPARAM) {
    if (m_pDockBar != nullptr && m_pDockBar->GetDockedCount() == 0) DestroyWindow();
    return 0;
}

// Dragging and resizing are taken over only in frames without CBRS_FLOAT_MULTI. A border press
// resizes only bars with CBRS_SIZE_DYNAMIC; every other press gets the default handling.
// m_pDockBar is non-null whenever FirstBar returns a bar.
void CMiniDockFrameWnd::OnNcLButtonDown(UINT hitTest, CPoint point) {
    CControlBar* bar = FirstBar();
    if (bar != nullptr && bar->m_pDockContext != nullptr && !(m_pDockBar->GetBarStyle() & CBRS_FLOAT_MULTI)) {
        if (hitTest == HTCAPTION) {
            if (CFrameWnd* owner = bar->GetDockingFrame()) owner->SetActiveWindow();
            bar->m_pDockContext->StartDrag(point);
            return;
        }
        if (hitTest >= HTLEFT && hitTest <= HTBOTTOMRIGHT && (bar->GetBarStyle() & CBRS_SIZE_DYNAMIC)) {
            bar->m_pDockContext->StartResize(static_cast<int>(hitTest), point);
            return;
        }
    }
    Default();
}

// Unlike a press, a double click toggles docking even in a CBRS_FLOAT_MULTI frame.
void CMiniDockFrameWnd::OnNcLButtonDblClk(UINT hitTest, CPoint) {
    CControlBar* bar = FirstBar();
    if (hitTest == HTCAPTION && bar != nullptr && bar->m_pDockContext != nullptr) {
        bar->m_pDockContext->ToggleDocking();
        return;
    }
    Default();
}

// Default is not called, so closing hides every bar through its docking frame and leaves the
// window in place. Null entries in m_arrBars are skipped.
void CMiniDockFrameWnd::OnClose() {
    if (m_pDockBar == nullptr) return;
    for (CControlBar* bar : m_pDockBar->m_arrBars) {
        if (bar == nullptr) continue;
        if (CFrameWnd* site = bar->GetDockingFrame()) site->ShowControlBar(bar, FALSE, FALSE);
    }
}
