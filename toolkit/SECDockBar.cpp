/*
 * Lays out one side's docked bars in rows, and lets the user resize those rows with the mouse.
 * Rows made only of proportionally sized toolkit bars are divided by each bar's share, with
 * splitters between the bars and beside the row. All other rows go to the framework's layout. Each
 * layout that moves bars first marks the old splitters and client edges dead. LayoutRow and
 * LayoutEdge then revive them, or add new ones, at their new rectangles, and the ones not found
 * again are dropped for OnPaint. A click on a splitter computes its limits, tracks a drag
 * rectangle on the desktop, then rewrites shares or thicknesses through MoveSplitter and relays
 * out the frame. A shared colour and cursor cache is filled when the first dock bar is created and
 * refreshed when the system colours change.
 */
#include "SECDockBar.h"

#include <algorithm>

#include "DockRowLayout.h"
#include "FrameWnd.h"
#include "ResourceModule.h"
#include "SECControlBar.h"
#include "SECDockContext.h"
#include "ToolkitResources.h"

IMPLEMENT_DYNCREATE(SECDockBar, CDockBar)

BEGIN_MESSAGE_MAP(SECDockBar, CDockBar)
    ON_WM_CREATE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

SECDockBar::SECDockBar(BOOL floating) : CDockBar(floating) {}

SECDockBar::~SECDockBar() = default;

// The framework's Create takes only a style and an id, so the dock ex-style is stored here;
// EdgeSize reads it on every layout.
BOOL SECDockBar::Create(CWnd* parent, DWORD style, DWORD exStyle, UINT id) {
    m_dwDockExStyle = exStyle;
    return CDockBar::Create(parent, style, id);
}

// The system-colour cache

void SECSysColorCache::Refresh() {
    // The major version is the low byte of GetVersion's low word; 4 or more sets newShell and
    // makes both border sizes 2 instead of 1.
    newShell = LOBYTE(LOWORD(::GetVersion())) >= 4;
    cxBorder = cyBorder = newShell ? 2 : 1;
    btnFace = ::GetSysColor(COLOR_BTNFACE);
    btnShadow = ::GetSysColor(COLOR_BTNSHADOW);
    btnHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    windowFrame = ::GetSysColor(COLOR_WINDOWFRAME);
    light3d = ::GetSysColor(COLOR_3DLIGHT);
    darkShadow3d = ::GetSysColor(COLOR_3DDKSHADOW);
    windowText = ::GetSysColor(COLOR_WINDOWTEXT);
    window = ::GetSysColor(COLOR_WINDOW);
    highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    highlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    // Cursors are loaded only while still null, so a refresh after a colour change rereads the
    // colours and the shell flag but keeps the cursor handles already held.
    if (arrow == nullptr) arrow = ::LoadCursor(nullptr, IDC_ARROW);
    // The program's own splitter cursors, or the system's when it has none.
    auto load = [](UINT id, LPCSTR standard) {
        // LoadCursorA returns null when the resource module has no such cursor; the lambda then
        // falls back to the system's standard sizing cursor.
        HCURSOR own = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
        return own != nullptr ? own : ::LoadCursorA(nullptr, standard);
    };
    if (splitHorz == nullptr) splitHorz = load(IDC_SEC_SPLITH, IDC_SIZEWE);
    if (splitVert == nullptr) splitVert = load(IDC_SEC_SPLITV, IDC_SIZENS);
}

SECSysColorCache& SECSysColorCache::Get() {
    // A function-local static is built once, on the first call, from an already refreshed copy;
    // later calls return that same object, so one Refresh updates the colours for every caller.
    static SECSysColorCache cache = [] {
        SECSysColorCache filled;
        filled.Refresh();
        return filled;
    }();
    return cache;
}

int SECDockBar::OnCreate(LPCREATESTRUCT cs) {
    // The first dock bar fills the cache (and loads the splitter cursors).
    SECSysColorCache::Get();
    return CDockBar::OnCreate(cs);
}

