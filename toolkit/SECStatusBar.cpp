/*
 * Runs a status bar on the common status control while keeping its own vector of panes (id, style,
 * width, text, changed flag) and pushing them to the control. UpdateAllPanes turns widths and
 * stretch flags into right edges through PaneEdges and SB_SETPARTS, and sends pending texts
 * through SetPaneText. Pane edits either mark a pane changed or redo the layout. WM_PAINT flushes
 * pending text and WM_SIZE recomputes the parts. Window-text messages are answered from the first
 * pane whose id is 0. Command update passes each pane with a nonzero id through SECStatusCmdUI,
 * which changes style or text through the bar's own setters.
 */
#include "SECStatusBar.h"

#include <algorithm>
#include <cstring>

#include "FrameWnd.h"

IMPLEMENT_DYNAMIC(SECStatusBar, SECControlBar)

BEGIN_MESSAGE_MAP(SECStatusBar, SECControlBar)
    ON_MESSAGE(WM_NCHITTEST, OnNcHitTestGrip)
    ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSizeStatus)
    ON_MESSAGE(WM_PAINT, OnPaintPanes)
    ON_MESSAGE(WM_SIZE, OnSizePanes)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
    ON_MESSAGE(SB_SETMINHEIGHT, OnSetMinHeight)
END_MESSAGE_MAP()

namespace {

// The pane style bits the control draws with.
WPARAM DrawingStyle(UINT style) { return style & 0xFF00; }

}  // namespace

SECStatusBar::SECStatusBar() {
    // Only a 2-pixel top border. The other three bar borders are zero.
    m_cyTopBorder = 2;
    m_cxLeftBorder = 0;
    m_cxRightBorder = 0;
    m_cyBottomBorder = 0;
}

// Create adds no extra control styles.
BOOL SECStatusBar::Create(CWnd* parent, DWORD style, UINT id) { return CreateEx(parent, 0, style, id); }

BOOL SECStatusBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, UINT id) {
    // Only control-bar bits are kept. The border bits below are stripped only when the alignment
    // and border bits are exactly bottom plus top; any other border or alignment keeps them.
    m_dwStyle = style & CBRS_ALL;
    // The new shell draws no line above a bottom bar.
    if ((m_dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) == (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP))
        m_dwStyle &= ~(CBRS_BORDER_ANY | CBRS_BORDER_3D);
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&init);
    // The upper style bits pass to the window. The CCS flags stop the control from sizing and
    // placing itself, so the frame's layout places it instead.
    DWORD windowStyle = (style & 0xFFBF0000) | CCS_NORESIZE | CCS_NOMOVEY | CCS_NOPARENTALIGN | CCS_NODIVIDER |
                        ctrlStyle;
    // A size grip is added only under a parent that has a sizing frame.
    if (parent != nullptr && (parent->GetStyle() & WS_THICKFRAME)) windowStyle |= SBARS_SIZEGRIP;
    return CWnd::CreateEx(0, STATUSCLASSNAMEA, nullptr, windowStyle, CRect(0, 0, 0, 0), parent, id);
}

// Panes

BOOL SECStatusBar::SetIndicators(const UINT* ids, int count) {
    // Every pane is reset even when ids is null. A negative count leaves no panes.
    m_panes.assign(static_cast<size_t>(std::max(count, 0)), Pane());
    BOOL result = TRUE;
    if (ids != nullptr) {
        // Widths are measured on the screen DC using the bar's font. The font is put back and the
        // DC released after the loop, even when it stops early.
        HDC screen = ::GetDC(nullptr);
        HGDIOBJ oldFont = nullptr;
        HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        if (font != nullptr) oldFont = ::SelectObject(screen, font);
        for (int i = 0; i < count; ++i) {
            Pane& pane = m_panes[static_cast<size_t>(i)];
            pane.changed = TRUE;
            pane.id = ids[i];
            if (pane.id != 0) {
                CString text;
                // A pane whose string does not load is measured and shown as two spaces.
                if (!text.LoadString(pane.id)) text = "  ";
                SIZE extent = {};
                ::GetTextExtentPoint32A(screen, text, text.GetLength(), &extent);
                pane.width = extent.cx;
                // Stored as pending (update FALSE). UpdateAllPanes below sends it. The changed
                // flag set above makes SetPaneText store the text even if it matches.
                if (!SetPaneText(i, text, FALSE)) {
                    result = FALSE;
                    // Stopping here leaves the later panes at their defaults. The layout is still
                    // pushed.
                    break;
                }
            } else {
                // A pane with id 0 gets a quarter of the screen width. When it is the first pane,
                // it also stretches and has no border.
                pane.width = ::GetSystemMetrics(SM_CXSCREEN) / 4;
                if (i == 0) pane.style |= SBPS_STRETCH | SBPS_NOBORDERS;
            }
        }
        if (oldFont != nullptr) ::SelectObject(screen, oldFont);
        ::ReleaseDC(nullptr, screen);
    }
    UpdateAllPanes(TRUE, TRUE);
    return result;
}

