/*
 * Keeps a list of tabs and draws them as a horizontal strip of slanted tabs, to the right of a
 * block of scroll buttons. SECTabControlBase owns the tabs, the selected flags and the current
 * index, and tells the parent of each change with WM_TABSELECTED, WM_TABREACTIVATED,
 * WM_TABSELCLEARED and WM_TABDBLCLK. SECTabControl measures each label, places the tabs side by
 * side with an overlap, shifted by m_offset, and paints them in three passes by kind. It also
 * turns clicks into activation, multi-selection and scrolling. Any change to m_offset is followed
 * by UpdateButtons, which settles the offset and the disabled buttons, and then by ScrollTabArea,
 * which moves the pixels already drawn.
 */
#include "TabControl.h"

#include <algorithm>

#include "DC.h"
#include "TabGeometry.h"
#include "WindowMessages.h"

using namespace tab_geometry;

namespace {
// Auto-repeat of a held scroll button.
constexpr DWORD kFirstRepeatMs = 300;
// Once the first repeat has fired, a held Previous or Next button steps again every 20 ms.
constexpr DWORD kRepeatMs = 20;
// Pixels that one Previous or Next step moves the tabs.
constexpr int kScrollStep = 10;
}  // namespace

// ---- SECTabControlBase ---------------------------------------------------

SECTabControlBase::~SECTabControlBase() = default;

// CS_DBLCLKS makes a second click arrive as WM_LBUTTONDBLCLK. Initialize runs only after the
// window exists, and a failed creation skips it. The arrow cursor stored here is the one
// OnSetCursor always shows.
BOOL SECTabControlBase::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    LPCSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS);
    if (!CreateEx(0, windowClass, nullptr, style | WS_CHILD, rect, parent, id)) return FALSE;
    m_cursor = ::LoadCursorA(nullptr, IDC_ARROW);
    Initialize(style);
    return TRUE;
}

// Gives null for any index outside 0 to count-1.
SECTab* SECTabControlBase::GetTab(int index) const {
    return index >= 0 && index < GetTabCount() ? m_tabs[index].get() : nullptr;
}

// The index is clamped to 0..count, so -1 inserts at the front and a large index appends. A
// current tab at or after the insertion point moves one place right: with current 2, inserting at
// 1 makes current 3. Nothing is measured or repainted here; SECTabControl's override does that.
SECTab* SECTabControlBase::InsertTab(int index, LPCSTR label, CWnd* wnd, void* data, int extra) {
    index = std::clamp(index, 0, GetTabCount());
    std::unique_ptr<SECTab> tab(CreateNewTab());
    tab->label = label != nullptr ? label : "";
    tab->wnd = wnd;
    tab->data = data;
    tab->extra = extra;
    SECTab* inserted = tab.get();
    m_tabs.insert(m_tabs.begin() + index, std::move(tab));
    if (m_hasCurrent && m_current >= index) ++m_current;
    return inserted;
}

// Calls the base InsertTab by its qualified name, so the tab is appended without a layout or a
// repaint.
SECTab* SECTabControlBase::AddTab(LPCSTR label, CWnd* wnd, void* data, int extra) {
    return SECTabControlBase::InsertTab(GetTabCount(), label, wnd, data, extra);
}

// Tabs from the index on are invalidated before the erase, at their old places, and again after
// it, at their shifted places. If the deleted tab was current, the tab that slides into its place
// is activated, or the new last tab when it was the last. For example, with four tabs and current
// 3, deleting 1 leaves m_current 3, past the end, so tab 2 (the same tab) is activated.
// m_hasCurrent is cleared first so that ActivateTab does not return early.
void SECTabControlBase::DeleteTab(int index) {
    if (index < 0 || index >= GetTabCount()) return;
    for (int i = index; i < GetTabCount(); ++i) InvalidateTab(i);
    m_tabs.erase(m_tabs.begin() + index);
    if (m_hasCurrent) {
        const int wasCurrent = m_current;
        if (m_tabs.empty()) {
            m_hasCurrent = FALSE;
        } else if (m_current >= GetTabCount()) {
            m_hasCurrent = FALSE;
            ActivateTab(GetTabCount() - 1);
        } else if (wasCurrent == index) {
            m_hasCurrent = FALSE;
            ActivateTab(index);
        } else if (m_current > index) {
            --m_current;  // the current tab moved one place to the left
        }
    }
    for (int i = index; i < GetTabCount(); ++i) InvalidateTab(i);
    RecalcLayout();
}

