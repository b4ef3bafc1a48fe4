/*
 * Lists the three range pages in a fixed order: shift points, gears, converter stall.
 */
#include "quillet/ui/sweep/ItrProPropSheet.h"

namespace quillet {

IMPLEMENT_DYNAMIC(CItrProPropSheet, CSweepSheet)

std::vector<CItrProRangePage*> CItrProPropSheet::GetRangePages() {
    return {&GetShiftPointsPage(), &GetGearsPage(), &GetConverterPage()};
}

}  // namespace quillet
