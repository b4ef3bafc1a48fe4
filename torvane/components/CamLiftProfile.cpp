/*
 * Builds a cam lobe's lift curve. Set only stores the inputs, and Generate, which must follow it,
 * fills the 41 angle and lift points. The lift is a raised cosine that peaks at maxLift halfway
 * through, plus a ramp term that bends the flanks. For kind 2 the curve is first widened so that
 * its 0.050-inch crossings fall on the given events.
 */
#include "torvane/components/CamLiftProfile.h"

#include <cmath>

#include "common/Assertion.h"

namespace torvane {

static const char kAssertModule[] = "CamLiftProfile.cpp";

namespace {
constexpr float kPi = 3.1415927f;
}

void CamLiftProfile::Set(int kind_, float opening_, float closing_, float maxLift_, float rampRate_) {
    kind = kind_;
    opening = opening_;
    closing = closing_;
    maxLift = maxLift_;
    rampRate = rampRate_;
}

void CamLiftProfile::Generate() {
    APP_ASSERT(kind == 1 || kind == 2);
    APP_ASSERT(opening > 0 && closing > 0 && maxLift > 0);
    APP_ASSERT(rampRate >= 1 && rampRate <= 6);
    APP_ASSERT(closing > opening);
    const float duration = closing - opening;
    float start = opening;
    float total = duration;
    // The events' window inside the widened profile (0.050-inch timing).
    float windowStart = 0;
    float windowEnd = 0;
    if (kind == 2) {
        // Widened so that the raised cosine passes 0.050 in at the events.
        total = kPi * duration / (kPi - std::acos(1.0f - 0.1f / maxLift));
        windowStart = (total - duration) * 0.5f;
        windowEnd = total - windowStart;
        start = opening - windowStart;
    }
    APP_ASSERT(total > 0);
    const float end = start + total;
    // The ramp rate maps linearly from −0.1·maxLift at 1, through 0 at 3.5, to +0.1·maxLift at 6.
    const float ramp = ((2 * maxLift / (6 - 1)) * (rampRate - 1) - maxLift) * 0.1f;
    // Forty steps span total, so the 41st point lands on end.
    const float step = total * 0.025f;
    float s = 0;
    for (int i = 0; i < kPointCount; ++i, s += step) {
        if (i == 0 || i == kPointCount - 1) {
            angle[i] = i == 0 ? start : end;
            lift[i] = 0;
            continue;
        }
        const float base = (1 - std::cos(2 * kPi * s / total)) * maxLift * 0.5f;
        float rampTerm = 0;
        if (kind == 1)
            rampTerm = (1 - std::cos(4 * kPi * s / total)) * ramp * 0.5f;
        else if (s > windowStart && s < windowEnd)
            rampTerm = (1 - std::cos(4 * kPi * (s - windowStart) / duration)) * ramp * 0.5f;
        angle[i] = start + s;
        lift[i] = base + rampTerm;
    }
}

}  // namespace torvane
