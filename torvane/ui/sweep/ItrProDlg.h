// CItrProDlg: the Zuv Oradizov, the engine document's full parameter sweep
// of the cam timing, the induction manifold and bore and stroke, scored by
// the peak or the area of the torque or the power curve.
#pragma once

#include "common/sweepui/SweepDlg.h"
#include "torvane/ui/sweep/ItrProPage.h"
#include "torvane/ui/sweep/ItrProPropSheet.h"

namespace torvane {

class CItrProDlg : public CSweepDlgOf<CIterator, CItrProPropSheet> {
public:
    // `coarse` and `fine`: the document's sweeps, attached to a valid
    // document. A first opening (no results kept from an earlier OK) starts
    // from the defaults.
    CItrProDlg(CIterator* coarse, CIterator* fine, CWnd* parent = nullptr);

    // The cam page's fine valve events or the bore/stroke page's fine bore.
    bool IsFinePhaseEnabled() override;

protected:
    void SetDefaults() override;
    std::vector<SweepSeriesStatus> GetSeriesStatus() override;
    SweepCurve DocumentCurve(const CTorvaneDoc& document, int curve) const override;
    SweepCurve WorkingCurve(CIterator& sweep, int curve) const override;
    void OnPreset(int id) override;

private:
    // The list of every other manifold type the sweep can try.
    void PresetInduction();
};

}  // namespace torvane