BOOL SECDockBar::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_SYSCHAR && m_bFloating) {
        // GA_ROOTOWNER follows owners as well as parents, GA_ROOT only parents: they differ only
        // when the floating frame is owned by another window, and only then is SC_KEYMENU posted
        // there with the typed character.
        HWND owner = ::GetAncestor(m_hWnd, GA_ROOTOWNER);
        if (owner != nullptr && owner != ::GetAncestor(m_hWnd, GA_ROOT))
            ::PostMessageA(owner, WM_SYSCOMMAND, SC_KEYMENU, msg->wParam);
    }
    // The message still goes through the base translation whether or not it was forwarded.
    return CDockBar::PreTranslateMessage(msg);
}

void SECDockBar::OnSysColorChange() {
    // Whichever dock bar receives the notice refreshes the shared cache; when several bars do so,
    // each just rereads the same values.
    SECSysColorCache::Get().Refresh();
    CDockBar::OnSysColorChange();
}

BOOL SECDockBar::IsShareSized(const CControlBar* bar) {
    // dynamic_cast yields null for bars that are not toolkit bars, so they never share by
    // proportion; toolkit bars with the fixed-frame ex-style are excluded too.
    const auto* toolkitBar = dynamic_cast<const SECControlBar*>(bar);
    return toolkitBar != nullptr && !(toolkitBar->GetExBarStyle() & CBRS_EX_FIXEDFRAME);
}

DWORD SECDockBar::DockedStyle(DWORD barStyle) const {
    // Toolkit bars draw their own edges: they take all four border bits.
    DWORD style = CDockBar::DockedStyle(barStyle);
    return style | CBRS_BORDER_ANY;
}

// Finds the row that contains bar, whether bar is visible or not, and returns only that row's
// visible bars; a hidden bar is therefore missing from its own result, and a bar docked elsewhere
// gets an empty vector.
std::vector<CControlBar*> SECDockBar::RowOf(const CControlBar* bar) const {
    for (const auto& row : GetRows())
        if (std::find(row.begin(), row.end(), bar) != row.end()) {
            std::vector<CControlBar*> shown;
            for (CControlBar* each : row)
                if (each->IsVisible()) shown.push_back(each);
            return shown;
        }
    return {};
}

std::vector<float> SECDockBar::ShareOut(const std::vector<CControlBar*>& row, const CControlBar* changed, BOOL keep) {
    std::vector<float> shares;
    int changedIndex = -1;
    for (CControlBar* bar : row) {
        // changedIndex is the position in row, and so in shares; it stays -1 when changed is null
        // or not in row.
        if (bar == changed) changedIndex = static_cast<int>(shares.size());
        // Callers pass rows of SECControlBar, as this static_cast requires.
        shares.push_back(static_cast<SECControlBar*>(bar)->m_fProportionalWidth);
    }
    // NormaliseShares rewrites the vector in place, using the current minimum share computed by
    // the latest LayoutRow.
    dock_rows::NormaliseShares(shares, changedIndex, m_fMinProportion);
    // Without keep, the bars' stored widths are untouched and the caller only reads the normalised
    // values.
    if (keep)
        for (size_t i = 0; i < row.size(); ++i) static_cast<SECControlBar*>(row[i])->m_fProportionalWidth = shares[i];
    return shares;
}

void SECDockBar::DockControlBar(CControlBar* bar, LPCRECT rect) {
    // The base docks first so that RowOf can find the bar in its new row.
    CDockBar::DockControlBar(bar, rect);
    if (!IsShareSized(bar)) return;
    // A bar joining a row of n others starts with an equal share.
    std::vector<CControlBar*> row = RowOf(bar);
    // Example: a bar joining two others gets 1/3 ≈ 0.333, while the others keep their old shares
    // until ShareOut normalises the row around the newcomer.
    if (row.size() > 1 && std::all_of(row.begin(), row.end(), IsShareSized)) {
        static_cast<SECControlBar*>(bar)->m_fProportionalWidth = 1.0f / static_cast<float>(row.size());
        // Marks the bar whose share the next moving LayoutRow keeps; LayoutRow clears it once the
        // bar is placed.
        m_pIncoming = bar;
    }
}

