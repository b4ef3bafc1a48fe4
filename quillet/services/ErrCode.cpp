/*
 * Maps the simulator's numeric error, warning and confirmation codes to message-box titles and
 * texts, and shows them. Most codes are looked up in three tables, one per kind, each built once
 * from a constant array of entries. A few codes whose wording depends on the code are handled
 * first, with text built at run time: gear-ratio order errors, computed torque or power range
 * warnings, transmission changes on the iterator's baseline, and RPMs that fall on zero power.
 * Errors always use kErrorBoxStyle, confirmations always use kQuestionBoxStyle, and warnings use a
 * style chosen by the caller; each function returns what ShowMessageBox returns. The file also
 * bundles file-read error reporting into kFileReadErrors for shared reading code.
 */
#include "quillet/services/ErrCode.h"

#include "common/MessageTable.h"
#include "common/UserManualText.h"

namespace quillet {

namespace {

// This is a macro rather than a constant because the message literals below append it by
// adjacent-string concatenation, so it must expand to a string literal. Being a macro, it ignores
// the unnamed namespace and stays defined until the end of the file.
#define READER_TAIL MANUAL_READER_TAIL("Quillet")

// Titles shared by many table entries. Each names the group of input that a missing-value error
// belongs to, so every engine error, for example, appears under the same caption.
const char kEngineData[] = "Incomplete Engine Data";
const char kRocketData[] = "Incomplete Rocket Engine Data";
const char kDrivetrainData[] = "Incomplete Drivetrain Data";
const char kVehicleData[] = "Incomplete Vehicle Data";
const char kTireData[] = "Incomplete Tire/Wheels Data";
const char kDrivingData[] = "Incomplete Driving Data";
const char kWeatherData[] = "Incomplete Weather Data";
// Titles for failures that do not come from missing input: file access, file version, iterator
// setup, opening the user manual, exporting and data-zone setup.
const char kFileError[] = "File Error";
const char kVersionError[] = "Invalid File Version";
const char kIteratorError[] = "Iterator Testing Error";
const char kManualError[] = "User Manual Error";
const char kExportError[] = "File Export Error";
const char kZonesError[] = "Data Zones Setup Error";
// Generic titles. kImportant heads the two driving-RPM notices in kErrors and all four kWarnings
// entries; kWarning heads every confirmation, including the two kinds that ErrCodeAskConfirm
// builds at run time.
const char kImportant[] = "Important!";
const char kWarning[] = "Warning!";

// The gear-ratio order errors: one text for each direction, naming the gear.
const char kRatioTitle[] = "Gear Ratio Error Constraint";
// Indexed by a code's offset from the first code of its direction, so offsets 0 through 5 select
// First through Sixth. With only six names, each direction's codes can span at most six values.
const char* const kGearNames[] = {"First", "Second", "Third", "Fourth", "Fifth", "Sixth"};
// The body opens with two newlines so that it starts a new paragraph after the one-line sentence
// it is appended to in ErrCodeShowError.
const char kRatioBody[] =
    "\n\nAlthough the gear ratio entered is within range, the\n"
    "simulation additionally requires the transmission's\n"
    "gear ratios to be numerically descending in value.\n\n";
// Chosen for the too-low direction. It asks for at least 0.01 above the next lower ratio, which
// keeps the required descending order strict.
const char kRatioTooLowAdvice[] =
    "Increase the gear ratio so that it is at least 0.01 \n"
    "greater than the next lowest gear ratio.\n";
// Chosen for the too-high direction, mirroring the too-low advice with the same 0.01 margin.
const char kRatioTooHighAdvice[] =
    "Decrease the gear ratio so that it is at least 0.01 \n"
    "less than the next highest gear ratio.\n";

// Each entry gives a code, a title and a text. Some texts end in a shared tail that is joined by
// literal concatenation. The required-ratio and shift-RPM entries are written as a base code plus
// an offset, so those codes must stay consecutive and must not collide with other codes. There are
// six ratio entries (+0 to +5) and five shift entries (+0 to +4), one for each shift between six
// gears. The gear-ratio order codes have no entries here and are handled before the lookup.
const NumberedMessage kErrors[] = {
    {kErrEngineDescription, kEngineData, "Engine Description Required"},
    {kErrEngineClass, kEngineData, "Engine Class Type selection Required"},
    {kErrDisplacement, kEngineData, "Engine Volume Displacement Required"},
    {kErrPeakPower, kEngineData, "Peak Power value Required"},
    {kErrPeakPowerRpm, kEngineData, "Peak Power RPM value Required"},
    {kErrPeakTorque, kEngineData, "Peak Torque value Required"},
    {kErrPeakTorqueRpm, kEngineData, "Peak Torque RPM value Required"},
    {kErrCurveRpm, kEngineData, "A valid set of Power Curve-RPM values is Required"},
    {kErrCurvePower, kEngineData, "A valid set of Power Curve-Power values is Required"},
    {kErrCurveTorque, kEngineData, "A valid set of Power Curve-Torque values is Required"},
    {kErrCurveRpmSpacing, kEngineData,
     "The Power Curve contains a duplicate RPM data point value.\n"
     "Decrease the number of data points in order to eliminate the\n"
     "duplicate RPM value.\n\n" MANUAL_TAIL},
    {kErrRocketThrust, kRocketData, "Rocket Thrust value Required"},
    {kErrRocketWeight, kRocketData, "Rocket Weight value Required"},
    {kErrTransmission, kDrivetrainData, "Transmission Description Required"},
    {kErrShiftType, kDrivetrainData, "Transmission Shift Type selection Required"},
    {kErrGearCount, kDrivetrainData, "Number of Transmission Gears value Required"},
    {kErrCoupling, kDrivetrainData, "Transmission Coupling type selection Required"},
    {kErrConverterStall, kDrivetrainData, "Torque Converter Stall Speed value Required"},
    {kErrConverterMultiplier, kDrivetrainData, "Torque Converter Multiplier value Required"},
    {kErrConverterSlippage, kDrivetrainData, "Torque Converter Slippage value Required"},
    {kErrGearRatio, kDrivetrainData, "Transmission First Gear Ratio Required"},
    {kErrGearRatio + 1, kDrivetrainData, "Transmission Second Gear Ratio Required"},
    {kErrGearRatio + 2, kDrivetrainData, "Transmission Third Gear Ratio Required"},
    {kErrGearRatio + 3, kDrivetrainData, "Transmission Fourth Gear Ratio Required"},
    {kErrGearRatio + 4, kDrivetrainData, "Transmission Fifth Gear Ratio Required"},
    {kErrGearRatio + 5, kDrivetrainData, "Transmission Sixth Gear Ratio Required"},
    {kErrRearAxleRatio, kDrivetrainData, "Rear Axle Gear Ratio Required"},
    {kErrPrimaryRatio, kDrivetrainData, "Motorcycle Primary Ratio value Required"},
    {kErrVehicleDescription, kVehicleData, "Vehicle Description Required"},
    {kErrVehicleClass, kVehicleData, "Vehicle Class Type selection Required"},
    {kErrWeight, kVehicleData, "Vehicle Weight value Required"},
    {kErrWheelbase, kVehicleData, "Vehicle Wheelbase value Required"},
    {kErrDriveWheels, kVehicleData, "Vehicle Drive Wheels selection Required"},
    {kErrDriveWheelsWeight, kVehicleData, "Vehicle Drive Wheels Weight % value Required"},
    {kErrFrontalArea, kVehicleData, "Vehicle Frontal Area value Required"},
    {kErrDragCoefficient, kVehicleData, "Vehicle Drag Coefficient value Required"},
    {kErrTireDescription, kTireData, "Tire/Wheels Description Required"},
    {kErrWheelWidth, kTireData, "Drive Wheel Width value Required"},
    {kErrTractionCoefficient, kTireData, "Tire Traction Coefficient value Required"},
    {kErrTireGrowth, kTireData, "Tire Growth Factor value Required"},
    {kErrTireDiameter, kTireData, "Tire Diameter value Required"},
    {kErrDrivingStyle, kDrivingData, "Driving Style Description Required"},
    {kErrRedline, kDrivingData, "Redline RPM value Required"},
    {kErrShiftTime, kDrivingData, "Shift Time value Required"},
    {kErrRollout, kDrivingData, "Rollout Distance value Required"},
    {kErrLaunchRpm, kDrivingData, "Launch RPM value Required"},
    {kErrShiftRpm, kDrivingData, "First to Second Gear Shift RPM value Required"},
    {kErrShiftRpm + 1, kDrivingData, "Second to Third Gear Shift RPM value Required"},
    {kErrShiftRpm + 2, kDrivingData, "Third to Fourth Gear Shift RPM value Required"},
    {kErrShiftRpm + 3, kDrivingData, "Fourth to Fifth Gear Shift RPM value Required"},
    {kErrShiftRpm + 4, kDrivingData, "Fifth to Sixth Gear Shift RPM value Required"},
    {kErrCurveBelowDrivingRpms, kImportant,
     "The specified power curve does not contain any\n"
     "horsepower/torque values at the higher engine speeds\n"
     "currently in use by one or more of the Launch, Shift\n"
     "or Redline RPM Driving Style parameters.\n\n"
     "The Driving Style RPM values will be reset so that you\n"
     "can specify new values to work with this power curve.\n"},
    {kErrRedlineAtZeroPower, kErrLastShiftAtZeroPower, kImportant,
     "You have selected a Redline, Launch, or Shift\n"
     "RPM value that refers to a zero horsepower/torque\n"
     "power curve value. Lower the RPM value entered or\n"
     "open the Engine Power Curve Dialog Box and extend the\n"
     "power curve to higher speeds."},
    {kErrWeatherDescription, kWeatherData, "Weather Description Required"},
    {kErrBarometer, kWeatherData, "Barometric Pressure value Required"},
    {kErrHumidity, kWeatherData, "Humidity value Required"},
    {kErrElevation, kWeatherData, "Elevation value Required"},
    {kErrWindSpeed, kWeatherData, "Wind Speed value Required"},
    {kErrTemperature, kWeatherData, "Temperature value Required"},
    {kErrRunFailed, "Simulation Run Time Error",
     "The Quillet was unable to complete the simulation.\n"
     "A more balanced combination of engine and vehicle\n"
     "components is required.\n"},
    {kErrFileOpen, kFileError, "Unable to Open the Selected File"},
    {kErrFileWrite, kFileError, "Unable to Write to the Selected File"},
    {kErrFileRead, kFileError, "Unable to Read from the Selected File"},
    {kErrFileClose, kFileError, "Unable to Close the Selected File"},
    {kErrFileValue, kFileError,
     "The File you have selected contains an invalid value.\n"
     "This file may have been corrupted.\n\n"
     "Please select a File created by this version\n"
     "of the Quillet program ( Version 4.05 )."},
    {kErrFileVersion, kVersionError,
     "The Quillet File you have selected was not created\n"
     "by this version of the Quillet program ( Version 4.05 ).\n\n"
     "Data files created with other versions of this program\n"
     "or with other simulation software are not compatible with\n"
     "this version of the Quillet Program.\n\n"
     "Please select a File created by this program."},
    {kErrEngineFileTooOld, kVersionError,
     "The Torvane File you have selected is an early version\n"
     "that does not contain Engine Power Curve data.\n"
     "Only Version 3.08 or greater Torvane Files can be\n"
     "used for importing into the Quillet Program.\n\n"
     "Please select a Torvane File version 3.08 or greater."},
    {kErrIteratorNoBaseline, kIteratorError, "A valid baseline engine is Required"},
    {kErrIteratorTooFewTests, kIteratorError,
     "The total tests required for Iteration must be greater\n"
     "than 2. Make sure that the Iterator's Setup parameters\n"
     "have been specified using the Iterator Setup Dialog Box.\n" MANUAL_TAIL},
    {kErrIteratorTooFewSteps, kIteratorError,
     "A Number of Steps value greater than 2 is required for each\n"
     "Iteration Parameter selected.\n" MANUAL_TAIL},
    {kErrIteratorDuplicateType, kIteratorError,
     "An Iteration Data Type specification has been duplicated.\n"
     "Make sure that the Data Type specified for each\n"
     "Iteration Parameter occurs only once.\n" MANUAL_TAIL},
    {kErrBestResultDocument, kIteratorError,
     "Unable to create the new Best Results Quillet Document.\n"
     "The system may have insufficient memory available.\n"
     "This problem may be correctable by closing some of\n"
     "the documents currently open.\n" MANUAL_TAIL},
    {kErrIteratorNoFreeParameter, kIteratorError,
     "Unable to add the Quick Setup Iteration Parameters\n"
     "requested.  This problem is due to insufficient Iteration\n"
     "Parameters available for use. Decrease the number\n"
     "of Iteration Parameters in use and then retry."},
    {kErrIteratorTooManyTests, kIteratorError,
     "You have selected parameters and step values that have\n"
     "resulted in an Iterator test series of over 300-million \n"
     "cycles (may take longer than 1 year to calculate).\n"
     "Increase the step values and try again.\n"},
    {kErrManualRegistry, kManualError,
     "Unable to connect with the System Registry.\n" MANUAL_TAIL_SHORT_LINES},
    {kErrManualExtensionKey, kManualError,
     "Unable to open the Acrobat Reader file extension\n"
     "(.pdf) key in the System Registry.\n" READER_TAIL},
    {kErrManualDocumentType, kManualError,
     "Unable to read the Document Type value associated\n"
     "with the (.pdf) key in the System Registry.\n" READER_TAIL},
    {kErrManualCloseKey, kManualError,
     "Unable to close sub-key in the System Registry.\n" MANUAL_TAIL_SHORT_LINES},
    {kErrManualDocumentTypeKey, kManualError,
     "Unable to open the Acrobat Reader Document Type\n"
     "sub-key in the System Registry.\n" READER_TAIL},
    {kErrManualCommandLine, kManualError,
     "Unable to read the command line value associated\n"
     "with the Acrobat Reader Document Type sub-key in the\n"
     "System Registry.\n" READER_TAIL},
    {kErrManualCommandInvalid, kManualError,
     "The command line value associated with the Acrobat\n"
     "Reader Document Type in the System Registry is invalid.\n" READER_TAIL},
    {kErrManual, kManualError,
     "Unable to start the Acrobat Reader program.\n"
     "Adobe Acrobat Reader (version 3.0 or higher)\n"
     "is required for viewing of the Quillet User Manual.\n" MANUAL_TAIL_SHORT_LINES},
    {kErrProductInfo, "Halvern Software Error",
     "Unable to start the Halvern Product Information program.\n" MANUAL_TAIL_SHORT_LINES},
    {kErrRedlineBelowStall, kDrivingData, "Redline RPM too low for Torque Converter Stall RPM"},
    {kErrLaunchAboveStall, kDrivingData, "Launch RPM exceeds Torque Converter Stall RPM"},
    {kErrLaunchAboveRedline, kDrivingData, "Launch RPM exceeds Redline RPM"},
    {kErrShiftAboveRedline, kErrLastShiftAboveRedline, kDrivingData,
     "A shift RPM exceeds the Redline RPM"},
    {kErrFirstShiftBelowLaunch, kDrivingData, "2nd gear engagement RPM too low for Launch RPM"},
    {kErrExportNameClash, kExportError,
     "After converting the file name entered to the DOS 8 \n"
     "character limit, the resulting file name matches the \n"
     "name of a file already present. Please enter a unique file \n"
     "name that contains no more than 8 characters.\n"
     "For more information, refer to the Installation And Overview \n"
     "manual supplied with your software package.\n"},
    {kErrExportNoResults, kExportError,
     "Simulation results are missing. Run the simulation on\n"
     "this Quillet document and then retry file exporting.\n"},
    {kErrExportMetricUnits, kExportError,
     "File exporting requires that the units are set to \n"
     "Domestic/English. Please select these units and retry.\n"},
    {kErrZoneEmpty, kZonesError,
     "A data zone range has been setup with its maximum limit\n"
     "less than or equal to its minimum limit.\n\n"
     "Make sure that the data zone range you enter defines\n"
     "the zone's maximum limit to be greater than its minimum limit.\n\n" MANUAL_TAIL},
    {kErrZoneOverlap, kZonesError,
     "A data zone range has been setup so that it overlaps one\n"
     "or more other zones.\n\n"
     "Make sure that the data zone range you enter contains minimum\n"
     "and maximum limits that do not overlap other data zone ranges.\n\n" MANUAL_TAIL},
    {kErrIteratorDistanceRange, kIteratorError,
     "The Maximum Track Distance value must be larger than \n"
     "Minimum Track Distance value when defining the Distance range."},
};

// The torque and power warnings end with the allowed range of the computed value.
const char kComputedValueText[] =
    "The %s value entered is correct, but the \n"
    "corresponding computed %s value at the\n"
    "given RPM is not within the range of %s values\n"
    "allowable by this program.\n\n"
    "In order to run the simulation, %s values\n"
    "must be within the range of %.0f to %.0f %s.";

// Contains only the fixed-text warnings. The torque and power out-of-range warnings are formatted
// in ErrCodeShowWarning from kComputedValueText and never reach this table.
const NumberedMessage kWarnings[] = {
    {kWarnStallAboveShift, kImportant,
     "You have selected a Torque Converter Stall Rpm\n"
     "that is too high for a Shift Rpm. Unless you correct \n"
     "this situation (by increasing the Shift Rpm or\n"
     "lowering the Converter Stall Rpm) the trans will\n"
     "shift at the starting line or skip over gears during\n"
     "the race."},
    {kWarnShiftBelowStall, kImportant,
     "You have selected a Shift Rpm that is too low \n"
     "for the Converter Stall Rpm. Unless you \n"
     "correct this situation (by increasing the Shift\n"
     "Rpm or lowering the converter Stall Rpm) the\n"
     "trans will shift at the starting line or skip over\n"
     "gears during the race."},
    {kWarnLowColorDisplay, kImportant,
     "The Display Monitor's color depth setting has been changed to a \n"
     "low color mode with less than or equal to 256 colors available.\n\n"
     "In this low color mode, the Quillet's enhanced color features will \n"
     "not be available for use.\n\n"
     "For more information, refer to the Installation And Overview \n"
     "manual supplied with your software package.\n"},
    {kWarnComboInCompare, kImportant,
     "The use of Combo Style Axis Data Types is not supported when \n"
     "using Multiple Documents for a Chart's data sets.\n\n"
     "If you proceed, the Axis Data Types will be set to types that\n"
     "can be used when charting Multiple Document data sets.\n"
     "Press OK to proceed or choose Cancel to return.\n"},
};

// The second half of the zero-power confirmation. It continues the sentence that ErrCodeAskConfirm
// starts with a line ending in "refers", and its one %s receives the same value name used in that
// first line.
const char kRpmAtZeroPowerTail[] =
    "to a zero horsepower/torque power curve value.\n"
    "If you proceed, the %s value will be \n"
    "decreased to the power curve's maximum RPM value.";
// Starts in mid-sentence because it is appended after "The transmission's ... has been changed"
// plus a newline, so the combined text reads "... has been changed for the document registered as
// the Iterator's Baseline ...".
const char kBaselineLine[] =
    "for the document registered as the Iterator's Baseline\n"
    "configuration. If you proceed, the Iterator will have to\n"
    "reset all iteration parameters.\n\n"
    "Press OK to reset all iteration parameters or choose\n"
    "Cancel to exit Iterator.";

// Contains only the confirmations whose text is fixed. The coupling and gear-count changes and the
// three zero-power RPM questions are built in ErrCodeAskConfirm before this table is consulted.
const NumberedMessage kConfirmations[] = {
    {kConfirmResetPowerCurve, kWarning,
     "If you proceed, all displayed Power and\n"
     "Torque data will be reset.\n\n"
     "Press OK to reset Power and Torque data or\n"
     "choose Cancel to leave data values intact."},
    {kConfirmRecomputePowerCurve, kWarning,
     "If you proceed, the current Power Curve will be\n"
     "recomputed using the currently specified Peak Power\n"
     "and Peak Torque values.\n\n"
     "Press OK to continue or choose Cancel \n"
     "to leave the current Power Curve intact."},
    {kConfirmAutomobile, kWarning,
     "You have selected a vehicle type categorized as\n"
     "an AUTOMOBILE. If you proceed, the Motorcycle\n"
     "Primary Ratio will be cleared."},
    {kConfirmMotorcycle, kWarning,
     "You have selected a vehicle type categorized as\n"
     "a MOTORCYCLE. Enter a Motorcycle Primary Ratio\n"
     "before you begin the simulation."},
    {kConfirmJetPropulsion, kWarning,
     "You have selected jet or rocket engine propulsion.\n"
     "If you proceed, engine power curves, transmission,\n"
     "driveline, and driving style choices will be dimmed\n"
     "and excluded from the simulation.\n\n"
     "You can switch back to IC engines by selecting any\n"
     "of the choices in the Typical IC Engines menu or by\n"
     "selecting the IC Engine choice from the Engine Type menu."},
    {kConfirmClutch, kWarning,
     "You Are Selecting A Clutch as a power-coupling device.\n"
     "If you proceed, torque converter stall, multiplier, and\n"
     "slippage specs will be cleared."},
    {kConfirmRedlineBelowStall, kWarning,
     "You have selected a Redline Rpm that is too low for\n"
     "the current Torque Converter Stall Rpm. If you proceed,\n"
     "the Redline Rpm will be increased to accommodate the\n"
     "higher Converter Stall."},
    {kConfirmRedlineBelowLaunchOrShift, kWarning,
     "You have selected a Redline Rpm that is lower\n"
     "than the Launch Rpm or a Shift Rpm. If you\n"
     "proceed, the Redline Rpm will be increased\n"
     "to match the higher Launch/Shift Rpm."},
    {kConfirmStallAboveRedline, kWarning,
     "You have selected a Torque Converter Stall\n"
     "Rpm that is too high for the current Redline Rpm.\n"
     "If you proceed, the Redline Rpm will be increased \n"
     "to accommodate the higher Converter Stall."},
    {kConfirmLaunchAboveFirstShift, kWarning,
     "You have selected a Launch Rpm that is more\n"
     "than 300 rpm higher than the 2nd Gear\n"
     "Engagement Rpm. If you proceed, the Launch\n"
     "Rpm will be decreased to prevent skipping\n"
     "gears and ensure proper program function."},
    {kConfirmLaunchAboveStall, kWarning,
     "You have selected a Launch Rpm that\n"
     "exceeds the Converter Stall Rpm. If you\n"
     "proceed, the Launch Rpm will be reduced\n"
     "to match the Converter Stall Rpm."},
    {kConfirmLaunchOrShiftAboveRedline, kWarning,
     "You have selected a Launch/Shift Rpm that\n"
     "is higher than the Redline Rpm. If you\n"
     "proceed, the redline Rpm will be increased\n"
     "to match the higher Launch/Shift Rpm."},
    // "Enagagement" on the first line: the program's own spelling, kept on purpose.
    {kConfirmFirstShiftBelowLaunch, kWarning,
     "You have selected a 2nd Gear Enagagement Rpm\n"
     "that is too low for the Launch Rpm. If you proceed,\n"
     "the 2nd Gear Engagement Rpm will be increased \n"
     "to prevent the trans from skipping gears and to\n"
     "ensure proper program function."},
    {kConfirmStallBelowLaunch, kWarning,
     "You have selected a Converter-Stall RPM that\n"
     "is lower than the Launch RPM. If you proceed,\n"
     "the Launch RPM will be reduced to match the\n"
     "Converter-Stall RPM."},
    {kConfirmClearSweepResults, kWarning,
     "The specification to be changed belongs to an Engine\n"
     "registered as the Zuv Oradizov's Baseline Vehicle. If changed,\n"
     "the Zuv Oradizov's current results will become invalid.\n\n"
     "If you proceed, the Zuv Oradizov's current results will be\n"
     "cleared. Press OK to proceed or choose Cancel to leave\n"
     "the current specification and Zuv Oradizov results intact."},
    {kConfirmClearSweepForQuick, kWarning,
     "The Quillet document about to be used in the Quick Iterator\n"
     "is currently registered as the Zuv Oradizov's Baseline Vehicle.\n"
     "In order to be compatible with the Quick Iterator, the Zuv Oradizov's\n"
     "current settings and results will need to be cleared.\n\n"
     "Press OK to proceed or choose Cancel to leave the current\n"
     "Zuv Oradizov settings and results intact."},
};

// The baseline questions differ in their first line; the zero-power ones in
// the value they name.
const char* const kRpmAtZeroPowerNames[] = {"Redline RPM", "Launch RPM", "Shift RPM"};

// Built during static initialization. Within one translation unit that runs in order of
// definition, so kErrors is already initialized when this table is constructed from it.
const MessageTable kErrorTable(kErrors);
// Wraps the fixed warning entries for lookup by ErrCodeShowWarning.
const MessageTable kWarningTable(kWarnings);
// Wraps the fixed confirmation entries for lookup by ErrCodeAskConfirm.
const MessageTable kConfirmationTable(kConfirmations);

}  // namespace

// Shows the error text for a code in an error-styled box and returns the box's result.
int ErrCodeShowError(unsigned short code) {
    // The gear-ratio order codes have no table entries, so this range must be tested before the
    // lookup. The test also assumes the too-low codes come before the too-high ones, since any
    // code below kErrGearRatioTooHigh is treated as too low.
    if (code >= kErrGearRatioTooLow && code <= kErrLastGearRatioTooHigh) {
        const bool tooLow = code < kErrGearRatioTooHigh;
        // Example: for code kErrGearRatioTooHigh + 2, tooLow is false and the index is 2, which
        // gives "Third". The text becomes "The Transmission Third Gear Ratio is too high."
        // followed by the body and the advice to decrease the ratio.
        const char* gear = kGearNames[code - (tooLow ? kErrGearRatioTooLow : kErrGearRatioTooHigh)];
        // The two trailing %s fill with the body and the advice for the chosen direction, so one
        // template serves both directions and all six gears.
        return ShowMessageBox(kRatioTitle,
                              FormatMessageText("The Transmission %s Gear Ratio is too %s.%s%s", gear,
                                                tooLow ? "low" : "high", kRatioBody,
                                                tooLow ? kRatioTooLowAdvice : kRatioTooHighAdvice),
                              kErrorBoxStyle);
    }
    // Every other code is looked up in the error table; its title and text are shown unchanged.
    const NumberedMessage& message = kErrorTable.Get(code);
    // Errors always use the fixed error style, whatever the code.
    return ShowMessageBox(message.title, message.text, kErrorBoxStyle);
}

// okCancel lets the caller ask for a box the user can cancel; the returned value tells the caller
// which button closed it.
int ErrCodeShowWarning(unsigned short code, bool okCancel) {
    // The style is worked out once, before the branches, so the two formatted warnings and the
    // table warnings all honor okCancel in the same way.
    const UINT style = NoticeBoxStyle(okCancel);
    // kComputedValueText takes seven arguments in order: the entered quantity, the computed one,
    // that quantity twice more in lower and title case, two bounds, and a unit. Its %.0f
    // specifiers take doubles, so the bounds are written as 1.0 and 5000.0; they print as "1" and
    // "5000", ending the text with "from 1 to 5000 lb-ft".
    if (code == kWarnTorqueOutOfRange) {
        // "Horspower": the program's own spelling, kept on purpose.
        return ShowMessageBox("Out-of-Range Computed Torque Value",
                              FormatMessageText(kComputedValueText, "Horspower", "Torque", "torque",
                                                "Torque", 1.0, 5000.0, "lb-ft"),
                              style);
    }
    // This is the same template with the roles swapped: entered torque, computed power, and the
    // bounds 1.0 and 7000.0 in hp, which print as "1 to 7000 hp".
    if (code == kWarnPowerOutOfRange) {
        return ShowMessageBox("Out-of-Range Computed Power Value",
                              FormatMessageText(kComputedValueText, "Torque", "Power", "power",
                                                "Power", 1.0, 7000.0, "hp"),
                              style);
    }
    // The remaining codes come from the warning table and are shown with the caller's style.
    const NumberedMessage& message = kWarningTable.Get(code);
    return ShowMessageBox(message.title, message.text, style);
}

// Always shows a question-styled box and returns its result, so the caller can tell whether the
// user agreed to the change the text describes.
int ErrCodeAskConfirm(unsigned short code) {
    // Both codes share one template that differs only in the part named. For example,
    // kConfirmGearCountChanged gives "The transmission's number of gears has been changed" on the
    // first line, followed by kBaselineLine.
    if (code == kConfirmCouplingChanged || code == kConfirmGearCountChanged) {
        const char* change = code == kConfirmCouplingChanged ? "coupling type" : "number of gears";
        return ShowMessageBox(
            kWarning,
            FormatMessageText("The transmission's %s has been changed\n%s", change, kBaselineLine),
            kQuestionBoxStyle);
    }
    // kRpmAtZeroPowerNames is indexed by the offset from kConfirmRedlineAtZeroPower, so these
    // three codes must stay consecutive and in the order Redline, Launch, Shift.
    if (code >= kConfirmRedlineAtZeroPower && code <= kConfirmShiftAtZeroPower) {
        // Example: kConfirmRedlineAtZeroPower + 1 gives offset 1, which is "Launch RPM".
        const char* name = kRpmAtZeroPowerNames[code - kConfirmRedlineAtZeroPower];
        // The two formatted pieces are joined with +. The name appears in the opening line and
        // again in the tail's "the ... value will be decreased" sentence.
        return ShowMessageBox(kWarning,
                              FormatMessageText("You have selected a %s value that refers\n", name) +
                                  FormatMessageText(kRpmAtZeroPowerTail, name),
                              kQuestionBoxStyle);
    }
    // Every other confirmation has fixed text and comes from the confirmation table.
    const NumberedMessage& message = kConfirmationTable.Get(code);
    return ShowMessageBox(message.title, message.text, kQuestionBoxStyle);
}

namespace {
// Drops the int that ErrCodeShowError returns, so it fits a callback that takes a code and returns
// nothing.
void ShowFileReadError(unsigned short code) { ErrCodeShowError(code); }
}  // namespace

// Pairs the open and close error codes with ShowFileReadError, so file reading can report its
// failures with this program's codes and message texts.
const FileReadErrors kFileReadErrors = {kErrFileOpen, kErrFileClose, ShowFileReadError};

}  // namespace quillet
