/*
 * Paints a graph's data zones over a chart the library has already drawn. Zones along x (axis 0)
 * get a label strip above the plot, and zones along y or the second y axis get one to its right.
 * MeasureZoneLegend and PaintZones both size the strip through GetZoneStripMetrics, so the room
 * reserved matches what is painted. PaintZones maps each zone's displayed bounds to pixels with
 * ZelUnmap, masks coloured bands over the plot and the strip, and labels the bounds. BoundLabels
 * drops any label that would overlap one already drawn.
 */
#include "common/charts/ZoneChart2D.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/Assertion.h"

static const char kAssertModule[] = "ZoneChart2D.cpp";

IMPLEMENT_DYNAMIC(CZoneChart2D, CChart2D)

BEGIN_MESSAGE_MAP(CZoneChart2D, CChart2D)
END_MESSAGE_MAP()

namespace {

// Written in the strip instead of bands when the zones do not apply to the shown curve.
const char kIncompatible[] = "Data Zones Incompatible with Graph settings!";

// The chart's font, else the system font.
HFONT ChartFont(ZELCHART chart) {
    HFONT font = zel2d::GetValue(chart, zel2d::FONT);
    return font ? font : HFONT(::GetStockObject(SYSTEM_FONT));
}

struct AxisRange {
    double min, max;
};

// The chart's range of axis 0 (x), 1 (y) or 2 (second y).
AxisRange RangeOf(ZELCHART chart, int axis) {
    double low = 0, high = 0;
    const int codes[3][2] = {{ZEL2D_X_MIN, ZEL2D_X_MAX}, {ZEL2D_Y_MIN, ZEL2D_Y_MAX}, {ZEL2D_Y2_MIN, ZEL2D_Y2_MAX}};
    // The call takes pairs of value code and address, ended by 0.
    ZelGetValues(chart, codes[axis][0], &low, codes[axis][1], &high, 0);
    return {low, high};
}

void TextAt(HDC dc, int x, int y, UINT align, const char* text) {
    ::SetTextAlign(dc, align);
    ::TextOutA(dc, x, y, text, int(strlen(text)));
}

// The bounds' labels in the strip. Neighbouring zones share a bound, and a
// zone may be a few pixels long (a gear held for a moment): a label that
// would cover one already drawn is left out, so that each reads.
class BoundLabels {
public:
    explicit BoundLabels(HDC dc) : dc_(dc) {}
    void Draw(int x, int y, UINT align, const char* text) {
        SIZE size = {0, 0};
        ::GetTextExtentPoint32A(dc_, text, int(strlen(text)), &size);
        // TA_CENTER is tested whole first because it shares a bit with TA_RIGHT. For example,
        // centred text of width 40 at x = 100 starts at 80.
        const int left = (align & TA_CENTER) == TA_CENTER ? x - size.cx / 2 : (align & TA_RIGHT) ? x - size.cx : x;
        const int top = (align & TA_BOTTOM) ? y - size.cy : y;
        const RECT box = {left, top, left + size.cx, top + size.cy};
        for (const RECT& other : drawn_) {
            RECT common;
            // The first label drawn keeps its place, so the order of Draw calls decides which of
            // two touching bounds is shown.
            if (::IntersectRect(&common, &box, &other)) return;
        }
        drawn_.push_back(box);
        TextAt(dc_, x, y, align, text);
    }

private:
    HDC dc_;
    std::vector<RECT> drawn_;
};

}  // namespace

void CZoneChart2D::GetZoneStripMetrics(HDC dc, int& gap, int& strip) {
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(dc, &tm);
    // Taking tmHeight 15 as an example gives a strip 17 pixels high and a gap of 5.
    strip = tm.tmHeight + 2;
    gap = tm.tmHeight / 3;
    if (zones_.axis == 0) return;
    ZELDATA second = zel2d::GetValue(chart, zel2d::DATA2);
    // When the second y axis is shown, its tick labels sit right of the plot. The gap then grows
    // to the width of Y2_MAX printed with %g plus one widest character, so the strip clears them.
    if (second && ZelDataGetDisplay(second, 0) == ZEL2D_DISPLAY_SHOW) {
        char number[64];
        std::snprintf(number, sizeof number, "%g", zel2d::GetValue(chart, zel2d::Y2_MAX));
        SIZE size = {0, 0};
        ::GetTextExtentPoint32A(dc, number, int(strlen(number)), &size);
        gap = tm.tmMaxCharWidth + size.cx;
    }
}

