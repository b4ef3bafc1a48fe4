/*
 * Lays out and draws the chart legend. LegendEntries picks the displayed sets that have legend
 * texts, and LayOutLegend wraps each text to the room beside its sample. LegendBoxSize then places
 * the entries in rows or a column, and DrawLegend paints the frame, samples and lines from that
 * stored layout. Boxes are matched to entries by index, so DrawLegend draws nothing when the entry
 * count no longer matches the layout.
 */
#include "Legend.h"

#include <algorithm>

#include "Layout.h"
#include "Strokes.h"

namespace zel2d_core {

namespace {

struct Spacing {
    int pad_x, pad_y, sample, gap;
};

// A character's width and more either side of the entries: a page shown
// smaller than it prints (a print preview) still keeps the texts clear of
// the frame.
Spacing SpacingOf(TextMetrics metrics) {
    const int cw = metrics.char_width;
    // With a 6-pixel character and 13-pixel text, this gives 8 pixels of side padding, 5 above and
    // below, a 24-pixel sample and a 3-pixel gap before the text.
    return {cw + 2, metrics.height / 4 + 2, std::max(24, 3 * cw), std::max(2, cw / 2)};
}

}  // namespace

int LegendTextRoom(TextMetrics metrics, int room) {
    // No room means no limit: the 0 returned makes WrapLegendText keep each text whole.
    if (room <= 0) return 0;
    const Spacing s = SpacingOf(metrics);
    // The room less both side pads, the sample and the gap, never below 1. A 200-pixel room with 6
    // by 13 metrics leaves 200 - 16 - 24 - 3 = 157.
    return std::max(1, room - 2 * s.pad_x - s.sample - s.gap);
}

SIZE LegendBoxSize(const std::vector<LegendTextSize>& texts, TextMetrics metrics, int orientation,
                   std::vector<LegendEntryBox>* boxes, int room) {
    if (boxes) boxes->clear();
    if (texts.empty()) return SIZE{0, 0};
    const int h = metrics.height, cw = metrics.char_width;
    const Spacing s = SpacingOf(metrics);
    const bool row = orientation != ZEL2D_LEGEND_COLUMN;
    const int between = row ? 2 * cw : h / 4;
    const int between_rows = h / 4;
    int x = s.pad_x, y = s.pad_y, widest = 0, row_height = 0, widest_row = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        const int entry = s.sample + s.gap + std::max(0, texts[i].width);
        // An entry's height grows with its wrapped line count, but its sample box stays one line
        // high.
        const int height = h * std::max(1, texts[i].lines);
        // A row that would pass the room goes on below.
        if (row && room > 0 && x > s.pad_x && x + entry + s.pad_x > room) {
            // Only a row that already holds an entry is broken, so an entry wider than the room
            // still gets a row to itself. The finished row's width drops the spacing after its
            // last entry.
            widest_row = std::max(widest_row, x - between);
            x = s.pad_x;
            y += row_height + between_rows;
            row_height = 0;
        }
        if (boxes) boxes->push_back({RECT{x, y, x + s.sample, y + h}, POINT{x + s.sample + s.gap, y}});
        widest = std::max(widest, entry);
        row_height = std::max(row_height, height);
        if (row) x += entry + between;
        else y += height + between;
    }
    if (row) {
        // In a row with 6 by 13 metrics, no room limit and texts 50 and 60 wide, entries of 77 and
        // 87 start at 8 and 97. x ends at 196, so the box is 184 + 8 = 192 by 5 + 13 + 5 = 23.
        widest_row = std::max(widest_row, x - between);
        return SIZE{widest_row + s.pad_x, y + row_height + s.pad_y};
    }
    // A column drops the spacing added after its last entry.
    return SIZE{widest + 2 * s.pad_x, y - between + s.pad_y};
}