// A linear search. With duplicate ids the first index wins, and -1 means the id is absent.
int SECStatusBar::CommandToIndex(UINT id) const {
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == id) return static_cast<int>(i);
    return -1;
}

// at() throws std::out_of_range for a bad index, as do the other accessors here.
UINT SECStatusBar::GetItemID(int index) const { return m_panes.at(static_cast<size_t>(index)).id; }

UINT SECStatusBar::GetPaneStyle(int index) const { return m_panes.at(static_cast<size_t>(index)).style; }

void SECStatusBar::SetPaneStyle(int index, UINT style) {
    Pane& pane = m_panes.at(static_cast<size_t>(index));
    if (pane.style == style) return;
    // When the stretch bit flips, the style is stored first so that UpdateAllPanes computes the
    // edges with the new flag.
    if ((pane.style ^ style) & SBPS_STRETCH) {
        pane.style = style;
        UpdateAllPanes(TRUE, FALSE);
    }
    // The text is resent so the control redraws with the new drawing bits or disabled state.
    // changed = TRUE defeats SetPaneText's early return for equal text.
    pane.changed = TRUE;
    pane.style = style;
    // A copy, so the pointer handed to SetPaneText does not point into the string it assigns to.
    CString text = pane.text;
    SetPaneText(index, text, TRUE);
}

void SECStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
    const Pane& pane = m_panes.at(static_cast<size_t>(index));
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

void SECStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
    Pane& pane = m_panes.at(static_cast<size_t>(index));
    // Compared before width is overwritten. SetPaneStyle redoes the layout itself only for a
    // stretch change.
    const bool resized = pane.width != width;
    pane.id = id;
    pane.width = width;
    SetPaneStyle(index, style);
    if (resized) UpdateAllPanes(TRUE, FALSE);
}

CString SECStatusBar::GetPaneText(int index) const { return m_panes.at(static_cast<size_t>(index)).text; }

BOOL SECStatusBar::SetPaneText(int index, LPCSTR text, BOOL update) {
    Pane& pane = m_panes.at(static_cast<size_t>(index));
    // A null text is stored as empty.
    const char* newText = text != nullptr ? text : "";
    // Nothing is done when no send is pending and the text is unchanged.
    if (!pane.changed && pane.text == newText) return TRUE;
    pane.text = newText;
    if (update) {
        pane.changed = FALSE;
        // The index and the pane's drawing bits share WPARAM. A disabled pane sends a null text,
        // so the control shows it empty while pane.text keeps the string.
        if (m_hWnd != nullptr)
            DefWindowProc(SB_SETTEXTA, static_cast<WPARAM>(index) | DrawingStyle(pane.style),
                          (pane.style & SBPS_DISABLED) ? 0 : reinterpret_cast<LPARAM>(static_cast<LPCSTR>(pane.text)));
    } else {
        // Without update, the text waits for the next UpdateAllPanes pass.
        pane.changed = TRUE;
    }
    return TRUE;
}

std::vector<int> SECStatusBar::PaneEdges(const std::vector<int>& widths, const std::vector<bool>& stretch,
                                         int insideWidth, int leftBorder, int spacing) {
    // n panes have n-1 gaps but the loop takes n spacings, so one spacing is added back. What
    // remains after the widths and pane borders is spread over the stretching panes.
    int extra = insideWidth + spacing;
    int stretchLeft = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        extra -= widths[i] + paneBorder + spacing;
        if (stretch[i]) ++stretchLeft;
    }
    std::vector<int> edges;
    int x = leftBorder;
    for (size_t i = 0; i < widths.size(); ++i) {
        x += widths[i] + paneBorder;
        // Each stretching pane takes an equal share of what is left, and the remainder goes to
        // later panes. Example: extra 11 over two stretching panes gives 5 and then 6. With no
        // extra left, the panes keep their widths.
        if (stretch[i] && extra > 0 && stretchLeft > 0) {
            int share = extra / stretchLeft;
            x += share;
            extra -= share;
        }
        if (stretch[i]) --stretchLeft;
        // Each entry is a part's right edge in client coordinates, starting from the control's
        // left border.
        edges.push_back(x);
        x += spacing;
    }
    return edges;
}

