/*
 * Implements a customisable toolbar window that owns a vector of button objects and does the work
 * for them. It builds the buttons from id lists or from common-control toolbar messages, fits them
 * into rows through the custom_rows helpers, paints them through one draw context, and routes
 * mouse presses to the pressed button. While the user customises, buttons can be dragged between
 * bars. The active, hot and selected indices point into the vector, so inserts and removes must
 * shift them. Any change that alters sizes calls MarkSizesStale, so the next CalcFixedLayout or
 * CalcDynamicLayout measures again. A command-UI class maps enable and check onto button style
 * bits, and a rectangle tracker shows a copy or move cursor during a drag.
 */
#include "CustomToolBar.h"

#include <algorithm>

#include "BmpMgr.h"
#include "DC.h"
#include "DockBar.h"
#include "FrameWnd.h"
#include "MDIFrameWnd.h"
#include "MiniFrameWnd.h"
#include "SECToolBarDrawContext.h"
#include "ToolkitResources.h"
#include "ToolBarManager.h"
#include "WindowMessages.h"

// The dynamic runtime class is what lets ToolBarAt and the drop code recognise this bar by its
// type.
IMPLEMENT_DYNCREATE(SECCustomToolBar, SECControlBar)

const UINT SECCustomToolBar::WM_SEC_DESTROYEMPTYBAR = ::RegisterWindowMessageA("SECDestroyEmptyToolBar");
// Both ids are registered once, at static initialisation. The bar posts both messages to itself,
// so their handlers run only after the handler that posted them has returned.
const UINT SECCustomToolBar::WM_NODELAYHIDE = ::RegisterWindowMessageA("WM_NODELAYHIDE");

// TB_ADDBUTTONSA and TB_DELETEBUTTON are the common-control toolbar messages. Code written for
// that control can fill and trim this bar by sending them.
BEGIN_MESSAGE_MAP(SECCustomToolBar, SECControlBar)
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_CANCELMODE()
    ON_WM_CAPTURECHANGED()
    ON_WM_SYSCOLORCHANGE()
    ON_MESSAGE(TB_ADDBUTTONSA, OnAddButtons)
    ON_MESSAGE(TB_DELETEBUTTON, OnDeleteButton)
    ON_REGISTERED_MESSAGE(WM_SEC_DESTROYEMPTYBAR, OnDestroyEmptyBar)
    ON_REGISTERED_MESSAGE(WM_NODELAYHIDE, OnNoDelayHide)
END_MESSAGE_MAP()

namespace {

// The hot button is checked again this often while the mouse is over it.
constexpr UINT_PTR kHotTimer = 0xE002;
// SetHotButton starts the timer when a button turns hot and kills it when none is hot.
constexpr UINT kHotTimerMs = 100;
// The extended style every customisable bar gets.
constexpr DWORD kFixedFrameExStyle = CBRS_EX_FIXEDFRAME;

}  // namespace

// The bitmap manager starts with the bar's own reference, which the destructor releases. The font
// is a stock object.
SECCustomToolBar::SECCustomToolBar()
    : m_pBmpMgr(new SECBmpMgr), m_hFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))) {
    m_cyTopBorder = m_cyBottomBorder = 3;
}

// The window is destroyed before the buttons are deleted, so no message handler can reach a freed
// button.
SECCustomToolBar::~SECCustomToolBar() {
    if (m_hWnd != nullptr) DestroyWindow();
    for (SECStdBtn* button : m_buttons) delete button;
    m_buttons.clear();
    m_pBmpMgr->Release();
}

// A null parent fails at once, with no window made.
BOOL SECCustomToolBar::Create(CWnd* parent, DWORD style, UINT id, LPCSTR title) {
    if (parent == nullptr) return FALSE;
    // Only the CBRS_ bar bits are kept as the bar style, and CBRS_HIDE_INPLACE is always added.
    m_dwStyle = (style & CBRS_ALL) | CBRS_HIDE_INPLACE;
    m_dwExStyle |= kFixedFrameExStyle;
    LPCSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                             reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    // The high word of the given style carries the window-style bits. The bar is always a child
    // that clips its siblings.
    const DWORD windowStyle = (style & 0xFFFF0000) | WS_CHILD | WS_CLIPSIBLINGS;
    // The first layout request then measures the buttons instead of reusing a cached size.
    MarkSizesStale();
    // The window starts empty, and the frame's layout gives it its size.
    return CWnd::Create(windowClass, title, windowStyle, CRect(0, 0, 0, 0), parent, id);
}

// A null manager, or the one already held, changes nothing. The new manager is AddRef'd before the
// old one is released. Each button then takes its image index from the new manager, with menu
// buttons kept at 0, and is resized.
void SECCustomToolBar::SetBmpMgr(SECBmpMgr* images) {
    if (images == nullptr || images == m_pBmpMgr) return;
    images->AddRef();
    m_pBmpMgr->Release();
    m_pBmpMgr = images;
    for (SECStdBtn* button : m_buttons) {
        button->m_nImage = button->m_nType == SEC_BTN_MENU ? 0 : GetBitmapIndex(button->m_nID);
        button->AdjustSize();
    }
    MarkSizesStale();
}

int SECCustomToolBar::GetImageWidth() const { return m_pBmpMgr->GetImageSize().cx; }
int SECCustomToolBar::GetImageHeight() const { return m_pBmpMgr->GetImageSize().cy; }

// An id that the manager cannot find gets image 0, so 0 stands both for "no image" and for the
// first image.
int SECCustomToolBar::GetBitmapIndex(UINT id) const {
    HBITMAP strip = nullptr;
    int image = 0;
    return m_pBmpMgr->GetBitmap(id, strip, image) ? image : 0;
}

// Both ends of the user-bar id range count as user bars.
BOOL SECCustomToolBar::IsUserBar() const {
    const UINT id = GetBarId();
    return id >= SEC_IDW_USERBAR_FIRST && id <= SEC_IDW_USERBAR_LAST;
}

// This window receives the status-bar message strings and the posted WM_COMMAND. Without an owner,
// the parent window is used.
HWND SECCustomToolBar::GetNotifyOwner() const {
    CWnd* owner = GetOwner();
    return owner != nullptr ? owner->m_hWnd : ::GetParent(m_hWnd);
}

// --- buttons ----------------------------------------------------------------

void SECCustomToolBar::AddButtonClass(const SECBtnClass* buttonClass, UINT id, DWORD style, const void* data) {
    // Entries added here are searched only when the static table m_pBtnMap has no entry for the
    // id.
    m_ownBtnMap.push_back(BtnMapEntry{buttonClass, id, style, data});
}

SECStdBtn* SECCustomToolBar::CreateButton(UINT id) {
    // The last entry for the id wins, the first table before the second.
    const BtnMapEntry* found = nullptr;
    // The static table ends at the first entry with a null button class. A null table is skipped.
    for (const BtnMapEntry* entry = m_pBtnMap; entry != nullptr && entry->buttonClass != nullptr; ++entry)
        if (entry->id == id) found = entry;
    if (found == nullptr)
        for (const BtnMapEntry& entry : m_ownBtnMap)
            if (entry.id == id) found = &entry;
    // An id found in neither table becomes a plain SECStdBtn with style 0.
    SECStdBtn* button = found != nullptr ? found->buttonClass->create() : new SECStdBtn;
    button->m_nID = id;
    button->m_nStyle = found != nullptr ? found->style : 0;
    // The type is read after create(), so each button class decides whether it is a menu button
    // with no image.
    button->m_nImage = button->m_nType == SEC_BTN_MENU ? 0 : GetBitmapIndex(id);
    button->Init(this, found != nullptr ? found->data : nullptr);
    // Buttons use the upright mode only while the bar is docked upright. A floating bar always
    // lays them out across.
    button->SetMode((m_dwStyle & CBRS_ORIENT_VERT) != 0 && !IsFloating());
    return button;
}

