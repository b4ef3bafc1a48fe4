/*
 * Runs the mouse-driven drag and resize of a control bar, and remembers where the bar last docked
 * and floated. StartDrag or StartResize builds the outline rectangles, and InitLoop locks screen
 * updates and takes a screen DC. Track then runs a modal message loop that feeds Move or Stretch,
 * chosen by m_bDragging, and ends in EndDrag or EndResize when the button is released. Escape, a
 * right click, WM_QUIT or lost capture end the loop in CancelLoop instead, with the bar unchanged.
 * RememberDockPosition and FloatAt record the places that ToggleDocking uses on a double click.
 */
#include "DockContext.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ControlBar.h"
#include "DockBar.h"
#include "DockLayout.h"
#include "FrameWnd.h"
#include "GdiObjects.h"

namespace {

// Ctrl is down now (the key's state as input, whichever window has the focus).
BOOL CtrlDown() { return ::GetKeyState(VK_CONTROL) < 0 || (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0; }

}  // namespace

CDockContext::CDockContext(CControlBar* bar) : m_pBar(bar) {
    m_pDockSite = bar->GetDockingFrame();
    // Floating starts out top-aligned until FloatAt records another style.
    m_dwMRUFloatStyle = CBRS_ALIGN_TOP;
}

CDockContext::~CDockContext() {
    // The bar leaves its dock bar, and its back pointer is cleared whatever it pointed to.
    if (auto* dockBar = dynamic_cast<CDockBar*>(m_pBar->m_pDockBar)) dockBar->RemoveControlBar(m_pBar);
    m_pBar->m_pDockBar = nullptr;
}

CDockBar* CDockContext::GetDockBar(DWORD side) const {
    return m_pDockSite == nullptr ? nullptr : m_pDockSite->GetDockBarForSide(side);
}

CRect CDockContext::FloatingFrameBorders() {
    CRect frame(0, 0, 0, 0);
    ::AdjustWindowRectEx(&frame, WS_THICKFRAME | WS_CAPTION, FALSE, WS_EX_TOOLWINDOW);
    return CRect(-frame.left, -frame.top, frame.right, frame.bottom);
}

void CDockContext::RememberDockPosition(CDockBar* dockBar, const CRect& rect) {
    const UINT id = static_cast<UINT>(dockBar->GetDlgCtrlID());
    // Only the four side dock bars are kept, since their ids run consecutively from TOP to BOTTOM.
    // The floating dock bar's id lies past that range.
    if (id < AFX_IDW_DOCKBAR_TOP || id > AFX_IDW_DOCKBAR_BOTTOM) return;
    m_uMRUDockID = id;
    m_rectMRUDockPos = rect;
}

// The move loop

void CDockContext::StartDrag(CPoint point) {
    if (m_pDockSite == nullptr) m_pDockSite = m_pBar->GetDockingFrame();
    // Styles are read again for each drag, so changes since the last drag count. Ctrl held at the
    // start forces a floating outline.
    m_dwDockStyle = m_pBar->m_dwDockStyle;
    m_dwStyle = m_pBar->GetBarStyle();
    m_bDragging = TRUE;
    m_bFlip = FALSE;
    m_bForceFrame = CtrlDown();
    m_ptStart = point;
    InitLoop();

    CRect window;
    m_pBar->GetWindowRect(&window);
    const CPoint at = window.TopLeft();
    // A dynamic or fixed bar is asked for both docked sizes. Otherwise the current window serves
    // as the outline for the bar's present orientation, and only the other orientation is
    // computed.
    if (m_dwStyle & CBRS_SIZE_DYNAMIC) {
        m_rectDragHorz = CRect(at, m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_HORZDOCK));
        m_rectDragVert = CRect(at, m_pBar->CalcDynamicLayout(0, LM_VERTDOCK));
        m_rectFrameDragHorz = m_rectFrameDragVert = CRect(at, m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH));
    } else if (m_dwStyle & CBRS_SIZE_FIXED) {
        m_rectDragHorz = CRect(at, m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK));
        m_rectDragVert = CRect(at, m_pBar->CalcDynamicLayout(-1, LM_VERTDOCK));
        m_rectFrameDragHorz = m_rectDragHorz;
        m_rectFrameDragVert = m_rectDragVert;
    } else {
        const BOOL horz = m_pBar->IsHorizontal();
        CSize other = m_pBar->CalcDynamicLayout(-1, horz ? LM_VERTDOCK : LM_HORZ | LM_HORZDOCK);
        CRect otherRect(at, other);
        // The other orientation is centred on the point across the bar.
        if (horz) otherRect.OffsetRect(point.x - window.Height() / 2 - at.x, 0);
        else otherRect.OffsetRect(0, point.y - window.Width() / 2 - at.y);
        m_rectDragHorz = horz ? window : otherRect;
        m_rectDragVert = horz ? otherRect : window;
        m_rectFrameDragHorz = m_rectDragHorz;
        m_rectFrameDragVert = m_rectDragVert;
    }
    // The floating-frame outlines get the window borders around the bar size.
    const CRect borders = FloatingFrameBorders();
    for (CRect* frame : {&m_rectFrameDragHorz, &m_rectFrameDragVert})
        frame->InflateRect(borders.left, borders.top, borders.right, borders.bottom);
    // Every outline holds the point.
    for (CRect* r : {&m_rectDragHorz, &m_rectDragVert, &m_rectFrameDragHorz, &m_rectFrameDragVert}) {
        // An outline to the right of the point moves left so that its left edge is on the point.
        // One ending at or before the point moves so that its right edge lies borderWidth past it.
        // For example, left 100, right 200 and point.x 250 shift it by 50 + borderWidth. The
        // vertical case works the same way.
        if (point.x < r->left) r->OffsetRect(point.x - r->left, 0);
        else if (point.x >= r->right) r->OffsetRect(point.x + CControlBar::borderWidth - r->right, 0);
        if (point.y < r->top) r->OffsetRect(0, point.y - r->top);
        else if (point.y >= r->bottom) r->OffsetRect(0, point.y + CControlBar::borderWidth - r->bottom);
    }
    m_ptLast = point;
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDockHere();
    // The first outline is drawn before Track, which blocks until the drag ends.
    DrawFocusRect();
    Track();
}

