/*
 * Keeps and lays out the control bars docked along one side of a frame or inside a floating frame.
 * Bars arrive through DockControlBar, which unhooks them from any former dock bar, inserts them
 * into m_arrBars at the row and place their dropped rectangle picks, restyles and reparents them,
 * and then asks the frame for a layout. The frame's layout reaches OnDockSizeParent, which sets
 * m_nLayoutLength for the length of the call and moves the bars row by row through LayoutRow and
 * PlaceBar. Each bar keeps a back pointer, m_pDockBar, which removal, OnDestroy and destruction
 * clear.
 */
#include "DockBar.h"

#include <algorithm>

#include "DockContext.h"
#include "DockLayout.h"
#include "FrameWnd.h"
#include "WindowMessages.h"

IMPLEMENT_DYNCREATE(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
    ON_MESSAGE(WM_SIZEPARENT, OnDockSizeParent)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDockBar::CDockBar(BOOL floating) : m_bFloating(floating) {
    // A dock bar's only borders are its CBRS_BORDER_* lines.
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
}

// Each bar that still points here is unhooked, so no bar is left holding a pointer to this object.
CDockBar::~CDockBar() {
    for (CControlBar* bar : m_arrBars)
        if (bar != nullptr && bar->m_pDockBar == this) bar->m_pDockBar = nullptr;
}

// The class is registered once per module instance; later calls find it with GetClassInfoA and
// only return the name. COLOR_BTNFACE + 1 is the Win32 convention for using a system colour index
// as a background brush.
LPCSTR CDockBar::WindowClass() {
    static const char name[] = "AfxControlBar42s";
    WNDCLASSA existing;
    HINSTANCE instance = AfxGetInstanceHandle();
    if (!::GetClassInfoA(instance, name, &existing)) {
        WNDCLASSA wc = {};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = instance;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = name;
        ::RegisterClassA(&wc);
    }
    return name;
}

BOOL CDockBar::Create(CWnd* parent, DWORD style, UINT id) {
    // The CBRS_ bar bits stay in m_dwStyle; only the other bits become window styles, always on a
    // visible, clipping child window.
    m_dwStyle = style & CBRS_ALL;
    return CWnd::CreateEx(0, WindowClass(), nullptr, (style & ~CBRS_ALL) | WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN |
                                                      WS_CLIPSIBLINGS,
                          0, 0, 0, 0, parent->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

// Rows

int CDockBar::FindBar(const CControlBar* bar) const {
    for (size_t i = 0; i < m_arrBars.size(); ++i)
        if (m_arrBars[i] == bar) return static_cast<int>(i);
    return -1;
}

int CDockBar::GetDockedCount() const {
    return static_cast<int>(std::count_if(m_arrBars.begin(), m_arrBars.end(), [](CControlBar* b) { return b != nullptr; }));
}

int CDockBar::GetDockedVisibleCount() const {
    return static_cast<int>(std::count_if(m_arrBars.begin(), m_arrBars.end(),
                                          [](CControlBar* b) { return b != nullptr && b->IsVisible(); }));
}

CControlBar* CDockBar::GetFirstBar() const {
    for (CControlBar* bar : m_arrBars)
        if (bar != nullptr) return bar;
    return nullptr;
}

// Consecutive null entries make no empty row, because a row is pushed only when it holds bars. A
// last row with no null after it is still kept. For example, [A, B, null, null, C] gives {A, B}
// and {C}.
std::vector<std::vector<CControlBar*>> CDockBar::GetRows() const {
    std::vector<std::vector<CControlBar*>> rows;
    std::vector<CControlBar*> row;
    for (CControlBar* bar : m_arrBars) {
        if (bar != nullptr) {
            row.push_back(bar);
        } else if (!row.empty()) {
            rows.push_back(row);
            row.clear();
        }
    }
    if (!row.empty()) rows.push_back(row);
    return rows;
}

DWORD CDockBar::DockedStyle(DWORD barStyle) const {
    // The bar's own alignment, border and floating bits are dropped. They are replaced by this
    // dock bar's alignment, and CBRS_FLOATING is added only inside a floating frame.
    DWORD style = barStyle & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_FLOATING);
    style |= m_dwStyle & CBRS_ALIGN_ANY;
    if (m_bFloating) style |= CBRS_FLOATING;
    return style;
}

dock_layout::RowChoice CDockBar::RowForRect(const CRect& rect) const {
    const BOOL horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    std::vector<dock_layout::RowBand> bands;
    // Each row becomes a band from the smallest near edge to the largest far edge of its bars,
    // measured across the rows (vertically for a horizontal dock bar). ChooseRow then compares the
    // rectangle's centre on that axis with the bands.
    for (const auto& row : GetRows()) {
        dock_layout::RowBand band{0x7FFFFFFF, 0};
        int end = 0;
        for (CControlBar* b : row) {
            CRect r;
            b->GetWindowRect(&r);
            ScreenToClient(&r);
            band.start = std::min<int>(band.start, horz ? r.top : r.left);
            end = std::max<int>(end, horz ? r.bottom : r.right);
        }
        band.thickness = end - band.start;
        bands.push_back(band);
    }
    CRect local = rect;
    ScreenToClient(&local);
    return dock_layout::ChooseRow(bands, horz ? local.CenterPoint().y : local.CenterPoint().x);
}

void CDockBar::InsertBar(CControlBar* bar, LPCRECT rect) {
    const BOOL horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    std::vector<std::vector<CControlBar*>> rows = GetRows();
    // With no rectangle the choice is a new row after the last one, and local is never read.
    dock_layout::RowChoice choice{rows.size(), true};
    CRect local;
    if (rect != nullptr) {
        local = *rect;
        ScreenToClient(&local);
        // RowForRect converts to client coordinates itself, so it is given the screen rectangle
        // rather than local.
        choice = RowForRect(CRect(*rect));
    }
    // Rebuild the array with the bar in its row, ordered by place along it.
    if (choice.newRow) rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(choice.row), std::vector<CControlBar*>{bar});
    else {
        auto& row = rows[choice.row];
        const int at = horz ? local.left : local.top;
        // The bar goes before the first bar whose near edge lies past the drop point, so each row
        // stays ordered by position; when there is no such bar it goes last.
        auto place = std::find_if(row.begin(), row.end(), [&](CControlBar* b) {
            CRect r;
            b->GetWindowRect(&r);
            ScreenToClient(&r);
            return (horz ? r.left : r.top) > at;
        });
        row.insert(place, bar);
    }
    // Rebuilding from rows also drops any empty rows and gives every row its null terminator.
    m_arrBars.clear();
    for (const auto& row : rows) {
        m_arrBars.insert(m_arrBars.end(), row.begin(), row.end());
        m_arrBars.push_back(nullptr);
    }
}

void CDockBar::DockControlBar(CControlBar* bar, LPCRECT rect) {
    ASSERT(bar != nullptr);
    if (bar == nullptr) return;
    // A bar already here is taken out first, so reinserting it moves it instead of duplicating it.
    // A bar held by another dock bar is removed from that one.
    if (bar->m_pDockBar == this && FindBar(bar) >= 0) RemoveControlBar(bar);
    else if (auto* previous = dynamic_cast<CDockBar*>(bar->m_pDockBar)) previous->RemoveControlBar(bar);
    InsertBar(bar, rect);
    bar->SetBarStyle(DockedStyle(bar->GetBarStyle()));
    CRect place(0, 0, 0, 0);
    if (rect != nullptr) {
        place = *rect;
        ScreenToClient(&place);
    }
    if (::GetParent(bar->m_hWnd) != m_hWnd) bar->SetParent(this);
    // The bar starts from where it was dropped; the layout settles it.
    bar->SetWindowPos(nullptr, std::max<int>(place.left, 0), std::max<int>(place.top, 0), 0, 0,
                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    bar->m_pDockBar = this;
    // The dock site is filled in only when the bar has none yet.
    if (bar->m_pDockSite == nullptr) bar->m_pDockSite = GetDockingFrame();
    DelayLayoutFrame();
}

BOOL CDockBar::RemoveControlBar(CControlBar* bar) {
    int at = FindBar(bar);
    if (at < 0) return FALSE;
    // Erasing shifts the next entry to index at. For example, removing B from [A, null, B, null]
    // gives at 2; entries 1 and 2 are then both null, so the terminator goes and [A, null]
    // remains.
    m_arrBars.erase(m_arrBars.begin() + at);
    // An emptied row goes with its end marker.
    if (at < static_cast<int>(m_arrBars.size()) && m_arrBars[static_cast<size_t>(at)] == nullptr &&
        (at == 0 || m_arrBars[static_cast<size_t>(at) - 1] == nullptr))
        m_arrBars.erase(m_arrBars.begin() + at);
    if (bar->m_pDockBar == this) bar->m_pDockBar = nullptr;
    DelayLayoutFrame();
    return TRUE;
}

void CDockBar::DelayLayoutFrame() {
    // A floating frame is laid out at once. A docking frame is only marked for a later layout.
    CFrameWnd* frame = m_bFloating ? GetParentFrame() : GetDockingFrame();
    if (frame == nullptr) return;
    if (m_bFloating) frame->RecalcLayout();
    else frame->DelayRecalcLayout();
}

// Layout

CSize CDockBar::MeasureBar(CControlBar* bar, BOOL horz) {
    const DWORD style = bar->GetBarStyle();
    // A dynamic bar in a floating frame is asked for its most recently used horizontal width.
    // Docked, it is asked for its docked size in this dock bar's orientation. A fixed bar answers
    // CalcFixedLayout.
    if (m_bFloating && (style & CBRS_SIZE_DYNAMIC)) return bar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
    if (style & CBRS_SIZE_DYNAMIC) return bar->CalcDynamicLayout(-1, horz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK);
    return bar->CalcFixedLayout(FALSE, horz);
}

int CDockBar::LayoutRow(const std::vector<CControlBar*>& row, int length, int across, BOOL move, int* longest) {
    const BOOL horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    std::vector<CControlBar*> shown;
    std::vector<CSize> sizes;
    std::vector<int> wanted, lengths;
    int thickness = 0;
    for (CControlBar* bar : row) {
        // Hidden bars take no room and add no thickness.
        if (!bar->IsVisible()) continue;
        CSize size = MeasureBar(bar, horz);
        CRect now;
        bar->GetWindowRect(&now);
        ScreenToClient(&now);
        shown.push_back(bar);
        sizes.push_back(size);
        // Each bar wants to keep its current place along the row.
        wanted.push_back(horz ? now.left : now.top);
        lengths.push_back(horz ? size.cx : size.cy);
        thickness = std::max<int>(thickness, horz ? size.cy : size.cx);
    }
    if (shown.empty()) return 0;
    int rowLength = 0;
    for (int l : lengths) rowLength += l;
    // The area given to PlaceRow is never shorter than the sum of the bar lengths, so a row is not
    // squeezed. For example, lengths 50 and 30 on a 60-long side give an 80-long area. A floating
    // dock bar always uses exactly the sum.
    const int available = m_bFloating ? rowLength : length;
    std::vector<int> starts = dock_layout::PlaceRow(wanted, lengths, std::max(available, rowLength));
    for (size_t i = 0; i < shown.size(); ++i) {
        *longest = std::max(*longest, starts[i] + lengths[i]);
        if (!move) continue;
        PlaceBar(shown[i], horz ? CRect(CPoint(starts[i], across), sizes[i]) : CRect(CPoint(across, starts[i]), sizes[i]));
    }
    return thickness;
}

void CDockBar::PlaceBar(CControlBar* bar, const CRect& place) {
    CRect now;
    bar->GetWindowRect(&now);
    ScreenToClient(&now);
    // The bar is moved only when its place changed. The place is then passed to its dock context,
    // which keeps it only for side dock bars.
    if (now != place)
        bar->SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (CDockContext* context = bar->m_pDockContext) context->RememberDockPosition(this, place);
}

CSize CDockBar::LayoutRows(int length, BOOL move) {
    const BOOL horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    // Rows stack across from 0, each starting where the previous one ended. The edge hooks run
    // only when some bar shows.
    int across = 0;
    int longest = 0;
    const auto rows = GetRows();
    const bool shown = std::any_of(m_arrBars.begin(), m_arrBars.end(),
                                   [](CControlBar* bar) { return bar != nullptr && bar->IsVisible(); });
    if (shown) across += LayoutEdge(TRUE, across, length, move);
    for (const auto& row : rows) across += LayoutRow(row, length, across, move, &longest);
    if (shown) across += LayoutEdge(FALSE, across, length, move);
    // With nothing shown the thickness is 0, and a floating dock bar has length 0 as well.
    if (across == 0) {
        const int along = m_bFloating ? 0 : length;
        return horz ? CSize(along, 0) : CSize(0, along);
    }
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, horz);
    // A floating dock bar is as long as its longest row; a docked one takes the whole length it
    // was given.
    const int along = m_bFloating ? longest : length;
    return horz ? CSize(along, across - inside.Height()) : CSize(across - inside.Width(), along);
}

int CDockBar::GetLayoutLength() const {
    // m_nLayoutLength is non-negative only while OnDockSizeParent runs.
    if (m_nLayoutLength >= 0) return m_nLayoutLength;
    CRect client(0, 0, 0, 0);
    if (CWnd* parent = GetParent()) parent->GetClientRect(&client);
    return (m_dwStyle & CBRS_ORIENT_HORZ) ? client.Width() : client.Height();
}

CSize CDockBar::CalcFixedLayout(BOOL, BOOL) { return LayoutRows(GetLayoutLength(), FALSE); }

LRESULT CDockBar::OnDockSizeParent(WPARAM, LPARAM lParam) {
    auto* layout = reinterpret_cast<SizeParentParams*>(lParam);
    // A hidden dock bar takes no room. The frame's free rectangle sets the length for the rest of
    // the call, so anything this call measures sees it. Bars move only when the layout carries a
    // deferred-position handle. The length is then reset to -1, so later queries use the parent's
    // client area.
    if (layout == nullptr || !(GetStyle() & WS_VISIBLE)) return 0;
    const BOOL horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    const RECT& free = layout->rect;
    m_nLayoutLength = horz ? free.right - free.left : free.bottom - free.top;
    if (layout->hDWP != nullptr) LayoutRows(m_nLayoutLength, TRUE);
    PlaceInLayout(layout);
    m_nLayoutLength = -1;
    return 0;
}

void CDockBar::OnDestroy() {
    // This is the same unhooking as in the destructor, done while the window still exists.
    for (CControlBar* bar : m_arrBars)
        if (bar != nullptr && bar->m_pDockBar == this) bar->m_pDockBar = nullptr;
    CControlBar::OnDestroy();
}

void CDockBar::PostNcDestroy() {
    CControlBar::PostNcDestroy();
    // Nothing may touch members after delete this.
    if (m_bAutoDelete) delete this;
}