// Unlike CreateButton, this uses no table and sets no style or mode. An id of 0 skips the image
// lookup and gets image 0.
SECStdBtn* SECCustomToolBar::CreateButtonOfClass(const SECBtnClass& buttonClass, const void* data, UINT id) {
    SECStdBtn* button = buttonClass.create();
    button->m_nID = id;
    button->m_nImage = button->m_nType == SEC_BTN_MENU || id == 0 ? 0 : GetBitmapIndex(id);
    button->Init(this, data);
    return button;
}

// A separator always has id 0, which OnUpdateCmdUI and UpdateButton rely on to skip it.
SECStdBtn* SECCustomToolBar::CreateSeparator() {
    auto* separator = new SECStdBtn;
    separator->m_nStyle = SEC_TBBS_SEPARATOR;
    separator->m_nID = 0;
    separator->Init(this, nullptr);
    return separator;
}

// Any press is cancelled and the hot button cleared (which kills its timer) before deleting, so no
// index points at a freed button.
void SECCustomToolBar::RemoveAllButtons() {
    CancelActiveButton();
    SetHotButton(-1);
    for (SECStdBtn* button : m_buttons) delete button;
    m_buttons.clear();
    m_nActiveBtn = m_nHotBtn = m_nMenuBtn = -1;
    MarkSizesStale();
}

// A zero id makes a separator: {A, 0, B} gives button, separator, button. A null list leaves the
// bar empty and still returns TRUE.
BOOL SECCustomToolBar::SetButtons(const UINT* ids, int count) {
    RemoveAllButtons();
    if (ids == nullptr) return TRUE;
    for (int i = 0; i < count; ++i) m_buttons.push_back(ids[i] != 0 ? CreateButton(ids[i]) : CreateSeparator());
    // Layout and repaint only happen once a window exists. Before that, the stale sizes are
    // enough.
    if (m_hWnd != nullptr) {
        if (CFrameWnd* frame = GetDockingFrame()) frame->RecalcLayout();
        Invalidate();
    }
    return TRUE;
}

// The index is clamped. With 3 buttons, -5 inserts at 0 and 99 appends at 3.
BOOL SECCustomToolBar::InsertButton(int index, UINT id, BOOL separator, BOOL defer) {
    index = std::max(0, std::min(index, GetButtonCount()));
    SECStdBtn* button = separator ? CreateSeparator() : CreateButton(id);
    m_buttons.insert(m_buttons.begin() + index, button);
    MarkSizesStale();
    // Unless the most recent width holds 32767, it grows by the new button's width.
    if (m_nMRUWidth != 32767) m_nMRUWidth += button->m_cx;
    // An active or hot index at or after the insert point moves up by one, so it still names the
    // same button.
    if (m_nActiveBtn >= index) ++m_nActiveBtn;
    if (m_nHotBtn >= index) ++m_nHotBtn;
    // The new button takes its enabled and checked state from the frame at once.
    UpdateButton(index);
    // Callers that insert several buttons pass defer for all but the last, so the frame lays out
    // once.
    if (!defer && m_hWnd != nullptr) {
        if (CFrameWnd* frame = GetDockingFrame()) frame->RecalcLayout();
        Invalidate();
    }
    return TRUE;
}

// Returns whether any buttons remain. removed records each removed button by its index before any
// removal, which is what adjust compares against.
BOOL SECCustomToolBar::RemoveButton(int index, BOOL defer) {
    if (index < 0 || index >= GetButtonCount()) return FALSE;
    std::vector<int> removed{index};
    MarkSizesStale();
    delete m_buttons[static_cast<size_t>(index)];
    m_buttons.erase(m_buttons.begin() + index);
    // Separators left first, last or next to each other go too.
    auto removeAt = [&](int at) {
        delete m_buttons[static_cast<size_t>(at)];
        m_buttons.erase(m_buttons.begin() + at);
        // at is an index in the shrunk vector. Adding the count already removed maps it back.
        // Example: removing B from [A,S,B,S,C] at 2 leaves S,S at 1 and 2; removeAt(2) records
        // 2+1=3.
        removed.push_back(at + static_cast<int>(removed.size()));
    };
    if (!m_buttons.empty() && index == 0 && m_buttons.front()->IsSeparator()) removeAt(0);
    else if (!m_buttons.empty() && index == GetButtonCount() && m_buttons.back()->IsSeparator())
        removeAt(GetButtonCount() - 1);
    else if (index > 0 && index < GetButtonCount() && m_buttons[static_cast<size_t>(index - 1)]->IsSeparator() &&
             m_buttons[static_cast<size_t>(index)]->IsSeparator())
        removeAt(index);
    // A separator left as the only button is removed too.
    if (GetButtonCount() == 1 && m_buttons[0]->IsSeparator()) removeAt(0);

    // A tracked index that was removed becomes -1, and for the hot index its timer is killed.
    // Otherwise it drops by the number removed below it. In the example above, C at 4 becomes 2.
    auto adjust = [&](int& tracked, bool killTimer) {
        if (tracked < 0) return;
        int below = 0;
        for (int at : removed) {
            if (at == tracked) {
                tracked = -1;
                if (killTimer && m_hWnd != nullptr) KillTimer(kHotTimer);
                return;
            }
            if (at < tracked) ++below;
        }
        tracked -= below;
    };
    adjust(m_nActiveBtn, false);
    adjust(m_nHotBtn, true);

    const BOOL remain = !m_buttons.empty();
    // A deferred removal, or one on a bar with no window, leaves layout and any self-destruction
    // to the caller.
    if (defer || m_hWnd == nullptr) return remain;
    // An emptied user toolbar is hidden and destroyed later, and the call reports FALSE.
    if (!remain && IsUserBar()) {
        // The caller may still be inside this bar's own handler (a drag of
        // its last button): hide now, destroy once that is over.
        if (!m_bDestroyPending) {
            // The flag keeps a second removal from posting a second destroy message.
            m_bDestroyPending = TRUE;
            ShowWindow(SW_HIDE);
            PostMessage(WM_SEC_DESTROYEMPTYBAR);
        }
        // The frame lays out again so the hidden bar's room closes up.
        if (CFrameWnd* frame = GetDockingFrame()) frame->RecalcLayout();
        return FALSE;
    }
    if (CFrameWnd* frame = GetDockingFrame()) frame->RecalcLayout();
    Invalidate();
    return remain;
}

LRESULT SECCustomToolBar::OnDestroyEmptyBar(WPARAM, LPARAM) {
    // The bar is destroyed only if it is still pending and still empty. A button dropped back onto
    // it after the post keeps it alive.
    const BOOL destroy = m_bDestroyPending && m_buttons.empty();
    m_bDestroyPending = FALSE;
    if (destroy) DestroyWindow();  // a user toolbar may delete itself here: nothing after
    return 0;
}

