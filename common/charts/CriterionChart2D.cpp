/*
 * Plots a sampled curve with two dashed vertical markers on the second y axis. The samples inside
 * a from..to window are shown again on the first y axis. CreateInPlaceOf must run first: it makes
 * the chart and two data objects sized for the most samples ShowCurve may pass. Each ShowCurve
 * call rewrites both objects and then copies the second y axis's range to the first, so the window
 * lies over the curve.
 */
#include "common/charts/CriterionChart2D.h"

#include "common/Assertion.h"
#include "common/charts/DataStyle.h"

static const char kAssertModule[] = "CriterionChart2D.cpp";

IMPLEMENT_DYNAMIC(CCriterionChart2D, CChart2D)

namespace {

constexpr COLORREF kGrey = 0x808080;
constexpr COLORREF kMarkerSymbol = 0x808000;
// Series of the second data object: the curve and the two markers.
enum { kCurveSeries = 0, kFromMarker = 1, kToMarker = 2 };

// The curve and the markers are grey; -1 (CLR_INVALID for the colour)
// leaves a field as the chart has it.
void SetStyle(ZELCHART chart, bool secondAxis, int set, int pattern, int width, int symbol,
              COLORREF symbolColor, int symbolSize) {
    // The pattern and the grey colour are always written; the other fields only when given.
    EditDataStyle(chart, secondAxis, set, [&](ZelStyle& style) {
        style.pattern = pattern;
        style.color = static_cast<int>(kGrey);
        if (width >= 0) style.width = width;
        if (symbol >= 0) style.symbol = symbol;
        if (symbolColor != CLR_INVALID) style.symbol_color = static_cast<int>(symbolColor);
        if (symbolSize >= 0) style.symbol_size = symbolSize;
    });
}

// A marker is a two-point vertical line at x, from 0 up to height.
void SetMarker(ZELDATA data, int set, double x, double height) {
    ZelDataSetXElement(data, set, 0, x);
    ZelDataSetYElement(data, set, 0, 0.0);
    ZelDataSetXElement(data, set, 1, x);
    ZelDataSetYElement(data, set, 1, height);
    ZelDataSetFirstPoint(data, set, 0);
    ZelDataSetLastPoint(data, set, 1);
}

}  // namespace

CCriterionChart2D::~CCriterionChart2D() {
    DestroyWindow();
    // Only the data objects are freed here; the chart is left to the base destructor.
    if (curve_) ZelDataDestroy(curve_);
    if (window_) ZelDataDestroy(window_);
}

bool CCriterionChart2D::CreateInPlaceOf(CWnd* parent, int placeholderId, int points,
                                        const ChartAxisSetting& x, const ChartAxisSetting& y) {
    // points is the capacity of both data objects and must be at least 2, because each marker uses
    // points 0 and 1.
    APP_ASSERT(parent != nullptr && points >= 2 && chart == nullptr);
    if (!CreateChartInPlaceOf(parent, placeholderId, *this, 5, font_) || chart == nullptr) return false;

    using namespace zel2d;
    // The second y axis carries the curve and markers, and the first carries the window.
    SetValues(chart, Y2_CHART_TYPE(1), Y_FILL(2), Y2_ANNOTATION(2), TITLE_FONT(font_.Get()));
    SetValues(chart, X_TITLE(x.name), X_AXIS_SHOW(1), Y_TITLE(y.name), Y_AXIS_SHOW(1),
              X_MIN(x.presetMin), X_MAX(x.presetMax), Y_MIN(y.presetMin), Y_MAX(y.presetMax),
              Y2_MIN(y.presetMin), Y2_MAX(y.presetMax));

    // Set 0 of the first data object is the window. Sets 0 to 2 of the second are the curve and
    // the markers.
    SetStyle(chart, false, 0, ZEL2D_LINE_SOLID, 1, ZEL2D_SYMBOL_DOT, CLR_INVALID, 5);
    SetStyle(chart, true, kCurveSeries, ZEL2D_LINE_SOLID, 1, ZEL2D_SYMBOL_DOT, CLR_INVALID, 5);
    // Passing -1 leaves width, symbol and symbol size as they are; only the symbol colour is set.
    SetStyle(chart, true, kFromMarker, ZEL2D_LINE_DASHED, -1, -1, kMarkerSymbol, -1);
    SetStyle(chart, true, kToMarker, ZEL2D_LINE_DASHED, -1, -1, kMarkerSymbol, -1);

    points_ = points;
    // One series for the window and three for the curve and markers, each holding `points`
    // samples.
    window_ = ZelDataCreate(ZEL2D_DATA_OWN_X, 1, points);
    curve_ = ZelDataCreate(ZEL2D_DATA_OWN_X, 3, points);
    SetValues(chart, DATA(window_), DATA2(curve_));
    ReduceChartMargins(chart, font_);
    return true;
}

