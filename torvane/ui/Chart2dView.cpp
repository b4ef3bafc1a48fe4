/*
 * Plugs the engine program into the shared graph view. A table of values and callbacks, built
 * once, gives the base view its menu and dialog ids and its colours. It also gives the error and
 * warning calls, and the ways to recognise an engine document, read its serial and result curves,
 * split combination rows into curves, decide shared scales and colour zone presets. The view's
 * overrides route registration and placement through the engine document and take the first or
 * second graph's settings from it. They also convert piston-speed zones with the engine's stroke
 * and colour each axis's curves.
 */
#include "torvane/ui/Chart2dView.h"

#include <algorithm>
#include <cstring>

#include "common/Assertion.h"
#include "torvane/document/TorvaneDoc.h"
#include "torvane/res/ResultsResources.h"
#include "torvane/components/BaseUnitValue.h"
#include "torvane/services/ErrCode.h"
#include "torvane/ui/AppColors.h"

namespace torvane {

static const char kAssertModule[] = "Chart2dView.cpp";

IMPLEMENT_DYNCREATE(CChart2dView, CGraphView)

BEGIN_MESSAGE_MAP(CChart2dView, CGraphView)
END_MESSAGE_MAP()

namespace {

// Rows of the y menus that draw several curves at once; EngineCurvesOfRow maps each to its curve
// list.
constexpr int kPowerTorqueCombo = 6;
constexpr int kPowerCombo = 18;
constexpr int kPressuresCombo = 19;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kNavy = 0x800000;
constexpr COLORREF kGreen = 0x008000;

// The menu lists are runs of consecutive command ids.
static_assert(ID_GRAPH_X_LAST - ID_GRAPH_X_FIRST == 15, "x curves: rows 1-5 and 7-17");
static_assert(ID_GRAPH_Y_LAST - ID_GRAPH_Y_FIRST == 18, "y curves: rows 1-19");
static_assert(ID_GRAPH_Y2_LAST - ID_GRAPH_Y2_FIRST == 19, "second-y curves: rows 0-19");
static_assert(ID_GRAPH_Y_SCALE_FIRST == ID_GRAPH_X_SCALE_FIRST + 4 && ID_GRAPH_Y2_SCALE_FIRST == ID_GRAPH_Y_SCALE_FIRST + 4 &&
                  ID_GRAPH_SCALE_LAST == ID_GRAPH_Y2_SCALE_FIRST + 3,
              "four scale presets per axis");

// Rows that draw power or torque, which share one scale.
bool IsPowerRow(int row) {
    // Rows 2 and 3 are the power and torque rows listed by the combination at 6; 7 to 9 are the
    // other power rows listed by the combination at 18.
    static const int rows[] = {2, 3, 6, 7, 8, 9, 18};
    return std::find(std::begin(rows), std::end(rows), row) != std::end(rows);
}

const CTorvaneDoc& AsEngine(const CDocument* doc) { return *static_cast<const CTorvaneDoc*>(doc); }

bool IsEngineDocument(const CDocument* doc) { return doc->IsKindOf(RUNTIME_CLASS(CTorvaneDoc)); }

int EngineSerial(const CDocument* doc) { return AsEngine(doc).GetSerial(); }

bool EngineIsOpen(const CDocument* doc, int serial) {
    return TorvaneDocIsOpen(static_cast<const CTorvaneDoc*>(doc), serial);
}

const float* EngineCurve(const CDocument* doc, int resultCurve) { return AsEngine(doc).GetCurve(resultCurve); }

// Every point of an engine curve is drawn.
int EnginePointsDrawn(const CDocument*) { return kResultPointCount; }

// Returns the curve count, the result curves and the single-curve row of each. For example, row 19
// gives four pressure curves from rows 14 to 17, and any other row gives its own one curve.
GraphRowCurves EngineCurvesOfRow(int row) {
    switch (row) {
    case kPowerTorqueCombo: return {2, {kCurvePower, kCurveTorque}, {2, 3}};
    case kPowerCombo:
        return {4, {kCurvePower, kCurveIndicatedPower, kCurveFrictionPower, kCurvePumpingPower}, {2, 7, 8, 9}};
    case kPressuresCombo: return {4, {kCurveBmep, kCurveImep, kCurveFmep, kCurvePmep}, {14, 15, 16, 17}};
    default: return {1, {ResultCurveResultId(row)}, {row}};
    }
}

// Example: power on y (row 2) and friction power on the second y (row 8) share a scale even when
// their unit strings differ.
bool EngineShareScale(const ChartAxisSetting& y, const ChartAxisSetting& y2) {
    // Curves of one kind share one automatic scale.
    return std::strcmp(y.unit, y2.unit) == 0 || (IsPowerRow(y.curveIndex) && IsPowerRow(y2.curveIndex));
}

void ShowError(unsigned short code) { ErrCodeShowError(code); }

int AskComboInCompare() { return ErrCodeShowWarning(kWarnComboInCompare, true); }

void ColorPresetZones(ZoneSettings& zones) {
    // Piston-speed bands from white to deepening yellow; other presets from
    // pale yellow to steel blue.
    static const int kPistonSpeedColors[kMaxZones] = {0xFFFFFF, 0xD6F7FF, 0xBDF3FF, 0x9CEFFF, 0x84EBFF, 0x6BE7FF};
    // Piston-speed presets get a fixed colour for each of the kMaxZones zones, whether used or
    // not.
    if (zones.preset == kPistonSpeedZonePreset) {
        for (int i = 0; i < kMaxZones; ++i) zones.zones[i].SetColor(kPistonSpeedColors[i]);
        return;
    }
    // Other presets fix the first and last zones' colours and leave the zones between to
    // BlendColors when there are three or more; a single zone keeps only the first colour.
    zones.zones[0].SetColor(0xBDF3FF);
    if (zones.zoneCount > 1) zones.zones[zones.zoneCount - 1].SetColor(0xB48C73);
    if (zones.zoneCount > 2) zones.BlendColors();
}

// Aggregate initialisation, so these fields must stay in the order GraphViewValues declares them.
const GraphViewValues kGraphValues = {
    {IDR_GRAPH_MENU, ID_GRAPH_PROPERTIES, ID_GRAPH_X_FIRST, ID_GRAPH_X_LAST, ID_GRAPH_Y_FIRST, ID_GRAPH_Y_LAST,
     ID_GRAPH_Y2_FIRST, ID_GRAPH_Y2_LAST, {ID_GRAPH_X_SCALE_FIRST, ID_GRAPH_Y_SCALE_FIRST, ID_GRAPH_Y2_SCALE_FIRST}},
    {IDD_GRAPH_DATA_PAGE, IDD_AXIS_PAGE, IDD_DATA_ZONES_PAGE, IDC_SHOW_ZONES, IDC_ZONE_PRESET, IDC_ZONE_MIN_FIRST,
     IDC_ZONE_MAX_FIRST, IDC_ZONE_COLOR_FIRST},
    &kTorvaneColors,
    ShowError,
    AskComboInCompare,
    IsEngineDocument,
    EngineSerial,
    EngineIsOpen,
    EngineCurve,
    kResultPointCount,
    EnginePointsDrawn,
    EngineCurvesOfRow,
    EngineShareScale,
    ColorPresetZones,
};

}  // namespace

CChart2dView::CChart2dView() : CGraphView(kGraphValues) {}

// Null while the view has no document; otherwise it asserts the engine type before the cast.
CTorvaneDoc* CChart2dView::GetTorvaneDoc() const {
    CDocument* doc = GetDocument();
    if (doc == nullptr) return nullptr;
    APP_ASSERT(doc->IsKindOf(RUNTIME_CLASS(CTorvaneDoc)));
    return static_cast<CTorvaneDoc*>(doc);
}

// The document keeps the registration and placement of its graph views, and the base view asks it
// through these.
void CChart2dView::RegisterWithDocument() { GetTorvaneDoc()->RegisterChartView(this, GetParentFrame()); }

int CChart2dView::PlaceInDocument() const { return GetTorvaneDoc()->GetChartViewPlace(this); }

CGraphView* CChart2dView::UnregisterFromDocument() { return GetTorvaneDoc()->UnregisterChartView(this); }

CGraphView* CChart2dView::GraphAtSamePlace() const { return GetTorvaneDoc()->GetChartViewAtSamePlace(this); }

ChartSettings* CChart2dView::DocumentSettings() {
    CTorvaneDoc* doc = GetTorvaneDoc();
    if (doc == nullptr) return nullptr;
    // Which of the document's two settings is used depends on whether the base view counts this as
    // the second graph view.
    return &doc->GetChartSettings(IsSecondChartView() ? kSecondChartView : kFirstChartView);
}

void CChart2dView::ConvertZones(ZoneSettings& zones) {
    const CTorvaneDoc& doc = *GetTorvaneDoc();
    // The conversion is told whether the stroke is set, along with its value in base units.
    zones.ConvertPistonSpeedZones(doc.stroke.IsSet(), BaseUnitValue(doc.stroke));
}

CGraphView::CurveColours CChart2dView::CurveColoursOf(int axis, int set) const {
    // Own document: a red line with red dots; compared ones: red lines with
    // navy symbols. The second axis likewise in green.
    const COLORREF line = axis == 0 ? kRed : kGreen;
    // Set 0 is the own document, whose symbols take the line colour; other sets use navy. For
    // example, axis 1, set 2 gives green lines with navy symbols.
    return {line, set == 0 ? line : kNavy};
}

}  // namespace torvane