void SECCustomToolBar::DelayShow(BOOL show) {
    // (The hide itself comes back here through the frame while pending.)
    if (show || m_bNoDelayHidePending || !IsFloating() || m_pManager == nullptr || !m_pManager->IsCustomising() ||
        m_hWnd == nullptr) {
        SECControlBar::DelayShow(show);
        return;
    }
    // While customising, a floating bar's hide is posted rather than delayed. The flag stops a
    // second post.
    m_bNoDelayHidePending = TRUE;
    PostMessage(WM_NODELAYHIDE);
}

LRESULT SECCustomToolBar::OnNoDelayHide(WPARAM, LPARAM) {
    // The hide happens at once, and only if the bar still floats and still customises when the
    // message arrives. The flag is cleared either way.
    if (m_bCustomizing && IsFloating())
        if (CFrameWnd* frame = GetDockingFrame()) frame->ShowControlBar(this, FALSE, FALSE);
    m_bNoDelayHidePending = FALSE;
    return 0;
}

// With duplicate ids, the first match wins. An unknown id gives -1.
int SECCustomToolBar::CommandToIndex(UINT id) const {
    for (int i = 0; i < GetButtonCount(); ++i)
        if (m_buttons[static_cast<size_t>(i)]->m_nID == id) return i;
    return -1;
}

int SECCustomToolBar::IndexOfButton(const SECStdBtn* button) const {
    for (int i = 0; i < GetButtonCount(); ++i)
        if (m_buttons[static_cast<size_t>(i)] == button) return i;
    return -1;
}

// Hidden buttons are never hit. The right and bottom edges are exclusive, so for a button spanning
// x 0..24, x=24 misses it.
int SECCustomToolBar::HitTest(CPoint point) const {
    for (int i = 0; i < GetButtonCount(); ++i) {
        const SECStdBtn* button = m_buttons[static_cast<size_t>(i)];
        if (button->m_nStyle & SEC_TBBS_HIDDEN) continue;
        const RECT r = button->GetRect();
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return i;
    }
    return -1;
}

void SECCustomToolBar::RecalcButtonSizes() {
    // The widest-button width is reset, so only widths raised after this call count.
    m_nMaxBtnWidth = 0;
    for (SECStdBtn* button : m_buttons) button->AdjustSize();
    MarkSizesStale();
    if (m_hWnd != nullptr) Invalidate();
}

void SECCustomToolBar::OnDestroy() {
    // The manager is told before the base tears the window down.
    if (m_pManager != nullptr) m_pManager->NotifyBars(GetBarId(), SEC_BARNOTIFY_DESTROYED);
    SECControlBar::OnDestroy();
}

void SECCustomToolBar::OnShowWindow(BOOL show, UINT status) {
    SECControlBar::OnShowWindow(show, status);
    // The manager hears of the new visibility only after the base has handled it.
    if (m_pManager != nullptr) m_pManager->NotifyBars(GetBarId(), show ? SEC_BARNOTIFY_SHOWN : SEC_BARNOTIFY_HIDDEN);
}

void SECCustomToolBar::PostNcDestroy() {
    SECControlBar::PostNcDestroy();
    // With auto-delete, the object is gone after this line, so nothing may follow it.
    if (m_bAutoDelete) delete this;
}

// --- emulated toolbar messages ----------------------------------------------

LRESULT SECCustomToolBar::OnAddButtons(WPARAM count, LPARAM lParam) {
    // lParam is an array of count TBBUTTON entries. A null array adds nothing and returns FALSE.
    const auto* added = reinterpret_cast<const TBBUTTON*>(lParam);
    if (added == nullptr) return FALSE;
    for (WPARAM i = 0; i < count; ++i) {
        const TBBUTTON& entry = added[i];
        // Every entry but the last is deferred, so the bar is laid out once for the whole batch.
        const BOOL last = i + 1 == count;
        // An entry with command id 0 is treated as a separator even without TBSTYLE_SEP.
        const BOOL separator = (entry.fsStyle & TBSTYLE_SEP) != 0 || entry.idCommand == 0;
        InsertButton(GetButtonCount(), static_cast<UINT>(entry.idCommand), separator, !last);
        // The control's enabled state bit is the bar's disabled bit the
        // other way round: a button without TBSTATE_ENABLED is disabled.
        const DWORD state = static_cast<DWORD>(entry.fsState) ^ TBSTATE_ENABLED;
        // The new button is the last in the vector because it was appended. The adjusted state
        // goes into the high 16 style bits and the control's style into the low bits.
        m_buttons.back()->m_nStyle |= (state << 16) | entry.fsStyle;
    }
    return TRUE;
}

// Returns TRUE even for an out-of-range index, which RemoveButton ignores.
LRESULT SECCustomToolBar::OnDeleteButton(WPARAM index, LPARAM) {
    RemoveButton(static_cast<int>(index), FALSE);
    return TRUE;
}

// --- layout -----------------------------------------------------------------

namespace {

// Takes a snapshot of each button's size and its separator and hidden flags, in order, which is
// what the custom_rows helpers measure.
std::vector<custom_rows::Item> RowItems(const std::vector<SECStdBtn*>& buttons) {
    std::vector<custom_rows::Item> items;
    items.reserve(buttons.size());
    for (const SECStdBtn* button : buttons)
        items.push_back({button->m_cx, button->m_cy, button->IsSeparator() != FALSE,
                         (button->m_nStyle & SEC_TBBS_HIDDEN) != 0});
    return items;
}

}  // namespace

void SECCustomToolBar::GetRows(int width, std::vector<Row>& rows) const {
    rows = custom_rows::GetRows(RowItems(m_buttons), width);
}

void SECCustomToolBar::SizeToolBar(int length, BOOL vertical, std::vector<Row>& rows) const {
    rows = custom_rows::SizeToolBar(RowItems(m_buttons), length, vertical != FALSE,
                                    SIZE{GetButtonWidth(), GetButtonHeight()}, GetSeparatorWidth());
}

void SECCustomToolBar::BalanceRows(std::vector<Row>& rows) const { custom_rows::BalanceRows(RowItems(m_buttons), rows); }

// Rebuilds the rows from the wrap flags the last layout stored. The last button always ends a row.
// With 5 buttons and only button 1 wrapped, the rows are 0..1 and 2..4. An empty bar gives no
// rows.
std::vector<SECCustomToolBar::Row> SECCustomToolBar::WrappedRows() const {
    std::vector<Row> rows;
    const std::vector<custom_rows::Item> items = RowItems(m_buttons);
    int first = 0;
    for (int i = 0; i < GetButtonCount(); ++i) {
        if ((m_buttons[static_cast<size_t>(i)]->m_nStyle & SEC_TBBS_WRAPPED) || i + 1 == GetButtonCount()) {
            rows.push_back(custom_rows::MeasureRow(items, first, i));
            first = i + 1;
        }
    }
    return rows;
}

// Uses the first left or right dock bar in the frame's list. No frame, or no such bar, gives 0.
int SECCustomToolBar::SideDockBarLength() const {
    CFrameWnd* frame = GetDockingFrame();
    if (frame == nullptr) return 0;
    for (CControlBar* bar : frame->m_listControlBars) {
        const UINT id = static_cast<UINT>(bar->GetDlgCtrlID());
        if ((id == AFX_IDW_DOCKBAR_LEFT || id == AFX_IDW_DOCKBAR_RIGHT) && bar->IsKindOf(RUNTIME_CLASS(CDockBar)))
            return static_cast<CDockBar*>(bar)->GetLayoutLength();
    }
    return 0;
}

