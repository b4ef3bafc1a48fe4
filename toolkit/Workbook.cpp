/*
 * Draws an MDI frame as a workbook: in workbook mode the subclassed MDI client is shrunk by
 * margins, and the frame paints a bevelled border and one tab per visible sheet in the space left
 * around it. A sheet registers itself with its frame when its frame loads and unregisters when it
 * is destroyed. Each sheet keeps its slot in the frame's list as m_index, and its tab is drawn at
 * that slot less the hidden sheets before it. An activation, whether made by the MDI client or by
 * a click on a tab, ends in WM_WORKBOOK_SHEETCHANGED at the frame, which repaints the tabs of the
 * sheets that were and are now active. A tooltip shows a tab's full label only when the label does
 * not fit its tab.
 */
#include "Workbook.h"

#include <cstdlib>
#include <cstring>

#include "CmdUI.h"
#include "DC.h"
#include "FloatingMDIChild.h"
#include "Document.h"
#include "ResourceModule.h"
#include "WindowMessages.h"

namespace wg = workbook_geometry;

// ---- SECWorkbookClient ---------------------------------------------------

IMPLEMENT_DYNCREATE(SECWorkbookClient, CWnd)

BEGIN_MESSAGE_MAP(SECWorkbookClient, CWnd)
    ON_MESSAGE(WM_MDIACTIVATE, OnActivation)
    ON_MESSAGE(WM_WORKBOOK_REFRESHCLIENT, OnActivation)
END_MESSAGE_MAP()

void SECWorkbookClient::SetMargins(int left, int right, int top, int bottom) {
    // Only stored here; the client's size changes once the frame's layout next asks it for its
    // rectangle through CalcWindowRect, which is why SetWorkbookMode follows with RecalcLayout.
    m_left = left;
    m_right = right;
    m_top = top;
    m_bottom = bottom;
}

void SECWorkbookClient::GetMargins(int& left, int& right, int& top, int& bottom) const {
    left = m_left;
    right = m_right;
    top = m_top;
    bottom = m_bottom;
}

// Shrinks the rectangle the layout offers before the base adjusts it: 0,0,800,600 with margins
// left 10, right 10, top 5, bottom 30 becomes 10,5,790,570.
void SECWorkbookClient::CalcWindowRect(LPRECT rect, UINT adjustType) {
    rect->left += m_left;
    rect->right -= m_right;
    rect->top += m_top;
    rect->bottom -= m_bottom;
    CWnd::CalcWindowRect(rect, adjustType);
}

// Handles both a real WM_MDIACTIVATE and the refresh request; the pair -1, -1 sent by
// SECWorksheet::OnUpdateFrameMenu skips the default activation and leaves only the notice to the
// frame.
LRESULT SECWorkbookClient::OnActivation(WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (wParam != static_cast<WPARAM>(-1) && lParam != static_cast<LPARAM>(-1))
        result = DefWindowProc(WM_MDIACTIVATE, wParam, lParam);
    // Sent rather than posted, so the frame has invalidated the old and new tabs before this
    // returns.
    if (HWND frame = ::GetParent(m_hWnd)) ::SendMessageA(frame, WM_WORKBOOK_SHEETCHANGED, 0, 0);
    return result;
}

// ---- SECWorkbook ---------------------------------------------------------

BOOL SECWorkbook::workbookModeInProcess = FALSE;

IMPLEMENT_DYNCREATE(SECWorkbook, SECMDIFrameWnd)

BEGIN_MESSAGE_MAP(SECWorkbook, SECMDIFrameWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_WORKBOOK_SHEETCHANGED, OnSheetChanged)
END_MESSAGE_MAP()

SECWorkbook::SECWorkbook() { m_pFloatingMDIChildClass = RUNTIME_CLASS(SECControlBarWorksheet); }

SECWorkbook::~SECWorkbook() { delete m_toolTip; }

// Sets this frame's flag and the process-wide one together. Turning the mode on applies
// wg::kMargins, and turning it off zeroes them; the relayout then resizes the client to match.
void SECWorkbook::SetWorkbookMode(BOOL on) {
    m_workbookMode = on;
    workbookModeInProcess = on;
    if (m_client != nullptr) {
        if (on)
            m_client->SetMargins(wg::kMargins.left, wg::kMargins.right, wg::kMargins.top, wg::kMargins.bottom);
        else
            m_client->SetMargins(0, 0, 0, 0);
    }
    RecalcLayout(TRUE);
}

