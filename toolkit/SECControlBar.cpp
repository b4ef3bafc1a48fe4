/*
 * A docked or floating control bar with its own borders and, when docked, a gripper carrying close
 * and expand buttons. DrawBorders and DrawEdgeLines shrink the rectangle as they draw. DrawGripper
 * stores the buttons' rectangles in window coordinates, and the mouse handlers and tooltips test
 * them after ClientToWindow converts client points. A press sets a pressed flag and captures the
 * mouse. The release acts only over the same button: it hides the bar through ID_SEC_HIDE_BAR, or
 * expands or contracts it through the toolkit dock bar. Docked and floating sizes are remembered
 * apart, and children either fill the inside or keep the proportions of a snapshot taken by
 * TakeChildLayout.
 */
#include "SECControlBar.h"

#include "DC.h"
#include "DockBar.h"
#include "DockContext.h"
#include "FrameWnd.h"
#include "Menu.h"
#include "MiniFrameWnd.h"
#include "SECDockBar.h"
#include "SECDockContext.h"
#include "ToolkitResources.h"
#include "WindowMessages.h"

IMPLEMENT_DYNAMIC(SECControlBar, CControlBar)
IMPLEMENT_DYNAMIC(SECGripperInfo, CObject)

SECGripperInfo::SECGripperInfo() {
    // Each gripper info loads its three tooltip texts from resources.
    m_strCloseTip.LoadString(IDS_SEC_HIDE_DOCKED);
    m_strExpandTip.LoadString(IDS_SEC_EXPAND_DOCKED);
    m_strContractTip.LoadString(IDS_SEC_CONTRACT_DOCKED);
}

// The sum of all m_horz entries is the gripper's depth; DrawGripper uses the first four as offset,
// first ridge, gap and second ridge.
int SECGripperInfo::GetHorzSize() const {
    int size = 0;
    for (int metric : m_horz) size += metric;
    return size;
}

int SECGripperInfo::GetVertSize() const {
    int size = 0;
    for (int metric : m_vert) size += metric;
    return size;
}

BEGIN_MESSAGE_MAP(SECControlBar, CControlBar)
    ON_WM_NCHITTEST()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_SEC_ALLOW_DOCKING, OnAllowDocking)
    ON_COMMAND(ID_SEC_HIDE_BAR, OnHideBar)
END_MESSAGE_MAP()

SECControlBar::SECControlBar() = default;

SECControlBar::~SECControlBar() = default;

BOOL SECControlBar::Create(CWnd* parent, LPCSTR windowName, DWORD style, DWORD exStyle, UINT id,
                           CCreateContext* context) {
    return CreateEx(nullptr, windowName, id, style, exStyle, CRect(0, 0, 0, 0), parent, context);
}

BOOL SECControlBar::CreateEx(LPCSTR className, LPCSTR windowName, UINT id, DWORD style, DWORD exStyle,
                             const RECT& rect, CWnd* parent, CCreateContext* context) {
    // m_dwStyle keeps only the CBRS_ bits; the other bits go to the window, which is always a
    // child.
    m_dwStyle = style & CBRS_ALL;
    m_dwExStyle = exStyle;
    if (className == nullptr) className = CDockBar::WindowClass();
    if (!CWnd::CreateEx(0, className, windowName, (style & ~CBRS_ALL) | WS_CHILD, rect.left, rect.top,
                        rect.right - rect.left, rect.bottom - rect.top, parent->GetSafeHwnd(),
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), context))
        return FALSE;
    // Proportional bars take their child snapshot at once; LayoutChildren takes it again if the
    // inside was still empty.
    if (m_dwExStyle & CBRS_EX_PROPORTIONAL) TakeChildLayout();
    // All three remembered sizes start at the same defaults.
    m_szHorzDocked = m_szVertDocked = m_szFloat = CSize(defaultWidth, defaultHeight);
    EnableToolTips(TRUE);
    return TRUE;
}

CDockContext* SECControlBar::CreateDockContext() { return new SECDockContext(this); }

