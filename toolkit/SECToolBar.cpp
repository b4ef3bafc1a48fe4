/*
 * Wraps the common toolbar control as a dockable control bar. Buttons live in the control and are
 * read and written as TBBUTTON records, with the enabled bit flipped on every crossing. The bar
 * keeps the button and image sizes, the image-strip bitmap and where that bitmap was loaded from.
 * Layout reads every button, has toolbar_layout wrap them for a length, writes them back and
 * remembers the size for the dock mode. CalcDynamicLayout picks between a fresh measure, the
 * base's answer and a computed size. Several control messages run with the flat and transparent
 * bits set briefly. Command update passes non-separator buttons through SECToolCmdUI, which edits
 * style bits through SetButtonStyle.
 */
#include "SECToolBar.h"

#include <shlwapi.h>

#include <cstring>

#include "FrameWnd.h"
#include "ResourceModule.h"
#include "SysColorBitmap.h"

IMPLEMENT_DYNAMIC(SECToolBar, SECControlBar)

BEGIN_MESSAGE_MAP(SECToolBar, SECControlBar)
    ON_MESSAGE(WM_NCCREATE, OnNcCreate)
    ON_MESSAGE(WM_NCHITTEST, OnNcHitTestClient)
    ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSizeToolBar)
    ON_MESSAGE(WM_WINDOWPOSCHANGING, OnWindowPosChangingToolBar)
    ON_MESSAGE(WM_PAINT, OnPaintButtons)
    ON_MESSAGE(TB_SETBUTTONSIZE, OnSetButtonSize)
    ON_MESSAGE(TB_SETBITMAPSIZE, OnSetBitmapSize)
    ON_MESSAGE(WM_SETTINGCHANGE, OnZeroBorderDefault)
    ON_MESSAGE(WM_SETFONT, OnZeroBorderDefault)
    ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChangeStrip)
END_MESSAGE_MAP()

namespace {

const WORD kToolBarResourceType = 241;

// Records read from and written to the control have the enabled bit turned.
void FlipEnabled(TBBUTTON& button) { button.fsState ^= TBSTATE_ENABLED; }

bool SameButton(const TBBUTTON& a, const TBBUTTON& b) {
    return a.iBitmap == b.iBitmap && a.idCommand == b.idCommand && a.fsState == b.fsState &&
           a.fsStyle == b.fsStyle && a.dwData == b.dwData && a.iString == b.iString;
}

}  // namespace

SECToolBar::SECToolBar() {
    // 3-pixel top and bottom borders. The left and right borders keep the base values.
    m_cyTopBorder = 3;
    m_cyBottomBorder = 3;
}

SECToolBar::~SECToolBar() {
    // The window goes first, so the control is gone before the strip it was given is deleted.
    DestroyWindow();
    if (m_hbmImageWell != nullptr) ::DeleteObject(m_hbmImageWell);
    m_nCount = 0;
}

// Process-wide facts about the control

DWORD SECToolBar::GetComCtlVersion() {
    // Computed once per process on first use.
    static DWORD version = [] {
        // The fallback when the DLL or its DllGetVersion is absent, in the same packed form as the
        // result.
        DWORD result = 0x40000;
        HMODULE module = ::GetModuleHandleA("COMCTL32.DLL");
        auto get = module ? reinterpret_cast<HRESULT(CALLBACK*)(DLLVERSIONINFO*)>(
                                reinterpret_cast<void*>(::GetProcAddress(module, "DllGetVersion")))
                          : nullptr;
        if (get != nullptr) {
            DLLVERSIONINFO info = {};
            info.cbSize = sizeof(info);
            // Major version in the high word, minor in the low word. Example: 6.0 packs to
            // 0x60000.
            if (SUCCEEDED(get(&info))) result = (info.dwMajorVersion << 16) | (info.dwMinorVersion & 0xFFFF);
        }
        return result;
    }();
    return version;
}

