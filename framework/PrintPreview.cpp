/*
 * Shows a print preview in place of a frame's view. OnFilePrintPreview prepares a CPrintInfo and
 * hands it to a new CPreviewView. Start takes ownership of that info and attaches the print
 * dialog's DC. It builds a button row, calls OnBeginPrinting, renumbers and hides the frame's old
 * pane, and puts itself in that pane's place. Close and EndPreview undo those steps in reverse
 * order. To draw a page, the print view prints into a CPrinterPictureDC: an enhanced metafile made
 * against the printer DC. The picture is then replayed scaled into the page's screen rectangle,
 * with fonts and letter advances adjusted to the printer's. m_nZoom, m_nPages, m_scroll and
 * m_pInfo->m_nCurPage drive the page geometry, the scroll bars and the button states.
 */
#include "PrintPreview.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "FrameWnd.h"
#include "WinApp.h"
#include "WindowMessages.h"

namespace {

// The frame's pane while its view is hidden behind the preview.
constexpr UINT kHiddenPaneId = AFX_IDW_PANE_FIRST + 0xFF;
// The height of the strip at the top that holds the buttons. PageArea leaves it out, and OnDraw
// paints it in the button face colour.
constexpr int kButtonRowHeight = 30;
// The gap around each page and between the two pages.
constexpr int kPageMargin = 10;
const COLORREF kPreviewBackground = RGB(128, 128, 128);

struct PreviewButton {
    UINT id;
    LPCSTR text;
    int width;
};
// Start lays the buttons out left to right in this order. Each id is a command in the message map.
const PreviewButton kButtons[] = {
    {AFX_ID_PREVIEW_PRINT, "Print", 60},       {AFX_ID_PREVIEW_NEXT, "Next Page", 80},
    {AFX_ID_PREVIEW_PREV, "Prev Page", 80},    {AFX_ID_PREVIEW_NUMPAGE, "Two Page", 80},
    {AFX_ID_PREVIEW_ZOOMIN, "Zoom In", 70},    {AFX_ID_PREVIEW_ZOOMOUT, "Zoom Out", 80},
    {AFX_ID_PREVIEW_CLOSE, "Close", 60},
};

// A DC drawing one page into a picture made for the printer: every query
// and every text measured is the printer's, so the page is laid out as the
// printer lays it out.
class CPrinterPictureDC : public CDC {
public:
    // Example: at 600 dpi, a printable width of 4800 pixels becomes MulDiv(4800, 2540, 600) =
    // 20320, which is 203.2 mm. m_hAttribDC is the metafile DC, so attribute queries answer for
    // the printer it was made against. If creation fails, m_hDC is null, and PrintPage checks for
    // that.
    CPrinterPictureDC(HDC printer, CSize printerPage) : m_printer(printer), m_printerPage(printerPage) {
        // The picture's frame is the printable area, in hundredths of a
        // millimetre.
        const RECT frame = {0, 0, ::MulDiv(printerPage.cx, 2540, ::GetDeviceCaps(printer, LOGPIXELSX)),
                            ::MulDiv(printerPage.cy, 2540, ::GetDeviceCaps(printer, LOGPIXELSY))};
        m_hDC = m_hAttribDC = ::CreateEnhMetaFileA(printer, nullptr, &frame, nullptr);
        m_bPrinting = TRUE;
    }
    // Frees the picture when ShowOn never ran, for example when PrintPage returns after
    // OnPrepareDC.
    ~CPrinterPictureDC() override {
        if (m_hDC) ::DeleteEnhMetaFile(::CloseEnhMetaFile(m_hDC));
        m_hDC = m_hAttribDC = nullptr;
    }
    // Ends the drawing and shows it scaled to `page` of `screen`.
    void ShowOn(HDC screen, const CRect& page) {
        // The handles are cleared so the destructor does not close the picture a second time.
        HENHMETAFILE picture = ::CloseEnhMetaFile(m_hDC);
        m_hDC = m_hAttribDC = nullptr;
        const int saved = ::SaveDC(screen);
        ::IntersectClipRect(screen, page.left, page.top, page.right, page.bottom);
        // Example: a page 400 pixels wide for a printer page 4800 pixels wide gives about 0.0833
        // screen pixels per printer pixel.
        Playback playback = {m_printer, double(page.Width()) / m_printerPage.cx,
                             double(page.Height()) / m_printerPage.cy};
        ::EnumEnhMetaFile(screen, picture, PlayAsPrinted, &playback, &page);
        ::RestoreDC(screen, saved);
        ::DeleteEnhMetaFile(picture);
    }

private:
    struct Playback {
        HDC printer;
        double screenPerPrinterX, screenPerPrinterY;  // pixels of the one to pixels of the other
    };

