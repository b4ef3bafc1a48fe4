/*
 * Sets up the drag-race quick sweep dialog and draws its "Current Test" history chart. The base
 * class gets four preset buttons, each with the criterion it selects and a function that sets the
 * coarse and fine sweeps to vary either the gear ratios or the launch and shift rpms.
 * SetUpCurrentTestChart creates the best-score text area and styles the chart. SelectYAxis
 * retitles the y axis and moves that label when the criterion changes. ShowCurrentTest refills the
 * series from the current sweep's history and moves the best line and label. historyText_ is
 * created in SetUpCurrentTestChart, used by the other two, and destroyed after the chart window.
 */
#include "quillet/ui/sweep/ItrQuickDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/Assertion.h"
#include "common/charts/DataStyle.h"
#include "common/sweepui/SweepColours.h"
#include "quillet/res/ItrProResources.h"
#include "quillet/res/QuickIteratorResources.h"

namespace quillet {

static const char kAssertModule[] = "ItrQuickDlg.cpp";

namespace {

// The history chart's x span in runs, equal to the sweep's history length.
constexpr int kHistoryPoints = kIterHistoryCount;
constexpr COLORREF kChartGrey = 0xC0C0C0;
constexpr COLORREF kAreaText = 0x800000;

// The gear ratios or the launch and shift rpms; never the converter stall.
void SweepGearsOrShifts(CIterator& coarse, CIterator& fine, bool gears) {
    // The first argument is the range either side and the second the step: gears ±1.5 by 0.75 then
    // ±0.375 by 0.125, rpms ±2000 by 1000 then ±500 by 250.
    if (gears) {
        coarse.PresetGearRatios(1.5f, 0.75f);
        fine.PresetGearRatios(0.375f, 0.125f);
    } else {
        coarse.PresetShiftPoints(2000.0f, 1000.0f);
        fine.PresetShiftPoints(500.0f, 250.0f);
    }
    // Both sweeps get the same switches, so the fine phase varies only what the coarse phase did.
    // The converter stall is off whichever family is chosen.
    for (CIterator* sweep : {&coarse, &fine}) {
        sweep->EnableGearRatios(gears);
        sweep->EnableShiftPoints(!gears);
        sweep->EnableConverterStall(false);
    }
}

// The document and int arguments are ignored; this signature only fits the preset table's entries.
void SweepGearRatios(CIterator& coarse, CIterator& fine, const CQuilletDoc&, int) {
    SweepGearsOrShifts(coarse, fine, true);
}

void SweepShiftPoints(CIterator& coarse, CIterator& fine, const CQuilletDoc&, int) {
    SweepGearsOrShifts(coarse, fine, false);
}

}  // namespace

// A best of zero, below zero or NaN leaves the range alone. Example: with a range of 0..10, a best
// of 12.34 lies outside it, so w = 12, quarter = 3 and the range becomes 9..15. A best of 5 sits
// at place 0.5 and keeps 0..10.
bool CItrQuickDlg::HistoryYRange(double best, double* minimum, double* maximum) {
    if (!(best > 0.0)) return false;
    const double span = *maximum - *minimum;
    // When the span is zero or reversed, place is -1, which fails the middle-half test and forces
    // a new range.
    const double place = span > 0.0 ? (best - *minimum) / span : -1.0;
    if (best > *minimum && best < *maximum && place >= 0.25 && place <= 0.75) return false;
    const int whole = static_cast<int>(std::trunc(best));
    // Below w = 8, w/4 is 0 or 1, so the floor of 1 keeps one unit either side. For example, w = 2
    // gives 1..3, and a best under 1 (w = 0) gives 0..1.
    const int quarter = std::max(whole / 4, 1);
    *minimum = std::max(whole - quarter, 0);
    *maximum = whole + quarter;
    return true;
}

// Each entry pairs a preset button with the criterion it selects and the function that sets both
// sweeps' ranges.
CItrQuickDlg::CItrQuickDlg(CIterator* coarse, CIterator* fine, CWnd* parent)
    : CQuickSweepDlgOf(QUICK_SWEEP_CONTROLS(false, false),
                       {{IDC_QI_GEARS_BEST_ET, kCriterionElapsedTime, SweepGearRatios},
                        {IDC_QI_GEARS_BEST_MPH, kCriterionTrapSpeed, SweepGearRatios},
                        {IDC_QI_SHIFTS_BEST_ET, kCriterionElapsedTime, SweepShiftPoints},
                        {IDC_QI_SHIFTS_BEST_MPH, kCriterionTrapSpeed, SweepShiftPoints}},
                       coarse, fine, parent) {}

CItrQuickDlg::~CItrQuickDlg() {
    // The chart window goes before the text area it draws.
    currentChart_.DestroyWindow();
    if (historyText_) ZelTextAreaDestroy(historyText_);
}

CItrQuickDlg::DataShape CItrQuickDlg::SetUpCurrentTestChart(ZELCHART chart) {
    using namespace zel2d;

    // The best score's label, beside the best line.
    historyText_ = ZelTextAreaCreate(chart);
    APP_ASSERT(historyText_ != nullptr);
    TextAreaSetValues(historyText_, AREA_KIND(ZEL2D_AREA_DATA_ANCHORED), AREA_PLACEMENT(ZEL2D_PLACE_BELOW),
                      AREA_FONT(font_.Get()), AREA_BACKGROUND(0xFFFFFF), AREA_TEXT_COLOR(kAreaText),
                      AREA_BORDER(4), AREA_AUTO_SIZE(1), AREA_PADDING(2));

    SetValues(chart, X_TITLE("Iteration Number"), X_AXIS_SHOW(1));
    SelectYAxis(coarse_.GetCriterion());
    // A y range of 0..10 is only a starting point; ShowCurrentTest replaces it through
    // HistoryYRange once a best exists.
    SetValues(chart, X_MIN(1.0), X_MAX(double(kHistoryPoints)), Y_MIN(0.0), Y_MAX(10.0));

    SetDotLineStyles(chart, false, {{0, kSweepCurrentGreen}}, kSweepBestRed);
    ZelStyle bestLine = GetValue(chart, REFERENCE_LINE_STYLE);
    bestLine.pattern = ZEL2D_LINE_SOLID;
    bestLine.color = kSweepBestRed;
    bestLine.width = 1;
    ZelStyle grid = GetValue(chart, Y_GRID_STYLE);
    grid.pattern = ZEL2D_LINE_SOLID;
    grid.color = kChartGrey;
    grid.width = 1;
    grid.symbol = ZEL2D_SYMBOL_DOT;
    // The reference line serves as the best-score line and starts at 0 until ShowCurrentTest moves
    // it to the best.
    SetValues(chart, REFERENCE_LINE_STYLE(&bestLine), REFERENCE_VALUE(0.0), Y_GRID_STYLE(&grid),
              Y2_GRID_STYLE(&grid));

    return {1, kHistoryPoints};
}

void CItrQuickDlg::SelectYAxis(int criterion) {
    APP_ASSERT(criterion == kCriterionElapsedTime || criterion == kCriterionTrapSpeed);
    // Before the chart exists this does nothing.
    if (!currentChart_.chart) return;
    const bool elapsed = criterion == kCriterionElapsedTime;
    zel2d::SetValues(currentChart_.chart, zel2d::Y_TITLE(elapsed ? "ET (secs.)" : "Speed (mph)"),
                     zel2d::Y_AXIS_SHOW(1));
    // The label lies below a time's line and above a speed's.
    zel2d::TextAreaSetValues(historyText_, zel2d::AREA_PLACEMENT(elapsed ? ZEL2D_PLACE_BELOW : ZEL2D_PLACE_ABOVE));
}

void CItrQuickDlg::ShowCurrentTest() {
    ZELCHART chart = currentChart_.chart;
    if (!chart) return;
    using namespace zel2d;
    // Nothing to show before the first run, nor when the fine phase has
    // just begun.
    const int newest = current_->GetHistoryPosition();
    if (coarse_.GetRunsDone() == 0 || newest < 0) {
        // Resets the x window and hides the best line, the label and the series, so an earlier
        // phase's history does not linger.
        SetValues(chart, X_MIN(1.0), X_MAX(double(kHistoryPoints)), REFERENCE_LINE_SHOW(0));
        TextAreaSetValues(historyText_, AREA_SHOW(0));
        ZelDataSetDisplay(currentData_, 0, ZEL2D_DISPLAY_HIDE);
        SetValues(chart, DATA(currentData_));
        return;
    }
    // Drawing is off while the points are rewritten, and it comes back on together with the data
    // at the end.
    SetValues(chart, DRAWING(0));
    const float* runs = current_->GetHistoryRunNumbers();
    const float* scores = current_->GetHistoryScores();
    // Positions 0 to newest are filled in from the history arrays, where newest is the last
    // position written.
    for (int i = 0; i <= newest; ++i) {
        ZelDataSetXElement(currentData_, 0, i, runs[i]);
        // A failed run breaks the line.
        ZelDataSetYElement(currentData_, 0, i, scores[i] > 0.0f ? scores[i] : ZEL2D_HOLE);
    }
    ZelDataSetFirstPoint(currentData_, 0, 0);
    ZelDataSetLastPoint(currentData_, 0, newest);
    // The x window starts at the oldest run shown and spans kHistoryPoints runs, so it scrolls as
    // the runs go by.
    SetValues(chart, X_MIN(double(runs[0])), X_MAX(double(runs[0]) + kHistoryPoints));

    const bool kept = current_->GetResultCount() > 0;
    const double best = kept ? current_->GetBestScore() : 0.0;
    if (kept) {
        double minimum = GetValue(chart, Y_MIN), maximum = GetValue(chart, Y_MAX);
        if (HistoryYRange(best, &minimum, &maximum)) SetValues(chart, Y_MIN(minimum), Y_MAX(maximum));
    }
    // Ticks are anchored at the current y minimum, whether or not HistoryYRange moved it.
    SetValues(chart, Y_TICK_ANCHOR(GetValue(chart, Y_MIN)));
    if (kept && best > 0.0) {
        SetValues(chart, REFERENCE_VALUE(best), REFERENCE_LINE_SHOW(1));
        std::snprintf(bestText_, sizeof bestText_, "%.3f", best);
        // The label sits 50 runs into the window at the best's height. bestLines_ points at
        // bestText_, so the snprintf above sets what it shows.
        TextAreaSetValues(historyText_, AREA_LINES(bestLines_), AREA_X(double(runs[0]) + 50.0), AREA_Y(best),
                          AREA_SHOW(1));
    }
    ZelDataSetDisplay(currentData_, 0, ZEL2D_DISPLAY_SHOW);
    SetValues(chart, DATA(currentData_), DRAWING(1));
}

}  // namespace quillet
