/*
 * A view that feeds a chart control with curves from its document and, in compare mode, from the
 * other open documents chosen for it. Its settings come from the document's record for the view's
 * place, or from ownSettings_ when the view has no place or the document keeps no record. OnCreate
 * registers the view with the document, and OnDestroy hands what the view showed to the view that
 * takes its place. OnUpdate refills the data sets through FillCompare or FillCombination, attaches
 * the zones to an axis curve, then lays out the chart through OnDraw. Menu commands and the
 * property sheet edit the settings and then call OnUpdate again.
 */
#include "common/ui/GraphView.h"

#include <algorithm>

#include "common/Assertion.h"
#include "common/ui/ChartPropertySheet.h"
#include "common/ui/GraphViewDrawing.h"
#include "common/ui/SplitPanes.h"

static const char kAssertModule[] = "GraphView.cpp";

IMPLEMENT_DYNAMIC(CGraphView, CView)

BEGIN_MESSAGE_MAP(CGraphView, CView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_CONTEXTMENU()
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(ZEL2D_PAINTED, OnChartPainted)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;

// The x list holds the rows that are neither (None) nor a combination.
bool IsXListRow(int row) { return row != 0 && !ResultCurveIsCombo(row); }

// Maps a position in the x menu to a result-curve row by counting only x-list rows. If row 0 is
// None and row 2 is a combination, index 0 gives row 1 and index 1 gives row 3. An index past the
// list asserts and falls back to row 1.
int XRowOfIndex(int index) {
    for (int row = 0; row < ResultCurveRowCount(); ++row)
        if (IsXListRow(row) && index-- == 0) return row;
    APP_ASSERT(false);
    return 1;
}

// Does the inverse of XRowOfIndex by counting the x-list rows below `row`; with the same rows, row
// 3 gives index 1.
int XIndexOfRow(int row) {
    int index = 0;
    for (int r = 0; r < row; ++r)
        if (IsXListRow(r)) ++index;
    return index;
}

}  // namespace

CGraphView::CGraphView(const GraphViewValues& values) : values_(values) {
    // Starts from new-view settings, which OnCreate replaces once the document and the place are
    // known. The first legend entries are filled here so the chart has texts before any update.
    ownSettings_.ResetToNewView();
    if (!font_.CreatePointFont(80, "MS Sans Serif")) font_.Attach(::GetStockObject(SYSTEM_FONT));
    for (auto& setting : graphData_) setting.Reset();
    yLegends_[0] = ResultCurveName(ownSettings_.y.curveIndex);
    y2Legends_[0] = ResultCurveName(ownSettings_.y2.curveIndex);
}

CGraphView::~CGraphView() {
    for (ZELTEXT& caption : captions_)
        if (caption) ZelTextAreaDestroy(caption);
    if (yData_) ZelDataDestroy(yData_);
    if (y2Data_) ZelDataDestroy(y2Data_);
}

int CGraphView::GetPlace() const { return GetDocument() != nullptr ? PlaceInDocument() : -1; }

// A view without a place takes the defaults of the graph at the same place when there is one;
// otherwise it takes new-view defaults.
ChartSettings CGraphView::DefaultSettings() const {
    ChartSettings defaults;
    int place = GetPlace();
    if (place < 0 && GetDocument() != nullptr) {
        if (const CGraphView* standsFor = GraphAtSamePlace()) place = standsFor->GetPlace();
    }
    if (place >= 0) defaults.Reset(place);
    else defaults.ResetToNewView();
    return defaults;
}

ChartSettings& CGraphView::Settings() {
    // Settings the document keeps for the view's place come first. Without a place or a record,
    // the view's own copy is used, and callers edit whichever one is returned through the
    // reference.
    ChartSettings* kept = GetPlace() >= 0 ? DocumentSettings() : nullptr;
    return kept ? *kept : ownSettings_;
}

const ChartSettings& CGraphView::Settings() const { return const_cast<CGraphView*>(this)->Settings(); }

BOOL CGraphView::PreCreateWindow(CREATESTRUCT& cs) {
    // The chart covers the view: the view's own erasing must not paint over it.
    cs.style |= WS_CLIPCHILDREN;
    return CView::PreCreateWindow(cs);
}

