/*
 * Turns a criterion's scores into the dialog's four readout texts, each rounded to the look's
 * decimals before it is formatted.
 */
#include "common/sweepui/SweepReadouts.h"

#include <cstdio>

#include "common/UtilNumbers.h"

namespace {

std::string Rounded(const SweepCriterionLook& look, float value) {
    char text[64];
    std::snprintf(text, sizeof text, look.format, UtilRoundToDecimals(value, look.decimals));
    return text;
}

}  // namespace

SweepReadouts FormatSweepReadouts(const SweepCriterionLook& look, const SweepScores& scores) {
    const float baseline = UtilRoundToDecimals(scores.baseline, look.decimals);
    SweepReadouts texts = {Rounded(look, baseline), " ", " ", " "};
    if (!scores.ran) return texts;
    const float best = UtilRoundToDecimals(scores.best, look.decimals);
    texts.current = Rounded(look, scores.last);
    texts.maximum = Rounded(look, best);
    // Both scores are rounded before subtracting, so the shown gain matches the shown values:
    // baseline 10.04 and best 10.26 at one decimal give 10.3 - 10.0 = 0.3.
    texts.increase = Rounded(look, scores.lowerIsBetter ? baseline - best : best - baseline);
    return texts;
}