void SECWorkbook::OnUpdateWorkbookMode(CCmdUI* cmdUI) { cmdUI->SetCheck(m_workbookMode); }

BOOL SECWorkbook::CreateClient(LPCREATESTRUCT cs, CMenu* windowMenu) {
    // The client window must exist before it can be subclassed, so a failed base creation returns
    // at once with nothing else set up.
    const BOOL created = SECMDIFrameWnd::CreateClient(cs, windowMenu);
    if (!created) return created;
    m_client = new SECWorkbookClient;
    if (!m_client->SubclassWindow(m_hWndMDIClient)) return created;  // kept, but inert
    // Stock fonts are not deleted; ANSI_VAR_FONT is the fallback if the GUI font is unavailable.
    m_tabFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    if (m_tabFont == nullptr) m_tabFont = static_cast<HFONT>(::GetStockObject(ANSI_VAR_FONT));
    // These pens are used by DrawTab and DrawWorkbookBorder, so drawing relies on CreateClient
    // having reached this point.
    m_highlightPen.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    m_blackPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    m_shadowPen.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    m_facePen.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNFACE));
    return created;
}

// Uses the window rectangle, border included, not the client rectangle; it is empty before the MDI
// client exists.
CRect SECWorkbook::GetClientAreaRect() const {
    CRect r;
    if (m_hWndMDIClient == nullptr) return r;
    ::GetWindowRect(m_hWndMDIClient, &r);
    ScreenToClient(&r);
    return r;
}

// Adds the margins back around the client area, giving the whole workbook: 10,5,790,570 with
// margins 10, 10, 5, 30 gives 0,0,800,600.
void SECWorkbook::GetWorkbookRect(CRect& rect) {
    rect = GetClientAreaRect();
    int l = 0, r = 0, t = 0, b = 0;
    if (m_client != nullptr) m_client->GetMargins(l, r, t, b);
    rect.InflateRect(l, t, r, b);
}

int SECWorkbook::RecomputeTabWidth() {
    return wg::TabWidth(GetClientAreaRect().Width(), GetSheetCount(), m_tabWidth);
}

// Counts only hidden sheets with a lower index. For example, with four sheets and sheet 1 hidden,
// sheet 3 is drawn in position 2. The bound on the sheet count keeps a stale m_index from reading
// past the list.
int SECWorkbook::PositionOf(const SECWorksheet* sheet) const {
    int hidden = 0;
    for (int i = 0; i < sheet->m_index && i < GetSheetCount(); ++i)
        if (!(m_sheets[i]->GetStyle() & WS_VISIBLE)) ++hidden;
    return sheet->m_index - hidden;
}

// A tab is drawn raised while the mouse holds it down or while its sheet is the active MDI child.
bool SECWorkbook::IsRaised(SECWorksheet* sheet) const {
    return sheet->m_pressed || MDIGetActive() == sheet;
}

std::array<POINT, 7> SECWorkbook::GetTabPolygon(SECWorksheet* sheet) {
    return wg::TabPolygon(GetClientAreaRect(), m_tabWidth, PositionOf(sheet), IsRaised(sheet));
}

// The region is created in the caller's CRgn, so it is freed when that object goes out of scope;
// the pointer is returned for use inline.
CRgn* SECWorkbook::MakeTabRegion(SECWorksheet* sheet, CRgn& region) {
    const auto points = GetTabPolygon(sheet);
    region.CreatePolygonRgn(points.data(), 7, ALTERNATE);
    return &region;
}