int CGraphView::OnCreate(LPCREATESTRUCT cs) {
    if (CView::OnCreate(cs) == -1) return -1;
    if (GetDocument()) {
        RegisterWithDocument();
        // A graph without a place starts as the graph it stands for shows;
        // one with a place that keeps its settings itself, with the place's.
        if (GetPlace() < 0) StartAsGraphAtSamePlace();
        else if (DocumentSettings() == nullptr) ownSettings_ = DefaultSettings();
    }
    CRect client;
    GetClientRect(&client);
    // When the chart cannot be created the view still succeeds; OnDraw and OnUpdate check
    // chart_.chart before using it.
    if (chart_.Create("", WS_CHILD | WS_VISIBLE, client, this, 0)) SetUpChart();
    return 0;
}

void CGraphView::OnDestroy() {
    if (GetDocument()) {
        // The document's record goes; the view keeps what it showed.
        ownSettings_ = Settings();
        // The view that UnregisterFromDocument returns, if any, gets the settings this view
        // showed.
        if (CGraphView* taker = UnregisterFromDocument()) taker->TakePlaceOfLeavingView(ownSettings_);
    }
    CView::OnDestroy();
}

// Copies the settings and the compared documents from index 1 up, but not index 0, which OnUpdate
// sets to this view's own document.
void CGraphView::StartAsGraphAtSamePlace() {
    const CGraphView* standsFor = GraphAtSamePlace();
    if (standsFor == nullptr) return;
    ownSettings_ = standsFor->GetSettings();
    for (int i = 1; i < kMaxDocuments; ++i) graphData_[i] = standsFor->graphData_[i];
}

void CGraphView::TakePlaceOfLeavingView(const ChartSettings& held) {
    // Closing a window does not change what the document holds; an edit the
    // user made in this graph meanwhile is what the document keeps then.
    const bool replaced = !editedWithoutPlace_;
    if (replaced) ownSettings_ = held;
    editedWithoutPlace_ = false;
    if (ChartSettings* kept = DocumentSettings()) *kept = ownSettings_;
    // Redraws only when the held settings replaced its own, the window exists and OnUpdate has run
    // once, since OnUpdate is what sets graphData_[0].document.
    if (replaced && m_hWnd != nullptr && graphData_[0].document != nullptr) RefreshChart();
}

void CGraphView::SetUpChart() {
    ZELCHART chart = chart_.chart;
    HFONT font = HFONT(font_.GetSafeHandle());
    using namespace zel2d;
    SetValues(chart, Y_CHART_TYPE(ZEL2D_CHART_LINE), Y2_CHART_TYPE(ZEL2D_CHART_LINE), CHART_BORDER(0),
              NEW_CHART(1), LEGEND_TEXTS(yLegends_), LEGEND_TEXTS2(y2Legends_), GRAPH_BORDER(0),
              LEGEND_ANCHOR(ZEL2D_PLACE_BELOW), LEGEND_ORIENTATION(ZEL2D_LEGEND_ROW), FONT(font), LEGEND_FONT(font));
    // One caption per axis, in the order OnDraw passes the units (x, y, y2): the first sits above
    // the data area with padding 1, the other two below it with padding 3.
    const int placements[3] = {ZEL2D_PLACE_ABOVE, ZEL2D_PLACE_BELOW | ZEL2D_PLACE_RIGHT,
                               ZEL2D_PLACE_BELOW | ZEL2D_PLACE_LEFT};
    const int paddings[3] = {1, 3, 3};
    for (int i = 0; i < 3; ++i) {
        captions_[i] = ZelTextAreaCreate(chart);
        TextAreaSetValues(captions_[i], AREA_KIND(ZEL2D_AREA_DATA_ANCHORED), AREA_PLACEMENT(placements[i]),
                          AREA_FONT(font), AREA_BORDER(4), AREA_AUTO_SIZE(1), AREA_PADDING(paddings[i]),
                          AREA_LINES(captionLines_[i]));
    }
    ApplySchemeColors();
}

COLORREF CGraphView::PlotColor() const { return ZonesShown() ? kWhite : SchemeColor(15); }

bool CGraphView::ZonesShown() const {
    const ZoneSettings& zones = Settings().zones;
    // Zones count as shown only when they are enabled and the preset is not 0; OnUpdate and
    // OnChartPainted test the same pair.
    return zones.enabled && zones.preset != 0;
}

