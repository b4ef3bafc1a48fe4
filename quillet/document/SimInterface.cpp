/*
 * Carries a validated document into the race kernel and back. FillBlock and FillPowerCurve copy
 * the document's fields into a RaceSimBlock, QuilletMathRun runs it, and
 * SimInterfaceCopyResultsFrom moves the block's outputs into CRaceResults. One block and one
 * interface object live in this module; they back every call that takes no block. The export
 * validates the vehicle, checks the units and results, builds a fixed-size record from the
 * document and its results, and writes it through WriteFileSafely.
 */
#include "quillet/document/SimInterface.h"

#include <cstdint>

#include "common/SafeFileSave.h"
#include "common/UtilPaths.h"
#include "quillet/document/QuilletDoc.h"
#include "quillet/exports/ExportRecord.h"
#include "quillet/kernel/QuilletMath.h"
#include "quillet/services/ErrCode.h"

namespace quillet {

static const char kAssertModule[] = "SimInterface.cpp";

namespace {

// The shared block that Block() returns; RunSimulation and SimInterfaceRun run on it.
RaceSimBlock g_block;
CSimInterface* g_instance = nullptr;

int16_t ToInt16(int value) { return static_cast<int16_t>(value); }

// The value of shift k (0-based) or gear k when the gearbox has it, else 0.
float IfWithinGears(const CQuilletDoc& doc, int k, const CFloatPtSpec& field) {
    // With 3 gears, k = 0 to 2 give their field values, and k = 3 and above give 0.
    return doc.gearCount.GetValue() >= k + 1 ? field.GetValue() : 0.0f;
}

// Maps the document's fields onto a block that SimInterfaceRunOn has just cleared. Fields that
// apply only to some engines, couplings or shift types are written only then, and the rest keep
// their cleared values.
void FillBlock(const CQuilletDoc& doc, RaceSimBlock& block) {
    const bool jet = doc.engineClass.GetValue() != kEngineClassIC;
    const int shiftType = doc.shiftType.GetValue();
    const int transmission = doc.transmissionType.GetValue();
    const bool clutch = doc.couplingType.GetValue() == kCouplingClutch;
    block.jetFlag = jet ? 1 : 0;
    // The transmission value goes into one of the two transmission fields, chosen by shift type;
    // the other stays 0.
    block.syncromeshTransmission = ToInt16(shiftType == kShiftSyncromesh ? transmission : 0);
    block.planetaryTransmission = ToInt16(shiftType == kShiftPlanetary ? transmission : 0);
    block.converterFlag = clutch ? 0 : 1;
    block.clutchFlag = clutch ? -1 : 0;
    block.displacement = doc.displacement.GetValue();
    if (doc.engineClass.GetValue() == kEngineClassJet) {
        block.rocketThrust = doc.rocketThrust.GetValue();
        block.rocketWeight = doc.rocketWeight.GetValue();
    }
    if (!clutch) {
        block.converterStall = doc.converterStall.GetValue();
        block.converterMultiplier = doc.converterMultiplier.GetValue();
        block.converterSlippage = doc.converterSlippage.GetValue();
    }
    for (int k = 0; k < kRaceGearCount; ++k)
        block.gearRatio[k] = IfWithinGears(doc, k, doc.gearRatio[k]);
    // Every class other than automobile sets the motorcycle flag, but the primary ratio is passed
    // only for kClassMotorcycle.
    const bool motorcycle = doc.vehicleClass.GetValue() != kClassAutomobile;
    if (doc.vehicleClass.GetValue() == kClassMotorcycle)
        block.primaryRatio = doc.primaryRatio.GetValue();
    block.rearAxleRatio = doc.rearAxleRatio.GetValue();
    block.motorcycleFlag = motorcycle ? 1 : 0;
    block.weight = doc.weight.GetValue();
    block.wheelbase = doc.wheelbase.GetValue();
    block.frontDriveFlag = doc.driveType.GetValue() != kDriveRear ? 1 : 0;
    block.drivingWheelWeight = doc.drivingWeight.GetValue();
    block.frontalArea = doc.frontalArea.GetValue();
    block.dragCoefficient = doc.dragCoefficient.GetValue();
    block.tyreDiameter = doc.tireDiameter.GetValue();
    block.wheelWidth = doc.wheelWidth.GetValue();
    block.tyreGrowth = doc.tireGrowth.GetValue();
    block.tractionCoefficient = doc.tractionCoefficient.GetValue();
    block.redline = doc.redline.GetValue();
    if (shiftType == kShiftSyncromesh) block.shiftTime = doc.shiftTime.GetValue();
    block.rollout = doc.rollout.GetValue();
    block.temperature = doc.temperature.GetValue();
    block.wind = doc.wind.GetValue();
    block.humidity = doc.humidity.GetValue();
    block.barometer = doc.barometer.GetValue();
    block.launchRpm = doc.launchRpm.GetValue();
    for (int k = 0; k < kRaceShiftCount; ++k)
        block.shiftRpm[k] = IfWithinGears(doc, k, doc.shiftRpm[k]);
    block.peakPower = doc.powerCurve.GetPeakPower();
}

// Copies the rpm and torque columns into zero-filled arrays of the kernel's curve size; the power
// column is not passed.
void FillPowerCurve(const CPowerCurve& curve, RaceSimBlock& block) {
    const int count = curve.GetNumPoints();
    APP_ASSERT(count >= kPowerCurveMinRows && count <= kPowerCurveMaxRows);
    float rpm[kRaceCurvePoints] = {};
    float torque[kRaceCurvePoints] = {};
    for (int i = 0; i < count; ++i) {
        rpm[i] = curve.GetRpm(i);
        torque[i] = curve.GetTorque(i);
    }
    APP_ASSERT(RaceSimBlockSetPowerCurve(block, rpm, torque, count));
}

// Gathers the record's inputs. The finish time is the elapsed time offset by the time of track row
// 0, and the four mark times come from track rows 1 to 4.
ExportRecordValues ExportValues(const CQuilletDoc& doc) {
    const CRaceResults& results = doc.GetResults();
    ExportRecordValues values;
    values.clutch = doc.couplingType.GetValue() == kCouplingClutch;
    for (int k = 0; k < kGearFieldCount; ++k)
        values.gearRatio[k] = IfWithinGears(doc, k, doc.gearRatio[k]);
    values.vehicleName = doc.vehicleType.GetTypeName();
    values.redline = doc.redline.GetValue();
    values.rollout = doc.rollout.GetValue();
    values.launchRpm = doc.launchRpm.GetValue();
    for (int k = 0; k < kShiftFieldCount; ++k)
        values.shiftRpm[k] = IfWithinGears(doc, k, doc.shiftRpm[k]);
    values.startTime = results.GetTrackRow(0).time;
    values.finishTime = results.elapsedTime + values.startTime;
    for (int mark = 0; mark < 4; ++mark) values.markTime[mark] = results.GetTrackRow(mark + 1).time;
    values.finishEngineRpm = results.GetTrackRow(kRaceTrackRowCount - 1).engineRpm;
    for (int k = 0; k < kGearFieldCount; ++k) values.timeInGear[k] = results.timeInGear[k];
    return values;
}

}  // namespace

RaceSimBlock& CSimInterface::Block() { return g_block; }

void SimInterfaceCreateInstance() {
    APP_ASSERT(g_instance == nullptr);
    // The function-local static lets the object live as long as the program.
    static CSimInterface instance;
    g_instance = &instance;
}

// The interface object exists from program start on, as the engine
// program's does: every program that runs a vehicle links this module.
[[maybe_unused]] static const bool g_programInstanceCreated = (SimInterfaceCreateInstance(), true);

CSimInterface* SimInterfaceGetInstance() {
    APP_ASSERT(g_instance != nullptr);
    return g_instance;
}

void SimInterfaceClearBlock() { SimInterfaceGetInstance()->Block().Clear(); }

bool SimInterfaceRun(const CQuilletDoc* doc) {
    return SimInterfaceRunOn(SimInterfaceGetInstance()->Block(), doc);
}

bool SimInterfaceRunOn(RaceSimBlock& block, const CQuilletDoc* doc) {
    APP_ASSERT(doc != nullptr);
    // Clearing first means no value from an earlier vehicle survives in the fields FillBlock
    // leaves alone.
    block.Clear();
    FillBlock(*doc, block);
    APP_ASSERT(doc->gearCount.GetValue() > 0);
    FillPowerCurve(doc->powerCurve, block);
    const int raceLength = doc->GetRaceLength();
    APP_ASSERT(raceLength == kRaceEighthMile || raceLength == kRaceQuarterMile);
    return QuilletMathRun(block, raceLength);
}

void SimInterfaceCopyResults(CRaceResults& results) {
    SimInterfaceCopyResultsFrom(SimInterfaceGetInstance()->Block(), results);
}

void SimInterfaceCopyResultsFrom(const RaceSimBlock& block, CRaceResults& results) {
    results.elapsedTime = block.elapsedTime;
    results.trapSpeed = block.trapSpeed;
    results.time0To60 = block.time0To60;
    results.time0To100 = block.time0To100;
    for (int k = 0; k < kRaceGearCount; ++k) {
        results.timeInGear[k] = block.timeInGear[k];
        results.distanceAtGearEnd[k] = block.distanceAtGearEnd[k];
    }
    float rows[kRaceTrackRowCount][kRaceTrackRowValues] = {};
    RaceSimBlockFillTrackRows(block, rows);
    for (int row = 0; row < kRaceTrackRowCount; ++row) results.trackRows[row].Set(rows[row]);
    APP_ASSERT(block.sampleCount >= 0 && block.sampleCount <= kRaceMaxSamples);
    results.sampleCount = RaceSimBlockCopyCurves(block, results.curves, results.stepTables);
}

void SimInterfaceExportFile(CQuilletDoc* doc) {
    APP_ASSERT(doc != nullptr);
    if (!doc->ValidateOrShowCode()) return;
    // Stops at the first obstacle with its message: an invalid vehicle, a unit setting other than
    // 0, or no result curves.
    if (doc->GetUnits() != 0) {
        ErrCodeShowError(kErrExportMetricUnits);
        return;
    }
    if (doc->GetNumCurvePoints() == 0) {
        ErrCodeShowError(kErrExportNoResults);
        return;
    }
    CString defaultName;
    UtilMakeShortFileName(doc->GetTitle(), defaultName, ".qlt");
    CString chosen;
    if (!QuilletDocHost().AskExportFileName(defaultName, chosen)) return;

    // The record always goes under the 8.3 form of the chosen name; a
    // different file that the short name would replace is never written
    // (the dialog asked before overwriting the chosen file only), nor the
    // file of an open document, the exported one's own included.
    CString target;
    if (UtilMakeExportTarget(chosen, ".qlt", target) != ExportTarget::kReady) {
        ErrCodeShowError(kErrExportNameClash);
        return;
    }
    if (!AfxFileIsFreeToWrite(target, doc)) return;
    SimInterfaceWriteExportRecord(target, doc);
}

bool SimInterfaceWriteExportRecord(const char* path, const CQuilletDoc* doc) {
    APP_ASSERT(path != nullptr && doc != nullptr);
    APP_ASSERT(doc->gearCount.GetValue() > 0);
    uint8_t record[kExportRecordSize];
    // The record is built in memory before the file is opened; any failure code from the write is
    // shown here and false is returned.
    BuildExportRecord(ExportValues(*doc), record);
    const unsigned short failure =
        WriteFileSafely(path, "wb", kFileWriteCodes, [&record](FILE* file) {
            if (fwrite(record, sizeof record, 1, file) != 1) throw ErrCodeException(kErrFileWrite);
        });
    if (failure == 0) return true;
    ErrCodeShowError(failure);
    return false;
}

}  // namespace quillet
