// The engine program's numbered errors, warnings and confirmations, shown as
// message boxes owned by the window that has the keyboard focus, and its
// assertion routine (ends the program with exit code 9999).
#pragma once

#include "common/Assertion.h"
#include "common/ErrCodeException.h"

namespace torvane {

// The numbered messages. Each code is named here once; the three kinds are
// numbered apart and shown by their own routine below: errors by
// ErrCodeShowError (kErr), warnings by ErrCodeShowWarning (kWarn),
// confirmations by ErrCodeAskConfirm (kConfirm).
enum ErrorCode : unsigned short {
    // The engine's validation: a value or choice required.
    kErrShortBlock = 1,
    kErrBore = 2,
    kErrStroke = 3,
    kErrCylinders = 4,
    kErrCylinderHead = 5,
    kErrIntakeValves = 6,
    kErrExhaustValves = 7,
    kErrIntakeValveDiameter = 8,
    kErrExhaustValveDiameter = 9,
    kErrCompressionRatio = 10,
    kErrInductionFlow = 11,
    kErrPressureDrop = 12,
    kErrManifold = 13,
    kErrFuelType = 14,
    kErrNitrousFlow = 15,
    kErrBlower = 16,
    kErrBlowerFlow = 17,
    kErrBlowerPressureRatio = 18,
    kErrBlowerEfficiency = 19,
    kErrBlowerRpm = 20,
    kErrBlowerSurgeFlow = 21,
    kErrBlowerInternalRatio = 22,
    kErrBlowerBeltRatio = 23,
    kErrBlowerBoostLimit = 24,
    kErrIntercoolerEfficiency = 25,
    kErrExhaust = 26,
    // The cam's validation.
    kErrCamshaft = 27,
    kErrCamDescription = 28,
    kErrLifterType = 29,
    kErrCamTimingMethod = 30,
    kErrCamAdvance = 31,
    kErrCamIntakeLift = 32,
    kErrCamExhaustLift = 33,
    kErrCamIvo = 34,
    kErrCamIvc = 35,
    kErrCamEvo = 36,
    kErrCamEvc = 37,
    kErrCamIntakeCenter = 38,
    kErrCamLobeCenter = 39,
    kErrCamIntakeDuration = 40,
    kErrCamExhaustDuration = 41,
    kErrRunFailed = 42,  // the simulation did not complete
    // The file operations (engine, cam and airflow files).
    kErrFileOpen = 43,
    kErrFileWrite = 44,
    kErrFileRead = 45,
    kErrFileClose = 46,
    kErrFileValue = 47,
    kErrEngineFileVersion = 48,
    kErrFlowFileVersion = 49,
    kErrCamFileVersion = 50,
    // The airflow data.
    kErrIntakeLiftOrder = 51,  // a lift not above the one before
    kErrExhaustLiftOrder = 52,
    kErrIntakeTestDiameter = 53,
    kErrIntakeTestPressure = 54,
    kErrExhaustTestDiameter = 55,
    kErrExhaustTestPressure = 56,
    kErrIntakeLiftData = 57,
    kErrIntakeFlowData = 58,
    kErrExhaustLiftData = 59,
    kErrExhaustFlowData = 60,
    kErrFlowDescription = 61,
    // The sweeps.
    kErrIteratorNoBaseline = 62,
    kErrIteratorTooFewTests = 63,
    kErrIteratorTooFewSteps = 64,
    kErrIteratorDuplicateType = 65,
    kErrBestResultDocument = 66,  // a marked result's document was not made
    kErrIteratorRpmRange = 67,
    kErrIteratorAutoCalculation = 68,
    // The user manual and the product-information program.
    kErrManualRegistry = 69,
    kErrManualExtensionKey = 70,
    kErrManualDocumentType = 71,
    kErrManualCloseKey = 72,
    kErrManualDocumentTypeKey = 73,
    kErrManualCommandLine = 74,
    kErrManualCommandInvalid = 75,
    kErrManual = 76,  // the reader did not start
    kErrProductInfo = 77,
    // The exports.
    kErrExportNameClash = 78,  // the 8.3 form of the name is taken
    kErrExportNoResults = 79,
    kErrExportAutoCalculation = 80,
    kErrExportPressureDrop = 81,
    kErrExportCustomAirflow = 82,
    kErrExportFourValveHead = 83,
    kErrExportTwoValveHead = 84,
    kErrExportForcedInduction = 85,
    kErrIteratorTooManyTests = 86,
    kErrExportMetricUnits = 87,
    // The compression-ratio calculator.
    kErrCompRatioShortBlock = 88,
    kErrCompRatioOutOfRange = 89,
    kErrChamberVolume = 90,
    kErrGasketBore = 91,
    kErrGasketThickness = 92,
    kErrPistonDistanceAtTdc = 93,    // flat-top piston
    kErrPistonDistanceFromTdc = 94,  // dished or domed piston
    kErrDomeVolume = 95,
    kErrCompRatioNotComputed = 96,
    // The airflow calculator.
    kErrAirflow = 97,
    kErrAirflowPressureDrop = 98,
    kErrAirflowRatingOutOfRange = 99,
    // The data zones of the charts.
    kErrZoneEmpty = 100,  // a zone's maximum not above its minimum
    kErrZoneOverlap = 101,
    // The cam search and the cam's timing.
    kErrCamSearchNoFolder = 102,
    kErrCamSearchRangeIncomplete = 103,
    kErrCamSearchRangeReversed = 104,
    kErrCamRampRate = 105,
    kErrCamIntakeEventLimits = 106,
    kErrCamExhaustEventLimits = 107,
    kErrCamSearchFile = 108,  // names the cam file; OK goes on with the search
    // The sweeps.
    kErrIteratorHeldDisplacement = 109,
    kErrIteratorTooFewManifolds = 110,
};

enum WarningCode : unsigned short {
    kWarnTimingToSeatToSeat = 101,
    kWarnTimingToFiftyThou = 102,
    kWarnThreeValveHead = 103,
    kWarnFourValveHead = 104,
    kWarnIndividualRunner = 105,
    kWarnLowColorDisplay = 106,
    kWarnRampRateUndefined = 107,
    kWarnFlowFileMismatch = 108,  // the flow data no longer matches its file
    kWarnCamFileMismatch = 109,
    kWarnComboInCompare = 111,
};

enum ConfirmCode : unsigned short {
    kConfirmResetFlowData = 200,
    kConfirmTimingMethodChanged = 201,
    kConfirmClearCompRatioData = 202,     // a new compression ratio
    kConfirmClearCombustionVolume = 203,  // a new bore or stroke
    kConfirmSaveWithoutResults = 204,
    kConfirmClearSweepResults = 205,   // a baseline value changes
    kConfirmClearSweepForQuick = 206,  // the Quick Iterator takes the baseline
};

// The codes a safe file write reports.
constexpr SafeWriteCodes kFileWriteCodes = {kErrFileOpen, kErrFileWrite, kErrFileClose};
// The codes a file read reports, shown as errors.
extern const FileReadErrors kFileReadErrors;

// Shows error `code`. With `askOkCancel` the box has OK and Cancel and the
// information icon, else OK and the error icon. `filePath` is used by
// kErrCamSearchFile only, which needs it. Returns the button pressed (IDOK,
// IDCANCEL).
int ErrCodeShowError(unsigned short code, bool askOkCancel = false, const char* filePath = nullptr);
// Shows warning `code` titled "Important!".
int ErrCodeShowWarning(unsigned short code, bool askOkCancel = false);
// Asks confirmation `code` titled "Warning!" with OK and Cancel.
int ErrCodeAskConfirm(unsigned short code);
// Shows the operating system's text for a system error number in a box
// captioned "Error", with the error icon its caption calls for; `subject`,
// when given, names the file or folder concerned on a line of its own.
void ErrCodeShowSystemError(unsigned long systemError, const char* subject = nullptr);

}  // namespace torvane