// A new width moves every later tab, so those tabs are invalidated both at the old and at the new
// layout.
void SECTabControlBase::RenameTab(int index, LPCSTR label) {
    if (index < 0 || index >= GetTabCount()) return;
    for (int i = index; i < GetTabCount(); ++i) InvalidateTab(i);
    m_tabs[index]->label = label != nullptr ? label : "";
    RecalcLayout();
    for (int i = index; i < GetTabCount(); ++i) InvalidateTab(i);
}

// The change record is filled before any state changes, so it carries the previous index and
// window (-1 and null when there was none). The record lives on the stack, so it is valid for the
// parent only during the SendMessage call. The order of steps is: unmark the old tab, mark the new
// one, call the OnActivateTab hook, repaint, scroll the tab into view, then notify.
void SECTabControlBase::ActivateTab(int index) {
    if (index < 0 || index >= GetTabCount()) return;
    if (m_hasCurrent && m_current == index) return;
    SECTabChange change = {GetDlgCtrlID(), index, m_hasCurrent ? m_current : -1, m_tabs[index]->wnd,
                           m_hasCurrent ? m_tabs[m_current]->wnd : nullptr};
    if (m_hasCurrent && m_current < GetTabCount()) {
        m_tabs[m_current]->selected = FALSE;
        InvalidateTab(m_current);
    }
    m_current = index;
    m_hasCurrent = TRUE;
    m_tabs[index]->selected = TRUE;
    OnActivateTab(index);
    InvalidateTab(index);
    ScrollToTab(index);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_TABSELECTED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
}

// Tells the parent that the current tab was clicked again; wParam is m_current and there is no
// change record.
void SECTabControlBase::ReactivateTab() {
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_TABREACTIVATED, static_cast<WPARAM>(m_current), 0);
}

// Adds a tab to the selection without changing the current tab; the notice carries the current
// index and no change record.
void SECTabControlBase::SelectTab(int index) {
    if (index < 0 || index >= GetTabCount()) return;
    m_tabs[index]->selected = TRUE;
    InvalidateTab(index);
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_TABSELECTED, static_cast<WPARAM>(m_current), 0);
}

// Only tabs whose flag actually changes are repainted. The current tab is dropped as well.
void SECTabControlBase::ClearSelection() {
    for (int i = 0; i < GetTabCount(); ++i) {
        if (m_tabs[i]->selected) {
            m_tabs[i]->selected = FALSE;
            InvalidateTab(i);
        }
    }
    m_hasCurrent = FALSE;
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_TABSELCLEARED, 0, 0);
}

// The outputs are left untouched when the index is out of range and FALSE is returned.
BOOL SECTabControlBase::GetTabInfo(int index, LPCSTR& label, BOOL& selected, CWnd*& wnd, void*& data,
                                   int& extra) const {
    const SECTab* tab = GetTab(index);
    if (tab == nullptr) return FALSE;
    label = tab->label;
    selected = tab->selected;
    wnd = tab->wnd;
    data = tab->data;
    extra = tab->extra;
    return TRUE;
}

// Searches from the end, so when several tabs share a window the last one is found. The index is
// left unchanged on a miss.
BOOL SECTabControlBase::FindTab(const CWnd* wnd, int& index) const {
    for (int i = GetTabCount() - 1; i >= 0; --i) {
        if (m_tabs[i]->wnd == wnd) {
            index = i;
            return TRUE;
        }
    }
    return FALSE;
}

// The index is written even when there is no current tab, so callers must test the result.
BOOL SECTabControlBase::GetCurrentTab(int& index) const {
    index = m_current;
    return m_hasCurrent;
}

// Empties the list without repainting; OnDestroy uses it while the window goes away.
void SECTabControlBase::DeleteAllTabs() { m_tabs.clear(); }

// ---- SECTabControl -------------------------------------------------------

