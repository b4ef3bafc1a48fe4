#include "LegendBox.h"

#include <algorithm>

namespace testing_harness {

namespace {

// A frame line, drawn in black: every channel dark.
bool Dark(unsigned rgb) {
    return (rgb >> 16) < 0x70 && ((rgb >> 8) & 0xFF) < 0x70 && (rgb & 0xFF) < 0x70;
}

// Anything drawn on white paper, its smoothed edges and coloured curves
// included: some channel clearly below white.
bool Ink(unsigned rgb) {
    return std::min({rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF}) < 0xD8;
}

bool Inside(const Pixels& page, int x, int y) { return x >= 0 && y >= 0 && x < page.width() && y < page.height(); }

// The longest run of dark pixels of row `y` between `left` and `right`
// (excluded); false when the row has none.
bool LongestDarkRun(const Pixels& page, int y, int left, int right, int& first, int& last) {
    int best = 0;
    for (int x = left; x < right;) {
        if (!Dark(page.At(x, y))) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < right && Dark(page.At(x, y))) ++x;
        if (x - start > best) best = x - start, first = start, last = x - 1;
    }
    return best > 0;
}

// The topmost row that a dark run going up from row `y` reaches in any of
// the columns `first` to `last`: the top of a vertical line drawn there.
int TopOfDarkColumns(const Pixels& page, int first, int last, int y) {
    int highest = y;
    for (int x = first; x <= last; ++x) {
        int top = y;
        while (top > 0 && Dark(page.At(x, top - 1))) --top;
        highest = std::min(highest, top);
    }
    return highest;
}

std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

bool FindLegendFrame(const Pixels& page, const RECT& chart, LegendFrame& frame) {
    const int left = std::max<int>(chart.left, 0), right = std::min<int>(chart.right, page.width());
    const int top = std::max<int>(chart.top, 0), bottom = std::min<int>(chart.bottom, page.height());
    const int shortest = (right - left) / 5;
    for (int y = bottom - 1; y >= top; --y) {
        int first = 0, last = 0;
        if (!LongestDarkRun(page, y, left, right, first, last) || last - first + 1 < shortest) continue;
        // How thick each line is drawn, smoothed edges included: measured
        // across the empty margins inside the frame (below the text, and
        // above it in the middle).
        const int middle = (first + last) / 2;
        int bottomLine = 0, leftLine = 0, rightLine = 0, topLine = 0;
        while (y - bottomLine > top && Ink(page.At(middle, y - bottomLine))) ++bottomLine;
        const int margin = y - bottomLine - 1;
        while (first + leftLine < last && Ink(page.At(first + leftLine, margin))) ++leftLine;
        while (last - rightLine > first && Ink(page.At(last - rightLine, margin))) ++rightLine;
        const int outerTop = TopOfDarkColumns(page, first, first + std::max(leftLine, 1) - 1, y);
        while (outerTop + topLine < y && Ink(page.At(middle, outerTop + topLine))) ++topLine;
        frame.outer = {first, outerTop, last, y};
        frame.inner = {first + leftLine, outerTop + topLine, last - rightLine, y - bottomLine};
        return true;
    }
    return false;
}

std::vector<std::string> LegendFaults(const Pixels& page, const RECT& chart) {
    LegendFrame frame;
    if (!FindLegendFrame(page, chart, frame)) return {"no legend frame in the chart"};
    std::vector<std::string> faults;
    const RECT& o = frame.outer;
    const RECT& in = frame.inner;
    if (in.right <= in.left || in.bottom <= in.top) return {"the legend frame at " + At(o.left, o.top) + " is empty"};

    // Closed: the right side and the top edge reach the corners the left
    // side and the bottom edge make.
    const int rightTop = TopOfDarkColumns(page, std::min(int(in.right) + 1, int(o.right)), o.right, o.bottom);
    if (rightTop > o.top + (in.top - o.top))
        faults.push_back("the legend frame has no right side at x " + std::to_string(o.right) + " (its lines end there)");
    int topDark = 0;
    for (int x = o.left; x <= o.right; ++x) topDark += Dark(page.At(x, o.top));
    if (topDark < (o.right - o.left + 1) * 9 / 10)
        faults.push_back("the legend frame's top edge at y " + std::to_string(o.top) + " is broken");

    // Inside the chart, short of its edges.
    if (o.left <= chart.left + 1 || o.right >= chart.right - 2 || o.top <= chart.top)
        faults.push_back("the legend frame " + At(o.left, o.top) + "-" + At(o.right, o.bottom) +
                         " reaches the chart's edge " + At(chart.left, chart.top) + "-" +
                         At(chart.right - 1, chart.bottom - 1));

    // Every mark clear of the frame: the ring of pixels just inside its
    // lines is paper.
    std::vector<POINT> touching;
    for (int y = in.top; y <= in.bottom; ++y)
        for (int x : {int(in.left), int(in.right)})
            if (Ink(page.At(x, y))) touching.push_back({x, y});
    for (int x = in.left; x <= in.right; ++x)
        for (int y : {int(in.top), int(in.bottom)})
            if (Ink(page.At(x, y))) touching.push_back({x, y});
    if (!touching.empty())
        faults.push_back(std::to_string(touching.size()) + " pixel(s) of the legend touch its frame, the first at " +
                         At(touching.front().x, touching.front().y));

    // Nothing runs on past its sides.
    const int beyond = in.left - o.left + 2;
    for (int x : {int(o.left) - beyond, int(o.right) + beyond})
        for (int y = o.top; y <= o.bottom; ++y)
            if (Inside(page, x, y) && Ink(page.At(x, y))) {
                faults.push_back("the legend runs on past its frame at " + At(x, y));
                break;
            }
    return faults;
}

}  // namespace testing_harness
