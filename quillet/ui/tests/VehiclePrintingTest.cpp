// The vehicle's five-page printout of a run in the running program, on the
// test set-up's PDF printer and in print preview: every page's header, the
// form's texts without its buttons, the results table and the three graphs;
// and the real form and table on each paper a user may choose in Print
// Setup, every line and column on the paper.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "LegendBox.h"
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

// The graphs' legends of a vehicle whose name is short, of middle length
// (on A4 the first graph's legend fits one row in the printer's font, where
// the screen's font would take two) or long (two rows), with and without
// blanks, printed on each paper and shown in print preview: on every graph
// page each legend stands whole in its closed frame, clear of its lines,
// and the frame inside the chart. The names start with a tag unique to the
// case, of letters and digits of fixed widths, that names the printer's file.
struct LegendName {
    const char* kind;
    const char* afterTag;
};
const LegendName kLegendNames[] = {
    {"Short", "-car.qlt"},
    {"ShortWithBlanks", " car.qlt"},
    {"Middle", "-my-car.qlt"},
    {"MiddleWithBlanks", " my car.qlt"},
    {"Long", "-drag-strip-session-2-powerglide-eighth-mile-street-car.qlt"},
    {"LongWithBlanks", " drag strip session 2 powerglide eighth mile street car.qlt"},
};
enum class LegendPage { Printed, Previewed };

using LegendCase = std::tuple<LegendName, const testing_harness::Paper*, LegendPage>;

class VehicleLegendTest : public RunningQuilletTest, public ::testing::WithParamInterface<LegendCase> {
protected:
    // Where a graph page's chart stands: a square of the printable area less
    // an inch, half an inch into it, in the printer's pixels from the
    // printable area's corner.
    struct Printer {
        int ppiX, ppiY, offsetX, offsetY, printableX, printableY;
        RECT square;
    };
    static Printer TheAppsPrinter() {
        CPrintDialog dialog(FALSE);
        Printer printer = {};
        if (!AfxGetApp()->GetPrinterDeviceDefaults(&dialog.m_pd)) {
            ADD_FAILURE() << "no printer";
            return printer;
        }
        HDC dc = dialog.CreatePrinterDC();  // the dialog's, which deletes it
        printer.ppiX = ::GetDeviceCaps(dc, LOGPIXELSX), printer.ppiY = ::GetDeviceCaps(dc, LOGPIXELSY);
        printer.offsetX = ::GetDeviceCaps(dc, PHYSICALOFFSETX), printer.offsetY = ::GetDeviceCaps(dc, PHYSICALOFFSETY);
        printer.printableX = ::GetDeviceCaps(dc, HORZRES), printer.printableY = ::GetDeviceCaps(dc, VERTRES);
        const int side = std::min(::GetDeviceCaps(dc, PHYSICALWIDTH) - 2 * (printer.offsetX + printer.ppiX),
                                  ::GetDeviceCaps(dc, PHYSICALHEIGHT) - 2 * (printer.offsetY + printer.ppiY));
        printer.square = {printer.ppiX / 2, printer.ppiY / 2, printer.ppiX / 2 + side, printer.ppiY / 2 + side};
        return printer;
    }
    // The square scaled by (sx, sy) and moved by (dx, dy).
    static RECT Scaled(const RECT& square, double sx, double sy, double dx, double dy) {
        return {LONG(dx + square.left * sx), LONG(dy + square.top * sy), LONG(dx + square.right * sx),
                LONG(dy + square.bottom * sy)};
    }
};

