// CGraphView: a graph of a document's result curves, the same in both
// programs. It fills itself with a zone chart and feeds it the curves its
// three axis selections choose: in compare mode the same curves of up to
// four open documents, in combination mode one document's combination
// curves; it paints the data zones, offers the curve and scale menu and
// opens the "2D Chart Properties" sheet. Each program derives its
// `CChart2dView` from it, makes it with its values (GraphViewValues: the
// program's ids, colours, codes, documents and curves) and answers the
// hooks below: where the settings live, how the view takes its place in the
// document, its zones' conversion and its curve colours.
#pragma once

#include "common/charts/ChartSettings.h"
#include "common/charts/GraphDataSetting.h"
#include "common/charts/ZoneChart2D.h"
#include "common/ui/ColorSchemes.h"
#include "framework/Framework.h"

// The context menu's command ids: each list is a run of consecutive ids.
// The x list holds every row but (None) and the combinations, the y list
// rows 1.., the second-y list rows 0..; four scale presets per axis.
struct GraphCommandIds {
    UINT menu;
    UINT properties;
    UINT xFirst, xLast;
    UINT yFirst, yLast;
    UINT y2First, y2Last;
    UINT scaleFirst[3];  // x, y, second y
};

// The property sheet's page templates and the data-zone page's own control
// ids (the other controls have the same ids in both programs).
struct ChartSheetIds {
    UINT graphDataTemplate, axisTemplate, zonesTemplate;
    UINT showZones, zonePreset;
    UINT zoneMinFirst, zoneMaxFirst;  // six each
    UINT zoneColorFirst;              // six colour buttons
};

// The document curves of a row (one, or those of a combination row) and
// the rows whose names label them.
struct GraphRowCurves {
    int count;
    int curves[4];
    int legendRows[4];
};

// What a program's graph is made with: its ids, its colours, its numbered
// messages, its documents and their curves, and its rules for curves and
// zones.
struct GraphViewValues {
    GraphCommandIds commandIds;
    ChartSheetIds sheetIds;
    const AppColorTable* colorTable;
    void (*showError)(unsigned short code);
    // The warning that compare mode takes no combination curves: IDOK or
    // IDCANCEL.
    int (*askComboInCompare)();
    // Whether `doc` is one of the program's documents (the graph-data page
    // lists those), its serial and whether it is still open.
    bool (*isGraphDocument)(const CDocument* doc);
    int (*documentSerial)(const CDocument* doc);
    bool (*documentIsOpen)(const CDocument* doc, int serial);
    // A document curve of `pointsPerSet` points, of which the first
    // `pointsDrawn` are drawn.
    const float* (*documentCurve)(const CDocument* doc, int resultCurve);
    int pointsPerSet;
    int (*pointsDrawn)(const CDocument* doc);
    GraphRowCurves (*curvesOfRow)(int row);
    // Whether two automatic y axes share one range.
    bool (*shareScale)(const ChartAxisSetting& y, const ChartAxisSetting& y2);
    // The colours of a freshly chosen zone preset.
    void (*colorPresetZones)(ZoneSettings& zones);
};

class CGraphView : public CView {
    DECLARE_DYNAMIC(CGraphView)

public:
    static constexpr int kMaxDocuments = 4;

    explicit CGraphView(const GraphViewValues& values);
    ~CGraphView() override;

    void GetAxisSettings(ChartAxisSetting& x, ChartAxisSetting& y, ChartAxisSetting& y2) const;
    void SetAxisSettings(const ChartAxisSetting& x, const ChartAxisSetting& y, const ChartAxisSetting& y2);
    // Setting 0 is the view's own document, 1..3 the compared ones.
    const GraphDataSetting& GetGraphData(int index) const;
    void SetGraphData(int index, const GraphDataSetting& setting);
    int GetCompareMode() const { return Settings().mode; }
    void SetCompareMode(int mode);
    void GetZoneSettings(ZoneSettings& zones) const { zones = Settings().zones; }
    void SetZoneSettings(const ZoneSettings& zones) { Settings().zones = zones; }
    const ChartSettings& GetSettings() const { return Settings(); }
    void SetSettings(const ChartSettings& settings) { Settings() = settings; }
    bool ZonesEnabled() const { return Settings().zones.enabled; }
    void ResetZoneSettings() { Settings().zones.Reset(); }
    bool IsFirstChartView() const { return GetPlace() == 0; }
    bool IsSecondChartView() const { return GetPlace() == 1; }
    bool IsThirdChartView() const { return GetPlace() == 2; }
    // The view's graph place in its document, -1 while it has none (a
    // graph of a second window on the document).
    int GetPlace() const;
    // The defaults of the view's place (for a graph of a second window, of
    // the place it stands for), or of a new view; no zones.
    ChartSettings DefaultSettings() const;
    void ResetChartSettings() { Settings() = DefaultSettings(); }
    // Feeds the chart again: OnUpdate(nullptr, 0, nullptr).
    void RefreshChart();
    // Refreshes the chart when its document's title (after Save As) is not
    // the one its legends show; nothing before the first update.
    void FollowDocumentTitle();
    // The document is modified by an edit of this graph's settings.
    void SetDocModified();

