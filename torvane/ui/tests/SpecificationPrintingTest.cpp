// The engine's six-page printout on the test set-up's PDF printer, read back
// with the Unix PDF tools, and in print preview: the header of every page,
// the form's controls, the airflow report, both tables and both graphs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModalDriver.h"
#include "PrintedOutput.h"
#include "WindowHelpers.h"
#include "common/ui/tests/PrintoutForm.h"
#include "torvane/document/tests/TorvaneDocTestSupport.h"
#include "torvane/ui/AppColors.h"
#include "torvane/ui/Chart2dView.h"
#include "torvane/ui/ResultsTableView.h"
#include "torvane/ui/SpecificationPrinting.h"
#include "torvane/ui/tests/ResultPanesFrame.h"

using testing_harness::ModalDriver;
using testing_harness::Pixels;
using namespace torvane;

namespace {

// Builds one engine document from the Chevy 350 set-up, runs its simulation and gives it a unique
// title, then opens the result panes and a printout form on that document; the tests print through
// that form or the panes' table and check the output. SetUp's order matters: the template is
// registered before the document opens, the simulation runs before anything reads its points, and
// the title is set before printing because the PDF is found by that title. Each printing test also
// needs a printer. The last test checks the print dialog set-up without any document.
class SpecificationPrintingTest : public TorvaneDocTest {
protected:
    void SetUp() override {
        // Sets the colour scheme before any window is made, so the preview pixel counts always run
        // against the same scheme.
        AppColorsSetScheme(1);
        docTemplate_ = new CMultiDocTemplate(0, RUNTIME_CLASS(CTorvaneDoc), nullptr, nullptr);
        app_.AddDocTemplate(docTemplate_);
        // Clearing first means the lookup below returns the document this OpenDocumentFile made,
        // not one left from an earlier test.
        TorvaneDocClearLastCreated();
        docTemplate_->OpenDocumentFile(nullptr);
        doc_ = TorvaneDocGetLastCreated();
        ASSERT_NE(nullptr, doc_);
        BuildChevy350(*doc_);
        // Must succeed before the panes or printout open, since the tables and graphs read the
        // simulated points such as GetPowerPoint(0).
        ASSERT_TRUE(doc_->RunSimulation(false, false));
        // The title names the print job, and WaitForPdf finds the PDF by it, so a unique title
        // keeps other runs' PDFs from matching.
        title_ = testing_harness::UniqueJobTitle("Engine");
        doc_->SetTitle(title_.c_str());
        // The second graph shows power and torque.
        panes_ = new ResultPanesFrame(true);
        ASSERT_TRUE(panes_->Open(doc_));
        // A form with a panel, labels, a hidden separator line and a button.
        auto* form = new testing_harness::CPrintoutForm(
            {{"BUTTON", "Short Block", WS_VISIBLE | BS_GROUPBOX, 10, 10, 300, 110, 2001},
             {"STATIC", "Bore:", WS_VISIBLE | SS_LEFT, 20, 34, 80, 16, 2002},
             {"STATIC", "4.000 in", WS_VISIBLE | SS_LEFT, 110, 34, 120, 16, 2003},
             {"STATIC", "Stroke:", WS_VISIBLE | SS_LEFT, 20, 54, 80, 16, 2004},
             {"STATIC", "3.480 in", WS_VISIBLE | SS_LEFT, 110, 54, 120, 16, 2005},
             {"STATIC", "", SS_ETCHEDHORZ, 20, 80, 280, 2, 2006},  // hidden, still printed
             {"BUTTON", "Camshaft Button", WS_VISIBLE | BS_PUSHBUTTON, 20, 90, 120, 22, kCamButton}},
            SpecificationPreparePrinting, [](CDC* dc, UINT page, CView* view) {
                // The same call is made in the preview comparison test, so the printed and
                // previewed pages are drawn alike.
                PrintSpecificationPage(dc, page, view, CPoint(0, 0), *static_cast<CTorvaneDoc*>(view->GetDocument()));
            });
        ASSERT_TRUE(printout_.Open(doc_, form));
    }
    void TearDown() override {
        // The printout closes first; the panes are destroyed only if their window still exists,
        // and PumpPending lets queued messages run before the next test starts.
        printout_.Close();
        if (panes_ && ::IsWindow(panes_->m_hWnd)) panes_->DestroyWindow();
        testing_harness::PumpPending();
    }

    // The push button's id; the first test checks its caption never reaches the paper.
    static constexpr UINT kCamButton = 2127;

