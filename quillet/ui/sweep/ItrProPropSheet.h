// The drag-race Zuv Oradizov's sheet of pages, embedded in the dialog: what
// to sweep, how to score, and the run with its results.
#pragma once

#include <vector>

#include "common/sweepui/SweepSheet.h"
#include "quillet/ui/sweep/ItrProConvStallPropPage.h"
#include "quillet/ui/sweep/ItrProCriteriaPropPage.h"
#include "quillet/ui/sweep/ItrProGearsPropPage.h"
#include "quillet/ui/sweep/ItrProRunPropPage.h"
#include "quillet/ui/sweep/ItrProShiftPtsPropPage.h"

namespace quillet {

class CItrProPropSheet : public CSweepSheetOf<CItrProShiftPtsPropPage, CItrProGearsPropPage, CItrProConvStallPropPage,
                                              CItrProCriteriaPropPage, CItrProRunPropPage> {
    DECLARE_DYNAMIC(CItrProPropSheet)

public:
    // The launch and shift rpm, gear ratio and converter stall pages.
    std::vector<CItrProRangePage*> GetRangePages();
    CItrProShiftPtsPropPage& GetShiftPointsPage() { return GetPage<CItrProShiftPtsPropPage>(); }
    CItrProGearsPropPage& GetGearsPage() { return GetPage<CItrProGearsPropPage>(); }
    CItrProConvStallPropPage& GetConverterPage() { return GetPage<CItrProConvStallPropPage>(); }
};

}  // namespace quillet