    // Plays a record of the picture as the printer printed it.
    static int CALLBACK PlayAsPrinted(HDC dc, HANDLETABLE* handles, const ENHMETARECORD* record, int count,
                                      LPARAM data) {
        // EnumEnhMetaFile stretches the picture into `page` and passes each record through here.
        const Playback& playback = *reinterpret_cast<const Playback*>(data);
        if (record->iType != EMR_EXTCREATEFONTINDIRECTW && record->iType != EMR_EXTTEXTOUTW)
            return ::PlayEnhMetaFileRecord(dc, handles, record, static_cast<UINT>(count));
        const auto* bytes = reinterpret_cast<const BYTE*>(record);
        // Enumerated records are read-only. The edits go into a copy of nSize bytes, and that copy
        // is played in place of the record.
        std::vector<BYTE> copy(bytes, bytes + record->nSize);
        if (record->iType == EMR_EXTCREATEFONTINDIRECTW)
            TakePrinterFace(playback.printer, reinterpret_cast<EMREXTCREATEFONTINDIRECTW*>(copy.data())->elfw.elfLogFont);
        else
            FitAdvancesToPrinter(dc, playback, *reinterpret_cast<EMREXTTEXTOUTW*>(copy.data()));
        return ::PlayEnhMetaFileRecord(dc, handles, reinterpret_cast<const ENHMETARECORD*>(copy.data()),
                                       static_cast<UINT>(count));
    }

    // A font takes the face the printer gives it, and scalable: the
    // screen's bitmap faces (a printer has none) keep their few sizes and
    // would not shrink with the page.
    static void TakePrinterFace(HDC printer, LOGFONTW& font) {
        // The font is selected into the printer to learn which face the printer's mapper picks. If
        // GetTextFaceW fails, the asked face stays. OUT_TT_ONLY_PRECIS makes the screen pick a
        // TrueType face.
        HFONT asked = ::CreateFontIndirectW(&font);
        const HGDIOBJ old = ::SelectObject(printer, asked);
        WCHAR face[LF_FACESIZE] = L"";
        if (::GetTextFaceW(printer, LF_FACESIZE, face) > 0) lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
        ::SelectObject(printer, old);
        ::DeleteObject(asked);
        font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    }