void SECStatusBar::GetControlBorders(int& horizontal, int& vertical, int& spacing) const {
    int borders[3] = {0, 0, 0};
    // All three stay zero while there is no window. SB_GETBORDERS fills horizontal, vertical and
    // spacing in that order.
    if (m_hWnd != nullptr)
        const_cast<SECStatusBar*>(this)->DefWindowProc(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    horizontal = borders[0];
    vertical = borders[1];
    spacing = borders[2];
}

void SECStatusBar::UpdateAllPanes(BOOL updateRects, BOOL updateText) {
    // With no window nothing is sent, and the panes keep their changed flags.
    if (m_hWnd == nullptr) return;
    if (updateRects) {
        CRect window;
        GetWindowRect(&window);
        // Moved to the origin so the inside rectangle is in the bar's own coordinates.
        // CalcInsideRect then also takes off the room for the grip.
        window.OffsetRect(-window.left, -window.top);
        CalcInsideRect(window, TRUE);
        int horizontal, vertical, spacing;
        GetControlBorders(horizontal, vertical, spacing);
        std::vector<int> widths;
        std::vector<bool> stretch;
        for (const Pane& pane : m_panes) {
            widths.push_back(pane.width);
            stretch.push_back((pane.style & SBPS_STRETCH) != 0);
        }
        std::vector<int> edges = PaneEdges(widths, stretch, window.Width(), horizontal, spacing);
        // SB_SETPARTS is skipped when there are no panes.
        if (!edges.empty())
            DefWindowProc(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    }
    if (updateText) {
        for (size_t i = 0; i < m_panes.size(); ++i) {
            // Only panes with text pending are resent, each from a copy for the same reason as in
            // SetPaneStyle.
            if (!m_panes[i].changed) continue;
            CString text = m_panes[i].text;
            SetPaneText(static_cast<int>(i), text, TRUE);
        }
    }
}

// Layout

void SECStatusBar::CalcInsideRect(CRect& rect, BOOL horz) const {
    SECControlBar::CalcInsideRect(rect, horz);
    // After the bar borders, room for the size grip is taken from the right, but only when the
    // control has a grip and the parent is not maximized.
    if (m_hWnd == nullptr || !(GetStyle() & SBARS_SIZEGRIP)) return;
    CWnd* parent = GetParent();
    if (parent != nullptr && parent->IsZoomed()) return;
    int horizontal, vertical, spacing;
    GetControlBorders(horizontal, vertical, spacing);
    // The room is two window borders, the control's horizontal border and a vertical scroll-bar
    // width.
    rect.right -= 2 * ::GetSystemMetrics(SM_CXBORDER) + horizontal + ::GetSystemMetrics(SM_CXVSCROLL);
}

CSize SECStatusBar::CalcFixedLayout(BOOL, BOOL horz) {
    // A vertical layout has no size.
    if (!horz) return CSize(0, 0);
    TEXTMETRICA metrics = {};
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ oldFont = nullptr;
    // Before the window exists, the screen DC's own font is measured.
    HFONT font = m_hWnd != nullptr ? reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)) : nullptr;
    if (font != nullptr) oldFont = ::SelectObject(screen, font);
    ::GetTextMetricsA(screen, &metrics);
    if (oldFont != nullptr) ::SelectObject(screen, oldFont);
    ::ReleaseDC(nullptr, screen);
    int horizontal, vertical, spacing;
    GetControlBorders(horizontal, vertical, spacing);
    CRect inside;
    // The inside of an empty rectangle comes back shrunk by the bar borders, so its height is
    // minus the border total. Subtracting it adds the borders.
    SECControlBar::CalcInsideRect(inside, TRUE);
    // Text height without internal leading, less one, plus a window border and the control's
    // vertical border on each side.
    int height = metrics.tmHeight - metrics.tmInternalLeading - 1 +
                 2 * (::GetSystemMetrics(SM_CYBORDER) + vertical) - inside.Height();
    // The width of 32767 lets the bar stretch across the frame. The height never goes below the
    // minimum recorded from SB_SETMINHEIGHT.
    return CSize(32767, std::max(height, m_nMinHeight));
}

void SECStatusBar::OnBarStyleChange(DWORD oldStyle, DWORD newStyle) {
    // An alignment change resends WM_NCCALCSIZE, so the frame and borders are worked out again.
    if (m_hWnd != nullptr && ((oldStyle ^ newStyle) & CBRS_ALIGN_ANY))
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void SECStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL) {
    SECStatusCmdUI state;
    state.m_pOther = this;
    // The state carries the bar and the pane index, which SECStatusCmdUI uses to reach the pane.
    state.m_nIndexMax = static_cast<UINT>(m_panes.size());
    for (size_t i = 0; i < m_panes.size(); ++i) {
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = m_panes[i].id;
        // Panes with id 0, such as the message pane, get no command update.
        if (state.m_nID == 0) continue;
        if (OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr)) continue;
        // Without a handler on the bar, the update is routed to the target. FALSE leaves panes
        // that have no handler enabled.
        state.DoUpdate(target, FALSE);
    }
}

