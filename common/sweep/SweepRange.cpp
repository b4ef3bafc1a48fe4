/*
 * Holds a swept value's min, max, step and tolerance fields and walks the values min, min + step,
 * …, max for the odometer. AssignRange and ClampRangeAround set min and max from a centre plus or
 * minus the tolerance, then recount the steps and rewind. ProduceNext drives the counter through
 * TakeStep: the first value is min, middle values add the step to the previous one, and the last
 * value is max. The step count must be computed before walking, since TakeStep marks the end only
 * when the step index reaches it.
 */
#include "common/sweep/SweepRange.h"

#include <cmath>

namespace {

// Unit 0 is the unit-less one in every program's unit table.
const int kUnitless = 0;

// The range fields of an unused variable.
CFloatPtSpec UnitlessSpec(const char* name) {
    return CFloatPtSpec(name, kUnitless, 0.0f, 10.0f, kUnitless, 1.0f);
}

}  // namespace

CSweepRange::CSweepRange()
    : min_(UnitlessSpec("Min Value")),
      max_(UnitlessSpec("Max Value")),
      step_(UnitlessSpec("Step Value")),
      tolerance_(UnitlessSpec("Tolerance")) {}

void CSweepRange::ClearRange() {
    min_ = UnitlessSpec("Min Value");
    max_ = UnitlessSpec("Max Value");
    step_ = UnitlessSpec("Step Value");
    tolerance_ = UnitlessSpec("Tolerance");
    current_ = 0.0f;
    stepIndex_ = 0;
    atEnd_ = false;
    stepCount_ = 0;
}

void CSweepRange::AssignRange(const CFloatPtSpec& centre, const CFloatPtSpec& tolerance,
                              const CFloatPtSpec& step) {
    AdoptRangeField(centre);
    step_ = step;
    tolerance_ = tolerance;
    // The tolerance must be copied before clamping, because ClampRangeAround reads it.
    ClampRangeAround(centre.GetValue());
}

void CSweepRange::AdoptRangeField(const CFloatPtSpec& field) {
    min_ = field;
    max_ = field;
}

void CSweepRange::ClampRangeAround(float centre) {
    min_.SetValue(centre);
    max_.SetValue(centre);
    // For example, centre 5 with tolerance 3 and limits 0 to 10 gives min 2 and max 8. Centre 1
    // gives min clamped to 0 and max 4.
    min_.AddClamped(-tolerance_.GetValue());
    max_.AddClamped(tolerance_.GetValue());
    RecountAndRewind();
}

void CSweepRange::RecountAndRewind() {
    ComputeStepCount();
    Rewind();
}

void CSweepRange::ComputeStepCount() {
    const float range = max_.GetValue() - min_.GetValue();
    const float step = step_.GetValue();
    stepCount_ = 0;
    if (range > 0.0f && step > 0.0f && range >= step) {
        const float steps = range / step;
        const float whole = std::floor(steps);
        // For 10 to 20 by 3: steps is 3.33, whole is 3, and the fraction 0.33 exceeds 0.01, so the
        // count is 3 + 1 + 1 = 5. For 10 to 19 by 3 the count is 4. A range narrower than the step
        // gives 0.
        stepCount_ = static_cast<int>(whole) + (steps - whole > 0.01f ? 1 : 0) + 1;
    }
}

void CSweepRange::Rewind() {
    RewindWalk();
    current_ = min_.GetValue();
}

void CSweepRange::RewindWalk() {
    stepIndex_ = 0;
    atEnd_ = false;
}

CSweepRange::WalkStep CSweepRange::TakeStep() {
    // With a step count of 5, index 0 is kFirst, indexes 1 to 3 are kNext, and index 4 is kLast
    // and sets the end flag.
    const int index = stepIndex_++;
    if (index == 0) return WalkStep::kFirst;
    if (stepCount_ == index + 1) {
        atEnd_ = true;
        return WalkStep::kLast;
    }
    return WalkStep::kNext;
}

void CSweepRange::ProduceNext() {
    switch (TakeStep()) {
        case WalkStep::kFirst:
            current_ = min_.GetValue();
            break;
        case WalkStep::kNext:
            // Middle values accumulate the step onto the previous value, and kLast snaps the walk
            // exactly to max.
            current_ += step_.GetValue();
            break;
        case WalkStep::kLast:
            current_ = max_.GetValue();
            break;
    }
}