void CCriterionChart2D::SetYTitle(const ChartAxisSetting& y) {
    // Does nothing before CreateInPlaceOf has made a chart.
    if (chart) zel2d::SetValues(chart, zel2d::Y_TITLE(y.name));
}

void CCriterionChart2D::ShowCurve(const float* x, const float* y, int count, double from, double to,
                                  bool showWindow, bool showMarkers) {
    // A count above points_ would write past the data objects' capacity.
    APP_ASSERT(x != nullptr && y != nullptr && count >= 0 && count <= points_);
    // Nothing happens before CreateInPlaceOf has made the data objects.
    if (window_ == nullptr || curve_ == nullptr) return;
    int inside = 0;
    double firstHeight = 0.0, lastHeight = 0.0;
    for (int i = 0; i < count; ++i) {
        ZelDataSetXElement(curve_, kCurveSeries, i, x[i]);
        ZelDataSetYElement(curve_, kCurveSeries, i, y[i]);
        // Both bounds are inclusive. For x = 1, 2, 3, 4 with from 2 and to 3, the samples at 2 and
        // 3 are copied to the window, with firstHeight y(2) and lastHeight y(3).
        if (x[i] < from || x[i] > to) continue;
        ZelDataSetXElement(window_, 0, inside, x[i]);
        ZelDataSetYElement(window_, 0, inside, y[i]);
        if (inside == 0) firstHeight = y[i];
        lastHeight = y[i];
        ++inside;
    }
    ZelDataSetFirstPoint(curve_, kCurveSeries, 0);
    // With no samples the range is 0..0 and the series is hidden.
    ZelDataSetLastPoint(curve_, kCurveSeries, count > 0 ? count - 1 : 0);
    ZelDataSetDisplay(curve_, kCurveSeries, count > 0 ? ZEL2D_DISPLAY_SHOW : ZEL2D_DISPLAY_HIDE);
    // A window without a sample has nothing to fill.
    ZelDataSetFirstPoint(window_, 0, 0);
    ZelDataSetLastPoint(window_, 0, inside > 0 ? inside - 1 : 0);
    ZelDataSetDisplay(window_, 0, showWindow && inside > 0 ? ZEL2D_DISPLAY_SHOW : ZEL2D_DISPLAY_HIDE);
    fromHeight_ = firstHeight;
    toHeight_ = lastHeight;
    // The markers stand at from and to, at the heights of the first and last samples inside the
    // window, not interpolated. With no sample inside, both heights are 0.
    SetMarker(curve_, kFromMarker, from, firstHeight);
    SetMarker(curve_, kToMarker, to, lastHeight);
    const int markers = showMarkers ? ZEL2D_DISPLAY_SHOW : ZEL2D_DISPLAY_HIDE;
    ZelDataSetDisplay(curve_, kFromMarker, markers);
    ZelDataSetDisplay(curve_, kToMarker, markers);

    using namespace zel2d;
    SetValues(chart, DATA(window_), DATA2(curve_), Y2_AUTO_MAX(1));
    // Reads back the second axis's range and gives it to the first, so both axes share one scale.
    SetValues(chart, Y_MIN(GetValue(chart, Y2_MIN)), Y_MAX(GetValue(chart, Y2_MAX)));
}