    // The picture keeps a text's letter advances in whole logical units,
    // which add up to a text wider or narrower than the printer's; they are
    // spread again over the width the printer gives the text, measured in
    // its pixels with the font `dc` plays the text in.
    static void FitAdvancesToPrinter(HDC dc, const Playback& playback, EMREXTTEXTOUTW& text) {
        EMRTEXT& run = text.emrtext;
        if (run.offDx == 0 || run.nChars < 2) return;
        // Printer pixels a logical unit, along and across the page.
        POINT ends[2] = {{0, 0}, {1000, 1000}};
        ::LPtoDP(dc, ends, 2);
        const double perUnitX = std::abs(ends[1].x - ends[0].x) / 1000.0 / playback.screenPerPrinterX;
        const double perUnitY = std::abs(ends[1].y - ends[0].y) / 1000.0 / playback.screenPerPrinterY;
        if (perUnitX <= 0 || perUnitY <= 0) return;
        LOGFONTW font = {};
        ::GetObjectW(::GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
        // Turns the font's size into printer pixels, for measuring in MM_TEXT. A width of 0 stays
        // 0.
        font.lfHeight = static_cast<LONG>(std::lround(font.lfHeight * perUnitY));
        font.lfWidth = static_cast<LONG>(std::lround(font.lfWidth * perUnitX));
        HFONT sized = ::CreateFontIndirectW(&font);
        // The printer DC's mapping mode and font are restored after the measurement.
        const int saved = ::SaveDC(playback.printer);
        ::SetMapMode(playback.printer, MM_TEXT);
        ::SelectObject(playback.printer, sized);
        SIZE extent = {};
        const auto* chars = reinterpret_cast<const WCHAR*>(reinterpret_cast<const BYTE*>(&text) + run.offString);
        const BOOL measured = ::GetTextExtentPoint32W(playback.printer, chars, static_cast<int>(run.nChars), &extent);
        ::RestoreDC(playback.printer, saved);
        ::DeleteObject(sized);
        auto* advances = reinterpret_cast<INT*>(reinterpret_cast<BYTE*>(&text) + run.offDx);
        // With ETO_PDY, the array holds x and y pairs, so the x advances are at every second
        // entry.
        const DWORD step = (run.fOptions & ETO_PDY) ? 2 : 1;
        double sum = 0;
        for (DWORD i = 0; i < run.nChars; ++i) sum += advances[i * step];
        if (!measured || extent.cx <= 0 || sum <= 0) return;
        // Rounded along the way, so that the advances add up to the width.
        const double scale = extent.cx / perUnitX / sum;
        double reached = 0;
        long placed = 0;
        for (DWORD i = 0; i < run.nChars; ++i) {
            reached += advances[i * step] * scale;
            const long at = std::lround(reached);
            advances[i * step] = static_cast<INT>(at - placed);
            placed = at;
        }
    }

    // This is the print dialog's DC and is not owned here. m_printerPage is the printable area in
    // printer pixels.
    HDC m_printer;
    CSize m_printerPage;
};

}  // namespace

IMPLEMENT_DYNAMIC(CPreviewView, CView)

BEGIN_MESSAGE_MAP(CPreviewView, CView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPages)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
END_MESSAGE_MAP()

void CView::OnFilePrintPreview() {
    // A view without a parent frame gets no preview.
    CFrameWnd* frame = GetParentFrame();
    if (frame == nullptr) return;
    // A frame shows one preview at a time: asked again, it brings that one
    // to the front.
    if (CPreviewView::InFrame(frame) != nullptr) {
        frame->ActivateFrame();
        return;
    }
    // The unique_ptr frees the info if OnPreparePrinting refuses. Once released, Start owns it
    // even when it fails.
    auto info = std::make_unique<CPrintInfo>();
    info->m_bPreview = TRUE;
    if (!OnPreparePrinting(info.get())) return;
    ASSERT(info->m_pPD->m_pd.hDC != nullptr);
    // The preview deletes itself: in Start when it fails, and otherwise when its window goes.
    auto* preview = new CPreviewView;
    if (!preview->Start(this, info.release())) AfxMessageBox("The print preview could not be shown.", MB_ICONEXCLAMATION);
}

namespace {

// The frame's close procedure while a preview is up.
void ClosePreviewOf(CFrameWnd* frame) {
    // If no preview is found, the close procedure is dropped, so the frame stops routing closes
    // here.
    if (CPreviewView* preview = CPreviewView::InFrame(frame)) preview->Close();
    else frame->m_lpfnCloseProc = nullptr;
}

}  // namespace

// Only the window that holds the pane id counts. A view hidden under kHiddenPaneId is never
// returned.
CPreviewView* CPreviewView::InFrame(CFrameWnd* frame) {
    CWnd* pane = CWnd::FromHandlePermanent(::GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_FIRST));
    return pane && pane->IsKindOf(RUNTIME_CLASS(CPreviewView)) ? static_cast<CPreviewView*>(pane) : nullptr;
}

CPreviewView::~CPreviewView() {
    m_pDocument = nullptr;  // shown, never joined: not to be left
    m_printerDC.Detach();  // the job's print dialog deletes its DC
    delete m_pInfo;
}

