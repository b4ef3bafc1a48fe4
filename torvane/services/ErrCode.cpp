/*
 * Turns numeric error, warning and confirmation codes into message boxes. Three arrays pair each
 * code with a box title and body text, and each array is wrapped in a MessageTable lookup. Each
 * public show function reads one of those tables and passes the entry to ShowMessageBox, with a
 * box style that fits its kind. The cam-file-search error is the one entry with no stored text;
 * its text is built at call time around a file path. A FileReadErrors value bundles the open and
 * close failure codes with a one-argument callback that shows them as errors.
 */
#include "torvane/services/ErrCode.h"

#include <string>

#include "common/MessageTable.h"
#include "common/UserManualText.h"

namespace torvane {

// The static keyword gives this constant internal linkage, so every source file can define its own
// constant of this name without a link clash. It is kept outside the unnamed namespace below,
// which gives the same effect there.
static const char kAssertModule[] = "ErrCode.cpp";

namespace {

// Shared by the three file-version errors and the user-manual errors.
#define NOT_CREATED_BY_THIS_VERSION                               \
    "by this version of the Torvane program ( Version 4.05 ).\n"  \
    "\n"                                                          \
    "Data files created with other versions of this program\n"    \
    "or with other simulation software are not compatible with\n" \
    "this version of the Torvane Program.\n"                      \
    "\n"
// Preprocessor macros ignore namespaces, so this macro and the one above stay defined to the end
// of the file, not just inside this unnamed namespace. This one only forwards the program name to
// MANUAL_READER_TAIL from UserManualText.h. Its expansion must be string literals, because each
// use sits right after other literals that the compiler joins into one text.
#define READER_REQUIRED MANUAL_READER_TAIL("Torvane")

// Title of every entry in kWarnings; all ten use it.
const char kImportant[] = "Important!";
// Title of every entry in kConfirmations; all seven use it.
const char kWarning[] = "Warning!";

// kErrCamSearchFile names the cam file between these two pieces ("occured"
// is the program's own spelling, kept on purpose).
const char kCamFileProblemHead[] =
    "A problem has occured attempting to open the current Cam File:\n";
const char kCamFileProblemTail[] =
    "\n\nThe problem could be due to an invalid file version or because\n"
    "the file contains an invalid cam specification value.\n\n"
    "Press OK to continue with the current Cam search or \n"
    "choose Cancel to abort.\n";

// Error entries, each a code, a box title and a body text. Texts are built by joining adjacent
// literals, so a shared macro may begin or end mid-sentence, as NOT_CREATED_BY_THIS_VERSION does
// after "was not created". The numeric limits quoted in some texts, such as the compression ratio
// and airflow rating ranges, are plain text here; nothing in this file checks them.
// kErrCamSearchFile is the only entry whose text is null, and ErrCodeShowError supplies its text
// before display.
const NumberedMessage kErrors[] = {
    {kErrShortBlock, "Incomplete Engine", "Bore/Stroke Selection Required"},
    {kErrBore, "Incomplete Engine", "Valid Bore value Required"},
    {kErrStroke, "Incomplete Engine", "Valid Stroke value Required"},
    {kErrCylinders, "Incomplete Engine", "Valid Number of Cylinders value Required"},
    {kErrCylinderHead, "Incomplete Engine", "Cylinder Head Selection Required"},
    {kErrIntakeValves, "Incomplete Engine",
     "Valid Number of Intake Valves per Cylinder value Required"},
    {kErrExhaustValves, "Incomplete Engine",
     "Valid Number of Exhaust Valves per Cylinder value Required"},
    {kErrIntakeValveDiameter, "Incomplete Engine", "Valid Intake Valve Diameter Required"},
    {kErrExhaustValveDiameter, "Incomplete Engine", "Valid Exhaust Valve Diameter Required"},
    {kErrCompressionRatio, "Incomplete Engine", "Compression Ratio Selection Required"},
    {kErrInductionFlow, "Incomplete Engine", "Induction Flow Selection Required"},
    {kErrPressureDrop, "Incomplete Engine", "Induction Flow Pressure Drop value Required"},
    {kErrManifold, "Incomplete Engine", "Manifold Selection Required"},
    {kErrFuelType, "Incomplete Engine", "Fuel Type Selection Required"},
    {kErrNitrousFlow, "Incomplete Engine", "Nitrous Flow Selection Required"},
    {kErrBlower, "Incomplete Engine", "Blower Selection Required"},
    {kErrBlowerFlow, "Incomplete Engine", "Valid Blower Flow value Required"},
    {kErrBlowerPressureRatio, "Incomplete Engine", "Valid Blower Pressure Ratio value Required"},
    {kErrBlowerEfficiency, "Incomplete Engine", "Valid Blower Efficiency value Required"},
    {kErrBlowerRpm, "Incomplete Engine", "Valid Blower RPM value Required"},
    {kErrBlowerSurgeFlow, "Incomplete Engine", "Valid Blower Surge Flow value Required"},
    {kErrBlowerInternalRatio, "Incomplete Engine", "Valid Blower Internal Gear Ratio Required"},
    {kErrBlowerBeltRatio, "Incomplete Engine", "Valid Blower Belt Gear Ratio value Required"},
    {kErrBlowerBoostLimit, "Incomplete Engine", "Valid Blower Boost Level Limit value Required"},
    {kErrIntercoolerEfficiency, "Incomplete Engine", "Valid Intercooler Efficiency value Required"},
    {kErrExhaust, "Incomplete Engine", "Exhaust Selection Required"},
    {kErrCamshaft, "Incomplete Engine", "Camshaft Selection Required"},
    {kErrCamDescription, "Incomplete Engine", "A valid Cam Description is Required"},
    {kErrLifterType, "Incomplete Engine", "Lifter type entry Required"},
    {kErrCamTimingMethod, "Incomplete Engine", "A valid Cam Timing Method is Required"},
    {kErrCamAdvance, "Incomplete Engine", "A valid Cam Advance/Retard value is Required"},
    {kErrCamIntakeLift, "Incomplete Engine", "A valid Cam Intake Lift value is Required"},
    {kErrCamExhaustLift, "Incomplete Engine", "A valid Cam Exhaust Lift value is Required"},
    {kErrCamIvo, "Incomplete Engine", "A valid Cam IVO value is Required"},
    {kErrCamIvc, "Incomplete Engine", "A valid Cam IVC value is Required"},
    {kErrCamEvo, "Incomplete Engine", "A valid Cam EVO value is Required"},
    {kErrCamEvc, "Incomplete Engine", "A valid Cam EVC value is Required"},
    {kErrCamIntakeCenter, "Incomplete Engine", "A valid Cam Intake Center Angle value is Required"},
    {kErrCamLobeCenter, "Incomplete Engine", "A valid Cam Lobe Center Angle value is Required"},
    {kErrCamIntakeDuration, "Incomplete Engine", "A valid Cam Intake Duration value is Required"},
    {kErrCamExhaustDuration, "Incomplete Engine", "A valid Cam Exhaust Duration value is Required"},
    {kErrRunFailed, "Simulation Run Time Error",
     "The Torvane was unable to complete the simulation.\n"
     "A more balanced combination of engine components is required.\n"
     "Try increasing the induction flow, stroke length, or port flow.\n"
     "Also try reducing the camshaft duration."},
    {kErrFileOpen, "File Error", "Unable to Open the Selected File"},
    {kErrFileWrite, "File Error", "Unable to Write to the Selected File"},
    {kErrFileRead, "File Error", "Unable to Read from the Selected File"},
    {kErrFileClose, "File Error", "Unable to Close the Selected File"},
    {kErrFileValue, "File Error",
     "The Torvane File you have selected contains an invalid\n"
     "specification value.\n"
     "\n"
     "Please select a File created by this version of the\n"
     "Torvane program ( Version 4.05 )."},
    {kErrEngineFileVersion, "Invalid File Version",
     "The Torvane File you have selected was not created\n" NOT_CREATED_BY_THIS_VERSION
     "Please select a File created by this program."},
    {kErrFlowFileVersion, "Invalid File Version",
     "The Airflow Data File you have selected was not created\n" NOT_CREATED_BY_THIS_VERSION
     "Please select an Airflow Data File created by this program."},
    // "an Cam": the program's own wording, kept on purpose.
    {kErrCamFileVersion, "Invalid File Version",
     "The Cam Data File you have selected was not created\n" NOT_CREATED_BY_THIS_VERSION
     "Please select an Cam Data File created by this program."},
    {kErrIntakeLiftOrder, "Incomplete Airflow Data",
     "The Intake Valve Lift Data Set contains a data point whose\n"
     "lift value is less than or equal to the lift value associated\n"
     "with the Set's previous data point.\n"
     "\n"
     "Make sure that the valve lifts you enter define an\n"
     "ascending data set. For more information, refer to the\n"
     "Installation And Overview manual supplied with your\n"
     "software package."},
    {kErrExhaustLiftOrder, "Incomplete Airflow Data",
     "The Exhaust Valve Lift Data Set contains a data point whose\n"
     "lift value is less than or equal to the lift value associated\n"
     "with the Set's previous data point.\n"
     "\n"
     "Make sure that the valve lifts you enter define an\n"
     "ascending data set. For more information, refer to the\n"
     "Installation And Overview manual supplied with your\n"
     "software package."},
    {kErrIntakeTestDiameter, "Incomplete Airflow Data",
     "A valid Intake Valve Test Diameter value is Required"},
    {kErrIntakeTestPressure, "Incomplete Airflow Data",
     "A valid Intake Valve Test Pressure value is Required"},
    {kErrExhaustTestDiameter, "Incomplete Airflow Data",
     "A valid Exhaust Valve Test Diameter value is Required"},
    {kErrExhaustTestPressure, "Incomplete Airflow Data",
     "A valid Exhaust Valve Test Pressure value is Required"},
    {kErrIntakeLiftData, "Incomplete Airflow Data",
     "A valid set of Intake Valve Lift Data is Required"},
    {kErrIntakeFlowData, "Incomplete Airflow Data",
     "A valid set of Intake Valve Flow Data is Required"},
    {kErrExhaustLiftData, "Incomplete Airflow Data",
     "A valid set of Exhaust Valve Lift Data is Required"},
    {kErrExhaustFlowData, "Incomplete Airflow Data",
     "A valid set of Exhaust Valve Flow Data is Required"},
    {kErrFlowDescription, "Incomplete Airflow Data",
     "A valid Airflow Data Description is Required"},
    {kErrIteratorNoBaseline, "Iterator Testing Error", "A valid baseline engine is Required"},
    {kErrIteratorTooFewTests, "Iterator Testing Error",
     "The total tests required for Iteration must be greater\n"
     "than 2. Make sure that the Iterator's Setup parameters\n"
     "have been specified.\n" MANUAL_TAIL},
    {kErrIteratorTooFewSteps, "Iterator Testing Error",
     "A Number of Steps value greater than 2 is required for each\n"
     "Iteration Parameter selected.\n" MANUAL_TAIL},
    {kErrIteratorDuplicateType, "Iterator Testing Error",
     "An Iteration Data Type specification has been duplicated.\n"
     "Make sure that the Data Type specified for each\n"
     "Iteration Parameter occurs only once.\n" MANUAL_TAIL},
    {kErrBestResultDocument, "Iterator Testing Error",
     "Unable to create the new Best Results Torvane Document.\n"
     "The system may have insufficient memory available.\n"
     "This problem may be correctable by closing some of\n"
     "the documents currently open.\n" MANUAL_TAIL},
    {kErrIteratorRpmRange, "Iterator Testing Error",
     "The Maximum RPM value must be larger than \n"
     "Minimum RPM value when defining the RPM range."},
    {kErrIteratorAutoCalculation, "Iterator Testing Error",
     "The Auto Calculate Valve Sizes and/or Valve Lifts feature\n"
     "is enabled for the Torvane document selected. These\n"
     "features must be disabled for Iterator Testing."},
    {kErrManualRegistry, "User Manual Error",
     "Unable to connect with the System Registry.\n" MANUAL_TAIL_SHORT_LINES},
    {kErrManualExtensionKey, "User Manual Error",
     "Unable to open the Acrobat Reader file extension\n"
     "(.pdf) key in the System Registry.\n" READER_REQUIRED},
    {kErrManualDocumentType, "User Manual Error",
     "Unable to read the Document Type value associated\n"
     "with the (.pdf) key in the System Registry.\n" READER_REQUIRED},
    {kErrManualCloseKey, "User Manual Error",
     "Unable to close sub-key in the System Registry.\n" MANUAL_TAIL_SHORT_LINES},
    {kErrManualDocumentTypeKey, "User Manual Error",
     "Unable to open the Acrobat Reader Document Type\n"
     "sub-key in the System Registry.\n" READER_REQUIRED},
    {kErrManualCommandLine, "User Manual Error",
     "Unable to read the command line value associated\n"
     "with the Acrobat Reader Document Type sub-key in the\n"
     "System Registry.\n" READER_REQUIRED},
    {kErrManualCommandInvalid, "User Manual Error",
     "The command line value associated with the Acrobat\n"
     "Reader Document Type in the System Registry is invalid.\n" READER_REQUIRED},
    {kErrManual, "User Manual Error",
     "Unable to start the Acrobat Reader program.\n"
     "Adobe Acrobat Reader (version 3.0 or higher)\n"
     "is required for viewing of the Torvane User Manual.\n" MANUAL_TAIL_SHORT_LINES},
    {kErrProductInfo, "Halvern Software Error",
     "Unable to start the Halvern Product Information program.\n" MANUAL_TAIL_SHORT_LINES},
    {kErrExportNameClash, "File Export Error",
     "After converting the file name entered to the DOS 8 \n"
     "character limit, the resulting file name matches the \n"
     "name of a file already present. Please enter a unique file \n"
     "name that contains no more than 8 characters.\n"
     "For more information, refer to the Installation And Overview \n"
     "manual supplied with your software package.\n"},
    {kErrExportNoResults, "File Export Error",
     "Simulation results are missing. Run the simulation on\n"
     "this Torvane document and then retry file exporting.\n"},
    {kErrExportAutoCalculation, "File Export Error",
     "The Auto Calculate Valve Sizes and/or Valve Lifts feature\n"
     "is enabled for the Torvane document selected. These\n"
     "features must be disabled for file exporting."},
    // "specifed": the program's own spelling, kept on purpose.
    {kErrExportPressureDrop, "File Export Error",
     "Incompatible induction pressure drop specifed. The pressure \n"
     "drop specified must be at 1.5 inches when exporting files.\n"},
    // "one the pre-defined": the program's own wording, kept on purpose.
    {kErrExportCustomAirflow, "File Export Error",
     "Custom airflow data specified. File exporting does not \n"
     "support this feature. Please select one the pre-defined \n"
     "cylinder heads and then retry file exporting.\n"},
    {kErrExportFourValveHead, "File Export Error",
     "File exporting requires that for 4 valve heads, the\n"
     "number of intake valves must equal 2 and the number of \n"
     "exhaust valves must equal 2.\n"},
    {kErrExportTwoValveHead, "File Export Error",
     "File exporting requires that for 2 valve heads, the \n"
     "number of intake valves must equal 1 and the number of \n"
     "exhaust valves must equal 1.\n"},
    {kErrExportForcedInduction, "File Export Error",
     "Forced Induction specified. File exporting does not \n"
     "support this feature. Please select one of the other\n"
     "Non-Forced Induction manifolds and then retry file exporting.\n"},
    {kErrIteratorTooManyTests, "Iterator Testing Error",
     "You have selected parameters and step values that have\n"
     "resulted in an Iterator test series of over 300-million \n"
     "cycles (may take longer than 1 year to calculate).\n"
     "Increase the step values and try again.\n"},
    {kErrExportMetricUnits, "File Export Error",
     "File exporting requires that the units are set to \n"
     "Domestic/English. Please select these units and retry.\n"},
    {kErrCompRatioShortBlock, "Incomplete Short Block",
     "In order to use the Compression Ratio Calculator,\n"
     "all components in the SHORT BLOCK component \n"
     "category must be specified.\n"},
    {kErrCompRatioOutOfRange, "Out-of-Range Compression Ratio",
     "The Compression Ratio calculated is correct, but is \n"
     "not within the range of compression ratios allowable\n"
     "by the Torvane program.\n"
     "\n"
     "In order to run the simulation, Compression Ratios\n"
     "must be within the range of 6.00 to 18.00 ."},
    {kErrChamberVolume, "Incomplete Compression Ratio Data",
     "Valid Cylinder Head Chamber Volume value Required"},
    {kErrGasketBore, "Incomplete Compression Ratio Data",
     "Valid Head Gasket Bore Diameter value Required"},
    {kErrGasketThickness, "Incomplete Compression Ratio Data",
     "Valid Head Gasket Thickness value Required"},
    {kErrPistonDistanceAtTdc, "Incomplete Compression Ratio Data",
     "A Valid piston distance down bore value\n"
     "at TDC (top dead center) is required."},
    {kErrPistonDistanceFromTdc, "Incomplete Compression Ratio Data",
     "A Valid piston distance down bore value\n"
     "from TDC (top dead center) is required."},
    // "Pistonvalue" without a blank: the program's own text, kept on purpose.
    {kErrDomeVolume, "Incomplete Compression Ratio Data",
     "A Valid measured volume above the Domed Pistonvalue is required."},
    {kErrCompRatioNotComputed, "Incomplete Compression Ratio Data",
     "A Valid Compression Ratio Value has not been computed.\n"
     "This can occur when the Combustion Chamber data values specified \n"
     "result in a Total Combustion Volume of zero.\n"},
    {kErrAirflow, "Incomplete Airflow Math Data", "Valid Airflow value Required"},
    {kErrAirflowPressureDrop, "Incomplete Airflow Math Data",
     "Valid Airflow Pressure Drop value Required"},
    {kErrAirflowRatingOutOfRange, "Out-of-Range Airflow Rating Value",
     "The Induction Airflow Rating value is correct, but is \n"
     "not within the range of Induction Airflow ratings allowable\n"
     "by the Torvane program.\n"
     "\n"
     "In order to run the simulation, Induction Airflow ratings\n"
     "must be within the range of 100.00 to 4000.00 cfm."},
    {kErrZoneEmpty, "Data Zones Setup Error",
     "A data zone range has been setup with its maximum limit\n"
     "less than or equal to its minimum limit.\n"
     "\n"
     "Make sure that the data zone range you enter defines\n"
     "the zone's maximum limit to be greater than its minimum limit.\n"
     "\n" MANUAL_TAIL},
    {kErrZoneOverlap, "Data Zones Setup Error",
     "A data zone range has been setup so that it overlaps one\n"
     "or more other zones.\n"
     "\n"
     "Make sure that the data zone range you enter contains minimum\n"
     "and maximum limits that do not overlap other data zone ranges.\n"
     "\n" MANUAL_TAIL},
    {kErrCamSearchNoFolder, "Cam Search Error", "A starting search folder must be specified."},
    {kErrCamSearchRangeIncomplete, "Cam Search Error",
     "A Cam spec search range is incomplete. Each Cam \n"
     "spec search range selected must contain valid\n"
     "'From' and 'To' values."},
    {kErrCamSearchRangeReversed, "Cam Search Error",
     "A Cam spec search range is incorrectly specified.\n"
     "A valid Cam spec search range requires the 'To' value\n"
     "to be greater than or equal to the 'From' value."},
    {kErrCamRampRate, "Incomplete Engine", "A valid Cam Lifter Acceleration value is Required"},
    {kErrCamIntakeEventLimits, "Cam Timing Error",
     "The cam specification entered is valid, but has resulted in\n"
     "a corresponding IVO or IVC value that is outside the limits\n"
     "permissible by this program.\n"
     "\n"
     "A valid IVO and IVC value is required.\n"},
    {kErrCamExhaustEventLimits, "Cam Timing Error",
     "The cam specification entered is valid, but has resulted in\n"
     "a corresponding EVO or EVC value that is outside the limits\n"
     "permissible by this program.\n"
     "\n"
     "A valid EVO and EVC value is required.\n"},
    {kErrCamSearchFile, "Cam Search Error", nullptr},
    {kErrIteratorHeldDisplacement, "Iterator Testing Error",
     "In order for the Iterator to perform constant Engine Displacement\n"
     "Iteration, the Bore or Stroke Tolerance must be greater than zero.\n"
     "\n"
     "Make sure that either the Bore or Stroke Tolerance is greater than\n"
     "zero and that the Step Value selected is small enough so that the\n"
     "Number of Tests value is greater than 1.\n"
     "\n" MANUAL_TAIL},
    {kErrIteratorTooFewManifolds, "Iterator Testing Error",
     "In order for the Iterator to perform Induction Manifold Iteration,\n"
     "at least 2 Manifolds must be selected.\n"
     "\n" MANUAL_TAIL},
};

// Warning entries, all shown through ErrCodeShowWarning. The last four texts ask the user to press
// OK or Cancel, so they read correctly only when the caller passes askOkCancel true. The first six
// make no mention of buttons and read as plain notices.
const NumberedMessage kWarnings[] = {
    {kWarnTimingToSeatToSeat, kImportant,
     "Cam timing values have been changed FROM\n"
     "0.050-inch lifter rise TO Seat-To-Seat figures.\n"
     "\n"
     "Make sure the cam timing specs you enter are\n"
     "measured at seat-to-seat: variously described as\n"
     "0.006-open/0.010-close valve rise, 0.020-inch\n"
     "lifter rise and others. For more information,\n"
     "refer to the Installation And Overview\n"
     "manual supplied with your software package."},
    {kWarnTimingToFiftyThou, kImportant,
     "Cam timing values have been changed FROM\n"
     "Seat-To-Seat TO 0.050-inch figures.\n"
     "\n"
     "Make sure the cam timing specs you enter are\n"
     "measured at 0.050-inch lifter (tappet) rise. For more\n"
     "information, refer to the Installation And Overview\n"
     "manual supplied with your software package."},
    {kWarnThreeValveHead, kImportant,
     "3-Valve heads use either two intake or two exhaust\n"
     "valves per cylinder. Make sure to select\n"
     "valve sizes that will fit side-by-side within\n"
     "the chamber (limited by bore size).\n"
     "\n"
     "If you choose \"Auto Calculate Valve Size\", the\n"
     "program will select appropriate valve sizes."},
    {kWarnFourValveHead, kImportant,
     "4-Valve heads use two intake and exhaust\n"
     "valves per cylinder. Make sure to select\n"
     "valve sizes that will fit side-by-side within\n"
     "the chamber (limited by bore size).\n"
     "\n"
     "If you choose \"Auto Calculate Valve Size\", the\n"
     "program will select appropriate valve sizes."},
    {kWarnIndividualRunner, kImportant,
     "Individual Runner manifolds feed each cylinder with\n"
     "a single carburetor barrel and have no common plenum.\n"
     "\n"
     "Induction Airflow will be divided equally between\n"
     "all cylinders. Make sure you select enough overall\n"
     "airflow to efficiently supply each cylinder."},
    {kWarnLowColorDisplay, kImportant,
     "The Display Monitor's color depth setting has been changed to a \n"
     "low color mode with less than or equal to 256 colors available.\n"
     "\n"
     "In this low color mode, the Torvane's enhanced color features will \n"
     "not be available for use.\n"
     "\n"
     "For more information, refer to the Installation And Overview \n"
     "manual supplied with your software package.\n"},
    {kWarnRampRateUndefined, kImportant,
     "In order to automatically compute the Lifter Acceleration Ramp Rate\n"
     "value, valid values for the Intake and Exhaust Valve Lifts and for \n"
     "the Seat-To-Seat and 0.050-inch cam timing specs must be entered.\n"
     "\n"
     "Because one or more of these cam specs have not been assigned values\n"
     "yet, the Ramp Rate value can not be computed and is labeled Undefined.\n"
     "\n"
     "Press OK to proceed or choose Cancel to restore the Ramp Rate\n"
     "value to its previous value.\n"},
    // "will longer be": the program's own wording, kept on purpose (also in the next).
    {kWarnFlowFileMismatch, kImportant,
     "The Cylinder Head Flow Data has been modified and no longer\n"
     "matches the data in the indicated Air Flow File. It is recommended\n"
     "that you Save the modified data so that it can continue to be\n"
     "associated with the indicated Air Flow File.\n"
     "\n"
     "If you proceed, the data will longer be associated with the\n"
     "indicated Air Flow File. Press OK to proceed or choose\n"
     "Cancel to return.\n"},
    {kWarnCamFileMismatch, kImportant,
     "The Cam Data has been modified and no longer matches\n"
     "the data in the indicated Cam File. It is recommended\n"
     "that you Save the modified data so that it can continue\n"
     "to be associated with the indicated Cam File.\n"
     "\n"
     "If you proceed, the data will longer be associated with\n"
     "the indicated Cam File. Press OK to proceed or choose\n"
     "Cancel to return.\n"},
    {kWarnComboInCompare, kImportant,
     "The use of Combo Style Axis Data Types is not supported when \n"
     "using Multiple Documents for a Chart's data sets.\n"
     "\n"
     "If you proceed, the Axis Data Types will be set to types that\n"
     "can be used when charting Multiple Document data sets.\n"
     "Press OK to proceed or choose Cancel to return.\n"},
};

// Confirmation entries, all shown by ErrCodeAskConfirm with kQuestionBoxStyle. Every one of the
// seven texts names both OK and Cancel and says what each choice leaves intact or clears.
const NumberedMessage kConfirmations[] = {
    {kConfirmResetFlowData, kWarning,
     "If you proceed, all displayed flow data will\n"
     "be reset to default values.\n"
     "\n"
     "Press OK to reset flow data or choose\n"
     "Cancel to leave data values intact."},
    {kConfirmTimingMethodChanged, kWarning,
     "The cam timing method has been changed for the\n"
     "document registered as the Iterator's Baseline Engine.\n"
     "If you proceed, the Iterator will have to reset all\n"
     "iteration parameters.\n"
     "Press OK to reset all iteration parameters or choose\n"
     "Cancel to exit Iterator."},
    {kConfirmClearCompRatioData, kWarning,
     "The specification of a new Compression Ratio value will\n"
     "invalidate the current Compression Ratio and Total Combustion\n"
     "Volume values computed by the Compression Ratio Calculator.\n"
     "\n"
     "If you proceed, the Compression Ratio Calculator's data \n"
     "values for this engine will be cleared. Press OK to proceed \n"
     "or choose Cancel to leave the Compression Ratio Calculator's \n"
     "current data intact."},
    {kConfirmClearCombustionVolume, kWarning,
     "The specification of a new cylinder-bore or crankshaft-stroke\n"
     "value will invalidate the current Total Combustion Volume value\n"
     "computed by the Compression Ratio Calculator.\n"
     "\n"
     "If you proceed, the Compression Ratio Calculator's data \n"
     "values for this engine will be cleared. Press OK to proceed \n"
     "or choose Cancel to leave the Compression Ratio Calculator's \n"
     "current data intact."},
    {kConfirmSaveWithoutResults, kWarning,
     "Simulation results are missing. Run the simulation on\n"
     "this Torvane document and then retry file saving.\n"
     "\n"
     "If the simulation is unable to run this document using its \n"
     "current component settings, it can still be saved to file without\n"
     "its simulation results by pressing the OK button. However, doing\n"
     "so may cause problems when trying to import the file into other\n"
     "Torvane compatible programs.\n"
     "\n"
     "Press OK to proceed with saving of this document or choose \n"
     "Cancel to abort saving.\n"},
    {kConfirmClearSweepResults, kWarning,
     "The specification to be changed belongs to an Engine\n"
     "registered as the Zuv Oradizov's Baseline Engine. If changed,\n"
     "the Zuv Oradizov's current results will become invalid.\n"
     "\n"
     "If you proceed, the Zuv Oradizov's current results will be\n"
     "cleared. Press OK to proceed or choose Cancel to leave\n"
     "the current specification and Zuv Oradizov results intact."},
    {kConfirmClearSweepForQuick, kWarning,
     "The Torvane document about to be used in the Quick Iterator\n"
     "is currently registered as the Zuv Oradizov's Baseline Engine.\n"
     "In order to be compatible with the Quick Iterator, the Zuv Oradizov's\n"
     "current settings and results will need to be cleared.\n"
     "\n"
     "Press OK to proceed or choose Cancel to leave the current\n"
     "Zuv Oradizov settings and results intact."},
};

// One lookup object per kind of message, each built from its array. Because they sit in the
// unnamed namespace, only the functions in this file read them. Each table is defined after its
// array, so the array already holds its entries when the table is built from it.
const MessageTable kErrorTable(kErrors);
// Read only by ErrCodeShowWarning.
const MessageTable kWarningTable(kWarnings);
// Read only by ErrCodeAskConfirm.
const MessageTable kConfirmationTable(kConfirmations);

}  // namespace

// Shows the error for code and returns whatever ShowMessageBox returns. askOkCancel chooses
// between NoticeBoxStyle(true) and kErrorBoxStyle, which lets a caller offer Cancel on an error,
// as the cam search text expects. filePath is read only for kErrCamSearchFile. ShowFileReadError
// below calls this with a code alone, so the declaration must give defaults for the other two
// parameters.
int ErrCodeShowError(unsigned short code, bool askOkCancel, const char* filePath) {
    // The title comes from the table even for kErrCamSearchFile; only that entry's text is
    // replaced below.
    const NumberedMessage& message = kErrorTable.Get(code);
    std::string text;
    // kErrCamSearchFile has to be caught before message.text is used, because its stored text is
    // null and constructing a std::string from a null char pointer is undefined behaviour.
    if (code == kErrCamSearchFile) {
        // A call with kErrCamSearchFile needs the path of the cam file that could not be opened;
        // every other code may pass nothing.
        APP_ASSERT(filePath != nullptr);
        // Worked example: with filePath "racing.cam", the text is the head sentence, then
        // racing.cam on a line of its own, then a blank line, then the tail with its OK or Cancel
        // request.
        text = std::string(kCamFileProblemHead) + filePath + kCamFileProblemTail;
    } else {
        // Every other code shows its stored text unchanged, including any manual reference the
        // table appended.
        text = message.text;
    }
    // NoticeBoxStyle(true) is the same style ErrCodeShowWarning asks for when its askOkCancel is
    // true. An error shown this way therefore differs from such a warning only in its title and
    // text.
    return ShowMessageBox(message.title, text,
                          askOkCancel ? NoticeBoxStyle(true) : kErrorBoxStyle);
}

// Shows a warning from kWarnings and returns ShowMessageBox's result. askOkCancel goes straight
// into NoticeBoxStyle, so the caller decides whether the same text appears as a notice or as an
// OK/Cancel question.
int ErrCodeShowWarning(unsigned short code, bool askOkCancel) {
    // The lookup uses kWarningTable only, so an error or confirmation code passed here is not
    // looked up in the other tables.
    const NumberedMessage& message = kWarningTable.Get(code);
    return ShowMessageBox(message.title, message.text, NoticeBoxStyle(askOkCancel));
}

// Shows a confirmation from kConfirmations and returns ShowMessageBox's result. Unlike the other
// two functions, it takes no style choice: every confirmation uses kQuestionBoxStyle.
int ErrCodeAskConfirm(unsigned short code) {
    const NumberedMessage& message = kConfirmationTable.Get(code);
    return ShowMessageBox(message.title, message.text, kQuestionBoxStyle);
}

// Reads none of the tables. The number and subject go straight to ShowSystemErrorMessage, so the
// wording shown comes from that function alone.
void ErrCodeShowSystemError(unsigned long systemError, const char* subject) {
    ShowSystemErrorMessage(systemError, subject);
}

namespace {
// Adapter for FileReadErrors. Default arguments are not part of a function's type, so a pointer to
// ErrCodeShowError itself could not be called with a code alone. This wrapper takes only the code
// and leaves the other two parameters to the declaration's defaults.
void ShowFileReadError(unsigned short code) { ErrCodeShowError(code); }
}  // namespace

// Pairs the open-failure and close-failure codes with ShowFileReadError. Whoever holds this value
// reports either failure through the callback, which ends in ErrCodeShowError. kErrFileRead and
// kErrFileWrite are not part of it.
const FileReadErrors kFileReadErrors = {kErrFileOpen, kErrFileClose, ShowFileReadError};

}  // namespace torvane
