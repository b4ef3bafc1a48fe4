/*
 * Draws valve lift against crank degrees for one cam, exhaust on the first y axis and intake on
 * the second, and dimensions its timing over the plot. Create sets up the chart, allocates the two
 * data sets and sizes the margins; SetCam fills the curves from the cam's events and rescales y.
 * DrawDimensions maps crank angles and lifts to pixels and draws stroke bands, dead-centre lines
 * and the event, duration, centre-line, lobe-centre and overlap annotations. The annotations are
 * built once in the constructor from kAnnotations, and cam_ is shared by SetCam and
 * DrawDimensions.
 */
#include "torvane/ui/CamTimingChart2D.h"

#include <algorithm>

#include "common/Assertion.h"
#include "torvane/components/BaseUnitValue.h"

namespace torvane {

static const char kAssertModule[] = "CamTimingChart2D.cpp";

IMPLEMENT_DYNAMIC(CCamTimingChart2D, CChart2D)

BEGIN_MESSAGE_MAP(CCamTimingChart2D, CChart2D)
END_MESSAGE_MAP()

namespace {

// The x axis spans 600 crank degrees, the 180 to 540 cycle plus 120 on each side, so the power and
// compression bands have room.
constexpr double kXMin = 60.0;
constexpr double kXMax = 660.0;
constexpr COLORREF kDeadCentreLine = 0xC0C0C0;
constexpr COLORREF kGrey = 0x808080;
// Plot colour, also used as the text background of in-plot annotations.
constexpr COLORREF kPlotBackground = 0xFFFFFF;

// One annotation: kind puts it above or below, placement and fallback choose the text side,
// extension goes to CDimension, and format prints the value, null for the stroke names.
struct AnnotationSpec {
    int kind;
    int placement;
    int fallback;  // -1: the default side
    int extension;
    const char* label;
    const char* format;
    bool inPlot;  // stands among the grid and the curves
};

// The intake centre line puts a text that does not fit on its right, away
// from the exhaust centre line that ends where it starts; the exhaust
// duration stands a whole row below the intake duration, clear of its
// extension lines.
const AnnotationSpec kAnnotations[] = {
    {CDimension::kAbove, CDimension::kAutomatic, -1, 24, "LCA", "%.1f", true},
    {CDimension::kAbove, CDimension::kTextRight, -1, 24, "Overlap", "%.1f", true},
    {CDimension::kBelow, CDimension::kAutomatic, CDimension::kTextLeft, 12, "IVO", "%.1f", false},
    {CDimension::kBelow, CDimension::kAutomatic, CDimension::kTextRight, 12, "IVC", "%.1f", false},
    {CDimension::kBelow, CDimension::kAutomatic, -1, 24, "Intake Dur", "%.1f", false},
    {CDimension::kAbove, CDimension::kAutomatic, CDimension::kTextRight, 12, "ICA", "%.1f", true},
    {CDimension::kBelow, CDimension::kAutomatic, CDimension::kTextLeft, 12, "EVO", "%.1f", false},
    {CDimension::kBelow, CDimension::kAutomatic, CDimension::kTextRight, 12, "EVC", "%.1f", false},
    {CDimension::kBelow, CDimension::kAutomatic, -1, 36, "Exhaust Dur", "%.1f", false},
    {CDimension::kAbove, CDimension::kAutomatic, -1, 12, "ECA", "%.1f", true},
    {CDimension::kAbove, CDimension::kOverSpan, -1, 8, "Power", nullptr, false},
    {CDimension::kAbove, CDimension::kOverSpan, -1, 8, "Exhaust", nullptr, false},
    {CDimension::kAbove, CDimension::kOverSpan, -1, 8, "Intake", nullptr, false},
    {CDimension::kAbove, CDimension::kOverSpan, -1, 8, "Compression", nullptr, false},
};
// Row i becomes dimensions_[i], which DrawSpan and DrawDimensions index by Annotation values, so
// the rows must keep that order.
static_assert(sizeof kAnnotations / sizeof kAnnotations[0] == 14, "one row per annotation");

// Short form of IsSet for the completeness tests below.
bool Set(const CFloatPtSpec& field) { return field.IsSet(); }

}  // namespace

// CreatePointFont takes tenths of a point, so 80 is 8 point. The italic annotation font is also 8
// point, its height from the screen's dots per inch: at 96 dpi MulDiv(8, 96, 72) is 11 pixels,
// negated to ask for character height.
CCamTimingChart2D::CCamTimingChart2D() {
    labelFont_.CreatePointFont(80, "Arial");
    LOGFONT font = {};
    HDC screen = ::GetDC(nullptr);
    font.lfHeight = -::MulDiv(8, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, screen);
    font.lfWeight = FW_NORMAL;
    font.lfItalic = TRUE;
    lstrcpynA(font.lfFaceName, "Arial", LF_FACESIZE);
    annotationFont_.CreateFontIndirect(&font);
    for (int i = 0; i < kAnnotationCount; ++i) {
        const AnnotationSpec& spec = kAnnotations[i];
        dimensions_[i] =
            std::make_unique<CDimension>(spec.kind, spec.placement, spec.extension, spec.label, spec.format);
        if (spec.fallback >= 0) dimensions_[i]->SetFallbackSide(spec.fallback);
        // Annotations before kPowerStroke get black as their last colour, the stroke names grey.
        dimensions_[i]->SetColors(0, kGrey, i < kPowerStroke ? 0 : kGrey);
        // Inside the plot a text hides the grid and curves behind it.
        if (spec.inPlot) dimensions_[i]->SetTextBackground(kPlotBackground);
    }
}

CCamTimingChart2D::~CCamTimingChart2D() {
    // The window goes first, so no paint reaches freed data.
    DestroyWindow();
    // The data sets exist only if Create allocated them.
    if (exhaustData_) ZelDataDestroy(exhaustData_);
    if (intakeData_) ZelDataDestroy(intakeData_);
}

BOOL CCamTimingChart2D::Create(const RECT& rect, CWnd* parent) {
    APP_ASSERT(parent != nullptr);
    if (!CChart2D::Create("", WS_CHILD | WS_VISIBLE, rect, parent, 0)) return FALSE;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    APP_ASSERT(width >= 1 && height >= 1);
    // Falls back to the system font when the label font could not be created; the margin
    // measurement below uses the same choice.
    HFONT labelFont = labelFont_.GetSafeHandle() ? HFONT(labelFont_.GetSafeHandle())
                                                  : HFONT(::GetStockObject(SYSTEM_FONT));
    using namespace zel2d;
    SetValues(chart, DRAWING(0), Y_CHART_TYPE(1), Y2_CHART_TYPE(1), CHART_BORDER(0),
              CHART_BACKGROUND(0xD8E9EC), GRAPH_BACKGROUND(0xD8E9EC), PLOT_BACKGROUND(kPlotBackground), NEW_CHART(1),
              GRAPH_X(0), GRAPH_Y(0), GRAPH_WIDTH(width), GRAPH_HEIGHT(height), FONT(labelFont),
              X_TITLE("Crank Degrees"), TICK_STYLE(3), X_MIN(kXMin), X_MAX(kXMax), X_GRID(0),
              X_MAJOR_SPACING(30.0), X_AXIS_SHOW(1), X_MINOR_SPACING(10.0), Y_TITLE("VALVE LIFT ( IN. )"),
              Y_DECIMALS(2), Y_AXIS_SHOW(1), Y_MIN(0.0), Y_MAX(1.0), Y_GRID(1));
    // Reads back Y_MAX, just set to 1.0, so y ticks are anchored at the top of the axis in steps
    // of 0.1.
    SetValues(chart, Y_TICK_ANCHOR(GetValue(chart, Y_MAX)), Y_MAJOR_SPACING(0.1),
              Y2_TITLE("VALVE LIFT ( IN. )"), Y2_DECIMALS(2), Y2_AXIS_SHOW(1), Y2_MIN(0.0), Y2_MAX(1.0),
              Y2_GRID(1), Y2_MAJOR_SPACING(0.1));
    ZelStyle grid = GetValue(chart, Y_GRID_STYLE);
    grid.pattern = ZEL2D_LINE_SOLID;
    grid.color = 0xDCDCDC;
    SetValues(chart, Y_GRID_STYLE(&grid), Y2_GRID_STYLE(&grid));

    // Red exhaust on the first y axis, blue intake on the second; the three
    // fields after the colour are the width, the symbol and its colour.
    ZelStyle style = {};
    // Each series' first style is read, changed and written back, so its other fields are kept.
    ZelGetNthDataStyle(chart, 0, &style);
    style.color = 0x0000FF;
    style.width = 1;
    style.symbol = 1;
    style.symbol_color = 5;
    ZelSetNthDataStyle(chart, 0, &style);
    ZelGetNthDataStyle2(chart, 0, &style);
    style.color = 0xFF0000;
    style.width = 1;
    style.symbol = 1;
    style.symbol_color = 5;
    ZelSetNthDataStyle2(chart, 0, &style);

    // Create may run only once per chart.
    APP_ASSERT(exhaustData_ == nullptr && intakeData_ == nullptr);
    // Each set owns its x values and holds one series of kDataPoints points; SetCam asserts that
    // size.
    exhaustData_ = ZelDataCreate(ZEL2D_DATA_OWN_X, 1, kDataPoints);
    intakeData_ = ZelDataCreate(ZEL2D_DATA_OWN_X, 1, kDataPoints);

    // Margins of three label heights round the graph, or more where the
    // library's own margins for the y numbers and titles are wider, and below
    // the plot room for the x numbers, the rows of annotations under them
    // and the x title.
    CClientDC dc(this);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, labelFont);
    TEXTMETRIC metrics = {};
    ::GetTextMetrics(dc.m_hDC, &metrics);
    ::SelectObject(dc.m_hDC, old);
    // Example: a 13-pixel label font gives 39-pixel top and side margins and a bottom of Depth(36,
    // 13) + 3 + 13 + 3, 36 being the deepest below extension in the table.
    const int h = metrics.tmHeight;
    const int margin = h * 3;
    int deepest = 0;
    for (const AnnotationSpec& spec : kAnnotations)
        if (spec.kind == CDimension::kBelow) deepest = std::max(deepest, spec.extension);
    const int bottom = BelowAxisFor(h).Depth(deepest, h) + h / 4 + h + h / 4;
    // The second y axis carries the first one's numbers and title.
    const int side = std::max(margin, int(GetValue(chart, MARGIN_LEFT)));
    SetValues(chart, MARGIN_LEFT(side), MARGIN_RIGHT(side), MARGIN_TOP(margin), MARGIN_BOTTOM(std::max(margin, bottom)),
              DRAWING(1));
    return TRUE;
}