CSize SECDockBar::LayoutRows(int length, BOOL move) {
    // Measuring passes leave the splitters and edges alone, so only a layout that actually places
    // bars can drop them.
    if (!move) return CDockBar::LayoutRows(length, move);
    // Splitters and edges are found again by every layout that moves the
    // bars: those it does not find again go.
    for (auto& splitter : m_splitters) splitter->live = FALSE;
    for (auto& edge : m_clientEdges) edge->live = FALSE;
    const CSize size = CDockBar::LayoutRows(length, move);
    auto dead = [](const auto& each) { return !each->live; };
    // remove_if then erase frees the splitters that were not revived, so any pointer from
    // SplitterAt may be invalid after a moving layout; OnLButtonDown copies its splitter for that
    // reason.
    m_splitters.erase(std::remove_if(m_splitters.begin(), m_splitters.end(), dead), m_splitters.end());
    m_clientEdges.erase(std::remove_if(m_clientEdges.begin(), m_clientEdges.end(), dead), m_clientEdges.end());
    return size;
}

namespace {

// The item of the last layout at `rect` that `same` accepts, revived, or
// else a new one there.
template <class Item, class Same>
Item& ReviveOrAdd(std::vector<std::unique_ptr<Item>>& items, const CRect& rect, Same same) {
    // Only dead items are candidates, so two items at the same rectangle in one layout are never
    // merged into one; the caller's test also keeps splitters of a different kind, or edges of a
    // different direction, apart.
    for (auto& item : items)
        if (!item->live && item->rect == rect && same(*item)) {
            item->live = TRUE;
            return *item;
        }
    // A new item keeps its defaults, live TRUE among them, apart from rect; the caller fills in
    // the rest.
    items.push_back(std::make_unique<Item>());
    items.back()->rect = rect;
    return *items.back();
}

}  // namespace

SECDockBar::Splitter& SECDockBar::AddSplitter(const CRect& rect, BOOL betweenBars) {
    Splitter& splitter =
        ReviveOrAdd(m_splitters, rect, [&](const Splitter& each) { return each.betweenBars == betweenBars; });
    // Set explicitly because a new splitter starts with betweenBars TRUE by default.
    splitter.betweenBars = betweenBars;
    return splitter;
}

SECDockBar::ClientEdge& SECDockBar::AddClientEdge(const CRect& rect, BOOL horizontal) {
    ClientEdge& edge =
        ReviveOrAdd(m_clientEdges, rect, [&](const ClientEdge& each) { return each.horizontal == horizontal; });
    // Set explicitly because a new edge starts with horizontal TRUE by default.
    edge.horizontal = horizontal;
    return edge;
}

int SECDockBar::LayoutEdge(BOOL leading, int across, int length, BOOL move) {
    const int size = EdgeSize(leading);
    // The row bounds are recorded even for a zero-thickness edge; for example, a 2-pixel leading
    // edge at across 0 makes the rows start at 2.
    if (move) {
        // The rows lie between the two edges.
        if (leading) m_nRowsStart = across + size;
        else m_nRowsEnd = across;
    }
    if (size == 0 || !move) return size;
    const BOOL horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    // On a horizontal dock bar the edge spans the whole length at y across..across+size; on a
    // vertical one the rectangle is transposed.
    AddClientEdge(horz ? CRect(0, across, length, across + size) : CRect(across, 0, across + size, length), horz);
    return size;
}

int SECDockBar::EdgeSize(BOOL leading) const {
    if (m_bFloating) return 0;
    // The side facing the frame's client area comes first on the bottom
    // and right sides, last on the top and left ones.
    const BOOL clientSideFirst = (m_dwStyle & (CBRS_ALIGN_BOTTOM | CBRS_ALIGN_RIGHT)) != 0;
    // Example: on the bottom side the leading edge faces the client area, so exClientSideEdge
    // decides it and exFarSideEdge decides the trailing one; on the top side the two are swapped.
    const DWORD bit = (leading == clientSideFirst) ? exClientSideEdge : exFarSideEdge;
    return (m_dwDockExStyle & bit) ? dock_rows::clientEdgeSize : 0;
}

