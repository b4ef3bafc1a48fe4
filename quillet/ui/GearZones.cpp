/*
 * Turns a race's per-gear results into at most kMaxZones shaded ranges along a time or a distance
 * axis, measured from the start line rather than from the start of the rollout. The document
 * overload reads the gear count (0 when unset) and the results, then calls the main one.
 */
#include "quillet/ui/GearZones.h"

#include <algorithm>

#include "common/Assertion.h"
#include "quillet/document/QuilletDoc.h"

namespace quillet {

static const char kAssertModule[] = "GearZones.cpp";

GearZones ComputeGearZones(int gearCount, int axisCurve, const CRaceResults& results) {
    APP_ASSERT(axisCurve == kCurveTime || axisCurve == kCurveDistance);
    const bool timeAxis = axisCurve == kCurveTime;
    const TrackRow& startLine = results.GetTrackRow(0);
    const float startOffset = timeAxis ? startLine.time : startLine.distance;

    GearZones gearZones;
    // Where the gear before ended, past the start line; below 0 when it
    // ended in the rollout.
    float previousEnd = 0.0f;
    for (int i = 0; i < kMaxZones && i < gearCount && i < kRaceGearCount; ++i) {
        const float value = timeAxis ? results.timeInGear[i] : results.distanceAtGearEnd[i];
        // A gear with no positive value (zero, negative or NaN) is skipped: its zone keeps its
        // defaults and previousEnd stays where it was.
        if (!(value > 0.0f)) continue;
        // On the time axis the ends add up gear times, with the start-line time taken off once, at
        // gear one. For example, a start of 0.3 s with gears of 1.2 and 1.5 s gives ends 0.9 and
        // 2.4. On the distance axis each end is that gear's end distance less the start distance.
        const float end =
            timeAxis ? previousEnd + value - (i == 0 ? startOffset : 0.0f) : value - startOffset;
        GearZone& zone = gearZones.zones[i];
        zone.enabled = end > 0.0f;
        zone.displayMin = std::max(previousEnd, 0.0f);
        zone.displayMax = end;
        previousEnd = end;
    }
    return gearZones;
}

GearZones ComputeGearZones(const CQuilletDoc& doc, int axisCurve) {
    const int gearCount = doc.gearCount.IsSet() ? doc.gearCount.GetValue() : 0;
    return ComputeGearZones(gearCount, axisCurve, doc.GetResults());
}

}  // namespace quillet
