#include "common/ui/FormPrinting.h"

#include <algorithm>
#include <cstdio>

#include "common/Assertion.h"
#include "common/ui/PopUpStatic.h"

static const char kAssertModule[] = "FormPrinting";

const char kPrintoutVersion[] = "4.05";

namespace {

// Screen pixels per inch of `wnd`'s client DC, times two thirds.
CSize ScreenUnitsPerInch(CWnd* wnd) {
    CClientDC screen(wnd);
    return CSize(static_cast<int>(float(screen.GetDeviceCaps(LOGPIXELSX)) * 2 / 3),
                 static_cast<int>(float(screen.GetDeviceCaps(LOGPIXELSY)) * 2 / 3));
}

// Whether `text` drawn with `format` in the current font fits `box`.
bool TextFits(CDC* dc, const CString& text, const CRect& box, UINT format) {
    CRect needed(box.left, box.top, box.right, box.top);
    dc->DrawText(text, &needed, format | DT_CALCRECT);
    return needed.Width() <= box.Width() && needed.Height() <= box.Height();
}

// Draws `text` in `box` in the current font, or, where its lines would not
// fit (a label wider than its control, a value that wraps below it), in
// the largest smaller size of that font that fits: the printer's font is
// not the screen's, and a text cut at its control's edge is not read.
void DrawTextWhole(CDC* dc, const CString& text, const CRect& box, UINT format) {
    CRect drawn = box;
    if (text.IsEmpty() || TextFits(dc, text, box, format)) {
        dc->DrawText(text, &drawn, format);
        return;
    }
    LOGFONT shape = {};
    CFont* current = dc->GetCurrentFont();
    if (current == nullptr || current->GetLogFont(&shape) == 0) {
        dc->DrawText(text, &drawn, format);
        return;
    }
    const LONG fullHeight = shape.lfHeight;
    constexpr int kSteps = 20, kSmallestStep = 5;  // down to a quarter of the size
    for (int step = kSteps - 1; step >= kSmallestStep; --step) {
        shape.lfHeight = fullHeight * step / kSteps;
        shape.lfWidth = 0;
        CFont smaller;
        if (!smaller.CreateFontIndirect(&shape)) break;
        CFont* previous = dc->SelectObject(&smaller);
        const bool fits = TextFits(dc, text, box, format) || step == kSmallestStep;
        if (fits) dc->DrawText(text, &drawn, format);
        dc->SelectObject(previous);
        if (fits) return;
    }
    dc->DrawText(text, &drawn, format);
}

}  // namespace

CString ShownControlText(CWnd* control) {
    CString text;
    if (control->IsKindOf(RUNTIME_CLASS(CPopUpStatic)))
        static_cast<CPopUpStatic*>(control)->GetText(text);
    else
        control->GetWindowText(text);
    return text;
}

void PrintoutPreparePrinting(CPrintInfo* info, UINT pageCount) {
    APP_ASSERT(info != nullptr);
    info->m_pPD->m_pd.Flags |= PD_HIDEPRINTTOFILE | PD_NOSELECTION;
    info->SetMaxPage(pageCount);
}

void SetPrintScale(CDC* dc, int percent, CWnd* screenWnd) {
    APP_ASSERT(dc != nullptr && dc->IsPrinting());
    const CSize screen = ScreenUnitsPerInch(screenWnd);
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(screen.cx, screen.cy);
    dc->SetViewportExt(percent * dc->GetDeviceCaps(LOGPIXELSX) / 100, percent * dc->GetDeviceCaps(LOGPIXELSY) / 100);
}