BEGIN_MESSAGE_MAP(SECTabControl, SECTabControlBase)
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

// The face asked for by every tab font and by the width probe below.
const char kNarrowFace[] = "Arial Narrow";

// 0 (the face's own width) when the narrow face is installed; otherwise the
// width that narrows the face the system gives instead as much, so that
// the labels take the room they were laid out for.
int NarrowFontWidth(int height) {
    // If the test font cannot be created, 0 is returned and the fonts keep their natural width.
    CFont font;
    if (!font.CreateFont(height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, FF_SWISS, kNarrowFace))
        return 0;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font.GetSafeHandle());
    // The buffer starts empty, so if GetTextFaceA fails the comparison fails too and the reduced
    // width is used.
    char face[LF_FACESIZE] = "";
    ::GetTextFaceA(dc, sizeof face, face);
    // The metrics are those of whatever face the mapper chose. An average width of 10 gives 10*4/5
    // = 8. The max keeps the result at least 1, because 0 would mean the face's own width.
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    // The narrow face is about four fifths as wide as its regular one.
    return lstrcmpiA(face, kNarrowFace) == 0 ? 0 : std::max<int>(1, metrics.tmAveCharWidth * 4 / 5);
}

}  // namespace

// m_metric is the height of a horizontal scroll bar; it sets the font height (one less) and is
// passed to every button-geometry call. The three fonts are created in index order with the
// weights normal, normal and bold.
void SECTabControl::Initialize(DWORD style) {
    m_buttonSet = ButtonSetForStyle(style);
    m_metric = ::GetSystemMetrics(SM_CYHSCROLL);
    const int weights[3] = {FW_NORMAL, FW_NORMAL, FW_BOLD};
    const int width = NarrowFontWidth(m_metric - 1);
    for (int i = 0; i < 3; ++i) {
        m_fonts[i].CreateFont(m_metric - 1, width, 0, 0, weights[i], 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, kNarrowFace);
        m_pens[i].CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        m_textColours[i] = RGB(0, 0, 0);
    }
    // Plain tabs use the button face colour; selected and current tabs use the window colour.
    m_brushes[kPlain].CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    m_brushes[kSelected].CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
    m_brushes[kCurrent].CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
    // Draws the bottom and right edges of every tab in DrawTab.
    m_shadowPen.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
}

// Each width is the label's extent in the current-tab font plus kLabelPadding. Because one font
// measures every tab, a tab keeps its width whatever kind it is drawn as. Without a window nothing
// is measured.
void SECTabControl::RecalcLayout() {
    if (m_hWnd == nullptr) return;
    CClientDC dc(this);
    CFont* old = dc.SelectObject(&m_fonts[kCurrent]);
    for (auto& tab : m_tabs) tab->width = dc.GetTextExtent(tab->label).cx + kLabelPadding;
    dc.SelectObject(old);
}

// The clamped position is found again by pointer so that repainting starts where the tabs shifted
// right. The longer strip may also change which scroll buttons are enabled.
SECTab* SECTabControl::InsertTab(int index, LPCSTR label, CWnd* wnd, void* data, int extra) {
    SECTab* tab = SECTabControlBase::InsertTab(index, label, wnd, data, extra);
    RecalcLayout();
    int inserted = 0;
    for (int i = 0; i < GetTabCount(); ++i)
        if (m_tabs[i].get() == tab) inserted = i;
    InvalidateTabsFrom(inserted);
    UpdateButtons();
    return tab;
}

// Appending moves no other tab, so only the new last tab is repainted.
SECTab* SECTabControl::AddTab(LPCSTR label, CWnd* wnd, void* data, int extra) {
    SECTab* tab = SECTabControlBase::InsertTab(GetTabCount(), label, wnd, data, extra);
    RecalcLayout();
    InvalidateTab(GetTabCount() - 1);
    UpdateButtons();
    return tab;
}

// The client area minus the button block on the left. Without a window only the left edge is set
// and the rest stays zero.
RECT SECTabControl::GetTabArea() const {
    RECT client = {};
    if (m_hWnd != nullptr) GetClientRect(&client);
    client.left = ButtonBlockWidth(m_buttonSet, m_metric);
    return client;
}

