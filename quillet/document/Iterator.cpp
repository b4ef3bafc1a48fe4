/*
 * Runs the drag-race sweep on top of the shared sweep engine by supplying its hooks: the fixed
 * rules, one race simulation block per worker lane, the vehicle field each variable kind sets, a
 * run on the document and a score for each finished run. The presets build each variable's range
 * round the attached baseline's own values, and the enable calls switch whole groups of slots on
 * or off. Each counted run goes into a 100-entry ring of run numbers and scores, which ResetRuns
 * and ClearOwnState empty.
 */
#include "quillet/document/Iterator.h"

#include <algorithm>

#include "quillet/document/QuilletDocFields.h"
#include "quillet/document/QuilletDocHost.h"
#include "quillet/document/SimInterface.h"
#include "quillet/kernel/RaceSimBlock.h"
#include "quillet/services/ErrCode.h"
#include "quillet/services/QuilletProfile.h"

namespace quillet {

namespace {

// Upper bound IsWindowAllowed puts on the distance window; the default window 0..330 ft from
// RaceSweepRules lies inside it.
const float kLongestWindow = 1320.0f;  // feet: a quarter mile

// criterionCount is kCriterionPowerArea + 1, so the six criteria 0..5 are elapsed time, trap speed
// and the four areas.
SweepRules RaceSweepRules() {
    SweepRules rules;
    rules.criterionCount = kCriterionPowerArea + 1;
    rules.defaultCriterion = kCriterionElapsedTime;
    rules.windowFrom = 0.0f;
    rules.windowTo = 330.0f;
    rules.tie = SweepTie::kLaterIsWorst;
    rules.failedRun = SweepFailedRun::kCountsUnscored;
    rules.noBaselineCode = kErrIteratorNoBaseline;
    rules.tooFewTestsCode = kErrIteratorTooFewTests;
    rules.tooManyTestsCode = kErrIteratorTooManyTests;
    rules.runFailedCode = kErrRunFailed;
    // Errors the engine raises are shown through the program's own error box by code.
    rules.showError = [](unsigned short code) { ErrCodeShowError(code); };
    return rules;
}

// A worker thread's race simulation block.
struct RaceSweepLane : CSweepLane {
    // Run uses this block for a run made on a worker lane; a run without a lane uses the block of
    // the shared simulation instance instead.
    RaceSimBlock block;
};

// A tolerance or step field holding `value` (left unset when the value is
// outside its limits, which makes the variable that uses it unused).
CFloatPtSpec SettingSpec(const char* name, int unit, float min, float max, float value) {
    CFloatPtSpec spec(name, unit, min, max, unit, 1.0f);
    // A value outside min..max leaves the spec unset; for example a stall step of 50 rpm is below
    // its 100 rpm minimum.
    StoreIfInRange(spec, value);
    return spec;
}

}  // namespace

CIterator::CIterator() { Clear(); }

CIterator::~CIterator() { QuilletDocHost().DropBestResultsIterator(*this); }

const SweepRules& CIterator::Rules() const {
    // Built once on first use and shared by every CIterator.
    static const SweepRules rules = RaceSweepRules();
    return rules;
}

bool CIterator::IsWindowAllowed(float from, float to) const {
    // Equal ends pass, for example 200..200, but Score gives such a window an area of 0; 400..300
    // and 0..1400 fail.
    return 0.0f <= from && from <= to && to <= kLongestWindow;
}

// Run downcasts any non-null lane to RaceSweepLane, so lanes must come only from here.
std::unique_ptr<CSweepLane> CIterator::MakeLane() const { return std::make_unique<RaceSweepLane>(); }

void CIterator::ClearOwnState() {
    attachedCoupling_ = attachedGearCount_ = 0;
    ClearHistory();
}

void CIterator::ClearHistory() {
    std::fill(std::begin(historyRuns_), std::end(historyRuns_), 0.0f);
    std::fill(std::begin(historyScores_), std::end(historyScores_), 0.0f);
    // -1 makes the first RunCounted land in slot 0.
    historyPosition_ = -1;
}

void CIterator::TakeAttached(const CQuilletDoc& doc, CQuilletDoc& /*working*/) {
    // Taken once at attach time; later edits to the baseline do not change them.
    attachedCoupling_ = doc.couplingType.GetValue();
    attachedGearCount_ = doc.gearCount.GetValue();
}

// ------------------------------------------------------------------ running

const CFloatPtSpec& CIterator::FieldOfKind(const CQuilletDoc& doc, int kind) const {
    if (kind == kIterConverterStall) return doc.converterStall;
    // For example kind 4 gives gearRatio[2], the third gear, and kind 12 gives shiftRpm[2], the
    // 3-4 shift.
    if (kind >= kIterFirstGearRatio && kind < kIterRearAxleRatio) return doc.gearRatio[kind - kIterFirstGearRatio];
    if (kind == kIterRearAxleRatio) return doc.rearAxleRatio;
    if (kind == kIterLaunchRpm) return doc.launchRpm;
    // Anything left here must be a shift kind; kIterUnused (0) fails the assertion.
    APP_ASSERT(kind >= kIterFirstShiftRpm && kind <= kIterLastKind);
    return doc.shiftRpm[kind - kIterFirstShiftRpm];
}

bool CIterator::Run(CQuilletDoc& doc, CSweepLane* lane, unsigned short& failure) const {
    // A lane is one MakeLane made.
    RaceSimBlock& block =
        lane != nullptr ? static_cast<RaceSweepLane*>(lane)->block : SimInterfaceGetInstance()->Block();
    if (doc.RunSimulationOn(block)) return true;
    // failure is written only when the run fails, so callers must not read it after a success.
    failure = kErrRunFailed;
    return false;
}

void CIterator::RunCounted(bool scored) {
    // A ring buffer: after slot 99 the position wraps to 0, so slot 0 is overwritten by the 101st
    // run.
    historyPosition_ = (historyPosition_ + 1) % kIterHistoryCount;
    historyRuns_[historyPosition_] = static_cast<float>(GetRunsDone());
    // A run without a score is stored as 0, which the history shows as a gap.
    historyScores_[historyPosition_] = scored ? GetLastScore() : 0.0f;
}

float CIterator::Score(const CQuilletDoc& doc) const {
    const CRaceResults& results = doc.GetResults();
    switch (GetCriterion()) {
        case kCriterionElapsedTime:
            return results.elapsedTime;
        case kCriterionTrapSpeed:
            return results.trapSpeed;
        default:
            break;
    }
    // Indexed by criterion - kCriterionAccelerationArea; for example the torque area (4) takes
    // index 2, kCurveTorque.
    static const int kAreaCurves[] = {kCurveAcceleration, kCurveSpeed, kCurveTorque, kCurvePower};
    float from = 0.0f, to = 0.0f;
    GetWindow(&from, &to);
    // An empty window has no area (the dialogs refuse one with code 128).
    if (!(from < to)) return 0.0f;
    return doc.CurveAreaBetween(kAreaCurves[GetCriterion() - kCriterionAccelerationArea], from, to);
}

// ---------------------------------------------------------------- Variables

void CIterator::PresetConverterStall(float tolerance, float step) {
    const CQuilletDoc* source = GetAttachedDocument();
    APP_ASSERT(tolerance >= 0.0f && step > 0.0f && source != nullptr);
    // The tolerance spec's minimum is 100 rpm, so a tolerance of 0 passes the assertion but leaves
    // the stall variable unused.
    GetVariable(kSlotConverterStall)
        .InitRange(kIterConverterStall, source->converterStall,
                   SettingSpec("Stall Rpm Tolerance", kUnitRpm, 100.0f, 3000.01f, tolerance),
                   SettingSpec("Stall Rpm Step", kUnitRpm, 100.0f, 2000.01f, step));
}

void CIterator::PresetGearRatios(float tolerance, float step) {
    const CQuilletDoc* source = GetAttachedDocument();
    APP_ASSERT(tolerance >= 0.0f && step > 0.0f && source != nullptr);
    const int gears = source->gearCount.GetValue();
    APP_ASSERT(gears > 0);
    // A tolerance of 0 is kept here (minimum 0.0), while the step must be at least 0.01.
    const CFloatPtSpec toleranceSpec = SettingSpec("Gear Ratio Tolerance", kUnitRatio, 0.0f, 2.0f, tolerance);
    const CFloatPtSpec stepSpec = SettingSpec("Gear Ratio Step", kUnitRatio, 0.01f, 2.0f, step);
    for (int k = 0; k < kGearFieldCount; ++k) {
        CIterVariable& variable = GetVariable(kSlotFirstGearRatio + k);
        // Every gear slot is emptied first, so a car with 4 gears fills slots 1..4 and slots 5 and
        // 6 keep no earlier range.
        variable.FreeList();
        if (k < gears) variable.InitRange(kIterFirstGearRatio + k, source->gearRatio[k], toleranceSpec, stepSpec);
    }
    // The rear axle is always filled, using the same tolerance and step as the gears.
    GetVariable(kSlotRearAxle).InitRange(kIterRearAxleRatio, source->rearAxleRatio, toleranceSpec, stepSpec);
}

void CIterator::PresetShiftPoints(float tolerance, float step) {
    const CQuilletDoc* source = GetAttachedDocument();
    APP_ASSERT(tolerance >= 0.0f && step > 0.0f && source != nullptr);
    // The launch and the shifts share one step spec with a 250 rpm minimum.
    const CFloatPtSpec stepSpec = SettingSpec("Shift Rpm Step", kUnitRpm, 250.0f, 2000.01f, step);
    GetVariable(kSlotLaunch)
        .InitRange(kIterLaunchRpm, source->launchRpm,
                   SettingSpec("Launch Rpm Tolerance", kUnitRpm, 0.0f, 3000.01f, tolerance), stepSpec);
    const CFloatPtSpec toleranceSpec = SettingSpec("Shift Rpm Tolerance", kUnitRpm, 0.0f, 3000.01f, tolerance);
    const int gears = source->gearCount.GetValue();
    for (int k = 0; k < kShiftFieldCount; ++k) {
        CIterVariable& variable = GetVariable(kSlotFirstShift + k);
        variable.FreeList();
        // Shift k follows gear k + 1, so a 4-gear car fills shifts 1-2, 2-3 and 3-4 (slots 9..11)
        // and leaves slots 12 and 13 empty.
        if (gears > k + 1) variable.InitRange(kIterFirstShiftRpm + k, source->shiftRpm[k], toleranceSpec, stepSpec);
    }
}

void CIterator::EnableConverterStall(bool enable) { GetVariable(kSlotConverterStall).SetEnabled(enable); }

void CIterator::EnableGearRatios(bool enable) {
    // Slots 1..7: the six gear ratios and the rear axle.
    for (int i = kSlotFirstGearRatio; i <= kSlotRearAxle; ++i) GetVariable(i).SetEnabled(enable);
}

void CIterator::EnableShiftPoints(bool enable) {
    // Slots 8..13: the launch and the five shifts.
    for (int i = kSlotLaunch; i < kIterVariableCount; ++i) GetVariable(i).SetEnabled(enable);
}

const float* CIterator::GetResultStepTable(int i) const {
    // Indexed by criterion 0..5: time, then speed for trap speed, then the same curves as the
    // areas in Score.
    static const int kCriterionCurves[] = {kCurveTime,         kCurveSpeed,  kCurveAcceleration,
                                           kCurveSpeed,        kCurveTorque, kCurvePower};
    return GetResultDoc(i)->GetStepTable(kCriterionCurves[GetCriterion()]);
}

}  // namespace quillet