int SECDockBar::LayoutRow(const std::vector<CControlBar*>& row, int length, int across, BOOL move, int* longest) {
    std::vector<CControlBar*> shown;
    for (CControlBar* bar : row)
        if (bar->IsVisible()) shown.push_back(bar);
    // A row with no visible bar takes no room and gets no splitters.
    if (shown.empty()) return 0;
    // Floating bars, and rows holding any bar that does not share by proportion, go to the
    // framework's layout with the full row, hidden bars included; docked rows first get their
    // toolbars laid out for the length.
    if (m_bFloating || !std::all_of(shown.begin(), shown.end(), IsShareSized)) {
        if (!m_bFloating) LayOutContents(shown, length);
        return CDockBar::LayoutRow(row, length, across, move, longest);
    }

    const BOOL horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    // The row splitter faces the frame's middle: after the row on the top
    // and left sides, before it on the bottom and right ones.
    const bool splitterFirst = (m_dwStyle & (CBRS_ALIGN_BOTTOM | CBRS_ALIGN_RIGHT)) != 0;
    // The row splitter's position is taken before across moves; when the splitter comes first, the
    // bars start splitterSize further on.
    const int rowSplitterAt = across;
    if (splitterFirst) across += dock_rows::splitterSize;
    // Recomputed from the side's length for each shared row, so that ShareOut and IsExpanded
    // compare against the current minimum.
    m_fMinProportion = dock_rows::MinimumProportion(length);
    // A bar just dropped in keeps its share and the row's shares are kept;
    // otherwise the shares are only read, so that a bar hidden for a while
    // finds its row as it left it.
    const bool incoming = std::find(shown.begin(), shown.end(), m_pIncoming) != shown.end();
    // Shares are written back only when the incoming bar is in this row and the bars are really
    // being placed.
    const std::vector<float> shares = ShareOut(shown, incoming ? m_pIncoming : nullptr, incoming && move);
    int thickness = 0;
    for (CControlBar* bar : shown) {
        CSize size = MeasureBar(bar, horz);
        // The row is as thick as its thickest bar, measured across the dock bar.
        thickness = std::max<int>(thickness, horz ? size.cy : size.cx);
    }
    const std::vector<int> lengths = dock_rows::ShareLengths(shares, length);
    const DWORD mode = horz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK;
    int along = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        CControlBar* bar = shown[i];
        if (move) {
            // Two commits per bar: the first gives its length along the side, the second its
            // thickness across it, with LM_LENGTHY marking which of the two is meant as a height.
            bar->CalcDynamicLayout(lengths[i], mode | LM_COMMIT | (horz ? 0 : LM_LENGTHY));
            bar->CalcDynamicLayout(thickness, mode | LM_COMMIT | (horz ? LM_LENGTHY : 0));
            PlaceBar(bar, horz ? CRect(along, across, along + lengths[i], across + thickness)
                               : CRect(across, along, across + thickness, along + lengths[i]));
        }
        along += lengths[i];
        // A between splitter follows every bar but the last; example: bars of 100, 120 and 80 with
        // splitter size s put splitters at 100 and 220+s, and along ends at 300+2s.
        if (i + 1 < shown.size()) {
            if (move) {
                Splitter& between =
                    AddSplitter(horz ? CRect(along, across, along + dock_rows::splitterSize, across + thickness)
                                     : CRect(across, along, across + thickness, along + dock_rows::splitterSize),
                                TRUE);
                FillSplitter(between, shown, static_cast<int>(i), length, thickness);
            }
            along += dock_rows::splitterSize;
        }
    }
    *longest = std::max(*longest, along);
    // The row splitter sits at the remembered start when it comes first, else just past the
    // thickest bar.
    const int at = splitterFirst ? rowSplitterAt : across + thickness;
    if (move) {
        Splitter& rowSplitter = AddSplitter(horz ? CRect(0, at, length, at + dock_rows::splitterSize)
                                                 : CRect(at, 0, at + dock_rows::splitterSize, length),
                                            FALSE);
        // A row splitter holds index 0 and the whole visible row, so MoveSplitter can resize every
        // bar in it.
        FillSplitter(rowSplitter, shown, 0, length, thickness);
    }
    // Cleared only on a moving layout, so measuring passes before it still keep the newcomer's
    // share.
    if (move && m_pIncoming != nullptr && std::find(shown.begin(), shown.end(), m_pIncoming) != shown.end())
        m_pIncoming = nullptr;
    // The returned thickness includes the row splitter, whichever side it is on.
    return thickness + dock_rows::splitterSize;
}

