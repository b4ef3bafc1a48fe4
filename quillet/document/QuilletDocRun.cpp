// The vehicle document: validation, the run and its results, typed values
// and the tools that work on the whole vehicle.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "common/FieldChecks.h"
#include "common/UtilNumbers.h"
#include "quillet/document/Iterator.h"
#include "quillet/document/QuilletDoc.h"
#include "quillet/document/QuilletDocFields.h"
#include "quillet/document/SimInterface.h"
#include "quillet/kernel/QuilletMath.h"
#include "quillet/services/ErrCode.h"

namespace quillet {

static const char kAssertModule[] = "QuilletDocRun.cpp";

namespace {

// Neighbouring gear ratios must differ by about 0.01 at least.
const float kMinRatioGap = 0.00999f;
// The first shift may lie at most this far below the launch rpm.
const float kLaunchToFirstShift = 300.0f;
// The redline must stay this far above the converter stall.
const float kStallToRedline = 10.0f;

}  // namespace

// ------------------------------------------------------------ Validation

bool CQuilletDoc::Validate(unsigned short& code) const {
    // Runs the section checks in a fixed order (vehicle, engine, drivetrain, tires, driving,
    // weather) through member-function pointers and stops at the first nonzero code. The user
    // therefore sees one error at a time, and a fault in an earlier section hides any in later
    // ones. `code` is written only on failure.
    for (unsigned short (CQuilletDoc::*section)() const :
         {&CQuilletDoc::ValidateVehicle, &CQuilletDoc::ValidateEngine,
          &CQuilletDoc::ValidateDrivetrain, &CQuilletDoc::ValidateTires,
          &CQuilletDoc::ValidateDriving, &CQuilletDoc::ValidateWeather}) {
        const unsigned short failed = (this->*section)();
        if (failed != 0) {
            code = failed;
            return false;
        }
    }
    // Reached only after every section passed; the race length is then expected to be an eighth
    // mile (660 ft) or a quarter mile (1320 ft).
    APP_ASSERT(raceLength_ == 660 || raceLength_ == 1320);
    return true;
}

// Serves as a gate for the tools and the export: false means the message for the first failing
// section has already been shown.
bool CQuilletDoc::ValidateOrShowCode() const {
    unsigned short code = 0;
    if (Validate(code)) return true;
    ErrCodeShowError(code);
    return false;
}

// Three groups, each checked only when the one before passed. First come description, class and
// weight. Then, for piston vehicles only, wheelbase, drive wheels and the weight on them. Last
// come the aerodynamic fields, which a jet needs too.
unsigned short CQuilletDoc::ValidateVehicle() const {
    unsigned short code = FirstInvalidCode({{&vehicleType, kErrVehicleDescription},
                               {&vehicleClass, kErrVehicleClass},
                               {&weight, kErrWeight}});
    if (code == 0 && !IsJet())
        code = FirstInvalidCode({{&wheelbase, kErrWheelbase},
                             {&driveType, kErrDriveWheels},
                             {&drivingWeight, kErrDriveWheelsWeight}});
    if (code == 0)
        code = FirstInvalidCode(
            {{&frontalArea, kErrFrontalArea}, {&dragCoefficient, kErrDragCoefficient}});
    return code;
}

// A jet is judged by rocket thrust and rocket weight only. A piston engine needs a valid
// displacement and a power curve that passes its own check, whose code is passed on.
unsigned short CQuilletDoc::ValidateEngine() const {
    unsigned short code =
        FirstInvalidCode({{&engineType, kErrEngineDescription}, {&engineClass, kErrEngineClass}});
    if (code != 0) return code;
    if (IsJet())
        return FirstInvalidCode(
            {{&rocketThrust, kErrRocketThrust}, {&rocketWeight, kErrRocketWeight}});
    if (!displacement.IsValid()) return kErrDisplacement;
    unsigned short curveCode = 0;
    return powerCurve.Validate(curveCode) ? 0 : curveCode;
}

unsigned short CQuilletDoc::ValidateDrivetrain() const {
    // Jets have no drivetrain, so this section passes at once for them.
    if (IsJet()) return 0;
    unsigned short code = FirstInvalidCode({{&transmissionType, kErrTransmission},
                               {&shiftType, kErrShiftType},
                               {&gearCount, kErrGearCount},
                               {&couplingType, kErrCoupling}});
    if (code != 0) return code;
    // The jets' placeholders (or a typed coupling or shift type, which takes
    // the same index) name nothing a piston engine can run with.
    if (transmissionType.GetValue() == kTransmissionPlaceholder) return kErrTransmission;
    if (shiftType.GetValue() == kShiftPlaceholder) return kErrShiftType;
    if (couplingType.GetValue() == kCouplingPlaceholder) return kErrCoupling;
    // Any coupling other than the clutch is handled as a torque converter, so its stall,
    // multiplier and slippage must all be valid.
    if (couplingType.GetValue() != kCouplingClutch) {
        code = FirstInvalidCode({{&converterStall, kErrConverterStall},
                             {&converterMultiplier, kErrConverterMultiplier},
                             {&converterSlippage, kErrConverterSlippage}});
        if (code != 0) return code;
    }
    const int gears = gearCount.GetValue();
    for (int k = 0; k < gears; ++k) {
        // Each gear in use gets its own code, so the message can name the gear: an invalid third
        // gear (k = 2) gives kErrGearRatio + 2.
        if (!gearRatio[k].IsValid()) return static_cast<unsigned short>(kErrGearRatio + k);
    }
    // The order of the ratios is checked only once every ratio in use is valid.
    code = ValidateGearOrder();
    if (code != 0) return code;
    // A motorcycle has a primary drive before the gearbox and its final
    // drive behind it, which the run takes from the rear-axle ratio.
    if (IsMotorcycle() && !primaryRatio.IsValid()) return kErrPrimaryRatio;
    return rearAxleRatio.IsValid() ? 0 : kErrRearAxleRatio;
}

// Checks each gear in use against its valid neighbours; the first conflict found decides the code.
unsigned short CQuilletDoc::ValidateGearOrder() const {
    for (int k = 0; k < gearCount.GetValue(); ++k) {
        const unsigned short code = GearOrderCode(k, gearRatio[k].GetValue());
        if (code != 0) return code;
    }
    return 0;
}

// Compares `ratio`, the value gear k has or would take, with the nearest valid lower gear and the
// nearest valid higher gear, skipping invalid fields in between. A lower gear must be larger by at
// least kMinRatioGap. Example: with gear 1 at 3.00, a gear 2 of 2.995 differs by 0.005 and gives
// kErrGearRatioTooHigh + 1.
unsigned short CQuilletDoc::GearOrderCode(int k, float ratio) const {
    for (int lower = k - 1; lower >= 0; --lower) {
        if (!gearRatio[lower].IsValid()) continue;
        if (gearRatio[lower].GetValue() - ratio < kMinRatioGap)
            return static_cast<unsigned short>(kErrGearRatioTooHigh + k);
        break;
    }
    // Also called while a ratio is being typed, when the gear count may not be valid yet; in that
    // case every gear field is compared.
    const int gears = gearCount.IsValid() ? gearCount.GetValue() : kGearFieldCount;
    // Mirrors the lower check: the next valid higher gear must be smaller by the gap, else the
    // code is kErrGearRatioTooLow + k.
    for (int higher = k + 1; higher < gears; ++higher) {
        if (!gearRatio[higher].IsValid()) continue;
        if (ratio - gearRatio[higher].GetValue() < kMinRatioGap)
            return static_cast<unsigned short>(kErrGearRatioTooLow + k);
        break;
    }
    return 0;
}

unsigned short CQuilletDoc::ValidateTires() const {
    if (IsJet()) return 0;
    // The placeholder type fails with the description code before the field list is looked at.
    if (tireType.GetValue() == kTirePlaceholder) return kErrTireDescription;
    return FirstInvalidCode({{&tireType, kErrTireDescription},
                         {&wheelWidth, kErrWheelWidth},
                         {&tractionCoefficient, kErrTractionCoefficient},
                         {&tireGrowth, kErrTireGrowth},
                         {&tireDiameter, kErrTireDiameter}});
}

// Checks run in this order: the driving style; then, for pistons, the redline with its margin over
// a valid stall, the coupling and, with a clutch, the shift time; the rollout for every vehicle;
// last, for pistons, launch and shift rpms against the redline, the stall and the power curve's
// top rpm.
unsigned short CQuilletDoc::ValidateDriving() const {
    if (!drivingStyle.IsValid()) return kErrDrivingStyle;
    const bool piston = !IsJet();
    if (piston) {
        if (!redline.IsValid()) return kErrRedline;
        // Example: a stall of 4000 needs a redline above 4010, so 4005 fails and 4010 passes.
        if (converterStall.IsValid() &&
            converterStall.GetValue() + kStallToRedline > redline.GetValue())
            return kErrRedlineBelowStall;
        if (!couplingType.IsValid()) return kErrCoupling;
        if (couplingType.GetValue() == kCouplingClutch && !shiftTime.IsValid())
            return kErrShiftTime;
    }
    if (!rollout.IsValid()) return kErrRollout;
    // Jets stop here, since the remaining checks concern engine speeds.
    if (!piston) return 0;

    const float redlineRpm = redline.GetValue();
    if (!launchRpm.IsValid()) return kErrLaunchRpm;
    const float launch = launchRpm.GetValue();
    if (redlineRpm < launch) return kErrLaunchAboveRedline;
    if (converterStall.IsValid() && converterStall.GetValue() < launch)
        return kErrLaunchAboveStall;
    if (!gearCount.IsValid()) return kErrGearCount;
    // There is one shift fewer than there are gears, capped by the number of shift fields. Four
    // gears give 3 shifts; a single gear gives 0, which skips the loop.
    const int shifts = std::min(gearCount.GetValue() - 1, kShiftFieldCount);
    for (int k = 0; k < shifts; ++k) {
        if (!shiftRpm[k].IsValid()) return static_cast<unsigned short>(kErrShiftRpm + k);
        if (redlineRpm < shiftRpm[k].GetValue())
            return static_cast<unsigned short>(kErrShiftAboveRedline + k);
    }
    // The first shift may lie at most 300 rpm below launch: a launch of 5000 allows a first shift
    // of 4700 but not 4699.
    if (shifts > 0 && shiftRpm[0].GetValue() < launch - kLaunchToFirstShift)
        return kErrFirstShiftBelowLaunch;

    // Only with a valid curve: the redline, the launch and each shift must not exceed the highest
    // rpm in the power table.
    if (powerCurve.IsValid()) {
        const float top = powerCurve.GetMaxRpm();
        if (redlineRpm > top) return kErrRedlineAtZeroPower;
        if (launch > top) return kErrLaunchAtZeroPower;
        for (int k = 0; k < shifts; ++k) {
            if (shiftRpm[k].GetValue() > top) return static_cast<unsigned short>(kErrShiftAtZeroPower + k);
        }
    }
    return 0;
}

unsigned short CQuilletDoc::ValidateWeather() const {
    // Weather and wind are checked for every vehicle; humidity, elevation and temperature only for
    // piston engines.
    if (!weather.IsValid()) return kErrWeatherDescription;
    const bool piston = !IsJet();
    if (piston) {
        const unsigned short code = FirstInvalidCode({{&humidity, kErrHumidity}, {&elevation, kErrElevation}});
        if (code != 0) return code;
    }
    if (!wind.IsValid()) return kErrWindSpeed;
    if (piston && !temperature.IsValid()) return kErrTemperature;
    return 0;
}

// ---------------------------------------------------------------- The run

bool CQuilletDoc::RunSimulation(bool showValidationError, bool showRunError) {
    unsigned short code = 0;
    // A failed validation clears the old results, so nothing from an earlier state of the vehicle
    // stays shown. The two flags decide which kind of failure gets a message.
    if (!Validate(code)) {
        if (showValidationError) ErrCodeShowError(code);
        results_.Clear();
        return false;
    }
    // Runs on the shared block of the interface singleton.
    const bool finished = RunValidatedOn(SimInterfaceGetInstance()->Block());
    if (!finished && showRunError) ErrCodeShowError(kErrRunFailed);
    return finished;
}

// Works like RunSimulation, but on the caller's block and without any message.
bool CQuilletDoc::RunSimulationOn(RaceSimBlock& block) {
    unsigned short code = 0;
    if (!Validate(code)) {
        results_.Clear();
        return false;
    }
    return RunValidatedOn(block);
}

// Switches the document to unit setting 0 while the block is filled and run, then restores the
// user's setting. The results are cleared in every case and copied back only when the run
// finished.
bool CQuilletDoc::RunValidatedOn(RaceSimBlock& block) {
    const int savedUnits = units_;
    SetUnits(0);
    const bool finished = SimInterfaceRunOn(block, this);
    results_.Clear();
    if (finished) SimInterfaceCopyResultsFrom(block, results_);
    SetUnits(savedUnits);
    return finished;
}

// Derives the barometer from a set elevation, rounded to two decimals. A pressure outside the
// barometer's range clears the field instead of leaving an old value. SetUnits(units_) afterwards
// restores the displayed units, also after the optional auto run.
void CQuilletDoc::UpdateBarometerFromElevation() {
    if (elevation.IsSet()) {
        elevation.ToBaseUnit();
        barometer.ToBaseUnit();
        const float pressure = QuilletMathBarometerFromElevation(elevation.GetValue());
        if (!StoreIfInRange(barometer, UtilRoundToDecimals(pressure, 2))) barometer.Clear();
    }
    if (autoRun_) RunSimulation(false, true);
    SetUnits(units_);
}

// ---------------------------------------------------------------- Results

float CQuilletDoc::LinearInterpolate(float x0, float y0, float x1, float y1, float x) {
    // x1 > x0 keeps the slope finite.
    APP_ASSERT(x1 > x0);
    const float slope = (y1 - y0) / (x1 - x0);
    // Equal to y0 + slope * (x - x0). Example: (2, 10) and (6, 30) give a slope of 5, so x = 3
    // gives 10 + 15 - 10 = 15.
    return y0 + slope * x - x0 * slope;
}

// Finds the first pair of distance samples that encloses `feet` and interpolates every curve
// there. Slip is tyre speed minus vehicle speed, never below 0. A distance outside all samples
// leaves every output at 0.
void CQuilletDoc::InterpolateAtDistance(float feet, float* time, float* speed, float* tyreSpeed,
                                        float* slip, float* tyreDiameter,
                                        float* engineRpm) const {
    APP_ASSERT(time && speed && tyreSpeed && slip && tyreDiameter && engineRpm);
    *time = *speed = *tyreSpeed = *slip = *tyreDiameter = *engineRpm = 0.0f;
    const int count = GetNumCurvePoints();
    const float* distance = GetCurve(kCurveDistance);
    // The first enclosing pair wins, so a distance that equals a sample uses the pair that ends
    // there.
    for (int i = 0; i + 1 < count; ++i) {
        if (!(distance[i] <= feet && feet <= distance[i + 1])) continue;
        const auto at = [&](int curve) {
            const float* y = GetCurve(curve);
            // Two samples at one distance: nothing to interpolate between.
            if (!(distance[i + 1] > distance[i])) return y[i];
            return LinearInterpolate(distance[i], y[i], distance[i + 1], y[i + 1], feet);
        };
        *time = at(kCurveTime);
        *speed = at(kCurveSpeed);
        *tyreSpeed = at(kCurveTyreSpeed);
        *tyreDiameter = at(kCurveTyreDiameter);
        *engineRpm = at(kCurveEngineRpm);
        *slip = std::max(*tyreSpeed - *speed, 0.0f);
        return;
    }
}

// Snaps both ends to their nearest samples and returns the area under the curve between them,
// scaled by 0.001. The result is 0 when the snapped range spans no interval.
float CQuilletDoc::CurveAreaBetween(int curve, float fromFt, float toFt) const {
    APP_ASSERT(curve == kCurveAcceleration || curve == kCurveSpeed || curve == kCurveTorque ||
               curve == kCurvePower);
    APP_ASSERT(fromFt >= 0.0f && toFt <= 1320.0f && fromFt < toFt);
    const int count = GetNumCurvePoints();
    const float* distance = GetCurve(kCurveDistance);
    // The nearer sample of a pair; a tie takes the later one.
    const auto nearer = [distance](int i, float feet) {
        // With samples at 100 and 110 ft: 104 picks 100, while 105 (a tie) and 106 pick 110.
        return feet - distance[i] < distance[i + 1] - feet ? i : i + 1;
    };

    int startPair = -1;
    for (int i = 0; i + 1 < count; ++i) {
        // The first pair also takes a distance before its first sample.
        if ((i == 0 || distance[i] <= fromFt) && fromFt <= distance[i + 1]) {
            startPair = i;
            break;
        }
    }
    // No pair reaches fromFt: either it lies beyond the last sample or there are fewer than two
    // samples.
    if (startPair < 0) return 0.0f;
    const int first = nearer(startPair, fromFt);

    int last = -1;
    // Walks on to the pair that holds toFt. If toFt lies below the start pair's second sample, the
    // loop breaks at once, `last` stays -1 and the area is 0.
    for (int i = startPair + 1; i < count; ++i) {
        if (distance[i] > toFt) break;
        if (i + 1 == count) {
            last = i;  // the last sample: nothing valid lies after it
            break;
        }
        if (toFt <= distance[i + 1]) {
            last = nearer(i, toFt);
            break;
        }
    }
    if (last <= first) return 0.0f;
    return UtilCurveArea(distance, GetCurve(curve), count, first, last) * 0.001f;
}

// ----------------------------------------------------------- Typed values

int CQuilletDoc::CommitEditedText(CSimSpec& field, const char* text) {
    APP_ASSERT(text != nullptr);
    // Returns 1 when the field rejects the text. It returns 2 when the user keeps the sweep
    // results, or when a check showed a message without storing a correction. It returns 0 when
    // the edit is accepted.
    if (!field.ParseAndSet(text, true)) return 1;
    if (!ConfirmBaselineChange(field)) return 2;
    bool changed = false;
    // When a check showed a message or question, the typed text is not stored here: the result is
    // 0 if a confirmed correction stored values, else 2.
    if (CheckEditedValue(field, text, &changed)) return changed ? 0 : 2;
    APP_ASSERT(field.ParseAndSet(text, false));
    return 0;
}

// Runs the cross-field checks before an edit is stored. True means a message or question was
// shown, so the caller must not store the text as typed. Gear ratios get the order check with the
// typed value; the rpm fields go to CheckEditedRpm.
bool CQuilletDoc::CheckEditedValue(CSimSpec& field, const char* text, bool* changed) {
    APP_ASSERT(text != nullptr && changed != nullptr);
    *changed = false;
    for (int k = 0; k < kGearFieldCount; ++k) {
        if (&field != &gearRatio[k]) continue;
        float ratio = 0.0f;
        // Text that does not parse as a number raises no gear message here.
        const unsigned short code = gearRatio[k].ParseNumber(text, ratio) ? GearOrderCode(k, ratio) : 0;
        if (code == 0) return false;
        ErrCodeShowError(code);
        return true;
    }

    const int shift = ShiftIndexOf(field);
    bool asked = false;
    bool cancelled = false;
    if (&field == &redline || &field == &converterStall || &field == &launchRpm ||
        shift >= 0) {
        // Each of these fields is used as a CFloatPtSpec elsewhere in this file, so the cast
        // matches their type.
        CFloatPtSpec& rpmField = static_cast<CFloatPtSpec&>(field);
        float x = 0.0f;
        if (rpmField.ParseNumber(text, x)) asked = CheckEditedRpm(rpmField, x, changed, &cancelled);
    }

    // Typing a driving value makes the driving style a custom one, unless
    // the user took the edit back.
    const bool drivingField = &field == &redline || &field == &shiftTime ||
                              &field == &rollout || &field == &launchRpm || shift >= 0;
    if (drivingField && !cancelled) drivingStyle.SetType(kDrivingStyleCustom, "Custom");
    return asked;
}

// Identifies a field by its address: returns k for shiftRpm[k], and -1 for any other field.
int CQuilletDoc::ShiftIndexOf(const CSimSpec& field) const {
    for (int k = 0; k < kShiftFieldCount; ++k) {
        if (&field == &shiftRpm[k]) return k;
    }
    return -1;
}

// Checks the typed rpm x against the related rpm fields, in a fixed order for each kind of field.
// Each conflict asks a question: OK stores the offered corrections, cancel stops the checks and
// returns true. Warnings are shown without stopping.
bool CQuilletDoc::CheckEditedRpm(CFloatPtSpec& field, float x, bool* changed, bool* cancelled) {
    const bool hasTop = powerCurve.IsValid();
    const float top = hasTop ? powerCurve.GetMaxRpm() : 0.0f;
    bool asked = false;
    // Asks `question`; on OK stores the corrections and goes on with the
    // edited field's new value.
    const auto confirm = [&](unsigned short question,
                             std::initializer_list<std::pair<CFloatPtSpec*, float>> corrections) {
        asked = true;
        if (ErrCodeAskConfirm(question) != IDOK) {
            *cancelled = true;
            return false;
        }
        for (const auto& correction : corrections) {
            if (!StoreIfInRange(*correction.first, correction.second)) continue;
            *changed = true;
            // x is captured by reference, so later checks in this call use the corrected value.
            // Example: a redline of 9000 cut to a curve top of 8000 is then compared with the
            // stall as 8000.
            if (correction.first == &field) x = correction.second;
        }
        return true;
    };
    const auto valid = [](const CFloatPtSpec& rpm) { return rpm.IsValid(); };

    if (&field == &redline) {
        if (hasTop && x > top && !confirm(kConfirmRedlineAtZeroPower, {{&redline, top}}))
            return true;
        // The redline must exceed the stall by more than 10; the value offered is stall + 20, e.g.
        // 6020 for a stall of 6000.
        if (valid(converterStall) && converterStall.GetValue() + kStallToRedline >= x &&
            !confirm(kConfirmRedlineBelowStall,
                     {{&redline, converterStall.GetValue() + 2 * kStallToRedline}}))
            return true;
        // The redline may not fall below the launch rpm or any valid shift; the highest of these
        // is offered as the new redline.
        float highest = valid(launchRpm) ? launchRpm.GetValue() : 0.0f;
        for (const CFloatPtSpec& shift : shiftRpm) {
            if (valid(shift)) highest = std::max(highest, shift.GetValue());
        }
        if (x < highest && !confirm(kConfirmRedlineBelowLaunchOrShift, {{&redline, highest}}))
            return true;
    } else if (&field == &converterStall) {
        // A stall within 10 rpm of the redline, or above it, keeps the stall and raises the
        // redline to stall + 20.
        if (valid(redline) && !(redline.GetValue() - kStallToRedline > x) &&
            !confirm(kConfirmStallAboveRedline,
                     {{&converterStall, x}, {&redline, x + 2 * kStallToRedline}}))
            return true;
        float highestShift = 0.0f;
        for (const CFloatPtSpec& shift : shiftRpm) {
            if (valid(shift)) highestShift = std::max(highestShift, shift.GetValue());
        }
        // Only a warning: a stall at or above the highest shift is still allowed.
        if (highestShift > 0.0f && x >= highestShift) ErrCodeShowWarning(kWarnStallAboveShift);
        // A launch above the typed stall is lowered to it, and the stall keeps the typed value.
        if (valid(launchRpm) && launchRpm.GetValue() > x &&
            !confirm(kConfirmStallBelowLaunch, {{&converterStall, x}, {&launchRpm, x}}))
            return true;
    } else if (&field == &launchRpm) {
        if (hasTop && x > top && !confirm(kConfirmLaunchAtZeroPower, {{&launchRpm, top}}))
            return true;
        // Launch may lie at most 300 rpm above the first shift: a first shift of 5000 allows a
        // launch of up to 5300.
        if (valid(shiftRpm[0]) && x > shiftRpm[0].GetValue() + kLaunchToFirstShift &&
            !confirm(kConfirmLaunchAboveFirstShift,
                     {{&launchRpm, shiftRpm[0].GetValue() + kLaunchToFirstShift}}))
            return true;
        if (valid(converterStall) && x > converterStall.GetValue() &&
            !confirm(kConfirmLaunchAboveStall, {{&launchRpm, converterStall.GetValue()}}))
            return true;
        // A redline below the launch is raised to the launch value.
        if (valid(redline) && redline.GetValue() < x &&
            !confirm(kConfirmLaunchOrShiftAboveRedline, {{&launchRpm, x}, {&redline, x}}))
            return true;
    } else {
        // Among the shift fields, only the first shift is tied to the launch rpm.
        if (&field == &shiftRpm[0] && valid(launchRpm) &&
            x < launchRpm.GetValue() - kLaunchToFirstShift &&
            !confirm(kConfirmFirstShiftBelowLaunch,
                     {{&field, launchRpm.GetValue() - kLaunchToFirstShift}}))
            return true;
        if (hasTop && x > top && !confirm(kConfirmShiftAtZeroPower, {{&field, top}})) return true;
        if (valid(redline) && redline.GetValue() < x &&
            !confirm(kConfirmLaunchOrShiftAboveRedline, {{&field, x}, {&redline, x}}))
            return true;
        // Only a warning: a shift at or below the stall is still allowed.
        if (valid(converterStall) && converterStall.GetValue() >= x)
            ErrCodeShowWarning(kWarnShiftBelowStall);
    }
    return asked;
}

// Any edit changes the baseline of the sweeps. When their results are kept, the user must agree to
// drop them, and the sweeps are then marked as having a changed baseline. A cancel returns false
// and abandons the edit.
bool CQuilletDoc::ConfirmBaselineChange(CSimSpec&) {
    if (!sweeps_.KeepResultsOfBaseline()) return true;
    if (ErrCodeAskConfirm(kConfirmClearSweepResults) != IDOK) return false;
    sweeps_.SetBaselineChanged(true);
    return true;
}

// ------------------------------------------------------------------ Tools

bool CQuilletDoc::RunSweepBaseline() {
    // The sweeps' baseline scores and the baseline shown in their charts
    // come from this run.
    const bool ran = RunSimulation(false, true);
    // Views refresh even after a failed run, so they show the cleared results.
    RefreshAllViews();
    return ran;
}

void CQuilletDoc::OnQuickIterator() {
    if (!ValidateOrShowCode()) return;
    // The quick sweep gets two callbacks: one asks whether old sweep results may be cleared, the
    // other runs the baseline.
    sweeps_.RunQuick(
        this, QuilletDocHost(), [] { return ErrCodeAskConfirm(kConfirmClearSweepForQuick) == IDOK; },
        [this] { return RunSweepBaseline(); });
}

void CQuilletDoc::OnProIterator() {
    // The pro sweep starts only after a valid vehicle has had a successful baseline run.
    if (ValidateOrShowCode() && RunSweepBaseline()) sweeps_.RunPro(this, QuilletDocHost());
}

void CQuilletDoc::OnTractionCalculator() {
    // Traction limits only the driving tyres of a piston-engine vehicle.
    if (IsJet()) return;
    if (!ValidateOrShowCode()) return;
    // When the calculator reports false, the document stays unmodified.
    if (!QuilletDocHost().RunTractionCalculator(*this)) return;
    // The barometer is derived again from elevation after the calculator, which also runs the
    // vehicle when auto run is on.
    UpdateBarometerFromElevation();
    SetModifiedFlag();
    RefreshAllViews();
}

// Disabled for jets, in step with the early return in OnTractionCalculator.
void CQuilletDoc::OnUpdateTractionCalculator(CCmdUI* cmdUI) { cmdUI->Enable(!IsJet()); }

}  // namespace quillet
