// How a sweep dialog shows the scores of a criterion: the readouts
// "Baseline Value:", "Current Value:", "New Maximum:" and "Increase In:",
// and the y axis of its "Current Test" chart.
#pragma once

#include <string>

struct SweepCriterionLook {
    int decimals;        // the scores are rounded to these
    const char* format;  // and shown with this printf format
    const char* units;   // "Units:"
    // The "Current Test" chart's y axis: chart type, fill and catalogue row
    // (an area chart also shows the best curve on the second axis).
    int chartType;
    int fill;
    int yRow;
};

struct SweepScores {
    float baseline;      // the document's own score
    bool ran;            // the coarse sweep has completed a run
    float last;          // of the sweep shown
    float best;
    bool lowerIsBetter;  // the gain is the baseline less the best
};

struct SweepReadouts {
    std::string baseline, current, maximum, increase;
};

// Each score rounded to the look's decimals and formatted; before the first
// run current, maximum and increase are " ". The increase is the rounded
// best less the rounded baseline, or the other way round where the lower
// score is better.
SweepReadouts FormatSweepReadouts(const SweepCriterionLook& look, const SweepScores& scores);