int SECToolBar::GetDropDownWidth() {
    // Computed once per process. This is the width of a Marlett character at menu-check height,
    // which Metrics uses as the drop-down width. It is 0 if the measure fails.
    static int width = [] {
        HDC screen = ::GetDC(nullptr);
        HFONT font = ::CreateFontA(::GetSystemMetrics(SM_CYMENUCHECK), 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET,
                                   0, 0, 0, 0, "Marlett");
        HGDIOBJ old = font ? ::SelectObject(screen, font) : nullptr;
        int result = 0;
        ::GetCharWidthA(screen, '6', '6', &result);
        if (old != nullptr) ::SelectObject(screen, old);
        if (font != nullptr) ::DeleteObject(font);
        ::ReleaseDC(nullptr, screen);
        return result;
    }();
    return width;
}

// Creation

BOOL SECToolBar::Create(CWnd* parent, DWORD style, UINT id) {
    // The current borders are passed so that CreateEx keeps them.
    CRect borders(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder);
    BOOL created = CreateEx(parent, 0, style, borders, id);
    // A bar made through Create has no fixed frame, so the dock context's Stretch resizes it
    // freely when it floats.
    SetExBarStyle(CBRS_EX_FIXEDFRAME, FALSE);
    return created;
}

BOOL SECToolBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, const CRect& borders, UINT id) {
    m_cxLeftBorder = borders.left;
    m_cyTopBorder = borders.top;
    m_cxRightBorder = borders.right;
    m_cyBottomBorder = borders.bottom;
    PrepareCreate(style, id);
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, nullptr, ControlWindowStyle(style) | ctrlStyle, CRect(0, 0, 0, 0),
                        parent, id))
        return FALSE;
    // Sizes stored while there was no window are now sent to the control.
    SetSizes(m_sizeButton, m_sizeImage);
    // Marked stale so the next layout query that does not commit measures again rather than using
    // remembered sizes.
    MarkSizesStale();
    return TRUE;
}

BOOL SECToolBar::CreateEx(CWnd* parent, LPCSTR windowName, DWORD style, DWORD exStyle, UINT id,
                          CCreateContext* context) {
    PrepareCreate(style, id);
    if (exStyle & (CBRS_EX_OWNBORDERS | CBRS_EX_GRIPPER | CBRS_EX_CLOSEBUTTON | CBRS_EX_EXPANDBUTTON))
        exStyle &= ~CBRS_EX_OWNBORDERS;
    m_dwExStyle = exStyle;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, windowName, ControlWindowStyle(style), 0, 0, 0, 0,
                        parent->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), context))
        return FALSE;
    // A proportional bar takes child layout once its window exists.
    if (m_dwExStyle & CBRS_EX_PROPORTIONAL) TakeChildLayout();
    // Shown only when asked to be: a bar saved hidden stays hidden.
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | ((style & WS_VISIBLE) ? SWP_SHOWWINDOW : 0));
    // A null name is set as empty text.
    SetWindowText(windowName != nullptr ? windowName : "");
    MarkSizesStale();
    return TRUE;
}

void SECToolBar::PrepareCreate(DWORD style, UINT id) {
    m_dwStyle = style & CBRS_ALL;
    // The main toolbar gets CBRS_HIDE_INPLACE.
    if (id == AFX_IDW_TOOLBAR) m_dwStyle |= CBRS_HIDE_INPLACE;
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&init);
    // Both per-process values are computed here, before any layout needs them.
    GetComCtlVersion();
    GetDropDownWidth();
}

LRESULT SECToolBar::OnNcCreate(WPARAM, LPARAM) {
    LRESULT created = Default();
    if (created) {
        // Control notifications go to the bar's owner, and the TBBUTTON size is declared before
        // any button is added.
        if (CWnd* owner = GetOwner()) DefWindowProc(TB_SETPARENT, reinterpret_cast<WPARAM>(owner->m_hWnd), 0);
        DefWindowProc(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    }
    return created;
}

void SECToolBar::SetSizes(SIZE button, SIZE image) {
    // With no window yet, the sizes are only stored. CreateEx sends them later.
    if (m_hWnd == nullptr) {
        m_sizeButton = button;
        m_sizeImage = image;
        return;
    }
    // The handlers below record each size only when the control accepts it.
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(image.cx, image.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
    Invalidate();
}

LRESULT SECToolBar::DefaultWithZeroBorder() {
    // Older controls handle the message unchanged.
    if (GetComCtlVersion() < version471) return Default();
    // The flat and transparent bits are set in the raw style only while the control handles the
    // message, then the saved style is restored.
    DWORD style = GetStyle();
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(style | TBSTYLE_TRANSPARENT | TBSTYLE_FLAT));
    LRESULT result = Default();
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(style));
    return result;
}

