/*
 * Paints a chart into a DC in layers: the window and graph backgrounds, then, when the layout is
 * valid, the plot fill, with grids, data and the reference line clipped to the plot, then axis
 * lines, ticks and labels in the chart font, the axis titles and the text areas, and last the
 * legend laid out for this paint. Frame pairs the chart with the plot rectangle and turns values
 * into pixels for every drawing helper. Helpers that create pens, brushes or fonts select them
 * only while drawing, then put the previous object back before deleting them. RenderChart brackets
 * everything in SaveDC and RestoreDC, so the background mode, clipping and text settings changed
 * here do not outlast the call.
 */
#include "Render.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "AxisScale.h"
#include "Layout.h"
#include "Legend.h"
#include "Strokes.h"

namespace zel2d_core {

namespace {

// Pixel mapping of one y axis in a layout, extrapolating beyond the range.
struct Frame {
    // Frame holds references only, so it must not outlive the chart or the plot rectangle it was
    // built from.
    const ZelChartRecord& chart;
    const RECT& plot;
    // plot.right is exclusive, so the x range is projected onto the first and last columns inside
    // the plot.
    int PixelX(double x) const {
        return Project(x, chart.axes[0].min, chart.axes[0].max, plot.left, plot.right - 1);
    }
    int PixelY(int axis, double y) const {
        // The pixel ends are reversed, bottom row first, so larger values stand higher.
        return Project(y, chart.axes[axis].min, chart.axes[axis].max, plot.bottom - 1, plot.top);
    }
    // An empty or reversed range makes the axis invalid; callers then skip drawing for it.
    bool XValid() const { return chart.axes[0].max > chart.axes[0].min; }
    bool YValid(int axis) const { return chart.axes[axis].max > chart.axes[axis].min; }
};

void Line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// Grid lines of axis 0 (vertical) or 1, 2 (horizontal).
void DrawGrid(const Frame& f, HDC dc, int axis) {
    const Axis& a = f.chart.axes[axis];
    if (!a.grid || (axis == 0 ? !f.XValid() : !f.YValid(axis))) return;
    HPEN pen = CreateStylePen(a.grid_style);
    if (!pen) return;
    HGDIOBJ old = SelectObject(dc, pen);
    // A grid spacing that is not positive falls back to the major tick step.
    const double spacing = a.grid_spacing > 0.0 ? a.grid_spacing : a.major;
    for (double v : TickValues(a.min, a.max, spacing, a.anchor)) {
        if (axis == 0) {
            const int x = f.PixelX(v);
            // LineTo leaves out its end point, so this line covers the rows from plot.top to
            // plot.bottom - 1.
            Line(dc, x, f.plot.top, x, f.plot.bottom);
        } else {
            const int y = f.PixelY(axis, v);
            Line(dc, f.plot.left, y, f.plot.right, y);
        }
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

struct Run {
    std::vector<POINT> points;
};

// The runs of a set between holes, in pixels.
std::vector<Run> RunsOf(const Frame& f, const ZelDataRecord& data, int axis, int set) {
    // The list starts with one empty run. A hole opens a new run only when the current one has
    // points, and a trailing empty run is dropped. For example, A, hole, hole, B, C, hole gives
    // the runs [A] and [B, C], and no run is ever empty.
    std::vector<Run> runs(1);
    // The set's first and last indexes are clamped to the stored points; when first ends up above
    // last, no runs are returned.
    const int first = std::max(0, data.first[set]), last = std::min(data.points - 1, data.last[set]);
    for (int i = first; i <= last; ++i) {
        const double x = data.X(set, i), y = data.Y(set, i);
        if (IsHole(x) || IsHole(y)) {
            if (!runs.back().points.empty()) runs.emplace_back();
            continue;
        }
        runs.back().points.push_back(POINT{f.PixelX(x), f.PixelY(axis, y)});
    }
    if (runs.back().points.empty()) runs.pop_back();
    return runs;
}

void DrawLineSet(const Frame& f, HDC dc, const ZelDataRecord& data, int axis, int set, const ZelStyle& style) {
    const std::vector<Run> runs = RunsOf(f, data, axis, set);
    const Axis& a = f.chart.axes[axis];
    if (a.chart_type == ZEL2D_CHART_AREA) {
        // Filled from the axis minimum up to the curve.
        const int base = f.plot.bottom - 1;
        HBRUSH brush = CreateSolidBrush(COLORREF(style.color));
        HPEN pen = CreatePen(PS_SOLID, 1, COLORREF(style.color));
        // The outline fill selects the null brush, so each polygon only gets its edge in the set's
        // colour.
        HGDIOBJ old_brush = SelectObject(dc, a.fill == ZEL2D_FILL_OUTLINE ? GetStockObject(NULL_BRUSH) : brush);
        HGDIOBJ old_pen = SelectObject(dc, pen);
        for (const Run& run : runs) {
            std::vector<POINT> polygon;
            // The polygon drops from the run's first point to the base row and comes back up at
            // its last x. front() and back() are valid because RunsOf returns no empty runs.
            polygon.push_back(POINT{run.points.front().x, base});
            polygon.insert(polygon.end(), run.points.begin(), run.points.end());
            polygon.push_back(POINT{run.points.back().x, base});
            Polygon(dc, polygon.data(), int(polygon.size()));
        }
        SelectObject(dc, old_brush);
        SelectObject(dc, old_pen);
        DeleteObject(brush);
        DeleteObject(pen);
    }
    // The curve is drawn over any fill. When CreateStylePen gives no pen, no lines are drawn, but
    // symbols still are.
    if (HPEN pen = CreateStylePen(style)) {
        HGDIOBJ old = SelectObject(dc, pen);
        for (const Run& run : runs) {
            // Polyline with a single point draws nothing, so a lone point between holes is set as
            // one pixel.
            if (run.points.size() == 1) SetPixel(dc, run.points[0].x, run.points[0].y, COLORREF(style.color));
            else Polyline(dc, run.points.data(), int(run.points.size()));
        }
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    if (style.symbol != ZEL2D_SYMBOL_NONE)
        for (const Run& run : runs)
            DrawSymbols(dc, run.points.data(), int(run.points.size()), style);
}

// Grouped bars: the sets of point i share a group `bar_group_percent` of one
// x unit wide centred on its x; each set takes its share in set order.
void DrawBars(const Frame& f, HDC dc, const ZelDataRecord& data, int axis) {
    // Every set that is not excluded takes a slot, hidden ones included, so a hidden set leaves
    // its gap in each group.
    int slots = 0;
    for (int s = 0; s < data.sets; ++s) slots += data.display[s] != ZEL2D_DISPLAY_EXCLUDE;
    if (slots == 0) return;
    // The group width is in x units. At 80 percent with 2 slots, the bars at x = 5 span 4.6 to 5.0
    // and 5.0 to 5.4.
    const double group = std::clamp(f.chart.bar_group_percent, 1, 100) / 100.0;
    // The bars grow from zero, clamped into the axis range. When the range lies wholly below zero,
    // this is the maximum, and the bars hang from the top.
    const double base_value = std::max(f.chart.axes[axis].min, std::min(0.0, f.chart.axes[axis].max));
    const int base = f.chart.axes[axis].min >= 0.0 ? f.plot.bottom - 1 : f.PixelY(axis, base_value);
    HPEN outline = CreatePen(PS_SOLID, 1, COLORREF(f.chart.colors.axis));
    HGDIOBJ old_pen = SelectObject(dc, outline);
    int slot = 0;
    for (int s = 0; s < data.sets; ++s) {
        if (data.display[s] == ZEL2D_DISPLAY_EXCLUDE) continue;
        const int my_slot = slot++;
        if (data.display[s] != ZEL2D_DISPLAY_SHOW) continue;
        const ZelStyle style = StyleOf(f.chart, axis, s);
        HBRUSH brush = CreateSolidBrush(COLORREF(style.color));
        HGDIOBJ old_brush = SelectObject(dc, brush);
        for (int i = std::max(0, data.first[s]); i <= std::min(data.points - 1, data.last[s]); ++i) {
            const double x = data.X(s, i), y = data.Y(s, i);
            if (IsHole(x) || IsHole(y)) continue;
            const double left = x - group / 2 + group * my_slot / slots;
            const int x1 = f.PixelX(left), x2 = f.PixelX(left + group / slots);
            const int top = f.PixelY(axis, y);
            // Rectangle leaves out its right and bottom edges, so the +1s make the bar include
            // column x2 and the lower of the two rows.
            Rectangle(dc, x1, std::min(top, base), x2 + 1, std::max(top, base) + 1);
        }
        SelectObject(dc, old_brush);
        DeleteObject(brush);
    }
    SelectObject(dc, old_pen);
    DeleteObject(outline);
}

void DrawData(const Frame& f, HDC dc) {
    if (!f.XValid()) return;
    for (int axis = 1; axis <= 2; ++axis) {
        const ZelDataRecord* data = AxisData(f.chart, axis);
        // The second axis is drawn only with data, a valid range and the second axis shown.
        if (!data || !f.YValid(axis) || (axis == 2 && !SecondAxisShown(f.chart))) continue;
        if (f.chart.axes[axis].chart_type == ZEL2D_CHART_BAR) {
            DrawBars(f, dc, *data, axis);
            continue;
        }
        // Only sets marked to show are drawn; every chart type other than bars goes through
        // DrawLineSet.
        for (int s = 0; s < data->sets; ++s)
            if (data->display[s] == ZEL2D_DISPLAY_SHOW) DrawLineSet(f, dc, *data, axis, s, StyleOf(f.chart, axis, s));
    }
}

void DrawReferenceLine(const Frame& f, HDC dc) {
    // The reference line belongs to the first y axis and is drawn only when its value lies within
    // that axis's range, ends included.
    if (!f.chart.reference_line_show || !f.YValid(1)) return;
    const Axis& a = f.chart.axes[1];
    if (f.chart.reference_value < a.min || f.chart.reference_value > a.max) return;
    HPEN pen = CreateStylePen(f.chart.reference_line_style);
    if (!pen) return;
    HGDIOBJ old = SelectObject(dc, pen);
    const int y = f.PixelY(1, f.chart.reference_value);
    Line(dc, f.plot.left, y, f.plot.right, y);
    SelectObject(dc, old);
    DeleteObject(pen);
}

// Whether text in `font` can be drawn turned: raster fonts draw level.
bool Turns(HDC dc, HFONT font) {
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm = {};
    // The TrueType or vector bit in tmPitchAndFamily marks an outline font, the only kind GDI
    // draws at an angle.
    const bool turns = GetTextMetricsA(dc, &tm) && (tm.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR));
    SelectObject(dc, old);
    return turns;
}

// A rotated copy of a font (escapement in tenths of a degree).
HFONT Rotated(HDC dc, HFONT font, int escapement) {
    LOGFONTA lf = {};
    if (!GetObjectA(font, sizeof lf, &lf)) return nullptr;
    // Setting the orientation as well as the escapement turns each character along with the
    // baseline.
    lf.lfEscapement = lf.lfOrientation = escapement;
    // Rotation needs an outline font.
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    HFONT rotated = CreateFontIndirectA(&lf);
    // A raster face (the dialogs' "MS Sans Serif") may be given even so, and
    // would draw the title level across the numbers: the same size in an
    // outline face instead.
    if (rotated && !Turns(dc, rotated)) {
        DeleteObject(rotated);
        // Only the face changes, so the height and weight of the given font are kept. The caller
        // owns the returned font, which may be null.
        lstrcpynA(lf.lfFaceName, "Arial", LF_FACESIZE);
        rotated = CreateFontIndirectA(&lf);
    }
    return rotated;
}

// Every how many labels of an axis one is drawn: all of them, unless they
// stand closer than a label is wide (x) or high (y), so that no number
// covers the next.
size_t LabelStride(const Frame& f, HDC dc, int axis, const std::vector<TickLabel>& labels, const TextMetrics& m) {
    // closest is the smallest pixel gap between neighbouring labels, and widest is the widest
    // label text in the font selected in `dc`.
    int closest = INT_MAX, widest = 0;
    for (size_t i = 0; i < labels.size(); ++i) {
        widest = std::max(widest, TextWidth(dc, labels[i].text));
        if (i == 0) continue;
        const int apart = axis == 0 ? f.PixelX(labels[i].value) - f.PixelX(labels[i - 1].value)
                                    : f.PixelY(axis, labels[i - 1].value) - f.PixelY(axis, labels[i].value);
        closest = std::min(closest, std::abs(apart));
    }
    // An x label needs its widest text plus half a character of gap; a y label needs one text
    // height.
    const int needed = axis == 0 ? widest + m.char_width / 2 : m.height;
    if (closest == INT_MAX || closest >= needed) return 1;
    // With 50 pixels needed and labels 20 apart, 50 / 20 + 1 = 3, so every third label is drawn,
    // 60 pixels apart. With fewer than two labels, closest stays INT_MAX and each label is drawn.
    return size_t(needed / std::max(1, closest) + 1);
}

// The ticks, labels and title of one axis.
void DrawAxis(const Frame& f, HDC dc, int axis, const TextMetrics& m, int tick) {
    const ZelChartRecord& chart = f.chart;
    const Axis& a = chart.axes[axis];
    if (axis == 0 ? !f.XValid() : !f.YValid(axis)) return;
    const RECT& p = f.plot;
    // Inside ticks have no outward part and outside ticks no inward part; any other style gets
    // both.
    const int out = chart.tick_style == ZEL2D_TICKS_INSIDE ? 0 : tick;
    const int in = chart.tick_style == ZEL2D_TICKS_OUTSIDE ? 0 : tick;
    // Axis line.
    if (axis == 0) Line(dc, p.left, p.bottom - 1, p.right, p.bottom - 1);
    else if (axis == 1) Line(dc, p.left, p.top, p.left, p.bottom);
    else Line(dc, p.right - 1, p.top, p.right - 1, p.bottom);
    auto tick_at = [&](double v, int length_out, int length_in) {
        if (axis == 0) {
            const int x = f.PixelX(v);
            Line(dc, x, p.bottom - 1 - length_in, x, p.bottom + length_out);
        } else if (axis == 1) {
            const int y = f.PixelY(1, v);
            Line(dc, p.left - length_out, y, p.left + length_in + 1, y);
        } else {
            const int y = f.PixelY(2, v);
            Line(dc, p.right - 1 - length_in, y, p.right + length_out, y);
        }
    };
    // Minor ticks are half as long as major ticks on each side.
    if (a.minor > 0.0)
        for (double v : TickValues(a.min, a.max, a.minor, a.anchor)) tick_at(v, out / 2, in / 2);
    const std::vector<TickLabel> labels = AxisLabels(chart, axis);
    // With value labels, the major ticks stand at the labels themselves rather than at the axis's
    // regular steps.
    if (a.annotation == ZEL2D_ANNOTATE_VALUE_LABELS && !labels.empty()) {
        for (const TickLabel& label : labels) tick_at(label.value, out, in);
    } else {
        for (double v : MajorTicks(chart, axis)) tick_at(v, out, in);
    }
    const size_t every = LabelStride(f, dc, axis, labels, m);
    for (size_t i = 0; i < labels.size(); i += every) {
        const TickLabel& label = labels[i];
        if (axis == 0) {
            SetTextAlign(dc, TA_CENTER | TA_TOP | TA_NOUPDATECP);
            // X labels are centred under their ticks, a quarter line below the outward tick. Y
            // labels are centred on their value by the -height / 2 offset and stand half a
            // character beyond the ticks.
            TextOutA(dc, f.PixelX(label.value), p.bottom + out + m.height / 4, label.text.c_str(), int(label.text.size()));
        } else if (axis == 1) {
            SetTextAlign(dc, TA_RIGHT | TA_TOP | TA_NOUPDATECP);
            TextOutA(dc, p.left - out - m.char_width / 2, f.PixelY(1, label.value) - m.height / 2, label.text.c_str(),
                     int(label.text.size()));
        } else {
            SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
            TextOutA(dc, p.right + out + m.char_width / 2, f.PixelY(2, label.value) - m.height / 2, label.text.c_str(),
                     int(label.text.size()));
        }
    }
}

// How far a y title stands from the plot: past the ticks and the widest
// label, in the chart font.
int TitleOffset(const ZelChartRecord& chart, HDC dc, int axis) {
    // The labels are measured in the chart font that DrawAxis draws them in, so the title clears
    // them.
    HGDIOBJ old = SelectObject(dc, ChartFont(chart));
    const TextMetrics m = MeasureFont(dc, ChartFont(chart));
    int widest = 0;
    for (const TickLabel& label : AxisLabels(chart, axis)) widest = std::max(widest, TextWidth(dc, label.text));
    SelectObject(dc, old);
    const int out = chart.tick_style == ZEL2D_TICKS_INSIDE ? 0 : MajorTickLength(m);
    // With 5-pixel ticks, an 8-pixel character width and a 30-pixel widest label, the offset is 5
    // + 4 + 30 + 4 = 43.
    return out + m.char_width / 2 + widest + m.char_width / 2;
}

void DrawTitles(const Frame& f, HDC dc, const ZelLayout& layout) {
    const ZelChartRecord& chart = f.chart;
    HFONT font = TitleFont(chart);
    const TextMetrics title = MeasureFont(dc, font);
    const RECT& g = layout.graph;
    const RECT& p = f.plot;
    const int cw = title.char_width;
    if (chart.axes[0].show && !chart.axes[0].title.empty()) {
        HGDIOBJ old = SelectObject(dc, font);
        SetTextAlign(dc, TA_CENTER | TA_BOTTOM | TA_NOUPDATECP);
        const std::string& text = chart.axes[0].title;
        // The x title is centred under the plot, its bottom a quarter line above the graph's
        // bottom edge.
        TextOutA(dc, (p.left + p.right) / 2, g.bottom - title.height / 4, text.c_str(), int(text.size()));
        SelectObject(dc, old);
    }
    for (int axis = 1; axis <= 2; ++axis) {
        const std::string& text = chart.axes[axis].title;
        const bool shown = axis == 1 ? chart.axes[1].show != 0 : SecondAxisShown(chart);
        if (!shown || text.empty()) continue;
        // Beyond the axis's labels, but inside the graph.
        const int beside = TitleOffset(chart, dc, axis);
        // A turned title covers one text height to the right of x. The first y title stands left
        // of its labels, but no nearer than half a character to the graph's left edge. The second
        // stands right of its labels, its far side kept half a character inside the graph's right
        // edge.
        const int x = axis == 1 ? std::max(int(g.left) + cw / 2, int(p.left) - beside - title.height)
                                : std::min(int(g.right) - cw / 2 - title.height, int(p.right) + beside);
        // An escapement of 900 turns the text 90 degrees counterclockwise. When no turned font can
        // be made, the title is drawn level in the title font.
        HFONT rotated = Rotated(dc, font, 900);
        HGDIOBJ old = SelectObject(dc, rotated ? rotated : font);
        // Read upwards; the text's top faces the left.
        SetTextAlign(dc, TA_CENTER | TA_TOP | TA_NOUPDATECP);
        TextOutA(dc, x, (p.top + p.bottom) / 2, text.c_str(), int(text.size()));
        SelectObject(dc, old);
        if (rotated) DeleteObject(rotated);
    }
}

void DrawTextAreas(const Frame& f, HDC dc) {
    for (ZELTEXT handle : f.chart.areas) {
        if (!IsLiveArea(handle)) continue;
        const ZelTextAreaRecord& area = *handle;
        // lines is a null-terminated list; an area without lines, or whose first line is null,
        // draws nothing.
        if (!area.show || !area.lines || !area.lines[0]) continue;
        HFONT font = area.font ? area.font : ChartFont(f.chart);
        HGDIOBJ old = SelectObject(dc, font);
        const TextMetrics m = MeasureFont(dc, font);
        int widest = 0, count = 0;
        for (; area.lines[count]; ++count) widest = std::max(widest, TextWidth(dc, area.lines[count]));
        // A negative padding counts as 0, and a border takes one more pixel on each side.
        const int pad = std::max(0, area.padding) + (area.border ? 1 : 0);
        const int width = widest + 2 * pad, height = count * m.height + 2 * pad;
        // The anchor is in data coordinates on the x axis and the first y axis. The box is centred
        // on it unless placement says otherwise. RIGHT is checked before LEFT and ABOVE before
        // BELOW, so each wins over the other when both are set.
        const int x = f.PixelX(area.anchor_x), y = f.PixelY(1, area.anchor_y);
        int left = x - width / 2, top = y - height / 2;
        if (area.placement & ZEL2D_PLACE_RIGHT) left = x;
        else if (area.placement & ZEL2D_PLACE_LEFT) left = x - width;
        if (area.placement & ZEL2D_PLACE_ABOVE) top = y - height;
        else if (area.placement & ZEL2D_PLACE_BELOW) top = y;
        const RECT box = {left, top, left + width, top + height};
        FillColor(dc, box, COLORREF(area.background));
        if (area.border) FrameColor(dc, box, COLORREF(area.text_color));
        SetTextColor(dc, COLORREF(area.text_color));
        SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
        for (int i = 0; i < count; ++i)
            TextOutA(dc, left + pad, top + pad + i * m.height, area.lines[i], int(strlen(area.lines[i])));
        SelectObject(dc, old);
    }
}

}  // namespace

void RenderChart(const ZelChartRecord& chart, HDC dc, const ZelLayout& layout, const RECT& window) {
    const int saved = SaveDC(dc);
    SetBkMode(dc, TRANSPARENT);
    // The window and graph are filled only when their rectangles are not empty.
    if (window.right > window.left && window.bottom > window.top) {
        FillColor(dc, window, COLORREF(chart.colors.chart));
        if (chart.chart_border) FrameColor(dc, window, COLORREF(chart.colors.axis));
    }
    const RECT& g = layout.graph;
    if (g.right > g.left && g.bottom > g.top) {
        FillColor(dc, g, COLORREF(chart.colors.graph));
        if (chart.graph_border) FrameColor(dc, g, COLORREF(chart.colors.axis));
    }
    // Without a valid layout, only the backgrounds and the legend are painted.
    if (layout.valid) {
        const Frame f{chart, layout.plot};
        FillColor(dc, layout.plot, COLORREF(chart.colors.plot));
        // Grids and data stay inside the plot.
        const int inner = SaveDC(dc);
        IntersectClipRect(dc, layout.plot.left, layout.plot.top, layout.plot.right, layout.plot.bottom);
        for (int axis = 0; axis < 3; ++axis)
            if (axis < 2 || SecondAxisShown(chart)) DrawGrid(f, dc, axis);
        DrawData(f, dc);
        DrawReferenceLine(f, dc);
        RestoreDC(dc, inner);

        HGDIOBJ old_font = SelectObject(dc, ChartFont(chart));
        const TextMetrics m = MeasureFont(dc, ChartFont(chart));
        // DrawAxis creates no pen of its own; its axis lines and ticks all use this pen in the
        // axis colour.
        HPEN axis_pen = CreatePen(PS_SOLID, 1, COLORREF(chart.colors.axis));
        HGDIOBJ old_pen = SelectObject(dc, axis_pen);
        SetTextColor(dc, COLORREF(chart.colors.text));
        for (int axis = 0; axis < 3; ++axis) {
            const bool shown = axis == 2 ? SecondAxisShown(chart) : chart.axes[axis].show != 0;
            if (shown) DrawAxis(f, dc, axis, m, MajorTickLength(m));
        }
        SelectObject(dc, old_pen);
        DeleteObject(axis_pen);
        SelectObject(dc, old_font);
        DrawTitles(f, dc, layout);
        DrawTextAreas(f, dc);
    }
    // The legend is drawn whether or not the layout is valid, from the layout computed for this
    // paint.
    DrawLegend(chart, dc, layout.legend);
    RestoreDC(dc, saved);
}

}  // namespace zel2d_core