void SECDockBar::LayOutContents(const std::vector<CControlBar*>& row, int length) {
    const BOOL horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    for (CControlBar* bar : row) {
        const auto* toolkitBar = dynamic_cast<const SECControlBar*>(bar);
        // Only toolkit bars that lay out their contents and are dynamically sized get the
        // committed length; other bars keep what the framework gives them.
        if (toolkitBar == nullptr || !toolkitBar->LaysOutContents() || !(bar->GetBarStyle() & CBRS_SIZE_DYNAMIC))
            continue;
        bar->CalcDynamicLayout(length, horz ? LM_HORZ | LM_HORZDOCK | LM_COMMIT : LM_VERTDOCK | LM_LENGTHY | LM_COMMIT);
    }
}

// The tracker's drop outline

CRect SECDockBar::CalcDropOutline(CControlBar* bar, const CRect& dragRect, CPoint point, SECDockContext& context) {
    const BOOL horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    const dock_layout::RowChoice choice = RowForRect(dragRect);
    // A row of its own (before row n) and row n count as different rows.
    const int row = static_cast<int>(choice.row) * 2 + (choice.newRow ? 0 : 1);
    std::vector<CControlBar*> others;
    BOOL inRow = FALSE;
    const auto rows = GetRows();
    // A row index past the last row has nothing to join, so others stays empty.
    if (!choice.newRow && choice.row < rows.size()) {
        for (CControlBar* each : rows[choice.row]) {
            if (each == bar) inRow = TRUE;
            else if (each->IsVisible()) others.push_back(each);
        }
    }
    CRect outline = dragRect;
    // While the row stays the same, the previous outline is shifted by the mouse's movement rather
    // than recomputed, so its size stays steady during the drag.
    if (!others.empty() && row == context.m_nDropRow) {
        // Still the same row: the outline follows the mouse.
        outline = context.m_rectDropOutline;
        outline.OffsetRect(point - context.m_ptDropPoint);
    } else if (IsShareSized(bar) && !inRow && std::all_of(others.begin(), others.end(), IsShareSized)) {
        CRect dock;
        GetWindowRect(&dock);
        if (others.empty()) {
            // Alone in its row: it takes the whole length.
            if (horz) outline.left = dock.left, outline.right = dock.right;
            else outline.top = dock.top, outline.bottom = dock.bottom;
        } else {
            // Its share of the row, as thick as the row's thickest bar.
            const float share = static_cast<SECControlBar*>(bar)->m_fProportionalWidth;
            // total is the row's share sum with the dragged bar added; example: shares 0.5 for the
            // bar and 0.5 and 0.5 for two others give 1.5, so on a 900-pixel dock bar the length
            // is 300.
            float total = share;
            int thickness = horz ? dragRect.Height() : dragRect.Width();
            for (CControlBar* each : others) {
                total += static_cast<SECControlBar*>(each)->m_fProportionalWidth;
                CRect placed;
                each->GetWindowRect(&placed);
                thickness = std::max<int>(thickness, horz ? placed.Height() : placed.Width());
            }
            const int dockLength = horz ? dock.Width() : dock.Height();
            // A total of zero or less gives the bar the whole length.
            const int length = total > 0 ? static_cast<int>(share / total * static_cast<float>(dockLength)) : dockLength;
            // Scaled about the mouse, which keeps its place in the outline.
            auto scale = [](int point, int start, int size, int wanted) {
                // Example: point 150, start 100, size 200, wanted 100 gives 150 − MulDiv(50, 100,
                // 200) = 125, so the mouse stays a quarter of the way into the new span; a zero
                // size keeps start.
                return size > 0 ? point - MulDiv(point - start, wanted, size) : start;
            };
            const int along = scale(horz ? point.x : point.y, horz ? dragRect.left : dragRect.top,
                                    horz ? dragRect.Width() : dragRect.Height(), length);
            const int across = scale(horz ? point.y : point.x, horz ? dragRect.top : dragRect.left,
                                     horz ? dragRect.Height() : dragRect.Width(), thickness);
            outline = horz ? CRect(along, across, along + length, across + thickness)
                           : CRect(across, along, across + thickness, along + length);
        }
    }
    // Stored on every call, so that the next mouse move can tell whether the row changed.
    context.m_nDropRow = row;
    context.m_rectDropOutline = outline;
    context.m_ptDropPoint = point;
    return outline;
}

