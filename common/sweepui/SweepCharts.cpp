/*
 * Builds and feeds the three charts of the sweep dialogs. One is a bar chart of up to ten kept
 * scores against a baseline reference line, one is a 3D surface over a fixed ten-column result
 * grid, and one is a line chart of the best, baseline and working curves. In each class, Create
 * must run first: it makes the chart in place of a placeholder control and allocates the data that
 * every later call rewrites in place and hands back to the chart. The destructors close the window
 * before freeing the data it draws from.
 */
#include "common/sweepui/SweepCharts.h"

#include "common/Assertion.h"
#include "common/charts/DataStyle.h"
#include "common/sweepui/SweepBestRange.h"
#include "common/sweepui/SweepColours.h"

static const char kAssertModule[] = "SweepCharts.cpp";

namespace {

// COLORREF is laid out 0x00BBGGRR, so kDarkRed has only a half-intensity red byte, and kGrey and
// kWhite are equal in all three channels.
constexpr COLORREF kGrey = 0xC0C0C0;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kDarkRed = 0x000080;
constexpr double kHole = 1e308;
// One grid column per kept result, as many as the bar chart's ten bars.
constexpr int kResultColumns = 10;

// The view Create starts with and "Home" returns to; the z angle comes from the look.
const double kHomeX = 25.0, kHomeY = 0.0;
// Each rotation button moves one angle by this much. The angles are never wrapped, so repeated
// presses keep adding up.
const double kRotationStep = 5.0;

}  // namespace

// ---------------------------------------------------------- the bar chart

CSweepBestBars::~CSweepBestBars() {
    // The window goes first, then the chart handle, then the data, so nothing is drawn from freed
    // data.
    chart_.DestroyWindow();
    if (chart_.chart) {
        ZelDestroy(chart_.chart);
        chart_.chart = nullptr;
    }
    if (data_) ZelDataDestroy(data_);
}

void CSweepBestBars::Create(CWnd* page, int placeholderId) {
    // The assertion fails when the chart cannot be made over the placeholder; font_ is the font it
    // gets.
    APP_ASSERT(CreateChartInPlaceOf(page, placeholderId, chart_, ZEL2D_CHART_BAR, font_));
    ZELCHART chart = chart_.chart;
    using namespace zel2d;
    // Bars 1 to 10, half a bar's room at either end.
    SetValues(chart, Y_AXIS_SHOW(1), X_MIN(0.5), X_MAX(kBars + 0.5));
    // A single set of kBars points sharing one x array. The y values 500, 510 … 590 for bars 1 to
    // 10 only stand until the first Update overwrites them.
    data_ = ZelDataCreate(ZEL2D_DATA_SHARED_X, 1, kBars);
    APP_ASSERT(data_ != nullptr);
    for (int i = 0; i < kBars; ++i) {
        ZelDataSetXElement(data_, 0, i, i + 1);
        ZelDataSetYElement(data_, 0, i, 500.0 + 10.0 * i);
    }
    // The reference line sits at REFERENCE_VALUE, which Update sets to the baseline score on each
    // call.
    SetValues(chart, DATA(data_), REFERENCE_LINE_SHOW(1));
    ZelStyle line = GetValue(chart, REFERENCE_LINE_STYLE);
    line.pattern = ZEL2D_LINE_SOLID;
    line.color = kSweepBaselineGrey;
    line.width = 1;
    SetValues(chart, REFERENCE_LINE_STYLE(&line));
    ReduceChartMargins(chart, font_);
}

void CSweepBestBars::Update(double baseline, int count, const float* scores, double lo, double hi) {
    APP_ASSERT(count >= 0 && count <= kBars);
    ZELCHART chart = chart_.chart;
    using namespace zel2d;
    // Drawing stays off while the range and the data change, and the final SetValues turns it back
    // on, so the chart redraws once with everything consistent.
    SetValues(chart, DRAWING(0), REFERENCE_VALUE(baseline));
    // Without results the bars are hidden and the range is forced to 0..baseline. Here lo and hi
    // are replaced, so SweepBestYRange sees the same span instead of the caller's unused values.
    if (count == 0) {
        ZelDataSetDisplay(data_, 0, ZEL2D_DISPLAY_HIDE);
        SetValues(chart, Y_MIN(0.0), Y_MAX(baseline));
        lo = 0.0;
        hi = baseline;
    } else {
        ZelDataSetDisplay(data_, 0, ZEL2D_DISPLAY_SHOW);
    }
    // SweepBestYRange gets the bars' span, the baseline, and the range the chart has right now.
    const SweepYRange range =
        SweepBestYRange(lo, hi, baseline, {GetValue(chart, Y_MIN), GetValue(chart, Y_MAX)});
    SetValues(chart, Y_MIN(range.minimum), Y_MAX(range.maximum));
    // Ticks are anchored at the new bottom, so the first tick lies on the axis minimum.
    SetValues(chart, Y_TICK_ANCHOR(GetValue(chart, Y_MIN)));
    for (int i = 0; i < kBars; ++i) {
        ZelDataSetXElement(data_, 0, i, i + 1);
        // Bars past `count` are zeroed; with count 3, bars 1 to 3 show scores and bars 4 to 10
        // show 0.
        ZelDataSetYElement(data_, 0, i, i < count ? scores[i] : 0.0);
    }
    SetValues(chart, DATA(data_), DRAWING(1));
}