TEST_P(VehicleLegendTest, EveryGraphPagesLegendStandsWholeInItsFrameInsideTheChart) {
    TEST_NEEDS_PRINTER();
    const auto& [name, paper, page] = GetParam();
    RunStreetCar(1320);
    char tag[16];
    // Seven characters, as the names' lengths are what the cases vary; the two
    // shards print side by side as the same process id of two Wine servers,
    // so the number comes from a name no other test process uses.
    const size_t number = std::hash<std::string>{}(testing_harness::UniqueJobName("zq")) % 100000;
    snprintf(tag, sizeof tag, "zq%05lu", static_cast<unsigned long>(number));
    const std::string title = tag + std::string(name.afterTag);
    doc_->SetTitle(title.c_str());
    testing_harness::ChoosePaperInPrintSetup(*paper);
    FrameCommand(ID_FILE_PRINT_SETUP);
    const Printer printer = TheAppsPrinter();
    const std::string picture = std::string("vehicle-legend-") + name.kind + "-" + paper->id +
                                (page == LegendPage::Printed ? "-printed" : "-previewed");

    if (page == LegendPage::Printed) {
        testing_harness::ModalDriver::Instance().Answer("Print", IDOK);
        testing_harness::ModalDriver::Instance().Handle("Printing", [](HWND) {});  // the abort box, left alone
        FrameCommand(ID_FILE_PRINT);
        const std::string pdf = testing_harness::WaitForPdf(testing_harness::PrinterOutputDir(), tag);
        ASSERT_FALSE(pdf.empty()) << "no PDF named after " << tag;
        // The paper's picture at 150 dpi; the printer's pixels count from
        // the printable area's corner.
        constexpr int kDpi = 150;
        const double sx = double(kDpi) / printer.ppiX, sy = double(kDpi) / printer.ppiY;
        const RECT chart = Scaled(printer.square, sx, sy, printer.offsetX * sx, printer.offsetY * sy);
        for (int graphPage = 3; graphPage <= 5; ++graphPage) {
            const Pixels pixels = testing_harness::PdfPagePixels(pdf, graphPage, kDpi);
            pixels.SavePng(testing_harness::TestOutputPath(picture + "-" + std::to_string(graphPage) + ".png"));
            EXPECT_EQ(std::vector<std::string>(), testing_harness::LegendFaults(pixels, chart))
                << "page " << graphPage << " of \"" << title << "\"";
        }
        testing_harness::RemovePdf(pdf);
        return;
    }

    FrameCommand(ID_FILE_PRINT_PREVIEW);
    testing_harness::PreviewPages preview(Child());
    ASSERT_TRUE(preview.IsOpen());
    preview.Next(2);
    for (int graphPage = 3; graphPage <= 5; ++graphPage) {
        ASSERT_EQ(UINT(graphPage), preview.CurrentPage());
        const Pixels pixels = preview.Show((picture + "-" + std::to_string(graphPage)).c_str());
        const CRect shown = preview.PageRect();
        const RECT chart = Scaled(printer.square, double(shown.Width()) / printer.printableX,
                                  double(shown.Height()) / printer.printableY, shown.left, shown.top);
        EXPECT_EQ(std::vector<std::string>(), testing_harness::LegendFaults(pixels, chart))
            << "page " << graphPage << " of \"" << title << "\"";
        // The texts drawn over the legend, as wide as the preview sets their
        // letters, inside its frame.
        testing_harness::LegendFrame frame;
        if (testing_harness::FindLegendFrame(pixels, chart, frame)) {
            for (const testing_harness::DrawnText& text : preview.PageTexts()) {
                RECT over;
                if (!::IntersectRect(&over, &text.box, &frame.outer)) continue;
                EXPECT_TRUE(text.box.left >= frame.inner.left && text.box.right <= frame.inner.right + 1 &&
                            text.box.top >= frame.inner.top && text.box.bottom <= frame.inner.bottom + 1)
                    << "page " << graphPage << ": \"" << text.text << "\" at (" << text.box.left << ", "
                    << text.box.top << ")-(" << text.box.right << ", " << text.box.bottom
                    << ") leaves the legend's frame";
            }
        }
        preview.Next(1);
    }
    preview.Close();
}

INSTANTIATE_TEST_SUITE_P(
    NamesPapersAndPages, VehicleLegendTest,
    ::testing::Combine(::testing::ValuesIn(kLegendNames),
                       ::testing::Values(&testing_harness::kPaperA4, &testing_harness::kPaperLetter),
                       ::testing::Values(LegendPage::Printed, LegendPage::Previewed)),
    [](const ::testing::TestParamInfo<LegendCase>& info) {
        return std::string(std::get<0>(info.param).kind) + "_" + std::get<1>(info.param)->id +
               (std::get<2>(info.param) == LegendPage::Printed ? "_Printed" : "_Previewed");
    });

TEST(VehiclePreparePrintingTest, ThePrintDialogHasFivePagesAndNeitherFileNorSelection) {
    CPrintInfo info;
    VehiclePreparePrinting(&info);
    EXPECT_EQ(5u, info.GetMaxPage());
    EXPECT_TRUE(info.m_pPD->m_pd.Flags & PD_HIDEPRINTTOFILE);
    EXPECT_TRUE(info.m_pPD->m_pd.Flags & PD_NOSELECTION);
}

}  // namespace

}  // namespace quillet
