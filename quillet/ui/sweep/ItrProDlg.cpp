/*
 * Binds the drag-race sweep to the shared sweep dialog. A layout of six criterion looks, the
 * distance row and the preset button ids configures CSweepDlgOf, and the overrides supply the
 * defaults, the presets, the per-series test counts and the curves the dialog plots. Presets go
 * either to both iterators with fixed values (PresetBoth) or through a range page (PresetRanges).
 * The converter's preset and defaults apply only when the vehicle had a converter stall set at
 * construction, which converterInUse_ captures once.
 */
#include "quillet/ui/sweep/ItrProDlg.h"

#include <algorithm>

#include "common/Assertion.h"
#include "quillet/document/QuilletDoc.h"
#include "quillet/res/ItrProResources.h"

namespace quillet {

static const char kAssertModule[] = "ItrProDlg.cpp";

namespace {

// Catalogue row of the "Current Test" chart's x axis.
const int kRowDistance = 2;

// By criterion: elapsed time, trap speed, and the areas of acceleration,
// speed, engine torque and engine power over the distance window.
const SweepCriterionLook kLooks[] = {
    {3, "%.3f", "secs.", ZEL2D_CHART_LINE, ZEL2D_FILL_OUTLINE, 1},
    {1, "%.1f", "MPH", ZEL2D_CHART_LINE, ZEL2D_FILL_OUTLINE, 4},
    {3, "%.3f", "g's-feet x 1000", ZEL2D_CHART_AREA, ZEL2D_FILL_SOLID, 3},
    {3, "%.3f", "MPH-feet x 1000", ZEL2D_CHART_AREA, ZEL2D_FILL_SOLID, 4},
    {3, "%.3f", "lbft-feet x 1000", ZEL2D_CHART_AREA, ZEL2D_FILL_SOLID, 7},
    {3, "%.3f", "HP-feet x 1000", ZEL2D_CHART_AREA, ZEL2D_FILL_SOLID, 8},
};

// Ties the look table, the x-axis catalogue row and kRaceStepCount to the five preset button ids;
// OnPreset handles these ids and IDC_IP_RESET_ALL.
const SweepDlgLayout kLayout =
    SWEEP_DLG_LAYOUT(kLooks, kRowDistance, kRaceStepCount, IDC_IP_PRESET_SHIFT_POINTS, IDC_IP_PRESET_GEARS,
                     IDC_IP_PRESET_CONVERTER, IDC_IP_PRESET_ET, IDC_IP_PRESET_MPH);

}  // namespace

// converterInUse_ reads document_, which the base has set by then because bases initialise before
// members; the flag is fixed for the dialog's life.
CItrProDlg::CItrProDlg(CIterator* coarse, CIterator* fine, CWnd* parent)
    : CSweepDlgOf(kLayout, coarse, fine, parent),
      converterInUse_(document_->converterStall.IsSet()) {
    // Open runs only after converterInUse_ is set, so any override it reaches, such as SetDefaults
    // or IsButtonAvailable, sees the right flag.
    Open();
}

void CItrProDlg::SetDefaults() {
    // Both sweeps get the same four values, and OnPreset uses the same numbers for the button;
    // change them together.
    PresetBoth(&CIterator::PresetShiftPoints, 2000.0f, 1000.0f, 500.0f, 250.0f);
    PresetBoth(&CIterator::PresetGearRatios, 1.5f, 0.75f, 0.375f, 0.125f);
    // Without a converter the stall variables are not preset at all.
    if (converterInUse_) PresetBoth(&CIterator::PresetConverterStall, 2000.0f, 1000.0f, 1000.0f, 250.0f);
    // After presetting, every group is switched off in both sweeps, so a default sweep shows each
    // range page on Exclude; each sweep is then reset.
    for (CIterator* sweep : {&coarse_, &fine_}) {
        sweep->EnableShiftPoints(false);
        sweep->EnableGearRatios(false);
        sweep->EnableConverterStall(false);
        sweep->Reset();
    }
}

// True when at least one range page has any variable of the fine sweep enabled.
bool CItrProDlg::IsFinePhaseEnabled() {
    const std::vector<CItrProRangePage*> pages = sheet_.GetRangePages();
    return std::any_of(pages.begin(), pages.end(),
                       [](const CItrProRangePage* page) { return page->IsPhaseEnabled(kFinePhase); });
}

// Every button is available except the converter preset, which needs a converter.
bool CItrProDlg::IsButtonAvailable(int id) const { return id != IDC_IP_PRESET_CONVERTER || converterInUse_; }

std::vector<SweepSeriesStatus> CItrProDlg::GetSeriesStatus() {
    // Each series: the coarse phase's runs, and the fine phase's when it
    // is on.
    const struct {
        int lamp, tests;
        const CItrProRangePage& page;
    } series[] = {{IDC_IP_LAMP_SHIFT_POINTS, IDC_IP_TESTS_SHIFT_POINTS, sheet_.GetShiftPointsPage()},
                  {IDC_IP_LAMP_GEARS, IDC_IP_TESTS_GEARS, sheet_.GetGearsPage()},
                  {IDC_IP_LAMP_CONVERTER, IDC_IP_TESTS_CONVERTER, sheet_.GetConverterPage()}};
    std::vector<SweepSeriesStatus> status;
    for (const auto& s : series) {
        // Example: a page with 9 coarse tests and 5 fine tests gives 14 with its fine phase on, 9
        // with it off; the lamp follows the coarse phase only.
        int count = s.page.GetNumberOfTests(&coarse_);
        if (s.page.IsPhaseEnabled(kFinePhase)) count += s.page.GetNumberOfTests(&fine_);
        status.push_back({s.lamp, s.tests, s.page.IsPhaseEnabled(kCoarsePhase), count});
    }
    return status;
}

// The x values are always the distance table, so every criterion's curve is plotted over distance.
SweepCurve CItrProDlg::DocumentCurve(const CQuilletDoc& document, int curve) const {
    return {document.GetStepTable(kCurveDistance), document.GetStepTable(curve)};
}

SweepCurve CItrProDlg::WorkingCurve(CIterator& sweep, int curve) const {
    return {sweep.GetWorkingStepTable(kCurveDistance), sweep.GetWorkingStepTable(curve)};
}

void CItrProDlg::OnPreset(int id) {
    switch (id) {
    case IDC_IP_PRESET_SHIFT_POINTS:
        return PresetRanges(&CIterator::PresetShiftPoints, 2000.0f, 1000.0f, 500.0f, 250.0f,
                            &sheet_.GetShiftPointsPage());
    case IDC_IP_PRESET_GEARS:
        return PresetRanges(&CIterator::PresetGearRatios, 1.5f, 0.75f, 0.375f, 0.125f, &sheet_.GetGearsPage());
    case IDC_IP_PRESET_CONVERTER:
        // Ignored without a converter even if the button's message still arrives.
        if (!converterInUse_) return;
        return PresetRanges(&CIterator::PresetConverterStall, 2000.0f, 1000.0f, 1000.0f, 250.0f,
                            &sheet_.GetConverterPage());
    case IDC_IP_PRESET_ET: return PresetCriterion(kCriterionElapsedTime);
    case IDC_IP_PRESET_MPH: return PresetCriterion(kCriterionTrapSpeed);
    // Resetting everything returns the criterion to elapsed time.
    case IDC_IP_RESET_ALL: return ResetAll(kCriterionElapsedTime);
    }
}

}  // namespace quillet
