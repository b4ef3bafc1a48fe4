// The charts of the sweep dialogs: each is made in place of a placeholder
// control, with the dialogs' 8-point font; each is the same in both programs
// but for the values its owner gives.
#pragma once

#include <functional>

#include "common/charts/Chart2D.h"
#include "common/charts/ChartAxisSetting.h"
#include "common/sweepui/QuickCharts.h"
#include "common/sweepui/SweepReadouts.h"
#include "common/sweepui/Chart3D.h"
#include "framework/Framework.h"

// "Best Results": one bar per kept result (up to ten), the baseline score
// as a grey reference line, and a y range that keeps both in view.
class CSweepBestBars {
public:
    static constexpr int kBars = 10;

    CSweepBestBars() = default;
    // The chart window goes before its data.
    ~CSweepBestBars();
    CSweepBestBars(const CSweepBestBars&) = delete;
    CSweepBestBars& operator=(const CSweepBestBars&) = delete;

    void Create(CWnd* page, int placeholderId);
    // `scores`: the kept results' scores, `count` (0..10) of them; `lo` and
    // `hi` the lowest and highest bar (unused without a result).
    void Update(double baseline, int count, const float* scores, double lo, double hi);
    // Moves check box `firstBoxId` + k horizontally under bar k + 1.
    void PlaceBoxes(CWnd* page, int firstBoxId);
    ZELCHART Chart() const { return chart_.chart; }
    ZELDATA Data() const { return data_; }

private:
    CDialogChartFont font_;
    CChart2D chart_;
    ZELDATA data_ = nullptr;
};

// "Best Results - 3D": column i of a grid is kept result i's curve over the
// engine speed (or the distance) rows; before the first result the chart
// shows a one-value grid.
struct SweepSurfaceLook {
    double zRotation;         // of the initial view and of "Home"
    bool numbersBeforeTitles;  // x and y annotation first set to 3, then to 1
    const char* yTitle;
    int rows;                 // of the result grid
    double yStep, yOrigin;
};

class CSweepSurface {
public:
    // The rotation buttons, in control-id order.
    enum Rotation { kXPlus, kXMinus, kYPlus, kYMinus, kZPlus, kZMinus, kHome, kRotationCount };

    explicit CSweepSurface(const SweepSurfaceLook& look) : look_(look) {}
    // The chart goes before the grids it points into.
    ~CSweepSurface();
    CSweepSurface(const CSweepSurface&) = delete;
    CSweepSurface& operator=(const CSweepSurface&) = delete;

    // The chart with its fixed looks, both grids, the empty one shown.
    void Create(CWnd* page, int placeholderId);
    // The z title and the top colours, by the owner's scoring criterion.
    void SetZTitle(const char* title);
    // The result grid's rows in use (at most the rows it was made with).
    void SetRowCount(int rows);
    int GetRowCount() const;
    // The empty grid, or `columns` (<= 10) columns of value(column, row)
    // with zeros beyond them.
    void ShowEmpty();
    void Show(int columns, const std::function<double(int column, int row)>& value);
    void Rotate(Rotation button);
    Zel3dChart* Chart() const { return chart_.chart; }
    Zel3dData* ResultGrid() const { return resultGrid_; }
    Zel3dData* EmptyGrid() const { return emptyGrid_; }

private:
    void SetView(double x, double y, double z);

    SweepSurfaceLook look_;
    CChart3D chart_;
    Zel3dData* resultGrid_ = nullptr;
    Zel3dData* emptyGrid_ = nullptr;
};

// One curve of a document or of the run in progress: x and y values of the
// chart's number of points.
struct SweepCurve {
    const float* x;
    const float* y;
};

// "Current Test": the best result (red, and on the second y axis for the
// area criteria), the document's own baseline (grey) and the run in
// progress (green), on the x axis of a catalogue row.
class CSweepCurrentTestChart {
public:
    CSweepCurrentTestChart() = default;
    // The chart window goes before the data it draws.
    ~CSweepCurrentTestChart();
    CSweepCurrentTestChart(const CSweepCurrentTestChart&) = delete;
    CSweepCurrentTestChart& operator=(const CSweepCurrentTestChart&) = delete;

    // In place of `placeholderId`: x by catalogue row `xRow` at scale
    // preset 3, y by `look`, curves of `points` points.
    void Create(CWnd* dialog, int placeholderId, int xRow, int points, const SweepCriterionLook& look);
    bool IsMade() const { return chart_.chart != nullptr; }
    // The y axis' chart type and fill, and its catalogue row at preset 1,
    // whose name is the title.
    void SelectYAxis(const SweepCriterionLook& look);
    // The result curve of the y axis' row.
    int YCurve() const { return yAxis_.resultCurve; }
    // `best` null hides the best curve; `bestOnSecondAxis` shows it on the
    // second y axis too, which then takes the first one's range. The
    // working curve is shown only when `showWorking`.
    void Show(const SweepCurve* best, bool bestOnSecondAxis, const SweepCurve& baseline, const SweepCurve& working,
              bool showWorking);
    ZELCHART Chart() const { return chart_.chart; }

private:
    void SetCurve(ZELDATA data, int set, const SweepCurve& curve);

    CDialogChartFont font_;
    CChart2D chart_;
    ZELDATA dataA_ = nullptr;  // first y axis: best, baseline, under test
    ZELDATA dataB_ = nullptr;  // second y axis: best (area criteria)
    ChartAxisSetting xAxis_;
    ChartAxisSetting yAxis_;
    int points_ = 0;
};