// Each tab starts kOverlap pixels before the end of the one before it. With m_offset -10, the
// area's left edge at 40 and widths 60 and 50, tab 2 starts at 30 + 110 - 2*kOverlap.
int SECTabControl::GetTabX(int index) const {
    int x = m_offset + GetTabArea().left;
    for (int i = 0; i < index && i < GetTabCount(); ++i) x += m_tabs[i]->width - kOverlap;
    return x;
}

// An index out of range gives a zero-width box at the x just after the last tab.
RECT SECTabControl::GetTabBox(int index) const {
    const RECT area = GetTabArea();
    const int x = GetTabX(index);
    const int width = index >= 0 && index < GetTabCount() ? m_tabs[index]->width : 0;
    return RECT{x, area.top, x + width, area.bottom};
}

RECT SECTabControl::GetButtonRect(int bit) const { return ButtonRect(m_buttonSet, bit, m_metric); }

// The slanted outline of a tab, used both to invalidate it and to test it against the paint clip.
void SECTabControl::TabRegion(int index, CRgn& region) const {
    const RECT box = GetTabBox(index);
    const auto corners = TabPolygon(box.left, box.right - box.left, box.top, box.bottom);
    region.CreatePolygonRgn(corners.data(), 4, ALTERNATE);
}

// Tests against the slanted shape, not the box. TabAt takes the lowest index that hits, so where
// two neighbours overlap the left one wins.
BOOL SECTabControl::HitTestTab(int index, POINT point) const {
    if (index < 0 || index >= GetTabCount()) return FALSE;
    const RECT box = GetTabBox(index);
    return PointInTab(box.left, box.right - box.left, box.top, box.bottom, point);
}

int SECTabControl::TabAt(POINT point) const {
    for (int i = 0; i < GetTabCount(); ++i)
        if (HitTestTab(i, point)) return i;
    return -1;
}

// Erase is TRUE, so OnEraseBkgnd refills the region with the plain brush before the tab is drawn
// again.
void SECTabControl::InvalidateTab(int index) {
    if (m_hWnd == nullptr || index < 0 || index >= GetTabCount()) return;
    CRgn region;
    TabRegion(index, region);
    InvalidateRgn(&region, TRUE);
}

void SECTabControl::InvalidateTabsFrom(int index) {
    for (int i = index; i < GetTabCount(); ++i) InvalidateTab(i);
}

// tab_geometry gives the offset and the disabled-button mask for the current offset, tab count,
// client width and the right edge of the last tab. Only buttons whose disabled bit flipped are
// redrawn, or every button in the set when there are no tabs. The loop visits each bit from kFirst
// up to kLast.
void SECTabControl::UpdateButtons() {
    if (m_hWnd == nullptr) return;
    RECT client;
    GetClientRect(&client);
    const int lastRight = m_tabs.empty() ? 0 : GetTabBox(GetTabCount() - 1).right;
    const ButtonState state = tab_geometry::UpdateButtons(m_offset, GetTabCount(), client.right, lastRight);
    const int changed = state.disabled ^ m_disabledButtons;
    m_offset = state.offset;
    m_disabledButtons = state.disabled;
    for (int b = kFirst; b <= kLast; b <<= 1) {
        if ((m_buttonSet & b) && ((changed & b) || m_tabs.empty())) {
            const RECT r = GetButtonRect(b);
            InvalidateRect(&r, TRUE);
        }
    }
}

// Moves the pixels already drawn by the change in offset instead of repainting the strip.
// UpdateWindow paints the uncovered part at once, which keeps auto-repeat in PressButton visible.
// oldOffset must be the value before the change.
void SECTabControl::ScrollTabArea(int oldOffset) {
    if (m_offset == oldOffset) return;
    const RECT area = GetTabArea();
    ScrollWindow(m_offset - oldOffset, 0, &area, &area);
    UpdateWindow();
}

