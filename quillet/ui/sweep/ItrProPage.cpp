/*
 * Two helpers for the drag-race sweep: one recentres the fine sweep's variables on the best
 * document found, the other tells whether a variable takes part in a sweep.
 */
#include "quillet/ui/sweep/ItrProPage.h"

#include "common/Assertion.h"

namespace quillet {

static const char kAssertModule[] = "ItrProPage.cpp";

void RaceSweep::RecentreFinePhase(CIterator& fine, const CQuilletDoc& document, const CQuilletDoc& best) {
    const int gears = document.gearCount.GetValue();
    APP_ASSERT(gears >= 1 && gears == best.gearCount.GetValue());
    // Each group is recentred only when its lead variable is on; both documents must agree on a
    // gear count of at least one.
    if (ItrVariableIsOn(fine, kFirstRatioVariable)) fine.RecentreGearRatios(best, gears);
    if (ItrVariableIsOn(fine, kLaunchVariable)) fine.RecentreShiftPoints(best, gears);
    if (ItrVariableIsOn(fine, kStallVariable)) fine.RecentreConverterStall(best);
}

bool ItrVariableIsOn(CIterator& sweep, int variable) {
    const CIterVariable& v = sweep.GetVariable(variable);
    // A variable counts only when it has a range (not kIterUnused) and is enabled.
    return v.GetKind() != kIterUnused && v.IsEnabled();
}

}  // namespace quillet