// Expand and contract

BOOL SECDockBar::IsExpanded(const SECControlBar* bar) const {
    std::vector<CControlBar*> row = RowOf(bar);
    // A bar alone in its row, hidden, or not docked here is never counted as expanded.
    if (row.size() < 2) return FALSE;
    for (CControlBar* each : row) {
        const float share = static_cast<SECControlBar*>(each)->m_fProportionalWidth;
        // Expanded means the bar alone exceeds the minimum by more than 1e-4; with minimum 0.05,
        // shares 0.9, 0.05, 0.05 count as expanded and 0.8, 0.15, 0.05 do not.
        if ((each == bar) != (share > m_fMinProportion + 1e-4f)) return FALSE;
    }
    return TRUE;
}

// Needs at least one other visible bar in the row.
BOOL SECDockBar::CanExpand(const SECControlBar* bar) const { return RowOf(bar).size() > 1; }

void SECDockBar::Expand(SECControlBar* bar) {
    std::vector<CControlBar*> row = RowOf(bar);
    // Raw values of 1 and 0 are written first; ShareOut, with no bar kept, normalises them and
    // writes them back because keep is TRUE.
    for (CControlBar* each : row) static_cast<SECControlBar*>(each)->m_fProportionalWidth = each == bar ? 1.0f : 0.0f;
    ShareOut(row, nullptr, TRUE);
    // The frame's RecalcLayout lays the dock bars out again with the new shares; Invalidate
    // repaints the splitters and edges.
    LayoutFrame();
}

void SECDockBar::Contract(SECControlBar* bar) {
    std::vector<CControlBar*> row = RowOf(bar);
    // All bars get the same raw value, so normalising leaves them with equal shares.
    for (CControlBar* each : row) static_cast<SECControlBar*>(each)->m_fProportionalWidth = 0.1f;
    ShareOut(row, nullptr, TRUE);
    LayoutFrame();
}

void SECDockBar::FillSplitter(Splitter& splitter, const std::vector<CControlBar*>& row, int index, int rowEnd,
                              int thickness) const {
    splitter.horzDockBar = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    splitter.bars = row;
    splitter.index = index;
    // rowStart is always 0, because LayoutRow places the bars from along 0.
    splitter.rowStart = 0;
    splitter.rowEnd = rowEnd;
    splitter.rowThickness = thickness;
}

void SECDockBar::LayoutFrame() {
    if (CFrameWnd* frame = GetDockingFrame()) frame->RecalcLayout();
    Invalidate();
}

// Splitters

const SECDockBar::Splitter* SECDockBar::SplitterAt(CPoint point) const {
    // Returns a pointer into m_splitters, valid only until the next moving layout.
    for (const auto& splitter : m_splitters)
        if (splitter->rect.PtInRect(point)) return splitter.get();
    return nullptr;
}

void SECDockBar::MoveSplitter(const Splitter& splitter, int delta) {
    const BOOL horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    if (splitter.betweenBars) {
        std::vector<int> lengths;
        for (CControlBar* bar : splitter.bars) {
            CRect rect;
            bar->GetWindowRect(&rect);
            lengths.push_back(horz ? rect.Width() : rect.Height());
        }
        // total counts one splitter per gap; example: bars of 200 and 300 with a 6-pixel splitter
        // give 506.
        int total = dock_rows::splitterSize * static_cast<int>(lengths.size() - 1);
        for (int l : lengths) total += l;
        dock_rows::MoveSplitter(lengths, splitter.index, delta);
        // The lengths, shifted by delta between bar index and the next one, become shares of that
        // total.
        const std::vector<float> shares = dock_rows::SharesOf(lengths, total);
        for (size_t i = 0; i < splitter.bars.size(); ++i)
            static_cast<SECControlBar*>(splitter.bars[i])->m_fProportionalWidth = shares[i];
    } else {
        // A row splitter changes the row's thickness (towards the frame's
        // middle on the top and left sides, away from it on the others).
        const bool growsWithDelta = (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT)) != 0;
        for (CControlBar* bar : splitter.bars) {
            CRect rect;
            bar->GetWindowRect(&rect);
            const int now = horz ? rect.Height() : rect.Width();
            // Clamped to minimumBarLength, so no drag can collapse a row below it.
            const int thickness = std::max(dock_rows::minimumBarLength, now + (growsWithDelta ? delta : -delta));
            bar->CalcDynamicLayout(thickness, (horz ? LM_HORZ | LM_HORZDOCK | LM_LENGTHY : LM_VERTDOCK) | LM_COMMIT);
        }
    }
    LayoutFrame();
}

