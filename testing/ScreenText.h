// Texts read off the screen as a person reads them. A text drawn by a
// program in a known font is recognised by its ink, pixel for pixel: the
// same text drawn here in the same font gives the pattern to look for. The
// programs' tables and graph legends draw in bitmap fonts, whose glyphs are
// the same in every process of a Wine prefix.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "WindowHelpers.h"

namespace testing_harness {

// A font made as the programs make theirs (the framework's point font):
// `tenths` of a point at the screen's resolution. The caller deletes it.
HFONT MakePointFont(int tenths, const char* face, int weight = FW_NORMAL);

// The height (tmHeight) and average character width of a font on the screen.
SIZE FontCellSize(HFONT font);

// A text's ink in a font: which pixels of its cell (TextOut's box from its
// top-left reference point) the glyphs cover.
class TextInk {
public:
    TextInk(const std::string& text, HFONT font);

    const std::string& Text() const { return text_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Ink(int x, int y) const { return ink_[static_cast<size_t>(y) * width_ + x] == kInk; }
    // Neither ink nor an edge a smoothed glyph may have half covered.
    bool Paper(int x, int y) const { return ink_[static_cast<size_t>(y) * width_ + x] == kPaper; }

private:
    enum : unsigned char { kPaper, kInk, kEdge };
    std::string text_;
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> ink_;
};

// Whether the text stands on `screen` with its cell's top-left at `at`:
// every ink pixel in one colour, and no paper pixel of the cell, nor of the
// `clearColumns` columns on either side of it, in that colour (two by
// default, so a text is not found inside a longer one; a text whose cell
// reaches a drawn border, as a centred label's may, is read with none).
bool ShowsTextAt(const Pixels& screen, POINT at, const TextInk& ink, int clearColumns = 2);
// Every top-left point inside `area` (screen coordinates) where it stands,
// row by row from the top.
std::vector<POINT> FindText(const Pixels& screen, const RECT& area, const TextInk& ink, int clearColumns = 2);

// A table of texts as a view lays it out: cell (row, column) has its
// top-left at `first` plus (columnX[column], rowY[row]).
struct TextGrid {
    POINT first;
    std::vector<int> columnX;
    std::vector<int> rowY;
};

// The cells of `expected` (rows of column texts; an empty text is not
// checked) that the screen does not show where the grid puts them, one a
// line ("row 3, column 2: \"245\""); empty when every one shows.
std::string CellsNotShown(const Pixels& screen, const TextGrid& grid,
                          const std::vector<std::vector<std::string>>& expected, HFONT font);

}  // namespace testing_harness
