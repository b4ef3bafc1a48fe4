// The vehicle's five-page printout of a run in the running program, on the
// test set-up's PDF printer and in print preview: every page's header, the
// form's texts without its buttons, the results table and the three graphs;
// and the real form and table on each paper a user may choose in Print
// Setup, every line and column on the paper.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ModalDriver.h"
#include "PrintedOutput.h"
#include "WindowHelpers.h"
#include "common/ui/tests/PrintoutForm.h"
#include "quillet/document/QuilletDoc.h"
#include "quillet/ui/VehiclePrinting.h"
#include "quillet/ui/tests/RunningQuilletTest.h"

namespace quillet {

namespace {

using testing_harness::ModalDriver;
using testing_harness::Pixels;

class VehiclePrintingTest : public RunningQuilletTest {
protected:
    void SetUp() override {
        RunningQuilletTest::SetUp();
        RunStreetCar(1320);
        title_ = testing_harness::UniqueJobTitle("Vehicle");
        doc_->SetTitle(title_.c_str());
        // A form with a panel, a label and its value, and the two buttons
        // that are not printed.
        auto* form = new testing_harness::CPrintoutForm(
            {{"BUTTON", "  VEHICLE ", WS_VISIBLE | BS_GROUPBOX, 10, 10, 300, 90, 1005},
             {"STATIC", "Vehicle Weight:", WS_VISIBLE | SS_LEFT, 20, 34, 100, 16, 2001},
             {"STATIC", "3727.0 lbs", WS_VISIBLE | SS_LEFT, 130, 34, 120, 16, 2002},
             {"BUTTON", "Power Curve Button", WS_VISIBLE | BS_PUSHBUTTON, 20, 60, 130, 22, 1860},
             {"BUTTON", "Traction Button", WS_VISIBLE | BS_PUSHBUTTON, 160, 60, 130, 22, 1861}},
            VehiclePreparePrinting, [](CDC* dc, UINT page, CView* view) {
                PrintVehiclePage(dc, page, view, CPoint(0, 0), *static_cast<CQuilletDoc*>(view->GetDocument()));
            });
        ASSERT_TRUE(printout_.Open(doc_, form));
    }
    void TearDown() override { printout_.Close(); }

