// The drag-race program's numbered errors, warnings and confirmations, shown as
// message boxes owned by the window that has the keyboard focus. Programming
// errors go to AssertionFailure (Assertion.h), which ends the program.
#pragma once

#include "common/Assertion.h"
#include "common/ErrCodeException.h"

namespace quillet {

// The numbered messages. Each code is named here once; the three kinds are
// numbered apart and shown by their own routine below: errors by
// ErrCodeShowError (kErr), warnings (notices) by ErrCodeShowWarning (kWarn),
// confirmations (questions) by ErrCodeAskConfirm (kConfirm). A code marked
// "+ gear" or "+ shift" is the first of a run: the gear (0..5) or the shift
// (0..4, first to second gear first) is added to it.
enum ErrorCode : unsigned short {
    // The engine's validation: a value or choice required.
    kErrEngineDescription = 1,
    kErrEngineClass = 2,
    kErrDisplacement = 3,
    kErrPeakPower = 4,
    kErrPeakPowerRpm = 5,
    kErrPeakTorque = 6,
    kErrPeakTorqueRpm = 7,
    kErrCurveRpm = 8,
    kErrCurvePower = 9,
    kErrCurveTorque = 10,
    kErrCurveRpmSpacing = 11,  // two rows less than 100 rpm apart
    kErrRocketThrust = 12,
    kErrRocketWeight = 13,
    // The drivetrain's validation.
    kErrTransmission = 14,
    kErrShiftType = 15,
    kErrGearCount = 16,
    kErrCoupling = 17,
    kErrConverterStall = 18,
    kErrConverterMultiplier = 19,
    kErrConverterSlippage = 20,
    kErrGearRatio = 21,  // + gear
    kErrRearAxleRatio = 27,
    kErrPrimaryRatio = 28,
    kErrGearRatioTooLow = 29,   // + gear: not above the next gear's
    kErrGearRatioTooHigh = 35,  // + gear: not below the gear before
    kErrLastGearRatioTooHigh = 40,
    // The vehicle's validation.
    kErrVehicleDescription = 41,
    kErrVehicleClass = 42,
    kErrWeight = 43,
    kErrWheelbase = 44,
    kErrDriveWheels = 45,
    kErrDriveWheelsWeight = 46,
    kErrFrontalArea = 47,
    kErrDragCoefficient = 48,
    kErrTireDescription = 49,
    kErrWheelWidth = 50,
    kErrTractionCoefficient = 51,
    kErrTireGrowth = 52,
    kErrTireDiameter = 53,
    // The driving style's validation.
    kErrDrivingStyle = 54,
    kErrRedline = 55,
    kErrShiftTime = 56,
    kErrRollout = 57,
    kErrLaunchRpm = 58,
    kErrShiftRpm = 59,               // + shift
    kErrCurveBelowDrivingRpms = 64,  // a new power curve ends below them
    kErrRedlineAtZeroPower = 65,
    kErrLaunchAtZeroPower = 66,
    kErrShiftAtZeroPower = 67,  // + shift
    kErrLastShiftAtZeroPower = 71,
    // The weather's validation.
    kErrWeatherDescription = 72,
    kErrBarometer = 73,
    kErrHumidity = 74,
    kErrElevation = 75,
    kErrWindSpeed = 76,
    kErrTemperature = 77,
    kErrRunFailed = 78,  // the run did not reach the finish
    // The file operations (vehicle files, engine-file import).
    kErrFileOpen = 79,
    kErrFileWrite = 80,
    kErrFileRead = 81,
    kErrFileClose = 82,
    kErrFileValue = 83,         // a value read is out of range
    kErrFileVersion = 84,       // not a vehicle file of a known version
    kErrEngineFileTooOld = 85,  // an engine file older than "3.08"
    // The sweeps.
    kErrIteratorNoBaseline = 86,
    kErrIteratorTooFewTests = 87,
    kErrIteratorTooFewSteps = 88,
    kErrIteratorDuplicateType = 89,
    kErrBestResultDocument = 90,  // a marked result's document was not made
    kErrIteratorNoFreeParameter = 91,
    kErrIteratorTooManyTests = 92,
    // The user manual and the product-information program.
    kErrManualRegistry = 93,
    kErrManualExtensionKey = 94,
    kErrManualDocumentType = 95,
    kErrManualCloseKey = 96,
    kErrManualDocumentTypeKey = 97,
    kErrManualCommandLine = 98,
    kErrManualCommandInvalid = 99,
    kErrManual = 100,  // the reader did not start
    kErrProductInfo = 101,
    // The driving style's rpm order.
    kErrRedlineBelowStall = 102,
    kErrLaunchAboveStall = 103,
    kErrLaunchAboveRedline = 104,
    kErrShiftAboveRedline = 105,  // + shift
    kErrLastShiftAboveRedline = 109,
    kErrFirstShiftBelowLaunch = 110,
    // The export for the older program.
    kErrExportNameClash = 111,  // the 8.3 form of the name is taken
    kErrExportNoResults = 112,
    kErrExportMetricUnits = 113,
    // The data zones of the charts.
    kErrZoneEmpty = 114,  // a zone's maximum not above its minimum
    kErrZoneOverlap = 115,
    kErrIteratorDistanceRange = 128,
};

enum WarningCode : unsigned short {
    kWarnTorqueOutOfRange = 101,
    kWarnPowerOutOfRange = 102,
    kWarnStallAboveShift = 103,
    kWarnShiftBelowStall = 104,
    kWarnLowColorDisplay = 105,
    kWarnComboInCompare = 107,
};

enum ConfirmCode : unsigned short {
    kConfirmResetPowerCurve = 200,
    kConfirmCouplingChanged = 201,
    kConfirmGearCountChanged = 202,
    kConfirmRecomputePowerCurve = 203,
    kConfirmAutomobile = 204,  // clears the primary ratio
    kConfirmMotorcycle = 205,
    kConfirmJetPropulsion = 206,
    kConfirmClutch = 207,
    kConfirmRedlineBelowStall = 208,
    kConfirmRedlineBelowLaunchOrShift = 209,
    kConfirmStallAboveRedline = 210,
    kConfirmLaunchAboveFirstShift = 211,
    kConfirmLaunchAboveStall = 212,
    kConfirmLaunchOrShiftAboveRedline = 213,
    kConfirmFirstShiftBelowLaunch = 214,
    kConfirmRedlineAtZeroPower = 215,
    kConfirmLaunchAtZeroPower = 216,
    kConfirmShiftAtZeroPower = 217,
    kConfirmStallBelowLaunch = 218,
    kConfirmClearSweepResults = 219,   // a baseline value changes
    kConfirmClearSweepForQuick = 220,  // the Quick Iterator takes the baseline
};

// The codes a safe file write reports.
constexpr SafeWriteCodes kFileWriteCodes = {kErrFileOpen, kErrFileWrite, kErrFileClose};

// Errors, titled per error, error icon, OK. Returns the button pressed (IDOK).
int ErrCodeShowError(unsigned short code);
// The codes a file read reports, shown as errors.
extern const FileReadErrors kFileReadErrors;
// Warnings, information icon; OK and Cancel when asked.
// Returns the button pressed (IDOK, IDCANCEL).
int ErrCodeShowWarning(unsigned short code, bool okCancel = false);
// Confirmations, titled "Warning!", warning icon, OK and Cancel.
// Returns the button pressed; callers go on only on IDOK.
int ErrCodeAskConfirm(unsigned short code);

}  // namespace quillet