// Example: text 13 high gives numbers = 1 + max(4, 4) + 3 + 13 = 21 and row = 15; text 24 high
// gives 39 and 26.
CCamTimingChart2D::BelowAxis CCamTimingChart2D::BelowAxisFor(int textHeight) {
    BelowAxis below;
    below.numbers = 1 + std::max(4, textHeight / 3) + textHeight / 4 + textHeight;
    below.row = textHeight + 2;
    return below;
}

// Picks the first band holding the largest lift: 0.7 exactly gives 1.0 by 0.1, 0.8 gives 1.2 by
// 0.1, 1.0 gives 1.6 by 0.2, anything above 1.1 gives 2.2 by 0.2.
void CCamTimingChart2D::YScaleFor(float largestLift, double& max, double& spacing) {
    if (largestLift <= 0.7f) {
        max = 1.0;
        spacing = 0.1;
    } else if (largestLift <= 0.85f) {
        max = 1.2;
        spacing = 0.1;
    } else if (largestLift <= 1.1f) {
        max = 1.6;
        spacing = 0.2;
    } else {
        max = 2.2;
        spacing = 0.2;
    }
}

// A curve needs both events, the ramp rate and the lift; otherwise it is hidden and its old points
// stay. It opens at openingBase + openingSign * opening and closes at closingBase + closing:
// intake IVO 20, IVC 50 runs from 340 to 590 crank degrees.
bool CCamTimingChart2D::FillCurve(CamLiftProfile& profile, ZELDATA data, const CFloatPtSpec& opening,
                                  const CFloatPtSpec& closing, float openingBase, float closingBase,
                                  float openingSign, const CFloatPtSpec& lift) {
    const bool complete = Set(opening) && Set(closing) && Set(cam_->rampRate) && Set(lift);
    if (complete) {
        APP_ASSERT(cam_->primary.method.IsSet());
        profile.Set(cam_->primary.method.GetValue(), openingBase + openingSign * opening.GetValue(),
                    closingBase + closing.GetValue(), BaseUnitValue(lift), cam_->rampRate.GetValue());
        profile.Generate();
        for (int i = 0; i < CamLiftProfile::kPointCount; ++i) {
            ZelDataSetXElement(data, 0, i, profile.angle[i]);
            ZelDataSetYElement(data, 0, i, profile.lift[i]);
        }
        ZelDataSetFirstPoint(data, 0, 0);
        ZelDataSetLastPoint(data, 0, CamLiftProfile::kPointCount - 1);
    }
    ZelDataSetDisplay(data, 0, complete ? ZEL2D_DISPLAY_SHOW : ZEL2D_DISPLAY_HIDE);
    return complete;
}

