// The legend: one sample and text per displayed set, in a row or a column.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Chart.h"

namespace zel2d_core {

struct TextMetrics {
    int height;      // text height
    int char_width;  // average character width
};

// An entry's text as the legend lays it out: its widest line, and its
// number of lines.
struct LegendTextSize {
    int width;
    int lines = 1;
};

// The legend's size for texts of these sizes; the boxes of the entries
// when asked. No entries give 0 x 0. A row wider than `room` (when it is
// above 0) goes on in further rows below, each entry whole in one of them.
SIZE LegendBoxSize(const std::vector<LegendTextSize>& texts, TextMetrics metrics, int orientation,
                   std::vector<LegendEntryBox>* boxes = nullptr, int room = 0);

// The widest a text may be in a legend of width `room` (0: any width).
int LegendTextRoom(TextMetrics metrics, int room);
// `text` broken into lines no wider than `width` in `dc`'s font (0: one
// line): at blanks where it can, inside a word that is wider by itself.
std::vector<std::string> WrapLegendText(HDC dc, const std::string& text, int width);

struct LegendEntry {
    int axis;  // 1 or 2
    int set;
    std::string text;
};
// The entries: each displayed set that has a text in its axis's list.
std::vector<LegendEntry> LegendEntries(const ZelChartRecord& chart);

// The width the legend keeps within: that of the graph, else of the
// window's client area right of the graph's left edge; 0 when unknown.
int LegendRoom(const ZelChartRecord& chart);

// The legend laid out in `dc`: its entries' texts broken into lines and
// its rows chosen with the widths that DC gives the legend font, within
// LegendRoom. The one layout of a paint: its size places the legend, and
// DrawLegend draws it.
LegendLayout LayOutLegend(const ZelChartRecord& chart, HDC dc);
// Draws `legend`, the chart's legend laid out for this paint.
void DrawLegend(const ZelChartRecord& chart, HDC dc, const LegendLayout& legend);

}  // namespace zel2d_core
