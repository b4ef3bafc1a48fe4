// The engine document's validation, simulation run, derived values and
// result curves.
#include "common/FieldChecks.h"
#include "common/UtilNumbers.h"
#include "torvane/components/AutoValveSizing.h"
#include "torvane/components/EngineMath.h"
#include "torvane/document/ComponentMenuTable.h"
#include "torvane/document/SimInterface.h"
#include "torvane/document/TorvaneDoc.h"
#include "torvane/kernel/SimulationBlock.h"
#include "torvane/services/ErrCode.h"

namespace torvane {

static const char kAssertModule[] = "TorvaneDocRun.cpp";

namespace {

// RecomputeDerived divides the cylinder count times the swept volume by this to get
// totalBlockVolume.
const float kCubicInchToCc = 16.38706f;

// Where each curve type (1..16) lies in the stored curves.
const int kStorageIndexOfType[kResultCurveCount + 1] = {
    -1, 0, 1, 2, 3, 4, 13, 5, 14, 6, 7, 8, 9, 10, 11, 12, 15,
};

// The copy operations in storage order.
void (*const kCurveCopies[kResultCurveCount])(SimInterface*, float*, int) = {
    SimInterfaceCopyCurve1,  SimInterfaceCopyCurve2,  SimInterfaceCopyCurve3,
    SimInterfaceCopyCurve4,  SimInterfaceCopyCurve5,  SimInterfaceCopyCurve6,
    SimInterfaceCopyCurve7,  SimInterfaceCopyCurve8,  SimInterfaceCopyCurve9,
    SimInterfaceCopyCurve10, SimInterfaceCopyCurve11, SimInterfaceCopyCurve12,
    SimInterfaceCopyCurve13, SimInterfaceCopyCurve14, SimInterfaceCopyCurve15,
    SimInterfaceCopyCurve16,
};

// A blower value that the compressor kinds in `kinds` (bit 1 << kind) need.
struct BlowerCheck {
    // The field that ValidateForcedInduction tests with IsValid, but only when the current kind's
    // bit is in `kinds`.
    const CFloatPtSpec* field;
    unsigned short code;
    // A bit mask over kinds 1..3 where bit 0 is never set, e.g. kTurbo | kCentrifugal is 0b0110,
    // so a Roots blower (kind 3, bit 0b1000) skips that row.
    unsigned kinds;
};
// Each kind has its bit at its own number, turbo 1, centrifugal 2 and Roots 3, so `1u << kind`
// selects it directly.
const unsigned kTurbo = 1u << 1, kCentrifugal = 1u << 2, kRoots = 1u << 3;
const unsigned kAllKinds = kTurbo | kCentrifugal | kRoots;

// The stored speeds: 2000, 2500, ... 11000 rpm.
struct SpeedPoints {
    SpeedPoints() {
        // Filled once during static initialisation from SimulationBlockRpm, one speed per stored
        // result point, ascending.
        for (int i = 0; i < kResultPointCount; ++i) rpm[i] = SimulationBlockRpm(i);
    }
    float rpm[kResultPointCount];
};
// Shared by the range checks, the peak, area and peak-speed lookups, which all pair point i of a
// curve with kSpeeds.rpm[i].
const SpeedPoints kSpeeds;

void CheckRpmRange(float rpmFrom, float rpmTo) {
    // Both ends must lie within the stored speeds, and the range must not be empty; equal ends are
    // refused.
    APP_ASSERT(rpmFrom >= kSpeeds.rpm[0] && rpmTo <= kSpeeds.rpm[kResultPointCount - 1]);
    APP_ASSERT(rpmFrom < rpmTo);
}

// The first stored speed at or above `rpm` (within the stored speeds).
int FirstSpeedAtOrAbove(float rpm) {
    // The loop has no bound of its own. Callers pass an rpm within the stored speeds (checked by
    // CheckRpmRange), so it stops in range, e.g. 2700 rpm stops at 3000, index 2.
    int i = 0;
    while (kSpeeds.rpm[i] < rpm) ++i;
    return i;
}

void CheckPeakType(int type) {
    // Only types from kCurvePower to kCurveFmep may be peaked or integrated.
    APP_ASSERT(type >= kCurvePower && type <= kCurveFmep);
}

}  // namespace

// ---------------------------------------------------------------- validation

bool CTorvaneDoc::Validate(unsigned short& code) const {
    // The groups run in this order and stop at the first failure, so `code` holds the earliest
    // failing group's error and later groups are not checked.
    return ValidateBlock(code) && ValidateHead(code) && ValidateCompression(code) &&
           ValidateInduction(code) && ValidateExhaust(code) && ValidateCam(code);
}

bool CTorvaneDoc::ValidateBlock(unsigned short& code) const {
    const FieldCode checks[] = {{&shortBlockType, kErrShortBlock},
                                {&bore, kErrBore},
                                {&stroke, kErrStroke},
                                {&cylinders, kErrCylinders}};
    return FirstInvalidField(checks, code);
}

bool CTorvaneDoc::ValidateHead(unsigned short& code) const {
    const FieldCode counts[] = {{&cylinderHeadType, kErrCylinderHead},
                                {&intakeValvesPerCylinder, kErrIntakeValves},
                                {&exhaustValvesPerCylinder, kErrExhaustValves}};
    const FieldCode diameters[] = {{&intakeValveDiameter, kErrIntakeValveDiameter},
                                   {&exhaustValveDiameter, kErrExhaustValveDiameter}};
    // The head-flow data is checked between the valve counts and the valve diameters, so its error
    // is reported before a diameter's.
    return FirstInvalidField(counts, code) && headFlow.Validate(code) &&
           FirstInvalidField(diameters, code);
}

bool CTorvaneDoc::ValidateCompression(unsigned short& code) const {
    const FieldCode checks[] = {{&compressionRatio, kErrCompressionRatio}};
    return FirstInvalidField(checks, code);
}

bool CTorvaneDoc::ValidateInduction(unsigned short& code) const {
    const FieldCode checks[] = {{&inductionFlow, kErrInductionFlow},
                                {&pressureDrop, kErrPressureDrop},
                                {&manifoldType, kErrManifold},
                                {&fuelType, kErrFuelType},
                                {&nitrousFlowRate, kErrNitrousFlow}};
    if (!FirstInvalidField(checks, code)) return false;
    // Blower fields are checked only when the manifold is the forced-induction type, so blank
    // blower fields never block a naturally aspirated run.
    return manifoldType.GetValue() != kManifoldForcedInduction || ValidateForcedInduction(code);
}

bool CTorvaneDoc::ValidateForcedInduction(unsigned short& code) const {
    // A kind outside 1..3 (read from a damaged file) needs a new blower choice.
    const int kind = forcedInductionKind_;
    // The kind is range-checked here before the loop below shifts by it, so `1u << kind` only ever
    // selects bits 1..3.
    if (!forcedInductionType.IsValid() || forcedInductionType.GetValue() == kForcedInductionNone ||
        kind < 1 || kind > 3) {
        code = kErrBlower;
        return false;
    }
    // Each row lists the kinds that use the field, e.g. a Roots blower (kind 3) needs only flow
    // rate, boost limit, belt gear ratio and efficiency, and invalid fields of other kinds pass.
    const BlowerCheck checks[] = {
        {&blowerFlowRate, kErrBlowerFlow, kAllKinds},
        {&blowerPressureRatio, kErrBlowerPressureRatio, kTurbo | kCentrifugal},
        {&blowerBoostLimit, kErrBlowerBoostLimit, kAllKinds},
        {&blowerRpm, kErrBlowerRpm, kCentrifugal},
        {&blowerBeltGearRatio, kErrBlowerBeltRatio, kCentrifugal | kRoots},
        {&blowerSurgeFlowRate, kErrBlowerSurgeFlow, kTurbo},
        {&blowerEfficiency, kErrBlowerEfficiency, kAllKinds},
        {&blowerInternalGearRatio, kErrBlowerInternalRatio, kCentrifugal},
    };
    for (const BlowerCheck& check : checks) {
        // For kind 1 (turbo), `1u << 1` is kTurbo, so blowerRpm (centrifugal only) is skipped
        // while blowerSurgeFlowRate is checked.
        if ((check.kinds & (1u << kind)) != 0 && !check.field->IsValid()) {
            code = check.code;
            return false;
        }
    }
    return true;
}

bool CTorvaneDoc::ValidateExhaust(unsigned short& code) const {
    const FieldCode checks[] = {{&exhaustSystem, kErrExhaust}};
    return FirstInvalidField(checks, code);
}

bool CTorvaneDoc::ValidateCam(unsigned short& code) const {
    return cam.Validate(code);
}

// ---------------------------------------------------------------------- run

bool CTorvaneDoc::RunSimulation(bool showValidationError, bool showRunError) {
    unsigned short failure = 0;
    if (RunSimulationWith(SimInterfaceGetInstance(), failure)) return true;
    // The two failures have separate switches: kErrRunFailed is shown only with showRunError, and
    // any validation code only with showValidationError.
    if (failure == kErrRunFailed ? showRunError : showValidationError) ErrCodeShowError(failure);
    return false;
}

bool CTorvaneDoc::RunSimulationWith(SimInterface* sim, unsigned short& failure) {
    // Invalid inputs zero the results, so no earlier run is left beside inputs it may no longer
    // match.
    if (!Validate(failure)) {
        ClearResults();
        return false;
    }
    // The simulation reads the fields in units mode 0 (English units), and the shown mode is
    // restored afterwards whether or not the run succeeded.
    const int shownMode = unitsMode_;
    SetUnitsMode(0);
    const bool ran = SimInterfaceRun(sim, this);
    if (ran) {
        // kCurveCopies[i] fills results_[i] in storage order, which is why GetCurve maps a curve
        // type through kStorageIndexOfType.
        for (int i = 0; i < kResultCurveCount; ++i)
            kCurveCopies[i](sim, results_[i], kResultPointCount);
    } else {
        failure = kErrRunFailed;
        // A failed run also zeroes the results, so HasResults reads false afterwards.
        ClearResults();
    }
    SetUnitsMode(shownMode);
    return ran;
}

void CTorvaneDoc::RecomputeDerived() {
    unsigned short code = 0;
    if (ValidateBlock(code)) {
        // All four fields are put in their base unit first so the volume math and the stored
        // values share one unit. The SetUnitsMode call at the end converts them back to the shown
        // units.
        for (CFloatPtSpec* field : {&bore, &stroke, &cylinderVolume, &totalBlockVolume})
            field->ToBaseUnit();
        const float swept = EngineMathSweptVolume(bore.GetValue(), stroke.GetValue());
        cylinderVolume.SetValueRounded(swept, 2);
        totalBlockVolume.SetValue(static_cast<float>(cylinders.GetValue()) * swept /
                                  kCubicInchToCc);
        // The chamber volume follows the compression ratio only while the compression calculator
        // is unused. Otherwise combustionSpace keeps the calculator's value.
        if (!compressionCalculatorUsed_ && compressionRatio.IsValid()) {
            combustionSpace.SetValueRounded(
                EngineMathChamberVolume(cylinderVolume.GetValue(), compressionRatio.GetValue()), 2);
        }
    }
    // Valve sizing runs before lift sizing because the lift rule takes the intake valve diameter
    // that the valve rule may just have stored.
    if (autoValveSizes_ && cylinderHeadType.IsValid() && bore.IsValid()) StoreValvesAutomatically();
    if (cam.GetAutoValveLift() && cam.camshaftType.IsValid() && intakeValveDiameter.IsValid())
        StoreLiftsAutomatically();
    cam.ComputeFromEvents();
    // The ramp rate is recomputed only with the more accurate option on. An incomplete cam clears
    // it rather than keep a value from older events.
    if (cam.GetMoreAccurateRampRate()) {
        if (cam.IsComplete()) {
            cam.ComputeLifterRampRate();
        } else {
            cam.rampRate.Clear();
        }
    }
    // An automatic run reports run failures only; validation errors stay silent here.
    if (autoRun_) RunSimulation(false, true);
    // Reapplies the document's units mode to the fields that the ToBaseUnit calls above switched
    // to base units.
    SetUnitsMode(unitsMode_);
}

void CTorvaneDoc::StoreValvesAutomatically() {
    // A custom-airflow head has no sizing rule: its diameters stay as entered.
    const int headType = cylinderHeadType.GetValue();
    if (!SimInterfaceHasValveSizeRatio(headType)) return;
    // The sizing rule takes the bore in its base unit; the results are stored through
    // SetValueInUnit.
    bore.ToBaseUnit();
    float intake = 0.0f, exhaust = 0.0f;
    SimInterfaceAutoValveSizes(headType, bore.GetValue(), intake, exhaust);
    intakeValveDiameter.SetValueInUnit(intake, true);
    exhaustValveDiameter.SetValueInUnit(exhaust, true);
}

void CTorvaneDoc::StoreLiftsAutomatically() {
    // A camshaft type without a lift rule ("Pro Stock/Max Power") keeps its lifts.
    const int camType = cam.camshaftType.GetValue();
    if (!SimInterfaceHasValveLiftRatio(camType)) return;
    intakeValveDiameter.ToBaseUnit();
    float intake = 0.0f, exhaust = 0.0f;
    SimInterfaceAutoValveLift(camType, intakeValveDiameter.GetValue(), intake, exhaust);
    cam.intakeLift.SetValueInUnit(intake, true);
    cam.exhaustLift.SetValueInUnit(exhaust, true);
}

// ------------------------------------------------------------------ results

float CTorvaneDoc::GetCurvePoint(int type, int point) const {
    APP_ASSERT(point >= 0 && point < kResultPointCount);
    return GetCurve(type)[point];
}

const float* CTorvaneDoc::GetCurve(int type) const {
    APP_ASSERT(type >= 1 && type <= kResultCurveCount);
    // For example, type 6 reads storage row 13 and type 7 row 5. Type 0 maps to -1 and is refused
    // by the assert above.
    return results_[kStorageIndexOfType[type]];
}

// Indexed by storage position, not by curve type, so it skips the kStorageIndexOfType mapping.
float* CTorvaneDoc::GetStoredCurve(int storageIndex) {
    APP_ASSERT(storageIndex >= 0 && storageIndex < kResultCurveCount);
    return results_[storageIndex];
}

void CTorvaneDoc::ClearResults() {
    for (auto& curve : results_)
        for (float& value : curve) value = 0.0f;
}

bool CTorvaneDoc::HasResults() const {
    // Results count as present only when the first power point is above zero, which ClearResults
    // never leaves.
    return GetPowerPoint(0) > 0.0f;
}

float CTorvaneDoc::GetPeakValue(int type, float rpmFrom, float rpmTo) const {
    CheckPeakType(type);
    CheckRpmRange(rpmFrom, rpmTo);
    const float* curve = GetCurve(type);
    // Starting at 0 makes a range with no positive value report 0. Both bounds are inclusive, so
    // 2000 to 3000 rpm looks at three speeds.
    float peak = 0.0f;
    for (int i = 0; i < kResultPointCount; ++i) {
        if (kSpeeds.rpm[i] >= rpmFrom && kSpeeds.rpm[i] <= rpmTo && curve[i] > peak)
            peak = curve[i];
    }
    return peak;
}

float CTorvaneDoc::GetCurveArea(int type, float rpmFrom, float rpmTo) const {
    CheckPeakType(type);
    CheckRpmRange(rpmFrom, rpmTo);
    // From the speed rpmFrom (a stored speed) to the first stored speed at or
    // above rpmTo.
    const int first = FirstSpeedAtOrAbove(rpmFrom);
    APP_ASSERT(kSpeeds.rpm[first] == rpmFrom);
    // UtilCurveArea integrates between the two stored-speed indices, and the result is scaled by
    // 0.001.
    return UtilCurveArea(kSpeeds.rpm, GetCurve(type), kResultPointCount, first,
                         FirstSpeedAtOrAbove(rpmTo)) *
           0.001f;
}

float CTorvaneDoc::GetPeakRpm(int type) const {
    APP_ASSERT(type == kCurvePower || type == kCurveTorque);
    const float* curve = GetCurve(type);
    float peak = 0.0f;
    // A curve with no positive point reports the first stored speed. On a tie the lower speed
    // wins, since only a strictly greater value moves the peak.
    float rpm = kSpeeds.rpm[0];
    for (int i = 0; i < kResultPointCount; ++i) {
        if (curve[i] > peak) {
            peak = curve[i];
            rpm = kSpeeds.rpm[i];
        }
    }
    return rpm;
}

}  // namespace torvane