std::vector<std::string> WrapLegendText(HDC dc, const std::string& text, int width) {
    // A non-positive width, or a text that fits, is returned whole; an empty text becomes one
    // empty line.
    if (width <= 0 || TextWidth(dc, text) <= width) return {text};
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        // The next word with the blanks before it.
        size_t end = text.find_first_not_of(' ', at);
        end = end == std::string::npos ? text.size() : text.find(' ', end);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        // Each word carries the blanks before it, so words joined on one line keep their spacing.
        if (TextWidth(dc, line + word) <= width) {
            line += word;
            at = end;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
            line.clear();
            // The full line is ended without consuming the word, which the loop tries again on an
            // empty line. Blanks at the break are dropped, and trailing blanks end the text.
            at = text.find_first_not_of(' ', at);  // a new line starts at the word
            if (at == std::string::npos) break;
            continue;
        }
        // A word wider than the line by itself: as many letters as fit.
        size_t fit = 1;
        while (at + fit < end && TextWidth(dc, text.substr(at, fit + 1)) <= width) ++fit;
        // At least one letter is taken each time, so even a letter wider than the line makes
        // progress. The rest of the word is handled as the next word.
        lines.push_back(text.substr(at, fit));
        at += fit;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

int LegendRoom(const ZelChartRecord& chart) {
    // A set graph width wins. Otherwise the room is the client width right of the graph's x, or 0
    // (no wrapping) without a window.
    if (chart.graph_width > 0) return chart.graph_width;
    RECT client;
    if (chart.window && GetClientRect(chart.window, &client)) return std::max(0, int(client.right) - chart.graph_x);
    return 0;
}

std::vector<LegendEntry> LegendEntries(const ZelChartRecord& chart) {
    std::vector<LegendEntry> entries;
    for (int axis = 1; axis <= 2; ++axis) {
        const ZelDataRecord* data = AxisData(chart, axis);
        const char* const* texts = chart.axes[axis].legend_texts;
        if (!data || !texts || (axis == 2 && !SecondAxisShown(chart))) continue;
        // The texts end at a null pointer or at the set count, whichever comes first. Only
        // displayed sets get entries, with axis 1's before axis 2's.
        for (int set = 0; set < data->sets && texts[set]; ++set)
            if (data->display[set] == ZEL2D_DISPLAY_SHOW) entries.push_back({axis, set, texts[set]});
    }
    return entries;
}

LegendLayout LayOutLegend(const ZelChartRecord& chart, HDC dc) {
    LegendLayout legend;
    if (!dc) return legend;
    const TextMetrics metrics = MeasureFont(dc, LegendFont(chart));
    const int room = LegendRoom(chart);
    const int text_room = LegendTextRoom(metrics, room);
    HGDIOBJ old = SelectObject(dc, LegendFont(chart));
    std::vector<LegendTextSize> sizes;
    for (const LegendEntry& entry : LegendEntries(chart)) {
        // Each text is wrapped in the legend font selected above, and its width is that of its
        // widest line.
        legend.lines.push_back(WrapLegendText(dc, entry.text, text_room));
        int width = 0;
        for (const std::string& line : legend.lines.back()) width = std::max(width, TextWidth(dc, line));
        sizes.push_back({width, int(legend.lines.back().size())});
    }
    SelectObject(dc, old);
    legend.size = LegendBoxSize(sizes, metrics, chart.legend_orientation, &legend.boxes, room);
    // DrawLegend steps down by this height for each wrapped line.
    legend.line_height = metrics.height;
    return legend;
}

void DrawLegend(const ZelChartRecord& chart, HDC dc, const LegendLayout& legend) {
    const std::vector<LegendEntry> entries = LegendEntries(chart);
    // Laid out for other entries than the chart has now: nothing to draw by.
    if (entries.empty() || entries.size() != legend.boxes.size()) return;
    const SIZE size = legend.size;
    const std::vector<LegendEntryBox>& boxes = legend.boxes;
    // The position names the top-left corner, or the bottom-left one for a
    // legend placed above it.
    const int left = chart.legend_x;
    const int top = (chart.legend_anchor & ZEL2D_PLACE_ABOVE) ? chart.legend_y - size.cy : chart.legend_y;
    const RECT frame = {left, top, left + size.cx, top + size.cy};
    // The frame takes the legend colour with an axis-coloured border, and texts are drawn over it
    // with a transparent background.
    FillColor(dc, frame, COLORREF(chart.colors.legend));
    FrameColor(dc, frame, COLORREF(chart.colors.axis));
    HGDIOBJ old_font = SelectObject(dc, LegendFont(chart));
    SetTextColor(dc, COLORREF(chart.colors.text));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    for (size_t i = 0; i < entries.size(); ++i) {
        RECT sample = boxes[i].sample;
        // Boxes are relative to the legend's corner, so each is moved to the frame's top-left.
        OffsetRect(&sample, left, top);
        const bool bar = chart.axes[entries[i].axis].chart_type == ZEL2D_CHART_BAR;
        DrawSample(dc, sample, StyleOf(chart, entries[i].axis, entries[i].set), bar, COLORREF(chart.colors.axis));
        int y = top + boxes[i].text.y;
        for (const std::string& line : legend.lines[i]) {
            TextOutA(dc, left + boxes[i].text.x, y, line.c_str(), int(line.size()));
            y += legend.line_height;
        }
    }
    SelectObject(dc, old_font);
}

}  // namespace zel2d_core