// Goes straight to CWnd's routing and skips the CView override.
BOOL CPreviewView::OnCmdMsg(UINT id, int code, void* extra, CmdHandlerInfo* handlerInfo) {
    return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

// From here on, info and the printer DC belong to the preview. The destructor deletes the info and
// detaches the DC.
BOOL CPreviewView::Start(CView* printView, CPrintInfo* info) {
    m_pPrintView = printView;
    m_pDocument = printView->GetDocument();
    m_pInfo = info;
    m_pFrame = printView->GetParentFrame();
    m_printerDC.Attach(info->m_pPD->m_pd.hDC);
    m_printerDC.m_bPrinting = TRUE;
    m_sizePrinterPage = CSize(m_printerDC.GetDeviceCaps(HORZRES), m_printerDC.GetDeviceCaps(VERTRES));
    // A value of 0 falls back to the application's count. Any value except 2 gives one page.
    if (info->m_nNumPreviewPages == 0) info->m_nNumPreviewPages = AfxGetApp() ? AfxGetApp()->m_nNumPreviewPages : 0;
    m_nPages = info->m_nNumPreviewPages == 2 ? 2 : 1;
    if (info->m_strPageDesc.IsEmpty()) info->m_strPageDesc = "Page %u";
    // A minimum page of 0 starts the preview at page 1.
    info->m_nCurPage = info->GetMinPage() ? info->GetMinPage() : 1;

    CRect client;
    m_pFrame->GetClientRect(&client);
    if (!Create(nullptr, nullptr, WS_CHILD | WS_CLIPCHILDREN, client, m_pFrame, AFX_IDW_PANE_FIRST, nullptr)) {
        m_pFrame = nullptr;
        delete this;  // no window: PostNcDestroy never comes
        return FALSE;
    }
    // The buttons start at x = 4 with 4 pixels between them, so the second button starts at 4 + 60
    // + 4 = 68.
    int x = 4;
    for (const PreviewButton& button : kButtons) {
        ::CreateWindowExA(0, "BUTTON", button.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, 3, button.width,
                          kButtonRowHeight - 6, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(button.id)),
                          nullptr, nullptr);
        x += button.width + 4;
    }
    // Called once for the whole preview, and matched by OnEndPrinting in EndPreview.
    m_pPrintView->OnBeginPrinting(&m_printerDC, m_pInfo);

    m_state.pViewActiveOld = m_pFrame->GetActiveView();
    m_state.hWndPane = ::GetDlgItem(m_pFrame->m_hWnd, AFX_IDW_PANE_FIRST);
    if (m_state.hWndPane == m_hWnd) m_state.hWndPane = nullptr;  // the frame had no pane
    m_pFrame->OnSetPreviewMode(TRUE, &m_state);
    m_pFrame->m_lpfnCloseProc = ClosePreviewOf;
    // The old pane is renumbered before the layout, so the frame's RecalcLayout places the preview
    // as its pane.
    if (m_state.hWndPane) {
        ::SetWindowLongPtrA(m_state.hWndPane, GWLP_ID, kHiddenPaneId);
        ::ShowWindow(m_state.hWndPane, SW_HIDE);
    }
    ShowWindow(SW_SHOW);
    m_pFrame->SetActiveView(this);
    m_pFrame->RecalcLayout();
    // The window that shows the preview is the one in front.
    m_pFrame->ActivateFrame();
    Refresh();
    return TRUE;
}

// The frame is copied first because DestroyWindow deletes this object. EndPreview runs before the
// destroy, so the call from OnDestroy finds m_pFrame null.
void CPreviewView::Close() {
    CFrameWnd* frame = m_pFrame;
    EndPreview();
    DestroyWindow();  // deletes this
    if (frame) frame->RecalcLayout();
}

// m_pFrame is cleared first, so a second call returns at once. The preview gives up
// AFX_IDW_PANE_FIRST before the old pane takes it back, so InFrame stops finding the preview.
void CPreviewView::EndPreview() {
    CFrameWnd* frame = m_pFrame;
    if (frame == nullptr) return;
    m_pFrame = nullptr;
    frame->m_lpfnCloseProc = nullptr;
    m_pPrintView->OnEndPrinting(&m_printerDC, m_pInfo);
    if (m_state.hWndPane) {
        ::SetWindowLongPtrA(m_hWnd, GWLP_ID, kHiddenPaneId + 1);
        ::SetWindowLongPtrA(m_state.hWndPane, GWLP_ID, AFX_IDW_PANE_FIRST);
        ::ShowWindow(m_state.hWndPane, SW_SHOW);
    }
    frame->OnSetPreviewMode(FALSE, &m_state);
    frame->SetActiveView(m_state.pViewActiveOld);
}

void CPreviewView::OnDestroy() {
    EndPreview();  // the preview window went without Close
    CView::OnDestroy();
}

