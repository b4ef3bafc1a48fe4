// Charts drawn into memory DCs and checked by their pixels: lines with holes
// and point windows, grouped bars with value labels, axes with and without
// numbers, grids, the legend row, text areas, areas, symbols and the
// reference line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ChartPictures.h"
#include "DrawnText.h"

using namespace zel2d_test;

namespace {

// GRAPH_WIDTH and GRAPH_HEIGHT in FixedChart use these same sizes, so the picture drawn and the
// chart's own mapping used by PixelOf agree.
constexpr int kWidth = 640, kHeight = 480;
// COLORREF is laid out as 0x00BBGGRR, so kRed sets the low byte, kBlue the high byte, and kNavy is
// half-intensity blue.
constexpr COLORREF kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x008000, kGrey = 0x808080, kNavy = 0x800000;

// A chart with fixed margins, white plot and grey surroundings.
Chart FixedChart() {
    // Fixed margins keep the plot rectangle from moving with the width of axis labels, and both
    // axes run 0..10; the plot is white and everything around it 0xC0C0C0, the colour the tests
    // count other pixels against.
    Chart chart(ZelCreate());
    zel2d::SetValues(chart.get(), zel2d::MARGIN_LEFT(70), zel2d::MARGIN_TOP(30), zel2d::MARGIN_RIGHT(70),
                     zel2d::MARGIN_BOTTOM(60), zel2d::PLOT_BACKGROUND(0xFFFFFF), zel2d::GRAPH_BACKGROUND(0xC0C0C0),
                     zel2d::CHART_BACKGROUND(0xC0C0C0), zel2d::X_MIN(0), zel2d::X_MAX(10), zel2d::Y_MIN(0),
                     zel2d::Y_MAX(10), zel2d::GRAPH_WIDTH(kWidth), zel2d::GRAPH_HEIGHT(kHeight));
    return chart;
}

void SetStyle(ZELCHART chart, int axis, int set, COLORREF color, int symbol = ZEL2D_SYMBOL_NONE,
              int pattern = ZEL2D_LINE_SOLID, int width = 1) {
    // The symbol takes the line's colour and a size of 7, which DrawSymbols halves to 3, giving
    // shapes seven pixels across.
    ZelStyle style = {pattern, 0, int(color), width, symbol, int(color), 7};
    // Axis 1 styles a set on the first y axis; any other value styles the second.
    if (axis == 1) ZelSetNthDataStyle(chart, set, &style);
    else ZelSetNthDataStyle2(chart, set, &style);
}

// Points (x, y) of set `set`.
void Fill(ZELDATA data, int set, std::initializer_list<std::pair<double, double>> points) {
    // Points are stored in list order at indices 0, 1, 2...; i advances only after the y value, so
    // x and y share an index.
    int i = 0;
    for (const auto& p : points) {
        ZelDataSetXElement(data, set, i, p.first);
        ZelDataSetYElement(data, set, i++, p.second);
    }
}

}  // namespace

TEST(Drawing, ALineBreaksAtAHoleAndKeepsToItsPointWindow) {
    Chart chart = FixedChart();
    // One set of 11 points with its own x values 0..10, all at y 5 except a hole at x 5.
    Data data(ZelDataCreate(ZEL2D_DATA_OWN_X, 1, 11));
    for (int i = 0; i <= 10; ++i) {
        ZelDataSetXElement(data.get(), 0, i, i);
        ZelDataSetYElement(data.get(), 0, i, i == 5 ? ZEL2D_HOLE : 5.0);
    }
    // The window limits drawing to points 1..9, so the segments 0..1 and 9..10 are left out even
    // though their points exist.
    ZelDataSetFirstPoint(data.get(), 0, 1);
    ZelDataSetLastPoint(data.get(), 0, 9);
    SetStyle(chart.get(), 1, 0, kRed);
    zel2d::SetValues(chart.get(), zel2d::DATA(data.get()));
    const Pixels pixels = DrawIntoMemory(chart.get(), kWidth, kHeight);
    SavePicture(pixels, "zel2d_line_hole");
    const unsigned red = Rgb(kRed);
    struct Probe {
        double x;
        bool drawn;
    } probes[] = {{0.5, false},  // before the first point
                  {1.5, true}, {3.5, true},
                  {4.5, false}, {5.0, false}, {5.5, false},  // the hole at 5 breaks 4..6
                  {6.5, true}, {8.5, true},
                  {9.5, false}};  // after the last point
    // Every probe lies on the line y 5, so a red pixel there means a segment was drawn through
    // that x.
    for (const Probe& probe : probes)
        EXPECT_EQ(pixels.At(PixelOf(chart.get(), probe.x, 5).x, PixelOf(chart.get(), probe.x, 5).y) == red, probe.drawn)
            << "x = " << probe.x;
}