BOOL SECStatusBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_DRAWITEM) {
        // Owner-drawn panes are drawn here, and the message is consumed.
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    }
    return SECControlBar::OnChildNotify(message, wParam, lParam, result);
}

// Messages

int SECStatusBar::MessagePaneIndex() const { return CommandToIndex(0); }

LRESULT SECStatusBar::OnNcHitTestGrip(WPARAM, LPARAM) {
    LRESULT hit = Default();
    // Only the grip's bottom-right code passes through, so the frame can be sized from it.
    // Everything else is reported as client area.
    return hit == HTBOTTOMRIGHT ? hit : HTCLIENT;
}

LRESULT SECStatusBar::OnNcCalcSizeStatus(WPARAM, LPARAM lParam) {
    auto* client = reinterpret_cast<RECT*>(lParam);
    // The bar's borders only: the room kept for the size grip is kept by the
    // panes (UpdateAllPanes), inside a client area the control draws its grip
    // in. Taken here too, the client would end where the panes do, and the
    // grip would lie over the last pane.
    CRect inside;
    // The inside of an empty rectangle holds each border as an offset that is added to the
    // proposed client edges. The client top begins two pixels above the inside top.
    SECControlBar::CalcInsideRect(inside, TRUE);
    client->left += inside.left;
    client->top += inside.top - 2;
    client->right += inside.right;
    client->bottom += inside.bottom;
    // Clamped so that a very small window never gets a negative client size.
    if (client->right < client->left) client->right = client->left;
    if (client->bottom < client->top) client->bottom = client->top;
    return 0;
}

LRESULT SECStatusBar::OnPaintPanes(WPARAM, LPARAM) {
    // Pending pane text is sent before the control paints.
    UpdateAllPanes(FALSE, TRUE);
    return Default();
}

LRESULT SECStatusBar::OnSizePanes(WPARAM, LPARAM) {
    // The control sizes itself first, then the parts are recomputed for the new width.
    LRESULT result = Default();
    UpdateAllPanes(TRUE, FALSE);
    return result;
}

LRESULT SECStatusBar::OnSetText(WPARAM, LPARAM lParam) {
    int index = MessagePaneIndex();
    // When no pane has id 0, setting text fails with -1.
    if (index < 0) return -1;
    return SetPaneText(index, reinterpret_cast<LPCSTR>(lParam), TRUE) ? 0 : -1;
}

LRESULT SECStatusBar::OnGetText(WPARAM wParam, LPARAM lParam) {
    int max = static_cast<int>(wParam);
    // With no room the buffer is left untouched.
    if (max <= 0) return 0;
    auto* buffer = reinterpret_cast<char*>(lParam);
    int index = MessagePaneIndex();
    CString text = index >= 0 ? m_panes[static_cast<size_t>(index)].text : CString();
    // The text is cut to leave room for the terminator. Example: max 5 and text "Ready" copies
    // "Read" and returns 5, which counts the terminator.
    int length = std::min(text.GetLength(), max - 1);
    std::memcpy(buffer, static_cast<LPCSTR>(text), static_cast<size_t>(length));
    buffer[length] = '\0';
    return length + 1;
}

LRESULT SECStatusBar::OnGetTextLength(WPARAM, LPARAM) {
    int index = MessagePaneIndex();
    // The length excludes the terminator. It is 0 when there is no pane with id 0.
    return index >= 0 ? m_panes[static_cast<size_t>(index)].text.GetLength() : 0;
}

LRESULT SECStatusBar::OnSetMinHeight(WPARAM wParam, LPARAM) {
    // The control handles the message too. The stored value floors CalcFixedLayout's height.
    LRESULT result = Default();
    m_nMinHeight = static_cast<int>(wParam);
    return result;
}

// Command update of a pane

void SECStatusCmdUI::Enable(BOOL on) {
    // Records that Enable ran, which CCmdUI's update routine reads.
    m_bEnableChanged = TRUE;
    auto* bar = static_cast<SECStatusBar*>(m_pOther);
    UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
    // A disabled pane is shown empty, because SetPaneText then sends a null text.
    bar->SetPaneStyle(static_cast<int>(m_nIndex), on ? style & ~SBPS_DISABLED : style | SBPS_DISABLED);
}

void SECStatusCmdUI::SetCheck(int check) {
    auto* bar = static_cast<SECStatusBar*>(m_pOther);
    UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
    // A checked pane is drawn with the pop-out border.
    bar->SetPaneStyle(static_cast<int>(m_nIndex), check ? style | SBPS_POPOUT : style & ~SBPS_POPOUT);
}

void SECStatusCmdUI::SetText(LPCSTR text) {
    // Sent to the control at once.
    static_cast<SECStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), text, TRUE);
}
