// CItrProDlg: the drag-race Zuv Oradizov, the vehicle document's full
// parameter sweep of launch and shift rpms, gear ratios and converter
// stall, scored by elapsed time, trap speed or the area under a curve over
// a distance window.
#pragma once

#include "common/sweepui/SweepDlg.h"
#include "quillet/ui/sweep/ItrProPage.h"
#include "quillet/ui/sweep/ItrProPropSheet.h"

namespace quillet {

class CItrProDlg : public CSweepDlgOf<CIterator, CItrProPropSheet> {
public:
    // `coarse` and `fine`: the document's sweeps, attached to a valid
    // vehicle. A first opening (no results kept from an earlier OK) starts
    // from the defaults.
    CItrProDlg(CIterator* coarse, CIterator* fine, CWnd* parent = nullptr);

    // Any range page's fine phase.
    bool IsFinePhaseEnabled() override;

protected:
    // Also the distance window stays.
    void SetDefaults() override;
    // "Converter Stall" only for a vehicle that has one.
    bool IsButtonAvailable(int id) const override;
    std::vector<SweepSeriesStatus> GetSeriesStatus() override;
    SweepCurve DocumentCurve(const CQuilletDoc& document, int curve) const override;
    SweepCurve WorkingCurve(CIterator& sweep, int curve) const override;
    void OnPreset(int id) override;

private:
    const bool converterInUse_;
};

}  // namespace quillet
