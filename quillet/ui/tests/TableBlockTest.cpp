// The results tables' block: its geometry in character units, and what it
// paints on screen, in a scheme without column colours and on paper.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>

#include "ModalDriver.h"
#include "WindowHelpers.h"
#include "quillet/ui/TableBlock.h"

namespace quillet {

namespace {

using testing_harness::ModalDriver;
using testing_harness::Pixels;
using testing_harness::Rgb;

// Widths are in column units: 11 + 10 + 12 = 33 units, 198 pixels at 6 pixels a unit, just inside
// the 200-pixel block of the paint tests.
const int kWidths[3] = {11, 10, 12};
// A 1 gives a double rule on the left of column 1 only; the paint test looks for it at
// ColumnLeft(1) and one pixel right.
const BYTE kColumnRules[3] = {0, 1, 0};
// A 1 gives the double rule above row 2, found two pixels and one pixel above RowTop(2).
const BYTE kRowRules[5] = {0, 0, 1, 0, 0};

// Each position is rounded down from its own product, not summed from rounded steps: with 13-pixel
// rows, row 2 is 32 below row 0 (32.5 down) and row 4 is 65 below (exactly 65), not 64.
TEST(TableBlockTest, GeometryInCharacterUnits) {
    // Header 3/2 of a row; rows 5/4 of a row apart, rounded down each.
    const struct {
        int top, rowHeight, unit, rows;
        int header, rowTop2, rowTop4, height, column1, column2;
    } cases[] = {
        {10, 13, 6, 5, 19, 10 + 19 + 32, 10 + 19 + 65, 19 + 81, 20 + 66, 20 + 126},
        {7, 16, 7, 5, 24, 7 + 24 + 40, 7 + 24 + 80, 24 + 100, 20 + 77, 20 + 147},
        {1, 1, 1, 5, 1, 1 + 1 + 2, 1 + 1 + 5, 1 + 6, 20 + 11, 20 + 21},
    };
    for (const auto& c : cases) {
        CTableBlock block;
        // The unit goes in twice, once for the columns and once as the last argument; the left
        // edge 20 makes column 1 start at 20 + 11 × unit, 86 at 6 pixels.
        block.Layout(20, c.top, 400, c.rows, 3, c.rowHeight, c.unit, kWidths, kColumnRules, kRowRules, c.unit);
        EXPECT_EQ(c.header, block.GetHeaderHeight()) << c.rowHeight;
        EXPECT_EQ(c.top + c.header, block.RowTop(0)) << c.rowHeight;
        EXPECT_EQ(c.rowTop2, block.RowTop(2)) << c.rowHeight;
        EXPECT_EQ(c.rowTop4, block.RowTop(4)) << c.rowHeight;
        EXPECT_EQ(c.height, block.GetHeight()) << c.rowHeight;
        EXPECT_EQ(20, block.ColumnLeft(0)) << c.rowHeight;
        EXPECT_EQ(c.column1, block.ColumnLeft(1)) << c.rowHeight;
        EXPECT_EQ(c.column2, block.ColumnLeft(2)) << c.rowHeight;
    }
}

// Each lambda breaks one rule: a zero row height, a left edge of 0, no column rules, row 5 of a
// 5-row block, column 3 of a 3-column block, and column fills with no column texts.
TEST(TableBlockDeathTest, BadGeometryAndCellsOutsideTheBlockAreProgrammingErrors) {
    const std::function<void()> faults[] = {
        [] { CTableBlock().Layout(20, 10, 400, 5, 3, 0, 6, kWidths, kColumnRules, kRowRules, 6); },
        [] { CTableBlock().Layout(0, 10, 400, 5, 3, 13, 6, kWidths, kColumnRules, kRowRules, 6); },
        [] { CTableBlock().Layout(20, 10, 400, 5, 3, 13, 6, kWidths, nullptr, kRowRules, 6); },
        [] {
            CTableBlock block;
            block.Layout(20, 10, 400, 5, 3, 13, 6, kWidths, kColumnRules, kRowRules, 6);
            block.RowTop(5);
        },
        [] {
            CTableBlock block;
            block.Layout(20, 10, 400, 5, 3, 13, 6, kWidths, kColumnRules, kRowRules, 6);
            block.ColumnLeft(3);
        },
        [] {
            const COLORREF fills[3] = {};
            CTableBlock().SetColours(0, 0, 0, 0, fills, nullptr);
        },
    };
    for (const auto& fault : faults) {
        // Each fault runs in a child process; the modal driver answers the "ASSERTION FAILURE" box
        // with OK, after which the child must exit with code 9999.
        EXPECT_EXIT(
            {
                ModalDriver::Instance().Answer("ASSERTION FAILURE", IDOK);
                fault();
            },
            ::testing::ExitedWithCode(9999), "");
    }
}

// A block of 5 rows of 3 columns at (20, 10), 13-pixel rows and 6-pixel
// columns, painted into a white bitmap.
class TableBlockPaintTest : public ::testing::Test {
protected:
    // The colours are all different, so each pixel shows which part of the block painted it.
    static constexpr COLORREF kTitleFill = RGB(214, 117, 99), kTitleText = RGB(255, 255, 255);
    static constexpr COLORREF kRules = RGB(0, 160, 0), kBlockFill = RGB(128, 128, 128);
    static constexpr COLORREF kFills[3] = {RGB(255, 255, 153), RGB(51, 51, 153), RGB(51, 153, 0)};
    static constexpr COLORREF kTexts[3] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255)};