void CDockContext::Move(CPoint point) {
    // All four outlines move by the mouse delta, so the grab point keeps its offset. Ctrl is read
    // again on every move.
    const CSize offset = point - m_ptLast;
    for (CRect* r : {&m_rectDragHorz, &m_rectDragVert, &m_rectFrameDragHorz, &m_rectFrameDragVert})
        r->OffsetRect(offset.cx, offset.cy);
    m_ptLast = point;
    m_bForceFrame = CtrlDown();
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDockHere();
    DrawFocusRect();
}

void CDockContext::OnKey(int key, BOOL down) {
    // Ctrl forces a floating outline and Shift flips its orientation. Any other key changes
    // nothing and causes no redraw.
    if (key == VK_CONTROL) m_bForceFrame = down;
    else if (key == VK_SHIFT) m_bFlip = down;
    else return;
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDockHere();
    DrawFocusRect();
}

DWORD CDockContext::CanDockHere() {
    // Returns the side the outlines would dock on, or 0. Only sides in the bar's dock style are
    // allowed.
    if (m_pDockSite == nullptr) return 0;
    dock_layout::DragState drag;
    drag.horzRect = m_rectDragHorz;
    drag.vertRect = m_rectDragVert;
    drag.point = m_ptLast;
    drag.barHorizontal = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    drag.flip = m_bFlip;
    drag.allowed = m_dwDockStyle & CBRS_ALIGN_ANY;
    return dock_layout::ChooseDockSide(m_pDockSite->DockTargets(), drag);
}

BOOL CDockContext::MovedLittle() const {
    // For example, a start of (10,10) and a last point of (12,13) give 2 + 3 = 5, which counts as
    // moved.
    return std::abs(m_ptLast.x - m_ptStart.x) + std::abs(m_ptLast.y - m_ptStart.y) <= 4;
}

CRect CDockContext::DockRectFor(DWORD side) const {
    return (side & CBRS_ORIENT_VERT) ? m_rectDragVert : m_rectDragHorz;
}