void CZoneChart2D::MeasureZoneLegend(HDC dc, int& top, int& right) {
    // Measured in the chart font and restored afterwards, so the caller's DC is unchanged.
    HGDIOBJ old = ::SelectObject(dc, ChartFont(chart));
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(dc, &tm);
    int gap = 0, strip = 0;
    GetZoneStripMetrics(dc, gap, strip);
    top = right = 0;
    // For x zones the strip, a line and a quarter for the preset's name, and the gap are stacked.
    // With tmHeight 16 (strip 18, gap 5) this gives 18 + 20 + 5 = 43.
    if (zones_.axis == 0) top = strip + tm.tmHeight * 5 / 4 + gap;
    else right = zones_.MeasureLabelWidth(dc) + 2 * tm.tmHeight + strip + gap;
    ::SelectObject(dc, old);
}

void CZoneChart2D::PaintZones(HDC dc) {
    APP_ASSERT(!zones_.needsConversion);
    APP_ASSERT(zones_.enabled);
    APP_ASSERT(zones_.preset != 0);
    // Every return path restores this state, undoing the font, pens, brushes, ROP and text
    // settings changed below.
    const int saved = ::SaveDC(dc);
    ::SelectObject(dc, ChartFont(chart));
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(dc, &tm);
    const int h = tm.tmHeight, cw = tm.tmAveCharWidth;
    const AxisRange x = RangeOf(chart, 0);
    const AxisRange y = RangeOf(chart, 1);
    // When the zones do not apply, the strip is laid out as for x zones so that it can carry the
    // message.
    const int axis = zones_.applies ? zones_.axis : 0;
    const bool x_zones = axis == 0;

    POINT p1, p2, p3;
    // The plot's top-left, top-right and bottom-right corners in pixels. Any coordinate of -1 ends
    // the paint with nothing drawn.
    ZelUnmap(chart, 1, x.min, y.max, &p1);
    ZelUnmap(chart, 1, x.max, y.max, &p2);
    ZelUnmap(chart, 1, x.max, y.min, &p3);
    if (p1.x == -1 || p1.y == -1 || p2.x == -1 || p2.y == -1 || p3.y == -1) {
        ::RestoreDC(dc, saved);
        return;
    }

    // The label strip, beside the plot.
    int gap = 0, strip = 0;
    GetZoneStripMetrics(dc, gap, strip);
    // The +1 is needed because GDI's Rectangle leaves out the right and bottom edges.
    const RECT band = x_zones ? RECT{p1.x, p1.y - strip - gap, p2.x + 1, p2.y - gap + 1}
                              : RECT{p2.x + gap, p2.y, p2.x + gap + strip + 1, p3.y + 1};
    ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    ::SelectObject(dc, ::GetStockObject(WHITE_BRUSH));
    ::Rectangle(dc, band.left, band.top, band.right, band.bottom);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, 0);

    // The preset's name.
    const char* name = ZonePresetName(zones_.preset);
    if (x_zones) {
        TextAt(dc, (band.left + band.right) / 2, band.top - 2, TA_CENTER | TA_BOTTOM, name);
    } else {
        // Escapement 900, in tenths of a degree, turns the name to run upwards beside the labels
        // right of the strip.
        LOGFONTA lf = {};
        lf.lfHeight = h + 1;
        lf.lfEscapement = lf.lfOrientation = 900;
        lf.lfWeight = FW_NORMAL;
        lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
        lstrcpyA(lf.lfFaceName, "Arial");
        HFONT rotated = ::CreateFontIndirectA(&lf);
        HGDIOBJ previous = ::SelectObject(dc, rotated);
        TextAt(dc, band.right + zones_.MeasureLabelWidth(dc) + cw, (band.top + band.bottom) / 2,
               TA_CENTER | TA_TOP, name);
        ::SelectObject(dc, previous);
        ::DeleteObject(rotated);
    }
    // No bands are drawn, only the strip, the name and the message.
    if (!zones_.applies) {
        TextAt(dc, (band.left + band.right) / 2, band.bottom - 2, TA_CENTER | TA_BOTTOM, kIncompatible);
        ::RestoreDC(dc, saved);
        return;
    }

    // The bands, masked over the plot and the strip.
    const AxisRange range = RangeOf(chart, axis);
    // Zones on the second y axis map through axis 2, and x and y zones map through axis 1.
    const int map_axis = axis == 2 ? 2 : 1;
    ::SelectObject(dc, ::GetStockObject(NULL_PEN));
    ::SetROP2(dc, R2_MASKPEN);
    BoundLabels labels(dc);
    for (int i = 0; i < zones_.zoneCount; ++i) {
        const ZoneRange& zone = zones_.zones[i];
        if (!zone.IsEnabled()) continue;
        // The zone is clipped to the axis range and skipped when nothing is left. For example,
        // 500–800 on an x range 0–660 becomes 500–660, and its max label is dropped as clipped.
        const double low = std::max(double(zone.GetDisplayMin()), range.min);
        const double high = std::min(double(zone.GetDisplayMax()), range.max);
        if (!(low < high)) continue;
        const bool low_clipped = low != double(zone.GetDisplayMin());
        const bool high_clipped = high != double(zone.GetDisplayMax());
        POINT a, b;
        if (x_zones) {
            ZelUnmap(chart, 1, low, y.max, &a);
            ZelUnmap(chart, 1, high, y.min, &b);
        } else {
            // Pixel y grows downwards, so the high bound gives the band's top corner `a`.
            ZelUnmap(chart, map_axis, x.min, high, &a);
            ZelUnmap(chart, map_axis, x.max, low, &b);
        }
        if (a.x == -1 || a.y == -1 || b.x == -1 || b.y == -1) continue;
        HBRUSH brush = ::CreateSolidBrush(COLORREF(zone.GetColor()));
        HGDIOBJ old_brush = ::SelectObject(dc, brush);
        ::Rectangle(dc, a.x, a.y, b.x + 1, b.y + 1);
        // The same colour is repeated in the strip, across the zone's extent.
        if (x_zones) ::Rectangle(dc, a.x, band.top, b.x + 1, band.bottom);
        else ::Rectangle(dc, band.left, a.y, band.right, b.y + 1);
        ::SelectObject(dc, old_brush);
        ::DeleteObject(brush);

        // Labels of the bounds that were not clipped.
        const char* min_text = zone.IsShowMinLabel() && !low_clipped ? zone.GetMinText() : nullptr;
        const char* max_text = zone.IsShowMaxLabel() && !high_clipped ? zone.GetMaxText() : nullptr;
        if (x_zones) {
            const int baseline = band.bottom - 2;
            if (min_text) {
                // A first zone that starts at the axis minimum has its min label right-aligned
                // just left of the plot edge, instead of centred on the edge.
                if (i == 0 && double(zone.GetDisplayMin()) == x.min)
                    labels.Draw(a.x - 2, baseline, TA_RIGHT | TA_BOTTOM, min_text);
                else
                    labels.Draw(a.x, baseline, TA_CENTER | TA_BOTTOM, min_text);
            }
            if (max_text) labels.Draw(b.x, baseline, TA_CENTER | TA_BOTTOM, max_text);
        } else {
            const int left = band.left + strip + cw / 2;
            // Labels sit right of the strip, centred on the bound's pixel row: `b.y` is the low
            // bound and `a.y` is the high one.
            if (min_text) labels.Draw(left, b.y - h / 2, TA_LEFT | TA_TOP, min_text);
            if (max_text) labels.Draw(left, a.y - h / 2, TA_LEFT | TA_TOP, max_text);
        }
    }
    ::RestoreDC(dc, saved);
}