TEST(Drawing, GroupedBarsSitAtTheirShareOfTheGroupWithValueLabels) {
    Chart chart = FixedChart();
    // Shared x: both sets use the single x value 1, making one group of two bars.
    Data data(ZelDataCreate(ZEL2D_DATA_SHARED_X, 2, 1));
    ZelDataSetXElement(data.get(), 0, 0, 1.0);
    ZelDataSetYElement(data.get(), 0, 0, 300);  // baseline
    ZelDataSetYElement(data.get(), 1, 0, 320);  // best
    SetStyle(chart.get(), 1, 0, kGrey);
    SetStyle(chart.get(), 1, 1, kRed);
    // A group width of 60 gives two bars of 0.3 units each about x 1, as the probes below expect;
    // automatic x limits let the bar range be fitted.
    zel2d::SetValues(chart.get(), zel2d::Y_CHART_TYPE(ZEL2D_CHART_BAR), zel2d::BAR_GROUP_WIDTH(60),
                     zel2d::X_ANNOTATION(ZEL2D_ANNOTATE_VALUE_LABELS), zel2d::X_AUTO_MIN(1), zel2d::X_AUTO_MAX(1),
                     zel2d::Y_MIN(290), zel2d::Y_MAX(330), zel2d::DATA(data.get()));
    // The labels sit at 0.85 and 1.15, the centres of the two bars.
    ZelSetValueLabel(chart.get(), 0, 0.85, "Baseline");
    ZelSetValueLabel(chart.get(), 0, 1.15, "Best");
    // Automatic limits for bars leave half a unit beside the only group at 1, giving 0.5..1.5.
    EXPECT_DOUBLE_EQ(zel2d::GetValue(chart.get(), zel2d::X_MIN), 0.5);
    EXPECT_DOUBLE_EQ(zel2d::GetValue(chart.get(), zel2d::X_MAX), 1.5);
    const Pixels pixels = DrawIntoMemory(chart.get(), kWidth, kHeight);
    SavePicture(pixels, "zel2d_bars");
    auto at = [&](double x, double y) {
        const POINT p = PixelOf(chart.get(), x, y);
        return pixels.At(p.x, p.y);
    };
    // Each bar is 0.3 wide: baseline 0.7..1.0 up to 300, best 1.0..1.3 up to 320.
    EXPECT_EQ(at(0.85, 295), Rgb(kGrey));
    // 0.72 lies just inside the baseline bar's left edge at 0.7, and 0.68 just outside it.
    EXPECT_EQ(at(0.72, 295), Rgb(kGrey));
    EXPECT_EQ(at(0.68, 295), 0xFFFFFFu);
    EXPECT_EQ(at(0.85, 305), 0xFFFFFFu);  // above the baseline bar
    EXPECT_EQ(at(1.15, 315), Rgb(kRed));
    // 1.28 lies just inside the best bar's right edge at 1.3, and 1.32 just outside.
    EXPECT_EQ(at(1.28, 295), Rgb(kRed));
    EXPECT_EQ(at(1.32, 295), 0xFFFFFFu);
    EXPECT_EQ(at(1.15, 325), 0xFFFFFFu);
    // The labels stand centred under their bars, and no numbers elsewhere.
    const RECT plot = PlotOf(chart.get());
    // The label widths are measured in DEFAULT_GUI_FONT on the screen DC; the bands below assume
    // the labels are drawn in that font.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE baseline_size, best_size;
    GetTextExtentPoint32A(dc, "Baseline", 8, &baseline_size);
    GetTextExtentPoint32A(dc, "Best", 4, &best_size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    const unsigned grey = 0xC0C0C0;
    for (auto label : {std::make_pair(0.85, baseline_size.cx), std::make_pair(1.15, best_size.cx)}) {
        const LONG centre = PixelOf(chart.get(), label.first, 300).x;
        // A band one text wide centred under the bar, from 2 to 30 pixels below the plot, must
        // hold the label's pixels.
        const RECT band = {centre - label.second / 2 - 1, plot.bottom + 2, centre + label.second / 2 + 2, plot.bottom + 30};
        EXPECT_GT(CountOther(pixels, grey, band), 10) << label.first;
        // Strips 8 pixels wide on either side must stay plain grey, so no tick numbers are drawn
        // beside the labels.
        const RECT left_of = {band.left - 8, band.top, band.left - 2, band.bottom};
        const RECT right_of = {band.right + 1, band.top, band.right + 8, band.bottom};
        EXPECT_EQ(CountOther(pixels, grey, left_of), 0) << label.first;
        EXPECT_EQ(CountOther(pixels, grey, right_of), 0) << label.first;
    }
}

TEST(Drawing, TheSecondYAxisCanGoWithoutNumbers) {
    Chart chart = FixedChart();
    Data left(ZelDataCreate(ZEL2D_DATA_OWN_X, 1, 2)), right(ZelDataCreate(ZEL2D_DATA_OWN_X, 1, 2));
    Fill(left.get(), 0, {{0, 2}, {10, 8}});
    // The second set falls from 80 to 20 on a 0..100 second axis while the first set stays on
    // 0..10.
    Fill(right.get(), 0, {{0, 80}, {10, 20}});
    SetStyle(chart.get(), 2, 0, kBlue);
    zel2d::SetValues(chart.get(), zel2d::DATA(left.get()), zel2d::DATA2(right.get()), zel2d::Y2_AXIS_SHOW(1),
                     zel2d::Y2_MIN(0), zel2d::Y2_MAX(100));
    const unsigned grey = 0xC0C0C0;
    const RECT plot = PlotOf(chart.get());
    // The region right of the plot, past the axis ticks, holds only the second axis's numbers.
    const RECT right_labels = {plot.right + 8, plot.top, kWidth, plot.bottom};
    const RECT left_labels = {0, plot.top, plot.left - 8, plot.bottom};
    const Pixels numbered = DrawIntoMemory(chart.get(), kWidth, kHeight);
    EXPECT_GT(CountOther(numbered, grey, right_labels), 50);
    // The second-y curve is drawn on its own scale: 80 at x 0.
    EXPECT_TRUE(Near(numbered, PixelOf(chart.get(), 0.5, 77, 2), Rgb(kBlue), 2));

    // Value-label annotation with no value labels set leaves the axis without numbers.
    zel2d::SetValues(chart.get(), zel2d::Y2_ANNOTATION(ZEL2D_ANNOTATE_VALUE_LABELS));
    const Pixels bare = DrawIntoMemory(chart.get(), kWidth, kHeight);
    SavePicture(bare, "zel2d_second_axis_bare");
    EXPECT_EQ(CountOther(bare, grey, right_labels), 0);
    EXPECT_GT(CountOther(bare, grey, left_labels), 50);  // the first y axis keeps its numbers
    // The axis line and its ticks stay.
    EXPECT_GT(CountOther(bare, grey, RECT{plot.right, plot.top, plot.right + 8, plot.bottom}), 10);

    // With no displayed set the second axis is not drawn at all.
    ZelDataSetDisplay(right.get(), 0, ZEL2D_DISPLAY_EXCLUDE);
    const Pixels none = DrawIntoMemory(chart.get(), kWidth, kHeight);
    EXPECT_EQ(CountOther(none, grey, RECT{plot.right, plot.top, kWidth, plot.bottom}), 0);
}

TEST(Drawing, GridLinesFollowTheirAxisSwitchAndStyle) {
    Chart chart = FixedChart();
    // Spacing 2.5 puts horizontal grid lines at y 0, 2.5, 5, 7.5 and 10, and spacing 2 puts
    // vertical ones at x 0, 2, 4...: the probe (3, 5) sits only on a horizontal line, (4, 3) only
    // on a vertical one.
    ZelStyle grid = {ZEL2D_LINE_SOLID, 0, 0xDCDCDC, 1, 0, 0, 0};
    zel2d::SetValues(chart.get(), zel2d::Y_GRID_STYLE(&grid), zel2d::X_GRID_STYLE(&grid), zel2d::Y_MAJOR_SPACING(2.5),
                     zel2d::X_MAJOR_SPACING(2));
    const unsigned line = Rgb(0xDCDCDC);
    auto probe = [&](const Pixels& p) {
        return std::make_pair(p.At(PixelOf(chart.get(), 3, 5).x, PixelOf(chart.get(), 3, 5).y) == line,
                              p.At(PixelOf(chart.get(), 4, 3).x, PixelOf(chart.get(), 4, 3).y) == line);
    };
    // With neither switch set no grid is drawn.
    EXPECT_EQ(probe(DrawIntoMemory(chart.get(), kWidth, kHeight)), std::make_pair(false, false));
    zel2d::SetValues(chart.get(), zel2d::Y_GRID(1));
    EXPECT_EQ(probe(DrawIntoMemory(chart.get(), kWidth, kHeight)), std::make_pair(true, false));
    zel2d::SetValues(chart.get(), zel2d::Y_GRID(0), zel2d::X_GRID(1));
    EXPECT_EQ(probe(DrawIntoMemory(chart.get(), kWidth, kHeight)), std::make_pair(false, true));
}

TEST(Drawing, TheLegendRowShowsASampleAndTextPerDisplayedSet) {
    Chart chart = FixedChart();
    Data data(ZelDataCreate(ZEL2D_DATA_OWN_X, 3, 2));
    for (int s = 0; s < 3; ++s) Fill(data.get(), s, {{0, 1.0 + s}, {10, 2.0 + s}});
    // The list ends with a null pointer; the third set is hidden, so its text and sample must not
    // appear.
    const char* texts[] = {"Power", "Torque", "Hidden", nullptr};
    SetStyle(chart.get(), 1, 0, kRed, ZEL2D_SYMBOL_DOT);
    SetStyle(chart.get(), 1, 1, kGreen, ZEL2D_SYMBOL_BOX);
    SetStyle(chart.get(), 1, 2, kBlue);
    ZelDataSetDisplay(data.get(), 2, ZEL2D_DISPLAY_HIDE);
    zel2d::SetValues(chart.get(), zel2d::DATA(data.get()), zel2d::LEGEND_TEXTS(texts),
                     zel2d::LEGEND_BACKGROUND(0xFFFFFF), zel2d::LEGEND_X(200), zel2d::LEGEND_Y(440));
    // The legend's size is read from the chart before drawing and must match what is drawn.
    const int width = zel2d::GetValue(chart.get(), zel2d::LEGEND_WIDTH);
    const int height = zel2d::GetValue(chart.get(), zel2d::LEGEND_HEIGHT);
    const Pixels pixels = DrawIntoMemory(chart.get(), kWidth, kHeight);
    SavePicture(pixels, "zel2d_legend");
    const RECT legend = {200, 440, 200 + width, 440 + height};
    // Framed on its background, exactly its measured size.
    EXPECT_EQ(pixels.At(200, 440 + height / 2), Rgb(0x000000));
    EXPECT_EQ(pixels.At(200 + width - 1, 440 + height / 2), Rgb(0x000000));
    EXPECT_EQ(pixels.At(200 + width, 440 + height / 2), 0xC0C0C0u);
    EXPECT_EQ(pixels.At(202, 442), 0xFFFFFFu);
    // Red then green samples in one row; the hidden blue set has none.
    int red_x = -1, green_x = -1;
    // The scan goes column by column, so each colour's first hit is its leftmost pixel.
    for (int x = legend.left; x < legend.right; ++x) {
        for (int y = legend.top; y < legend.bottom; ++y) {
            if (red_x < 0 && pixels.At(x, y) == Rgb(kRed)) red_x = x;
            if (green_x < 0 && pixels.At(x, y) == Rgb(kGreen)) green_x = x;
        }
    }
    EXPECT_GE(red_x, 0);
    // The green sample starts more than 40 pixels after the red one, room for the text "Power".
    EXPECT_GT(green_x, red_x + 40);  // after "Power"
    EXPECT_EQ(pixels.Count(Rgb(kBlue), &legend), 0);
    // The frame alone gives about 2*(width+height) black pixels; the extra 30 must come from the
    // texts.
    EXPECT_GT(pixels.Count(Rgb(0x000000), &legend), 2 * (width + height) + 30);  // frame and texts
}

TEST(Drawing, ALegendWiderThanItsGraphGoesOnInRowsAndEveryTextIsDrawnWhole) {
    // Four compared documents with long titles on a narrow graph.
    constexpr int kNarrow = 300;
    Chart chart = FixedChart();
    Data data(ZelDataCreate(ZEL2D_DATA_OWN_X, 4, 2));
    for (int s = 0; s < 4; ++s) Fill(data.get(), s, {{0, 1.0 + s}, {10, 2.0 + s}});
    const char* texts[] = {"Power (HP)-chevy350.tvn", "Power (HP)-a much longer document title than the graph.tvn",
                           "Power (HP)-averyveryverylongtitlewithoutanyblankinitatall.tvn", "Power (HP)-Best1-x",
                           nullptr};
    constexpr int kLegendTop = 270;
    // A 300-wide graph is far narrower than any one row of these four titles, so the legend must
    // wrap into rows and break texts.
    zel2d::SetValues(chart.get(), zel2d::DATA(data.get()), zel2d::LEGEND_TEXTS(texts), zel2d::GRAPH_WIDTH(kNarrow),
                     zel2d::GRAPH_HEIGHT(250), zel2d::LEGEND_X(0), zel2d::LEGEND_Y(kLegendTop));
    const int width = zel2d::GetValue(chart.get(), zel2d::LEGEND_WIDTH);
    EXPECT_LE(width, kNarrow);
    // TextsDrawnBy records each text drawn by PaintInto with its box, so the legend's lines can be
    // read back.
    const std::vector<testing_harness::DrawnText> drawn = testing_harness::TextsDrawnBy(
        [&](HDC dc) { zel2d_core::PaintInto(*chart, dc, SIZE{kNarrow, kHeight}, true); });
    // DrawnTextFaults must report nothing for the texts drawn in the 300-wide picture.
    EXPECT_EQ(std::vector<std::string>(), testing_harness::DrawnTextFaults(drawn, RECT{0, 0, kNarrow, kHeight}));
    // Each entry's letters, in order, over its lines.
    std::string shown;
    for (const testing_harness::DrawnText& t : drawn)
        if (t.box.top >= kLegendTop) shown += t.text;
    // Blanks are removed before comparing because a break may drop the blank it falls on.
    const auto letters = [](std::string text) {
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        return text;
    };
    std::string expected;
    for (int s = 0; s < 4; ++s) expected += texts[s];
    EXPECT_EQ(letters(expected), letters(shown));
}

TEST(Drawing, TextAreasStandAtTheirDataAnchorAsPlaced) {
    Chart chart = FixedChart();
    const char* lines[] = {"RPM", "x1000", nullptr};
    Area area(ZelTextAreaCreate(chart.get()));
    const COLORREF yellow = 0x00FFFF;
    // The area is tied to the data point (5, 5); the placement set here is replaced by each case
    // below.
    zel2d::TextAreaSetValues(area.get(), zel2d::AREA_KIND(ZEL2D_AREA_DATA_ANCHORED),
                             zel2d::AREA_PLACEMENT(ZEL2D_PLACE_BELOW | ZEL2D_PLACE_RIGHT), zel2d::AREA_LINES(lines),
                             zel2d::AREA_X(5), zel2d::AREA_Y(5), zel2d::AREA_BACKGROUND(yellow),
                             zel2d::AREA_TEXT_COLOR(kNavy), zel2d::AREA_BORDER(4), zel2d::AREA_PADDING(3));
    const POINT anchor = PixelOf(chart.get(), 5, 5);
    // For each placement a point 3 pixels into the box from the anchor must be yellow, and the
    // point mirrored across the anchor must not.
    struct Case {
        int placement;
        int dx, dy;  // a point inside the box, from the anchor
        int ox, oy;  // a point outside it
    } cases[] = {
        {ZEL2D_PLACE_BELOW | ZEL2D_PLACE_RIGHT, 3, 3, -3, -3},
        {ZEL2D_PLACE_ABOVE | ZEL2D_PLACE_LEFT, -3, -3, 3, 3},
        {ZEL2D_PLACE_ABOVE, 0, -3, 0, 3},  // centred across, above
        {ZEL2D_PLACE_BELOW | ZEL2D_PLACE_LEFT, -3, 3, 3, -3},
    };
    for (const Case& c : cases) {
        zel2d::TextAreaSetValues(area.get(), zel2d::AREA_PLACEMENT(c.placement));
        const Pixels pixels = DrawIntoMemory(chart.get(), kWidth, kHeight);
        if (c.placement == (ZEL2D_PLACE_BELOW | ZEL2D_PLACE_RIGHT)) SavePicture(pixels, "zel2d_text_area");
        // The border passes through the anchor's corner; the inside is the
        // background; navy text is inside.
        EXPECT_EQ(pixels.At(anchor.x + c.dx, anchor.y + c.dy), Rgb(yellow)) << c.placement;
        EXPECT_NE(pixels.At(anchor.x + c.ox, anchor.y + c.oy), Rgb(yellow)) << c.placement;
        // At least 60 navy text pixels must lie within 80 pixels across and 50 down of the anchor.
        const RECT around = {anchor.x - 80, anchor.y - 50, anchor.x + 80, anchor.y + 50};
        EXPECT_GT(pixels.Count(Rgb(kNavy), &around), 60) << c.placement;
    }
    // Hidden, it leaves the plot white.
    zel2d::TextAreaSetValues(area.get(), zel2d::AREA_SHOW(0));
    const Pixels hidden = DrawIntoMemory(chart.get(), kWidth, kHeight);
    const RECT around = {anchor.x - 80, anchor.y - 50, anchor.x + 80, anchor.y + 50};
    EXPECT_EQ(hidden.Count(Rgb(yellow), &around), 0);
}

TEST(Drawing, AreasSymbolsPatternsAndTheReferenceLine) {
    Chart chart = FixedChart();
    Data data(ZelDataCreate(ZEL2D_DATA_OWN_X, 4, 3));
    // The four sets lie on horizontal lines at y 8, 6, 4 and 2, each with points at x 1, 5 and 9.
    Fill(data.get(), 0, {{1, 8}, {5, 8}, {9, 8}});
    Fill(data.get(), 1, {{1, 6}, {5, 6}, {9, 6}});
    Fill(data.get(), 2, {{1, 4}, {5, 4}, {9, 4}});
    Fill(data.get(), 3, {{1, 2}, {5, 2}, {9, 2}});
    const int symbols[] = {ZEL2D_SYMBOL_DOT, ZEL2D_SYMBOL_BOX, ZEL2D_SYMBOL_TRIANGLE, ZEL2D_SYMBOL_DIAMOND};
    const COLORREF colors[] = {kRed, kGreen, kBlue, kNavy};
    for (int s = 0; s < 4; ++s) SetStyle(chart.get(), 1, s, colors[s], symbols[s], ZEL2D_LINE_NONE);
    ZelStyle reference = {ZEL2D_LINE_SOLID, 0, int(kGrey), 1, 0, 0, 0};
    zel2d::SetValues(chart.get(), zel2d::DATA(data.get()), zel2d::REFERENCE_LINE_SHOW(1),
                     zel2d::REFERENCE_VALUE(7.0), zel2d::REFERENCE_LINE_STYLE(&reference));
    Pixels pixels = DrawIntoMemory(chart.get(), kWidth, kHeight);
    SavePicture(pixels, "zel2d_symbols");
    for (int s = 0; s < 4; ++s) {
        const double y = 8 - 2 * s;
        // The symbol at each point, and no line between points.
        EXPECT_TRUE(Near(pixels, PixelOf(chart.get(), 5, y), Rgb(colors[s]), 3)) << s;
        // x 3 falls between the points at 1 and 5; with ZEL2D_LINE_NONE nothing of the set's
        // colour appears there.
        EXPECT_FALSE(Near(pixels, PixelOf(chart.get(), 3, y), Rgb(colors[s]), 1)) << s;
    }
    // Filled shapes cover their centre, hollow ones do not.
    EXPECT_EQ(pixels.At(PixelOf(chart.get(), 5, 8).x, PixelOf(chart.get(), 5, 8).y), Rgb(kRed));
    EXPECT_EQ(pixels.At(PixelOf(chart.get(), 5, 6).x, PixelOf(chart.get(), 5, 6).y), 0xFFFFFFu);
    // The reference line at value 7 passes through (3, 7), between the sets at 8 and 6.
    EXPECT_EQ(pixels.At(PixelOf(chart.get(), 3, 7).x, PixelOf(chart.get(), 3, 7).y), Rgb(kGrey));

    // An area chart fills from the axis up to the curve.
    for (int s = 1; s < 4; ++s) ZelDataSetDisplay(data.get(), s, ZEL2D_DISPLAY_HIDE);
    SetStyle(chart.get(), 1, 0, kRed);
    zel2d::SetValues(chart.get(), zel2d::Y_CHART_TYPE(ZEL2D_CHART_AREA), zel2d::Y_FILL(ZEL2D_FILL_SOLID),
                     zel2d::REFERENCE_LINE_SHOW(0));
    pixels = DrawIntoMemory(chart.get(), kWidth, kHeight);
    SavePicture(pixels, "zel2d_area");
    // Below the curve (y 4 under 8) the area is filled; above it (y 9) the plot stays white.
    EXPECT_EQ(pixels.At(PixelOf(chart.get(), 3, 4).x, PixelOf(chart.get(), 3, 4).y), Rgb(kRed));
    EXPECT_EQ(pixels.At(PixelOf(chart.get(), 3, 9).x, PixelOf(chart.get(), 3, 9).y), 0xFFFFFFu);
    // x 0.5 lies before the first point at x 1, so nothing is filled there.
    EXPECT_EQ(pixels.At(PixelOf(chart.get(), 0.5, 4).x, PixelOf(chart.get(), 0.5, 4).y), 0xFFFFFFu);
}

TEST(Drawing, AutomaticMarginsMakeRoomForLabelsAndTitles) {
    Chart chart(ZelCreate());
    Data data(ZelDataCreate(ZEL2D_DATA_OWN_X, 1, 19));
    for (int i = 0; i < 19; ++i) {
        // x runs 2000..11000 and y 100..460, wide numbers that need room in automatic margins.
        ZelDataSetXElement(data.get(), 0, i, 2000 + 500 * i);
        ZelDataSetYElement(data.get(), 0, i, 100 + 20 * i);
    }
    zel2d::SetValues(chart.get(), zel2d::DATA(data.get()), zel2d::X_AUTO_MIN(1), zel2d::X_AUTO_MAX(1),
                     zel2d::Y_AUTO_MIN(1), zel2d::Y_AUTO_MAX(1), zel2d::X_TITLE("Engine Speed (RPM)"),
                     zel2d::Y_TITLE("Power (HP)"), zel2d::GRAPH_WIDTH(kWidth), zel2d::GRAPH_HEIGHT(kHeight));
    const Pixels pixels = DrawIntoMemory(chart.get(), kWidth, kHeight);
    SavePicture(pixels, "zel2d_automatic");
    const RECT plot = PlotOf(chart.get());
    const unsigned grey = 0xC0C0C0;
    // Labels and titles left of and below the plot, inside the picture.
    EXPECT_GT(CountOther(pixels, grey, RECT{0, plot.top, plot.left - 6, plot.bottom}), 100);
    EXPECT_GT(CountOther(pixels, grey, RECT{plot.left, plot.bottom + 6, plot.right, kHeight}), 100);
    EXPECT_GT(plot.left, 20);
    EXPECT_LT(plot.bottom, kHeight - 20);
    // Zero-size: nothing drawn, nothing mapped, no crash.
    zel2d::SetValues(chart.get(), zel2d::GRAPH_WIDTH(0), zel2d::GRAPH_HEIGHT(0));
    const Pixels empty = DrawIntoMemory(chart.get(), 1, 1);
    EXPECT_EQ(empty.width(), 1);
    POINT p;
    // With no plot to map into, ZelUnmap returns 0.
    EXPECT_EQ(ZelUnmap(chart.get(), 1, 5000, 200, &p), 0);
}