    // Draws the graph into a printer page, in a square of the printable
    // area, with a white background and black text.
    void PrintChart(CDC* dc);

    CZoneChart2D& GetChart() { return chart_; }
    ZELDATA GetYData() const { return yData_; }
    ZELDATA GetY2Data() const { return y2Data_; }

    // The program's values (GraphViewValues).
    const GraphCommandIds& CommandIds() const { return values_.commandIds; }
    const ChartSheetIds& SheetIds() const { return values_.sheetIds; }
    const AppColorTable& ColorTable() const { return *values_.colorTable; }
    void ShowError(unsigned short code) const { values_.showError(code); }
    int AskComboInCompare() const { return values_.askComboInCompare(); }
    bool IsGraphDocument(const CDocument* doc) const { return values_.isGraphDocument(doc); }
    int DocumentSerial(const CDocument* doc) const { return values_.documentSerial(doc); }
    bool DocumentIsOpen(const CDocument* doc, int serial) const { return values_.documentIsOpen(doc, serial); }
    const float* DocumentCurve(const CDocument* doc, int resultCurve) const {
        return values_.documentCurve(doc, resultCurve);
    }
    int PointsPerSet() const { return values_.pointsPerSet; }
    int PointsDrawn(const CDocument* doc) const { return values_.pointsDrawn(doc); }
    GraphRowCurves CurvesOfRow(int row) const { return values_.curvesOfRow(row); }
    bool ShareScale(const ChartAxisSetting& y, const ChartAxisSetting& y2) const {
        return values_.shareScale(y, y2);
    }
    void ColorPresetZones(ZoneSettings& zones) const { values_.colorPresetZones(zones); }

    // ---- What each program answers on the view ----------------------------
    // The view enters its document's graph places, taking the first free
    // one or none; the place it holds now, or -1. Leaving, it hands its
    // place to a graph of another window that has none: that graph, or
    // null. A graph without a place stands for the graph that holds one at
    // the same place in another window: that graph, or null.
    virtual void RegisterWithDocument() = 0;
    virtual int PlaceInDocument() const = 0;
    virtual CGraphView* UnregisterFromDocument() = 0;
    virtual CGraphView* GraphAtSamePlace() const = 0;
    // The document's record of the place's settings, or null when the view
    // keeps them itself.
    virtual ChartSettings* DocumentSettings() = 0;
    // Zones attached to a curve whose preset needs its bounds converted.
    virtual void ConvertZones(ZoneSettings& zones) = 0;
    // The line and symbol colours of set `set` (0 the view's own document)
    // of the y (axis 0) or second-y (axis 1) curves; asked again on a scheme
    // change. The lines and symbols are the same in both programs.
    struct CurveColours {
        COLORREF line;
        COLORREF symbol;
    };
    virtual CurveColours CurveColoursOf(int axis, int set) const = 0;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void OnDraw(CDC* dc) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
    CScrollBar* GetScrollBarCtrl(int bar) const override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    COLORREF SchemeColor(int slot) const { return AppColorsGetSlot(ColorTable(), slot); }

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    afx_msg void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
    afx_msg LRESULT OnChartPainted(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The settings: the document's record of the view's place, else the
    // view's own.
    ChartSettings& Settings();
    const ChartSettings& Settings() const;

private:
    void OnProperties();
    void SetUpChart();
    // Makes `data` hold `sets` sets (remade when the count differs).
    void EnsureSets(ZELDATA& data, int sets);
    void FillCompare();
    void FillCombination();
    void FillSet(ZELDATA data, int set, const CDocument& doc, int xCurve, int yCurve);
    void ApplySchemeColors();
    void SetCurveStyles();
    COLORREF PlotColor() const;
    bool ZonesShown() const;
    // A menu edit: the document modified and the chart fed again.
    void AfterMenuEdit();

    // A graph of a second window starts as the document's graph at its
    // place shows: its settings and compared documents.
    void StartAsGraphAtSamePlace();
    // This graph, which had no place, takes the place of a graph whose
    // window closed, which held `held`: the document keeps what it held,
    // and the graph shows it, unless the user edited this graph.
    void TakePlaceOfLeavingView(const ChartSettings& held);

    const GraphViewValues& values_;
    // The settings while the document does not keep them.
    ChartSettings ownSettings_;
    // Whether the user edited the settings while the graph had no place.
    bool editedWithoutPlace_ = false;
    CFont font_;
    CZoneChart2D chart_;
    ZELTEXT captions_[3] = {};
    const char* captionLines_[3][2] = {};
    CRect printRect_;
    ZELDATA yData_ = nullptr;
    ZELDATA y2Data_ = nullptr;
    const char* yLegends_[kMaxDocuments + 1] = {};
    const char* y2Legends_[kMaxDocuments + 1] = {};
    GraphDataSetting graphData_[kMaxDocuments];
    int appliedScheme_ = -1;
};

// FollowDocumentTitle of each graph view of `doc`.
void GraphViewsFollowTitle(CDocument* doc);
