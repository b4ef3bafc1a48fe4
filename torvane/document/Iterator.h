// The engine sweep: the shared sweep engine (common/sweep/SweepOf.h) over
// up to seven engine values: the manifold type from a list, the four valve
// events, bore and stroke. Runs are scored over a speed range by peak or
// area of torque or power, the highest best. Bore and stroke can keep the
// engine's displacement, one following the other; an individual-runner
// manifold can bring an induction flow scaled to the engine. A failed run
// ends its step with its message.
//
// Swept values are held in the base (English) units of their fields, and the
// working copy runs in English units, whatever units the document shows.
#pragma once

#include <memory>

#include "common/sweep/SweepOf.h"
#include "torvane/document/TorvaneDoc.h"

namespace torvane {

// The engine value a variable writes.
enum IterKind : int {
    kIterUnused = 0,
    kIterBore = 1,
    kIterStroke = 2,
    kIterManifold = 3,  // a list of manifold types
    kIterIntakeOpening = 4,
    kIterIntakeClosing = 5,
    kIterExhaustOpening = 6,
    kIterExhaustClosing = 7,
};

// How a run is scored over the speed range.
enum IterCriterion : int {
    kCriterionPeakTorque = 0,
    kCriterionTorqueArea = 1,
    kCriterionPeakPower = 2,
    kCriterionPowerArea = 3,
};

// The variables' fixed slots.
enum IterSlot : int {
    kSlotManifoldList = 0,
    kSlotIntakeOpening = 1,
    kSlotIntakeClosing = 2,
    kSlotExhaustOpening = 3,
    kSlotExhaustClosing = 4,
    kSlotBore = 5,
    kSlotStroke = 6,
};

constexpr int kIterVariableCount = 7;

class CIterator : public CSweepOf<CTorvaneDoc, kIterVariableCount> {
public:
    CIterator();
    // A sweep waiting to open its marked results stops waiting.
    ~CIterator() override;

    // A kept result's curves, and the working copy's of its last run.
    const float* GetResultPowerCurve(int i) const { return GetResultDoc(i)->GetCurve(kCurvePower); }
    const float* GetResultTorqueCurve(int i) const { return GetResultDoc(i)->GetCurve(kCurveTorque); }
    const float* GetRpmCurve() const { return Working().GetCurve(kCurveRpm); }
    const float* GetPowerCurve() const { return Working().GetCurve(kCurvePower); }
    const float* GetTorqueCurve() const { return Working().GetCurve(kCurveTorque); }

    // The speed window the criteria score over: 2000 <= min < max <= 11000,
    // on the result speeds.
    void GetRpmRange(float* min, float* max) const { GetWindow(min, max); }
    void SetRpmRange(float min, float max) { SetWindow(min, max); }

    // Presets centred on the attached engine (one must be attached), each
    // beside the switch of its variables: the four valve events, bore and
    // stroke, and the manifold list with the engine's own first.
    void PresetValveEvents(float tolerance, float step);
    void EnableValveEvents(bool enable);
    void PresetBoreStroke(float tolerance, float step);
    void EnableBoreStroke(bool enable);
    void PresetPartTypeList(int capacity);
    void EnablePartTypeList(bool enable);

    // Keeps the attached engine's displacement: exactly one of bore and
    // stroke follows the other, and its own variable stands still.
    void SetHoldDisplacement(bool boreFollows, bool strokeFollows);
    void ClearHoldDisplacement();
    bool IsHoldDisplacement() const { return holdDisplacement_; }
    bool IsBoreFollowing() const { return boreFollows_; }
    bool IsStrokeFollowing() const { return strokeFollows_; }
    // Individual-runner manifolds get an induction flow scaled to the engine.
    void SetScaleRunnerFlow() { scaleRunnerFlow_ = true; }
    void ClearScaleRunnerFlow() { scaleRunnerFlow_ = false; }
    bool IsScaleRunnerFlow() const { return scaleRunnerFlow_; }

protected:
    // ---- The engine sweep's part of the shared engine (CSweepOf's hooks)

    // Four criteria, peak power by default, over 2000..11000 rpm; of equal
    // scores the earliest stays the best and the worst; a failed run ends
    // its step with its message.
    const SweepRules& Rules() const override;
    // Every criterion scores a peak or an area: the highest wins.
    bool IsLowerBetterBy(int /*criterion*/) const override { return false; }
    bool IsWindowAllowed(float from, float to) const override;
    void CopyDocument(const CTorvaneDoc& from, CTorvaneDoc* to) const override { from.CopyEngineTo(to); }
    void ClearDocument(CTorvaneDoc& doc) const override { doc.ClearEngine(); }
    // A simulation block with the interface that runs on it.
    std::unique_ptr<CSweepLane> MakeLane() const override;
    void ClearOwnState() override;
    // Keeps the attached engine's displacement, flow and units; the working
    // copy runs in English units.
    void TakeAttached(const CTorvaneDoc& doc, CTorvaneDoc& working) override;
    // The working copy's own validation code.
    bool ValidateWorking(unsigned short& code) const override;
    // 109 displacement held with neither bore nor stroke swept, 110 a
    // manifold list of at most one entry.
    bool ValidateSettings(unsigned short& code) const override;
    const CFloatPtSpec& FieldOfKind(const CTorvaneDoc& doc, int kind) const override;
    // A manifold brings its runner flow; a bore or stroke clears the
    // compression calculator and, with held displacement, sets the other (a
    // combination whose other lies outside its limits cannot be built).
    bool ApplySetting(CTorvaneDoc& doc, const CSweepSetting& setting) const override;
    bool Run(CTorvaneDoc& doc, CSweepLane* lane, unsigned short& failure) const override;
    float Score(const CTorvaneDoc& doc) const override;
    // In the units the attached engine showed.
    void StoreResult(const CTorvaneDoc& run, CTorvaneDoc& result) const override;

private:
    // The module its own assertions name (the base class has its own).
    static constexpr char kAssertModule[] = "Iterator.cpp";

    void CheckAttached() const;

    // Of the attached engine when attached, in English units.
    float heldDisplacement_ = 0.0f;  // cubic inches
    float attachedInductionFlow_ = 0.0f;
    int attachedUnitsMode_ = 0;
    bool holdDisplacement_ = false;
    bool boreFollows_ = false;
    bool strokeFollows_ = false;
    bool scaleRunnerFlow_ = false;
};

}  // namespace torvane