void PrintPageHeader(CDC* dc, const char* title, const char* program, UINT page, UINT pageCount,
                     CWnd* screenWnd) {
    const CSize units = ScreenUnitsPerInch(screenWnd);
    const double ppiX = dc->GetDeviceCaps(LOGPIXELSX), ppiY = dc->GetDeviceCaps(LOGPIXELSY);
    const double width = dc->GetDeviceCaps(PHYSICALWIDTH) / ppiX;
    const double offsetX = dc->GetDeviceCaps(PHYSICALOFFSETX) / ppiX;
    const double offsetY = dc->GetDeviceCaps(PHYSICALOFFSETY) / ppiY;
    // Half an inch inside the paper's edges, whatever the printable area.
    const int left = static_cast<int>(units.cx * (0.5 - offsetX));
    const int right = left + static_cast<int>(units.cx * (width - 1));
    const int y = static_cast<int>(units.cy * (0.5 - offsetY));
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    dc->MoveTo(left, y);
    dc->LineTo(right, y);
    dc->SelectObject(oldPen);

    TEXTMETRIC metrics = {};
    dc->GetTextMetrics(&metrics);
    const int textY = y - 5 * metrics.tmHeight / 4;
    const UINT oldAlign = dc->SetTextAlign(TA_LEFT | TA_TOP);
    char text[128];
    int length = snprintf(text, sizeof text, "%s  Version %s", program, kPrintoutVersion);
    // A long title ends before the centred program name: in a smaller size
    // of the font when it needs one, so the two never run into each other.
    const int centredLeft = (left + right) / 2 - dc->GetTextExtent(text, length).cx / 2;
    const CRect titleBox(left, textY, centredLeft - metrics.tmAveCharWidth * 2, textY + metrics.tmHeight);
    DrawTextWhole(dc, title, titleBox, DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOPREFIX);
    dc->SetTextAlign(TA_CENTER | TA_TOP);
    dc->TextOut((left + right) / 2, textY, text, length);
    length = snprintf(text, sizeof text, " Page %u of %u", page, pageCount);
    dc->SetTextAlign(TA_RIGHT | TA_TOP);
    dc->TextOut(right, textY, text, length);
    dc->SetTextAlign(oldAlign);
}

namespace {

// How the printout shows a control of the form.
enum class PrintedAs { Nothing, Panel, Line, Text };

PrintedAs PrintedKind(HWND control) {
    char className[57] = "";
    ::GetClassNameA(control, className, sizeof className);
    if (lstrcmpiA(className, "button") == 0) return PrintedAs::Panel;
    if (lstrcmpiA(className, "static") != 0) return PrintedAs::Nothing;
    const LONG type = ::GetWindowLongA(control, GWL_STYLE) & SS_TYPEMASK;
    if (type == SS_ETCHEDHORZ) return PrintedAs::Line;
    if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP) return PrintedAs::Text;
    return PrintedAs::Nothing;
}