    std::string title_;
    testing_harness::PrintoutWindow printout_;
};

TEST_F(VehiclePrintingTest, FivePagesComeOutOfThePdfPrinterEachWithItsHeader) {
    TEST_NEEDS_PRINTER();
    const std::string outputDir = testing_harness::PrinterOutputDir();
    ModalDriver::Instance().Handle("Printing", [](HWND) {});  // the abort box, left alone
    printout_.form->OnFilePrint();
    const std::string pdf = testing_harness::WaitForPdf(outputDir, title_);
    ASSERT_FALSE(pdf.empty()) << "no PDF named after " << title_ << " in " << outputDir;
    const std::vector<std::string> pages = testing_harness::PdfPageTexts(pdf);
    ASSERT_EQ(5u, pages.size());
    testing_harness::ExpectPageHeaders(pages, title_, "Quillet", 5);
    // The form without its buttons.
    for (const char* text : {"VEHICLE", "Vehicle Weight:", "3727.0 lbs"})
        EXPECT_NE(std::string::npos, pages[0].find(text)) << text;
    EXPECT_EQ(std::string::npos, pages[0].find("Power Curve Button"));
    EXPECT_EQ(std::string::npos, pages[0].find("Traction Button"));
    // The results table with the run's elapsed time.
    char et[32];
    snprintf(et, sizeof et, "%.3f secs", double(doc_->GetResults().elapsedTime));
    // (The title's hyphen comes back as a soft hyphen.)
    for (const char* text : {"Vehicle Performance", "1/4 Mile", "Track Data", "Engine Power Curve",
                             static_cast<const char*>(et)})
        EXPECT_NE(std::string::npos, pages[1].find(text)) << text;
    // The graphs print as pictures: each page holds curves in colour.
    for (int page = 3; page <= 5; ++page) {
        const Pixels pixels = testing_harness::PdfPagePixels(pdf, page, 40);
        int coloured = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) coloured += testing_harness::IsColourful(pixels.At(x, y));
        EXPECT_GT(coloured, 100) << page;
    }
    testing_harness::KeepPdf(pdf, "vehicle-printout.pdf");
}

TEST_F(VehiclePrintingTest, PrintPreviewShowsTheHeaderAndAGraphsCurves) {
    TEST_NEEDS_PRINTER();
    printout_.form->OnFilePrintPreview();
    testing_harness::PreviewPages preview(printout_.frame);
    ASSERT_TRUE(preview.IsOpen());
    const Pixels first = preview.Show("vehicle-preview-page1");
    EXPECT_GT(preview.CountOnPage(first, [](unsigned c) { return (c & 0xFF) < 0x80; }), 100);
    preview.Next(3);
    EXPECT_EQ(4u, preview.CurrentPage());
    // The second graph's curves in colour on the white page.
    const Pixels fourth = preview.Show("vehicle-preview-page4");
    EXPECT_GT(preview.CountOnPage(fourth, testing_harness::IsColourful), 20);
    preview.Close();
    EXPECT_EQ(printout_.form, printout_.frame->GetActiveView());
}

// Each page the preview shows reads as the printer prints it: the same
// texts, in their places, whole in their cells; a graph's legend wrapped as
// on paper.
TEST_F(VehiclePrintingTest, ThePreviewShowsEachPageAsThePrinterPrintsIt) {
    TEST_NEEDS_PRINTER();
    // A name long enough that the legends, which carry it, wrap.
    doc_->SetTitle("drag-strip-session-2-powerglide-eighth-mile-street-car.qlt");
    printout_.form->OnFilePrintPreview();
    EXPECT_EQ(std::vector<std::string>(),
              testing_harness::PreviewPageFaults(
                  printout_.frame, AfxGetApp(), kVehiclePageCount,
                  [&](CDC* dc, UINT page) { PrintVehiclePage(dc, page, printout_.form, CPoint(0, 0), *doc_); },
                  "vehicle-preview-as-printed"));
}

class VehiclePrintoutPaperTest : public RunningQuilletTest,
                                 public ::testing::WithParamInterface<const testing_harness::Paper*> {};

CString Format(const char* format, float value) {
    CString text;
    text.Format(format, double(value));
    return text;
}

TEST_P(VehiclePrintoutPaperTest, EveryLineOfTheFormAndEveryTableColumnLieOnThePaper) {
    TEST_NEEDS_PRINTER();
    const testing_harness::Paper& paper = *GetParam();
    RunStreetCar(1320);
    // The program keeps its printer between tests: each picks its paper.
    testing_harness::ChoosePaperInPrintSetup(paper);
    FrameCommand(ID_FILE_PRINT_SETUP);
    // A title long enough that the graphs' legends, which name the vehicle,
    // are wider than the graphs.
    std::string title;
    const std::string pdf =
        testing_harness::PrintToPdf(doc_, "VehicleWithALongTitle", [] { FrameCommand(ID_FILE_PRINT); }, &title);
    ASSERT_FALSE(pdf.empty());
    const std::string name = std::string("vehicle-printout-") + paper.id;
    testing_harness::ExpectPagesInsidePaper(pdf, 5, paper, name);
    const std::vector<std::string> pages = testing_harness::PdfPageTexts(pdf);
    ASSERT_EQ(5u, pages.size());
    testing_harness::ExpectPageHeaders(pages, title, "Quillet", 5);

    // Every caption and label of the form, the last panels' included.
    auto* form = dynamic_cast<CWnd*>(doc_->GetFormView());
    ASSERT_NE(nullptr, form);
    const std::vector<std::string> labels = testing_harness::FormLabels(form);
    ASSERT_GT(labels.size(), 50u);
    EXPECT_EQ(std::vector<std::string>(), testing_harness::MissingTexts(pages[0], labels)) << pages[0];

    // Every block's heads, and the last row of each up to its last column.
    const TrackRow& finish = doc_->GetResults().GetTrackRow(kRaceTrackRowCount - 1);
    const CPowerCurve& curve = doc_->powerCurve;
    std::vector<std::string> expected = {
        "Vehicle Performance - 1/4 Mile", "Race Results", "Time in Gear", "seconds",
        "Track Data", "Distance", "Time", "Speed", "Engine", "Accel", "Tire", "Drag", "Clutch",
        "feet", "secs.", "mph", "rpm", "g's", "lbs",
        "Engine Power Curve", "Power", "Torque", "hp", "lb-ft"};
    for (const CString& cell :
         {Format("%.0f", finish.distance), Format("%.3f", finish.time), Format("%.1f", finish.speed),
          Format("%.0f", finish.engineRpm), Format("%.2f", finish.acceleration), Format("%.1f", finish.tyreSpeed),
          Format("%.1f", finish.resistance), Format("%.0f", finish.clutchRpm), Format("%.0f", curve.GetRpm(25)),
          Format("%.0f", curve.GetPower(25)), Format("%.0f", curve.GetTorque(25))})
        expected.emplace_back(cell);
    EXPECT_EQ(std::vector<std::string>(), testing_harness::MissingTexts(pages[1], expected)) << pages[1];
    testing_harness::KeepPdf(pdf, name + ".pdf");
}

INSTANTIATE_TEST_SUITE_P(Papers, VehiclePrintoutPaperTest,
                         ::testing::Values(&testing_harness::kPaperA4, &testing_harness::kPaperLetter),
                         testing_harness::PaperParamName);

TEST(VehiclePreparePrintingTest, ThePrintDialogHasFivePagesAndNeitherFileNorSelection) {
    CPrintInfo info;
    VehiclePreparePrinting(&info);
    EXPECT_EQ(5u, info.GetMaxPage());
    EXPECT_TRUE(info.m_pPD->m_pd.Flags & PD_HIDEPRINTTOFILE);
    EXPECT_TRUE(info.m_pPD->m_pd.Flags & PD_NOSELECTION);
}

}  // namespace

}  // namespace quillet
