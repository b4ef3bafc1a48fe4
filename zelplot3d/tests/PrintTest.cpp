// Printing a chart on the real PDF printer of the test set-up: the print
// dialog answered as a user would, one page "Stock graphs" with the chart on
// it, checked by turning the PDF into pixels with the system's PDF tools.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "HostCommand.h"
#include "ImageDecoders.h"
#include "ModalDriver.h"
#include "OwnerWindow.h"
#include "PrintedOutput.h"
#include "TestFiles.h"
#include "WindowHelpers.h"
#include "zelplot3d.h"

namespace {

using testing_harness::HostScratchDir;
using testing_harness::ModalDriver;
using testing_harness::PdfIsComplete;
using testing_harness::PumpUntil;
using testing_harness::RunHostCommand;
using testing_harness::WindowsPathOf;
using zel3d_test::OwnerWindow;

// The newest "Stock graphs" PDF in the printer's folder written since
// `since`; empty when there is none.
std::string NewestPdf(const std::string& folder, const FILETIME& since) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((WindowsPathOf(folder) + "\\*Stock_graphs*.pdf").c_str(), &found);
    std::string newest;
    FILETIME best = since;
    if (search == INVALID_HANDLE_VALUE) return newest;
    do {
        if (CompareFileTime(&found.ftLastWriteTime, &best) >= 0) {
            best = found.ftLastWriteTime;
            newest = folder + "/" + found.cFileName;
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return newest;
}

TEST(Print, OnePageWithTheChartOnThePdfPrinter) {
    TEST_NEEDS_PRINTER();
    const std::string output = testing_harness::PrinterOutputDir();
    ASSERT_EQ(1, Zel3dRegisterClass(GetModuleHandleA("zelplot3d.dll")));

    OwnerWindow owner(440, 360);
    Zel3dChart* chart =
        Zel3dCreateWindow("", 0, 0, 400, 300, owner.window(), GetModuleHandleA(nullptr));
    ASSERT_NE(nullptr, chart);
    Zel3dData* grid = Zel3dMakeGridData(10, 19, 1e308, 1.0, 0.5, 1.0, 2.0, 1);
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 19; ++j)
            grid->grid.values[i][j] = 300.0 + 12.0 * i - 4.0 * (j - 8) * (j - 8) * 0.25;
    zel3d_test::ApplyProgramsSetup(chart, 400, 300, grid);

    FILETIME start;
    GetSystemTimeAsFileTime(&start);
    ModalDriver::Instance().Answer("Print", IDOK);
    ModalDriver::Instance().Handle("Printing", [](HWND) {});  // the job closes its cancel box
    EXPECT_EQ(1, Zel3dPrint(chart, 1, 0, 0, 0, 0, 0));
    bool cancel_box = false;
    for (const testing_harness::BoxRecord& box : ModalDriver::Instance().Boxes())
        cancel_box |= box.caption == "Printing" && box.HasButton(IDCANCEL);
    EXPECT_TRUE(cancel_box);
    EXPECT_EQ(nullptr, FindWindowA(nullptr, "Printing"));
    Zel3dDestroy(chart);
    Zel3dDestroyData(grid, 1);

    // The printer's queue writes the PDF a moment later, whole once it ends
    // with its end marker.
    std::string pdf;
    ASSERT_TRUE(PumpUntil([&] { return !(pdf = NewestPdf(output, start)).empty() && PdfIsComplete(pdf); },
                          testing_harness::kPrintedJobWaitMs))
        << "no whole PDF appeared in " << output << (pdf.empty() ? "" : ": " + pdf + " stayed unfinished");
    const std::string info = testing_harness::PdfInfo(pdf);
    EXPECT_EQ(1, testing_harness::PdfPageCount(info)) << info;
    EXPECT_NE(std::string::npos, info.find("Stock graphs")) << info;

    // The page as pixels, in a folder both sides see.
    std::string scratch = HostScratchDir();
    ASSERT_FALSE(scratch.empty());
    zel3d_test::TempFolder work(WindowsPathOf(scratch));
    std::string unix_work = scratch + "/" + work.path().substr(work.path().find_last_of('\\') + 1);
    testing_harness::HostCommandResult rendered =
        RunHostCommand("pdftoppm -r 40 -png -singlefile '" + pdf + "' '" + unix_work + "/page'");
    ASSERT_TRUE(rendered.Succeeded()) << rendered.output;
    zel3d_test::DecodedImage page =
        zel3d_test::DecodePng(zel3d_test::ReadBytes(work.File("page.png")));
    ASSERT_TRUE(page.ok);
    // The chart fills the page's width: its silver background, the dark red
    // top of the surface and the grey walls.
    int silver = 0, red = 0, grey = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            unsigned c = page.At(x, y);
            int r = int(c >> 16), g = int((c >> 8) & 255), b = int(c & 255);
            silver += abs(r - 192) < 12 && abs(g - 192) < 12 && abs(b - 192) < 12;
            red += r > 90 && r < 170 && g < 40 && b < 40;
            grey += abs(r - 128) < 12 && abs(g - 128) < 12 && abs(b - 128) < 12;
        }
    int area = page.width * page.height;
    EXPECT_GT(silver, area / 10);
    EXPECT_GT(red, area / 100);
    EXPECT_GT(grey, area / 200);
    // Copied beside the pictures for a person to look at.
    zel3d_test::WriteBytes(std::string(getenv("TEMP") ? getenv("TEMP") : ".") + "\\print_page.png",
                           zel3d_test::ReadBytes(work.File("page.png")));
}