// Null when the dock bar is not a toolkit one or there is none; expanding and contracting then do
// nothing.
SECDockBar* SECControlBar::GetToolkitDockBar() const { return dynamic_cast<SECDockBar*>(m_pDockBar); }

// Gripper and borders

void SECControlBar::DrawBorders(CDC* dc, CRect& rect) {
    // Without CBRS_EX_OWNBORDERS there is no gripper; only the edge lines are drawn.
    if (!(m_dwExStyle & CBRS_EX_OWNBORDERS)) {
        DrawEdgeLines(dc, rect);
        return;
    }
    const SECSysColorCache& colours = SECSysColorCache::Get();
    const COLORREF edge = (m_dwExStyle & CBRS_EX_SHADOWBORDERS) ? colours.btnShadow : colours.btnFace;
    // Each side gets a 1-pixel line and the rectangle shrinks by 1 there. For example,
    // (0,0,100,30) with left and top draws x=0 at full height, then the top line from x=1 with
    // width 99, leaving (1,1,100,30) for the gripper.
    if (m_dwStyle & CBRS_BORDER_LEFT) dc->FillSolidRect(rect.left++, rect.top, 1, rect.Height(), edge);
    if (m_dwStyle & CBRS_BORDER_TOP) dc->FillSolidRect(rect.left, rect.top++, rect.Width(), 1, edge);
    if (m_dwStyle & CBRS_BORDER_RIGHT) dc->FillSolidRect(--rect.right, rect.top, 1, rect.Height(), edge);
    if (m_dwStyle & CBRS_BORDER_BOTTOM) dc->FillSolidRect(rect.left, --rect.bottom, rect.Width(), 1, edge);
    if (HasDockedGripper()) DrawGripper(dc, rect);
}