CSize SECCustomToolBar::CalcLayout(int length, DWORD mode) {
    const BOOL horzDock = (mode & LM_HORZDOCK) != 0;
    const BOOL vertDock = (mode & LM_VERTDOCK) != 0;
    // A bar docked horizontally lays out across even without LM_HORZ.
    const BOOL horz = (mode & LM_HORZ) != 0 || horzDock;
    // Its width asked for upright (not its length along the side).
    const BOOL acrossUpright = vertDock && !(mode & LM_LENGTHY);
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, horz);
    // The inside rectangle is shrunk from an empty one, so its negated size is the total border.
    // An inside width of -6 gives a 6-pixel border.
    const CSize borders(-inside.Width(), -inside.Height());
    // The length along the dock row: a stretched bar's parent's width; an
    // upright bar asked for length 0 stands as high as the frame's side
    // dock bar.
    const BOOL stretched = (m_dwExStyle & SEC_BAR_STRETCH) != 0;
    int along = -1;
    if (stretched && horzDock) {
        CRect parent(0, 0, 0, 0);
        if (CWnd* holder = GetParent()) holder->GetClientRect(&parent);
        // Both the requested length and the forced dock-axis size become the parent's client
        // width.
        along = length = parent.Width();
    } else if (vertDock && length == 0) {
        const int side = SideDockBarLength();
        if (side > 0) {
            length = side;
            // With LM_LENGTHY the length is read as a height, so the bar is fitted to the side
            // dock bar's height.
            mode |= LM_LENGTHY;
            if (stretched) along = side;
        }
    }

    std::vector<Row> rows;
    CSize size;
    // The tallest row's height (an empty bar shows one button's room).
    int rowHeight = GetButtonHeight();
    if (m_buttons.empty()) {
        size = CSize(GetButtonWidth() + borders.cx, GetButtonHeight() + borders.cy);
    } else {
        // Under LM_STRETCH the requested length is scaled by m_fProportionalWidth before fitting.
        if (mode & LM_STRETCH) length = static_cast<int>(length * m_fProportionalWidth);
        // Committing, stretching or a forced length measures the rows afresh. Any other query
        // reuses the stored wrap flags.
        if ((mode & (LM_COMMIT | LM_STRETCH)) || along >= 0) {
            if (m_dwStyle & CBRS_SIZE_FIXED) {
                // A fixed-size bar always gets the length 32767, which lays it out as one row.
                SizeToolBar(32767, FALSE, rows);
            } else if ((mode & LM_MRUWIDTH) || (length == -1 && IsFloating())) {
                // Floating with no length asked, the bar refits to its most recent width, less the
                // borders.
                SizeToolBar(m_nMRUWidth - borders.cx, FALSE, rows);
            } else if (length == -1) {
                // One row along, or one button a row upright.
                SizeToolBar((mode & LM_HORZ) ? 32767 : 0, FALSE, rows);
            } else if (vertDock && !(mode & LM_LENGTHY)) {
                // Asked for its width while docked upright, the bar stacks one button per row.
                SizeToolBar(0, FALSE, rows);
            } else {
                // Otherwise the given length, less the border on that axis, is filled across or
                // upright.
                SizeToolBar((mode & LM_LENGTHY) ? length - borders.cy : length - borders.cx, (mode & LM_LENGTHY) != 0,
                            rows);
            }
            const BOOL upright = (m_dwStyle & CBRS_ORIENT_VERT) != 0 && !IsFloating();
            for (SECStdBtn* button : m_buttons) button->SetMode(upright);
        } else {
            rows = WrappedRows();
        }
        // The wrap flags are rewritten: the last button of each row except the final row is
        // marked. WrappedRows reads these on the next uncommitted query.
        for (SECStdBtn* button : m_buttons) button->m_nStyle &= ~SEC_TBBS_WRAPPED;
        for (size_t r = 0; r + 1 < rows.size(); ++r)
            m_buttons[static_cast<size_t>(rows[r].last)]->m_nStyle |= SEC_TBBS_WRAPPED;

        // Buttons row by row, each centred in its row's height, in client
        // coordinates (the borders are the bar's non-client area).
        int y = 0, widest = 0, first = 0;
        rowHeight = 0;
        for (const Row& row : rows) {
            int x = 0;
            for (int i = first; i <= row.last; ++i) {
                SECStdBtn* button = m_buttons[static_cast<size_t>(i)];
                if (button->m_nStyle & SEC_TBBS_HIDDEN) continue;
                // Each button is centred in its row. A 16-pixel button in a 24-pixel row sits at
                // y+4.
                button->SetPos(x, y + (row.height - button->m_cy) / 2);
                x += button->m_cx;
            }
            widest = std::max(widest, row.width);
            rowHeight = std::max(rowHeight, row.height);
            // A row that ends at a separator adds two thirds of the separator width as a gap: a
            // 6-pixel separator gives 4 pixels.
            y += row.height + (row.endsAtSeparator ? GetSeparatorWidth() * 2 / 3 : 0);
            first = row.last + 1;
        }
        size = CSize(widest + borders.cx, y + borders.cy);
    }
    // A flat bar stretched along its side stands two rows wide upright.
    if (stretched && acrossUpright && IsFlat()) size.cx = 2 * rowHeight;
    if (along >= 0) {
        (horzDock ? size.cx : size.cy) = along;
        // The caption buttons end the stretched row, 2 pixels in.
        SECStdBtn* last = m_buttons.empty() ? nullptr : m_buttons.back();
        if (last != nullptr && last->m_nType == SEC_BTN_CAPTION) {
            // With along 500, a border of 8 and a 16-pixel caption button, the button moves to
            // x=474.
            if (horzDock) last->SetPos(along - borders.cx - last->m_cx - 2, last->m_y);
            else last->SetPos(last->m_x, along - borders.cy - last->m_cy - 2);
        }
    }
    // A floating bar reports 2 pixels less each way.
    if (IsFloating()) size -= CSize(2, 2);
    // A floating size is kept only once the bar floats: measured before,
    // it would carry the docked borders into the bar's most recent width.
    const BOOL docked = (mode & (LM_HORZDOCK | LM_VERTDOCK)) != 0;
    if ((mode & LM_COMMIT) && (docked || IsFloating())) RememberSize(mode, size);
    return size;
}

BOOL SECCustomToolBar::NeedsMeasuring(DWORD mode) const {
    // A stale size; and, every time, the docked size of a bar stretched
    // along its dock row, which follows the row's length.
    return IsSizeStale(mode) || ((mode & (LM_HORZDOCK | LM_VERTDOCK)) && (m_dwExStyle & SEC_BAR_STRETCH));
}

// When a measure is needed, it commits with length 32767 across or 0 upright. Otherwise the base
// class answers, presumably from the size it holds.
CSize SECCustomToolBar::CalcFixedLayout(BOOL stretch, BOOL horz) {
    const DWORD mode = horz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK;
    CSize size = NeedsMeasuring(mode) ? CalcLayout(horz ? 32767 : 0, mode | LM_COMMIT)
                                      : SECControlBar::CalcFixedLayout(FALSE, horz);
    // A stretched horizontal bar claims width 32767, so the frame gives it the whole row.
    if (stretch && horz) size.cx = 32767;
    return size;
}