    void SetUp() override {
        block_.Layout(20, 10, 200, 5, 3, 13, 6, kWidths, kColumnRules, kRowRules, 6);
        block_.SetTitle("Track Data");
    }
    // The frame and one underlined cell in column 1, on screen or paper.
    Pixels Paint(bool columnColours, bool paper) {
        block_.SetColours(kTitleFill, kTitleText, kRules, kBlockFill, columnColours ? kFills : nullptr,
                          columnColours ? kTexts : nullptr);
        HDC screen = ::GetDC(nullptr);
        HDC memory = ::CreateCompatibleDC(screen);
        // The bitmap is made compatible with the screen DC, not the memory DC, which would give a
        // one-bit monochrome bitmap.
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, kSize, kSize);
        ::ReleaseDC(nullptr, screen);
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        const RECT all = {0, 0, kSize, kSize};
        ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        ::SetBkMode(memory, TRANSPARENT);
        CDC dc;
        dc.Attach(memory);
        // This flag is the only difference between the screen and the paper paintings.
        dc.m_bPrinting = paper;
        block_.DrawFrame(&dc, nullptr);
        block_.DrawCell(&dc, 3, 1, "WWWW", true);
        // Detached, the CDC's destructor leaves the DC to the DeleteDC below, which runs after the
        // pixels are read.
        dc.Detach();
        Pixels pixels = Pixels::FromDC(memory, kSize, kSize);
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory);
        return pixels;
    }
    // The pixels of `colour` in the text cell of row 3, column 1.
    int InkInCell(const Pixels& pixels, COLORREF colour) const {
        // Starts one column unit past column 1's rule; with width 200 this is {92, 77, 146, 90},
        // as RowTop(3) is 10 + 19 + 48.
        const RECT cell = {block_.ColumnLeft(1) + 6, block_.RowTop(3), block_.ColumnLeft(2), block_.RowTop(3) + 13};
        return pixels.Count(Rgb(colour), &cell);
    }

    // 260 pixels hold the block's fill, which reaches 20 + 200 + 6 = 226 across and 110 + 6 = 116
    // down.
    static constexpr int kSize = 260;
    CTableBlock block_;
};