// Does nothing while the client area is empty. A 20-pixel margin is kept beside the tab when tab
// plus margin fits. Example: area 40..400, box 380..480, so 100+20 < 360 and the margin is 20; the
// offset changes by 400-480-20 = -100 and the box becomes 280..380. The left check runs on the
// recomputed box, so a tab wider than the area ends with its left edge showing.
void SECTabControl::ScrollToTab(int index) {
    RECT client;
    GetClientRect(&client);
    if (::IsRectEmpty(&client) || index < 0 || index >= GetTabCount()) return;
    const int oldOffset = m_offset;
    const RECT area = GetTabArea();
    RECT box = GetTabBox(index);
    const int margin = (box.right - box.left) + 20 < (area.right - area.left) ? 20 : 0;
    if (box.right > area.right) m_offset += area.right - box.right - margin;
    box = GetTabBox(index);
    if (box.left < area.left) m_offset += margin + area.left - box.left;
    UpdateButtons();
    ScrollTabArea(oldOffset);
}

// Previous raises the offset and moves the tabs right; Next moves them left. First returns to
// offset 0. Last lines up the last tab's right edge with the area's right edge. UpdateButtons then
// has the final say on the offset.
void SECTabControl::StepButton(int bit) {
    const int oldOffset = m_offset;
    switch (bit) {
        case kFirst: m_offset = 0; break;
        case kPrevious: m_offset += kScrollStep; break;
        case kNext: m_offset -= kScrollStep; break;
        case kLast:
            if (!m_tabs.empty()) m_offset += GetTabArea().right - GetTabBox(GetTabCount() - 1).right;
            break;
    }
    UpdateButtons();
    ScrollTabArea(oldOffset);
}

// The pressed look is drawn even for a disabled button, which then does nothing more; OnLButtonUp
// clears it. The first step happens at once.
void SECTabControl::PressButton(int bit) {
    m_pressedButton = bit;
    const RECT r = GetButtonRect(bit);
    InvalidateRect(&r, TRUE);
    if (m_disabledButtons & bit) return;
    StepButton(bit);
    // Held down, Previous and Next repeat until the button is let go; the
    // thread's other messages are served meanwhile.
    SetCapture();
    // The first repeat waits 300 ms, then each further step waits 20 ms. The unsigned subtraction
    // still measures correctly when the tick count wraps around.
    DWORD lastStep = ::GetTickCount();
    DWORD delay = kFirstRepeatMs;
    for (;;) {
        MSG msg;
        if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // WM_QUIT is posted again so that the outer message loop also ends.
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            // The button-up message is dispatched before the loop ends, so OnLButtonUp restores
            // the released look. The loop also ends if another window takes the capture.
            const bool released = msg.message == WM_LBUTTONUP;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
            if (released || ::GetCapture() != m_hWnd) break;
            continue;
        }
        // First and Last never repeat. When there is nothing to do, the loop waits up to 5 ms for
        // input instead of spinning.
        if (::GetTickCount() - lastStep > delay && (bit == kPrevious || bit == kNext) &&
            !(m_disabledButtons & bit)) {
            StepButton(bit);
            lastStep = ::GetTickCount();
            delay = kRepeatMs;
        } else {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
    }
    // The capture is released only if this window still holds it.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

// The tabs and all GDI objects go with the window.
void SECTabControl::OnDestroy() {
    DeleteAllTabs();
    for (int i = 0; i < 3; ++i) {
        m_fonts[i].DeleteObject();
        m_brushes[i].DeleteObject();
        m_pens[i].DeleteObject();
    }
    m_shadowPen.DeleteObject();
    CWnd::OnDestroy();
}

// The whole client area is filled with the plain brush; buttons and tabs are drawn over it, and
// TRUE marks the background as done.
BOOL SECTabControl::OnEraseBkgnd(CDC* dc) {
    RECT client;
    GetClientRect(&client);
    ::FillRect(dc->GetSafeHdc(), &client, m_brushes[kPlain]);
    return TRUE;
}

// A new width can change how much of the strip fits, so the offset and the buttons are settled
// again and the strip is scrolled by any change in offset.
void SECTabControl::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    const int oldOffset = m_offset;
    UpdateButtons();
    ScrollTabArea(oldOffset);
}

