// The drag-race Quick Iterator: one click sets up and starts a complete
// two-phase sweep (coarse, then fine around the best coarse result) of the
// gear ratios or of the launch and shift rpms, for the lowest elapsed time
// or the highest trap speed. The "Current Test" panel follows the scores of
// the last 100 runs. The dialog works on copies of the document's two
// sweeps and writes them back on "Save", with the best result marked.
#pragma once

#include "common/sweepui/QuickSweepDlg.h"
#include "quillet/ui/sweep/ItrProPage.h"

namespace quillet {

class CItrQuickDlg : public CQuickSweepDlgOf<CIterator> {
public:
    // `coarse` and `fine`: the document's sweeps, attached to a valid
    // vehicle document.
    CItrQuickDlg(CIterator* coarse, CIterator* fine, CWnd* parent);
    ~CItrQuickDlg() override;

    // The history chart's y range for the best score: kept while the best
    // lies in its middle half, else set round the best's whole part w, from
    // w - w/4 to w + w/4 (at least 1 either side, never below 0). True when
    // it changed.
    static bool HistoryYRange(double best, double* minimum, double* maximum);

    // The history chart, for the look of its properties.
    ZELCHART GetHistoryChart() const { return GetCurrentTestChart(); }
    ZELDATA GetHistoryData() const { return GetCurrentTestData(); }
    ZELTEXT GetHistoryText() const { return historyText_; }
    const char* GetHistoryBestText() const { return bestText_; }

protected:
    // Run number against the score, with the best one's line and label.
    DataShape SetUpCurrentTestChart(ZELCHART chart) override;
    void SelectYAxis(int criterion) override;
    // The scores of the last 100 runs, and the best one's line.
    void ShowCurrentTest() override;
    // Seconds taken off the elapsed time, to a thousandth; or trap speed
    // gained, to a tenth.
    const char* IncreaseFormat(int criterion) const override {
        return criterion == kCriterionElapsedTime ? "%.3f" : "%.1f";
    }
    const char* IncreaseUnit(int criterion) const override {
        return criterion == kCriterionElapsedTime ? "secs" : "MPH";
    }

private:
    ZELTEXT historyText_ = nullptr;
    // The text area's one line, which the chart reads where it lies.
    char bestText_[12] = "10.05";
    const char* bestLines_[2] = {bestText_, nullptr};
};

}  // namespace quillet
