// A printout page's body fitted to the chosen paper: the body keeps its own
// scale when it fits and otherwise gets the largest smaller one that keeps
// it inside the paper; and a form's printed extent, which only the printed
// controls make.
#include <gtest/gtest.h>

#include <string>

#include "PrintedOutput.h"
#include "WindowHelpers.h"
#include "common/ui/FormPrinting.h"

namespace {

// A DC of the test set-up's printer with its paper set to `paperSize`.
class PrinterDC {
public:
    explicit PrinterDC(short paperSize) {
        CPrintDialog printer(FALSE);
        if (!printer.GetDefaults()) return;
        DEVMODEA* mode = printer.GetDevMode();
        mode->dmPaperSize = paperSize;
        mode->dmFields |= DM_PAPERSIZE;
        ::GlobalUnlock(printer.m_pd.hDevMode);
        if (!printer.CreatePrinterDC()) return;
        dc.Attach(printer.m_pd.hDC);
        printer.m_pd.hDC = nullptr;  // ours now
        dc.m_bPrinting = TRUE;
    }
    ~PrinterDC() {
        if (dc.m_hDC) ::DeleteDC(dc.Detach());
    }
    // Where a logical point lands, in printer pixels.
    CPoint Device(CSize logical) {
        CPoint point(logical.cx, logical.cy);
        dc.LPtoDP(&point);
        return point;
    }
    // The page body's bottom-right limit: half an inch inside the printable
    // area.
    CPoint Limit() {
        return CPoint(dc.GetDeviceCaps(HORZRES) - dc.GetDeviceCaps(LOGPIXELSX) / 2,
                      dc.GetDeviceCaps(VERTRES) - dc.GetDeviceCaps(LOGPIXELSY) / 2);
    }

    CDC dc;
};

struct FitCase {
    const char* what;
    short paper;
    int percent;
    CSize body;  // logical units: 64 make an inch at 100 % on a 96-pixel screen
    bool fits;   // at `percent`
};

class FittedPrintScaleTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittedPrintScaleTest, TheLargestScaleUpToTheBodysOwnThatKeepsItOnThePaper) {
    TEST_NEEDS_PRINTER();
    const FitCase& c = GetParam();
    PrinterDC printer(c.paper);
    ASSERT_NE(nullptr, printer.dc.m_hDC);
    CDC& dc = printer.dc;
    CWnd* screen = CWnd::GetDesktopWindow();
    // The body's origin, as every page sets it.
    dc.SetViewportOrg(dc.GetDeviceCaps(LOGPIXELSX) / 2, dc.GetDeviceCaps(LOGPIXELSY) / 2);
    int measured = 0;
    const int percent = SetFittedPrintScale(&dc, c.percent, screen, [&] {
        ++measured;
        return c.body;
    });
    const CPoint corner = printer.Device(c.body), limit = printer.Limit();
    EXPECT_LE(corner.x, limit.x);
    EXPECT_LE(corner.y, limit.y);
    if (c.fits) {
        EXPECT_EQ(c.percent, percent);
        EXPECT_EQ(1, measured);
    } else {
        EXPECT_LT(percent, c.percent);
        // One percent more would leave the paper.
        SetPrintScale(&dc, percent + 1, screen);
        const CPoint larger = printer.Device(c.body);
        EXPECT_TRUE(larger.x > limit.x || larger.y > limit.y) << percent;
    }
}

// A4 is 8.27 x 11.69 inches, Letter 8.5 x 11, and the body has an inch less
// of each: at 100 % 465 x 684 units on A4, 480 x 640 on Letter.
INSTANTIATE_TEST_SUITE_P(
    Bodies, FittedPrintScaleTest,
    ::testing::Values(FitCase{"SmallFormA4", DMPAPER_A4, 75, CSize(400, 700), true},
                      FitCase{"TallFormA4", DMPAPER_A4, 75, CSize(400, 1360), false},
                      FitCase{"TallFormLetter", DMPAPER_LETTER, 80, CSize(370, 1330), false},
                      FitCase{"FormJustTallerThanLetter", DMPAPER_LETTER, 100, CSize(300, 645), false},
                      FitCase{"WideTableA4", DMPAPER_A4, 100, CSize(500, 600), false},
                      FitCase{"WideTableLetter", DMPAPER_LETTER, 100, CSize(500, 600), false},
                      FitCase{"TableThatFitsLetter", DMPAPER_LETTER, 100, CSize(460, 600), true}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.what); });

TEST(FittedPrintScaleTest, ABodyThatGrowsAsTheScaleShrinksIsMeasuredAgainUntilItFits) {
    TEST_NEEDS_PRINTER();
    PrinterDC printer(DMPAPER_A4);
    ASSERT_NE(nullptr, printer.dc.m_hDC);
    CDC& dc = printer.dc;
    dc.SetViewportOrg(dc.GetDeviceCaps(LOGPIXELSX) / 2, dc.GetDeviceCaps(LOGPIXELSY) / 2);
    // As text measured in logical units may, once the font is made smaller.
    CSize body;
    int measured = 0;
    SetFittedPrintScale(&dc, 100, CWnd::GetDesktopWindow(), [&] {
        ++measured;
        const int percent = dc.GetViewportExt().cx * 100 / dc.GetDeviceCaps(LOGPIXELSX);
        body = CSize(500 + 5 * (100 - percent), 600);
        return body;
    });
    EXPECT_GT(measured, 2);
    EXPECT_LE(printer.Device(body).x, printer.Limit().x);
}

TEST(PrintedFormExtentTest, OnlyPrintedControlsCountHiddenOnesIncludedScrolledToTheWholeForm) {
    CWnd form;
    ASSERT_TRUE(form.CreateEx(0, "STATIC", "form", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    struct Control {
        const char* windowClass;
        DWORD style;
        CRect rect;
        UINT id;
    };
    const Control controls[] = {
        {"BUTTON", BS_GROUPBOX | WS_VISIBLE, CRect(4, 4, 280, 120), 10},     // a panel
        {"STATIC", SS_RIGHT | WS_VISIBLE, CRect(10, 20, 120, 34), 11},       // a label
        {"STATIC", SS_ETCHEDHORZ, CRect(10, 300, 200, 302), 12},             // a hidden line: printed
        {"BUTTON", BS_PUSHBUTTON | WS_VISIBLE, CRect(10, 400, 400, 420), 13},  // skipped
        {"STATIC", SS_ICON | WS_VISIBLE, CRect(10, 500, 500, 532), 14},      // an icon: not printed
    };
    for (const Control& c : controls)
        ::CreateWindowExA(0, c.windowClass, "x", WS_CHILD | c.style, c.rect.left, c.rect.top, c.rect.Width(),
                          c.rect.Height(), form.m_hWnd, HMENU(UINT_PTR(c.id)), nullptr, nullptr);
    const UINT skipped[] = {13};
    EXPECT_EQ(CSize(281, 303), PrintedFormExtent(&form, CPoint(0, 0), skipped, 1));
    // Scrolled down, the controls stand where they are in the whole form.
    EXPECT_EQ(CSize(281, 353), PrintedFormExtent(&form, CPoint(0, 50), skipped, 1));
    EXPECT_EQ(CSize(401, 421), PrintedFormExtent(&form, CPoint(0, 0), nullptr, 0));
    form.DestroyWindow();
}

}  // namespace