BOOL CDockContext::ShowsDockOutline() const {
    // A floating bar that is clicked without really moving keeps the frame outline, so a click
    // never docks it.
    return m_dwOverDockStyle != 0 && (!m_pBar->IsFloating() || !MovedLittle());
}

void CDockContext::DrawFocusRect(BOOL remove) {
    if (m_hScreenDC == nullptr) return;
    CRect rect;
    CSize size;
    BOOL dither = FALSE;
    // A dock outline is 1 pixel, solid white, one pixel inside the target. A floating outline uses
    // the frame sizing border less one pixel, drawn in halftone.
    if (ShowsDockOutline()) {
        rect = DockOutline(m_dwOverDockStyle);
        size = CSize(1, 1);
        rect.DeflateRect(1, 1);
    } else {
        const BOOL horz = ((m_dwStyle & CBRS_ORIENT_HORZ) != 0) != (m_bFlip != FALSE);
        rect = horz ? m_rectFrameDragHorz : m_rectFrameDragVert;
        size = CSize(::GetSystemMetrics(SM_CXFRAME) - 1, ::GetSystemMetrics(SM_CYFRAME) - 1);
        dither = TRUE;
    }
    // With size 0, DrawDragRect only erases the previous outline.
    if (remove) size = CSize(0, 0);
    CDC dc;
    // The CDC and CBrush wrap the screen DC and a stock brush, and are detached so that their
    // destructors release neither.
    dc.Attach(m_hScreenDC);
    CBrush white;
    white.Attach(::GetStockObject(WHITE_BRUSH));
    CBrush* halftone = CDC::GetHalftoneBrush();
    // A zero last size means nothing is drawn yet, so no previous rectangle is passed to erase.
    dc.DrawDragRect(rect, size, m_sizeLast.cx || m_sizeLast.cy ? static_cast<LPCRECT>(m_rectLast) : nullptr,
                    m_sizeLast, dither ? halftone : &white, m_bDitherLast ? halftone : &white);
    white.Detach();
    dc.Detach();
    // The last-drawn state is saved because the next call must erase exactly this outline.
    m_rectLast = rect;
    m_sizeLast = size;
    m_bDitherLast = dither;
}

