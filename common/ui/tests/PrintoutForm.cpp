/*
 * Gives the printout tests a small view that builds its controls when created and hands MFC's
 * print path to callbacks, plus helpers that drive Print, print preview and Print Setup through
 * ModalDriver and then read back what was drawn. A PrintoutWindow hosts the form in a frame of its
 * own. A print command on it opens the preview, which PreviewPages wraps to page through, capture
 * and read texts from. DrawnForPrinter replays a page into a metafile for the real printer, so
 * PreviewFaults can compare the preview's texts with the printer's, first by order and then by
 * scaled position. PlainText, FormLabels and MissingTexts compare pdftotext output with the labels
 * read off a form.
 */
#include "common/ui/tests/PrintoutForm.h"

#include <dlgs.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DialogLayout.h"
#include "DrawnText.h"
#include "ModalDriver.h"
#include "PrintedOutput.h"
#include "common/ui/PopUpStatic.h"

namespace testing_harness {

// Only WM_CREATE goes through the message map; printing reaches the form through CView's virtual
// overrides below.
BEGIN_MESSAGE_MAP(CPrintoutForm, CView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CPrintoutForm::CPrintoutForm(std::vector<FormControl> controls, Prepare prepare, Print print)
    : controls_(std::move(controls)), prepare_(std::move(prepare)), print_(std::move(print)) {}

// The base creation must succeed first so m_hWnd exists as the parent. Each control's id is passed
// as its menu handle, which for a child window is its control id, so GetDlgItem finds it. A
// control that fails to create is not reported.
int CPrintoutForm::OnCreate(LPCREATESTRUCT cs) {
    if (CView::OnCreate(cs) == -1) return -1;
    for (const FormControl& c : controls_)
        ::CreateWindowExA(0, c.windowClass, c.text, WS_CHILD | c.style, c.x, c.y, c.width, c.height, m_hWnd,
                          HMENU(UINT_PTR(c.id)), nullptr, nullptr);
    return 0;
}

// prepare_ runs before m_bDirect is set, so whatever it leaves in m_bDirect is overridden. The
// page range it sets is in place before DoPreparePrinting reads it.
BOOL CPrintoutForm::OnPreparePrinting(CPrintInfo* info) {
    prepare_(info);
    info->m_bDirect = TRUE;
    return DoPreparePrinting(info);
}

// The page comes from m_nCurPage, and the form passes itself so the callback can reach its
// document.
void CPrintoutForm::OnPrint(CDC* dc, CPrintInfo* info) { print_(dc, info->m_nCurPage, this); }

// The context's document is what the form is attached to on creation. Because the pane id is
// AFX_IDW_PANE_FIRST, RecalcLayout sizes the form to fill the frame, so its 10 by 10 rectangle
// does not last. On failure false is returned with `frame` still set, for Close.
bool PrintoutWindow::Open(CDocument* doc, CPrintoutForm* printoutForm) {
    CCreateContext context;
    context.m_pCurrentDoc = doc;
    frame = new CFrameWnd;
    if (!frame->Create(nullptr, "Printout", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 840, 640))) return false;
    form = printoutForm;
    if (!form->Create(nullptr, "Form", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, AFX_IDW_PANE_FIRST,
                      &context))
        return false;
    // The active view is the one print commands reach, and it is what PreviewPages later looks
    // for.
    frame->SetActiveView(form);
    frame->RecalcLayout();
    PumpPending();
    return true;
}

void PrintoutWindow::Close() {
    // IsWindow lets Close run after a failed Open or a second time.
    if (frame && ::IsWindow(frame->m_hWnd)) frame->DestroyWindow();
    PumpPending();
}

void ExpectPageHeaders(const std::vector<std::string>& pages, const std::string& title, const char* program,
                       size_t count) {
    // ASSERT_GE returns from the function when pages are too few, so the loop never indexes past
    // the end.
    ASSERT_GE(pages.size(), count);
    for (size_t i = 0; i < count; ++i) {
        const std::string& page = pages[i];
        // Each failure is streamed with the 1-based page; with count 3 the first page must read
        // "Page 1 of 3".
        EXPECT_NE(std::string::npos, page.find(title)) << i + 1;
        // (The PDF's text runs spaces together.)
        EXPECT_NE(std::string::npos, page.find(std::string(program) + " Version 4.05")) << i + 1 << page;
        EXPECT_NE(std::string::npos, page.find("Page " + std::to_string(i + 1) + " of " + std::to_string(count)))
            << i + 1;
    }
}

PreviewPages::PreviewPages(CFrameWnd* frame) {
    CView* active = frame->GetActiveView();
    // A view of another class leaves preview_ null, so IsOpen is false; the other members use
    // preview_ unchecked, so callers test IsOpen first.
    if (active && active->IsKindOf(RUNTIME_CLASS(CPreviewView))) preview_ = static_cast<CPreviewView*>(active);
}

Pixels PreviewPages::Show(const char* picture) {
    // Invalidating without erasing and then UpdateWindow repaints at once, so the capture shows
    // the page now current.
    preview_->Invalidate(FALSE);
    preview_->UpdateWindow();
    Pixels pixels = Pixels::FromWindow(preview_->m_hWnd);
    pixels.SavePng(TestOutputPath(std::string(picture) + ".png"));
    return pixels;
}

// Counts, one per pixel, the pixels inside the first shown page's rectangle, clipped to the
// capture's size, for which `match` holds.
int PreviewPages::CountOnPage(const Pixels& pixels, const std::function<bool(unsigned)>& match) const {
    const CRect page = preview_->GetPageRect(0);
    int n = 0;
    for (int y = page.top; y < page.bottom && y < pixels.height(); ++y)
        for (int x = page.left; x < page.right && x < pixels.width(); ++x) n += match(pixels.At(x, y));
    return n;
}

std::vector<DrawnText> PreviewPages::PageTexts() const {
    const CRect page = PageRect();
    std::vector<DrawnText> onPage;
    // The preview's OnDraw replays into the metafile DC that TextsDrawnBy hands over; Detach keeps
    // the CDC's destructor from freeing a handle it does not own.
    const auto draw = [this](HDC metafile) {
        CDC dc;
        dc.Attach(metafile);
        preview_->OnDraw(&dc);
        dc.Detach();
    };
    for (const DrawnText& text : TextsDrawnBy(draw, nullptr, nullptr, TextWidth::Advances)) {
        // A text counts as on the page when its box's centre is: box (100, 200)-(140, 220) has
        // centre (120, 210).
        const POINT middle = {(text.box.left + text.box.right) / 2, (text.box.top + text.box.bottom) / 2};
        if (page.PtInRect(middle)) onPage.push_back(text);
    }
    return onPage;
}

CRect PreviewPages::PageRect() const { return preview_->GetPageRect(0); }

void PreviewPages::Next(int times) {
    // Each click is followed by a pump so the page has changed before the next click or read.
    for (int i = 0; i < times; ++i) {
        ::SendMessageA(::GetDlgItem(preview_->m_hWnd, AFX_ID_PREVIEW_NEXT), BM_CLICK, 0, 0);
        PumpPending();
    }
}

UINT PreviewPages::CurrentPage() const { return preview_->GetCurrentPage(); }

std::vector<std::string> PreviewPages::BarFaults(const std::string& picture) {
    std::vector<std::string> faults;
    HWND pageButton = ::GetDlgItem(preview_->m_hWnd, AFX_ID_PREVIEW_NUMPAGE);
    // Round 1 checks the bar as opened and presses the page button; round 2 checks the other
    // layout and presses it again, bringing back the first text.
    for (int look = 1; look <= 2; ++look) {
        Show((picture + "-" + std::to_string(look)).c_str());
        for (const std::string& fault : LayoutFaults(preview_->m_hWnd))
            faults.push_back("print preview: " + fault);
        const std::string shown = ControlText(pageButton);
        ::SendMessageA(pageButton, BM_CLICK, 0, 0);
        PumpPending();
        // The button's text must change with each press; an unchanged text counts as a fault.
        if (ControlText(pageButton) == shown)
            faults.push_back("print preview: the page button still reads \"" + shown + "\" once pressed");
    }
    return faults;
}

void PreviewPages::Close() {
    ::SendMessageA(::GetDlgItem(preview_->m_hWnd, AFX_ID_PREVIEW_CLOSE), BM_CLICK, 0, 0);
    PumpPending();
}

bool IsColourful(unsigned rgb) {
    // Grey, white and black have equal channels, so their spread is 0; 0x80C040 spreads 0xC0 -
    // 0x40 = 0x80, above 0x60, and counts as colourful.
    const int r = rgb >> 16, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return std::max({r, g, b}) - std::min({r, g, b}) > 0x60;
}

std::string PrintToPdf(CDocument* doc, const char* titlePrefix, const std::function<void()>& printCommand,
                       std::string* title) {
    const std::string outputDir = PrinterOutputDir();
    // Without an output folder the failure is reported, the empty path returned and `title` left
    // untouched.
    if (outputDir.empty()) {
        ADD_FAILURE() << "no PDF printer in this set-up (TEST_PRINTER_OUTPUT_DIR unset)";
        return "";
    }
    *title = UniqueJobTitle(titlePrefix);
    // The document title names the print job, which is how WaitForPdf finds the PDF.
    doc->SetTitle(title->c_str());
    // The answers are registered before printCommand because the dialogs it opens are modal and
    // would block it.
    ModalDriver::Instance().Answer("Print", IDOK);
    ModalDriver::Instance().Handle("Printing", [](HWND) {});  // the abort box, left alone
    printCommand();
    const std::string pdf = WaitForPdf(outputDir, *title);
    if (pdf.empty()) ADD_FAILURE() << "no PDF named after " << *title << " in " << outputDir;
    return pdf;
}

namespace {

// What `print` draws on a page of the application's printer, as that
// printer measures it; `printable` gets the printable area. False, with
// `fault` said, without a printer.
bool DrawnForPrinter(CWinApp* app, const std::function<void(CDC* dc)>& print, Drawing& drawing, RECT& printable,
                     std::string& fault) {
    // GetPrinterDeviceDefaults fills the dialog's settings with the application's printer and
    // paper; false means there is no printer.
    CPrintDialog printer(FALSE);
    if (!app->GetPrinterDeviceDefaults(&printer.m_pd)) {
        fault = "no printer";
        return false;
    }
    HDC device = printer.CreatePrinterDC();  // the dialog's, which deletes it
    const CString driver = printer.GetDriverName(), name = printer.GetDeviceName();
    // The information context, opened on the same driver, device and settings, is what the drawing
    // is measured against; an empty driver name is passed as null.
    HDC information = ::CreateICA(driver.IsEmpty() ? nullptr : static_cast<LPCSTR>(driver), name, nullptr,
                                  printer.GetDevMode());
    // GetDevMode locked the settings block, so it is unlocked here.
    if (printer.m_pd.hDevMode != nullptr) ::GlobalUnlock(printer.m_pd.hDevMode);
    if (device == nullptr || information == nullptr) {
        if (information != nullptr) ::DeleteDC(information);
        fault = "no DC for the printer " + std::string(name);
        return false;
    }
    drawing = DrawingBy(
        [&](HDC page) {
            CDC dc;
            dc.Attach(page);
            // m_bPrinting makes code that asks IsPrinting draw its printer layout; Detach leaves
            // the metafile to DrawingBy.
            dc.m_bPrinting = TRUE;
            print(&dc);
            dc.Detach();
        },
        device, information);
    // The printable area is the device's HORZRES by VERTRES pixels from the origin. Only the
    // information context is deleted, because the device DC belongs to the dialog.
    printable = {0, 0, ::GetDeviceCaps(device, HORZRES), ::GetDeviceCaps(device, VERTRES)};
    ::DeleteDC(information);
    return true;
}

std::vector<std::string> ShownTexts(const std::vector<DrawnText>& texts) {
    std::vector<std::string> shown;
    for (const DrawnText& text : texts)
        if (text.text.find_first_not_of(' ') != std::string::npos) shown.push_back(text.text);
    return shown;
}

std::string Quoted(const std::vector<std::string>& texts, size_t from) {
    std::string quoted;
    // At most three texts from `from`: with {"a", "b", "c", "d"} and from 1 it gives "b", "c",
    // "d"; from past the end gives "nothing".
    for (size_t i = from; i < texts.size() && i < from + 3; ++i) quoted += (i > from ? ", \"" : "\"") + texts[i] + "\"";
    return quoted.empty() ? "nothing" : quoted;
}

}  // namespace

std::vector<DrawnText> PrintedTexts(CWinApp* app, const std::function<void(CDC* dc)>& print, SIZE* printable) {
    Drawing drawing;
    RECT area = {};
    std::string fault;
    // Without a printer the fault is reported, and both the texts and the printable size come back
    // empty.
    if (!DrawnForPrinter(app, print, drawing, area, fault)) ADD_FAILURE() << fault;
    *printable = {area.right, area.bottom};
    return drawing.texts;
}

std::vector<std::string> PreviewFaults(const PreviewPages& preview, const std::vector<DrawnText>& printed,
                                       SIZE printable) {
    const CRect page = preview.PageRect();
    const std::vector<DrawnText> shown = preview.PageTexts();
    std::vector<std::string> faults = DrawnTextFaults(shown, page);
    // The same texts in the same order: a text laid out otherwise (a legend
    // wrapped elsewhere, a cut word) reads otherwise.
    std::vector<std::string> previewed = ShownTexts(shown), printedTexts = ShownTexts(printed);
    size_t same = 0;
    while (same < previewed.size() && same < printedTexts.size() && previewed[same] == printedTexts[same]) ++same;
    if (same < previewed.size() || same < printedTexts.size()) {
        faults.push_back("the preview shows " + Quoted(previewed, same) + " where the printer prints " +
                         Quoted(printedTexts, same));
        // The check stops here, because the position check below pairs the two lists one to one.
        return faults;
    }
    // Each placed where the printer places it, give or take a pixel and a
    // hundredth of the page.
    if (printable.cx <= 0 || printable.cy <= 0) return faults;
    // This scales printer pixels to preview pixels: a 600-pixel-wide preview page over 4800
    // printer pixels gives 0.125, and the slack is 1 + 600/100 = 7 pixels.
    const double scaleX = double(page.Width()) / printable.cx, scaleY = double(page.Height()) / printable.cy;
    const double slack = 1 + page.Width() / 100.0;
    size_t p = 0;
    for (const DrawnText& text : shown) {
        if (text.text.find_first_not_of(' ') == std::string::npos) continue;
        while (printed[p].text.find_first_not_of(' ') == std::string::npos) ++p;
        const POINT& at = printed[p++].atPixel;
        const double x = page.left + at.x * scaleX, y = page.top + at.y * scaleY;
        if (std::abs(text.atPixel.x - x) > slack || std::abs(text.atPixel.y - y) > slack)
            faults.push_back("the preview shows \"" + text.text + "\" at (" + std::to_string(text.atPixel.x) +
                             ", " + std::to_string(text.atPixel.y) + "), the printer at (" + std::to_string(int(x)) +
                             ", " + std::to_string(int(y)) + ") of the preview's page");
    }
    return faults;
}

std::vector<std::string> PreviewPageFaults(CFrameWnd* frame, CWinApp* app, UINT pageCount,
                                           const std::function<void(CDC* dc, UINT page)>& print,
                                           const std::string& picture) {
    PreviewPages preview(frame);
    // Without a preview nothing is closed, and the only fault is "no preview".
    if (!preview.IsOpen()) return {"no preview"};
    std::vector<std::string> faults;
    for (UINT page = 1; page <= pageCount; ++page) {
        const std::string where = "page " + std::to_string(page) + ": ";
        // The preview must move one page per Next; once it is off, the later pages would be paired
        // wrongly, so the loop stops.
        if (preview.CurrentPage() != page) {
            faults.push_back(where + "the preview shows page " + std::to_string(preview.CurrentPage()));
            break;
        }
        preview.Show((picture + "-" + std::to_string(page)).c_str());
        SIZE printable = {};
        // Each page is drawn again for the printer, so preview and printer see the same callback
        // with the same page.
        const std::vector<DrawnText> printed = PrintedTexts(app, [&](CDC* dc) { print(dc, page); }, &printable);
        for (const std::string& fault : PreviewFaults(preview, printed, printable)) faults.push_back(where + fault);
        preview.Next(1);
    }
    preview.Close();
    return faults;
}

std::vector<std::string> PrintedTextFaults(CWinApp* app, const std::function<void(CDC* dc)>& print) {
    Drawing drawing;
    RECT printable = {};
    std::string fault;
    // Without a printer the only fault says why.
    if (!DrawnForPrinter(app, print, drawing, printable, fault)) return {fault};
    std::vector<std::string> faults = DrawnTextFaults(drawing.texts, printable);
    const std::vector<std::string> table = TableTextFaults(drawing);
    faults.insert(faults.end(), table.begin(), table.end());
    return faults;
}

void ChoosePaperInPrintSetup(const Paper& paper) {
    ModalDriver::Instance().Handle("Print Setup", [&paper](HWND box) {
        // The system dialog's paper list (cmb2): picking an item tells the
        // dialog as a click would.
        HWND list = ::GetDlgItem(box, cmb2);
        // An exact, whole-list search; a paper that is missing is reported, but OK is still
        // pressed so the dialog does not stay open.
        const LRESULT item = ::SendMessageA(list, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(paper.name));
        EXPECT_NE(CB_ERR, item) << "no paper \"" << paper.name << "\" in Print Setup";
        if (item != CB_ERR) {
            ::SendMessageA(list, CB_SETCURSEL, WPARAM(item), 0);
            ::SendMessageA(box, WM_COMMAND, MAKEWPARAM(cmb2, CBN_SELCHANGE), LPARAM(list));
        }
        ModalDriver::PressButton(box, IDOK);
    });
}

// Blanks fold to one space, leading blanks drop out, and one trailing space may stay: "A", soft
// hyphen, newline, two spaces and "B" become "A- B".
std::string PlainText(const std::string& pdfText) {
    std::string plain;
    for (size_t i = 0; i < pdfText.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(pdfText[i]);
        if (c == 0xC2 && i + 1 < pdfText.size() && static_cast<unsigned char>(pdfText[i + 1]) == 0xAD) {
            plain += '-';  // U+00AD in UTF-8
            ++i;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!plain.empty() && plain.back() != ' ') plain += ' ';
        } else {
            plain += static_cast<char>(c);
        }
    }
    return plain;
}