// With toEnd the area runs from this tab to the frame's right edge, covering the later tabs, which
// shift when this one appears or vanishes.
void SECWorkbook::InvalidateTab(SECWorksheet* sheet, BOOL toEnd) {
    if (sheet == nullptr || m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const RECT area = wg::TabArea(GetClientAreaRect(), m_tabWidth, PositionOf(sheet), toEnd, client.right);
    InvalidateRect(&area, TRUE);
}

void SECWorkbook::InvalidateTabRow() {
    if (m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const CRect mdi = GetClientAreaRect();
    // Covers the strip from 4 pixels below the MDI client to kTabHeight plus 8 below it, across
    // the whole frame: with mdi.bottom 570 it runs from 574 to 578 plus kTabHeight.
    const RECT row = {client.left, mdi.bottom + 4, client.right, mdi.bottom + wg::kTabHeight + 8};
    InvalidateRect(&row, TRUE);
}

void SECWorkbook::AddSheet(SECWorksheet* sheet) {
    // The new sheet takes the next free slot. The tab width depends on the sheet count, so it is
    // recomputed before any repaint.
    sheet->m_index = GetSheetCount();
    m_sheets.push_back(sheet);
    const int width = RecomputeTabWidth();
    if (width != m_tabWidth) {
        m_tabWidth = width;
        if (m_workbookMode) InvalidateTabRow();
    } else if (m_workbookMode) {
        // With fewer than two sheets this is the first one, so the whole frame is repainted rather
        // than one tab.
        if (GetSheetCount() < 2)
            Invalidate(TRUE);
        else
            InvalidateTab(sheet);
    }
    // The tooltip control is created on the first added sheet. If creation fails it is deleted, so
    // the next AddSheet tries again.
    if (m_toolTip == nullptr) {
        m_toolTip = new CToolTipCtrl;
        if (m_toolTip->Create(this, 0)) {
            m_toolTip->Activate(TRUE);
            EnableToolTips(TRUE);
        } else {
            delete m_toolTip;
            m_toolTip = nullptr;
        }
    }
}

// Returns 0 for a sheet that is not in the list and 1 otherwise; with duplicates, the last match
// is removed.
int SECWorkbook::RemoveSheet(SECWorksheet* sheet) {
    int found = -1;
    for (int i = 0; i < GetSheetCount(); ++i)
        if (m_sheets[i] == sheet) found = i;
    if (found < 0) return 0;
    // Taken before the erase, because PositionOf reads the list and the sheet's m_index as they
    // stood.
    const int oldPosition = PositionOf(sheet);
    m_sheets.erase(m_sheets.begin() + found);
    if (m_client != nullptr)
        for (int i = found; i < GetSheetCount(); ++i) m_sheets[i]->m_index = i;
    if (!m_sheets.empty()) {
        const int width = RecomputeTabWidth();
        if (width != m_tabWidth) {
            m_tabWidth = width;
            if (m_workbookMode) InvalidateTabRow();
            return 1;
        }
    }
    if (m_workbookMode && m_hWnd != nullptr) {
        if (m_sheets.empty()) {
            Invalidate(TRUE);
        } else {
            CRect client;
            GetClientRect(&client);
            // The tabs after the removed one slide left, so everything from its old position to
            // the right edge is repainted.
            const RECT area = wg::TabArea(GetClientAreaRect(), m_tabWidth, oldPosition, TRUE, client.right);
            InvalidateRect(&area, TRUE);
        }
    }
    return 1;
}

// Prefers the active document's title and falls back to the window text; a null sheet gives an
// empty label.
CString SECWorkbook::GetSheetLabel(SECWorksheet* sheet) {
    if (sheet == nullptr) return CString();
    if (CDocument* document = sheet->GetActiveDocument()) return document->GetTitle();
    CString text;
    sheet->GetWindowText(text);
    return text;
}

BOOL SECWorkbook::IsTabLabelComplete(SECWorksheet* sheet) {
    if (sheet == nullptr) return FALSE;
    const CString label = GetSheetLabel(sheet);
    if (label.IsEmpty()) return FALSE;
    // Measured as drawn: with the icon room only when icons are shown.
    const RECT rect = wg::TabLabelRect(GetTabPolygon(sheet), m_showIcons ? 16 : 0);
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = m_tabFont != nullptr ? ::SelectObject(dc, m_tabFont) : nullptr;
    SIZE extent = {};
    ::GetTextExtentPoint32A(dc, label, label.GetLength(), &extent);
    if (old != nullptr) ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    // Equal widths count as fitting, so a label exactly as wide as its room gets no tooltip.
    return extent.cx <= rect.right - rect.left;
}

HICON SECWorkbook::GetSheetIcon(SECWorksheet* sheet) {
    return sheet != nullptr && m_showIcons ? sheet->m_icon : nullptr;
}

BOOL SECWorkbook::SetSheetIcon(SECWorksheet* sheet, HICON icon, BOOL redraw) {
    if (sheet == nullptr) return FALSE;
    // The sheet owns its icon: a replaced one is destroyed, and the caller's
    // icon is copied so that the sheet may destroy its own.
    if (sheet->m_icon != nullptr) ::DestroyIcon(sheet->m_icon);
    // A null icon clears the sheet's icon; the result is FALSE only for a null sheet.
    sheet->m_icon = icon != nullptr ? ::CopyIcon(icon) : nullptr;
    if (redraw) InvalidateTab(sheet);
    return TRUE;
}

// Outside workbook mode only the base layout runs. The frame repaints only when the free rectangle
// has moved, since the border and tab row follow it; an unchanged rectangle costs nothing.
void SECWorkbook::RecalcLayout(BOOL notify) {
    SECMDIFrameWnd::RecalcLayout(notify);
    if (!m_workbookMode) return;
    const CRect free = QueryFreeRect();
    if (free != m_lastWorkbookRect) {
        if (!m_sheets.empty()) m_tabWidth = RecomputeTabWidth();
        Invalidate(TRUE);
        m_lastWorkbookRect = free;
    }
}

// Fills the tab polygon with the face colour, then draws shadow, highlight and black edges inset
// along its points. The brush and region are made and deleted on each call, and the pen is
// restored.
void SECWorkbook::DrawTab(CDC* dc, SECWorksheet* sheet) {
    HDC hdc = dc->GetSafeHdc();
    const auto p = GetTabPolygon(sheet);
    HRGN region = ::CreatePolygonRgn(p.data(), 7, ALTERNATE);
    HBRUSH face = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    ::FillRgn(hdc, region, face);
    HGDIOBJ old = ::SelectObject(hdc, m_shadowPen);
    ::MoveToEx(hdc, p[1].x + 1, p[1].y - 1, nullptr);
    ::LineTo(hdc, p[2].x, p[2].y - 2);
    ::LineTo(hdc, p[3].x, p[3].y - 2);
    ::LineTo(hdc, p[4].x - 2, p[4].y - 1);
    ::LineTo(hdc, p[5].x - 2, p[5].y);
    ::LineTo(hdc, p[5].x, p[5].y);
    ::SelectObject(hdc, m_highlightPen);
    ::MoveToEx(hdc, p[0].x, p[0].y + 1, nullptr);
    ::LineTo(hdc, p[1].x, p[1].y - 1);
    ::SelectObject(hdc, m_blackPen);
    ::MoveToEx(hdc, p[2].x + 1, p[2].y - 1, nullptr);
    ::LineTo(hdc, p[3].x, p[3].y - 1);
    ::LineTo(hdc, p[4].x - 2, p[4].y - 1);
    ::LineTo(hdc, p[5].x - 1, p[5].y);
    ::SelectObject(hdc, old);
    ::DeleteObject(face);
    ::DeleteObject(region);
}

void SECWorkbook::DrawTabLabel(CDC* dc, SECWorksheet* sheet) {
    HDC hdc = dc->GetSafeHdc();
    const int iconWidth = m_showIcons ? 16 : 0;
    const auto p = GetTabPolygon(sheet);
    // GetSheetIcon returns null when icons are off, so a zero icon width never reaches DrawIconEx.
    if (HICON icon = GetSheetIcon(sheet))
        ::DrawIconEx(hdc, p[2].x + 1, p[0].y + 4, icon, iconWidth, iconWidth, 0, nullptr, DI_NORMAL);
    const CString label = GetSheetLabel(sheet);
    if (label.IsEmpty()) return;
    HGDIOBJ oldFont = m_tabFont != nullptr ? ::SelectObject(hdc, m_tabFont) : nullptr;
    RECT rect = wg::TabLabelRect(p, iconWidth);
    const int room = rect.right - rect.left;
    // ShortenLabel keeps only text that the fit test accepts, measured with the selected tab font
    // against the label rectangle's width; an empty result draws nothing.
    const std::string text = wg::ShortenLabel(static_cast<LPCSTR>(label), [hdc, room](const std::string& s) {
        SIZE extent = {};
        ::GetTextExtentPoint32A(hdc, s.c_str(), static_cast<int>(s.size()), &extent);
        return extent.cx <= room;
    });
    if (!text.empty()) ::DrawTextA(hdc, text.c_str(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (oldFont != nullptr) ::SelectObject(hdc, oldFont);
}

void SECWorkbook::DrawWorkbookBorder(CDC* dc) {
    HDC hdc = dc->GetSafeHdc();
    const CRect r = GetClientAreaRect();
    // The bevel lies 5 pixels outside the MDI client's window rectangle: shadow on its inner
    // bottom and right, highlight on its top and left, and black on its outer bottom and right.
    const int x0 = r.left - 5, x1 = r.right + 5, y1 = r.bottom + 5;
    HGDIOBJ old = ::SelectObject(hdc, m_shadowPen);
    ::MoveToEx(hdc, x0 + 1, y1 - 1, nullptr);
    ::LineTo(hdc, x1 - 1, y1 - 1);
    ::LineTo(hdc, x1 - 1, r.top - 4);
    ::SelectObject(hdc, m_highlightPen);
    ::MoveToEx(hdc, x1 - 1, r.top - 5, nullptr);
    ::LineTo(hdc, x0, r.top - 5);
    ::LineTo(hdc, x0, y1);
    ::SelectObject(hdc, m_blackPen);
    ::LineTo(hdc, x1, y1);
    ::LineTo(hdc, x1, r.top - 5);
    int l = 0, rt = 0, t = 0, b = 0;
    if (m_client != nullptr) m_client->GetMargins(l, rt, t, b);
    // A two-line groove at the top margin's edge spans the margins' width: with r.top 5 and a top
    // margin of 5 it lies on rows 0 and 1.
    const int y = r.top - t;
    ::SelectObject(hdc, m_shadowPen);
    ::MoveToEx(hdc, r.left - l, y, nullptr);
    ::LineTo(hdc, r.right + rt, y);
    ::SelectObject(hdc, m_highlightPen);
    ::MoveToEx(hdc, r.left - l, y + 1, nullptr);
    ::LineTo(hdc, r.right + rt, y + 1);
    ::SelectObject(hdc, old);
}

void SECWorkbook::OnPaint() {
    CPaintDC dc(this);
    CRect mdiClient;
    if (m_hWndMDIClient != nullptr) ::GetClientRect(m_hWndMDIClient, &mdiClient);
    // Paints nothing outside workbook mode or while the MDI client has no client area.
    if (!m_workbookMode || mdiClient.IsRectEmpty()) return;
    // A transparent background keeps the label text from painting boxes over the tab face.
    const int oldMode = ::SetBkMode(dc.GetSafeHdc(), TRANSPARENT);
    for (SECWorksheet* sheet : m_sheets) {
        if (!(sheet->GetStyle() & WS_VISIBLE)) continue;
        DrawTab(&dc, sheet);
        DrawTabLabel(&dc, sheet);
    }
    DrawWorkbookBorder(&dc);
    // The active tab lies over its neighbours.
    if (!m_sheets.empty()) {
        // A child that is not a worksheet fails the cast and is not redrawn on top.
        auto* active = dynamic_cast<SECWorksheet*>(MDIGetActive());
        if (active != nullptr && (active->GetStyle() & WS_VISIBLE)) {
            DrawTab(&dc, active);
            DrawTabLabel(&dc, active);
        }
    }
    ::SetBkMode(dc.GetSafeHdc(), oldMode);
}

BOOL SECWorkbook::OnEraseBkgnd(CDC* dc) {
    HDC hdc = dc->GetSafeHdc();
    const CRect mdi = GetClientAreaRect();
    ::ExcludeClipRect(hdc, mdi.left, mdi.top, mdi.right, mdi.bottom);
    CRect client;
    GetClientRect(&client);
    const CRect free = QueryFreeRect();
    auto fill = [hdc](int colour, int x, int y, int w, int h) {
        HBRUSH brush = ::CreateSolidBrush(::GetSysColor(colour));
        HGDIOBJ old = ::SelectObject(hdc, brush);
        ::PatBlt(hdc, x, y, w, h, PATCOPY);
        ::SelectObject(hdc, old);
        ::DeleteObject(brush);
    };
    // The frame's own erase fills only the area its bars leave free: it does
    // not clip its children, and a bar painted over here is not always
    // repainted (a restored frame's toolbar stayed blank). A transparent bar
    // that asks for the background under it does so through its own DC.
    if (::WindowFromDC(hdc) == m_hWnd) {
        if (free.IsRectEmpty()) return TRUE;
        fill(COLOR_BTNFACE, free.left, free.top, free.Width(), free.Height());
    } else {
        fill(COLOR_BTNFACE, client.left, client.top, client.Width(), client.Height());
        if (free.IsRectEmpty()) return TRUE;
    }
    // Where bars sit below or right of the free area, a highlight line and then a shadow line are
    // drawn just inside its edge: with free.bottom 560 and client.bottom 600, the highlight is on
    // row 559 and the shadow on row 558.
    if (free.bottom != client.bottom) fill(COLOR_BTNHIGHLIGHT, free.left, free.bottom - 1, free.Width(), 1);
    if (free.right != client.right) fill(COLOR_BTNHIGHLIGHT, free.right - 1, free.top + 1, 1, free.Height() - 2);
    if (free.bottom != client.bottom) fill(COLOR_BTNSHADOW, free.left, free.bottom - 2, free.Width(), 1);
    if (free.right != client.right) fill(COLOR_BTNSHADOW, free.right - 2, free.top, 1, free.Height() - 2);
    // Always reports the background as erased, so no default erase runs after this.
    return TRUE;
}

void SECWorkbook::OnLButtonDown(UINT flags, CPoint point) {
    if (m_workbookMode) {
        CWnd* active = MDIGetActive();
        for (SECWorksheet* sheet : m_sheets) {
            // Hidden tabs and the active sheet's tab are ignored, and only the first tab
            // containing the point is handled.
            if (!(sheet->GetStyle() & WS_VISIBLE) || sheet == active) continue;
            CRgn region;
            if (!::PtInRegion(*MakeTabRegion(sheet, region), point.x, point.y)) continue;
            if (AllowSheetActivation(sheet)) {
                sheet->m_pressed = TRUE;
                UpdateWindow();
                // The sheet takes this as a mouse activation, and its OnMDIActivate then posts the
                // sheet-changed notice.
                sheet->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
            }
            break;
        }
    }
    SECMDIFrameWnd::OnLButtonDown(flags, point);
}

void SECWorkbook::OnLButtonUp(UINT flags, CPoint point) {
    if (m_workbookMode)
        for (SECWorksheet* sheet : m_sheets) sheet->m_pressed = FALSE;
    SECMDIFrameWnd::OnLButtonUp(flags, point);
}

LRESULT SECWorkbook::OnSheetChanged(WPARAM, LPARAM) {
    // m_lastActive holds the previously active sheet's index, or the sheet count when none was
    // active. The check keeps a list that has since shrunk from being read past its end.
    if (m_lastActive < GetSheetCount()) InvalidateTab(m_sheets[m_lastActive]);
    BOOL maximized = FALSE;
    auto* active = dynamic_cast<SECWorksheet*>(MDIGetActive(&maximized));
    if (active != nullptr) InvalidateTab(active);
    // For example, with three sheets where index 1 was active and index 2 is now active, tabs 1
    // and 2 are invalidated and m_lastActive becomes 2.
    m_lastActive = GetSheetCount();
    for (int i = 0; i < GetSheetCount(); ++i)
        if (m_sheets[i] == active) m_lastActive = i;
    if (MDIGetActive() != nullptr && !maximized) UpdateWindow();
    return 0;
}

INT_PTR SECWorkbook::OnToolHitTest(CPoint point, TOOLINFO* info) const {
    // The tab helpers are not const, so the const hit test calls them through a cast.
    auto* self = const_cast<SECWorkbook*>(this);
    for (int i = 0; i < GetSheetCount(); ++i) {
        SECWorksheet* sheet = m_sheets[i];
        if (!(sheet->GetStyle() & WS_VISIBLE)) continue;
        CRgn region;
        self->MakeTabRegion(sheet, region);
        if (!::PtInRegion(region, point.x, point.y)) continue;
        // Returning -1 for a fully shown label means no tooltip appears for that tab.
        if (self->IsTabLabelComplete(sheet)) return -1;
        if (info != nullptr) {
            const CString label = self->GetSheetLabel(sheet);
            info->hwnd = m_hWnd;
            ::GetRgnBox(region, &info->rect);
            // Tool ids are the index plus 1, so id 0 is never used.
            info->uId = static_cast<UINT_PTR>(i + 1);
            // The label is copied into a malloc block handed over through info and not freed here;
            // if the allocation fails the text is null.
            char* text = static_cast<char*>(std::malloc(label.GetLength() + 1));
            if (text != nullptr) std::memcpy(text, static_cast<LPCSTR>(label), label.GetLength() + 1);
            info->lpszText = text;
        }
        return i + 1;
    }
    return -1;
}

void SECWorkbook::OnDestroy() {
    SECMDIFrameWnd::OnDestroy();
    if (m_client != nullptr) {
        // Detaches the wrapper from the MDI client before deleting it, so that the window no
        // longer routes messages to a deleted object.
        if (m_client->m_hWnd != nullptr) m_client->UnsubclassWindow();
        delete m_client;
        m_client = nullptr;
    }
}

// ---- SECWorksheet --------------------------------------------------------

IMPLEMENT_DYNCREATE(SECWorksheet, SECMDIChildWnd)

BEGIN_MESSAGE_MAP(SECWorksheet, SECMDIChildWnd)
    ON_WM_SHOWWINDOW()
    ON_WM_DESTROY()
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

SECWorkbook* SECWorksheet::GetWorkbook() const { return dynamic_cast<SECWorkbook*>(GetMDIFrame()); }

BOOL SECWorksheet::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    // Registers only after the base succeeds, so a frame that failed to load never enters the
    // workbook's list.
    if (!SECMDIChildWnd::LoadFrame(resourceId, style, parent, context)) return FALSE;
    if (SECWorkbook* book = GetWorkbook()) book->AddSheet(this);
    // The 16 by 16 icon comes from the resource with the frame's own id; m_icon stays null when no
    // such icon exists.
    m_icon = static_cast<HICON>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(resourceId), IMAGE_ICON, 16,
                                             16, LR_DEFAULTCOLOR));
    return TRUE;
}

void SECWorksheet::OnUpdateFrameTitle(BOOL addToTitle) {
    SECMDIChildWnd::OnUpdateFrameTitle(addToTitle);
    // A new title can change the label, so the tab is repainted.
    if (SECWorkbook* book = GetWorkbook()) book->InvalidateTab(this);
}

void SECWorksheet::OnUpdateFrameMenu(BOOL activate, CWnd* activateWnd, HMENU alternateMenu) {
    SECMDIChildWnd::OnUpdateFrameMenu(activate, activateWnd, alternateMenu);
    SECWorkbook* book = GetWorkbook();
    if (book == nullptr || book->m_hWndMDIClient == nullptr || book->GetMenuBar() == nullptr) return;
    if (GetMenuBarMenuId() != 0 && m_hMenuShared == nullptr)
        ::SendMessageA(book->m_hWndMDIClient, WM_WORKBOOK_REFRESHCLIENT, static_cast<WPARAM>(-1), static_cast<LPARAM>(-1));
}

void SECWorksheet::OnShowWindow(BOOL show, UINT status) {
    SECMDIChildWnd::OnShowWindow(show, status);
    // Showing or hiding a sheet moves every later tab, so the repaint runs to the end of the row.
    if (SECWorkbook* book = GetWorkbook()) book->InvalidateTab(this, TRUE);
}

void SECWorksheet::OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated) {
    SECMDIChildWnd::OnMDIActivate(activate, activated, deactivated);
    // Posted: the MDI client counts this sheet as active once it is done.
    SECWorkbook* book = GetWorkbook();
    if (activate && book != nullptr) book->PostMessage(WM_WORKBOOK_SHEETCHANGED);
}

void SECWorksheet::OnDestroy() {
    // Unregisters before the base destroy, so that the workbook stops drawing and hit-testing this
    // sheet first.
    if (SECWorkbook* book = GetWorkbook()) book->RemoveSheet(this);
    SECMDIChildWnd::OnDestroy();
    // The sheet owns its icon, which SetSheetIcon copies in, so the icon is destroyed here and the
    // handle cleared.
    if (m_icon != nullptr) ::DestroyIcon(m_icon);
    m_icon = nullptr;
}