CSize SECCustomToolBar::CalcDynamicLayout(int length, DWORD mode) {
    // A query that would need measuring is answered by a committing measure, so the result is also
    // stored.
    if (!(mode & LM_COMMIT) && NeedsMeasuring(mode))
        return CalcLayout((mode & LM_VERTDOCK) ? 0 : 32767, mode | LM_COMMIT);
    // When the stored sizes can answer the mode, the base class answers without measuring.
    if (IsAnsweredBySizes(mode)) return SECControlBar::CalcDynamicLayout(length, mode);
    return CalcLayout(length, mode);
}

void SECCustomToolBar::OnBarStyleChange(DWORD oldStyle, DWORD newStyle) {
    // Each button learns the new style, and the sizes are marked stale because the style can
    // change them.
    SECControlBar::OnBarStyleChange(oldStyle, newStyle);
    for (SECStdBtn* button : m_buttons) button->BarStyleChanged(newStyle);
    MarkSizesStale();
}

// --- command update ---------------------------------------------------------

void SECCustomToolCmdUI::Enable(BOOL on) {
    // This flag tells DoUpdate that a handler set the enabled state. The button is redrawn only if
    // its disabled bit actually changes.
    m_bEnableChanged = TRUE;
    SECStdBtn* button = m_pBar->GetButton(static_cast<int>(m_nIndex));
    const DWORD style = on ? (button->m_nStyle & ~SEC_TBBS_DISABLED) : (button->m_nStyle | SEC_TBBS_DISABLED);
    if (style != button->m_nStyle) {
        button->m_nStyle = style;
        m_pBar->InvalidateButton(button, FALSE);
    }
}

void SECCustomToolCmdUI::SetCheck(int check) {
    SECStdBtn* button = m_pBar->GetButton(static_cast<int>(m_nIndex));
    // The button becomes a checkbox. 0 clears it, 1 checks it, 2 makes it indeterminate, and any
    // other value also clears both marks.
    DWORD style = (button->m_nStyle | SEC_TBBS_CHECKBOX) & ~(SEC_TBBS_CHECKED | SEC_TBBS_INDETERMINATE);
    if (check == 1) style |= SEC_TBBS_CHECKED;
    else if (check == 2) style |= SEC_TBBS_INDETERMINATE;
    if (style != button->m_nStyle) {
        button->m_nStyle = style;
        m_pBar->InvalidateButton(button, FALSE);
    }
}

// One command-UI object is reused for every button, with its index and id reset each time.
// Separators and id-0 buttons are skipped.
void SECCustomToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
    SECCustomToolCmdUI state;
    state.m_pBar = this;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetButtonCount());
    for (int i = 0; i < GetButtonCount(); ++i) {
        const SECStdBtn* button = m_buttons[static_cast<size_t>(i)];
        if (button->IsSeparator() || button->m_nID == 0) continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = button->m_nID;
        // The bar's own handlers first, then the frame's.
        if (!state.DoUpdate(this, FALSE))
            state.DoUpdate(target, disableIfNoHandler && !(button->m_nStyle & SEC_TBBS_NOAUTODISABLE));
    }
}

void SECCustomToolBar::UpdateButton(int index) {
    // Does nothing without a window, for an index out of range, for a separator or id 0, or when
    // there is no docking frame.
    if (m_hWnd == nullptr || index < 0 || index >= GetButtonCount()) return;
    const SECStdBtn* button = m_buttons[static_cast<size_t>(index)];
    if (button->IsSeparator() || button->m_nID == 0) return;
    CFrameWnd* frame = GetDockingFrame();
    if (frame == nullptr) return;
    SECCustomToolCmdUI state;
    state.m_pBar = this;
    state.m_pOther = this;
    state.m_nIndex = static_cast<UINT>(index);
    state.m_nIndexMax = static_cast<UINT>(GetButtonCount());
    state.m_nID = button->m_nID;
    state.DoUpdate(frame, !(button->m_nStyle & SEC_TBBS_NOAUTODISABLE));
}

// --- drawing ----------------------------------------------------------------

void SECCustomToolBar::OnPaint() {
    CPaintDC dc(this);
    DoPaint(&dc);
}

void SECCustomToolBar::DoPaint(CDC* dc) {
    // The borders are the non-client area's: only the buttons are drawn here.
    if (m_buttons.empty()) return;
    // The draw context is made on the first paint, and again after OnSysColorChange drops it.
    if (m_pDrawContext == nullptr) m_pDrawContext = std::make_unique<SECToolBarDrawContext>();
    int height = 0;
    for (const SECStdBtn* button : m_buttons) height = std::max(height, button->m_cy);
    // The bitmaps are sized to the widest recorded button and the tallest button, each at least 1
    // pixel. If preparing fails, nothing is drawn this time.
    if (!m_pDrawContext->PrepareBitmaps(dc, std::max(m_nMaxBtnWidth, 1), std::max(height, 1))) return;
    for (SECStdBtn* button : m_buttons)
        if (!(button->m_nStyle & SEC_TBBS_HIDDEN)) button->Draw(dc->m_hDC, *m_pDrawContext);
    m_pDrawContext->Release();
}

// Only ever grows the width. RecalcButtonSizes is what sets it back to 0.
void SECCustomToolBar::RaiseWidestButton(int cx) { m_nMaxBtnWidth = std::max(m_nMaxBtnWidth, cx); }

// Without a window or a button, nothing is invalidated.
void SECCustomToolBar::InvalidateButton(SECStdBtn* button, BOOL erase) {
    if (m_hWnd == nullptr || button == nullptr) return;
    const RECT r = button->GetRect();
    ::InvalidateRect(m_hWnd, &r, erase);
}

void SECCustomToolBar::OnSysColorChange() {
    SECControlBar::OnSysColorChange();
    // Dropping the context makes the next paint rebuild it, and the bitmaps reload for the new
    // colours.
    m_pDrawContext.reset();
    m_pBmpMgr->ReloadAll(TRUE);
    Invalidate();
}

// Separators and empty space give no tooltip, shown as -1. Other hits are answered by the button
// itself.
INT_PTR SECCustomToolBar::OnToolHitTest(CPoint point, TOOLINFO* info) const {
    const int index = HitTest(point);
    if (index < 0 || m_buttons[static_cast<size_t>(index)]->IsSeparator()) return -1;
    return m_buttons[static_cast<size_t>(index)]->OnToolHitTest(point, info);
}

// --- mouse ------------------------------------------------------------------

void SECCustomToolBar::SetCustomizing(BOOL customizing) {
    // Setting the same mode again does nothing. A switch first ends any press and clears the hot
    // button.
    if (customizing == m_bCustomizing) return;
    CancelActiveButton();
    SetHotButton(-1);
    m_bCustomizing = customizing;
    if (m_hWnd != nullptr) Invalidate();
}

// Gives the first button with the selection bit, or -1 when none is selected.
int SECCustomToolBar::GetSelectedButton() const {
    for (int i = 0; i < GetButtonCount(); ++i)
        if (m_buttons[static_cast<size_t>(i)]->m_nStyle & SEC_TBBS_CUSTOMSELECTED) return i;
    return -1;
}