void CGraphView::ApplySchemeColors() {
    using namespace zel2d;
    SetValues(chart_.chart, CHART_BACKGROUND(SchemeColor(13)), GRAPH_BACKGROUND(SchemeColor(13)),
              TEXT_COLOR(SchemeColor(14)), PLOT_BACKGROUND(PlotColor()), AXIS_COLOR(SchemeColor(16)),
              LEGEND_BACKGROUND(SchemeColor(13)));
    for (ZELTEXT caption : captions_)
        TextAreaSetValues(caption, AREA_BACKGROUND(SchemeColor(18)), AREA_TEXT_COLOR(SchemeColor(17)));
    SetCurveStyles();
    // The scheme is remembered so that OnDraw can reapply the colours when the application's
    // scheme changes.
    appliedScheme_ = AppColorsGetScheme();
}

void CGraphView::SetCurveStyles() {
    // Solid lines; each document's curves carry their own symbol.
    static const int kSymbols[kMaxDocuments] = {ZEL2D_SYMBOL_DOT, ZEL2D_SYMBOL_DIAMOND, ZEL2D_SYMBOL_BOX,
                                                ZEL2D_SYMBOL_TRIANGLE};
    // These function pointers pick the y or y2 style calls, so one loop styles both axes. Each
    // style is read first, so fields not set below keep the chart's values.
    int (*const getters[2])(ZELCHART, int, ZelStyle*) = {ZelGetNthDataStyle, ZelGetNthDataStyle2};
    int (*const setters[2])(ZELCHART, int, const ZelStyle*) = {ZelSetNthDataStyle, ZelSetNthDataStyle2};
    for (int axis = 0; axis < 2; ++axis) {
        for (int n = 0; n < kMaxDocuments; ++n) {
            const CurveColours colours = CurveColoursOf(axis, n);
            ZelStyle style = {};
            getters[axis](chart_.chart, n, &style);
            style.pattern = ZEL2D_LINE_SOLID;
            style.color = static_cast<int>(colours.line);
            style.symbol = kSymbols[n];
            style.symbol_color = static_cast<int>(colours.symbol);
            style.symbol_size = 5;
            setters[axis](chart_.chart, n, &style);
        }
    }
}

// ---- Settings ------------------------------------------------------------

void CGraphView::GetAxisSettings(ChartAxisSetting& x, ChartAxisSetting& y, ChartAxisSetting& y2) const {
    const ChartSettings& settings = Settings();
    x = settings.x;
    y = settings.y;
    y2 = settings.y2;
}

void CGraphView::SetAxisSettings(const ChartAxisSetting& x, const ChartAxisSetting& y, const ChartAxisSetting& y2) {
    ChartSettings& settings = Settings();
    settings.x = x;
    settings.y = y;
    settings.y2 = y2;
}

const GraphDataSetting& CGraphView::GetGraphData(int index) const {
    APP_ASSERT(index >= 0 && index < kMaxDocuments);
    return graphData_[index];
}

void CGraphView::SetGraphData(int index, const GraphDataSetting& setting) {
    APP_ASSERT(index >= 0 && index < kMaxDocuments);
    graphData_[index] = setting;
}

void CGraphView::SetCompareMode(int mode) {
    APP_ASSERT(mode == kChartCombine || mode == kChartCompare);
    Settings().mode = mode;
}

void CGraphView::RefreshChart() { OnUpdate(nullptr, 0, nullptr); }

void CGraphView::FollowDocumentTitle() {
    const GraphDataSetting& own = graphData_[0];
    CDocument* doc = GetDocument();
    if (own.document == nullptr || doc == nullptr || own.title == static_cast<const char*>(doc->GetTitle())) return;
    RefreshChart();
}

void GraphViewsFollowTitle(CDocument* doc) {
    if (doc == nullptr) return;
    for (POSITION at = doc->GetFirstViewPosition(); at != nullptr;) {
        CView* view = doc->GetNextView(at);
        if (view->IsKindOf(RUNTIME_CLASS(CGraphView))) static_cast<CGraphView*>(view)->FollowDocumentTitle();
    }
}