void SECControlBar::DrawEdgeLines(CDC* dc, CRect& rect) {
    const DWORD sides = m_dwStyle & CBRS_BORDER_ANY;
    if (sides == 0) return;
    const SECSysColorCache& colours = SECSysColorCache::Get();
    // Flat in the face colour, unless the bar asks for shadowed borders.
    const BOOL shadowed = (m_dwExStyle & CBRS_EX_SHADOWBORDERS) != 0;
    // newShell chooses the button shadow over the window-frame colour for the dark line.
    const COLORREF dark = shadowed ? (colours.newShell ? colours.btnShadow : colours.windowFrame) : colours.btnFace;
    const COLORREF light = shadowed ? colours.btnHighlight : colours.btnFace;
    const BOOL raised = (m_dwStyle & CBRS_BORDER_3D) != 0;
    // y0 and h bound the space between the top and bottom borders, each border being cyBorder.
    const int y0 = rect.top + ((sides & CBRS_BORDER_TOP) ? colours.cyBorder : 0);
    const int h = rect.bottom - y0 - ((sides & CBRS_BORDER_BOTTOM) ? colours.cyBorder : 0);
    // 3D borders use two pixels on the right and bottom: a dark line and then a light line outside
    // it.
    const int right = rect.right - (raised ? 2 : 1);
    const int bottom = rect.bottom - (raised ? 2 : 1);
    // Bars across the top or bottom run their side lines down the bar; bars
    // along the sides reach a little past it to meet their neighbours.
    const BOOL across = (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    // On side-aligned bars the dark side lines start 2 above y0 and run h+6 long, and the light
    // ones h+3; top and bottom lines are inset by 2 and 1 and are 3 shorter.
    const int sideTop = across ? y0 : y0 - 2;
    const int sideLength = across ? h : h + 6;
    const int lightSideLength = across ? h : h + 3;
    const int lineLeft = across ? rect.left : rect.left + 2;
    const int lineWidth = across ? rect.Width() : rect.Width() - 3;
    const int lightLineLeft = across ? rect.left : rect.left + 1;
    if (sides & CBRS_BORDER_LEFT) {
        dc->FillSolidRect(rect.left, sideTop, 1, sideLength, dark);
        if (raised) dc->FillSolidRect(rect.left + 1, sideTop, 1, lightSideLength, light);
    }
    if (sides & CBRS_BORDER_TOP) {
        dc->FillSolidRect(lineLeft, rect.top, lineWidth, 1, dark);
        if (raised) dc->FillSolidRect(lightLineLeft, rect.top + 1, lineWidth, 1, light);
    }
    if (sides & CBRS_BORDER_RIGHT) {
        dc->FillSolidRect(right, sideTop, 1, sideLength, dark);
        if (raised) dc->FillSolidRect(right + 1, sideTop, 1, lightSideLength, light);
    }
    if (sides & CBRS_BORDER_BOTTOM) {
        dc->FillSolidRect(lineLeft, bottom, lineWidth, 1, dark);
        if (raised) dc->FillSolidRect(lightLineLeft, bottom + 1, lineWidth, 1, light);
    }
    // The rectangle shrinks by the system border sizes, not by the pixels drawn.
    if (sides & CBRS_BORDER_LEFT) rect.left += colours.cxBorder;
    if (sides & CBRS_BORDER_TOP) rect.top += colours.cyBorder;
    if (sides & CBRS_BORDER_RIGHT) rect.right -= colours.cxBorder;
    if (sides & CBRS_BORDER_BOTTOM) rect.bottom -= colours.cyBorder;
}

void SECControlBar::DrawGripper(CDC* dc, const CRect& area) {
    // Emptied first, so that floating bars and bars without buttons give no hits or tooltips.
    m_rectClose.SetRectEmpty();
    m_rectExpand.SetRectEmpty();
    if (IsFloating()) return;
    CRect rect = area;
    rect.DeflateRect(1, 1);
    const int inset = m_gripper.m_nInset;
    const BOOL horz = IsHorizontal();
    // A horizontal bar has an upright strip at its left, inset at the top and bottom; a vertical
    // bar has a flat strip across its top, inset at the sides.
    CRect strip = horz ? CRect(rect.left, rect.top + inset, rect.left + m_gripper.GetHorzSize(), rect.bottom - inset)
                       : CRect(rect.left + inset, rect.top, rect.right - inset, rect.top + m_gripper.GetVertSize());
    // The buttons take their room from the strip first, and the ridges are drawn in what remains.
    if ((m_dwExStyle & CBRS_EX_CLOSEBUTTON) && CanClose()) PlaceCloseButton(dc, strip, horz);
    if ((m_dwExStyle & CBRS_EX_EXPANDBUTTON) && CanExpand()) {
        UpdateExpandState(horz);
        PlaceExpandButton(dc, strip, horz);
    }
    const COLORREF light = SECSysColorCache::Get().btnHighlight;
    const COLORREF shadow = SECSysColorCache::Get().btnShadow;
    const int* metrics = horz ? m_gripper.m_horz : m_gripper.m_vert;
    const int first = metrics[0];
    // For example, metrics {2,3,1,3} put a 3-wide ridge at 2 and another 3-wide ridge at 6.
    const int second = metrics[0] + metrics[1] + metrics[2];
    if (horz) {
        dc->Draw3dRect(strip.left + first, strip.top, metrics[1], strip.Height(), light, shadow);
        dc->Draw3dRect(strip.left + second, strip.top, metrics[3], strip.Height(), light, shadow);
    } else {
        dc->Draw3dRect(strip.left, strip.top + first, strip.Width(), metrics[1], light, shadow);
        dc->Draw3dRect(strip.left, strip.top + second, strip.Width(), metrics[3], light, shadow);
    }
}

namespace {

// The 11-pixel square of a gripper button at the start of `strip`: at its
// top on a horizontal bar (2 in from the left, clipped to the strip), at
// its right end on a vertical one; the strip then starts 2 pixels past it.
CRect TakeGripperButton(CRect& strip, BOOL horz) {
    const int button = 11;
    CRect placed;
    if (horz) {
        // Clipped to end at least 4 before the strip's right. For example, left 0 and right 12
        // give right min(8,13) = 8, a 6-pixel-wide button.
        placed.SetRect(strip.left + 2, strip.top, std::min<int>(strip.right - 4, strip.left + 2 + button),
                       strip.top + button);
        // For example, a button from top 0 to 11 leaves the strip starting at 13.
        strip.top = placed.bottom + 2;
    } else {
        placed.SetRect(strip.right - button, strip.top + 2, strip.right,
                       std::min<int>(strip.bottom - 4, strip.top + 2 + button));
        strip.right = placed.left - 2;
    }
    return placed;
}

}  // namespace

void SECControlBar::AddGripperSize(CRect& rect, BOOL horz) const {
    // On a horizontal bar the gripper sits at the left; otherwise it sits at the top.
    if (horz) rect.left += m_gripper.GetHorzSize();
    else rect.top += m_gripper.GetVertSize();
}

void SECControlBar::PlaceCloseButton(CDC* dc, CRect& strip, BOOL horz) {
    // The stored rectangle is what the mouse handlers and tooltips test.
    m_rectClose = TakeGripperButton(strip, horz);
    // A repaint during a press keeps the button down.
    if (m_bClosePressed) DrawCloseButtonPressed(dc);
    else DrawCloseButton(dc);
}

void SECControlBar::DrawCloseButton(CDC* dc) {
    dc->DrawFrameControl(m_rectClose, DFC_CAPTION, DFCS_CAPTIONCLOSE);
}

void SECControlBar::DrawCloseButtonPressed(CDC* dc) {
    dc->DrawFrameControl(m_rectClose, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_PUSHED);
}

void SECControlBar::PlaceExpandButton(CDC* dc, CRect& strip, BOOL horz) {
    m_rectExpand = TakeGripperButton(strip, horz);
    if (m_bExpandPressed) DrawExpandButtonPressed(dc);
    else DrawExpandButton(dc);
}

void SECControlBar::DrawExpandButton(CDC* dc) { DrawExpandButtonAs(dc, FALSE); }

void SECControlBar::DrawExpandButtonPressed(CDC* dc) { DrawExpandButtonAs(dc, TRUE); }

void SECControlBar::DrawExpandButtonAs(CDC* dc, BOOL pressed) {
    // An expandable bar shows a left or up arrow, otherwise right or down; the bar's orientation
    // chooses the pair.
    UINT state = m_bExpandHorz ? (m_bExpandable ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT)
                               : (m_bExpandable ? DFCS_SCROLLUP : DFCS_SCROLLDOWN);
    // A disabled button is never drawn pushed.
    if (!m_bExpandEnabled) state |= DFCS_INACTIVE;
    else if (pressed) state |= DFCS_PUSHED;
    CRect drawn = m_rectExpand;
    // Drawn one pixel above and to the left of its hit rectangle.
    drawn.left -= 1;
    drawn.top -= 1;
    dc->DrawFrameControl(drawn, DFC_SCROLL, state);
}

void SECControlBar::UpdateExpandState(BOOL horz) {
    m_bExpandHorz = horz;
    const SECDockBar* dockBar = GetToolkitDockBar();
    // Without a toolkit dock bar the button shows as expandable but disabled.
    m_bExpandable = dockBar == nullptr || !dockBar->IsExpanded(this);
    m_bExpandEnabled = dockBar != nullptr && dockBar->CanExpand(this);
}

void SECControlBar::OnPaint() {
    CPaintDC dc(this);
    DoPaint(&dc);
}

void SECControlBar::DoPaint(CDC* dc) {
    CControlBar::DoPaint(dc);
    // After each paint the window in m_hWndRedraw, if it still exists, is repainted with all its
    // children.
    if (m_hWndRedraw != nullptr && ::IsWindow(m_hWndRedraw))
        ::RedrawWindow(m_hWndRedraw, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void SECControlBar::RedrawGripper() {
    // The gripper and borders are in the non-client area, so WM_NCPAINT with region 1 repaints all
    // of it.
    if (m_hWnd != nullptr) SendMessage(WM_NCPAINT, 1);
}

CPoint SECControlBar::ClientToWindow(CPoint point) const {
    CRect window;
    GetWindowRect(&window);
    CPoint origin(0, 0);
    ClientToScreen(&origin);
    // For example, window left 100 and client origin 104 map client x 5 to window x 9.
    return CPoint(point.x + origin.x - window.left, point.y + origin.y - window.top);
}

// Mouse

LRESULT SECControlBar::OnNcHitTest(CPoint point) {
    // The borders and the gripper answer the mouse like the client area.
    CRect window;
    GetWindowRect(&window);
    // Every point in the window answers HTCLIENT, so clicks on the borders and gripper arrive as
    // client messages; ClientToWindow maps their coordinates, which may be negative.
    if (window.PtInRect(point)) return HTCLIENT;
    return static_cast<LRESULT>(Default());
}

void SECControlBar::OnLButtonDown(UINT flags, CPoint point) {
    const CPoint at = ClientToWindow(point);
    // Capture keeps the release coming here even when it happens outside the bar.
    if (!IsFloating() && (m_dwExStyle & CBRS_EX_CLOSEBUTTON) && CanClose() && m_rectClose.PtInRect(at)) {
        m_bClosePressed = TRUE;
        RedrawGripper();
        SetCapture();
        return;
    }
    if (!IsFloating() && (m_dwExStyle & CBRS_EX_EXPANDBUTTON) && CanExpand() && m_rectExpand.PtInRect(at) &&
        m_bExpandEnabled) {
        m_bExpandPressed = TRUE;
        RedrawGripper();
        SetCapture();
        return;
    }
    CControlBar::OnLButtonDown(flags, point);
}

void SECControlBar::OnLButtonUp(UINT flags, CPoint point) {
    // Without a gripper press the release gets default handling.
    if (!m_bClosePressed && !m_bExpandPressed) {
        Default();
        return;
    }
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    const CPoint at = ClientToWindow(point);
    // A release away from the pressed button cancels the press.
    const BOOL close = m_bClosePressed && m_rectClose.PtInRect(at);
    const BOOL expand = m_bExpandPressed && m_rectExpand.PtInRect(at);
    m_bClosePressed = m_bExpandPressed = FALSE;
    RedrawGripper();
    (void)flags;
    if (close) {
        // Sent through the message map, so OnHideBar runs.
        SendMessage(WM_COMMAND, ID_SEC_HIDE_BAR);
    } else if (expand) {
        if (SECDockBar* dockBar = GetToolkitDockBar()) {
            // m_bExpandable from the last paint decides the direction.
            if (m_bExpandable) dockBar->Expand(this);
            else dockBar->Contract(this);
        }
    }
}

void SECControlBar::OnLButtonDblClk(UINT flags, CPoint point) {
    const CPoint at = ClientToWindow(point);
    // A double click on a gripper button is dropped instead of going to the base handler.
    if (!IsFloating() && (m_rectClose.PtInRect(at) || m_rectExpand.PtInRect(at))) return;
    CControlBar::OnLButtonDblClk(flags, point);
}

// Context menu

void SECControlBar::OnContextMenu(CWnd*, CPoint point) {
    if (!(m_dwExStyle & CBRS_EX_CONTEXTMENU)) {
        Default();
        return;
    }
    CMenu menu;
    if (!menu.CreatePopupMenu()) return;
    // "Allow Docking" is checked while any docking side is enabled.
    menu.AppendMenu(MF_STRING | ((m_dwDockStyle & CBRS_ALIGN_ANY) ? MF_CHECKED : 0), ID_SEC_ALLOW_DOCKING,
                    "Allow Docking");
    menu.AppendMenu(MF_STRING, ID_SEC_HIDE_BAR, "Hide");
    OnExtendContextMenu(&menu);
    // The dock site can add its own items; it gets the bar's window and the menu handle.
    if (m_pDockContext != nullptr && m_pDockContext->m_pDockSite != nullptr)
        m_pDockContext->m_pDockSite->SendMessage(WM_SEC_EXTENDCONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd),
                                                 reinterpret_cast<LPARAM>(menu.GetSafeHmenu()));
    // (-1,-1) is a context menu asked for from the keyboard; it then opens a quarter of the way
    // across and 10 pixels down the client area.
    if (point.x == -1 && point.y == -1) {
        CRect client;
        GetClientRect(&client);
        point = CPoint(client.Width() / 4, 10);
        ClientToScreen(&point);
    }
    // The chosen command goes to this bar, whose message map handles both items.
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

void SECControlBar::OnAllowDocking() {
    if (m_dwDockStyle & CBRS_ALIGN_ANY) {
        // Disabling remembers the allowed sides, floats a docked bar, and then turns docking off;
        // enabling restores the remembered sides.
        m_dwSavedDockStyle = m_dwDockStyle;
        if (!IsFloating() && m_pDockContext != nullptr) m_pDockContext->ToggleDocking();
        EnableDocking(0);
    } else {
        EnableDocking(m_dwSavedDockStyle);
    }
}

void SECControlBar::OnHideBar() {
    // The third argument FALSE hides the bar without delaying the frame's layout.
    if (CFrameWnd* frame = GetDockingFrame()) frame->ShowControlBar(this, FALSE, FALSE);
}

void SECControlBar::SetExBarStyle(DWORD exStyle, BOOL recalc) {
    // Compared before storing, so the frame is refreshed only on a real change.
    const bool changed = exStyle != m_dwExStyle;
    if (IsFloating()) {
        if (auto* frame = dynamic_cast<CMiniFrameWnd*>(GetParentFrame())) {
            // A floating bar's mini frame switches between the fixed thick frame and the sizable
            // one.
            const DWORD thick = (exStyle & CBRS_EX_FIXEDFRAME) ? MFS_4THICKFRAME : WS_THICKFRAME | MFS_THICKFRAME;
            const DWORD style = CMiniFrameWnd::WindowStyleFor(
                (frame->GetStyle() & ~(MFS_4THICKFRAME | MFS_THICKFRAME | WS_THICKFRAME)) | thick);
            ::SetWindowLongPtrA(frame->m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(style));
            // SWP_FRAMECHANGED makes the window recalculate its non-client area for the new style.
            frame->SetWindowPos(nullptr, 0, 0, 0, 0,
                                SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
    }
    m_dwExStyle = exStyle;
    // Turning proportional layout off drops the snapshot; turning it on takes one, if there is a
    // window.
    if (!(exStyle & CBRS_EX_PROPORTIONAL)) m_pChildLayout.reset();
    else if (m_pChildLayout == nullptr && m_hWnd != nullptr) TakeChildLayout();
    if (changed && recalc && m_hWnd != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Each docked orientation has its own fixed size; the stretch flag is ignored.
CSize SECControlBar::CalcFixedLayout(BOOL, BOOL horz) { return horz ? m_szHorzDocked : m_szVertDocked; }

CSize SECControlBar::CalcDynamicLayout(int length, DWORD mode) {
    if (mode & LM_COMMIT) {
        // For example, a stretch of length 200 with a factor of 0.5 gives 100 (truncated).
        if (mode & LM_STRETCH) length = static_cast<int>(length * m_fProportionalWidth);
        // On commit, the length goes into the height when LM_LENGTHY is set and into the width
        // otherwise, in the size that matches the mode.
        if (mode & LM_HORZDOCK) {
            (mode & LM_LENGTHY ? m_szHorzDocked.cy : m_szHorzDocked.cx) = length;
        } else if (mode & LM_VERTDOCK) {
            (mode & LM_LENGTHY ? m_szVertDocked.cy : m_szVertDocked.cx) = length;
        } else if (mode & LM_LENGTHY) {
            m_szFloat.cy = length;
        } else {
            m_szFloat.cx = length;
            // A floating width is also remembered as the last used width.
            m_nMRUWidth = length;
        }
    }
    // Docked modes return the remembered docked size, and others the floating size.
    if (mode & (LM_HORZDOCK | LM_VERTDOCK)) return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
    return m_szFloat;
}

void SECControlBar::RememberSize(DWORD mode, CSize size) {
    // Only the stale flag of the size stored is cleared.
    if (mode & LM_HORZDOCK) {
        m_szHorzDocked = size;
        m_bHorzSizeStale = FALSE;
    } else if (mode & LM_VERTDOCK) {
        m_szVertDocked = size;
        m_bVertSizeStale = FALSE;
    } else {
        m_szFloat = size;
        if (!(mode & LM_LENGTHY)) m_nMRUWidth = size.cx;
        m_bFloatSizeStale = FALSE;
    }
}

void SECControlBar::CalcInsideRect(CRect& rect, BOOL horz) const {
    if (!(m_dwExStyle & CBRS_EX_OWNBORDERS)) {
        CControlBar::CalcInsideRect(rect, horz);
        return;
    }
    // Own borders take exactly one pixel per side, as DrawBorders draws them.
    if (m_dwStyle & CBRS_BORDER_LEFT) rect.left += 1;
    if (m_dwStyle & CBRS_BORDER_TOP) rect.top += 1;
    if (m_dwStyle & CBRS_BORDER_RIGHT) rect.right -= 1;
    if (m_dwStyle & CBRS_BORDER_BOTTOM) rect.bottom -= 1;
    if (horz) {
        // On a horizontal bar the gripper takes the place of the left border.
        if (HasDockedGripper()) AddGripperSize(rect, TRUE);
        else rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        // On a vertical bar the border sizes turn with it: the top border goes on the left, and
        // the left border goes on the top unless there is a gripper.
        rect.left += m_cyTopBorder;
        if (HasDockedGripper()) AddGripperSize(rect, FALSE);
        else rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

// This bar updates no command UI.
void SECControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

void SECControlBar::GetInsideRect(CRect& rect) const {
    GetClientRect(&rect);
    const int inset = m_gripper.m_nInset;
    if (HasDockedGripper()) {
        const BOOL horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
        AddGripperSize(rect, horz);
        (horz ? rect.top : rect.left) += inset;
        rect.right -= inset;
        rect.bottom -= inset;
    } else if (m_dwExStyle & CBRS_EX_MARGINS) {
        rect.DeflateRect(m_rectMargins.left, m_rectMargins.top, m_rectMargins.right, m_rectMargins.bottom);
    }
}

// Tool tips of the gripper's buttons

INT_PTR SECControlBar::OnToolHitTest(CPoint point, TOOLINFO* info) const {
    const INT_PTR hit = CControlBar::OnToolHitTest(point, info);
    // The base class's tools come first; floating bars have no gripper buttons.
    if (hit != -1 || IsFloating() || m_hWnd == nullptr) return hit;
    const CPoint at = ClientToWindow(point);
    INT_PTR button = -1;
    const CString* text = nullptr;
    CRect rect;
    if (!m_rectClose.IsRectEmpty() && m_rectClose.PtInRect(at)) {
        button = SEC_HIT_CLOSE_BUTTON;
        text = &m_gripper.m_strCloseTip;
        rect = m_rectClose;
    } else if (!m_rectExpand.IsRectEmpty() && m_rectExpand.PtInRect(at)) {
        button = SEC_HIT_EXPAND_BUTTON;
        // The text follows the button's state: expand or contract.
        text = m_bExpandable ? &m_gripper.m_strExpandTip : &m_gripper.m_strContractTip;
        rect = m_rectExpand;
    }
    if (button == -1) return -1;
    // info is filled only when it is large enough for the first TOOLINFO layout.
    if (info != nullptr && info->cbSize >= TTTOOLINFOA_V1_SIZE) {
        const CString& tip = *text;
        // Back to client coordinates, where the tool lives.
        rect.OffsetRect(point - at);
        info->hwnd = m_hWnd;
        info->rect = rect;
        info->uId = static_cast<UINT_PTR>(button);
        // The framework frees the copy once the tooltip has taken it.
        info->lpszText = _strdup(tip);
    }
    return button;
}

// Child windows

void SECControlBar::TakeChildLayout() {
    auto layout = std::make_unique<ChildLayout>();
    // Children are recorded relative to the inside rectangle's top-left corner.
    GetInsideRect(layout->inside);
    // Every direct child is taken, in z order.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CRect rect;
        ::GetWindowRect(child, &rect);
        ScreenToClient(&rect);
        rect.OffsetRect(-layout->inside.left, -layout->inside.top);
        layout->children.emplace_back(child, rect);
    }
    m_pChildLayout = std::move(layout);
}

void SECControlBar::LayoutChildren() {
    CRect inside;
    GetInsideRect(inside);
    // An empty inside, such as a collapsed bar, moves nothing.
    if (inside.Width() <= 0 || inside.Height() <= 0) return;
    const CRect& recorded = m_pChildLayout->inside;
    // A list taken before the bar had a size has nothing to scale by: the
    // children's places now become the ones to keep in proportion.
    if (recorded.Width() <= 0 || recorded.Height() <= 0) {
        TakeChildLayout();
        return;
    }
    // Each coordinate as size x recorded place / recorded size, in integers
    // (truncated, not rounded).
    auto scale = [](int place, int size, int recordedSize) {
        // The product is taken in 64 bits before dividing. For example, recorded width 200 and new
        // width 300 map left 50 to 75 and right 149 to 223.
        return static_cast<int>(static_cast<long long>(size) * place / recordedSize);
    };
    // The moves are batched so that all children change at once.
    HDWP batch = ::BeginDeferWindowPos(static_cast<int>(m_pChildLayout->children.size()));
    for (const auto& [child, rect] : m_pChildLayout->children) {
        // Destroyed children are skipped; once DeferWindowPos fails, the batch is null and the
        // rest are skipped.
        if (!::IsWindow(child) || batch == nullptr) continue;
        const int left = inside.left + scale(rect.left, inside.Width(), recorded.Width());
        const int top = inside.top + scale(rect.top, inside.Height(), recorded.Height());
        const int right = inside.left + scale(rect.right, inside.Width(), recorded.Width());
        const int bottom = inside.top + scale(rect.bottom, inside.Height(), recorded.Height());
        batch = ::DeferWindowPos(batch, child, nullptr, left, top, right - left, bottom - top,
                                 SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (batch != nullptr) ::EndDeferWindowPos(batch);
    // A floating bar is repainted after its children move.
    if (IsFloating()) Invalidate();
}

void SECControlBar::OnSize(UINT type, int cx, int cy) {
    // Zero sizes and minimising move no children.
    if (cx > 0 && cy > 0 && type != SIZE_MINIMIZED) {
        if ((m_dwExStyle & CBRS_EX_PROPORTIONAL) && m_pChildLayout != nullptr) {
            LayoutChildren();
        } else if (m_dwExStyle & CBRS_EX_FILLCHILD) {
            // Only the first child fills the inside.
            if (HWND child = ::GetWindow(m_hWnd, GW_CHILD)) {
                CRect inside;
                GetInsideRect(inside);
                ::SetWindowPos(child, nullptr, inside.left, inside.top, inside.Width(), inside.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
    }
    // The base class sees the size after the children have moved.
    CControlBar::OnSize(type, cx, cy);
}

BOOL SECControlBar::OnEraseBkgnd(CDC* dc) {
    const BOOL erased = CControlBar::OnEraseBkgnd(dc);
    // Painted only when margins apply, matching GetInsideRect.
    if ((m_dwExStyle & CBRS_EX_MARGINS) && !HasDockedGripper()) {
        // The margin strips in the face colour.
        CRect client;
        GetClientRect(&client);
        CRect inside;
        GetInsideRect(inside);
        const COLORREF face = SECSysColorCache::Get().btnFace;
        dc->FillSolidRect(client.left, client.top, client.Width(), inside.top - client.top, face);
        dc->FillSolidRect(client.left, inside.bottom, client.Width(), client.bottom - inside.bottom, face);
        dc->FillSolidRect(client.left, inside.top, inside.left - client.left, inside.Height(), face);
        dc->FillSolidRect(inside.right, inside.top, client.right - inside.right, inside.Height(), face);
    }
    return erased;
}

void SECControlBar::OnDestroy() {
    // The snapshot of child handles goes when the window is destroyed.
    m_pChildLayout.reset();
    CControlBar::OnDestroy();
}
