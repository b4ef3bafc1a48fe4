/*
 * Moves a rectangle with the mouse. Track captures the mouse and runs its own message loop; each
 * move or release offsets the starting rectangle by the mouse's distance from the starting point,
 * passes it through AdjustRect, and redraws the outline when it changed. The outline is drawn by
 * DrawDragRect on a DC of the whole screen, and m_rectLast, m_sizeLast and m_bErase let each draw
 * erase the previous outline in the same call. AdjustRect, OnChangedRect and OnTrackKey do nothing
 * here.
 */
#include "RectTracker.h"

#include <algorithm>

#include "DC.h"
#include "Wnd.h"

CRectTracker::CRectTracker(LPCRECT rect, UINT style) : m_rect(*rect), m_nStyle(style) {}

void CRectTracker::AdjustRect(int, LPRECT) {}

void CRectTracker::OnChangedRect(const CRect&) {}

void CRectTracker::OnTrackKey(UINT, BOOL) {}

void CRectTracker::DrawTrackerRect(LPCRECT rect, CWnd*, CDC* dc, CWnd* wnd) {
    CRect screen(*rect);
    screen.NormalizeRect();
    if (wnd != nullptr) wnd->ClientToScreen(&screen);
    // The outline is one pixel thinner than the handle size and at least 1: the default 4 gives 3.
    const CSize thickness(std::max(1, m_nHandleSize - 1), std::max(1, m_nHandleSize - 1));
    // Passing the previous outline erases it as the new one is drawn; right after m_bErase is
    // cleared, nothing is erased.
    dc->DrawDragRect(&screen, thickness, m_bErase ? &m_rectLast : nullptr, m_sizeLast);
    m_rectLast = screen;
    m_sizeLast = thickness;
    m_bErase = TRUE;
}

BOOL CRectTracker::Track(CWnd* wnd, CPoint point, BOOL, CWnd* clipTo) {
    if (wnd == nullptr || wnd->m_hWnd == nullptr) return FALSE;
    const CRect start = m_rect;
    const CPoint origin = point;
    wnd->SetCapture();
    // DCX_LOCKWINDOWUPDATE lets this desktop DC draw even while window updates are locked.
    HDC screenDc = ::GetDCEx(nullptr, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    CDC dc;
    dc.Attach(screenDc);
    m_bErase = FALSE;
    DrawTrackerRect(&m_rect, clipTo, &dc, wnd);
    BOOL moved = FALSE;
    BOOL done = FALSE;
    for (;;) {
        MSG msg;
        if (::GetCapture() != wnd->m_hWnd) break;  // capture lost: cancelled
        if (!::GetMessageA(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
            // The coordinates are read as signed, so points left of or above the window come out
            // negative.
            CPoint now(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
            if (msg.hwnd != wnd->m_hWnd) {
                ::MapWindowPoints(msg.hwnd, wnd->m_hWnd, &now, 1);
            }
            const CRect old = m_rect;
            m_rect = start;
            m_rect.OffsetRect(now.x - origin.x, now.y - origin.y);
            AdjustRect(8, &m_rect);
            if (m_rect != old) {
                moved = TRUE;
                DrawTrackerRect(&m_rect, clipTo, &dc, wnd);
                OnChangedRect(old);
            }
            if (msg.message == WM_LBUTTONUP) {
                // Releasing the button without any change returns FALSE, and m_rect is put back
                // below.
                done = moved;
                break;
            }
            continue;
        }
        if (msg.message == WM_RBUTTONDOWN || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)) break;
        if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP)
            OnTrackKey(static_cast<UINT>(msg.wParam), msg.message == WM_KEYDOWN);
        ::DispatchMessageA(&msg);
    }
    // Erase the outline.
    if (m_bErase) dc.DrawDragRect(CRect(0, 0, 0, 0), CSize(0, 0), &m_rectLast, m_sizeLast);
    m_bErase = FALSE;
    dc.Detach();
    ::ReleaseDC(nullptr, screenDc);
    if (::GetCapture() == wnd->m_hWnd) ::ReleaseCapture();
    // Any ending other than a release after a change restores the starting rectangle.
    if (!done) m_rect = start;
    return done;
}