void CGraphView::SetDocModified() {
    CDocument* doc = GetDocument();
    if (doc == nullptr) return;
    doc->SetModifiedFlag(TRUE);
    if (GetPlace() < 0) editedWithoutPlace_ = true;
}

// ---- Feeding the chart ---------------------------------------------------

void CGraphView::OnInitialUpdate() { CView::OnInitialUpdate(); }

void CGraphView::EnsureSets(ZELDATA& data, int sets) {
    // The data object is reused only when its set count matches. Otherwise a new one is created
    // with PointsPerSet points per set, and every earlier value is gone.
    if (data && ZelDataGetNSets(data) == sets) return;
    if (data) ZelDataDestroy(data);
    data = ZelDataCreate(ZEL2D_DATA_OWN_X, sets, PointsPerSet());
}

void CGraphView::FillSet(ZELDATA data, int set, const CDocument& doc, int xCurve, int yCurve) {
    const float* xs = DocumentCurve(&doc, xCurve);
    const float* ys = DocumentCurve(&doc, yCurve);
    const int points = PointsPerSet();
    for (int i = 0; i < points; ++i) {
        ZelDataSetXElement(data, set, i, xs[i]);
        ZelDataSetYElement(data, set, i, ys[i]);
    }
    // Only points 0 through PointsDrawn-1 are plotted. With no points drawn the last point is
    // clamped to 0, and callers exclude the set from display.
    ZelDataSetFirstPoint(data, set, 0);
    ZelDataSetLastPoint(data, set, std::max(PointsDrawn(&doc) - 1, 0));
}

void CGraphView::FillCompare() {
    const ChartSettings& settings = Settings();
    const CDocument* open[kMaxDocuments] = {};
    GraphDataSetting* shown[kMaxDocuments] = {};
    int count = 0;
    // Packs the documents still open into consecutive sets. With entries 0, 2 and 3 filled and
    // entry 2's document closed, entry 2 is reset, set 0 holds document 0 and set 1 holds document
    // 3.
    for (int i = 0; i < kMaxDocuments; ++i) {
        GraphDataSetting& setting = graphData_[i];
        if (setting.document == nullptr) continue;
        // The own document is open while its view exists.
        if (i != 0 && !DocumentIsOpen(setting.document, setting.serial)) {
            setting.Reset();
            continue;
        }
        open[count] = setting.document;
        shown[count++] = &setting;
    }
    APP_ASSERT(count >= 1 && count <= kMaxDocuments);
    EnsureSets(yData_, count);
    // Both data objects get the same set count, so set j on y and on y2 belongs to the same
    // document.
    EnsureSets(y2Data_, count);
    const bool hasY2 = settings.y2.curveIndex != 0;
    for (int j = 0; j < count; ++j) {
        GraphDataSetting& setting = *shown[j];
        // A compared document saved under a new name since it was chosen.
        setting.title = static_cast<const char*>(open[j]->GetTitle());
        const bool drawn = PointsDrawn(open[j]) > 0;
        FillSet(yData_, j, *open[j], settings.x.resultCurve, settings.y.resultCurve);
        ZelDataSetDisplay(yData_, j, drawn ? ZEL2D_DISPLAY_SHOW : ZEL2D_DISPLAY_EXCLUDE);
        // The legend text is kept in the setting so the pointer placed in yLegends_ still points
        // at a live string after this returns.
        setting.yLegend = std::string(settings.y.name) + "-" + setting.title;
        yLegends_[j] = setting.yLegend.c_str();
        if (hasY2) {
            FillSet(y2Data_, j, *open[j], settings.x.resultCurve, settings.y2.resultCurve);
            setting.y2Legend = std::string(settings.y2.name) + "-" + setting.title;
            ZelDataSetDisplay(y2Data_, j, drawn ? ZEL2D_DISPLAY_SHOW : ZEL2D_DISPLAY_EXCLUDE);
        } else {
            // Without a y2 curve, each y2 legend takes row 0's name and every y2 set is excluded.
            setting.y2Legend = ResultCurveName(0);
            ZelDataSetDisplay(y2Data_, j, ZEL2D_DISPLAY_EXCLUDE);
        }
        y2Legends_[j] = setting.y2Legend.c_str();
    }
    // A null after the last entry ends each legend list.
    yLegends_[count] = y2Legends_[count] = nullptr;
}

