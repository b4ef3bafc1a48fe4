// Charts in real windows: the owner's drawing over the chart after each
// paint (zones that keep the curves visible), mapping before the first
// paint, repaint batching, and printing into the PDF printer (whose page
// the host's PDF tools turn back into pixels).
#include <gtest/gtest.h>
#include <windows.h>

#include <commdlg.h>

#include <cstdlib>
#include <string>

#include "ChartPictures.h"
#include "OwnerWindow.h"
#include "PrintedOutput.h"

using namespace zel2d_test;
using testing_harness::PumpPending;
using testing_harness::PumpUntil;

namespace {

constexpr COLORREF kRed = 0x0000FF, kBlue = 0xFF0000, kZone = 0xBDF3FF;

// Windows of the class are made before their charts, as the programs do; the
// library linked statically registers the class here.
const bool g_class_registered = zel2d_core::RegisterChartClass(GetModuleHandleA(nullptr));

// Two crossing curves over 0..10, fixed margins.
struct TwoCurveChart {
    Chart chart{ZelCreate()};
    Data data{ZelDataCreate(ZEL2D_DATA_OWN_X, 2, 11)};
    TwoCurveChart() {
        for (int i = 0; i <= 10; ++i) {
            ZelDataSetXElement(data.get(), 0, i, i);
            ZelDataSetYElement(data.get(), 0, i, i);
            ZelDataSetXElement(data.get(), 1, i, i);
            ZelDataSetYElement(data.get(), 1, i, 10 - i);
        }
        ZelStyle red = {ZEL2D_LINE_SOLID, 0, int(kRed), 2, 0, 0, 0}, blue = {ZEL2D_LINE_SOLID, 0, int(kBlue), 2, 0, 0, 0};
        ZelSetNthDataStyle(chart.get(), 0, &red);
        ZelSetNthDataStyle(chart.get(), 1, &blue);
        zel2d::SetValues(chart.get(), zel2d::DATA(data.get()), zel2d::X_MIN(0), zel2d::X_MAX(10), zel2d::Y_MIN(0),
                         zel2d::Y_MAX(10), zel2d::PLOT_BACKGROUND(0xFFFFFF), zel2d::MARGIN_LEFT(60),
                         zel2d::MARGIN_TOP(30), zel2d::MARGIN_RIGHT(40), zel2d::MARGIN_BOTTOM(60),
                         zel2d::X_TITLE("Zone Chart"));
    }
};

// The owner's zone from x 3 to 6 across the plot: null pen, R2_MASKPEN and
// a rectangle whose right and bottom edges take one more pixel.
void PaintZone(ZELCHART chart, HDC dc) {
    double y_min = 0, y_max = 0;
    ZelGetValues(chart, ZEL2D_Y_MIN, &y_min, ZEL2D_Y_MAX, &y_max, 0);
    POINT top_left, bottom_right;
    if (!ZelUnmap(chart, 1, 3, y_max, &top_left) || !ZelUnmap(chart, 1, 6, y_min, &bottom_right)) return;
    HBRUSH brush = CreateSolidBrush(kZone);
    HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
    HGDIOBJ old_brush = SelectObject(dc, brush);
    const int old_rop = SetROP2(dc, R2_MASKPEN);
    Rectangle(dc, top_left.x, top_left.y, bottom_right.x + 1, bottom_right.y + 1);
    SetROP2(dc, old_rop);
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(brush);
}

}  // namespace