// A 400 x 300 chart of a 10 x 19 surface in an owner window of its own, set
// up as the programs set theirs up; chart, data and window go with it.
class SurfaceChart {
public:
    SurfaceChart() : owner_(440, 360) {
        chart_ = Zel3dCreateWindow("", 0, 0, 400, 300, owner_.window(), GetModuleHandleA(nullptr));
        grid_ = Zel3dMakeGridData(10, 19, 1e308, 1.0, 0.5, 1.0, 2.0, 1);
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 19; ++j) grid_->grid.values[i][j] = 300.0 + 12.0 * i - (j - 8) * (j - 8);
        if (chart_) zel3d_test::ApplyProgramsSetup(chart_, 400, 300, grid_);
    }
    ~SurfaceChart() {
        if (chart_) Zel3dDestroy(chart_);
        Zel3dDestroyData(grid_, 1);
    }
    SurfaceChart(const SurfaceChart&) = delete;
    SurfaceChart& operator=(const SurfaceChart&) = delete;

    Zel3dChart* chart() const { return chart_; }

private:
    OwnerWindow owner_;
    Zel3dChart* chart_;
    Zel3dData* grid_;
};

bool g_cancel_clicked = false;

// Clicks Cancel in the "Printing" box when it is first activated.
LRESULT CALLBACK ClickCancelInPrintingBox(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && !g_cancel_clicked) {
        HWND box = reinterpret_cast<HWND>(wParam);
        char caption[64] = "";
        GetWindowTextA(box, caption, sizeof caption);
        if (std::string(caption) == "Printing") {
            g_cancel_clicked = true;
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(GetDlgItem(box, IDCANCEL)));
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Cancel in the "Printing" box, pressed while the job runs, ends it: the
// print gives 0, the box is gone, and the printer makes no document of it.
TEST(Print, CancelInTheCancelBoxEndsTheJob) {
    TEST_NEEDS_PRINTER();
    const std::string output = testing_harness::PrinterOutputDir();
    ASSERT_EQ(1, Zel3dRegisterClass(GetModuleHandleA("zelplot3d.dll")));
    auto surface = std::make_unique<SurfaceChart>();
    ASSERT_NE(nullptr, surface->chart());

    FILETIME start;
    GetSystemTimeAsFileTime(&start);
    ModalDriver::Instance().Answer("Print", IDOK);
    ModalDriver::Instance().Handle("Printing", [](HWND) {});  // cancelled below
    // Cancel is clicked as soon as the box shows: the click waits in the
    // queue for the job's own message pump.
    g_cancel_clicked = false;
    HHOOK hook = SetWindowsHookExA(WH_CBT, ClickCancelInPrintingBox, nullptr, GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    int printed = Zel3dPrint(surface->chart(), 1, 0, 0, 0, 0, 0);
    UnhookWindowsHookEx(hook);
    EXPECT_TRUE(g_cancel_clicked);
    EXPECT_EQ(0, printed);
    EXPECT_EQ(nullptr, FindWindowA(nullptr, "Printing"));
    surface.reset();
    // Only time can show that no document comes: the queue had time to
    // write one, had there been one.
    PumpUntil([] { return false; }, 4000);
    EXPECT_EQ("", NewestPdf(output, start));
}

// Cancels the print dialog of the calling thread from a thread timer, which
// the dialog's own modal loop serves, and remembers that it showed.
class PrintDialogCanceller {
public:
    PrintDialogCanceller() { timer_ = SetTimer(nullptr, 0, 50, OnTimer); }
    ~PrintDialogCanceller() { KillTimer(nullptr, timer_); }
    PrintDialogCanceller(const PrintDialogCanceller&) = delete;
    PrintDialogCanceller& operator=(const PrintDialogCanceller&) = delete;

    static bool Shown() { return shown_; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        EnumThreadWindows(GetCurrentThreadId(), CancelIfPrintDialog, 0);
    }
    static BOOL CALLBACK CancelIfPrintDialog(HWND window, LPARAM) {
        char caption[32] = "";
        GetWindowTextA(window, caption, sizeof caption);
        if (std::string(caption) != "Print" || !IsWindowVisible(window)) return TRUE;
        shown_ = true;
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(GetDlgItem(window, IDCANCEL)));
        return FALSE;
    }

    UINT_PTR timer_;
    static thread_local bool shown_;
};
thread_local bool PrintDialogCanceller::shown_ = false;

// While a job prints on this thread, a chart on another thread may print
// too: the other thread is not refused, its own print dialog shows (and is
// cancelled there), and this thread's job still prints.
TEST(Print, AJobOnOneThreadLeavesOtherThreadsFreeToPrint) {
    TEST_NEEDS_PRINTER();
    const std::string output = testing_harness::PrinterOutputDir();
    ASSERT_EQ(1, Zel3dRegisterClass(GetModuleHandleA("zelplot3d.dll")));
    SurfaceChart surface;
    ASSERT_NE(nullptr, surface.chart());

    std::atomic<bool> otherDone{false};
    std::atomic<int> otherPrinted{-1};
    std::atomic<bool> otherDialogShown{false};
    bool insideTheJob = false;
    ModalDriver::Instance().Answer("Print", IDOK);
    ModalDriver::Instance().Handle("Printing", [&](HWND) {
        // Inside this thread's job: its cancel box has shown, and the job's
        // abort procedure takes the messages (the driver's among them).
        insideTheJob = true;
        std::thread other([&] {
            OwnerWindow otherOwner(300, 200);
            Zel3dChart* otherChart =
                Zel3dCreateWindow("", 0, 0, 200, 150, otherOwner.window(), GetModuleHandleA(nullptr));
            if (otherChart) {
                PrintDialogCanceller canceller;
                otherPrinted = Zel3dPrint(otherChart, 1, 0, 0, 0, 0, 0);
                otherDialogShown = PrintDialogCanceller::Shown();
                Zel3dDestroy(otherChart);
            }
            otherDone = true;
        });
        // Served meanwhile: the other thread's windows may send to this one.
        PumpUntil([&] { return otherDone.load(); }, 30000);
        other.join();
    });
    ASSERT_EQ(1, Zel3dPrint(surface.chart(), 1, 0, 0, 0, 0, 0)) << "this thread's job did not print";
    ASSERT_TRUE(insideTheJob) << "the job's \"Printing\" box was not served while the job ran";
    EXPECT_TRUE(otherDone);
    EXPECT_TRUE(otherDialogShown);
    EXPECT_EQ(0, otherPrinted);  // cancelled in its print dialog
}

}  // namespace