void CGraphView::FillCombination() {
    const ChartSettings& settings = Settings();
    // Combination mode shows only the view's own document, so every compared entry must be empty.
    for (int i = 1; i < kMaxDocuments; ++i) APP_ASSERT(graphData_[i].document == nullptr);
    const CDocument& doc = *graphData_[0].document;
    const bool drawn = PointsDrawn(&doc) > 0;
    const bool hasY2 = settings.y2.curveIndex != 0;
    struct Axis {
        ZELDATA& data;
        const char** legends;
        int row;
        bool shown;
    } axes[2] = {{yData_, yLegends_, settings.y.curveIndex, true},
                 {y2Data_, y2Legends_, settings.y2.curveIndex, hasY2}};
    for (Axis& axis : axes) {
        // A row can stand for several curves, one set each with its own legend row. A set whose
        // curve index is 0 is not filled but still gets a display state and a legend.
        const GraphRowCurves curves = CurvesOfRow(axis.row);
        EnsureSets(axis.data, curves.count);
        for (int j = 0; j < curves.count; ++j) {
            if (curves.curves[j] != 0) FillSet(axis.data, j, doc, settings.x.resultCurve, curves.curves[j]);
            // When no y2 curve is chosen, the y2 sets are kept but excluded; when the document has
            // no points drawn, every set is excluded.
            ZelDataSetDisplay(axis.data, j, axis.shown && drawn ? ZEL2D_DISPLAY_SHOW : ZEL2D_DISPLAY_EXCLUDE);
            axis.legends[j] = ResultCurveName(curves.legendRows[j]);
        }
        axis.legends[curves.count] = nullptr;
    }
}

void CGraphView::OnUpdate(CView*, LPARAM, CObject*) {
    CDocument* doc = GetDocument();
    APP_ASSERT(doc != nullptr && IsGraphDocument(doc));
    GraphDataSetting& own = graphData_[0];
    // Once set, the own entry must keep pointing at this document with the same serial; the title
    // is read again each time so a rename shows.
    if (own.document != nullptr) APP_ASSERT(own.document == doc && own.serial == DocumentSerial(doc));
    own.document = doc;
    own.serial = DocumentSerial(doc);
    own.title = static_cast<const char*>(doc->GetTitle());
    APP_ASSERT(!own.title.empty());

    ChartSettings& settings = Settings();
    if (settings.mode == kChartCompare) FillCompare();
    else FillCombination();

    ZoneSettings& zones = settings.zones;
    if (zones.enabled && zones.preset != 0) {
        // Zones attach to the first axis, in the order x, y, y2, whose curve AttachToCurve
        // accepts. Conversion runs only for that axis, and the search then stops.
        const int rows[3] = {settings.x.curveIndex, settings.y.curveIndex, settings.y2.curveIndex};
        for (int axis = 0; axis < 3; ++axis) {
            if (!zones.AttachToCurve(axis, rows[axis])) continue;
            if (zones.needsConversion) ConvertZones(zones);
            break;
        }
    }
    if (chart_.chart) {
        zel2d::SetValues(chart_.chart, zel2d::PLOT_BACKGROUND(PlotColor()));
        // The plot background is set again here because ZonesShown may have changed with the
        // settings.
        chart_.SetZoneSettings(zones);
    }
    // The chart covers the view, so the view may get no paint of its own:
    // the chart is laid out now.
    if (m_hWnd) {
        CClientDC dc(this);
        OnDraw(&dc);
    }
}

// ---- Layout and drawing --------------------------------------------------