// Calls `visit(control, kind, rect)` for each control the printout shows, in
// Z order, hidden ones too; `rect` is the control's place in the whole form.
template <class Visit>
void ForEachPrintedControl(CWnd* form, POINT scroll, const UINT* skipped, size_t skippedCount, Visit visit) {
    for (HWND child = ::GetWindow(form->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
        if (std::find(skipped, skipped + skippedCount, id) != skipped + skippedCount) continue;
        const PrintedAs kind = PrintedKind(child);
        if (kind == PrintedAs::Nothing) continue;
        CRect rect;
        ::GetWindowRect(child, &rect);
        ::MapWindowPoints(nullptr, form->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        rect.OffsetRect(scroll);
        visit(child, kind, rect);
    }
}

// The largest scale up to `percent` at which a body reaching the logical
// point `corner` stays inside the page body's area, judged at the scale
// currently set.
int FittingPercent(CDC* dc, int percent, CSize corner) {
    // Printer pixels per logical unit: viewport over window extent.
    const CSize viewport = dc->GetViewportExt(), window = dc->GetWindowExt();
    const CPoint origin = dc->GetViewportOrg();
    const double roomX = dc->GetDeviceCaps(HORZRES) - dc->GetDeviceCaps(LOGPIXELSX) / 2 - origin.x;
    const double roomY = dc->GetDeviceCaps(VERTRES) - dc->GetDeviceCaps(LOGPIXELSY) / 2 - origin.y;
    const double needX = double(corner.cx) * viewport.cx / window.cx;
    const double needY = double(corner.cy) * viewport.cy / window.cy;
    double fraction = 1.0;
    if (needX > roomX) fraction = std::min(fraction, roomX / needX);
    if (needY > roomY) fraction = std::min(fraction, roomY / needY);
    return static_cast<int>(percent * fraction + 1e-9);
}

}  // namespace

int SetFittedPrintScale(CDC* dc, int percent, CWnd* screenWnd, const PrintedExtent& extent) {
    APP_ASSERT(percent > 0);
    for (;;) {
        SetPrintScale(dc, percent, screenWnd);
        const int fitting = FittingPercent(dc, percent, extent());
        if (fitting >= percent || percent == 1) return percent;
        // Strictly smaller each time, however the text metrics round.
        percent = std::max(1, std::min(fitting, percent - 1));
    }
}

CSize PrintedFormExtent(CWnd* form, POINT scroll, const UINT* skipped, size_t skippedCount) {
    CSize extent(0, 0);
    ForEachPrintedControl(form, scroll, skipped, skippedCount, [&](HWND, PrintedAs, const CRect& rect) {
        // Outlines and lines are drawn on their right and bottom edges.
        extent.cx = std::max(extent.cx, rect.right + 1);
        extent.cy = std::max(extent.cy, rect.bottom + 1);
    });
    return extent;
}

void PrintFormControls(CDC* dc, CWnd* form, int percent, POINT scroll, const UINT* skipped, size_t skippedCount,
                       const FormControlText& controlText) {
    SetFittedPrintScale(dc, percent, form, [&] { return PrintedFormExtent(form, scroll, skipped, skippedCount); });
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    TEXTMETRIC metrics = {};
    dc->GetTextMetrics(&metrics);
    const int h = metrics.tmHeight;
    ForEachPrintedControl(form, scroll, skipped, skippedCount, [&](HWND child, PrintedAs kind, const CRect& rect) {
        CWnd* control = CWnd::FromHandle(child);
        CString text;
        switch (kind) {
        case PrintedAs::Panel:
            // A panel frame: its caption, and the outline below it.
            control->GetWindowText(text);
            dc->TextOut(rect.left, rect.top, text);
            dc->MoveTo(rect.left, rect.top + h);
            dc->LineTo(rect.right, rect.top + h);
            dc->LineTo(rect.right, rect.bottom);
            dc->LineTo(rect.left, rect.bottom);
            dc->LineTo(rect.left, rect.top + h);
            break;
        case PrintedAs::Line:
            dc->MoveTo(rect.left, rect.top);
            dc->LineTo(rect.right, rect.top);
            break;
        case PrintedAs::Text: {
            if (controlText) text = controlText(control);
            else control->GetWindowText(text);
            const LONG type = ::GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK;
            const UINT align = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
            DrawTextWhole(dc, text, rect, DT_WORDBREAK | align);
            break;
        }
        case PrintedAs::Nothing: break;
        }
    });
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldPen);
}

void PrintPage(CDC* dc, CWnd* screenWnd, const char* title, const char* program, UINT page, UINT pageCount,
               const std::function<void()>& body) {
    APP_ASSERT(dc != nullptr && screenWnd != nullptr);
    APP_ASSERT(page >= 1 && page <= pageCount);
    // Each page starts from the printable area's corner: a printer DC keeps
    // the last page's origin.
    dc->SetViewportOrg(0, 0);
    SetPrintScale(dc, 100, screenWnd);
    CFont font;
    if (!font.CreatePointFont(100, "Arial", dc)) font.Attach(::GetStockObject(SYSTEM_FONT));
    CFont* oldFont = dc->SelectObject(&font);
    dc->SetViewportOrg(dc->GetDeviceCaps(LOGPIXELSX) / 2, dc->GetDeviceCaps(LOGPIXELSY) / 2);
    body();
    // The header goes over the body: a graph's picture is opaque.
    dc->SetViewportOrg(0, 0);
    SetPrintScale(dc, 100, screenWnd);
    dc->SelectObject(&font);
    PrintPageHeader(dc, title, program, page, pageCount, screenWnd);
    dc->SelectObject(oldFont);
}