TEST(ChartWindow, TheOwnerPaintsAZoneBehindTheCurvesOnTheAfterPaintMessage) {
    OwnerWindow owner(700, 560);
    HWND window = owner.CreateChartWindow(640, 480);
    ASSERT_NE(window, nullptr);
    TwoCurveChart c;
    ASSERT_EQ(ZelAttachWindow(c.chart.get(), window), 1);
    HWND reported = nullptr;
    DWORD dc_kind = 0;
    owner.OnPainted([&](HWND from, HDC dc) {
        reported = from;
        dc_kind = GetObjectType(dc);
        PaintZone(c.chart.get(), dc);
    });
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    ASSERT_TRUE(PumpUntil([&] { return owner.painted() > 0; }, 3000));
    EXPECT_EQ(reported, window);
    EXPECT_EQ(dc_kind, DWORD(OBJ_MEMDC));  // the off-screen picture, before it reaches the screen
    const Pixels pixels = Pixels::FromWindow(window);
    SavePicture(pixels, "zel2d_zone_window");
    auto at = [&](double x, double y) {
        const POINT p = PixelOf(c.chart.get(), x, y);
        return pixels.At(p.x, p.y);
    };
    const unsigned zone = Rgb(kZone);
    EXPECT_EQ(at(4, 8), zone);        // white plot inside the zone takes its colour
    EXPECT_EQ(at(1, 5), 0xFFFFFFu);   // outside the zone it stays white
    EXPECT_EQ(at(8, 5), 0xFFFFFFu);
    EXPECT_EQ(at(4, 4), Rgb(kRed));   // red AND the zone colour is still red
    EXPECT_EQ(at(4, 6), Rgb(kBlue & kZone));  // blue masked by the zone: still a dark blue
    EXPECT_EQ(at(8, 2), Rgb(kBlue));  // outside the zone the curve is untouched
    DestroyWindow(window);
}

TEST(ChartWindow, UnmapAnswersBeforeTheFirstPaintAsDuringIt) {
    OwnerWindow owner(700, 560);
    HWND window = owner.CreateChartWindow(600, 400);
    TwoCurveChart c;
    ZelAttachWindow(c.chart.get(), window);
    zel2d::SetValues(c.chart.get(), zel2d::AUTO_MARGIN_RIGHT(1), zel2d::AUTO_MARGIN_TOP(1));
    POINT before = {}, during = {};
    ASSERT_EQ(ZelUnmap(c.chart.get(), 1, 5, 5, &before), 1);
    owner.OnPainted([&](HWND, HDC) { ZelUnmap(c.chart.get(), 1, 5, 5, &during); });
    UpdateWindow(window);
    ASSERT_TRUE(PumpUntil([&] { return owner.painted() > 0; }, 3000));
    EXPECT_EQ(during.x, before.x);
    EXPECT_EQ(during.y, before.y);
    // Mid-range in a 600 x 400 window.
    EXPECT_GT(before.x, 200);
    EXPECT_LT(before.x, 400);
    DestroyWindow(window);
}

TEST(ChartWindow, APropertyChangeRepaintsOnlyTheChartAndDrawingOffHoldsIt) {
    OwnerWindow owner(700, 560);
    HWND window = owner.CreateChartWindow(600, 400);
    TwoCurveChart c;
    ZelAttachWindow(c.chart.get(), window);
    auto settle = [&] {
        UpdateWindow(owner.window());
        UpdateWindow(window);
        PumpPending();
    };
    auto needs_paint = [](HWND w) { return GetUpdateRect(w, nullptr, FALSE) != FALSE; };
    settle();
    ASSERT_FALSE(needs_paint(window));
    zel2d::SetValues(c.chart.get(), zel2d::Y_MAX(12));
    EXPECT_TRUE(needs_paint(window));
    EXPECT_FALSE(needs_paint(owner.window()));
    settle();
    zel2d::SetValues(c.chart.get(), zel2d::DRAWING(0));
    zel2d::SetValues(c.chart.get(), zel2d::Y_MAX(14), zel2d::X_TITLE("Batch"));
    EXPECT_FALSE(needs_paint(window));
    zel2d::SetValues(c.chart.get(), zel2d::DRAWING(1));
    EXPECT_TRUE(needs_paint(window));
    EXPECT_FALSE(needs_paint(owner.window()));
    DestroyWindow(window);
}

TEST(ChartWindow, SurvivesItsChartGoingFirstAndAZeroSize) {
    OwnerWindow owner(400, 300);
    HWND window = owner.CreateChartWindow(300, 200);
    ZELCHART chart = ZelCreate();
    ZelAttachWindow(chart, window);
    // The owner destroys the chart while the chart is telling it about a paint.
    owner.OnPainted([&](HWND, HDC) { ZelDestroy(chart); });
    UpdateWindow(window);
    PumpUntil([&] { return owner.painted() > 0; }, 3000);
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);  // paints as a bare window
    EXPECT_EQ(owner.painted(), 1);
    // A chart in a window of no size draws nothing and maps nothing.
    Chart sized(ZelCreate());
    MoveWindow(window, 0, 0, 0, 0, TRUE);
    ZelAttachWindow(sized.get(), window);
    UpdateWindow(window);
    PumpPending();
    POINT p;
    EXPECT_EQ(ZelUnmap(sized.get(), 1, 0.5, 0.5, &p), 0);
    // Not a chart window: refused.
    EXPECT_EQ(ZelAttachWindow(sized.get(), owner.window()), 0);
    DestroyWindow(window);
}