void CGraphView::OnDraw(CDC* dc) {
    ZELCHART chart = chart_.chart;
    // Nothing is drawn until the chart exists and OnUpdate has created the data.
    if (chart == nullptr || yData_ == nullptr) return;
    const ChartSettings& settings = Settings();
    const bool printing = dc->IsPrinting();
    using namespace zel2d;
    // The values below are set between DRAWING(0) and DRAWING(1), with the data objects attached
    // first.
    SetValues(chart, DRAWING(0), DATA(yData_), DATA2(y2Data_));

    // When printing, the layout uses printRect_ in place of the client area.
    CRect rect = printRect_;
    if (!printing) GetClientRect(&rect);
    LayOutLegendAndGraph(chart, dc, rect);

    // Room for the zones' strip and names.
    const ZoneSettings& zones = settings.zones;
    if (ZonesShown() && zones.applies) {
        int top = 0, right = 0;
        chart_.MeasureZoneLegend(dc->m_hDC, top, right);
        // Zones on the x axis (axis 0) need a fixed top margin for their strip, and zones on a y
        // axis need a fixed right margin; the other margin stays automatic.
        if (zones.axis == 0) SetValues(chart, MARGIN_TOP(top), AUTO_MARGIN_RIGHT(1));
        else SetValues(chart, MARGIN_RIGHT(right), AUTO_MARGIN_TOP(1));
    } else {
        SetValues(chart, AUTO_MARGIN_TOP(1), AUTO_MARGIN_RIGHT(1));
    }
    const ChartAxisSetting& x = settings.x;
    const ChartAxisSetting& y = settings.y;
    const ChartAxisSetting& y2 = settings.y2;
    APP_ASSERT(x.curveIndex != 0 && y.curveIndex != 0);
    const bool hasY2 = y2.curveIndex != 0;
    SetGraphRanges(chart, {x.scalePreset, x.presetMin, x.presetMax}, {y.scalePreset, y.presetMin, y.presetMax},
                   {y2.scalePreset, y2.presetMin, y2.presetMax}, hasY2, ShareScale(y, y2));
    const char* const units[3] = {x.unit, y.unit, y2.unit};
    PlaceUnitCaptions(captions_, captionLines_, units, chart, hasY2);

    // Colours are reapplied only when the application's scheme differs from the one applied last.
    if (AppColorsGetScheme() != appliedScheme_) ApplySchemeColors();
    SetValues(chart, DRAWING(1));
    // On a printer DC the chart paints straight into that DC. On screen only the view's own area
    // is validated, since the chart window covers it.
    if (printing) chart_.SendMessage(WM_PAINT, reinterpret_cast<WPARAM>(dc->m_hDC), 0);
    else ValidateRect(nullptr);
}

void CGraphView::PrintChart(CDC* dc) {
    PrintGraphView(dc, this, chart_.chart, captions_, HFONT(font_.GetSafeHandle()), printRect_,
                   [&] { OnDraw(dc); });
}

void CGraphView::OnPrint(CDC* dc, CPrintInfo*) { PrintChart(dc); }

// ---- Messages ------------------------------------------------------------

void CGraphView::OnSize(UINT type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    if (chart_.m_hWnd) chart_.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
    if (yData_) {
        CClientDC dc(this);
        OnDraw(&dc);
    }
}

BOOL CGraphView::OnEraseBkgnd(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, SchemeColor(13));
    return TRUE;
}

LRESULT CGraphView::OnChartPainted(WPARAM, LPARAM lParam) {
    // lParam points at the HDC the chart painted into.
    HDC dc = *reinterpret_cast<HDC*>(lParam);
    // The chart follows the view's size; a print paint (the view hidden)
    // has its own layout.
    CRect view, chart;
    GetClientRect(&view);
    chart_.GetClientRect(&chart);
    if (view.Size() != chart.Size() && IsWindowVisible())
        chart_.SetWindowPos(nullptr, 0, 0, view.Width(), view.Height(), SWP_NOMOVE | SWP_NOZORDER);
    const ZoneSettings& zones = chart_.GetZoneSettings();
    // Zones are painted only once they no longer need conversion.
    if (zones.enabled && zones.preset != 0 && !zones.needsConversion) chart_.PaintZones(dc);
    return 0;
}

void CGraphView::OnContextMenu(CWnd*, CPoint point) { TrackGraphContextMenu(this, CommandIds().menu, point); }