void CDockContext::InitLoop() {
    // The last-drawn state is cleared so the first draw erases nothing. DCX_LOCKWINDOWUPDATE lets
    // this DC draw while desktop updates are locked.
    m_rectLast.SetRectEmpty();
    m_sizeLast = CSize(0, 0);
    m_bDitherLast = FALSE;
    ::LockWindowUpdate(::GetDesktopWindow());
    m_hScreenDC = ::GetDCEx(::GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
}

void CDockContext::CancelLoop() {
    // This may run more than once; once m_hScreenDC is null, the DC part is skipped. The outline
    // is erased before the DC is released.
    if (m_hScreenDC != nullptr) {
        DrawFocusRect(TRUE);
        ::ReleaseDC(::GetDesktopWindow(), m_hScreenDC);
        m_hScreenDC = nullptr;
    }
    ::LockWindowUpdate(nullptr);
    if (::GetCapture() == m_pBar->m_hWnd) ::ReleaseCapture();
}

BOOL CDockContext::Track() {
    // A drag is refused when any window already holds the mouse capture.
    if (::GetCapture() != nullptr) {
        CancelLoop();
        m_bDragging = FALSE;
        return FALSE;
    }
    m_pBar->SetCapture();
    // The loop lasts only while the bar holds capture, so capture taken elsewhere ends it through
    // CancelLoop.
    while (::GetCapture() == m_pBar->m_hWnd) {
        MSG msg;
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        // GetMessageA gives 0 for WM_QUIT and -1 on error. The quit is posted again so the outer
        // loop still receives it.
        if (got <= 0) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        switch (msg.message) {
        case WM_LBUTTONUP:
            if (m_bDragging) EndDrag();
            else EndResize();
            // This is the only path that returns TRUE.
            return TRUE;
        case WM_MOUSEMOVE:
            if (m_bDragging) Move(msg.pt);
            else Stretch(msg.pt);
            break;
        case WM_KEYDOWN:
        case WM_KEYUP:
            // Escape cancels on either key down or key up.
            if (msg.wParam == VK_ESCAPE) {
                CancelLoop();
                m_bDragging = FALSE;
                return FALSE;
            }
            if (m_bDragging) OnKey(static_cast<int>(msg.wParam), msg.message == WM_KEYDOWN);
            break;
        case WM_RBUTTONDOWN:
            CancelLoop();
            m_bDragging = FALSE;
            return FALSE;
        default:
            ::DispatchMessageA(&msg);
            break;
        }
    }
    CancelLoop();
    m_bDragging = FALSE;
    return FALSE;
}

void CDockContext::FloatAt(CPoint point, DWORD style) {
    // The place and style are saved before floating, so a later double click floats the bar there
    // again.
    m_dwMRUFloatStyle = style;
    m_ptMRUFloatPos = point;
    m_pDockSite->FloatControlBar(m_pBar, point, style);
}

void CDockContext::EndDrag() {
    CancelLoop();
    const BOOL floating = m_pBar->IsFloating();
    // The bar docks only when over a side, and not when it is a floating bar moved 4 pixels or
    // less. The outline for that side is remembered in dock-bar client coordinates before docking.
    if (m_dwOverDockStyle != 0 && !(floating && MovedLittle())) {
        CDockBar* dockBar = GetDockBar(m_dwOverDockStyle);
        CRect rect = DockRectFor(m_dwOverDockStyle);
        if (dockBar != nullptr) {
            CRect local = rect;
            dockBar->ScreenToClient(&local);
            RememberDockPosition(dockBar, local);
            m_pDockSite->DockControlBar(m_pBar, dockBar, &rect);
            m_pDockSite->RecalcLayout();
        }
    } else {
        // Otherwise the bar floats. A dynamic bar or a horizontal outline (after any Shift flip)
        // floats top-aligned at the horizontal frame outline; any other floats left-aligned at the
        // vertical one. CBRS_FLOAT_MULTI carries over.
        const BOOL horz = ((m_dwStyle & CBRS_ORIENT_HORZ) != 0) != (m_bFlip != FALSE);
        const DWORD multi = m_dwDockStyle & CBRS_FLOAT_MULTI;
        if ((m_dwStyle & CBRS_SIZE_DYNAMIC) || horz)
            FloatAt(m_rectFrameDragHorz.TopLeft(), multi | CBRS_ALIGN_TOP);
        else
            FloatAt(m_rectFrameDragVert.TopLeft(), multi | CBRS_ALIGN_LEFT);
    }
    m_bDragging = FALSE;
}

// The resize loop

void CDockContext::StartResize(int hitTest, CPoint point) {
    // Because m_bDragging is FALSE, Track sends mouse moves to Stretch and the button release to
    // EndResize. The outline starts at the bar's floating size.
    if (m_pDockSite == nullptr) m_pDockSite = m_pBar->GetDockingFrame();
    m_dwStyle = m_pBar->GetBarStyle();
    m_dwDockStyle = m_pBar->m_dwDockStyle;
    m_bDragging = FALSE;
    m_nHitTest = hitTest;
    InitLoop();
    CRect window;
    m_pBar->GetWindowRect(&window);
    m_rectDragHorz = m_rectDragVert = CRect(window.TopLeft(), m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH));
    const CRect borders = FloatingFrameBorders();
    m_rectFrameDragHorz = m_rectDragHorz;
    m_rectFrameDragHorz.InflateRect(borders.left, borders.top, borders.right, borders.bottom);
    m_rectFrameDragVert = CRect(0, 0, m_rectFrameDragHorz.Width() - m_rectDragHorz.Width(),
                                m_rectFrameDragHorz.Height() - m_rectDragHorz.Height());
    m_ptLast = point;
    m_ptStart = point;
    m_dwOverDockStyle = 0;
    // The start point gives a zero offset, so this first call only commits the current size and
    // draws the outline.
    Stretch(point);
    Track();
}

