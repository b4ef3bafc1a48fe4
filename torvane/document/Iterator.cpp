/*
 * Supplies the engine's part of the shared sweep engine: its rules, its worker lanes, how each
 * variable kind is written into the working copy, and how a run is scored and its result kept.
 * TakeAttached records the attached engine's units mode, displacement and induction flow, and
 * switches the working copy to units mode 0. ApplySetting uses the recorded displacement to set
 * the following dimension and the recorded flow to scale runner flow. StoreResult puts the
 * recorded units mode back on every kept result. The preset and hold methods assert that a
 * document is attached and build the variable slots around its current values.
 */
#include "torvane/document/Iterator.h"

#include <algorithm>

#include "torvane/components/EngineMath.h"
#include "torvane/document/ComponentMenuTable.h"
#include "torvane/document/SimInterface.h"
#include "torvane/document/TorvaneDocHost.h"
#include "torvane/kernel/SimulationBlock.h"
#include "torvane/services/ErrCode.h"
#include "torvane/services/TorvaneProfile.h"

namespace torvane {

namespace {

// The lowest and highest speeds serve both as the default window in the rules and as the bounds
// IsWindowAllowed checks.
const float kLowestRpm = 2000.0f;
const float kHighestRpm = 11000.0f;
// Induction flow of an individual-runner manifold: half the engine's flow
// per cylinder, within the field's limits.
const float kRunnerFlowFactor = 0.5f;
// Clamp for the scaled runner flow. For example, a flow of 800 on 12 cylinders gives 800 x 12 x
// 0.5 = 4800, which becomes 4000.
const float kMinInductionFlow = 100.0f;
const float kMaxInductionFlow = 4000.0f;
const float kInchToMm = 25.4f;
// Turns the swept volume of the bore and stroke in inches into cubic inches in TakeAttached.
const float kCubicInchToCc = 16.38706f;

SweepRules EngineSweepRules() {
    SweepRules rules;
    // Criteria are numbered 0..3, so the count is 4 and depends on PowerArea being the last.
    rules.criterionCount = kCriterionPowerArea + 1;
    rules.defaultCriterion = kCriterionPeakPower;
    rules.windowFrom = kLowestRpm;
    rules.windowTo = kHighestRpm;
    rules.tie = SweepTie::kEarlierIsWorst;
    rules.failedRun = SweepFailedRun::kEndsStep;
    rules.noBaselineCode = kErrIteratorNoBaseline;
    rules.tooFewTestsCode = kErrIteratorTooFewTests;
    rules.tooManyTestsCode = kErrIteratorTooManyTests;
    rules.runFailedCode = kErrRunFailed;
    // Forwards each code the sweep reports to the program's error display.
    rules.showError = [](unsigned short code) { ErrCodeShowError(code); };
    return rules;
}

// A worker thread's simulation block with the interface that runs on it.
struct EngineSweepLane : CSweepLane {
    // Declared before sim, which is built from it, so the block exists first. Members are built in
    // declaration order.
    SimulationBlock block;
    SimInterface sim{block};
};

// A field built to hand a value to a variable.
CFloatPtSpec SettingSpec(const char* name, int unit, float min, float max, int altUnit, float factor,
                         float value) {
    CFloatPtSpec spec(name, unit, min, max, altUnit, factor);
    spec.SetValue(value);
    return spec;
}

}  // namespace

CIterator::CIterator() { Clear(); }

CIterator::~CIterator() {
    // The program must not go on opening the results of a deleted sweep.
    TorvaneDocHost().DropBestResultsIterator(*this);
}

const SweepRules& CIterator::Rules() const {
    // Built once on first use and shared by every iterator.
    static const SweepRules rules = EngineSweepRules();
    return rules;
}

bool CIterator::IsWindowAllowed(float from, float to) const {
    // from must be strictly below to: 2000..11000 passes, while 1500..6000 and 5000..5000 fail.
    return kLowestRpm <= from && from < to && to <= kHighestRpm;
}

// Run casts lanes back to EngineSweepLane, so every lane passed to it must come from here.
std::unique_ptr<CSweepLane> CIterator::MakeLane() const { return std::make_unique<EngineSweepLane>(); }

void CIterator::ClearOwnState() {
    heldDisplacement_ = attachedInductionFlow_ = 0.0f;
    attachedUnitsMode_ = 0;
    holdDisplacement_ = boreFollows_ = strokeFollows_ = scaleRunnerFlow_ = false;
}

void CIterator::TakeAttached(const CTorvaneDoc& doc, CTorvaneDoc& working) {
    // The units mode is read from the attached document before the working copy is switched to
    // mode 0, in which all swept values are held.
    attachedUnitsMode_ = doc.GetUnitsMode();
    working.SetUnitsMode(0);
    // The engine's "Total Block Volume", derived as the document derives it
    // but from the copy's own bore, stroke and cylinders: the field is
    // derived again only after some changes (a short-block command leaves
    // it as it was).
    const float swept = EngineMathSweptVolume(working.bore.GetValue(), working.stroke.GetValue());
    // For example, 8 cylinders of 4.0 x 3.48 in hold about 349.85 ci.
    heldDisplacement_ = static_cast<float>(working.cylinders.GetValue()) * swept / kCubicInchToCc;
    // Read after the switch, so it is in base units. ApplySetting writes it back with the
    // base-unit flag.
    attachedInductionFlow_ = working.inductionFlow.GetValue();
}

// A precondition of every preset and of SetHoldDisplacement.
void CIterator::CheckAttached() const { APP_ASSERT(GetAttachedDocument() != nullptr); }

// --------------------------------------------------------------- validation

bool CIterator::ValidateWorking(unsigned short& code) const { return Working().Validate(code); }

bool CIterator::ValidateSettings(unsigned short& code) const {
    const CIterVariable& bore = GetVariable(kSlotBore);
    const CIterVariable& stroke = GetVariable(kSlotStroke);
    // The negated tests also count a NaN tolerance as not swept. The following variable has no
    // width, so the other one must have a positive tolerance.
    if (holdDisplacement_ && !(bore.GetTolerance().GetValue() > 0.0f) &&
        !(stroke.GetTolerance().GetValue() > 0.0f)) {
        code = kErrIteratorHeldDisplacement;
        return false;
    }
    const CIterVariable& manifolds = GetVariable(kSlotManifoldList);
    // A disabled list or another kind is not checked. A single entry, the engine's own manifold,
    // would give nothing to compare.
    if (manifolds.GetKind() == kIterManifold && manifolds.IsEnabled() && manifolds.GetListCount() <= 1) {
        code = kErrIteratorTooFewManifolds;
        return false;
    }
    return true;
}

// ------------------------------------------------------------------ running

const CFloatPtSpec& CIterator::FieldOfKind(const CTorvaneDoc& doc, int kind) const {
    // Manifold settings never arrive here, because ApplySetting handles them itself. Any other
    // unknown kind asserts and falls back to the bore field so that a reference is returned.
    switch (kind) {
        case kIterBore:
            return doc.bore;
        case kIterStroke:
            return doc.stroke;
        case kIterIntakeOpening:
            return doc.cam.primary.ivo;
        case kIterIntakeClosing:
            return doc.cam.primary.ivc;
        case kIterExhaustOpening:
            return doc.cam.primary.evo;
        case kIterExhaustClosing:
            return doc.cam.primary.evc;
    }
    APP_ASSERT(false);
    return doc.bore;
}

bool CIterator::ApplySetting(CTorvaneDoc& doc, const CSweepSetting& setting) const {
    // Handled here in full and never passed to the base class.
    if (setting.kind == kIterManifold) {
        const CPartTypeSpec& manifold = *setting.item;
        doc.manifoldType = manifold;
        if (scaleRunnerFlow_) {
            // Every other manifold runs on the engine's own flow.
            float flow = attachedInductionFlow_;
            // For example, a flow of 600 on 8 cylinders gives 600 x 8 x 0.5 = 2400, which lies
            // within 100..4000.
            if (manifold.GetValue() == kManifoldIndividualRunner) {
                flow *= static_cast<float>(doc.cylinders.GetValue()) * kRunnerFlowFactor;
                flow = std::min(std::max(flow, kMinInductionFlow), kMaxInductionFlow);
            }
            doc.inductionFlow.SetValueInUnit(flow, true);
        }
        return true;
    }
    // The base class writes the value. If it refuses, the combination fails before any follower is
    // computed.
    if (!CSweepOf::ApplySetting(doc, setting)) return false;
    if (setting.kind != kIterBore && setting.kind != kIterStroke) return true;
    // When the compression calculator is in use, a changed bore or stroke clears it, before any
    // follower is set.
    if (doc.IsCompressionCalculatorUsed()) doc.ClearCompressionCalculator();
    if (!holdDisplacement_) return true;
    const int cylinders = doc.cylinders.GetValue();
    // From the swept dimension as the document now holds it.
    CSweepSetting follower;
    if (setting.kind == kIterBore) {
        APP_ASSERT(strokeFollows_);
        // Computed from the bore as the document now holds it after the write, with the held
        // displacement and the cylinder count.
        follower = {kIterStroke, EngineMathStrokeFromDisplacement(heldDisplacement_, cylinders, doc.bore.GetValue())};
    } else {
        APP_ASSERT(boreFollows_);
        follower = {kIterBore, EngineMathBoreFromDisplacement(heldDisplacement_, cylinders, doc.stroke.GetValue())};
    }
    // The follower goes through the same checks, so a follower outside its field's limits makes
    // this setting fail.
    return CSweepOf::ApplySetting(doc, follower);
}

bool CIterator::Run(CTorvaneDoc& doc, CSweepLane* lane, unsigned short& failure) const {
    // A lane is one MakeLane made.
    SimInterface* sim = lane != nullptr ? &static_cast<EngineSweepLane*>(lane)->sim : SimInterfaceGetInstance();
    return doc.RunSimulationWith(sim, failure);
}

float CIterator::Score(const CTorvaneDoc& doc) const {
    float from = 0.0f, to = 0.0f;
    // The window is read on every call, so SetRpmRange applies to later scores.
    GetWindow(&from, &to);
    switch (GetCriterion()) {
        case kCriterionPeakTorque:
            return doc.GetPeakValue(kCurveTorque, from, to);
        case kCriterionTorqueArea:
            return doc.GetCurveArea(kCurveTorque, from, to);
        case kCriterionPeakPower:
            return doc.GetPeakValue(kCurvePower, from, to);
        case kCriterionPowerArea:
            return doc.GetCurveArea(kCurvePower, from, to);
    }
    APP_ASSERT(false);
    return 0.0f;
}

// The engine is copied first, then given the units mode recorded from the attached document.
void CIterator::StoreResult(const CTorvaneDoc& run, CTorvaneDoc& result) const {
    run.CopyEngineTo(&result);
    result.SetUnitsMode(attachedUnitsMode_);
}

// ------------------------------------------------------------------- set-up

void CIterator::PresetValveEvents(float tolerance, float step) {
    CheckAttached();
    // A tolerance of zero is allowed, but the step must be positive.
    APP_ASSERT(tolerance >= 0.0f && step > 0.0f);
    const CFloatPtSpec eventTolerance =
        SettingSpec("Valve Event Tolerance", kUnitDegree, 0.0f, 32.0f, kUnitDegree, 1.0f, tolerance);
    const CFloatPtSpec eventStep = SettingSpec("Valve Event Step", kUnitDegree, 1.0f, 30.0f, kUnitDegree, 1.0f, step);
    const CamTimingSet& events = GetAttachedDocument()->cam.primary;
    const CFloatPtSpec* centres[] = {&events.ivo, &events.ivc, &events.evo, &events.evc};
    // Relies on slots 1..4, kinds 4..7 and the centres array all following the same order: intake
    // opening, intake closing, exhaust opening, exhaust closing.
    for (int i = 0; i < 4; ++i) {
        const bool made =
            GetVariable(kSlotIntakeOpening + i).InitRange(kIterIntakeOpening + i, *centres[i], eventTolerance, eventStep);
        APP_ASSERT(made);
    }
}

void CIterator::PresetBoreStroke(float tolerance, float step) {
    CheckAttached();
    APP_ASSERT(tolerance >= 0.0f && step > 0.0f);
    // The same tolerance applies to bore and stroke, limited to 0..2 in, and they share one step
    // of 0.001..0.5 in.
    const CFloatPtSpec boreTolerance = SettingSpec("Bore Tolerance", kUnitInch, 0.0f, 2.0f, kUnitMm, kInchToMm, tolerance);
    const CFloatPtSpec strokeTolerance =
        SettingSpec("Stroke Tolerance", kUnitInch, 0.0f, 2.0f, kUnitMm, kInchToMm, tolerance);
    const CFloatPtSpec lengthStep = SettingSpec("Bore Stroke Step", kUnitInch, 0.001f, 0.5f, kUnitMm, kInchToMm, step);
    const CTorvaneDoc& engine = *GetAttachedDocument();
    bool made = true;
    // A follower is skipped so that it keeps its zero width. The && made placed second still runs
    // the stroke's InitRange after a failed bore.
    if (!boreFollows_) made = GetVariable(kSlotBore).InitRange(kIterBore, engine.bore, boreTolerance, lengthStep);
    if (!strokeFollows_)
        made = GetVariable(kSlotStroke).InitRange(kIterStroke, engine.stroke, strokeTolerance, lengthStep) && made;
    APP_ASSERT(made);
}

void CIterator::PresetPartTypeList(int capacity) {
    CheckAttached();
    CIterVariable& list = GetVariable(kSlotManifoldList);
    // The engine's own manifold goes in as the first entry, so ValidateSettings passes only once
    // another entry is added.
    list.InitList(kIterManifold, capacity);
    list.AddListItem(GetAttachedDocument()->manifoldType);
}

void CIterator::EnableValveEvents(bool enable) {
    for (int i = 0; i < 4; ++i) GetVariable(kSlotIntakeOpening + i).SetEnabled(enable);
}

void CIterator::EnableBoreStroke(bool enable) {
    GetVariable(kSlotBore).SetEnabled(enable);
    GetVariable(kSlotStroke).SetEnabled(enable);
}

void CIterator::EnablePartTypeList(bool enable) { GetVariable(kSlotManifoldList).SetEnabled(enable); }

void CIterator::SetHoldDisplacement(bool boreFollows, bool strokeFollows) {
    CheckAttached();
    // Exactly one of the two must follow.
    APP_ASSERT(boreFollows != strokeFollows);
    holdDisplacement_ = true;
    boreFollows_ = boreFollows;
    strokeFollows_ = strokeFollows;
    // The following value stands still: a range of no width has no steps.
    const CTorvaneDoc& engine = *GetAttachedDocument();
    if (boreFollows) {
        // Centres the follower's own variable on the engine's value with a tolerance of zero.
        GetVariable(kSlotBore).SetCentre(engine.bore, 0.0f);
    } else {
        GetVariable(kSlotStroke).SetCentre(engine.stroke, 0.0f);
    }
}

// Clears only the flags. The variables keep whatever ranges they had.
void CIterator::ClearHoldDisplacement() { holdDisplacement_ = boreFollows_ = strokeFollows_ = false; }

}  // namespace torvane
