// What the printout tests of both programs share: a form of a few controls
// that prints a document's pages through the program's page printer, in a
// visible frame of its own; a job title the PDF's text keeps; the page
// header check; driving the print preview; and choosing the paper in Print
// Setup.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DrawnText.h"
#include "PrintedOutput.h"
#include "WindowHelpers.h"
#include "framework/Framework.h"

namespace testing_harness {

struct FormControl {
    const char* windowClass;
    const char* text;
    DWORD style;  // WS_CHILD is added
    int x, y, width, height;
    UINT id;
};

// A form view holding `controls` whose printing is the program's: `prepare`
// sets up the print information (the job then goes straight to the
// printer), `print` prints page `page` of the form's document.
class CPrintoutForm : public CView {
public:
    using Prepare = std::function<void(CPrintInfo*)>;
    using Print = std::function<void(CDC*, UINT page, CView* form)>;
    CPrintoutForm(std::vector<FormControl> controls, Prepare prepare, Print print);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    DECLARE_MESSAGE_MAP()

private:
    std::vector<FormControl> controls_;
    Prepare prepare_;
    Print print_;
};

// A visible frame whose pane is the form, on `doc`.
struct PrintoutWindow {
    bool Open(CDocument* doc, CPrintoutForm* form);
    void Close();

    CFrameWnd* frame = nullptr;
    CPrintoutForm* form = nullptr;
};

// Each of the first `count` pages carries the job title, "<program> Version
// 4.05" and "Page i of `count`".
void ExpectPageHeaders(const std::vector<std::string>& pages, const std::string& title, const char* program,
                       size_t count);

// The print preview that replaced the form in its frame.
class PreviewPages {
public:
    explicit PreviewPages(CFrameWnd* frame);
    bool IsOpen() const { return preview_ != nullptr; }
    // The preview's pixels, also saved as `picture`.png beside the program.
    Pixels Show(const char* picture);
    // Pixels of the shown page that `match`.
    int CountOnPage(const Pixels& pixels, const std::function<bool(unsigned)>& match) const;
    // The texts the preview draws on its (first) shown page, as wide as it
    // sets their letters (TextWidth::Advances), in the preview window's
    // pixels; and where that page lies.
    std::vector<DrawnText> PageTexts() const;
    CRect PageRect() const;
    // "Next Page" pressed `times` times.
    void Next(int times);
    UINT CurrentPage() const;
    // What does not read whole in the button bar (LayoutFaults) as it
    // opened, and with its page button pressed once to show its other text;
    // then pressed again. The preview is kept as `<picture>-1.png` and
    // `<picture>-2.png` beside the program.
    std::vector<std::string> BarFaults(const std::string& picture);
    void Close();

private:
    CPreviewView* preview_ = nullptr;
};

// Neither white, black nor grey.
bool IsColourful(unsigned rgb);

// Prints `doc` on the PDF printer as a user does: titles it uniquely from
// `titlePrefix` (the job's and the PDF's name, kept in `title`), then
// `printCommand` gives the program its Print command, whose print dialog
// gets OK. Returns the PDF's path, or empty (reported) when none came.
std::string PrintToPdf(CDocument* doc, const char* titlePrefix, const std::function<void()>& printCommand,
                       std::string* title);

// The texts `print` draws on one page for the application's printer and
// paper, as that printer measures them, in its pixels; `printable` gets the
// size of the printable area. The page is drawn into a metafile of the
// printer, not printed. Nothing (reported) without a printer.
std::vector<DrawnText> PrintedTexts(CWinApp* app, const std::function<void(CDC* dc)>& print, SIZE* printable);

// Where the page the preview shows differs from the printer's page of
// `printed` texts (PrintedTexts) on `printable`: a text that the one shows
// and the other does not, a text more than a little away from its place on
// the printer's page scaled to the preview's, and the preview's texts that
// do not read whole in their cells and on the page (DrawnTextFaults).
std::vector<std::string> PreviewFaults(const PreviewPages& preview, const std::vector<DrawnText>& printed,
                                       SIZE printable);

// PreviewFaults of each page of the preview open in `frame`, from the first
// to the last of `pageCount`, against the page `print` draws for the
// application's printer; each fault names its page, and each page is kept
// as `<picture>-<page>.png`. The preview is closed at the end.
std::vector<std::string> PreviewPageFaults(CFrameWnd* frame, CWinApp* app, UINT pageCount,
                                           const std::function<void(CDC* dc, UINT page)>& print,
                                           const std::string& picture);

// The faults (DrawnTextFaults, TableTextFaults) of the texts `print` draws
// on one page for the application's printer and paper, as that printer
// measures them: each text whole inside its cell, inside the printable
// area, clear of the others and apart from its neighbours on its line, and
// inside the rules of its table. The page is drawn into a metafile of the
// printer, not printed.
std::vector<std::string> PrintedTextFaults(CWinApp* app, const std::function<void(CDC* dc)>& print);

// The next Print Setup dialog gets `paper` picked from its paper list, as a
// user picks it, and OK.
void ChoosePaperInPrintSetup(const Paper& paper);

// pdftotext's text of a page made comparable with the program's texts: soft
// hyphens back to hyphens, each run of blanks one space.
std::string PlainText(const std::string& pdfText);

// The texts a specification form shows of its own: its panels' captions
// and its labels (not the fields' values), trimmed.
std::vector<std::string> FormLabels(CWnd* form);

// The texts of `expected` that `page` (pdftotext's text) lacks, compared as
// PlainText without its spaces: a label wrapped on two lines, where its
// text may have no space, reads whole in the order the page was drawn.
std::vector<std::string> MissingTexts(const std::string& page, const std::vector<std::string>& expected);

}  // namespace testing_harness
