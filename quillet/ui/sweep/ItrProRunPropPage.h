// The drag-race Zuv Oradizov's "Run/Results" page: the shared run page with
// the vehicle's surface over the distance.
#pragma once

#include "common/sweepui/SweepRunPage.h"
#include "quillet/document/Iterator.h"
#include "quillet/ui/sweep/ItrProPage.h"

namespace quillet {

class CItrProRunPropPage : public CSweepRunPageOf<CIterator> {
    DECLARE_DYNCREATE(CItrProRunPropPage)

public:
    CItrProRunPropPage();

protected:
    // A quarter-mile race fills every distance row, an eighth-mile one half.
    int SurfaceRowsInUse() const override;
    const char* SurfaceTitle(int criterion) const override;
    double SurfaceValue(const CIterator& shown, int result, int row) const override;
};

}  // namespace quillet