// A maximum below the minimum gives the minimum; for example, min 1 and max 0 give 1.
UINT CPreviewView::LastPage() const {
    UINT last = m_pInfo->GetMaxPage();
    return last < m_pInfo->GetMinPage() ? m_pInfo->GetMinPage() : last;
}

// Two pages show only in two-page mode at zoom 1, and only when a page follows the current one.
// With the current page at 5 and the last at 5, one page shows.
UINT CPreviewView::PagesShown() const {
    if (m_nZoom > 1 || m_nPages == 1) return 1;
    return m_pInfo->m_nCurPage < LastPage() ? 2 : 1;
}

// The scroll bar widths are added back, so showing a bar does not change the page size that
// decides whether the bar shows.
CRect CPreviewView::PageArea() const {
    CRect area;
    GetClientRect(&area);
    DWORD style = GetStyle();
    if (style & WS_VSCROLL) area.right += ::GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL) area.bottom += ::GetSystemMetrics(SM_CYHSCROLL);
    area.top += kButtonRowHeight;
    return area;
}

namespace {

// Example: an area 820 wide with 2 columns gives (820 - 30) / 2 = 395.
int ColumnWidth(const CRect& area, UINT columns) {
    return (area.Width() - kPageMargin * static_cast<int>(columns + 1)) / static_cast<int>(columns);
}

}  // namespace

// Example: a column 395 by 500 and a printer page 4800 by 6600 give a scale of min(0.0823, 0.0758)
// = 0.0758, so the page is 363 by 500. At zoom 2 it is 727 by 1000.
CSize CPreviewView::PageSize() const {
    CRect area = PageArea();
    UINT columns = (m_nZoom > 1 || m_nPages == 1) ? 1 : 2;
    int width = ColumnWidth(area, columns);
    int height = area.Height() - 2 * kPageMargin;
    if (width <= 0 || height <= 0 || m_sizePrinterPage.cx <= 0 || m_sizePrinterPage.cy <= 0) return CSize(0, 0);
    // The page fitted to its column, then zoomed.
    double scale = std::min(static_cast<double>(width) / m_sizePrinterPage.cx,
                            static_cast<double>(height) / m_sizePrinterPage.cy) *
                   m_nZoom;
    return CSize(static_cast<int>(m_sizePrinterPage.cx * scale), static_cast<int>(m_sizePrinterPage.cy * scale));
}

CRect CPreviewView::GetPageRect(UINT index) const {
    CSize size = PageSize();
    if (size.cx <= 0 || size.cy <= 0) return CRect();
    CRect area = PageArea();
    UINT columns = (m_nZoom > 1 || m_nPages == 1) ? 1 : 2;
    int width = ColumnWidth(area, columns);
    int left = area.left + kPageMargin + static_cast<int>(index) * (width + kPageMargin);
    // The page is centred in its column only at zoom 1. A zoomed page starts at the margin and
    // scrolls instead.
    if (m_nZoom == 1) left += (width - size.cx) / 2;
    CRect page(left, area.top + kPageMargin, left + size.cx, area.top + kPageMargin + size.cy);
    page.OffsetRect(-m_scroll.x, -m_scroll.y);
    return page;
}