dock_rows::SplitterSpan SECDockBar::SplitterLimits(const Splitter& splitter) {
    const BOOL horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    const CRect& r = splitter.rect;
    if (splitter.betweenBars) {
        // before counts the bars up to and including index; example: 4 bars with index 1 give 2
        // before and 2 after.
        const int before = splitter.index + 1;
        const int after = static_cast<int>(splitter.bars.size()) - before;
        return dock_rows::BarSplitterSpan(splitter.rowStart, splitter.rowEnd, before, after);
    }
    // The frame's client area: what its bars leave once laid out.
    CRect client(0, 0, 0, 0);
    if (CFrameWnd* frame = GetDockingFrame()) {
        // The frame is laid out first so the queried client rectangle matches the current bars;
        // reposQuery only computes the pane rectangle, which is then converted from frame to
        // dock-bar client coordinates.
        frame->RecalcLayout();
        frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &client);
        frame->ClientToScreen(&client);
        ScreenToClient(&client);
    }
    // The row lies before its splitter on the top and left sides; the rows
    // between the splitter and the client area lie after it there, before
    // it on the other sides.
    const bool rowBefore = (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT)) != 0;
    const int nearEdge = horz ? r.top : r.left;
    const int farEdge = horz ? r.bottom : r.right;
    // between is the room other rows take between this splitter and the client area; example: on
    // the top side, m_nRowsEnd 200 and far edge 120 give 80, and negative values become 0.
    const int between = std::max(0, rowBefore ? m_nRowsEnd - farEdge : nearEdge - m_nRowsStart);
    return horz ? dock_rows::RowSplitterSpan(nearEdge, farEdge, splitter.rowThickness, client.top, client.bottom,
                                             rowBefore, between)
                : dock_rows::RowSplitterSpan(nearEdge, farEdge, splitter.rowThickness, client.left, client.right,
                                             rowBefore, between);
}

int SECDockBar::TrackSplitter(const Splitter& splitter, CPoint start, dock_rows::SplitterSpan span) {
    const bool alongX = splitter.MovesAlongX() != FALSE;
    const int nearEdge = alongX ? splitter.rect.left : splitter.rect.top;
    const int farEdge = alongX ? splitter.rect.right : splitter.rect.bottom;
    CRect outline = splitter.rect;
    ClientToScreen(&outline);
    // first stays fixed: each move offsets it by the clamped delta, not the last outline, so
    // rounding never accumulates.
    const CRect first = outline;
    ::LockWindowUpdate(::GetDesktopWindow());
    // With the desktop's updates locked, drawing through its window DC puts the outline over every
    // window without repaints erasing it.
    HDC screen = ::GetDCEx(::GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    CDC dc;
    dc.Attach(screen);
    const CSize thick(3, 3);
    // The first draw has no previous rectangle; later draws pass the last outline so that
    // DrawDragRect erases it while drawing the new one.
    dc.DrawDragRect(outline, thick, nullptr, thick);
    SetCapture();
    int delta = 0;
    bool done = false;
    bool cancelled = false;
    // Losing capture ends the loop without done, which is then treated as a cancel.
    while (!done && ::GetCapture() == m_hWnd) {
        MSG msg;
        // On WM_QUIT or an error the quit is posted again so the outer message loop still sees it,
        // and the drag is cancelled.
        if (::GetMessageA(&msg, nullptr, 0, 0) <= 0) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            cancelled = true;
            break;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            // The release point counts too: the last move before it may
            // have been merged away.
            CPoint point(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
            ::ClientToScreen(msg.hwnd, &point);
            // The coordinates come from msg.hwnd's client area and are made screen coordinates to
            // compare with start; the short casts keep negative values.
            delta = dock_rows::ClampSplitterMove(alongX ? point.x - start.x : point.y - start.y, nearEdge, farEdge,
                                                 span);
            CRect next = first;
            next.OffsetRect(alongX ? delta : 0, alongX ? 0 : delta);
            dc.DrawDragRect(next, thick, outline, thick);
            outline = next;
            done = msg.message == WM_LBUTTONUP;
            break;
        }
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) cancelled = done = true;
            break;
        case WM_RBUTTONDOWN:
            cancelled = done = true;
            break;
        default:
            ::DispatchMessageA(&msg);
            break;
        }
    }
    if (!done) cancelled = true;
    // A zero size with the same rectangle as the old one only erases the last outline.
    dc.DrawDragRect(outline, CSize(0, 0), outline, thick);
    dc.Detach();
    ::ReleaseDC(::GetDesktopWindow(), screen);
    ::LockWindowUpdate(nullptr);
    // Capture is released only if this window still holds it.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    return cancelled ? 0 : delta;
}