    CWinApp app_{"SpecificationPrintingTest"};
    CMultiDocTemplate* docTemplate_ = nullptr;
    CTorvaneDoc* doc_ = nullptr;
    std::string title_;
    ResultPanesFrame* panes_ = nullptr;
    testing_harness::PrintoutWindow printout_;
};

TEST_F(SpecificationPrintingTest, SixPagesComeOutOfThePdfPrinterEachWithItsHeader) {
    TEST_NEEDS_PRINTER();
    const std::string outputDir = testing_harness::PrinterOutputDir();
    // Leaves the abort box to the printing code instead of failing on an unexpected window.
    ModalDriver::Instance().Handle("Printing", [](HWND) {});  // the abort box, left alone
    printout_.form->OnFilePrint();
    const std::string pdf = testing_harness::WaitForPdf(outputDir, title_);
    ASSERT_FALSE(pdf.empty()) << "no PDF named after " << title_ << " in " << outputDir;
    const std::vector<std::string> pages = testing_harness::PdfPageTexts(pdf);
    // Checked before pages[3] is indexed below.
    ASSERT_GE(pages.size(), 6u);
    testing_harness::ExpectPageHeaders(pages, title_, "Torvane", 6);
    // The form: its panel, labels and values, not its button.
    for (const char* text : {"Short Block", "Bore:", "4.000 in", "Stroke:", "3.480 in"})
        EXPECT_NE(std::string::npos, pages[0].find(text)) << text;
    EXPECT_EQ(std::string::npos, pages[0].find("Camshaft Button"));
    // Both tables with the document's first row.
    char power[16];
    // The first power point rounded to a whole number, e.g. 123.6 gives "124"; pages[2] and
    // pages[3] are pages 3 and 4, and the message reports that one-based number.
    snprintf(power, sizeof power, "%.0f", double(doc_->GetPowerPoint(0)));
    for (int page : {2, 3}) {
        EXPECT_NE(std::string::npos, pages[page].find("CALCULATED POWER AND ENGINE PRESSURES")) << page + 1;
        EXPECT_NE(std::string::npos, pages[page].find(power)) << page + 1;
    }
    // Torque on page 3 and Frictional on page 4 tell the two tables apart.
    EXPECT_NE(std::string::npos, pages[2].find("Torque"));
    EXPECT_NE(std::string::npos, pages[3].find("Frictional"));
    // Kept beside the test program for a look.
    testing_harness::KeepPdf(pdf, "printout.pdf");
}

TEST_F(SpecificationPrintingTest, PrintPreviewShowsTheFormAndTheFirstGraph) {
    TEST_NEEDS_PRINTER();
    printout_.form->OnFilePrintPreview();
    testing_harness::PreviewPages preview(printout_.frame);
    ASSERT_TRUE(preview.IsOpen());
    const Pixels first = preview.Show("printout-preview-page1");
    // Counts pixels whose low byte is under 0x80, so white 0xFFFFFF is skipped and black counts;
    // over 100 means page one has ink.
    EXPECT_GT(preview.CountOnPage(first, [](unsigned c) { return (c & 0xFF) < 0x80; }), 100);
    // Four steps from page 1 land on page 5.
    preview.Next(4);
    EXPECT_EQ(5u, preview.CurrentPage());
    // The first graph's red curve on the white page.
    const Pixels fifth = preview.Show("printout-preview-page5");
    // Red means bits above 16 over 0xC0 and the two lower bytes under 0x60: 0xFF2020 passes, white
    // 0xFFFFFF fails.
    const auto red = [](unsigned c) { return (c >> 16) > 0xC0 && ((c >> 8) & 0xFF) < 0x60 && (c & 0xFF) < 0x60; };
    EXPECT_GT(preview.CountOnPage(fifth, red), 20);
    preview.Close();
    // Closing the preview must hand the frame back to the form.
    EXPECT_EQ(printout_.form, printout_.frame->GetActiveView());
}

// Each page the preview shows reads as the printer prints it: the same
// texts, in their places, whole in their cells.
TEST_F(SpecificationPrintingTest, ThePreviewShowsEachPageAsThePrinterPrintsIt) {
    TEST_NEEDS_PRINTER();
    printout_.form->OnFilePrintPreview();
    // An empty list means no page differs; on failure gtest prints every fault found.
    EXPECT_EQ(std::vector<std::string>(),
              testing_harness::PreviewPageFaults(
                  printout_.frame, &app_, kSpecificationPageCount,
                  [&](CDC* dc, UINT page) { PrintSpecificationPage(dc, page, printout_.form, CPoint(0, 0), *doc_); },
                  "printout-preview-as-printed"));
}

TEST_F(SpecificationPrintingTest, TheTablePrintsOnItsOwnThroughThePrintDialog) {
    TEST_NEEDS_PRINTER();
    const std::string outputDir = testing_harness::PrinterOutputDir();
    // The table's print asks through the Print dialog, so it is answered with OK before the
    // command.
    ModalDriver::Instance().Answer("Print", IDOK);
    ModalDriver::Instance().Handle("Printing", [](HWND) {});
    panes_->table->OnFilePrint();
    const std::string pdf = testing_harness::WaitForPdf(outputDir, title_);
    ASSERT_FALSE(pdf.empty()) << "no PDF named after " << title_ << " in " << outputDir;
    const std::vector<std::string> pages = testing_harness::PdfPageTexts(pdf);
    ASSERT_GE(pages.size(), 1u);
    EXPECT_NE(std::string::npos, pages[0].find("CALCULATED POWER AND ENGINE PRESSURES")) << pages[0];
    char torque[16];
    // The torque at index 18 must be printed next to the 11000 heading.
    snprintf(torque, sizeof torque, "%.0f", double(doc_->GetTorquePoint(18)));
    EXPECT_NE(std::string::npos, pages[0].find("11000")) << pages[0];
    EXPECT_NE(std::string::npos, pages[0].find(torque)) << pages[0];
    // Removed, unlike the six-page PDF the first test keeps.
    testing_harness::RemovePdf(pdf);
}

TEST(SpecificationPreparePrintingTest, ThePrintDialogHasSixPagesAndNeitherFileNorSelection) {
    CPrintInfo info;
    // Called on a bare CPrintInfo: the page count and dialog flags come only from this function.
    SpecificationPreparePrinting(&info);
    EXPECT_EQ(6u, info.GetMaxPage());
    EXPECT_TRUE(info.m_pPD->m_pd.Flags & PD_HIDEPRINTTOFILE);
    EXPECT_TRUE(info.m_pPD->m_pd.Flags & PD_NOSELECTION);
}

}  // namespace