LRESULT SECToolBar::OnSetButtonSize(WPARAM, LPARAM lParam) {
    LRESULT result = DefaultWithZeroBorder();
    // Recorded only on success, so m_sizeButton follows what the control holds. cx comes through a
    // signed short.
    if (result) m_sizeButton = {static_cast<short>(LOWORD(lParam)), HIWORD(lParam)};
    return result;
}

LRESULT SECToolBar::OnSetBitmapSize(WPARAM, LPARAM lParam) {
    LRESULT result = DefaultWithZeroBorder();
    if (result) m_sizeImage = {static_cast<short>(LOWORD(lParam)), HIWORD(lParam)};
    return result;
}

LRESULT SECToolBar::OnZeroBorderDefault(WPARAM, LPARAM) { return DefaultWithZeroBorder(); }

// Every point counts as client, so no part of the bar acts as a non-client area.
LRESULT SECToolBar::OnNcHitTestClient(WPARAM, LPARAM) { return HTCLIENT; }

LRESULT SECToolBar::OnNcCalcSizeToolBar(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = OnNcCalcSizeBorders(wParam, lParam);
    // Older controls draw their buttons 2 pixels lower on their own.
    if (GetComCtlVersion() < version471) reinterpret_cast<RECT*>(lParam)->top -= 2;
    return result;
}

LRESULT SECToolBar::OnWindowPosChangingToolBar(WPARAM, LPARAM lParam) {
    // The control sees no border bits while it is moved.
    const DWORD style = m_dwStyle;
    m_dwStyle &= ~CBRS_BORDER_ANY;
    const LRESULT result = Default();
    // Restored at once, so only the control's own handling saw the bits cleared.
    m_dwStyle = style;
    const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
    // A dynamic bar being sized re-wraps its buttons: paint it all again.
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) && !(pos->flags & SWP_NOSIZE)) Invalidate();
    return result;
}

LRESULT SECToolBar::OnPaintButtons(WPARAM, LPARAM) {
    // A paint counts as the delayed layout having been done.
    m_bDelayedLayout = FALSE;
    return Default();
}

// Resources

BOOL SECToolBar::LoadToolBar(LPCSTR name) {
    HINSTANCE instance = AfxFindResourceHandle(name, MAKEINTRESOURCEA(kToolBarResourceType));
    HRSRC found = ::FindResourceA(instance, name, MAKEINTRESOURCEA(kToolBarResourceType));
    if (found == nullptr) return FALSE;
    HGLOBAL loaded = ::LoadResource(instance, found);
    if (loaded == nullptr) return FALSE;
    const auto* words = static_cast<const WORD*>(::LockResource(loaded));
    DWORD bytes = ::SizeofResource(instance, found);
    // The header is four WORDs: width, height and count are words 1 to 3, and the ids follow.
    if (words == nullptr || bytes < 8) return FALSE;
    const WORD width = words[1];
    const WORD height = words[2];
    const WORD count = words[3];
    // A resource shorter than its count says is refused rather than over-read.
    if (bytes < 8u + 2u * count) return FALSE;
    std::vector<UINT> ids(words + 4, words + 4 + count);
    if (!SetButtons(ids.data(), count)) return FALSE;
    // The button is 7 pixels larger than the image each way. Example: a 16x15 image gives 23x22
    // buttons.
    SetSizes(SIZE{width + 7, height + 7}, SIZE{width, height});
    // The image strip is the bitmap resource of the same name.
    return LoadBitmap(name);
}