// Passing -1 clears every selection. Only buttons whose bit must change are told, through
// InformBtn.
void SECCustomToolBar::SelectButton(int index) {
    for (int i = 0; i < GetButtonCount(); ++i) {
        SECStdBtn* button = m_buttons[static_cast<size_t>(i)];
        const BOOL selected = (button->m_nStyle & SEC_TBBS_CUSTOMSELECTED) != 0;
        if (selected != (i == index)) button->InformBtn(1, i == index ? SEC_TBBS_CUSTOMSELECTED : 0,
                                                        i == index ? 0 : SEC_TBBS_CUSTOMSELECTED);
    }
    // Selecting here clears every other bar of the manager. Those calls pass -1, so they never
    // reach this branch again.
    if (m_pManager != nullptr && index >= 0) {
        // One selection for all the manager's bars.
        for (SECCustomToolBar* other : m_pManager->GetBars())
            if (other != this) other->SelectButton(-1);
        m_pManager->NotifyBars(GetBarId(), SEC_BARNOTIFY_SELECTION);
    }
}

// Walks up from the window under the point. Windows with no permanent CWnd object are skipped. A
// floating mini frame answers with its first docked bar, if that bar is one of these toolbars.
SECCustomToolBar* SECCustomToolBar::ToolBarAt(POINT screen) {
    for (HWND window = ::WindowFromPoint(screen); window != nullptr; window = ::GetParent(window)) {
        CWnd* object = CWnd::FromHandlePermanent(window);
        if (object == nullptr) continue;
        if (object->IsKindOf(RUNTIME_CLASS(SECCustomToolBar))) return static_cast<SECCustomToolBar*>(object);
        if (object->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd))) {
            CDockBar* dockBar = static_cast<CMiniDockFrameWnd*>(object)->GetDockBar();
            CControlBar* bar = dockBar != nullptr ? dockBar->GetFirstBar() : nullptr;
            return bar != nullptr && bar->IsKindOf(RUNTIME_CLASS(SECCustomToolBar)) ? static_cast<SECCustomToolBar*>(bar)
                                                                                   : nullptr;
        }
    }
    return nullptr;
}

BOOL SECCustomToolBar::TrackButtonMove(int index, CPoint point) {
    // Only a bad index gives FALSE. Every handled outcome, a cancel included, gives TRUE.
    if (index < 0 || index >= GetButtonCount()) return FALSE;
    SECStdBtn* button = m_buttons[static_cast<size_t>(index)];
    if (!button->CanMoveButton()) return TRUE;
    // The Alt state is read before tracking, because a copy dropped into empty space is selected
    // only when the drag did not start with Alt.
    const BOOL startedWithAlt = ::GetKeyState(VK_MENU) < 0;
    SelectButton(index);
    UpdateWindow();
    SECToolBarRectTracker tracker(CRect(button->GetRect()), this);
    if (!tracker.Track(this, point, FALSE, nullptr)) return TRUE;  // cancelled: nothing changes
    const BOOL copy = IsCopyMove();
    CRect dropped = tracker.m_rect;
    ClientToScreen(&dropped);
    // The manager's drop target is asked first. The four corners of the dropped rectangle are
    // tried only if it has none.
    SECCustomToolBar* target = m_pManager != nullptr ? m_pManager->GetDropTarget(dropped) : nullptr;
    for (POINT corner : {POINT{dropped.left, dropped.top}, POINT{dropped.right - 1, dropped.top},
                         POINT{dropped.left, dropped.bottom - 1}, POINT{dropped.right - 1, dropped.bottom - 1}}) {
        if (target != nullptr) break;
        target = ToolBarAt(corner);
    }
    // A bar limited to its own drops ignores any other target, and the button stays.
    if (target != nullptr && target != this && m_bDropOnlyHere) return TRUE;
    if (target != nullptr && target->AcceptsDrop()) {
        CRect local = dropped;
        target->ScreenToClient(&local);
        return target->DropButton(local, button, copy, FALSE);
    }
    // With no bar found, a drop on the open customise dialog leaves the button where it was.
    if (target == nullptr && m_pManager != nullptr) {
        // Dropped on the customise dialog: taken back.
        CRect dialog, overlap;
        HWND open = m_pManager->GetCurrentDialog();
        if (open != nullptr && ::GetWindowRect(open, &dialog) && overlap.IntersectRect(&dialog, &dropped)) return TRUE;
    }
    if (copy) {
        // A copy into empty space makes a new user toolbar, and only when there is a manager.
        if (target == nullptr && m_pManager != nullptr) CopyOntoNewToolBar(button, dropped, !startedWithAlt);
        return TRUE;
    }
    // Dropped where no bar takes it: the button goes. (This bar may go with
    // it when it is an emptied user toolbar, but only after this call.)
    SelectButton(-1);
    // The index is looked up again because the button's position may have shifted. Selection is
    // cleared first so the button is not still selected when deleted.
    RemoveButton(IndexOfButton(button), FALSE);
    return TRUE;
}

void SECCustomToolBar::CopyOntoNewToolBar(const SECStdBtn* button, const CRect& dropped, BOOL select) {
    // The manager makes the bar. With no bar, the copy is dropped.
    SECCustomToolBar* bar = m_pManager->CreateUserToolBar();
    if (bar == nullptr) return;
    bar->InsertButton(0, button->m_nID, button->IsSeparator(), TRUE);
    // The floating frame round the dropped rectangle.
    CRect outer = dropped;
    ::AdjustWindowRectEx(&outer, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_TOOLWINDOW);
    // AdjustWindowRectEx grows the rectangle to the floating frame's outer size, so the bar's
    // client area lands on the dropped rectangle.
    if (CFrameWnd* frame = m_pManager->GetFrame()) frame->FloatControlBar(bar, outer.TopLeft(), CBRS_ALIGN_TOP);
    if (select) bar->SelectButton(0);
}