TEST_F(TableBlockPaintTest, OnScreenTheBlockTitleColumnsAndRulesTakeTheirColours) {
    // Here header is 19 and bottom is 10 + 100 = 110.
    const int top = 10, header = block_.GetHeaderHeight(), bottom = top + block_.GetHeight();
    const int rule = block_.ColumnLeft(1);
    for (bool columnColours : {true, false}) {
        const Pixels pixels = Paint(columnColours, false);
        // The block's fill reaches one column unit beyond its sides and bottom.
        EXPECT_EQ(Rgb(kBlockFill), pixels.At(20 - 6, top + 30));
        // The right edge is 220, so x 225 is the fill's last pixel.
        EXPECT_EQ(Rgb(kBlockFill), pixels.At(20 + 200 + 5, top + 30));
        EXPECT_EQ(Rgb(kBlockFill), pixels.At(40, bottom + 5));
        // x 13 is one pixel past the fill's 6-pixel margin, so it stays white.
        EXPECT_EQ(0xFFFFFFu, pixels.At(20 - 7, top + 30));
        EXPECT_EQ(0xFFFFFFu, pixels.At(40, bottom + 7));
        EXPECT_EQ(Rgb(kTitleFill), pixels.At(22, top + header / 2));
        // Each column's body in its own colour, or the block's.
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(Rgb(columnColours ? kFills[c] : kBlockFill), pixels.At(block_.ColumnLeft(c) + 2, block_.RowTop(1)))
                << c;
        // Double rules: under the title, at the bottom, left of column 1,
        // above row 2.
        for (const POINT& p : {POINT{40, top + header - 1}, POINT{40, top + header}, POINT{40, bottom - 1},
                               POINT{40, bottom}, POINT{rule, block_.RowTop(1)}, POINT{rule + 1, block_.RowTop(1)},
                               POINT{40, block_.RowTop(2) - 2}, POINT{40, block_.RowTop(2) - 1}})
            EXPECT_EQ(Rgb(kRules), pixels.At(p.x, p.y)) << p.x << "," << p.y;
        // The cell's text and its underline in the column's text colour.
        const COLORREF ink = columnColours ? kTexts[1] : RGB(0, 0, 0);
        EXPECT_GT(InkInCell(pixels, ink), 10);
        // y 90 is one pixel below the text cell, where the underline lies, at x 93.
        EXPECT_EQ(Rgb(ink), pixels.At(block_.ColumnLeft(1) + 7, block_.RowTop(3) + 13));
        const RECT band = {20, top, 220, top + header};
        EXPECT_GT(pixels.Count(Rgb(kTitleText), &band), 10);
    }
}

TEST_F(TableBlockPaintTest, AColumnReachingPastTheBlocksRightEdgeIsFilledOnlyUpToIt) {
    // 33 column units of 6 pixels in a block 150 wide: the last column,
    // from x 146, has 24 of its 72 pixels inside.
    block_.Layout(20, 10, 150, 5, 3, 13, 6, kWidths, kColumnRules, kRowRules, 6);
    // Painted with column colours, so column 2's clipped fill can be told from the block's grey.
    const Pixels pixels = Paint(true, false);
    const int right = 20 + 150, y = block_.RowTop(1);
    // 20 + 21 × 6 = 146, and 146 + 72 = 218 would pass the edge at 170.
    EXPECT_EQ(146, block_.ColumnLeft(2));
    EXPECT_EQ(Rgb(kFills[2]), pixels.At(right - 1, y));
    EXPECT_EQ(Rgb(kBlockFill), pixels.At(right, y));
    EXPECT_EQ(Rgb(kBlockFill), pixels.At(right + 5, y));
    // 176 is one unit past 170, where the block's fill ends.
    EXPECT_EQ(0xFFFFFFu, pixels.At(right + 6, y));
}

TEST_F(TableBlockPaintTest, OnPaperOnlyBlackRulesOutlineAndTextOnWhite) {
    const int top = 10, header = block_.GetHeaderHeight(), bottom = top + block_.GetHeight();
    // Column colours are given, so their absence shows the paper mode drops them.
    const Pixels pixels = Paint(true, true);
    for (COLORREF colour : {kTitleFill, kRules, kBlockFill, kFills[0], kFills[1], kFills[2]})
        EXPECT_EQ(0, pixels.Count(Rgb(colour))) << std::hex << colour;
    EXPECT_EQ(0xFFFFFFu, pixels.At(20 - 3, top + 30));
    EXPECT_EQ(0xFFFFFFu, pixels.At(block_.ColumnLeft(1) + 2, block_.RowTop(1)));
    // The title band is an outline round white.
    EXPECT_EQ(0u, pixels.At(20, top + header / 2));
    // y 10 is the top of the title's outline; 0 is black in the pixel format.
    EXPECT_EQ(0u, pixels.At(40, top));
    EXPECT_EQ(0xFFFFFFu, pixels.At(22, top + header / 2));
    for (const POINT& p : {POINT{40, bottom}, POINT{block_.ColumnLeft(1) + 1, block_.RowTop(1)},
                           POINT{40, block_.RowTop(2) - 2}})
        EXPECT_EQ(0u, pixels.At(p.x, p.y)) << p.x << "," << p.y;
    // The cell's text must still print, in black.
    EXPECT_GT(InkInCell(pixels, RGB(0, 0, 0)), 10);
    EXPECT_EQ(0u, pixels.At(block_.ColumnLeft(1) + 7, block_.RowTop(3) + 13));
}

}  // namespace

}  // namespace quillet
