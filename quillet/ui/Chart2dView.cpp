/*
 * Fits the shared graph view to the drag-race program's vehicle documents. A table of ids, colours
 * and callbacks goes to the CGraphView base in the constructor; through it the base shows errors,
 * recognises and tracks vehicle documents, and reads their curves and sample counts. The view's
 * own methods tie it to CQuilletDoc. They register it in one of the document's graph places, write
 * and read its settings block in the vehicle file, and rebuild the gear zones from the run's
 * shifts. They also take curve colours from the colour scheme.
 */
#include "quillet/ui/Chart2dView.h"

#include <cstring>

#include "common/Assertion.h"
#include "quillet/document/QuilletDoc.h"
#include "quillet/res/GraphResources.h"
#include "quillet/services/ErrCode.h"
#include "quillet/ui/AppColors.h"
#include "quillet/ui/GearZones.h"

namespace quillet {

static const char kAssertModule[] = "Chart2dView";

IMPLEMENT_DYNCREATE(CChart2dView, CGraphView)

BEGIN_MESSAGE_MAP(CChart2dView, CGraphView)
END_MESSAGE_MAP()

namespace {

// A fresh preset's zones run from a light grey to a steel blue.
constexpr int kFirstZoneColor = 0xDCDCD7;
constexpr int kLastZoneColor = 0xB48C73;

// The menu lists are runs of consecutive command ids.
static_assert(ID_RACE_GRAPH_X_LAST - ID_RACE_GRAPH_X_FIRST == 11, "x curves: rows 1-12");
static_assert(ID_RACE_GRAPH_Y_LAST - ID_RACE_GRAPH_Y_FIRST == 13, "y curves: rows 1-14");
static_assert(ID_RACE_GRAPH_Y2_LAST - ID_RACE_GRAPH_Y2_FIRST == 14, "second-y curves: rows 0-14");
// kGraphValues passes only the first and last id of each curve list and the first preset id of
// each axis. These checks stop the build when the resource ids no longer form those consecutive
// runs.
static_assert(ID_RACE_GRAPH_Y_SCALE_FIRST == ID_RACE_GRAPH_X_SCALE_FIRST + 5 &&
                  ID_RACE_GRAPH_Y2_SCALE_FIRST == ID_RACE_GRAPH_Y_SCALE_FIRST + 5 &&
                  ID_RACE_GRAPH_SCALE_LAST == ID_RACE_GRAPH_Y2_SCALE_FIRST + 3,
              "four scale presets per axis, five ids apart");

// No kind check is made here. AsVehicle and the helpers built on it are correct only for documents
// that really are CQuilletDoc, which IsVehicleDocument tests.
const CQuilletDoc& AsVehicle(const CDocument* doc) { return *static_cast<const CQuilletDoc*>(doc); }

bool IsVehicleDocument(const CDocument* doc) { return doc->IsKindOf(RUNTIME_CLASS(CQuilletDoc)); }

int VehicleSerial(const CDocument* doc) { return AsVehicle(doc).GetSerial(); }

bool VehicleIsOpen(const CDocument* doc, int serial) {
    return QuilletDocIsOpen(static_cast<const CQuilletDoc*>(doc), serial);
}

const float* VehicleCurve(const CDocument* doc, int resultCurve) { return AsVehicle(doc).GetCurve(resultCurve); }

// A run's curves are drawn up to its last valid sample.
int VehiclePointsDrawn(const CDocument* doc) { return AsVehicle(doc).GetNumCurvePoints(); }

// The speeds combo row pairs the vehicle and tyre speed curves, and the rpm combo row pairs the
// engine and clutch rpm curves. Any other row maps to its one result curve, with the row number
// itself in the last list.
GraphRowCurves VehicleCurvesOfRow(int row) {
    switch (row) {
    case kSpeedsComboRow: return {2, {kCurveSpeed, kCurveTyreSpeed}, {4, 11}};
    case kRpmsComboRow: return {2, {kCurveEngineRpm, kCurveClutchRpm}, {9, 10}};
    default: return {1, {ResultCurveResultId(row)}, {row}};
    }
}

// Only byte-for-byte equal unit strings share a scale; any difference, even in letter case, keeps
// two scales.
bool VehicleShareScale(const ChartAxisSetting& y, const ChartAxisSetting& y2) {
    // Curves in one unit share one automatic scale.
    return std::strcmp(y.unit, y2.unit) == 0;
}

void ShowError(unsigned short code) { ErrCodeShowError(code); }

// The notice is asked with OK and Cancel, and the pressed button is returned for the caller to act
// on.
int AskComboInCompare() { return ErrCodeShowWarning(kWarnComboInCompare, true); }

// The first zone always gets the grey, so at least one zone is assumed. With two zones the last
// one gets the blue and nothing is blended. With three or more, BlendColors fills the middle zones
// between the two ends.
void ColorPresetZones(ZoneSettings& zones) {
    zones.zones[0].SetColor(kFirstZoneColor);
    if (zones.zoneCount > 1) zones.zones[zones.zoneCount - 1].SetColor(kLastZoneColor);
    if (zones.zoneCount > 2) zones.BlendColors();
}

// The aggregate is filled by position, so the order here must match the member order of
// GraphViewValues.
const GraphViewValues kGraphValues = {
    {IDR_RACE_GRAPH_MENU, ID_RACE_GRAPH_PROPERTIES, ID_RACE_GRAPH_X_FIRST, ID_RACE_GRAPH_X_LAST, ID_RACE_GRAPH_Y_FIRST,
     ID_RACE_GRAPH_Y_LAST, ID_RACE_GRAPH_Y2_FIRST, ID_RACE_GRAPH_Y2_LAST,
     {ID_RACE_GRAPH_X_SCALE_FIRST, ID_RACE_GRAPH_Y_SCALE_FIRST, ID_RACE_GRAPH_Y2_SCALE_FIRST}},
    {IDD_RACE_GRAPH_DATA_PAGE, IDD_RACE_AXIS_PAGE, IDD_RACE_DATA_ZONES_PAGE, IDC_RACE_SHOW_ZONES, IDC_RACE_ZONE_PRESET,
     IDC_RACE_ZONE_MIN_FIRST, IDC_RACE_ZONE_MAX_FIRST, IDC_RACE_ZONE_COLOR_FIRST},
    &kQuilletColors,
    ShowError,
    AskComboInCompare,
    IsVehicleDocument,
    VehicleSerial,
    VehicleIsOpen,
    VehicleCurve,
    kRaceMaxSamples,
    VehiclePointsDrawn,
    VehicleCurvesOfRow,
    VehicleShareScale,
    ColorPresetZones,
};

}  // namespace

CChart2dView::CChart2dView() : CGraphView(kGraphValues) {}

// Returns null only when no document is attached. The callers below use the result without
// checking, so they need an attached vehicle document.
CQuilletDoc* CChart2dView::GetQuilletDoc() const {
    CDocument* doc = GetDocument();
    if (doc == nullptr) return nullptr;
    APP_ASSERT(doc->IsKindOf(RUNTIME_CLASS(CQuilletDoc)));
    return static_cast<CQuilletDoc*>(doc);
}

// ---- File ----------------------------------------------------------------

void CChart2dView::WriteChartSettings(FILE* file) { GetSettings().Write(file); }

// Reads into a copy, so the view's settings stay unchanged until the returned function runs. The
// lambda holds this and the copy, so it must run while the view still exists.
std::function<void()> CChart2dView::ReadChartSettings(FILE* file) {
    ChartSettings read = GetSettings();
    read.Read(file);
    return [this, read] { SetSettings(read); };
}

void CChart2dView::RedrawZones() {
    // The chart has no window before it is created, so the invalidation is skipped then.
    // Invalidate(FALSE) repaints without erasing the background first.
    if (GetChart().GetSafeHwnd()) GetChart().Invalidate(FALSE);
}

// ---- Program parts -------------------------------------------------------

void CChart2dView::RegisterWithDocument() { GetQuilletDoc()->RegisterChartView(this, GetParentFrame()); }

int CChart2dView::PlaceInDocument() const { return GetQuilletDoc()->GetChartViewPlace(this); }

// dynamic_cast yields null when the document hands back no view or a view of another class.
CGraphView* CChart2dView::UnregisterFromDocument() {
    return dynamic_cast<CChart2dView*>(GetQuilletDoc()->UnregisterChartView(this));
}

CGraphView* CChart2dView::GraphAtSamePlace() const {
    return dynamic_cast<CChart2dView*>(GetQuilletDoc()->GetChartViewAtSamePlace(this));
}

void CChart2dView::ConvertZones(ZoneSettings& zones) {
    // The gear zones follow the last run's shifts along its time or
    // distance, worked out afresh on every update.
    APP_ASSERT(zones.preset == kGearZonePreset);
    // gears.zones is indexed by the same i as zones.zones, so it must hold at least zoneCount
    // entries. A disabled gear's zone keeps its old minimum and maximum.
    const GearZones gears = ComputeGearZones(*GetQuilletDoc(), zones.curveIndex);
    for (int i = 0; i < zones.zoneCount; ++i) {
        ZoneRange& zone = zones.zones[i];
        const GearZone& gear = gears.zones[i];
        zone.SetEnabled(gear.enabled);
        if (!gear.enabled) continue;
        zone.SetDisplayMin(gear.displayMin);
        zone.SetDisplayMax(gear.displayMax);
    }
    // Cleared so the zones count as converted until they are marked again.
    zones.needsConversion = false;
}

CGraphView::CurveColours CChart2dView::CurveColoursOf(int axis, int set) const {
    // The scheme's: y in slots 19..22, the second y in slot 23 and then
    // 24..26; symbols in their line's colour.
    const COLORREF colour = SchemeColor((axis == 0 ? 19 : 23) + set);
    return {colour, colour};
}

}  // namespace quillet
