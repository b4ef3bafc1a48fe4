// The reference engines of the engine-cycle model: their case files and the
// curves an independent implementation of the same model computed for them.
// Tolerances: peak power and torque at the same speed and within 1e-3
// relative, every value within 1e-2 of its column's largest magnitude (the
// model turns last-bit differences into up to about 1e-2 at some points).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace torvane {

constexpr float kReferencePeakTolerance = 1e-3f;    // relative
constexpr float kReferenceColumnTolerance = 1e-2f;  // of the column's largest magnitude

// The case file (".txt") or results file (".expected") of reference engine `name`.
std::string ReferenceEngineFile(const std::string& name, const char* extension);

// The results file: the 19 rows of the 16 curves (2000 to 11000 rpm; column
// 1 the speed, then the curves in the order of their types 2..16) and the peaks.
struct ExpectedRun {
    std::vector<std::vector<float>> rows;
    float peakPower = 0, peakPowerRpm = 0, peakTorque = 0, peakTorqueRpm = 0;
};

ExpectedRun ReadExpectedRun(const std::string& path);

// Every point of every curve within the column tolerance; `curve(type, point)`
// is the run's curve `type` (1..16) at stored point `point` (0..18).
void ExpectCurvesAsTheReference(const ExpectedRun& expected,
                                const std::function<float(int type, int point)>& curve);

}  // namespace torvane