// A raised button has a highlight on the top and left and a shadow on the bottom and right; a
// pressed one has only a shadow on the top and left, and its glyph moves 1 pixel down and right.
// The triangle is 30% of the width and 55% of the height, at least 2 by 3: a 16 by 16 button gives
// 4 by 8, starting 6 pixels in. First and Last add a bar 2 pixels wide at the end they point to. A
// disabled glyph is drawn in the shadow colour.
void SECTabControl::DrawButton(CDC* dc, int bit) {
    HDC hdc = dc->GetSafeHdc();
    RECT r = GetButtonRect(bit);
    const bool pressed = m_pressedButton == bit;
    ::FillRect(hdc, &r, ::GetSysColorBrush(COLOR_BTNFACE));
    ::FrameRect(hdc, &r, ::GetSysColorBrush(COLOR_WINDOWFRAME));
    RECT inner = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    auto line = [hdc](int x1, int y1, int x2, int y2, int colour) {
        HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(colour));
        HGDIOBJ old = ::SelectObject(hdc, pen);
        ::MoveToEx(hdc, x1, y1, nullptr);
        ::LineTo(hdc, x2, y2);
        ::SelectObject(hdc, old);
        ::DeleteObject(pen);
    };
    if (pressed) {
        line(inner.left, inner.bottom - 1, inner.left, inner.top, COLOR_BTNSHADOW);
        line(inner.left, inner.top, inner.right, inner.top, COLOR_BTNSHADOW);
    } else {
        line(inner.left, inner.bottom - 1, inner.left, inner.top, COLOR_BTNHIGHLIGHT);
        line(inner.left, inner.top, inner.right, inner.top, COLOR_BTNHIGHLIGHT);
        line(inner.right - 1, inner.top, inner.right - 1, inner.bottom - 1, COLOR_BTNSHADOW);
        line(inner.left, inner.bottom - 1, inner.right, inner.bottom - 1, COLOR_BTNSHADOW);
    }
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int gw = std::max(2, static_cast<int>(w * 0.3)), gh = std::max(3, static_cast<int>(h * 0.55));
    const int shift = pressed ? 1 : 0;
    const int left = r.left + (w - gw) / 2 + shift, top = r.top + (h - gh) / 2 + shift;
    const bool pointsLeft = bit == kFirst || bit == kPrevious;
    POINT glyph[3];
    if (pointsLeft)
        glyph[0] = {left, top + gh / 2}, glyph[1] = {left + gw, top}, glyph[2] = {left + gw, top + gh};
    else
        glyph[0] = {left + gw, top + gh / 2}, glyph[1] = {left, top}, glyph[2] = {left, top + gh};
    const COLORREF colour = (m_disabledButtons & bit) ? ::GetSysColor(COLOR_BTNSHADOW) : RGB(0, 0, 0);
    HBRUSH brush = ::CreateSolidBrush(colour);
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ oldBrush = ::SelectObject(hdc, brush), oldPen = ::SelectObject(hdc, pen);
    ::Polygon(hdc, glyph, 3);
    if (bit == kFirst) ::Rectangle(hdc, left - 2, top, left, top + gh + 1);
    if (bit == kLast) ::Rectangle(hdc, left + gw + 1, top, left + gw + 3, top + gh + 1);
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(brush);
    ::DeleteObject(pen);
}