TEST(ChartWindow, PrintsThroughPaintWithThePrintersDc) {
    TEST_NEEDS_PRINTER();
    PRINTDLGA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    if (!PrintDlgA(&dialog) || !dialog.hDC) END_TEST_WITHOUT_PRINTER("no default printer");
    HDC printer = dialog.hDC;

    OwnerWindow owner(700, 560);
    HWND window = owner.CreateChartWindow(640, 480);
    TwoCurveChart c;
    ZelAttachWindow(c.chart.get(), window);
    // As the programs print: a 600 x 600 layout on the page.
    zel2d::SetValues(c.chart.get(), zel2d::GRAPH_WIDTH(600), zel2d::GRAPH_HEIGHT(600));
    DWORD painted_kind = 0;
    int painted_mode = 0;
    POINT corner = {-1, -1};
    owner.OnPainted([&](HWND, HDC dc) {
        painted_kind = GetObjectType(dc);
        painted_mode = GetMapMode(dc);
        ZelUnmap(c.chart.get(), 1, 10, 0, &corner);
        PaintZone(c.chart.get(), dc);
    });

    // The job's name, which the printer names its file after, is this
    // test run's own.
    const std::string job = testing_harness::UniqueJobName("zelplot2d-zone-chart");
    DOCINFOA doc = {};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = job.c_str();
    ASSERT_GT(StartDocA(printer, &doc), 0);
    StartPage(printer);
    SetMapMode(printer, MM_ANISOTROPIC);
    SetWindowExtEx(printer, 600, 600, nullptr);
    const int side = std::min(GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES));
    SetViewportExtEx(printer, side, side, nullptr);
    SendMessageA(window, WM_PAINT, WPARAM(printer), 0);
    EndPage(printer);
    EndDoc(printer);
    DeleteDC(printer);
    if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames) GlobalFree(dialog.hDevNames);

    // The owner draws on a picture at the printer's resolution in the
    // printer DC's logical units, so that its raster operations work.
    EXPECT_EQ(painted_kind, DWORD(OBJ_MEMDC));
    EXPECT_EQ(painted_mode, MM_ANISOTROPIC);
    // The mapping follows the print layout: 600 logical units less the margins.
    EXPECT_EQ(corner.x, 600 - 40 - 1);
    EXPECT_EQ(corner.y, 600 - 60 - 1);
    // Outside the paint, mapping is the window's again.
    POINT screen_corner;
    ZelUnmap(c.chart.get(), 1, 10, 0, &screen_corner);
    EXPECT_EQ(screen_corner.y, 600 - 60 - 1);  // the graph size set for printing holds on screen too

    // The PDF appears, whole, in the printer's folder; its page as pixels:
    // the owner's zone, and both curves still visible through it, the blue
    // one darkened by the zone's mask.
    const std::string pdf = testing_harness::WaitForPdf(testing_harness::PrinterOutputDir(), job);
    ASSERT_FALSE(pdf.empty()) << "no PDF of the job " << job;
    DestroyWindow(window);
    const Pixels page = testing_harness::PdfPagePixels(pdf, 1, 60);
    testing_harness::RemovePdf(pdf);
    ASSERT_GT(page.width(), 0);
    int zone = 0, red = 0, blue = 0, masked_blue = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const unsigned c = page.At(x, y);
            const int r = int(c >> 16), g = int((c >> 8) & 255), b = int(c & 255);
            if (abs(r - 0xFF) < 12 && abs(g - 0xF3) < 12 && abs(b - 0xBD) < 12) ++zone;
            else if (r > 200 && g < 60 && b < 60) ++red;
            else if (r < 60 && g < 60 && b > 0xE0) ++blue;
            else if (r < 60 && g < 60 && abs(b - 0xBD) < 20) ++masked_blue;
        }
    EXPECT_GE(zone, 500);
    EXPECT_GE(red, 30);
    EXPECT_GE(blue, 30);
    EXPECT_GE(masked_blue, 10) << "the zone hides the blue curve";
}