void CGraphView::OnInitMenuPopup(CMenu* popup, UINT, BOOL sysMenu) {
    if (sysMenu || popup == nullptr || popup->GetMenuItemCount() == 0) return;
    const GraphCommandIds& ids = CommandIds();
    const UINT first = popup->GetMenuItemID(0);
    const ChartSettings& settings = Settings();
    // The combination rows only in combination mode.
    const UINT comboState = MF_BYCOMMAND | (settings.mode == kChartCompare ? MF_GRAYED : MF_ENABLED);
    auto greyCombos = [&](UINT base, int firstRow) {
        for (int row = firstRow; row < ResultCurveRowCount(); ++row)
            if (ResultCurveIsCombo(row)) popup->EnableMenuItem(base + row - firstRow, comboState);
    };
    if (first == ids.xFirst) {
        // The x menu lists only x-list rows, so its check uses the row's list position. The y menu
        // starts at row 1, and the y2 menu starts at row 0, the no-curve choice.
        CheckOneCommand(popup, ids.xFirst, ids.xLast, ids.xFirst + XIndexOfRow(settings.x.curveIndex));
    } else if (first == ids.yFirst) {
        CheckOneCommand(popup, ids.yFirst, ids.yLast, ids.yFirst + settings.y.curveIndex - 1);
        // greyCombos maps a row to the id base + row - firstRow, which matches each menu's first
        // row.
        greyCombos(ids.yFirst, 1);
    } else if (first == ids.y2First) {
        CheckOneCommand(popup, ids.y2First, ids.y2Last, ids.y2First + settings.y2.curveIndex);
        greyCombos(ids.y2First, 0);
    } else {
        const ChartAxisSetting* axes[3] = {&settings.x, &settings.y, &settings.y2};
        for (int axis = 0; axis < 3; ++axis)
            if (first == ids.scaleFirst[axis])
                CheckOneCommand(popup, first, first + kScalePresetCount - 1, first + axes[axis]->scalePreset);
    }
}

BOOL CGraphView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The menu's lists: runs of ids that differ between the programs.
    const GraphCommandIds& ids = CommandIds();
    const UINT id = LOWORD(wParam);
    // Only commands whose notification code is 0 or that carry no control handle are handled here;
    // the rest go to CView.
    if (HIWORD(wParam) == 0 || lParam == 0) {
        ChartSettings& settings = Settings();
        if (id == ids.properties) {
            OnProperties();
            return TRUE;
        }
        if (id >= ids.xFirst && id <= ids.xLast) {
            // Menu positions go back to rows through XRowOfIndex, because the x menu skips None
            // and the combinations.
            settings.x.SetCurve(XRowOfIndex(static_cast<int>(id - ids.xFirst)));
            AfterMenuEdit();
            return TRUE;
        }
        if (id >= ids.yFirst && id <= ids.yLast) {
            settings.y.SetCurve(static_cast<int>(id - ids.yFirst) + 1);
            AfterMenuEdit();
            return TRUE;
        }
        if (id >= ids.y2First && id <= ids.y2Last) {
            // The y2 menu starts at row 0, so the offset is the row itself; choosing row 0 removes
            // the y2 curve.
            settings.y2.SetCurve(static_cast<int>(id - ids.y2First));
            AfterMenuEdit();
            return TRUE;
        }
        ChartAxisSetting* axes[3] = {&settings.x, &settings.y, &settings.y2};
        for (int axis = 0; axis < 3; ++axis) {
            if (id >= ids.scaleFirst[axis] && id < ids.scaleFirst[axis] + kScalePresetCount) {
                axes[axis]->SetScale(static_cast<int>(id - ids.scaleFirst[axis]));
                AfterMenuEdit();
                return TRUE;
            }
        }
    }
    return CView::OnCommand(wParam, lParam);
}

void CGraphView::AfterMenuEdit() {
    // Every menu edit marks the document modified, and for a view without a place also sets
    // editedWithoutPlace_, before the chart is refilled.
    SetDocModified();
    OnUpdate(nullptr, 0, nullptr);
}

void CGraphView::OnProperties() {
    CChart2dPropSheet sheet(this, this);
    // The chart is refilled only when the sheet closes with OK.
    if (sheet.DoModal() == IDOK) OnUpdate(nullptr, 0, nullptr);
}

void CGraphView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) {
    // On activation the chart realizes its palette, and the main window is told the palette
    // changed.
    if (activate && chart_.m_hWnd) {
        chart_.SendMessage(WM_QUERYNEWPALETTE);
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(chart_.m_hWnd));
    }
    CView::OnActivateView(activate, activateView, deactiveView);
}

CScrollBar* CGraphView::GetScrollBarCtrl(int bar) const {
    // A scroll bar shared through the tab window is used before the view's own.
    if (CScrollBar* shared = TabWndScrollBarOf(this, bar)) return shared;
    return CView::GetScrollBarCtrl(bar);
}
