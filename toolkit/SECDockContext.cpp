/*
 * Extends the framework's drag tracker for toolkit bars. Around a drag it puts prompts in the dock
 * site's status bar. It resizes a floating SECControlBar without a fixed frame from any edge or
 * corner, within m_sizeMinFloat and m_sizeMaxFloat. It carries the bar's proportional width across
 * float and dock toggles, and asks an SECDockBar for a row-aware drop outline. Stretch edits
 * m_rectDragHorz and m_ptLast, which the base tracker also reads, then redraws the focus
 * rectangle. DrawFocusRect resets m_nDropRow whenever ShowsDockOutline reports false, so a row
 * from an earlier move is not reused.
 */
#include "SECDockContext.h"

#include <algorithm>

#include "FrameWnd.h"
#include "SECControlBar.h"
#include "SECDockBar.h"
#include "ToolkitResources.h"
#include "WindowMessages.h"

// The smallest floating frame is a menu-button width plus two frame-and-border thicknesses across,
// and a small caption plus the same thicknesses down. The largest is the full-screen client area.
SECDockContext::SECDockContext(CControlBar* bar) : CDockContext(bar) {
    m_sizeMinFloat = CSize(::GetSystemMetrics(SM_CXMENUSIZE) +
                               2 * (::GetSystemMetrics(SM_CXFRAME) + ::GetSystemMetrics(SM_CXBORDER)),
                           ::GetSystemMetrics(SM_CYSMCAPTION) +
                               2 * (::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYBORDER)));
    m_sizeMaxFloat = CSize(::GetSystemMetrics(SM_CXFULLSCREEN), ::GetSystemMetrics(SM_CYFULLSCREEN));
}

void SECDockContext::ShowPrompt(UINT id) {
    // The prompt is dropped when there is no dock site or its window does not exist yet.
    if (m_pDockSite != nullptr && m_pDockSite->m_hWnd != nullptr) m_pDockSite->SendMessage(WM_SETMESSAGESTRING, id);
}

void SECDockContext::StartDrag(CPoint point) {
    // StartDrag can run before any dock site is set, so the bar's docking frame is used instead
    // and the prompt can still reach a status bar.
    if (m_pDockSite == nullptr) m_pDockSite = m_pBar->GetDockingFrame();
    ShowPrompt(IDS_SEC_PREVENT_DOCKING);
    // The row is reset before the base drag begins, so no row left from the previous drag is read.
    m_nDropRow = -1;
    CDockContext::StartDrag(point);
    // The prompt is put back to idle once the base StartDrag returns.
    ShowPrompt(AFX_IDS_IDLEMESSAGE);
}

void SECDockContext::Stretch(CPoint point) {
    auto* bar = dynamic_cast<SECControlBar*>(m_pBar);
    // Bars that are not toolkit bars, and bars with a fixed frame, use the base behaviour.
    if (bar == nullptr || (bar->GetExBarStyle() & CBRS_EX_FIXEDFRAME)) {
        CDockContext::Stretch(point);
        return;
    }
    // Any edge or corner; the frame stays between its smallest and the screen.
    const CRect borders = FloatingFrameBorders();
    // The total border thickness on each axis, so the limits are checked against the whole
    // floating frame and not just the bar's inside.
    const CSize frameExtra(borders.left + borders.right, borders.top + borders.bottom);
    CRect& rect = m_rectDragHorz;
    const int hit = m_nHitTest;
    // A corner hit code sets two of these four flags, one horizontal and one vertical.
    const bool left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
    const bool right = hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
    const bool top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
    const bool bottom = hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
    // held becomes the next m_ptLast. On an axis whose resize is refused, the old coordinate is
    // kept, so the next move is measured from where the edge actually stopped.
    CPoint held = point;
    auto within = [&](int size, int minimum, int maximum) { return size >= minimum && size <= maximum; };
    if (left || right) {
        // Moving the left edge left grows the width. Example: width 200, m_ptLast.x 100, point.x
        // 90 on the left edge gives 210. On the right edge, point.x 110 also gives 210.
        const int width = rect.Width() + (left ? m_ptLast.x - point.x : point.x - m_ptLast.x);
        // Within the limits, the dragged edge moves by the mouse delta. Example: left += -10. The
        // bar then lays itself out, committed, to the new width.
        if (within(width + frameExtra.cx, m_sizeMinFloat.cx, m_sizeMaxFloat.cx)) {
            (left ? rect.left : rect.right) += point.x - m_ptLast.x;
            bar->CalcDynamicLayout(rect.Width(), LM_HORZ | LM_COMMIT);
        } else {
            held.x = m_ptLast.x;
        }
    }
    if (top || bottom) {
        const int height = rect.Height() + (top ? m_ptLast.y - point.y : point.y - m_ptLast.y);
        if (within(height + frameExtra.cy, m_sizeMinFloat.cy, m_sizeMaxFloat.cy)) {
            (top ? rect.top : rect.bottom) += point.y - m_ptLast.y;
            // LM_LENGTHY makes the layout treat the length as a height.
            bar->CalcDynamicLayout(rect.Height(), LM_HORZ | LM_LENGTHY | LM_COMMIT);
        } else {
            held.y = m_ptLast.y;
        }
    }
    // The size the bar actually takes replaces the dragged rectangle. It is anchored at the edge
    // opposite the dragged one: a left drag keeps rect.right and sets left = right - size.cx.
    const CSize size = bar->CalcDynamicLayout(-1, LM_HORZ);
    if (left) rect.left = rect.right - size.cx;
    else rect.right = rect.left + size.cx;
    if (top) rect.top = rect.bottom - size.cy;
    else rect.bottom = rect.top + size.cy;
    m_rectFrameDragHorz = rect;
    // The frame outline is the bar rectangle grown by the floating frame's borders.
    m_rectFrameDragHorz.InflateRect(borders.left, borders.top, borders.right, borders.bottom);
    m_rectDragVert = rect;
    m_ptLast = held;
    DrawFocusRect();
}

void SECDockContext::ToggleDocking() {
    auto* bar = dynamic_cast<SECControlBar*>(m_pBar);
    // A docked bar that is about to float saves its share. A floating bar that may dock on some
    // side gets its saved share back (1.0 if none was saved) before the base toggle docks it.
    if (bar != nullptr && !bar->IsFloating()) m_fSavedProportionalWidth = bar->m_fProportionalWidth;
    else if (bar != nullptr && (bar->m_dwDockStyle & CBRS_ALIGN_ANY)) bar->m_fProportionalWidth = m_fSavedProportionalWidth;
    CDockContext::ToggleDocking();
}

CRect SECDockContext::DockOutline(DWORD side) {
    const CRect rect = DockRectFor(side);
    auto* dockBar = dynamic_cast<SECDockBar*>(GetDockBar(side));
    // Only an SECDockBar refines the rectangle. It is given the bar, the side's rectangle, the
    // last mouse point and this context. Any other dock bar gets the rectangle unchanged.
    return dockBar != nullptr ? dockBar->CalcDropOutline(m_pBar, rect, m_ptLast, *this) : rect;
}

void SECDockContext::DrawFocusRect(BOOL remove) {
    // Cleared before the base draw so that a floating outline never carries a dock row.
    if (!ShowsDockOutline()) m_nDropRow = -1;
    CDockContext::DrawFocusRect(remove);
}
