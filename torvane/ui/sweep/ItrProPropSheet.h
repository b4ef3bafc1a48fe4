// The Zuv Oradizov's sheet of pages, embedded in the dialog: what to sweep,
// how to score, and the run with its results.
#pragma once

#include "common/sweepui/SweepSheet.h"
#include "torvane/ui/sweep/ItrProBoreStrokePropPage.h"
#include "torvane/ui/sweep/ItrProCamPropPage.h"
#include "torvane/ui/sweep/ItrProCriteriaPropPage.h"
#include "torvane/ui/sweep/ItrProInducPropPage.h"
#include "torvane/ui/sweep/ItrProRunPropPage.h"

namespace torvane {

class CItrProPropSheet : public CSweepSheetOf<CItrProCamPropPage, CItrProInducPropPage, CItrProBoreStrokePropPage,
                                              CItrProCriteriaPropPage, CItrProRunPropPage> {
    DECLARE_DYNAMIC(CItrProPropSheet)

public:
    CItrProCamPropPage& GetCamPage() { return GetPage<CItrProCamPropPage>(); }
    CItrProInducPropPage& GetInductionPage() { return GetPage<CItrProInducPropPage>(); }
    CItrProBoreStrokePropPage& GetBoreStrokePage() { return GetPage<CItrProBoreStrokePropPage>(); }
};

}  // namespace torvane