// The caller has already selected the font, brush, pen and text colour for this tab's kind. The
// fill polygon is outlined with the kind's pen. The left slant is drawn in that pen, the bottom
// and right slant in the shadow pen, and then a second right slant one pixel further right in the
// kind's pen again.
void SECTabControl::DrawTab(CDC* dc, int index, CRgn* region) {
    HDC hdc = dc->GetSafeHdc();
    const SECTab& tab = *m_tabs[index];
    RECT box;
    ::GetRgnBox(*region, &box);
    const int x = GetTabX(index), width = tab.width;
    const RECT area = GetTabArea();
    POINT fill[4] = {{x, area.top}, {x + kSlant, area.bottom}, {x + width - 7, area.bottom}, {x + width - 2, area.top}};
    ::Polygon(hdc, fill, 4);
    const POINT p0 = {box.left, box.top};
    const POINT p1 = {box.left + kSlant, box.bottom - 1};
    const POINT p2 = {p1.x + width - 12, p1.y};
    const POINT p3 = {p2.x + kSlant, box.top};
    ::MoveToEx(hdc, p0.x, p0.y, nullptr);
    ::LineTo(hdc, p1.x, p1.y);
    HGDIOBJ pen = ::SelectObject(hdc, m_shadowPen);
    ::LineTo(hdc, p2.x - 2, p2.y);
    ::LineTo(hdc, p3.x - 2, p3.y);
    ::SelectObject(hdc, pen);
    ::MoveToEx(hdc, p2.x - 1, p2.y, nullptr);
    ::LineTo(hdc, p3.x - 1, p3.y);
    const CSize text = dc->GetTextExtent(tab.label);
    ::SetTextAlign(hdc, TA_BOTTOM);
    // With TA_BOTTOM, y is the bottom of the text cell, which is centred between the tab's top and
    // its bottom edge: top 0, bottom edge 15 and text height 13 give 14. Horizontally the label is
    // centred in the width minus the 12 pixels the slants take.
    const int baseline = box.top + (p1.y - box.top + text.cy) / 2;
    dc->TextOut(p1.x + (width - text.cx - 12) / 2, baseline, tab.label);
}

// Buttons are drawn only where they meet the clip box. The clip is then narrowed to the tab area
// so tabs cannot paint over the buttons.
void SECTabControl::OnPaint() {
    CPaintDC dc(this);
    HDC hdc = dc.GetSafeHdc();
    ::SetBkMode(hdc, TRANSPARENT);
    RECT clip;
    dc.GetClipBox(&clip);
    for (int b = kFirst; b <= kLast; b <<= 1) {
        if (!(m_buttonSet & b)) continue;
        RECT r = GetButtonRect(b), meet;
        if (::IntersectRect(&meet, &r, &clip)) DrawButton(&dc, b);
    }
    const RECT area = GetTabArea();
    dc.IntersectClipRect(&area);
    auto drawKind = [&](int kind, auto wanted) {
        HGDIOBJ oldFont = ::SelectObject(hdc, m_fonts[kind]);
        HGDIOBJ oldBrush = ::SelectObject(hdc, m_brushes[kind]);
        HGDIOBJ oldPen = ::SelectObject(hdc, m_pens[kind]);
        ::SetTextColor(hdc, m_textColours[kind]);
        for (int i = 0; i < GetTabCount(); ++i) {
            if (!wanted(i)) continue;
            CRgn region;
            TabRegion(i, region);
            if (::RectInRegion(region, &clip)) DrawTab(&dc, i, &region);
        }
        ::SelectObject(hdc, oldFont);
        ::SelectObject(hdc, oldBrush);
        ::SelectObject(hdc, oldPen);
    };
    // Plain tabs are drawn first, then selected ones, then the current tab, so that each kind
    // overlaps the one before where neighbours meet. Tabs whose region misses the clip box are
    // skipped.
    auto isCurrent = [this](int i) { return m_hasCurrent && i == m_current; };
    drawKind(kPlain, [&](int i) { return !isCurrent(i) && !m_tabs[i]->selected; });
    drawKind(kSelected, [&](int i) { return !isCurrent(i) && m_tabs[i]->selected; });
    drawKind(kCurrent, isCurrent);
    // The top line joins the current tab to the window above.
    HGDIOBJ oldPen = ::SelectObject(hdc, m_pens[kCurrent]);
    // The line across the top breaks under the current tab so that it looks joined to the window
    // above. The left part is left out when the tab starts within 1 pixel of the button block.
    // With no current tab the line runs the whole width.
    if (m_hasCurrent && m_current < GetTabCount()) {
        const RECT box = GetTabBox(m_current);
        if (1 + ButtonBlockWidth(m_buttonSet, m_metric) < box.left) {
            ::MoveToEx(hdc, area.left, area.top, nullptr);
            ::LineTo(hdc, box.left, area.top);
        }
        ::MoveToEx(hdc, box.right - 1, area.top, nullptr);
        ::LineTo(hdc, area.right, area.top);
    } else {
        ::MoveToEx(hdc, area.left, area.top, nullptr);
        ::LineTo(hdc, area.right, area.top);
    }
    ::SelectObject(hdc, oldPen);
}

