/*
 * Holds two helpers for the engine sweep. One re-centres the fine sweep's valve-event and
 * bore/stroke variables on the best coarse document. The other tells whether a sweep variable
 * takes part in the sweep.
 */
#include "torvane/ui/sweep/ItrProPage.h"

#include "common/Assertion.h"

namespace torvane {

static const char kAssertModule[] = "ItrProPage.cpp";

// The four slots from kSlotIntakeOpening hold ivo, ivc, evo and evc in that order, and their kinds
// count up from kIterIntakeOpening; the assertion checks that pairing before each variable is
// re-centred on the best document's value.
void EngineSweep::RecentreFinePhase(CIterator& fine, const CTorvaneDoc&, const CTorvaneDoc& best) {
    if (ItrVariableIsOn(fine.GetVariable(kSlotIntakeOpening))) {
        const CamTimingSet& timing = best.cam.primary;
        const CFloatPtSpec* centres[] = {&timing.ivo, &timing.ivc, &timing.evo, &timing.evc};
        for (int i = 0; i < 4; ++i) {
            CIterVariable& variable = fine.GetVariable(kSlotIntakeOpening + i);
            APP_ASSERT(variable.GetKind() == kIterIntakeOpening + i && variable.IsEnabled());
            variable.Recentre(*centres[i]);
        }
    }
    if (ItrVariableIsOn(fine.GetVariable(kSlotBore))) {
        // Bore and stroke are swept together, so the stroke must be on whenever the bore is.
        APP_ASSERT(ItrVariableIsOn(fine.GetVariable(kSlotStroke)));
        fine.GetVariable(kSlotBore).Recentre(best.bore);
        fine.GetVariable(kSlotStroke).Recentre(best.stroke);
    }
}

bool ItrVariableIsOn(const CIterVariable& variable) {
    return variable.GetKind() != kIterUnused && variable.IsEnabled();
}

}  // namespace torvane
