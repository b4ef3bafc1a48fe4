// The Zuv Oradizov's "Run/Results" page: the shared run page with the
// engine's surface over engine speed, scored by torque or power.
#pragma once

#include "common/sweepui/SweepRunPage.h"
#include "torvane/document/Iterator.h"
#include "torvane/ui/sweep/ItrProPage.h"

namespace torvane {

class CItrProRunPropPage : public CSweepRunPageOf<CIterator> {
    DECLARE_DYNCREATE(CItrProRunPropPage)

public:
    CItrProRunPropPage();

protected:
    const char* SurfaceTitle(int criterion) const override;
    double SurfaceValue(const CIterator& shown, int result, int row) const override;
};

}  // namespace torvane