// Scroll buttons come first. Ctrl toggles the clicked tab's selection and removes its current
// status. Shift selects the range from the current tab (or the clicked one) to the clicked tab,
// clears the rest and activates the clicked tab; m_hasCurrent is cleared first so the activation
// is not skipped. A plain click on the current tab only reports a reactivation. Any other plain
// click clears every selection, the clicked tab's included, and then ActivateTab marks it.
void SECTabControl::OnLButtonDown(UINT flags, CPoint point) {
    if (const int button = ButtonAt(m_buttonSet, m_metric, point)) {
        PressButton(button);
        return;
    }
    const int clicked = TabAt(point);
    if (clicked < 0) {
        CWnd::OnLButtonDown(flags, point);
        return;
    }
    if (flags & MK_CONTROL) {
        m_tabs[clicked]->selected = !m_tabs[clicked]->selected;
        if (m_hasCurrent && m_current == clicked) m_hasCurrent = FALSE;
        InvalidateTab(clicked);
    } else if (flags & MK_SHIFT) {
        // Without a current tab the range is the clicked tab alone.
        const int anchor = m_hasCurrent ? m_current : clicked;
        const int from = std::min(anchor, clicked), to = std::max(anchor, clicked);
        m_hasCurrent = FALSE;
        for (int i = 0; i < GetTabCount(); ++i) {
            const BOOL select = i >= from && i <= to;
            if (m_tabs[i]->selected != select) {
                m_tabs[i]->selected = select;
                InvalidateTab(i);
            }
        }
        ActivateTab(clicked);
    } else if (m_hasCurrent && m_current == clicked) {
        ReactivateTab();
    } else {
        for (int i = 0; i < GetTabCount(); ++i) {
            if (m_tabs[i]->selected || i == clicked) {
                m_tabs[i]->selected = FALSE;
                InvalidateTab(i);
            }
        }
        ActivateTab(clicked);
    }
    CWnd::OnLButtonDown(flags, point);
}

// m_pressedButton 0 means that no scroll button is held.
void SECTabControl::OnLButtonUp(UINT flags, CPoint point) {
    if (m_pressedButton != 0) {
        const RECT r = GetButtonRect(m_pressedButton);
        InvalidateRect(&r, TRUE);
        m_pressedButton = 0;
    }
    CWnd::OnLButtonUp(flags, point);
}

// On a scroll button a double click acts as a second press, because with CS_DBLCLKS the second
// click does not arrive as a button-down.
void SECTabControl::OnLButtonDblClk(UINT flags, CPoint point) {
    if (const int button = ButtonAt(m_buttonSet, m_metric, point)) {
        PressButton(button);
        return;
    }
    const int hit = TabAt(point);
    CWnd::OnLButtonDblClk(flags, point);
    // A miss is -1, so that it cannot be taken for the first tab.
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_TABDBLCLK, static_cast<WPARAM>(hit), 0);
}

// The arrow is shown everywhere in the control, whatever the hit test says.
BOOL SECTabControl::OnSetCursor(CWnd*, UINT, UINT) {
    ::SetCursor(m_cursor);
    return TRUE;
}

// which must be 0 to 2. The LOGFONT of the caller's font is copied, so the caller keeps that font.
// The old LOGFONT is read before the delete so that a failed creation can rebuild the previous
// font. The result tells whether the new font was made. A change to the current font repaints only
// the current tab; any other change repaints every tab.
BOOL SECTabControl::SetFontStyle(CFont* font, int which, BOOL redraw) {
    if (font == nullptr || which < 0 || which > 2) return FALSE;
    LOGFONTA wanted = {}, old = {};
    if (!::GetObjectA(*font, sizeof wanted, &wanted)) return FALSE;
    ::GetObjectA(m_fonts[which], sizeof old, &old);
    m_fonts[which].DeleteObject();
    BOOL made = m_fonts[which].CreateFontIndirect(&wanted);
    if (!made) m_fonts[which].CreateFontIndirect(&old);
    if (redraw) {
        if (which == kCurrent) {
            if (m_hasCurrent) InvalidateTab(m_current);
        } else {
            InvalidateTabsFrom(0);
        }
    }
    return made;
}