void CCamTimingChart2D::SetCam(const Cam* cam) {
    APP_ASSERT(cam != nullptr);
    cam_ = cam;
    // Before Create there are no data sets, so only cam_ is stored; DrawDimensions still uses it.
    if (exhaustData_ == nullptr || intakeData_ == nullptr) return;
    APP_ASSERT(ZelDataGetNPoints(exhaustData_, 0) == kDataPoints);
    APP_ASSERT(ZelDataGetNPoints(intakeData_, 0) == kDataPoints);
    using namespace zel2d;
    SetValues(chart, DRAWING(0));
    const CamTimingSet& events = cam->primary;
    FillCurve(intakeProfile_, intakeData_, events.ivo, events.ivc, 360, 540, -1, cam->intakeLift);
    // Example: EVO 60 and EVC 25 run from 180 - 60 = 120 to 360 + 25 = 385, the same angles
    // DrawDimensions uses.
    FillCurve(exhaustProfile_, exhaustData_, events.evo, events.evc, 180, 360, -1, cam->exhaustLift);
    SetValues(chart, DATA(exhaustData_), DATA2(intakeData_));

    double max = 1.0, spacing = 0.1;
    // The scale follows the larger of the two lifts in base units.
    YScaleFor(std::max(BaseUnitValue(cam->intakeLift), BaseUnitValue(cam->exhaustLift)), max, spacing);
    SetValues(chart, Y_MAX(max), Y_TICK_ANCHOR(max), Y2_MAX(max), Y_MAJOR_SPACING(spacing),
              Y2_MAJOR_SPACING(spacing));
    if (events.method.IsSet()) {
        const int method = events.method.GetValue();
        APP_ASSERT(method == kSeatToSeat || method == kFiftyThou);
        // The y axis starts at 0.05 for the 0.050-inch method and at 0 for seat to seat; with no
        // method set the previous minimum stays.
        const double min = method == kSeatToSeat ? 0.0 : 0.05;
        SetValues(chart, Y_MIN(min), Y2_MIN(min));
    }
    SetValues(chart, DRAWING(1));
}