BOOL SECToolBar::LoadBitmap(LPCSTR name) {
    HINSTANCE instance = AfxFindResourceHandle(name, RT_BITMAP);
    HRSRC found = ::FindResourceA(instance, name, RT_BITMAP);
    if (found == nullptr) return FALSE;
    // The bitmap is loaded mapped to the current system colours.
    HBITMAP bitmap = AfxLoadSysColorBitmap(instance, found);
    if (bitmap == nullptr) return FALSE;
    // On failure the new bitmap is freed here. On success it belongs to m_hbmImageWell.
    if (!SetBitmap(bitmap)) {
        ::DeleteObject(bitmap);
        return FALSE;
    }
    // The source is remembered so that a system colour change can reload the strip.
    m_hInstImage = instance;
    m_hRsrcImage = found;
    return TRUE;
}

BOOL SECToolBar::SetBitmap(HBITMAP bitmap) {
    BITMAP info = {};
    if (bitmap == nullptr || !::GetObjectA(bitmap, sizeof(info), &info) || m_sizeImage.cx <= 0) return FALSE;
    // The image count is the strip width divided by the image width. Example: a 160-pixel strip of
    // 16-pixel images holds 10.
    const int images = info.bmWidth / m_sizeImage.cx;
    BOOL ok;
    // Replacing keeps the existing button image indices. A first strip is added instead.
    if (m_hbmImageWell != nullptr) {
        TBREPLACEBITMAP replace = {nullptr, reinterpret_cast<UINT_PTR>(m_hbmImageWell), nullptr,
                                   reinterpret_cast<UINT_PTR>(bitmap), images};
        ok = DefWindowProc(TB_REPLACEBITMAP, 0, reinterpret_cast<LPARAM>(&replace)) != 0;
    } else {
        TBADDBITMAP add = {nullptr, reinterpret_cast<UINT_PTR>(bitmap)};
        // TB_ADDBITMAP returns the index of the first new image, which is 0 for the first strip.
        ok = DefWindowProc(TB_ADDBITMAP, images, reinterpret_cast<LPARAM>(&add)) == 0;
    }
    if (!ok) return FALSE;
    // The old strip is deleted only after the control has switched to the new one.
    if (m_hbmImageWell != nullptr) ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = bitmap;
    return TRUE;
}

LRESULT SECToolBar::OnSysColorChangeStrip(WPARAM, LPARAM) {
    LRESULT result = Default();
    // Only strips loaded from a resource are reloaded in the new colours. A bitmap the control
    // refuses is freed.
    if (m_hInstImage != nullptr && m_hRsrcImage != nullptr) {
        HBITMAP bitmap = AfxLoadSysColorBitmap(m_hInstImage, m_hRsrcImage);
        if (bitmap != nullptr && !SetBitmap(bitmap)) ::DeleteObject(bitmap);
    }
    return result;
}

// Buttons

BOOL SECToolBar::SetButtons(const UINT* ids, int count) {
    // Buttons are deleted from the front until the control reports none.
    for (int existing = GetButtonCount(); existing > 0; --existing) DefWindowProc(TB_DELETEBUTTON, 0, 0);
    if (ids != nullptr) {
        // A separator's width goes in iBitmap: 6 for flat or version 4.71 controls, 8 otherwise.
        const bool narrowSeparators = (GetStyle() & TBSTYLE_FLAT) || GetComCtlVersion() == version471;
        int image = 0;
        for (int i = 0; i < count; ++i) {
            TBBUTTON button = {};
            button.fsState = TBSTATE_ENABLED;
            button.iString = -1;
            button.idCommand = static_cast<int>(ids[i]);
            if (ids[i] != 0) {
                // Image indices count only non-separators. Example: ids {10, 0, 11} give image 0,
                // a separator, then image 1.
                button.iBitmap = image++;
            } else {
                button.fsStyle = TBSTYLE_SEP;
                button.iBitmap = narrowSeparators ? 6 : 8;
            }
            if (!DefWindowProc(TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button))) return FALSE;
        }
    } else {
        // With no ids, count blank buttons are added (id 0, image 0).
        for (int i = 0; i < count; ++i) {
            TBBUTTON button = {};
            button.fsState = TBSTATE_ENABLED;
            button.iString = -1;
            if (!DefWindowProc(TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button))) return FALSE;
        }
    }
    // The count the control actually holds.
    m_nCount = GetButtonCount();
    m_bDelayedLayout = TRUE;
    return TRUE;
}

