// The drag-race sweep: the shared sweep engine (common/sweep/SweepOf.h) over
// up to 14 drivetrain and driving values of a baseline vehicle: the
// converter stall, the gear ratios, the rear axle, the launch and shift
// rpms. Runs are scored by elapsed time (the lowest best), trap speed or an
// area over a distance window (the highest best). A failed run counts as a
// run without a score, a gap in the history of the last 100 runs, and the
// sweep goes on.
#pragma once

#include <memory>

#include "common/sweep/SweepOf.h"
#include "quillet/document/QuilletDoc.h"

namespace quillet {

// The vehicle value a variable sets.
enum IterKind : int {
    kIterUnused = 0,
    kIterConverterStall = 1,
    kIterFirstGearRatio = 2,  // 2..7: gear ratios 1..6
    kIterRearAxleRatio = 8,
    kIterLaunchRpm = 9,
    kIterFirstShiftRpm = 10,  // 10..14: shifts 1-2 .. 5-6
    kIterLastKind = 14,
};

// How a run is scored; elapsed time is better when smaller, the rest when
// larger. The areas are taken over the distance window.
enum IterCriterion : int {
    kCriterionElapsedTime = 0,
    kCriterionTrapSpeed = 1,
    kCriterionAccelerationArea = 2,
    kCriterionSpeedArea = 3,
    kCriterionTorqueArea = 4,
    kCriterionPowerArea = 5,
};

// The variables' fixed slots: 0 converter stall, 1..6 gear ratios 1 to 6,
// 7 rear axle, 8 launch, 9..13 the shifts after gears 1 to 5.
enum IterSlot : int {
    kSlotConverterStall = 0,
    kSlotFirstGearRatio = 1,
    kSlotRearAxle = 7,
    kSlotLaunch = 8,
    kSlotFirstShift = 9,
};

constexpr int kIterVariableCount = 14;
constexpr int kIterHistoryCount = 100;

class CIterator : public CSweepOf<CQuilletDoc, kIterVariableCount> {
public:
    CIterator();
    // A sweep waiting to open its marked results stops waiting.
    ~CIterator() override;

    // The baseline's coupling type and gear count when it was attached.
    int GetAttachedCoupling() const { return attachedCoupling_; }
    int GetAttachedGearCount() const { return attachedGearCount_; }

    // The presets fill the variables the vehicle has round its values; a
    // value it leaves unset leaves its variable unused.
    void PresetConverterStall(float tolerance, float step);
    void PresetGearRatios(float tolerance, float step);
    void PresetShiftPoints(float tolerance, float step);
    void EnableConverterStall(bool enable);
    void EnableGearRatios(bool enable);
    void EnableShiftPoints(bool enable);

    // The distance window the areas score over: 0 <= from <= to <= 1320 ft.
    void GetDistanceRange(float* from, float* to) const { GetWindow(from, to); }
    void SetDistanceRange(float from, float to) { SetWindow(from, to); }
    int GetRaceLength() const { return Working().GetRaceLength(); }

    // The step table that fits the criterion, of result i or of the
    // working document.
    const float* GetResultStepTable(int i) const;
    const float* GetWorkingStepTable(int curve) const { return Working().GetStepTable(curve); }

    // The last 100 runs: run numbers and scores (0 for a failed run).
    const float* GetHistoryRunNumbers() const { return historyRuns_; }
    const float* GetHistoryScores() const { return historyScores_; }
    int GetHistoryPosition() const { return historyPosition_; }

protected:
    // ---- The drag-race sweep's part of the shared engine (CSweepOf's hooks)

    // Six criteria, elapsed time by default, the areas over 0..330 ft; of
    // equal scores the earliest stays the best and the latest becomes the
    // worst; a failed run is a gap in the history and the step goes on.
    const SweepRules& Rules() const override;
    // Elapsed times: the shortest wins; the rest: the highest.
    bool IsLowerBetterBy(int criterion) const override { return criterion == kCriterionElapsedTime; }
    bool IsWindowAllowed(float from, float to) const override;
    void CopyDocument(const CQuilletDoc& from, CQuilletDoc* to) const override { from.CopyVehicleTo(to); }
    void ClearDocument(CQuilletDoc& doc) const override { doc.ClearVehicle(); }
    // A race simulation block.
    std::unique_ptr<CSweepLane> MakeLane() const override;
    void ClearOwnState() override;
    // Keeps the baseline's coupling type and gear count.
    void TakeAttached(const CQuilletDoc& doc, CQuilletDoc& working) override;
    const CFloatPtSpec& FieldOfKind(const CQuilletDoc& doc, int kind) const override;
    bool Run(CQuilletDoc& doc, CSweepLane* lane, unsigned short& failure) const override;
    float Score(const CQuilletDoc& doc) const override;
    // The history entry of each run.
    void RunCounted(bool scored) override;
    void ResetRuns() override { ClearHistory(); }

private:
    // The module its own assertions name (the base class has its own).
    static constexpr char kAssertModule[] = "Iterator.cpp";

    void ClearHistory();

    int attachedCoupling_ = 0;
    int attachedGearCount_ = 0;
    float historyRuns_[kIterHistoryCount] = {};
    float historyScores_[kIterHistoryCount] = {};
    int historyPosition_ = -1;
};

}  // namespace quillet
