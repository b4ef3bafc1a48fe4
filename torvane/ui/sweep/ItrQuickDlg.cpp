/*
 * Configures the quick sweep dialog for the engine. Four presets each set up both the coarse and
 * fine sweeps, for cam timing or for bore and stroke, under peak power or peak torque.
 * SweepCamOrBore is their shared setup: it presets the step sizes, switches the other variable
 * groups off and fixes the rpm window around the document's peak. The current-test chart plots
 * engine speed against power or torque in three data sets: best, baseline and working.
 * ShowCurrentTest shows or hides each set according to whether runs have begun and whether results
 * are kept.
 */
#include "torvane/ui/sweep/ItrQuickDlg.h"

#include <algorithm>
#include <iterator>

#include "common/Assertion.h"
#include "common/charts/DataStyle.h"
#include "common/sweepui/SweepColours.h"
#include "torvane/res/ItrProResources.h"
#include "torvane/res/QuickIteratorResources.h"

namespace torvane {

static const char kAssertModule[] = "ItrQuickDlg.cpp";

namespace {

// Catalogue rows and scale presets of the "Current Test" chart's axes.
constexpr int kRowEngineSpeed = 1;
constexpr int kRowPower = 2;
constexpr int kRowTorque = 3;
constexpr int kSpeedPreset = 3;
constexpr int kValuePreset = 1;

// The speed window searched around the document's peak.
constexpr float kWindowHalfWidth = 500.0f;
constexpr float kLowestSpeed = 2000.0f;
constexpr float kHighestSpeed = 11000.0f;

enum CurrentTestSet { kBestSet = 0, kBaselineSet = 1, kWorkingSet = 2 };

// The cam timing or bore and stroke, searched in the speed window round
// the document's peak of the criterion's curve.
void SweepCamOrBore(CIterator& coarse, CIterator& fine, const CTorvaneDoc& document, int criterion, bool cam) {
    if (cam) {
        // Coarse steps are four times as wide as fine ones. Taking the arguments as span either
        // side and step, 16 in steps of 8 gives 5 values per event, so 625 coarse runs over the
        // four events; 4 in steps of 2 also gives 625.
        coarse.PresetValveEvents(16.0f, 8.0f);
        fine.PresetValveEvents(4.0f, 2.0f);
        for (CIterator* sweep : {&coarse, &fine}) {
            // Every group other than the one chosen is switched off in both sweeps, so only that
            // family of variables varies.
            sweep->EnableValveEvents(true);
            sweep->EnablePartTypeList(false);
            sweep->EnableBoreStroke(false);
            sweep->ClearHoldDisplacement();
        }
    } else {
        // The stroke follows the bore: the preset comes first, so that both
        // variables are made before the stroke's is held still.
        coarse.PresetBoreStroke(0.25f, 0.05f);
        fine.PresetBoreStroke(0.05f, 0.01f);
        for (CIterator* sweep : {&coarse, &fine}) {
            sweep->EnableBoreStroke(true);
            sweep->EnablePartTypeList(false);
            sweep->EnableValveEvents(false);
            sweep->SetHoldDisplacement(false, true);
        }
    }
    // Peak power reads the power curve; peak torque, the only other criterion in the presets,
    // reads the torque curve.
    const int curve = criterion == kCriterionPeakPower ? kCurvePower : kCurveTorque;
    float from = 0.0f, to = 0.0f;
    // The same window goes to both phases. For example, a peak at 5200 rpm gives 4700 to 5700.
    CItrQuickDlg::RpmWindow(document.GetPeakRpm(curve), &from, &to);
    for (CIterator* sweep : {&coarse, &fine}) sweep->SetRpmRange(from, to);
}

void SweepCamTiming(CIterator& coarse, CIterator& fine, const CTorvaneDoc& document, int criterion) {
    SweepCamOrBore(coarse, fine, document, criterion, true);
}

void SweepBoreStroke(CIterator& coarse, CIterator& fine, const CTorvaneDoc& document, int criterion) {
    SweepCamOrBore(coarse, fine, document, criterion, false);
}

// Each preset ties a button to a criterion and to the function that sets up both sweeps for it.
const CItrQuickDlg::Preset kPresets[] = {
    {IDC_QI_CAM_BEST_POWER, kCriterionPeakPower, SweepCamTiming},
    {IDC_QI_CAM_BEST_TORQUE, kCriterionPeakTorque, SweepCamTiming},
    {IDC_QI_BORE_BEST_POWER, kCriterionPeakPower, SweepBoreStroke},
    {IDC_QI_BORE_BEST_TORQUE, kCriterionPeakTorque, SweepBoreStroke},
};

// The curve of `values` against the engine speeds `rpm`, into set `set`.
void FillCurve(ZELDATA data, int set, const float* rpm, const float* values) {
    // Writes exactly kResultPointCount points, so both arrays must hold at least that many values.
    for (int i = 0; i < kResultPointCount; ++i) {
        ZelDataSetXElement(data, set, i, rpm[i]);
        ZelDataSetYElement(data, set, i, values[i]);
    }
}

}  // namespace

// Clamps each end separately. For example, a peak at 2300 gives 2000 to 2800, and a peak at 10800
// gives 10300 to 11000.
void CItrQuickDlg::RpmWindow(float peakRpm, float* from, float* to) {
    *from = std::max(peakRpm - kWindowHalfWidth, kLowestSpeed);
    *to = std::min(peakRpm + kWindowHalfWidth, kHighestSpeed);
}

CItrQuickDlg::CItrQuickDlg(CIterator* coarse, CIterator* fine, CWnd* parent)
    : CQuickSweepDlgOf(QUICK_SWEEP_CONTROLS(true, true), {std::begin(kPresets), std::end(kPresets)}, coarse, fine,
                       parent) {}

CItrQuickDlg::DataShape CItrQuickDlg::SetUpCurrentTestChart(ZELCHART chart) {
    using namespace zel2d;
    xAxis_.Select(kRowEngineSpeed, kSpeedPreset);
    SetValues(chart, X_TITLE(xAxis_.name), X_AXIS_SHOW(1), X_MIN(double(xAxis_.presetMin)),
              X_MAX(double(xAxis_.presetMax)));
    // The y axis follows the coarse sweep's criterion; the asserted criteria are the only ones the
    // presets set.
    SelectYAxis(coarse_.GetCriterion());
    SetDotLineStyles(chart, false,
                     {{kBestSet, kSweepBestRed}, {kBaselineSet, kSweepBaselineGrey}, {kWorkingSet, kSweepCurrentGreen}});
    // Three data sets (best, baseline, working), each of kResultPointCount points.
    return {3, kResultPointCount};
}

void CItrQuickDlg::SelectYAxis(int criterion) {
    APP_ASSERT(criterion == kCriterionPeakTorque || criterion == kCriterionPeakPower);
    yAxis_.Select(criterion == kCriterionPeakTorque ? kRowTorque : kRowPower, kValuePreset);
    // The axis setting is chosen even before the chart exists, so ShowCurrentTest reads the right
    // resultCurve; only the chart's own values wait until it is created.
    if (!currentChart_.chart) return;
    using namespace zel2d;
    const double minimum = yAxis_.presetMin, maximum = yAxis_.presetMax;
    SetValues(currentChart_.chart, Y_TITLE(yAxis_.name), Y_AXIS_SHOW(1), Y_MIN(minimum), Y_MAX(maximum),
              Y2_MIN(minimum), Y2_MAX(maximum));
}

void CItrQuickDlg::ShowCurrentTest() {
    if (!currentChart_.chart) return;
    const int curve = yAxis_.resultCurve;
    // The baseline is the document's own curve and is shown whether or not a run has started.
    FillCurve(currentData_, kBaselineSet, document_->GetCurve(kCurveRpm), document_->GetCurve(curve));
    ZelDataSetDisplay(currentData_, kBaselineSet, ZEL2D_DISPLAY_SHOW);
    // Runs done are counted on the coarse sweep, so once any coarse run has finished, the working
    // curve shows.
    const bool started = coarse_.GetRunsDone() > 0;
    // The best curve needs a kept result: runs that failed count as done.
    const bool best = started && current_->GetResultCount() > 0;
    if (best) {
        const CTorvaneDoc* doc = current_->GetBestResultDoc();
        FillCurve(currentData_, kBestSet, doc->GetCurve(kCurveRpm), doc->GetCurve(curve));
    }
    ZelDataSetDisplay(currentData_, kBestSet, best ? ZEL2D_DISPLAY_SHOW : ZEL2D_DISPLAY_HIDE);
    if (started) {
        const float* values = curve == kCurvePower ? current_->GetPowerCurve() : current_->GetTorqueCurve();
        FillCurve(currentData_, kWorkingSet, current_->GetRpmCurve(), values);
    }
    ZelDataSetDisplay(currentData_, kWorkingSet, started ? ZEL2D_DISPLAY_SHOW : ZEL2D_DISPLAY_HIDE);
    // Y_AUTO_MAX lets the top of the axis follow the data just filled in, instead of keeping the
    // preset maximum.
    zel2d::SetValues(currentChart_.chart, zel2d::Y_AUTO_MAX(1), zel2d::DATA(currentData_));
}

}  // namespace torvane