void CDockContext::Stretch(CPoint point) {
    // Left and right edges change the width. Top, bottom and every corner (HTTOP through
    // HTBOTTOMRIGHT) change only the height, passed with LM_LENGTHY. The bar answers the size it
    // accepts; the dragged edge moves and the opposite edge stays. For example, a 200-wide bar
    // dragged 30 left at HTLEFT asks for 230; if 220 comes back, left becomes right - 220. A
    // negative request is clamped to 0.
    const CSize offset = point - m_ptLast;
    CRect& frame = m_rectFrameDragHorz;
    CRect& bar = m_rectDragHorz;
    if (m_nHitTest == HTLEFT || m_nHitTest == HTRIGHT) {
        int width = bar.Width() + (m_nHitTest == HTLEFT ? -offset.cx : offset.cx);
        CSize size = m_pBar->CalcDynamicLayout(std::max(width, 0), LM_HORZ | LM_COMMIT);
        if (m_nHitTest == HTLEFT) bar.left = bar.right - size.cx;
        else bar.right = bar.left + size.cx;
        bar.bottom = bar.top + size.cy;
    } else if (m_nHitTest >= HTTOP && m_nHitTest <= HTBOTTOMRIGHT) {
        const bool top = m_nHitTest == HTTOP || m_nHitTest == HTTOPLEFT || m_nHitTest == HTTOPRIGHT;
        int height = bar.Height() + (top ? -offset.cy : offset.cy);
        CSize size = m_pBar->CalcDynamicLayout(std::max(height, 0), LM_HORZ | LM_LENGTHY | LM_COMMIT);
        if (top) bar.top = bar.bottom - size.cy;
        else bar.bottom = bar.top + size.cy;
        bar.right = bar.left + size.cx;
    }
    const CRect borders = FloatingFrameBorders();
    frame = bar;
    frame.InflateRect(borders.left, borders.top, borders.right, borders.bottom);
    // The vertical bar outline is kept equal to the horizontal one.
    m_rectDragVert = bar;
    m_ptLast = point;
    DrawFocusRect();
}

void CDockContext::EndResize() {
    CancelLoop();
    // The bar floats at the frame outline's corner, always top-aligned and dynamically sized.
    const DWORD style = (m_dwDockStyle & CBRS_FLOAT_MULTI) | CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC;
    m_pDockSite->FloatControlBar(m_pBar, m_rectFrameDragHorz.TopLeft(), style);
}

// Double click

void CDockContext::ToggleDocking() {
    // A floating bar redocks only if its dock style allows some side. It goes back to its last
    // side and place when that dock bar still accepts it, and otherwise goes through
    // DockControlBar with id 0 and no rectangle.
    if (m_pDockSite == nullptr) m_pDockSite = m_pBar->GetDockingFrame();
    if (m_pDockSite == nullptr) return;
    if (m_pBar->IsFloating()) {
        if ((m_pBar->m_dwDockStyle & CBRS_ALIGN_ANY) == 0) return;
        // m_uMRUDockID is assigned only in RememberDockPosition, from a side dock bar's id.
        CDockBar* dockBar = m_uMRUDockID ? static_cast<CDockBar*>(m_pDockSite->GetControlBar(m_uMRUDockID)) : nullptr;
        if (dockBar == nullptr || !(dockBar->GetBarStyle() & m_pBar->m_dwDockStyle & CBRS_ALIGN_ANY)) {
            m_pDockSite->DockControlBar(m_pBar, static_cast<UINT>(0), nullptr);
        } else {
            CRect rect = m_rectMRUDockPos;
            dockBar->ClientToScreen(&rect);
            m_pDockSite->DockControlBar(m_pBar, dockBar, &rect);
        }
        m_pDockSite->RecalcLayout();
        return;
    }
    // A docked bar floats at its last floating place. A negative coordinate counts as no
    // remembered place, and the bar's current corner is used instead.
    CPoint point = m_ptMRUFloatPos;
    if (point.x < 0 || point.y < 0) {
        CRect rect;
        m_pBar->GetWindowRect(&rect);
        point = rect.TopLeft();
    }
    m_pDockSite->FloatControlBar(m_pBar, point, m_dwMRUFloatStyle);
}