// Endpoints are ordered, so a span may be given either way round. A below annotation gets the
// below_ extension for one draw and the height of the axis numbers, then its own extension is
// restored so the next draw starts from the table value.
void CCamTimingChart2D::DrawSpan(CDC* dc, Annotation which, float value, float xa, float xb, float y) {
    CDimension& dimension = *dimensions_[which];
    if (dimension.Kind() != CDimension::kBelow) {
        dimension.DrawInData(dc, this, value, std::min(xa, xb), y, std::max(xa, xb), y);
        return;
    }
    const int extension = dimension.Extension();
    dimension.SetExtension(below_.Extension(extension));
    dimension.DrawInData(dc, this, value, std::min(xa, xb), y, std::max(xa, xb), y, below_.numbers);
    dimension.SetExtension(extension);
}

// Works in pixels: plot corners and dead centres at 180, 360 and 540 degrees are unmapped from
// data values, and nothing is drawn if a corner cannot be mapped.
void CCamTimingChart2D::DrawDimensions(HDC hdc) {
    APP_ASSERT(hdc != nullptr);
    CDC* dc = CDC::FromHandle(hdc);
    APP_ASSERT(dc != nullptr);
    using namespace zel2d;
    const double xMin = GetValue(chart, X_MIN), xMax = GetValue(chart, X_MAX);
    const double yMin = GetValue(chart, Y_MIN), yMax = GetValue(chart, Y_MAX);
    POINT topLeft, topRight, bottomLeft, bdc1, tdc, bdc2;
    if (!ZelUnmap(chart, 1, xMin, yMax, &topLeft) || !ZelUnmap(chart, 1, xMax, yMax, &topRight) ||
        !ZelUnmap(chart, 1, xMin, yMin, &bottomLeft))
        return;
    ZelUnmap(chart, 1, 180, yMax, &bdc1);
    ZelUnmap(chart, 1, 360, yMax, &tdc);
    ZelUnmap(chart, 1, 540, yMax, &bdc2);

    HGDIOBJ labelFont = labelFont_.GetSafeHandle() ? labelFont_.GetSafeHandle() : ::GetStockObject(SYSTEM_FONT);
    HGDIOBJ oldFont = ::SelectObject(hdc, labelFont);
    TEXTMETRIC metrics = {};
    ::GetTextMetrics(hdc, &metrics);
    const int h = metrics.tmHeight;
    // below_ is recomputed from the current label font on each call, and DrawSpan reads it.
    below_ = BelowAxisFor(h);
    ::SelectObject(hdc, annotationFont_.GetSafeHandle() ? annotationFont_.GetSafeHandle()
                                                        : ::GetStockObject(SYSTEM_FONT));

    // The four strokes above the plot, each named over its band.
    const int bandY = topLeft.y - h;
    dimensions_[kPowerStroke]->Draw(dc, 0, topLeft.x, bandY, bdc1.x, bandY);
    dimensions_[kExhaustStroke]->Draw(dc, 0, bdc1.x, bandY, tdc.x, bandY);
    dimensions_[kIntakeStroke]->Draw(dc, 0, tdc.x, bandY, bdc2.x, bandY);
    dimensions_[kCompressionStroke]->Draw(dc, 0, bdc2.x, bandY, topRight.x, bandY);

    // Dead-centre lines.
    HPEN pen = ::CreatePen(PS_SOLID, 1, kDeadCentreLine);
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    const UINT oldAlign = ::SetTextAlign(hdc, TA_CENTER | TA_TOP);
    const COLORREF oldColor = ::SetTextColor(hdc, kGrey);
    // Opaque text, so each dead-centre name covers its own line where they cross.
    const int oldMode = ::SetBkMode(hdc, OPAQUE);
    const POINT centres[3] = {bdc1, tdc, bdc2};
    const char* names[3] = {"BDC", "TDC", "BDC"};
    for (int i = 0; i < 3; ++i) {
        ::MoveToEx(hdc, centres[i].x, topLeft.y, nullptr);
        ::LineTo(hdc, centres[i].x, bottomLeft.y);
        ::TextOutA(hdc, centres[i].x, topLeft.y + 3, names[i], 3);
    }
    ::SetTextAlign(hdc, oldAlign);
    ::SetTextColor(hdc, oldColor);
    ::SetBkMode(hdc, oldMode);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(pen);

    // Without a cam only the stroke bands and dead centres are drawn.
    if (cam_ != nullptr) {
        const Cam& cam = *cam_;
        const CamTimingSet& events = cam.primary;
        const float bottom = static_cast<float>(yMin);
        float evc = 0, exhaustCentre = 0, exhaustLift = 0;
        // These tests repeat FillCurve's, so a valve is dimensioned only when its curve is shown.
        const bool exhaustDrawn = Set(events.evo) && Set(events.evc) && Set(cam.rampRate) && Set(cam.exhaustLift);
        const bool intakeDrawn = Set(events.ivo) && Set(events.ivc) && Set(cam.rampRate) && Set(cam.intakeLift);
        if (exhaustDrawn) {
            const float evo = events.evo.GetValue();
            evc = events.evc.GetValue();
            exhaustLift = BaseUnitValue(cam.exhaustLift);
            // Example: EVO 60 and EVC 25 give a duration span from 120 to 385 along the bottom of
            // the plot.
            DrawSpan(dc, kExhaustDuration, cam.exhaustDuration.GetValue(), 180 - evo, evc + 360, bottom);
            DrawSpan(dc, kExhaustOpening, evo, 180 - evo, 180, bottom);
            DrawSpan(dc, kExhaustClosing, evc, evc + 360, 360, bottom);
            const float c = cam.exhaustCenterline.GetValue();
            exhaustCentre = 360 - c;
            // The exhaust centre line is measured back from TDC at the exhaust lift: a centre line
            // of 110 spans 250 to 360.
            DrawSpan(dc, kExhaustCenterline, c, 360 - c, 360, exhaustLift);
        }
        float ivo = 0, intakeCentre = 0, intakeLift = 0;
        if (intakeDrawn) {
            ivo = events.ivo.GetValue();
            const float ivc = events.ivc.GetValue();
            intakeLift = BaseUnitValue(cam.intakeLift);
            DrawSpan(dc, kIntakeDuration, cam.intakeDuration.GetValue(), 360 - ivo, ivc + 540, bottom);
            // The IVO extension is 12 when both IVO and EVC exceed 20 degrees, and 18 otherwise.
            dimensions_[kIntakeOpening]->SetExtension(ivo > 20 && evc > 20 ? 12 : 18);
            DrawSpan(dc, kIntakeOpening, ivo, 360 - ivo, 360, bottom);
            DrawSpan(dc, kIntakeClosing, ivc, 540, ivc + 540, bottom);
            const float c = cam.intakeCenterline.GetValue();
            intakeCentre = c + 360;
            // The intake centre line is measured forward from TDC at the intake lift: 105 spans
            // 360 to 465.
            DrawSpan(dc, kIntakeCenterline, c, 360, c + 360, intakeLift);
        }
        // Needs both centre lines with positive lifts; these stay 0 for a valve not drawn. The
        // span joins the two centres at the height of the higher lift.
        if (Set(cam.lobeCenterAngle) && exhaustCentre > 0 && intakeCentre > 0 && exhaustLift > 0 &&
            intakeLift > 0)
            DrawSpan(dc, kLobeCenter, cam.lobeCenterAngle.GetValue(), exhaustCentre, intakeCentre,
                     std::max(exhaustLift, intakeLift));
        // The overlap needs both valves: with one missing it would only repeat
        // the other's event.
        const float closeAt = evc + 360, openAt = 360 - ivo;
        // Example: EVC 25 and IVO 20 give closeAt 385 and openAt 340, an overlap of 45 drawn
        // between them; when the exhaust closes before the intake opens, nothing is drawn.
        if (exhaustDrawn && intakeDrawn && closeAt > 0 && openAt > 0 && closeAt > openAt)
            DrawSpan(dc, kOverlap, closeAt - openAt, openAt, closeAt, bottom);
    }
    ::SelectObject(hdc, oldFont);
}

}  // namespace torvane