void SECDockBar::OnLButtonDown(UINT flags, CPoint point) {
    const Splitter* splitter = SplitterAt(point);
    if (splitter == nullptr) {
        CDockBar::OnLButtonDown(flags, point);
        return;
    }
    // Copied because SplitterLimits relays out the frame, which may free the splitter the pointer
    // refers to.
    const Splitter chosen = *splitter;
    const dock_rows::SplitterSpan span = SplitterLimits(chosen);
    CPoint start = point;
    ClientToScreen(&start);
    const int delta = TrackSplitter(chosen, start, span);
    // A zero delta, from a cancel or no movement, skips the relayout.
    if (delta != 0) MoveSplitter(chosen, delta);
}

BOOL SECDockBar::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // Only the dock bar's own client area gets splitter cursors; anything else goes to the base
    // handler.
    if (hitTest == HTCLIENT && wnd == this) {
        if (const Splitter* splitter = SplitterAt(point)) {
            const SECSysColorCache& cache = SECSysColorCache::Get();
            ::SetCursor(splitter->MovesAlongX() ? cache.splitHorz : cache.splitVert);
            return TRUE;
        }
    }
    return CDockBar::OnSetCursor(wnd, hitTest, message);
}

void SECDockBar::OnPaint() {
    CPaintDC dc(this);
    // The edges are painted first, then the splitters, each at the rectangle kept from the last
    // moving layout.
    for (const auto& edge : m_clientEdges) edge->Draw(&dc);
    for (const auto& splitter : m_splitters) splitter->Draw(&dc);
}

void SECDockBar::Splitter::Draw(CDC* dc) const {
    const SECSysColorCache& colours = SECSysColorCache::Get();
    const CRect& r = rect;
    // For a 6-pixel-wide strip dragged along x: column 0 highlight, columns 1–3 face, column 4
    // shadow, column 5 window frame; the other branch does the same by rows.
    if (MovesAlongX()) {
        dc->FillSolidRect(r.left + 1, r.top, r.Width() - 3, r.Height(), colours.btnFace);
        dc->FillSolidRect(r.left, r.top, 1, r.Height(), colours.btnHighlight);
        dc->FillSolidRect(r.right - 2, r.top, 1, r.Height(), colours.btnShadow);
        dc->FillSolidRect(r.right - 1, r.top, 1, r.Height(), colours.windowFrame);
    } else {
        dc->FillSolidRect(r.left, r.top + 1, r.Width(), r.Height() - 3, colours.btnFace);
        dc->FillSolidRect(r.left, r.top, r.Width(), 1, colours.btnHighlight);
        dc->FillSolidRect(r.left, r.bottom - 2, r.Width(), 1, colours.btnShadow);
        dc->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, colours.windowFrame);
    }
}

void SECDockBar::ClientEdge::Draw(CDC* dc) const {
    const SECSysColorCache& colours = SECSysColorCache::Get();
    const CRect& r = rect;
    // The shadow line comes first, then the highlight just below it or to its right.
    if (horizontal) {
        dc->FillSolidRect(r.left, r.top, r.Width(), 1, colours.btnShadow);
        dc->FillSolidRect(r.left, r.top + 1, r.Width(), 1, colours.btnHighlight);
    } else {
        dc->FillSolidRect(r.left, r.top, 1, r.Height(), colours.btnShadow);
        dc->FillSolidRect(r.left + 1, r.top, 1, r.Height(), colours.btnHighlight);
    }
}