// Bars appear only when the page is zoomed. The guard stops the WM_SIZE that ShowScrollBar causes
// from running this again.
void CPreviewView::UpdateScrollBars() {
    if (m_bUpdatingBars) return;  // showing a bar resizes the view
    m_bUpdatingBars = TRUE;
    CRect area = PageArea();
    CSize page = PageSize();
    CSize content(page.cx + 2 * kPageMargin, page.cy + 2 * kPageMargin);
    bool horizontal = false, vertical = false;
    if (m_nZoom > 1 && page.cx > 0) {
        // A bar takes room from the other direction.
        horizontal = content.cx > area.Width();
        vertical = content.cy > area.Height();
        // Example: the page's height fits with 5 pixels to spare, but the horizontal bar takes
        // SM_CYHSCROLL pixels of height, so the vertical bar is needed too.
        if (horizontal && !vertical) vertical = content.cy > area.Height() - ::GetSystemMetrics(SM_CYHSCROLL);
        if (vertical && !horizontal) horizontal = content.cx > area.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
    }
    CSize visible(area.Width() - (vertical ? ::GetSystemMetrics(SM_CXVSCROLL) : 0),
                  area.Height() - (horizontal ? ::GetSystemMetrics(SM_CYHSCROLL) : 0));
    // The scroll offset is kept between 0 and the content size less the visible size, and is set
    // to 0 when there is no bar.
    m_scroll.x = horizontal ? std::max(0L, std::min(m_scroll.x, static_cast<LONG>(content.cx - visible.cx))) : 0;
    m_scroll.y = vertical ? std::max(0L, std::min(m_scroll.y, static_cast<LONG>(content.cy - visible.cy))) : 0;
    ::ShowScrollBar(m_hWnd, SB_HORZ, horizontal);
    ::ShowScrollBar(m_hWnd, SB_VERT, vertical);
    auto set = [this](int bar, int range, int pageSize, int position) {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        // The range runs from 0 to nMax inclusive, hence the minus one.
        info.nMax = range - 1;
        info.nPage = static_cast<UINT>(std::max(pageSize, 1));
        info.nPos = position;
        ::SetScrollInfo(m_hWnd, bar, &info, TRUE);
    };
    if (horizontal) set(SB_HORZ, content.cx, visible.cx, m_scroll.x);
    if (vertical) set(SB_VERT, content.cy, visible.cy, m_scroll.y);
    m_bUpdatingBars = FALSE;
}

// A line is a tenth of the page, and at least 1. The clamp stops at nMax - page + 1, the first
// position that shows the end. Example: page 500 and nMax 1039 give at most 540.
void CPreviewView::ScrollPage(int bar, UINT code) {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (!(GetStyle() & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) || !::GetScrollInfo(m_hWnd, bar, &info)) return;
    const int page = static_cast<int>(info.nPage);
    const int line = std::max(page / 10, 1);
    int position = info.nPos;
    switch (code) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = info.nMax; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    default: return;
    }
    position = std::max(0, std::min(position, info.nMax - page + 1));
    LONG& scroll = bar == SB_HORZ ? m_scroll.x : m_scroll.y;
    if (scroll == position) return;
    scroll = position;
    ::SetScrollPos(m_hWnd, bar, position, TRUE);
    Invalidate(FALSE);
}

void CPreviewView::OnHScroll(UINT code, UINT, CScrollBar* scrollBar) {
    // A null scrollBar means the window's own bar, not a child control.
    if (scrollBar == nullptr) ScrollPage(SB_HORZ, code);
}

void CPreviewView::OnVScroll(UINT code, UINT, CScrollBar* scrollBar) {
    if (scrollBar == nullptr) ScrollPage(SB_VERT, code);
}

BOOL CPreviewView::OnMouseWheel(UINT, short delta, CPoint) {
    // Whole notches only, so a delta below WHEEL_DELTA scrolls nothing. Each notch scrolls one
    // line, and a positive delta scrolls up.
    for (int notches = delta / WHEEL_DELTA; notches != 0; notches += notches > 0 ? -1 : 1)
        ScrollPage(SB_VERT, notches > 0 ? SB_LINEUP : SB_LINEDOWN);
    return TRUE;
}

BOOL CPreviewView::OnEraseBkgnd(CDC*) { return TRUE; }  // OnDraw covers everything