int SECToolBar::GetButtonCount() const {
    return static_cast<int>(const_cast<SECToolBar*>(this)->DefWindowProc(TB_BUTTONCOUNT, 0, 0));
}

void SECToolBar::GetButtonInfo(int index, TBBUTTON& button) const {
    button = {};
    const_cast<SECToolBar*>(this)->DefWindowProc(TB_GETBUTTON, static_cast<WPARAM>(index),
                                                  reinterpret_cast<LPARAM>(&button));
    // In records handed to callers the bit is set for a disabled button.
    FlipEnabled(button);
}

void SECToolBar::SetButtonInfo(int index, const TBBUTTON& button) {
    TBBUTTON current = {};
    DefWindowProc(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&current));
    TBBUTTON wanted = button;
    // Reserved bytes are zeroed in both records, and the wanted one is turned back to the
    // control's meaning of the enabled bit.
    std::memset(current.bReserved, 0, sizeof(current.bReserved));
    std::memset(wanted.bReserved, 0, sizeof(wanted.bReserved));
    FlipEnabled(wanted);
    // An unchanged button is not reinserted.
    if (SameButton(current, wanted)) return;
    const DWORD style = GetStyle();
    // The window is hidden in the raw style across the delete and insert, then its style restored.
    if (style & WS_VISIBLE) ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(style & ~WS_VISIBLE));
    DefWindowProc(TB_DELETEBUTTON, static_cast<WPARAM>(index), 0);
    DefWindowProc(TB_INSERTBUTTONA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&wanted));
    if (style & WS_VISIBLE) ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(style));
    // Separator changes shift the buttons after them, so the whole bar is repainted. Any other
    // change repaints just that button.
    const bool separatorChanged = ((current.fsStyle ^ wanted.fsStyle) & TBSTYLE_SEP) != 0 ||
                                  ((wanted.fsStyle & TBSTYLE_SEP) && current.iBitmap != wanted.iBitmap);
    if (separatorChanged) {
        Invalidate();
        return;
    }
    RECT item;
    if (DefWindowProc(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)))
        InvalidateRect(&item, TRUE);
}

UINT SECToolBar::GetItemID(int index) const {
    TBBUTTON button;
    GetButtonInfo(index, button);
    return static_cast<UINT>(button.idCommand);
}

UINT SECToolBar::GetButtonStyle(int index) const {
    TBBUTTON button;
    GetButtonInfo(index, button);
    return MAKELONG(button.fsStyle, button.fsState);
}

void SECToolBar::SetButtonStyle(int index, UINT style) {
    TBBUTTON button;
    GetButtonInfo(index, button);
    // The style is in the low word and the state in the high word, each cut to a byte.
    const BYTE newStyle = static_cast<BYTE>(LOWORD(style));
    const BYTE newState = static_cast<BYTE>(HIWORD(style));
    if (button.fsStyle == newStyle && button.fsState == newState) return;
    button.fsStyle = newStyle;
    button.fsState = newState;
    SetButtonInfo(index, button);
    // Any real change marks the layout as due.
    m_bDelayedLayout = TRUE;
}

int SECToolBar::CommandToIndex(UINT id) const {
    // A linear search. Each step asks the control for a button, and -1 means the id is absent.
    const int count = GetButtonCount();
    for (int i = 0; i < count; ++i)
        if (GetItemID(i) == id) return i;
    return -1;
}

void SECToolBar::GetItemRect(int index, LPRECT rect) {
    m_bDelayedLayout = FALSE;
    // Asking for an item rectangle clears the delayed-layout flag. A failed query gives an empty
    // rectangle.
    if (!DefWindowProc(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)))
        ::SetRectEmpty(rect);
}

// Layout