void CSweepBestBars::PlaceBoxes(CWnd* page, int firstBoxId) {
    ZELCHART chart = chart_.chart;
    // Uses the y minimum Update set last, so call this after Update for boxes that match the drawn
    // bars.
    const double bottom = zel2d::GetValue(chart, zel2d::Y_MIN);
    for (int k = 0; k < kBars; ++k) {
        CWnd* box = page->GetDlgItem(firstBoxId + k);
        APP_ASSERT(box != nullptr);
        POINT bar = {};
        // Maps data point (k + 1, bottom), the foot of bar k + 1, to a pixel in the chart window.
        // MapWindowPoints then carries it into the page's client coordinates, the ones the box's
        // rectangle is converted to.
        ZelUnmap(chart, 1, k + 1, bottom, &bar);
        chart_.MapWindowPoints(page, &bar, 1);
        CRect place;
        box->GetWindowRect(&place);
        page->ScreenToClient(&place);
        // For example, a bar at x 120 and a box centred at 115 give a shift of 6. Only the
        // horizontal position changes, and a zero shift skips the move.
        const int shift = bar.x - place.CenterPoint().x + 1;
        if (shift != 0)
            box->SetWindowPos(nullptr, place.left + shift, place.top, 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// ------------------------------------------------------------ the surface

CSweepSurface::~CSweepSurface() {
    // Same order as the bar chart: the window, then the chart handle, then both grids it may point
    // into.
    chart_.DestroyWindow();
    if (chart_.chart) {
        Zel3dDestroy(chart_.chart);
        chart_.chart = nullptr;
    }
    if (resultGrid_) Zel3dDestroyData(resultGrid_, 1);
    if (emptyGrid_) Zel3dDestroyData(emptyGrid_, 1);
}

void CSweepSurface::Create(CWnd* page, int placeholderId) {
    const CRect rect = TakePlaceholderRect(page, placeholderId);
    APP_ASSERT(rect.Width() > 0 && rect.Height() > 0);
    chart_.Create("", WS_CHILD | WS_VISIBLE, rect, page, 0);
    Zel3dChart* chart = chart_.chart;
    APP_ASSERT(chart != nullptr);
    using namespace zel3d;
    // The graph fills the whole placeholder rectangle, from the window's own origin.
    SetValues(chart, GRAPH_X(0), GRAPH_Y(0), GRAPH_WIDTH(rect.Width()), GRAPH_HEIGHT(rect.Height()));
    SetValues(chart, DRAW_MESH(1), DRAW_SHADED(1), BACKGROUND_COLOR(kGrey), GRAPH_BACKGROUND_COLOR(kGrey),
              DATA_AREA_BACKGROUND_COLOR(kWhite), SURFACE_BOTTOM_COLOR(kSweepBaselineGrey), GRAPH_BORDER(0),
              SOLID_SURFACE(1), PERSPECTIVE_DEPTH(100000.0));
    SetView(kHomeX, kHomeY, look_.zRotation);
    // Looks that ask for it get method 3 first; the next call sets all three axes to method 1 in
    // every case.
    if (look_.numbersBeforeTitles) SetValues(chart, XANNO_METHOD(3), YANNO_METHOD(3));
    SetValues(chart, XANNO_METHOD(1), YANNO_METHOD(1), ZANNO_METHOD(1), XGRID_LINES(3), YGRID_LINES(5),
              ZGRID_LINES(6), XAXIS_TITLE("Best Result#(X)"), YAXIS_TITLE(look_.yTitle));

    // Create may only run once per object, since both grids are made here.
    APP_ASSERT(resultGrid_ == nullptr && emptyGrid_ == nullptr);
    // A kResultColumns by look_.rows grid, spaced and offset in y by the look's step and origin.
    resultGrid_ = Zel3dMakeGridData(kResultColumns, look_.rows, kHole, 1.0, look_.yStep, 1.0, look_.yOrigin, 1);
    APP_ASSERT(resultGrid_ != nullptr);
    emptyGrid_ = Zel3dMakeGridData(1, 1, kHole, 1.0, look_.yStep, 1.0, look_.yOrigin, 1);
    APP_ASSERT(emptyGrid_ != nullptr);
    // The 1x1 grid's only value is zero; this flat grid is what shows before any result.
    emptyGrid_->grid.values[0][0] = 0.0;
    SetValues(chart, SURFACE_DATA(emptyGrid_));
}

void CSweepSurface::SetZTitle(const char* title) {
    using namespace zel3d;
    SetValues(chart_.chart, ZAXIS_TITLE(title), MESH_TOP_COLOR(kGrey), SURFACE_TOP_COLOR(kDarkRed));
}

void CSweepSurface::SetRowCount(int rows) {
    // Rows may be lowered or raised again, but never past the count the grid was made with; Show
    // fills only the rows in use.
    APP_ASSERT(resultGrid_ != nullptr && rows > 0 && rows <= look_.rows);
    resultGrid_->grid.ny = rows;
}

int CSweepSurface::GetRowCount() const { return resultGrid_->grid.ny; }

void CSweepSurface::ShowEmpty() { zel3d::SetValues(chart_.chart, zel3d::SURFACE_DATA(emptyGrid_)); }

// Every cell of the rows in use is rewritten: with columns 4, columns 0 to 3 come from value() and
// columns 4 to 9 are zero.
void CSweepSurface::Show(int columns, const std::function<double(int column, int row)>& value) {
    Zel3dGridData& grid = resultGrid_->grid;
    APP_ASSERT(grid.nx == kResultColumns && columns >= 0 && columns <= kResultColumns);
    for (int i = 0; i < grid.nx; ++i)
        for (int j = 0; j < grid.ny; ++j) grid.values[i][j] = i < columns ? value(i, j) : 0.0;
    // The grid is set on the chart again after filling, so the chart takes the new values.
    zel3d::SetValues(chart_.chart, zel3d::SURFACE_DATA(resultGrid_));
}

void CSweepSurface::Rotate(Rotation button) {
    Zel3dChart* chart = chart_.chart;
    using namespace zel3d;
    // All three angles are read first and only the button's axis is written back.
    const double x = GetValue(chart, XROTATION), y = GetValue(chart, YROTATION), z = GetValue(chart, ZROTATION);
    switch (button) {
    case kXPlus: SetValues(chart, XROTATION(x + kRotationStep)); break;
    case kXMinus: SetValues(chart, XROTATION(x - kRotationStep)); break;
    case kYPlus: SetValues(chart, YROTATION(y + kRotationStep)); break;
    case kYMinus: SetValues(chart, YROTATION(y - kRotationStep)); break;
    // Z+ turns the view the other way round.
    case kZPlus: SetValues(chart, ZROTATION(z - kRotationStep)); break;
    case kZMinus: SetValues(chart, ZROTATION(z + kRotationStep)); break;
    case kHome: SetView(kHomeX, kHomeY, look_.zRotation); break;
    // Any other value, kRotationCount included, fails the assertion.
    default: APP_ASSERT(false);
    }
}

void CSweepSurface::SetView(double x, double y, double z) {
    using namespace zel3d;
    SetValues(chart_.chart, XROTATION(x), YROTATION(y), ZROTATION(z));
}

// ------------------------------------------------- the "Current Test" chart

namespace {

// Indices of the data sets. dataA_ holds all three, while dataB_ holds only kBestSet for the
// second axis.
enum CurrentTestSet { kBestSet = 0, kBaselineSet = 1, kWorkingSet = 2 };

}  // namespace

CSweepCurrentTestChart::~CSweepCurrentTestChart() {
    chart_.DestroyWindow();
    if (dataA_) ZelDataDestroy(dataA_);
    if (dataB_) ZelDataDestroy(dataB_);
}

void CSweepCurrentTestChart::Create(CWnd* dialog, int placeholderId, int xRow, int points,
                                    const SweepCriterionLook& look) {
    APP_ASSERT(CreateChartInPlaceOf(dialog, placeholderId, chart_, ZEL2D_CHART_LINE, font_));
    ZELCHART chart = chart_.chart;
    using namespace zel2d;
    // The second y axis is a line chart annotated with value labels and uses the dialog font for
    // titles.
    SetValues(chart, Y2_CHART_TYPE(ZEL2D_CHART_LINE), Y2_ANNOTATION(ZEL2D_ANNOTATE_VALUE_LABELS),
              TITLE_FONT(font_.Get()));
    // The x axis uses catalogue row xRow at scale preset 3, and its preset minimum and maximum set
    // the x range below. The second y axis starts with the first one's preset range.
    xAxis_.Select(xRow, 3);
    SetValues(chart, X_TITLE(xAxis_.name), X_AXIS_SHOW(1));
    SelectYAxis(look);
    SetValues(chart, Y_AXIS_SHOW(1), X_MIN(double(xAxis_.presetMin)), X_MAX(double(xAxis_.presetMax)),
              Y_MIN(double(yAxis_.presetMin)), Y_MAX(double(yAxis_.presetMax)), Y2_MIN(double(yAxis_.presetMin)),
              Y2_MAX(double(yAxis_.presetMax)));
    SetDotLineStyles(chart, false,
                     {{kBestSet, kSweepBestRed}, {kBaselineSet, kSweepBaselineGrey}, {kWorkingSet, kSweepCurrentGreen}});
    // On the second axis only the best curve has a style, matching the single set in dataB_.
    SetDotLineStyles(chart, true, {{kBestSet, kSweepBestRed}});
    points_ = points;
    // Each set owns its x values, since best, baseline and working curves may sample x
    // differently.
    dataA_ = ZelDataCreate(ZEL2D_DATA_OWN_X, 3, points);
    dataB_ = ZelDataCreate(ZEL2D_DATA_OWN_X, 1, points);
    APP_ASSERT(dataA_ != nullptr && dataB_ != nullptr);
    SetValues(chart, DATA(dataA_), DATA2(dataB_));
    ReduceChartMargins(chart, font_);
}

void CSweepCurrentTestChart::SelectYAxis(const SweepCriterionLook& look) {
    // Does nothing before Create has made the chart, so owners may call it early.
    if (chart_.chart == nullptr) return;
    using namespace zel2d;
    SetValues(chart_.chart, Y_CHART_TYPE(look.chartType), Y_FILL(look.fill));
    yAxis_.Select(look.yRow, 1);
    SetValues(chart_.chart, Y_TITLE(yAxis_.name));
}

void CSweepCurrentTestChart::Show(const SweepCurve* best, bool bestOnSecondAxis, const SweepCurve& baseline,
                                  const SweepCurve& working, bool showWorking) {
    // Without a best curve the old points stay in both data sets but are hidden.
    if (best != nullptr) {
        SetCurve(dataA_, kBestSet, *best);
        SetCurve(dataB_, kBestSet, *best);
    }
    ZelDataSetDisplay(dataA_, kBestSet, best != nullptr ? ZEL2D_DISPLAY_SHOW : ZEL2D_DISPLAY_HIDE);
    ZelDataSetDisplay(dataB_, kBestSet, best != nullptr && bestOnSecondAxis ? ZEL2D_DISPLAY_SHOW : ZEL2D_DISPLAY_HIDE);
    SetCurve(dataA_, kBaselineSet, baseline);
    ZelDataSetDisplay(dataA_, kBaselineSet, ZEL2D_DISPLAY_SHOW);
    SetCurve(dataA_, kWorkingSet, working);
    ZelDataSetDisplay(dataA_, kWorkingSet, showWorking ? ZEL2D_DISPLAY_SHOW : ZEL2D_DISPLAY_HIDE);
    using namespace zel2d;
    ZELCHART chart = chart_.chart;
    // The y maximum follows the data; the second axis then copies the first axis' final range, so
    // a best curve shown on both lines up.
    SetValues(chart, DATA(dataA_), DATA2(dataB_), Y_AUTO_MAX(1));
    SetValues(chart, Y2_MIN(GetValue(chart, Y_MIN)), Y2_MAX(GetValue(chart, Y_MAX)));
}

void CSweepCurrentTestChart::SetCurve(ZELDATA data, int set, const SweepCurve& curve) {
    // Both arrays of `curve` must hold points_ values, the count each set was made with.
    APP_ASSERT(ZelDataGetNPoints(data, set) == points_);
    for (int i = 0; i < points_; ++i) {
        ZelDataSetXElement(data, set, i, curve.x[i]);
        ZelDataSetYElement(data, set, i, curve.y[i]);
    }
    // The x axis (rpm or distance) only grows; a shorter race leaves the
    // table's last entries empty. The curve stops at its last sample instead
    // of running back to the origin.
    int last = 0;
    while (last + 1 < points_ && curve.x[last + 1] > curve.x[last]) ++last;
    // For example, with 5 points and x = 1000, 2000, 3000, 0, 0, last stops at 2, so only points 0
    // to 2 are drawn.
    ZelDataSetFirstPoint(data, set, 0);
    ZelDataSetLastPoint(data, set, last);
}