std::vector<std::string> FormLabels(CWnd* form) {
    std::vector<std::string> labels;
    for (HWND child = ::GetWindow(form->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CWnd* field = CWnd::FromHandlePermanent(child);
        // A window with a permanent CPopUpStatic object is skipped; a child with no permanent CWnd
        // gives null and is examined.
        if (field != nullptr && field->IsKindOf(RUNTIME_CLASS(CPopUpStatic))) continue;
        char className[32] = "", text[256] = "";
        ::GetClassNameA(child, className, sizeof className);
        ::GetWindowTextA(child, text, sizeof text);
        const LONG style = ::GetWindowLongA(child, GWL_STYLE);
        const LONG staticType = style & SS_TYPEMASK;
        // Only text statics and group boxes count; edits, combos and picture statics are dropped.
        // Class names are read up to 31 characters and texts up to 255.
        const bool label = lstrcmpiA(className, "static") == 0 &&
                           (staticType == SS_LEFT || staticType == SS_CENTER || staticType == SS_RIGHT);
        const bool caption = lstrcmpiA(className, "button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX;
        std::string trimmed = PlainText(text);
        while (!trimmed.empty() && trimmed.front() == ' ') trimmed.erase(0, 1);
        while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
        if ((label || caption) && !trimmed.empty()) labels.push_back(trimmed);
    }
    return labels;
}

std::vector<std::string> MissingTexts(const std::string& page, const std::vector<std::string>& expected) {
    const auto unspaced = [](const std::string& text) {
        std::string kept = PlainText(text);
        kept.erase(std::remove(kept.begin(), kept.end(), ' '), kept.end());
        return kept;
    };
    // All spaces are removed on both sides, so "Total Length" matches "Total\nLength" and
    // "TotalLength". Any substring matches, including one inside a longer text.
    const std::string plain = unspaced(page);
    std::vector<std::string> missing;
    for (const std::string& text : expected)
        if (plain.find(unspaced(text)) == std::string::npos) missing.push_back(text);
    return missing;
}

}  // namespace testing_harness
