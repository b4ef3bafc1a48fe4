// The Quick Iterator: one click sets up and starts a complete two-phase
// sweep (coarse, then fine around the best coarse result) of the cam timing
// or of bore and stroke, for the highest power or torque near the engine's
// peak. The dialog works on copies of the document's two sweeps and writes
// them back on "Save", with the best result marked.
#pragma once

#include "common/charts/ChartAxisSetting.h"
#include "common/sweepui/QuickSweepDlg.h"
#include "torvane/ui/sweep/ItrProPage.h"

namespace torvane {

class CItrQuickDlg : public CQuickSweepDlgOf<CIterator> {
public:
    // `coarse` and `fine`: the document's sweeps, attached to a valid engine
    // document.
    CItrQuickDlg(CIterator* coarse, CIterator* fine, CWnd* parent);

    // The speed window the presets search: 500 rpm either side of the
    // peak, within 2000 to 11000 rpm.
    static void RpmWindow(float peakRpm, float* from, float* to);

protected:
    // Engine speed against power or torque.
    DataShape SetUpCurrentTestChart(ZELCHART chart) override;
    void SelectYAxis(int criterion) override;
    // The best curve, the engine's own and the engine under test.
    void ShowCurrentTest() override;
    // Horsepower or torque gained, to a tenth.
    const char* IncreaseFormat(int /*criterion*/) const override { return "%.1f"; }
    const char* IncreaseUnit(int criterion) const override { return criterion == kCriterionPeakTorque ? "lb-ft" : "hp"; }

private:
    ChartAxisSetting xAxis_;
    ChartAxisSetting yAxis_;
};

}  // namespace torvane