ToolBarMetrics SECToolBar::Metrics() const {
    ToolBarMetrics metrics;
    metrics.button = m_sizeButton;
    // The same condition that picks narrow separators.
    metrics.fullHeightSeparators = (GetStyle() & TBSTYLE_FLAT) || GetComCtlVersion() == version471;
    const LRESULT extended = const_cast<SECToolBar*>(this)->DefWindowProc(TB_GETEXTENDEDSTYLE, 0, 0);
    // The drop-down width counts only when the control draws drop-down arrows.
    metrics.dropDownWidth = (extended & TBSTYLE_EX_DRAWDDARROWS) ? GetDropDownWidth() : 0;
    return metrics;
}

std::vector<TBBUTTON> SECToolBar::ReadButtons() const {
    std::vector<TBBUTTON> buttons(static_cast<size_t>(GetButtonCount()));
    for (size_t i = 0; i < buttons.size(); ++i) GetButtonInfo(static_cast<int>(i), buttons[i]);
    return buttons;
}

CSize SECToolBar::CalcLayout(DWORD mode, int length) {
    std::vector<TBBUTTON> buttons = ReadButtons();
    const ToolBarMetrics metrics = Metrics();
    if (!buttons.empty()) {
        // Example: a stretched length of 400 with a share of 0.5 becomes 200.
        if (mode & LM_STRETCH) length = static_cast<int>(length * m_fProportionalWidth);
        // Buttons are rewrapped only on commit, and never for a fixed-size bar.
        if ((mode & LM_COMMIT) && !(m_dwStyle & CBRS_SIZE_FIXED)) {
            if (m_dwStyle & CBRS_SIZE_DYNAMIC) {
                // With LM_MRUWIDTH, the buttons are first wrapped at the most recently used width.
                if (mode & LM_MRUWIDTH) toolbar_layout::SizeToolBar(buttons, metrics, m_nMRUWidth, false);
                if (length == -1) {
                    // Length -1: a floating bar uses the MRU width. A docked bar uses 32767
                    // horizontally (one row) and 0 vertically (one button per row).
                    int width = IsFloating() ? m_nMRUWidth : ((mode & LM_HORZ) ? 32767 : 0);
                    toolbar_layout::SizeToolBar(buttons, metrics, width, false);
                } else {
                    CRect inside;
                    CalcInsideRect(inside, (mode & LM_HORZ) != 0);
                    // inside is shrunk by the borders, so borders is the positive border total.
                    // Example: length 200 with a 6-pixel total wraps to 194.
                    int borders = (mode & LM_LENGTHY) ? -inside.Height() : -inside.Width();
                    toolbar_layout::SizeToolBar(buttons, metrics, length - borders, (mode & LM_LENGTHY) != 0);
                }
            } else {
                toolbar_layout::SizeToolBar(buttons, metrics, (mode & LM_HORZ) ? 32767 : 0, false);
            }
        }
        // The size comes from the wrapped records, before they are written back.
        CSize size = toolbar_layout::CalcSize(buttons, metrics);
        if (mode & LM_COMMIT) {
            // Writing the buttons back leaves the delayed-layout flag as it was before.
            const BOOL delayed = m_bDelayedLayout;
            for (size_t i = 0; i < buttons.size(); ++i) SetButtonInfo(static_cast<int>(i), buttons[i]);
            m_bDelayedLayout = delayed;
            CRect inside;
            CalcInsideRect(inside, (mode & LM_HORZ) != 0);
            // inside's width and height are negative, so the borders are added back.
            size.cx -= inside.Width();
            size.cy -= inside.Height();
            // A stretched bar takes exactly the scaled length along its run.
            if (mode & LM_STRETCH) (mode & LM_LENGTHY ? size.cy : size.cx) = length;
            RememberSize(mode, size);
        }
    }
    // The remembered size for the mode is returned, so calls that do not commit read what an
    // earlier commit stored.
    CSize result = (mode & LM_HORZDOCK) ? m_szHorzDocked : (mode & LM_VERTDOCK) ? m_szVertDocked : m_szFloat;
    if (IsFloating()) result.cy -= 2;
    return result;
}