BOOL SECCustomToolBar::DropButton(const CRect& rect, SECStdBtn* button, BOOL copy, BOOL defer) {
    if (button == nullptr) return FALSE;
    auto* source = dynamic_cast<SECCustomToolBar*>(button->m_pBar);
    // A separator travels as id 0.
    const UINT id = button->IsSeparator() ? 0 : button->m_nID;
    const BOOL separator = button->IsSeparator();
    const int sourceIndex = source != nullptr ? source->IndexOfButton(button) : -1;

    auto removeFromSource = [&]() {
        // The source may be an emptied user toolbar now: it goes later, and
        // the drop still succeeded.
        if (source != nullptr && sourceIndex >= 0) source->RemoveButton(source->IndexOfButton(button), defer);
    };

    // An empty target takes the button at 0. The button is moved out of its source first.
    if (m_buttons.empty()) {
        if (!copy) removeFromSource();
        InsertButton(0, id, separator, defer);
        SelectButton(0);
        return TRUE;
    }
    // Moving the only button of this bar within the bar changes nothing.
    if (source == this && !copy && GetButtonCount() == 1) return TRUE;

    CRect inside;
    GetClientRect(&inside);
    // Above the client area, the new order begins with the button and then a separator. Below it,
    // a separator and then the button are appended.
    if (rect.bottom < inside.top) {
        InsertButton(0, 0, TRUE, TRUE);
        InsertButton(0, id, separator, defer);
        SelectButton(0);
        return TRUE;
    }
    if (rect.top > inside.bottom) {
        InsertButton(GetButtonCount(), 0, TRUE, TRUE);
        InsertButton(GetButtonCount(), id, separator, defer);
        SelectButton(GetButtonCount() - 1);
        return TRUE;
    }

    // The row at the rectangle's middle, then the place in it.
    const int middle = (rect.top + rect.bottom) / 2;
    int rowStart = 0;
    for (int i = 0; i < GetButtonCount(); ++i) {
        const SECStdBtn* b = m_buttons[static_cast<size_t>(i)];
        if (b->m_nStyle & SEC_TBBS_HIDDEN) continue;
        if (middle >= b->m_y && middle < b->m_y + b->m_cy) {
            rowStart = i;
            break;
        }
    }
    // Within this bar, a small sideways move over the button's own edge adds or removes a
    // separator instead of moving the button.
    if (source == this && !copy && NudgeSeparator(sourceIndex, rect)) return TRUE;
    int index = rowStart;
    // The scan stops at the next row. With buttons at x 0, 24 and 48, each 24 wide, rect.left 30
    // lands inside the second, so index becomes 2.
    for (int i = rowStart; i < GetButtonCount(); ++i) {
        const SECStdBtn* b = m_buttons[static_cast<size_t>(i)];
        if (b->m_nStyle & SEC_TBBS_HIDDEN) continue;
        if (b->m_y > middle || (i > rowStart && (m_buttons[static_cast<size_t>(i - 1)]->m_nStyle & SEC_TBBS_WRAPPED)))
            break;
        if (rect.left >= b->m_x && rect.left < b->m_x + b->m_cx) {
            index = i + 1;
            break;
        }
        if (rect.left >= b->m_x + b->m_cx) index = i + 1;
    }

    if (!copy) {
        if (source == this) {
            // Dropped at its own place or just after it, the button stays. After removing it,
            // later indices drop by one.
            if (index == sourceIndex || index == sourceIndex + 1) return TRUE;  // dropped on itself
            RemoveButton(sourceIndex, TRUE);
            if (sourceIndex < index) --index;
        } else {
            removeFromSource();
        }
    }
    // The index is clamped again because the removals may have shortened the vector.
    index = std::max(0, std::min(index, GetButtonCount()));
    // A separator inside the row that the rectangle covers goes.
    if (index < GetButtonCount()) {
        const SECStdBtn* b = m_buttons[static_cast<size_t>(index)];
        // A separator in the same row that the rectangle spans to within 1 pixel on each side is
        // replaced by the button.
        if (b->IsSeparator() && !(b->m_nStyle & SEC_TBBS_WRAPPED) && rect.left <= b->m_x + 1 &&
            rect.right >= b->m_x + b->m_cx - 1)
            RemoveButton(index, TRUE);
    }
    InsertButton(index, id, separator, defer);
    // Holding Alt at the drop leaves the button unselected.
    if (::GetKeyState(VK_MENU) >= 0) SelectButton(index);
    return TRUE;
}

BOOL SECCustomToolBar::NudgeSeparator(int index, const CRect& rect) {
    if (index < 0 || index >= GetButtonCount()) return FALSE;
    const SECStdBtn* button = m_buttons[static_cast<size_t>(index)];
    const int middle = (rect.top + rect.bottom) / 2;
    // Acts only when the rectangle's middle lies in the button's own row. Otherwise the drop is a
    // real move.
    if (middle < button->m_y || middle >= button->m_y + button->m_cy) return FALSE;
    const int right = button->m_x + button->m_cx;
    const int moved = std::abs(rect.left - button->m_x);
    auto isSeparator = [&](int at) { return at >= 0 && at < GetButtonCount() && m_buttons[static_cast<size_t>(at)]->IsSeparator(); };
    // Over the right edge: with no separator before the button, one is inserted there. With one
    // already before it, a separator after it is removed. A move of under 2 pixels changes nothing
    // but still counts as handled.
    if (rect.left > button->m_x && rect.left < right && rect.right > right) {
        // Nudged over its right edge: a gap before it, or, with one there
        // already, none after it.
        if (moved < 2) return TRUE;
        if (index == 0 || isSeparator(index - 1)) {
            if (isSeparator(index + 1)) RemoveButton(index + 1);
        } else {
            InsertButton(index, 0, TRUE);
        }
        return TRUE;
    }
    // Over the left edge by 2 pixels or more: a separator before the button is removed. Otherwise
    // one is added after it, unless the button is last or already followed by a separator.
    if (rect.left < button->m_x && rect.right > button->m_x && moved >= 2) {
        // Nudged over its left edge: the gap before it goes, or one opens
        // after it (not at the end, nor beside another).
        if (isSeparator(index - 1)) RemoveButton(index - 1);
        else if (index + 1 < GetButtonCount() && !isSeparator(index + 1)) InsertButton(index + 1, 0, TRUE);
        return TRUE;
    }
    return FALSE;
}

void SECCustomToolBar::SetActiveButton(int index) { m_nActiveBtn = index; }

void SECCustomToolBar::CancelActiveButton() {
    if (m_nActiveBtn < 0) return;
    const int index = m_nActiveBtn;
    // The index is cleared before ReleaseCapture, so the capture-change handler that release
    // triggers does not cancel the press a second time.
    m_nActiveBtn = -1;
    if (index < GetButtonCount()) m_buttons[static_cast<size_t>(index)]->BtnPressCancel();
    if (m_hWnd != nullptr && ::GetCapture() == m_hWnd) ::ReleaseCapture();
}

void SECCustomToolBar::OnLButtonDown(UINT flags, CPoint point) {
    const int index = HitTest(point);
    const BOOL altDrag = m_pManager != nullptr && ::GetKeyState(VK_MENU) < 0;
    // During customising, or with Alt held on a managed bar, a press on a button starts a drag
    // instead of a click.
    if (index >= 0 && (m_bCustomizing || altDrag)) {
        TrackButtonMove(index, point);
        return;
    }
    // Misses, disabled buttons, presses during a button notification and customising go to the
    // base handler.
    if (index < 0 || SECStdBtn::s_bNotifying || m_bCustomizing ||
        (m_buttons[static_cast<size_t>(index)]->m_nStyle & SEC_TBBS_DISABLED)) {
        SECControlBar::OnLButtonDown(flags, point);
        return;
    }
    // The button's state is refreshed so a command disabled since the last idle update refuses the
    // press.
    UpdateButton(index);
    SECStdBtn* button = m_buttons[static_cast<size_t>(index)];
    if (!button->BtnPressDown(point)) return;
    SetActiveButton(index);
    InvalidateButton(button, FALSE);
    UpdateWindow();
    // Capture makes sure the release comes back here even off the bar. The owner's status line
    // shows the button's command id.
    SetCapture();
    if (HWND owner = GetNotifyOwner()) ::SendMessageA(owner, WM_SETMESSAGESTRING, button->m_nID, 0);
}

void SECCustomToolBar::OnLButtonDblClk(UINT flags, CPoint point) {
    const int index = HitTest(point);
    // A double click on an enabled button acts as a second press.
    if (index >= 0 && !m_bCustomizing && !(m_buttons[static_cast<size_t>(index)]->m_nStyle & SEC_TBBS_DISABLED))
        OnLButtonDown(flags, point);
    else
        SECControlBar::OnLButtonDblClk(flags, point);
}

