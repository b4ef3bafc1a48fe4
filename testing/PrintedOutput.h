// The test set-up's PDF printer seen from a test: where its files appear,
// waiting for a job's file, reading it with the host's PDF tools (see
// HostCommand.h), and the papers it prints on.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowHelpers.h"

// Ends a test that cannot go on without a printer: skipped outside CI, and
// failed in CI (CI set), where the printer is part of the set-up and its
// absence a fault. Only in a function returning void, like FAIL().
#define END_TEST_WITHOUT_PRINTER(reason)                                                  \
    do {                                                                                  \
        if (::testing_harness::RunningInCi()) FAIL() << "CI has no printer: " << reason; \
        GTEST_SKIP() << reason;                                                           \
    } while (0)

// Ends the test (see above) when the test set-up has no PDF printer.
#define TEST_NEEDS_PRINTER()                                   \
    do {                                                       \
        if (::testing_harness::PrinterOutputDir().empty())     \
            END_TEST_WITHOUT_PRINTER(                          \
                "no PDF printer in this set-up (TEST_PRINTER_OUTPUT_DIR unset)"); \
    } while (0)

namespace testing_harness {

// Whether the tests run in CI (the variable CI is set and not empty).
bool RunningInCi();
// The folder the PDF printer writes to (a Unix path), or empty.
std::string PrinterOutputDir();
// How long a job may take to come out: the printer takes the jobs of all
// the tests that print at once one after another.
constexpr DWORD kPrintedJobWaitMs = 180000;
// The PDF the printer made of the job `name` (its Unix path), or empty when
// none appeared in time. The printer names the file after the job.
std::string WaitForPdf(const std::string& dir, const std::string& name, DWORD timeoutMs = kPrintedJobWaitMs);
// Whether a PDF the printer makes (a Unix path) is whole: the printer
// writes it in place and ends it with the "%%EOF" marker, after which it
// adds nothing.
bool PdfIsComplete(const std::string& pdf);
// Removes a PDF the printer made (a Unix path).
void RemovePdf(const std::string& pdf);
// Moves it beside the test program (TestOutputPath) as `name`, for a person
// to look at.
void KeepPdf(const std::string& pdf, const std::string& name);
// A job name no other test process uses.
std::string UniqueJobName(const std::string& prefix);
// The same of letters and digits only, which a PDF's text keeps as it is
// (a document title printed in the pages' headers).
std::string UniqueJobTitle(const std::string& prefix);
// What pdfinfo says of a PDF (empty on failure, which is reported).
std::string PdfInfo(const std::string& pdf);
// The "Pages:" count of pdfinfo's text, -1 when there is none.
int PdfPageCount(const std::string& info);
// How a page's text is read: laid out as it stands on the page, or in the
// order it was drawn, where the lines of a wrapped label stay together.
enum class PdfTextOrder { Layout, Drawn };
// The text of each page of a PDF (pdftotext -layout or -raw), or nothing on
// failure.
std::vector<std::string> PdfPageTexts(const std::string& pdf, PdfTextOrder order = PdfTextOrder::Layout);
// Page `page` (1-based) of a PDF drawn at `dpi` dots per inch (pdftoppm),
// or an empty picture on failure, which is reported.
Pixels PdfPagePixels(const std::string& pdf, int page, int dpi);

// A paper of the PDF printer: a short name for tests and files, its name in
// the Print Setup dialog's paper list and its size in points.
struct Paper {
    const char* id;
    const char* name;
    int widthPt, heightPt;
};
extern const Paper kPaperA4;
extern const Paper kPaperLetter;
// A test's name for its paper parameter.
std::string PaperParamName(const ::testing::TestParamInfo<const Paper*>& info);

// The PDF has `pageCount` pages of `paper`'s size, and each keeps its ink
// well inside the paper: 0.4 inch from the left, right and bottom edges (the
// body keeps half an inch) and 0.2 inch from the top edge (the header's
// text), so nothing ran off and was cut at an edge. Each page is kept as
// `name`-<page>.png beside the test program, for a look.
void ExpectPagesInsidePaper(const std::string& pdf, int pageCount, const Paper& paper, const std::string& name);

}  // namespace testing_harness