void CPreviewView::OnDraw(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    CRect area(client.left, client.top + kButtonRowHeight, client.right, client.bottom);
    dc->FillSolidRect(&area, kPreviewBackground);
    if (!m_pInfo) return;

    CString description;
    description.Format(m_pInfo->m_strPageDesc, m_pInfo->m_nCurPage);
    CRect text(client.right - 120, 0, client.right - 4, kButtonRowHeight);
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(description, -1, &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);

    // A scrolled page stays below the button row.
    dc->IntersectClipRect(&area);
    // m_nCurPage is stepped through the shown pages so that OnPrepareDC and OnPrint see each page
    // number, then restored. m_bContinuePrinting is reset because the view clears it when a page
    // is past the end.
    const UINT first = m_pInfo->m_nCurPage;
    const UINT shown = PagesShown();
    for (UINT index = 0; index < shown; ++index) {
        CRect page = GetPageRect(index);
        if (page.IsRectEmpty()) continue;
        m_pInfo->m_nCurPage = first + index;
        m_pInfo->m_bContinuePrinting = TRUE;
        dc->FillSolidRect(&page, RGB(255, 255, 255));
        CRect edge(page);
        edge.InflateRect(1, 1);
        ::FrameRect(dc->m_hDC, &edge, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        if (!PrintPage(dc, page)) {  // past the document's end
            // Inflated once more to cover the 1-pixel frame as well, so the page past the end is
            // blanked out.
            edge.InflateRect(1, 1);
            dc->FillSolidRect(&edge, kPreviewBackground);
            break;
        }
    }
    m_pInfo->m_nCurPage = first;
    m_pInfo->m_bContinuePrinting = TRUE;
}

// Each page gets a new picture. OnPrepareDC may end the document, and m_rectDraw is converted into
// the view's logical units before OnPrint draws. Returns FALSE only when the view clears
// m_bContinuePrinting.
BOOL CPreviewView::PrintPage(CDC* dc, const CRect& page) {
    CPrinterPictureDC pageDC(m_printerDC.m_hDC, m_sizePrinterPage);
    if (pageDC.m_hDC == nullptr) return TRUE;  // no picture: the page stays blank
    m_pPrintView->OnPrepareDC(&pageDC, m_pInfo);
    if (!m_pInfo->m_bContinuePrinting) return FALSE;
    m_pInfo->m_rectDraw.SetRect(0, 0, m_sizePrinterPage.cx, m_sizePrinterPage.cy);
    pageDC.DPtoLP(&m_pInfo->m_rectDraw);
    m_pPrintView->OnPrint(&pageDC, m_pInfo);
    pageDC.ShowOn(dc->m_hDC, page);
    return TRUE;
}

void CPreviewView::OnSize(UINT type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    if (m_pInfo) UpdateScrollBars();
    Invalidate(FALSE);
}

// Example: with the current page 3, two pages shown and the last page 4, 4 < 4 is false, so Next
// is disabled. The page count is written back into the info.
void CPreviewView::Refresh() {
    auto enable = [this](UINT id, bool on) { ::EnableWindow(::GetDlgItem(m_hWnd, id), on ? TRUE : FALSE); };
    UINT shown = PagesShown();
    enable(AFX_ID_PREVIEW_NEXT, m_pInfo->m_nCurPage + shown - 1 < LastPage());
    enable(AFX_ID_PREVIEW_PREV, m_pInfo->m_nCurPage > m_pInfo->GetMinPage());
    enable(AFX_ID_PREVIEW_NUMPAGE, m_nZoom == 1);
    enable(AFX_ID_PREVIEW_ZOOMIN, m_nZoom < kMaxZoom);
    enable(AFX_ID_PREVIEW_ZOOMOUT, m_nZoom > 1);
    ::SetDlgItemTextA(m_hWnd, AFX_ID_PREVIEW_NUMPAGE, m_nPages == 1 ? "Two Page" : "One Page");
    m_pInfo->m_nNumPreviewPages = m_nPages;
    UpdateScrollBars();
    Invalidate(FALSE);
}

void CPreviewView::OnPreviewClose() { Close(); }

void CPreviewView::OnPreviewPrint() {
    // The view is kept because Close deletes this object. The preview's OnEndPrinting runs before
    // printing starts.
    CView* printView = m_pPrintView;
    Close();  // deletes this
    printView->OnFilePrint();
}

// Steps forward by one page, even when two pages are shown.
void CPreviewView::OnNextPage() {
    if (m_pInfo->m_nCurPage + PagesShown() - 1 >= LastPage()) return;
    ++m_pInfo->m_nCurPage;
    Refresh();
}

void CPreviewView::OnPrevPage() {
    if (m_pInfo->m_nCurPage <= m_pInfo->GetMinPage()) return;
    --m_pInfo->m_nCurPage;
    Refresh();
}

void CPreviewView::OnNumPages() {
    m_nPages = m_nPages == 1 ? 2 : 1;
    Refresh();
}

void CPreviewView::OnZoomIn() {
    if (m_nZoom < kMaxZoom) ++m_nZoom;
    m_scroll = CPoint(0, 0);  // a new zoom shows the page from its top-left corner
    Refresh();
}

void CPreviewView::OnZoomOut() {
    if (m_nZoom > 1) --m_nZoom;
    m_scroll = CPoint(0, 0);
    Refresh();
}