void SECCustomToolBar::OnMouseMove(UINT flags, CPoint point) {
    // During a captured press, moves go only to the pressed button, and the hot tracking waits.
    if (m_nActiveBtn >= 0 && ::GetCapture() == m_hWnd) {
        m_buttons[static_cast<size_t>(m_nActiveBtn)]->BtnPressMouseMove(point);
        return;
    }
    // Hot tracking runs only on flat bars, outside customising and outside button notifications.
    if (IsFlat() && !m_bCustomizing && !SECStdBtn::s_bNotifying) UpdateHotButton();
    SECControlBar::OnMouseMove(flags, point);
}

void SECCustomToolBar::OnLButtonUp(UINT flags, CPoint point) {
    if (m_nActiveBtn < 0) {
        SECControlBar::OnLButtonUp(flags, point);
        return;
    }
    const int index = m_nActiveBtn;
    // The index is cleared before releasing capture, so the capture-change handler does not cancel
    // this press.
    m_nActiveBtn = -1;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    SECStdBtn* button = m_buttons[static_cast<size_t>(index)];
    // A command of 0 means the release ended off the button, or the button sends nothing.
    const UINT command = button->BtnPressUp(point);
    HWND owner = GetNotifyOwner();
    // The status line returns to the idle message.
    if (owner != nullptr) ::SendMessageA(owner, WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    UpdateButton(index);
    InvalidateButton(button, FALSE);
    // The command is posted, so it runs after this handler and after the button has been redrawn.
    if (command != 0 && owner != nullptr) ::PostMessageA(owner, WM_COMMAND, command, 0);
}

void SECCustomToolBar::OnCancelMode() {
    SECControlBar::OnCancelMode();
    CancelActiveButton();
}

void SECCustomToolBar::OnCaptureChanged(CWnd* wnd) {
    // Capture lost to another window during a press: the press is over.
    if (m_nActiveBtn >= 0 && (wnd == nullptr || wnd->m_hWnd != m_hWnd)) {
        const int index = m_nActiveBtn;
        m_nActiveBtn = -1;
        if (index < GetButtonCount()) m_buttons[static_cast<size_t>(index)]->BtnPressCancel();
    }
    SECControlBar::OnCaptureChanged(wnd);
}

// The old hot button loses its bit even when the new index is -1. The timer keeps checking the
// cursor, so leaving the bar without a mouse move still clears the hot button.
void SECCustomToolBar::SetHotButton(int index) {
    if (index == m_nHotBtn) return;
    if (m_nHotBtn >= 0 && m_nHotBtn < GetButtonCount())
        m_buttons[static_cast<size_t>(m_nHotBtn)]->InformBtn(1, 0, SEC_TBBS_HOT);
    m_nHotBtn = index;
    if (index >= 0) {
        m_buttons[static_cast<size_t>(index)]->InformBtn(1, SEC_TBBS_HOT, 0);
        // No timer runs in menu mode, where the hot button follows the menu and not the cursor.
        if (m_hWnd != nullptr && !m_bMenuMode) SetTimer(kHotTimer, kHotTimerMs, nullptr);
    } else if (m_hWnd != nullptr) {
        KillTimer(kHotTimer);
    }
}

void SECCustomToolBar::UpdateHotButton() {
    if (m_hWnd == nullptr || !IsFlat() || m_bMenuMode) return;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    int index = -1;
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(cursor)) {
        POINT screen = cursor;
        ClientToScreen(&screen);
        // The cursor counts only if this bar is the window under it, so a window covering the bar
        // clears the hot button.
        if (::WindowFromPoint(screen) == m_hWnd) index = HitTest(cursor);
    }
    if (index >= 0) {
        const SECStdBtn* button = m_buttons[static_cast<size_t>(index)];
        // Separators and disabled buttons never turn hot.
        if (button->IsSeparator() || (button->m_nStyle & SEC_TBBS_DISABLED)) index = -1;
    }
    SetHotButton(index);
}

void SECCustomToolBar::OnTimer(UINT_PTR id) {
    if (id == kHotTimer) UpdateHotButton();
    else SECControlBar::OnTimer(id);
}

void SECCustomToolBar::EnterMenuModeAt(int index) {
    // The timer is killed before setting the hot button. With menu mode on, SetHotButton does not
    // start it again.
    m_bMenuMode = TRUE;
    if (m_hWnd != nullptr) KillTimer(kHotTimer);
    SetHotButton(index);
}

void SECCustomToolBar::ExitMenuMode() {
    m_bMenuMode = FALSE;
    SetHotButton(-1);
}

int SECCustomToolBar::FirstMenuButton() const { return NextMenuButton(-1, 1); }

// direction is +1 or -1. From index 3 going -1, it checks 2, 1, then 0. Hidden buttons are
// skipped, and -1 means none is found.
int SECCustomToolBar::NextMenuButton(int index, int direction) const {
    for (int i = index + direction; i >= 0 && i < GetButtonCount(); i += direction) {
        const SECStdBtn* button = m_buttons[static_cast<size_t>(i)];
        if ((button->m_nType == SEC_BTN_MENU || button->m_nType == SEC_BTN_CAPTION_MENU) &&
            !(button->m_nStyle & SEC_TBBS_HIDDEN))
            return i;
    }
    return -1;
}

void SECCustomToolBar::ShowButtonMenu(SECStdBtn* button) {
    // A plain customisable bar has no menus: the press is over at once.
    if (button != nullptr) button->BtnPressCancel();
}

// With a manager, every one of its bars' buttons with the id is told. Without one, only this bar's
// buttons are.
void SECCustomToolBar::InformButtons(UINT id, DWORD set, DWORD clear) {
    if (m_pManager != nullptr) {
        m_pManager->BroadcastInformBtn(id, 1, set, clear);
        return;
    }
    for (SECStdBtn* button : m_buttons)
        if (button->m_nID == id) button->InformBtn(1, set, clear);
}

// Gives null unless the docking frame is an MDI frame with an active child.
HWND SECCustomToolBar::GetActiveMDIChild() const {
    CFrameWnd* frame = GetDockingFrame();
    if (frame == nullptr || !frame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) return nullptr;
    CMDIChildWnd* child = static_cast<CMDIFrameWnd*>(frame)->MDIGetActive();
    return child != nullptr ? child->m_hWnd : nullptr;
}

// --- the dragged button's tracker -------------------------------------------

SECToolBarRectTracker::SECToolBarRectTracker(const CRect& rect, const SECCustomToolBar* bar)
    : CRectTracker(&rect, hatchedBorder), m_pBar(bar) {}

void SECToolBarRectTracker::ShowCursor() const {
    // The copy cursor is loaded once, on first use. When it cannot be loaded, the arrow is shown
    // for copies too.
    static const HCURSOR copyCursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_SEC_COPYBUTTON));
    const BOOL copying = m_pBar != nullptr && m_pBar->IsCopyMove() && copyCursor != nullptr;
    ::SetCursor(copying ? copyCursor : ::LoadCursor(nullptr, IDC_ARROW));
}

void SECToolBarRectTracker::DrawTrackerRect(LPCRECT rect, CWnd* clipTo, CDC* dc, CWnd* wnd) {
    // The cursor is set again on each redraw, so it follows the copy state while dragging.
    ShowCursor();
    CRectTracker::DrawTrackerRect(rect, clipTo, dc, wnd);
}

void SECToolBarRectTracker::OnTrackKey(UINT key, BOOL) {
    // Pressing Ctrl during the track refreshes the cursor at once, without waiting for a mouse
    // move.
    if (key == VK_CONTROL) ShowCursor();
}
