/*
 * Recognises text that a program drew on a captured screen by drawing the same text here, in the
 * same font, and comparing pixels. MakePointFont builds the font. TextInk renders a string black
 * on white into a memory bitmap and sorts each pixel into ink, paper or edge. ShowsTextAt tests
 * one placement against a Pixels capture, FindText repeats that test at every placement in an
 * area, and CellsNotShown checks each cell of a table placed by a TextGrid.
 */
#include "ScreenText.h"

#include <cstdlib>

namespace testing_harness {

namespace {

// The columns on either side of a text's cell that must not be in its ink
// colour.

}  // namespace

HFONT MakePointFont(int tenths, const char* face, int weight) {
    HDC screen = GetDC(nullptr);
    LOGFONTA font = {};
    // Points become pixels as tenths × dpi / 720, since a point is 1/72 inch: at 96 dpi, 80 tenths
    // gives MulDiv(96, 80, 720) = 10.67, rounded to 11. The negative height asks for that
    // character height rather than that cell height.
    font.lfHeight = -std::abs(MulDiv(GetDeviceCaps(screen, LOGPIXELSY), tenths, 720));
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    ReleaseDC(nullptr, screen);
    return CreateFontIndirectA(&font);
}

SIZE FontCellSize(HFONT font) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return SIZE{metrics.tmAveCharWidth, metrics.tmHeight};
}

TextInk::TextInk(const std::string& text, HFONT font) : text_(text) {
    // The bitmap is made from the screen's DC, because a bitmap compatible with a fresh memory DC
    // is monochrome; this one gets the screen's colour format.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE extent = {};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    width_ = extent.cx;
    height_ = extent.cy;
    // An empty text measures 0 wide, so ink_ stays empty and ShowsTextAt refuses the ink.
    if (width_ > 0 && height_ > 0) {
        HDC screenDc = GetDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(screenDc, width_, height_);
        ReleaseDC(nullptr, screenDc);
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        RECT all = {0, 0, width_, height_};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetBkMode(dc, TRANSPARENT);
        // Black on white makes only exact 0 and 0xFFFFFF pure; any other value is a smoothed glyph
        // edge, later tested neither as ink nor as paper.
        SetTextColor(dc, 0);
        SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
        TextOutA(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
        const Pixels drawn = Pixels::FromDC(dc, width_, height_);
        ink_.resize(static_cast<size_t>(width_) * height_);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const unsigned rgb = drawn.At(x, y);
                ink_[static_cast<size_t>(y) * width_ + x] = rgb == 0          ? kInk
                                                            : rgb == 0xFFFFFF ? kPaper
                                                                              : kEdge;
            }
        // The bitmap is deselected first, since a bitmap still selected into a DC cannot be
        // deleted.
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
    }
    SelectObject(dc, oldFont);
    DeleteDC(dc);
}

// Works in two passes. The first ink pixel fixes the colour, and every other ink pixel must match
// it. Then no paper pixel, and no pixel in the side columns, may have that colour.
bool ShowsTextAt(const Pixels& screen, POINT at, const TextInk& ink, int clearColumns) {
    const int w = ink.Width(), h = ink.Height();
    // The bounds include the side columns, so the second pass never reads off the screen: a
    // 20-wide text at x = 1 with two clear columns fails, since 1 − 2 < 0.
    if (w <= 0 || at.x - clearColumns < 0 || at.y < 0 ||
        at.x + w + clearColumns > screen.width() || at.y + h > screen.height())
        return false;
    bool colourKnown = false;
    unsigned colour = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!ink.Ink(x, y)) continue;
            const unsigned shown = screen.At(at.x + x, at.y + y);
            if (!colourKnown) {
                colour = shown;
                colourKnown = true;
            } else if (shown != colour) {
                return false;
            }
        }
    if (!colourKnown) return false;  // a text without ink cannot be seen
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            if (ink.Paper(x, y) && screen.At(at.x + x, at.y + y) == colour) return false;
        // The side columns are at.x − k on the left and at.x + w − 1 + k on the right: for w = 20
        // at x = 100 with two columns, that is 98, 99, 120 and 121.
        for (int k = 1; k <= clearColumns; ++k)
            if (screen.At(at.x - k, at.y + y) == colour ||
                screen.At(at.x + w - 1 + k, at.y + y) == colour)
                return false;
    }
    return true;
}

// Tries every top-left point whose cell fits in the area. The side columns may still fall outside
// the area, and only the screen's edge stops them.
std::vector<POINT> FindText(const Pixels& screen, const RECT& area, const TextInk& ink, int clearColumns) {
    std::vector<POINT> found;
    for (int y = area.top; y + ink.Height() <= area.bottom; ++y)
        for (int x = area.left; x + ink.Width() <= area.right; ++x)
            if (ShowsTextAt(screen, POINT{x, y}, ink, clearColumns)) found.push_back(POINT{x, y});
    return found;
}

std::string CellsNotShown(const Pixels& screen, const TextGrid& grid,
                          const std::vector<std::vector<std::string>>& expected, HFONT font) {
    std::string missing;
    for (size_t row = 0; row < expected.size(); ++row)
        for (size_t column = 0; column < expected[row].size(); ++column) {
            const std::string& text = expected[row][column];
            if (text.empty()) continue;
            if (row >= grid.rowY.size() || column >= grid.columnX.size()) {
                missing += "row " + std::to_string(row) + ", column " + std::to_string(column) +
                           ": outside the grid\n";
                continue;
            }
            // The grid's offsets are relative to first, so one found anchor places every cell.
            const POINT at = {grid.first.x + grid.columnX[column], grid.first.y + grid.rowY[row]};
            if (!ShowsTextAt(screen, at, TextInk(text, font)))
                missing += "row " + std::to_string(row) + ", column " + std::to_string(column) +
                           ": \"" + text + "\"\n";
        }
    return missing;
}

}  // namespace testing_harness