CSize SECToolBar::CalcDynamicLayout(int length, DWORD mode) {
    if (!(mode & LM_COMMIT) && IsSizeStale(mode)) {
        // A stale upright size is measured as a drag measures it, one button
        // per row: searched by height from length 0 it would end as one long
        // row across the side.
        if (mode & LM_VERTDOCK) return CalcLayout((mode & ~LM_LENGTHY) | LM_COMMIT, 0);
        // Every other stale size is measured at 32767, on one row.
        return CalcLayout(mode | LM_COMMIT, 32767);
    }
    // When IsAnsweredBySizes holds, the base class answers without touching the buttons.
    if (IsAnsweredBySizes(mode)) return SECControlBar::CalcDynamicLayout(length, mode);
    return CalcLayout(mode, length);
}

void SECToolBar::OnBarStyleChange(DWORD oldStyle, DWORD newStyle) {
    // A border change resends WM_NCCALCSIZE. Any style change marks the layout due.
    if (m_hWnd != nullptr && ((oldStyle ^ newStyle) & CBRS_BORDER_ANY))
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    m_bDelayedLayout = TRUE;
}

// Tooltips and command update

INT_PTR SECToolBar::OnToolHitTest(CPoint point, TOOLINFO* info) const {
    // The base class's tools are tried first.
    INT_PTR hit = SECControlBar::OnToolHitTest(point, info);
    if (hit != -1) return hit;
    auto* self = const_cast<SECToolBar*>(this);
    const int count = GetButtonCount();
    for (int i = 0; i < count; ++i) {
        RECT item;
        if (!self->DefWindowProc(TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item))) continue;
        // Grown by a pixel right and down, because PtInRect excludes those edges.
        ++item.right;
        ++item.bottom;
        if (!::PtInRect(&item, point)) continue;
        TBBUTTON button;
        GetButtonInfo(i, button);
        if (button.fsStyle & TBSTYLE_SEP) continue;
        // A button with id 0 ends the search with no tool.
        if (button.idCommand == 0) return -1;
        // The tool info is filled only when the struct is large enough. Its text is asked for
        // later through the callback.
        if (info != nullptr && info->cbSize >= TTTOOLINFOA_V1_SIZE) {
            info->hwnd = m_hWnd;
            info->rect = item;
            info->uId = static_cast<UINT_PTR>(button.idCommand);
            info->lpszText = LPSTR_TEXTCALLBACKA;
        }
        return button.idCommand;
    }
    return -1;
}

void SECToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
    SECToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetButtonCount());
    for (UINT i = 0; i < state.m_nIndexMax; ++i) {
        TBBUTTON button;
        GetButtonInfo(static_cast<int>(i), button);
        // Only separators are skipped. Buttons with id 0 are still updated.
        if (button.fsStyle & TBSTYLE_SEP) continue;
        state.m_nIndex = i;
        state.m_nID = static_cast<UINT>(button.idCommand);
        if (OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr)) continue;
        state.DoUpdate(target, disableIfNoHandler);
    }
    // Controls placed on the bar, as on any control bar.
    UpdateDialogControls(target, disableIfNoHandler);
}

void SECToolCmdUI::Enable(BOOL on) {
    m_bEnableChanged = TRUE;
    auto* bar = static_cast<SECToolBar*>(m_pOther);
    UINT style = bar->GetButtonStyle(static_cast<int>(m_nIndex));
    // Disabling a button also releases its pressed state.
    style = on ? (style & ~TBBS_DISABLED) : ((style | TBBS_DISABLED) & ~TBBS_PRESSED);
    bar->SetButtonStyle(static_cast<int>(m_nIndex), style);
}

void SECToolCmdUI::SetCheck(int check) {
    auto* bar = static_cast<SECToolBar*>(m_pOther);
    UINT style = bar->GetButtonStyle(static_cast<int>(m_nIndex));
    // Any SetCheck makes the button a checkbox. 1 checks it, 2 makes it indeterminate, and any
    // other value leaves it unchecked.
    style = (style | TBBS_CHECKBOX) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (check == 1) style |= TBBS_CHECKED;
    else if (check == 2) style |= TBBS_INDETERMINATE;
    bar->SetButtonStyle(static_cast<int>(m_nIndex), style);
}
