// The vehicle document: fields, construction and clearing, units, the
// preset choices of the popup menus, driving styles, views and commands.
// Validation and the run are in QuilletDocRun.cpp, the vehicle file in
// QuilletDocFile.cpp and the engine import in QuilletDocImport.cpp.
#include "quillet/document/QuilletDoc.h"

#include <algorithm>

#include "common/DocumentSerial.h"
#include "quillet/document/Iterator.h"
#include "quillet/document/QuilletCommands.h"
#include "quillet/document/QuilletDocFields.h"
#include "quillet/document/SimInterface.h"
#include "quillet/document/VehicleChoiceTable.h"
#include "quillet/services/ErrCode.h"
#include "quillet/services/QuilletProfile.h"

namespace quillet {

static const char kAssertModule[] = "QuilletDoc.cpp";

namespace {

// Redline accepts 1..14500 rpm. Launch and shift rpms share the same 14500 top but start at 100.
const float kDrivingRpmMin = 1.0f;
const float kDrivingRpmMax = 14500.0f;

// Set only by OnNewDocument. Cleared by the destructor when it points at that document, and by
// QuilletDocClearLastCreated.
CQuilletDoc* g_lastCreated = nullptr;

// The command ranges the constructor checks against the choice table.
const UINT kChoiceRanges[][2] = {
    {kCmdVehicleClassFirst, kCmdVehicleClassLast},
    {kCmdEngineClassFirst, kCmdEngineClassLast},
    {kCmdDriveWheelsFirst, kCmdDriveWheelsLast},
    {kCmdManualTransFirst, kCmdManualTransLast},
    {kCmdAutomaticTransFirst, kCmdAutomaticTransLast},
    {kCmdShiftTypeFirst, kCmdShiftTypeLast},
    {kCmdCouplingFirst, kCmdCouplingLast},
    {kCmdRearAxleFirst, kCmdRearAxleLast},
    {kCmdPrimaryRatioFirst, kCmdPrimaryRatioLast},
    {kCmdAutomobileFirst, kCmdAutomobileLast},
    {kCmdEngineFirst, kCmdEngineLast},
    {kCmdJetEngineFirst, kCmdJetEngineLast},
    {kCmdTireFirst, kCmdTireLast},
    {kCmdDrivingStyleFirst, kCmdDrivingStyleLast},
    {kCmdWeatherFirst, kCmdWeatherLast},
};

// The placeholder name is what a jet's empty drivetrain parts show. The custom name is used when a
// custom engine's description is left blank.
const char kPlaceholderName[] = "***";
const char kCustomName[] = "Custom";

// A choice stored into its part-type field.
void SetChoice(CPartTypeSpec& field, const VehicleChoiceRow& row) {
    // The row's choice index becomes the field's value, and its name becomes the shown type name.
    // A false return from SetType trips the assertion.
    APP_ASSERT(field.SetType(row.choiceIndex, row.name));
}

// Float columns of a choice row.
enum VehicleColumn { kVehicleWeight, kVehicleWheelbase, kVehicleDrive, kVehicleWeightPercent,
                     kVehicleFrontalArea, kVehicleDrag };
// Each enum gives the positions of one menu's values within a choice row's values array. A tire
// row, for example, keeps diameter, width, growth and traction at 0..3.
enum JetColumn { kJetThrust, kJetWeight };
enum ConverterColumn { kConverterStall, kConverterMultiplier, kConverterSlippage };
enum TireColumn { kTireDiameter, kTireWidth, kTireGrowth, kTireTraction };
// The redline and shift factors are added to 1 and then multiplied by the peak-power rpm. The
// launch factor multiplies that rpm directly; rollout and shift time are used as stored.
enum StyleColumn { kStyleRedlineFactor, kStyleShiftFactor, kStyleLaunchFactor, kStyleRollout,
                   kStyleShiftTime };
enum WeatherColumn { kWeatherBarometer, kWeatherHumidity, kWeatherElevation, kWeatherWind,
                     kWeatherTemperature };
// Transmission rows keep up to six gear ratios in columns 0..5, so the gear count follows in
// column 6. A four-speed fills columns 0..3 and stores 4 here.
const int kGearCountColumn = 6;

}  // namespace

IMPLEMENT_DYNCREATE(CQuilletDoc, CDocument)

BEGIN_MESSAGE_MAP(CQuilletDoc, CDocument)
    ON_COMMAND_RANGE(kCmdVehicleClassFirst, kCmdVehicleClassLast, OnVehicleClassChoice)
    ON_COMMAND_RANGE(kCmdEngineClassFirst, kCmdEngineClassLast, OnEngineClassChoice)
    ON_COMMAND_RANGE(kCmdDriveWheelsFirst, kCmdDriveWheelsLast, OnDriveWheelsChoice)
    ON_COMMAND_RANGE(kCmdShiftTypeFirst, kCmdShiftTypeLast, OnShiftTypeChoice)
    ON_COMMAND_RANGE(kCmdCouplingFirst, kCmdCouplingLast, OnCouplingChoice)
    ON_COMMAND_RANGE(kCmdAutomobileFirst, kCmdAutomobileLast, OnAutomobileChoice)
    ON_COMMAND_RANGE(kCmdEngineFirst, kCmdEngineLast, OnEngineChoice)
    ON_COMMAND_RANGE(kCmdJetEngineFirst, kCmdJetEngineLast, OnJetEngineChoice)
    ON_COMMAND_RANGE(kCmdManualTransFirst, kCmdManualTransLast, OnManualTransChoice)
    ON_COMMAND_RANGE(kCmdAutomaticTransFirst, kCmdAutomaticTransLast, OnAutomaticTransChoice)
    ON_COMMAND_RANGE(kCmdRearAxleFirst, kCmdRearAxleLast, OnRearAxleChoice)
    ON_COMMAND_RANGE(kCmdPrimaryRatioFirst, kCmdPrimaryRatioLast, OnPrimaryRatioChoice)
    ON_COMMAND_RANGE(kCmdTireFirst, kCmdTireLast, OnTireChoice)
    ON_COMMAND_RANGE(kCmdDrivingStyleFirst, kCmdDrivingStyleLast, OnDrivingStyleChoice)
    ON_COMMAND_RANGE(kCmdWeatherFirst, kCmdWeatherLast, OnWeatherChoice)
    ON_COMMAND(kCmdRun, OnRun)
    ON_COMMAND(kCmdAutoRun, OnAutoRun)
    ON_UPDATE_COMMAND_UI(kCmdAutoRun, OnUpdateAutoRun)
    ON_COMMAND(kCmdEighthMile, OnEighthMile)
    ON_COMMAND(kCmdQuarterMile, OnQuarterMile)
    ON_UPDATE_COMMAND_UI(kCmdEighthMile, OnUpdateEighthMile)
    ON_UPDATE_COMMAND_UI(kCmdQuarterMile, OnUpdateQuarterMile)
    ON_COMMAND(kCmdUnitsEnglish, OnUnitsEnglish)
    ON_COMMAND(kCmdUnitsMetric, OnUnitsMetric)
    ON_UPDATE_COMMAND_UI(kCmdUnitsEnglish, OnUpdateUnitsEnglish)
    ON_UPDATE_COMMAND_UI(kCmdUnitsMetric, OnUpdateUnitsMetric)
    ON_COMMAND(kCmdClearComponents, OnClearComponents)
    ON_COMMAND(kCmdFilePrint, OnFilePrint)
    ON_COMMAND(kCmdFilePrintPreview, OnFilePrintPreview)
    ON_COMMAND(kCmdQuickIterator, OnQuickIterator)
    ON_COMMAND(kCmdProIterator, OnProIterator)
    ON_COMMAND(kCmdIterator, OnIterator)
    ON_COMMAND(kCmdTractionCalculator, OnTractionCalculator)
    ON_UPDATE_COMMAND_UI(kCmdTractionCalculator, OnUpdateTractionCalculator)
    ON_COMMAND(kCmdExportFile, OnExportFile)
    ON_COMMAND(kCmdImportEngineFile, OnImportEngineFile)
END_MESSAGE_MAP()

CQuilletDoc::CQuilletDoc()
    : vehicleType("Vehicle Type", 1, 41),
      vehicleClass("Vehicle Classification Type", 1, 2),
      weight("Vehicle Weight", kUnitPound, 100.0f, 99999.0f, kUnitPound, 1.0f),
      wheelbase("Vehicle Wheelbase", kUnitInch, 40.0f, 500.0f, kUnitMm, 25.4f),
      driveType("Drive Type", 1, 2),
      drivingWeight("Weight % Distribution on Driving Wheels", kUnitPercent, 1.0f, 99.0f,
                      kUnitPercent, 1.0f),
      frontalArea("Vehicle Frontal Area", kUnitSquareFoot, 1.0f, 99.0f, kUnitSquareMetre,
                    0.092903f),
      dragCoefficient("Aerodynamic Drag Coefficient", kUnitCoefficient, 0.0f, 0.99f,
                        kUnitCoefficient, 1.0f),
      engineType("Engine Type", 1, 36),
      engineClass("Engine class type", 1, 2),
      displacement("Engine Displacement Volume", kUnitCubicInch, 5.0f, 1500.0f, kUnitCc,
                     16.38706f),
      rocketThrust("Rocket Thrust", kUnitPound, 1.0f, 125000.0f, kUnitPound, 1.0f),
      rocketWeight("Rocket Weight", kUnitPound, 1.0f, 125000.0f, kUnitPound, 1.0f),
      transmissionType("Transmission Type", 1, 69),
      shiftType("Shift Type", 1, 3),
      gearCount("Number of Transmission Gears", 1, 6),
      couplingType("Transmission Coupling Type", 1, 9),
      converterStall("Converter Stall Speed", kUnitRpm, 1000.0f, 8000.0f, kUnitRpm, 1.0f),
      converterMultiplier("Converter Torque Multiplier", kUnitFactor, 1.1f, 4.0f, kUnitFactor,
                            1.0f),
      converterSlippage("Converter Slippage", kUnitPercent, 1.0f, 30.0f, kUnitPercent, 1.0f),
      gearRatio{
          CFloatPtSpec("First Gear Ratio", kUnitRatio, 0.5f, 9.99f, kUnitRatio, 1.0f),
          CFloatPtSpec("Second Gear Ratio", kUnitRatio, 0.5f, 9.99f, kUnitRatio, 1.0f),
          CFloatPtSpec("Third Gear Ratio", kUnitRatio, 0.5f, 9.99f, kUnitRatio, 1.0f),
          CFloatPtSpec("Fourth Gear Ratio", kUnitRatio, 0.5f, 9.99f, kUnitRatio, 1.0f),
          CFloatPtSpec("Fifth Gear Ratio", kUnitRatio, 0.5f, 9.99f, kUnitRatio, 1.0f),
          CFloatPtSpec("Sixth Gear Ratio", kUnitRatio, 0.5f, 9.99f, kUnitRatio, 1.0f),
      },
      rearAxleRatio("Rear-Axle Gear Ratio", kUnitRatio, 0.5f, 9.99f, kUnitRatio, 1.0f),
      primaryRatio("Motorcycle Primary Gear Ratio", kUnitRatio, 0.5f, 9.99f, kUnitRatio, 1.0f),
      tireType("Tire Type", 1, 10),
      wheelWidth("Driving Wheel Width", kUnitInch, 2.5f, 30.0f, kUnitMm, 25.4f),
      tractionCoefficient("Traction Coefficient", kUnitCoefficient, 0.5f, 6.0f,
                            kUnitCoefficient, 1.0f),
      tireGrowth("Tire Growth Factor", kUnitFactor, 0.0f, 30.0f, kUnitFactor, 1.0f),
      tireDiameter("Driving Tire Static Diameter", kUnitInch, 12.0f, 40.0f, kUnitMm, 25.4f),
      drivingStyle("Driving Style", 1, 4),
      redline("Redline RPM", kUnitRpm, kDrivingRpmMin, kDrivingRpmMax, kUnitRpm, 1.0f),
      shiftTime("Shift Time", kUnitSecond, 0.0f, 9.999f, kUnitSecond, 1.0f),
      rollout("Rollout Distance", kUnitInch, 0.0f, 18.0f, kUnitMm, 25.4f),
      launchRpm("Launch RPM", kUnitRpm, 100.0f, kDrivingRpmMax, kUnitRpm, 1.0f),
      shiftRpm{
          CFloatPtSpec("First to Second Gear Shift RPM", kUnitRpm, 100.0f, kDrivingRpmMax,
                       kUnitRpm, 1.0f),
          CFloatPtSpec("Second to Third Gear Shift RPM", kUnitRpm, 100.0f, kDrivingRpmMax,
                       kUnitRpm, 1.0f),
          CFloatPtSpec("Third to Fourth Gear Shift RPM", kUnitRpm, 100.0f, kDrivingRpmMax,
                       kUnitRpm, 1.0f),
          CFloatPtSpec("Fourth to Fifth Gear Shift RPM", kUnitRpm, 100.0f, kDrivingRpmMax,
                       kUnitRpm, 1.0f),
          CFloatPtSpec("Fifth to Sixth Gear Shift RPM", kUnitRpm, 100.0f, kDrivingRpmMax,
                       kUnitRpm, 1.0f),
      },
      weather("Weather Conditions", 1, 8),
      barometer("Barometric Pressure", kUnitInHg, 0.0f, 100.0f, kUnitInHg, 1.0f),
      humidity("Humidity", kUnitPercent, 0.0f, 100.0f, kUnitPercent, 1.0f),
      elevation("Elevation above Sea Level", kUnitFoot, -2000.0f, 30000.0f, kUnitMetre,
                  0.3048f),
      wind("Wind Speed", kUnitMph, -200.0f, 200.0f, kUnitMph, 1.0f),
      temperature("Temperature", -50.0f, 180.0f),
      notes("Notes") {
    // Each document gets its own serial. QuilletDocIsOpen compares it, so a later document that
    // lands at the same address is not taken for this one.
    serial_ = NextDocumentSerial();
    // Every menu range must cover adjacent table rows with consecutive ids. That way each id the
    // message map's ranges deliver finds a row, and first + index - 1 reaches the right one.
    for (const UINT* range : kChoiceRanges) CheckChoiceRange(range[0], range[1]);
    // A new document starts as a cleared vehicle with the first class choices, in English units.
    ClearVehicle();
}

CQuilletDoc::~CQuilletDoc() {
    // The main frame drops what it holds of this document.
    if (WasFormViewRegistered())
        QuilletDocHost().PostToMainFrame(kMsgDocumentDestroyed, reinterpret_cast<WPARAM>(this));
    sweeps_.Delete();
    // Keeps QuilletDocGetLastCreated from returning a destroyed document.
    if (g_lastCreated == this) g_lastCreated = nullptr;
}

// ---------------------------------------------------------------- State

void CQuilletDoc::ClearVehicle() {
    VisitFields(*this, [](CSimSpec& field) { field.Clear(); });
    // Peaks cleared, 10 rows from 2000 to 6500 rpm, entry mode 0.
    powerCurve.SetDefaults();
    sweeps_.Delete();
    // The class fields were just cleared, so the confirmation checks in these handlers ask
    // nothing. Each handler also commits an open editor.
    OnVehicleClassChoice(kCmdVehicleClassFirst);
    OnEngineClassChoice(kCmdEngineClassFirst);
    OnDriveWheelsChoice(kCmdDriveWheelsFirst);
    // English units; the fields just cleared get the base system.
    SetUnits(0);
    autoRun_ = true;
    results_.Clear();
}

void CQuilletDoc::CopyVehicleTo(CQuilletDoc* dest) const {
    // dest must be another document; null and self both fail the assertion.
    APP_ASSERT(dest != nullptr && dest != this);
    dest->SetTitle(GetTitle());
    VisitFieldPairs(*this, *dest, [](const auto& from, auto& to) { to = from; });
    dest->powerCurve = powerCurve;
    dest->raceLength_ = raceLength_;
    // The run results travel with the vehicle, so dest shows the same run without running it.
    dest->results_ = results_;
    dest->units_ = units_;
    dest->autoRun_ = autoRun_;
}

// 0 selects English, and any other value selects metric. Every float field left out of the list
// has the same unit and factor 1 in both systems. Temperature has its own switch.
void CQuilletDoc::SetUnits(int metric) {
    units_ = metric;
    const bool base = metric == 0;
    for (CFloatPtSpec* field :
         {&weight, &wheelbase, &frontalArea, &displacement, &rocketThrust,
          &rocketWeight, &converterStall, &wheelWidth, &tireDiameter, &rollout,
          &barometer, &elevation, &wind}) {
        field->SetUnitSystem(base);
    }
    temperature.SetEnglishUnits(base);
}

void CQuilletDoc::SetRaceLength(int feet) {
    // Only the eighth mile (660 ft) and the quarter mile (1320 ft) are accepted.
    APP_ASSERT(feet == 660 || feet == 1320);
    raceLength_ = feet;
}

bool CQuilletDoc::IsJet() const { return engineClass.GetValue() == kEngineClassJet; }

bool CQuilletDoc::IsMotorcycle() const { return vehicleClass.GetValue() == kClassMotorcycle; }

// The custom style is excluded because ApplyDrivingStyle takes only styles below
// kDrivingStyleCustom.
bool CQuilletDoc::HasPresetDrivingStyle() const {
    return drivingStyle.IsSet() && drivingStyle.GetValue() != kDrivingStyleCustom;
}

// --------------------------------------------------------------- Choices

const VehicleChoiceRow& CQuilletDoc::FindChoiceRow(UINT commandId) {
    const VehicleChoiceRow* row = FindVehicleChoiceRow(commandId);
    // Every id passed here must appear in the choice table.
    APP_ASSERT(row != nullptr);
    return *row;
}

// Looks up both ends, then walks the table rows between them in memory, asserting each id is one
// more than the row before. For example, 33330 and 33331 must sit in adjacent rows.
void CQuilletDoc::CheckChoiceRange(UINT firstId, UINT lastId) {
    const VehicleChoiceRow* first = &FindChoiceRow(firstId);
    const VehicleChoiceRow* last = &FindChoiceRow(lastId);
    APP_ASSERT(first <= last);
    for (const VehicleChoiceRow* row = first; row < last; ++row)
        APP_ASSERT(row[1].commandId == row[0].commandId + 1);
}

void CQuilletDoc::CommitOpenEditor() {
    // With no editor open nothing happens here: views are not refreshed, unlike
    // CommitEditorOrRefresh.
    if (QuilletDocHost().IsEditorOpen()) QuilletDocHost().PostCommitToOpenEditor();
}

bool CQuilletDoc::ConfirmClassChange(int newClass) {
    // No question is asked when no class is set yet or the class stays the same. Otherwise the
    // user is asked the automobile or motorcycle question, and only IDOK proceeds.
    if (!vehicleClass.IsSet() || vehicleClass.GetValue() == newClass) return true;
    const unsigned short question =
        newClass == kClassAutomobile ? kConfirmAutomobile : kConfirmMotorcycle;
    return ErrCodeAskConfirm(question) == IDOK;
}

void CQuilletDoc::SetVehicleClass(int classIndex) {
    // Choice index 1 maps to id 33330 and index 2 to id 33331.
    SetChoice(vehicleClass, FindChoiceRow(kCmdVehicleClassFirst + classIndex - 1));
    // As kConfirmAutomobile tells the user: an automobile has no primary ratio.
    if (classIndex == kClassAutomobile) primaryRatio.Clear();
}

void CQuilletDoc::OnVehicleClassChoice(UINT id) {
    const VehicleChoiceRow& row = FindChoiceRow(id);
    // Declining keeps the old class, but an open editor is still committed.
    if (ConfirmClassChange(row.choiceIndex)) SetVehicleClass(row.choiceIndex);
    CommitOpenEditor();
}

bool CQuilletDoc::ConfirmEngineClassChange(int newClass) {
    // Only a switch from piston to jet is asked about. Jet to piston, or a first choice, proceeds
    // at once.
    const bool pistonToJet = engineClass.IsSet() &&
                             engineClass.GetValue() == kEngineClassIC &&
                             newClass == kEngineClassJet;
    return !pistonToJet || ErrCodeAskConfirm(kConfirmJetPropulsion) == IDOK;
}

void CQuilletDoc::SetEngineClass(int classIndex) {
    SetChoice(engineClass, FindChoiceRow(kCmdEngineClassFirst + classIndex - 1));
    ApplyEngineClassPlaceholders();
}

void CQuilletDoc::ApplyEngineClassPlaceholders() {
    const struct {
        CPartTypeSpec& field;
        int placeholder;
    } parts[] = {{transmissionType, kTransmissionPlaceholder},
                 {shiftType, kShiftPlaceholder},
                 {couplingType, kCouplingPlaceholder},
                 {tireType, kTirePlaceholder}};
    // For a jet, empty transmission, shift, coupling and tire fields get their placeholder index
    // and the placeholder name, and set fields are kept. Otherwise only fields holding the
    // placeholder are cleared, so real choices survive switching back and forth.
    for (const auto& part : parts) {
        if (IsJet()) {
            if (!part.field.IsSet()) part.field.SetType(part.placeholder, kPlaceholderName);
        } else if (part.field.IsSet() && part.field.GetValue() == part.placeholder) {
            part.field.Clear();
        }
    }
}

void CQuilletDoc::OnEngineClassChoice(UINT id) {
    const VehicleChoiceRow& row = FindChoiceRow(id);
    if (ConfirmEngineClassChange(row.choiceIndex)) {
        SetEngineClass(row.choiceIndex);
        // The engine type keeps its choice index but takes the engine-class row's name.
        if (engineType.IsSet()) engineType.SetType(engineType.GetValue(), row.name);
    }
    CommitOpenEditor();
}

void CQuilletDoc::OnDriveWheelsChoice(UINT id) {
    SetChoice(driveType, FindChoiceRow(id));
    CommitOpenEditor();
}

void CQuilletDoc::OnShiftTypeChoice(UINT id) {
    SetChoice(shiftType, FindChoiceRow(id));
    CommitOpenEditor();
}

void CQuilletDoc::OnCouplingChoice(UINT id) {
    const VehicleChoiceRow& row = FindChoiceRow(id);
    // A jet's placeholder is no converter to give up.
    const int coupling = couplingType.GetValue();
    // The question is asked only when a real converter is replaced by the clutch. An unset
    // coupling, a clutch or a jet placeholder switches without asking.
    const bool converterToClutch = couplingType.IsSet() && coupling != kCouplingClutch &&
                                   coupling != kCouplingPlaceholder &&
                                   row.choiceIndex == kCouplingClutch;
    if (!converterToClutch || ErrCodeAskConfirm(kConfirmClutch) == IDOK) {
        SetChoice(couplingType, row);
        // A clutch clears the converter fields. A converter takes stall, multiplier and slippage
        // from its row.
        if (row.choiceIndex == kCouplingClutch) {
            converterStall.Clear();
            converterMultiplier.Clear();
            converterSlippage.Clear();
        } else {
            SetBaseValue(converterStall, row.values[kConverterStall]);
            SetBaseValue(converterMultiplier, row.values[kConverterMultiplier]);
            SetBaseValue(converterSlippage, row.values[kConverterSlippage]);
        }
        SetUnits(units_);
        // The launch rpm of a preset style depends on the coupling: peak rpm times the launch
        // factor for a clutch, the stall speed for a converter.
        ReapplyDrivingStyle();
    }
    CommitOpenEditor();
}

void CQuilletDoc::OnAutomobileChoice(UINT id) {
    const VehicleChoiceRow& row = FindChoiceRow(id);
    if (ConfirmClassChange(kClassAutomobile)) {
        SetChoice(vehicleType, row);
        // SetVehicleClass also clears the primary ratio.
        SetVehicleClass(kClassAutomobile);
        SetBaseValue(weight, row.values[kVehicleWeight]);
        SetBaseValue(wheelbase, row.values[kVehicleWheelbase]);
        // The drive column holds the drive-wheels choice index as a float. For example, 2 reaches
        // id 33335.
        const int drive = static_cast<int>(row.values[kVehicleDrive]);
        SetChoice(driveType, FindChoiceRow(kCmdDriveWheelsFirst + drive - 1));
        SetBaseValue(drivingWeight, row.values[kVehicleWeightPercent]);
        SetBaseValue(frontalArea, row.values[kVehicleFrontalArea]);
        SetBaseValue(dragCoefficient, row.values[kVehicleDrag]);
        SetUnits(units_);
    }
    CommitOpenEditor();
}

void CQuilletDoc::OnEngineChoice(UINT id) {
    // The custom-engine id is also the last id of the engine range. The range's other 21 ids are
    // presets.
    if (id == kCmdCustomEngine) {
        // The editor opens with the current engine name, or with the custom name when no engine is
        // set.
        CString description = engineType.IsSet() ? engineType.GetTypeName() : kCustomName;
        // Only when the editor returns true is the trimmed description stored as the custom
        // engine's name, with a blank name becoming the custom name. A false return leaves the
        // engine type as it was.
        if (QuilletDocHost().EditPowerCurve(powerCurve, description)) {
            description.Trim();
            if (description.IsEmpty()) description = kCustomName;
            engineType.SetType(kEngineTypeCustom, description);
            SetEngineClass(kEngineClassIC);
            SetModifiedFlag();
        }
    } else {
        const VehicleChoiceRow& row = FindChoiceRow(id);
        SetChoice(engineType, row);
        SetEngineClass(kEngineClassIC);
        // Preset rows keep the displacement in column 0.
        SetBaseValue(displacement, row.values[0]);
        powerCurve.LoadPresetEngine(row.choiceIndex);
    }
    // Runs after both branches, including a cancelled editor.
    AfterEngineChange();
}

void CQuilletDoc::AfterEngineChange() {
    // A redline, launch or shift rpm above the new table's top shows the error and clears all of
    // those rpms. This happens before ReapplyDrivingStyle, so a preset style refills them within
    // the new table.
    if (!CheckRpmAgainstCurve()) {
        ErrCodeShowError(kErrCurveBelowDrivingRpms);
        ResetDrivingRpms();
    }
    // Leaving jet power drops the rocket values and clears the placeholder parts.
    if (!IsJet()) {
        rocketThrust.Clear();
        rocketWeight.Clear();
        ApplyEngineClassPlaceholders();
    }
    ReapplyDrivingStyle();
    SetUnits(units_);
    CommitEditorOrRefresh();
}

void CQuilletDoc::CommitEditorOrRefresh() {
    // With an editor open, only the commit is posted. Otherwise the barometer is updated and the
    // views are refreshed here.
    if (QuilletDocHost().IsEditorOpen()) {
        QuilletDocHost().PostCommitToOpenEditor();
    } else {
        UpdateBarometerFromElevation();
        RefreshAllViews();
    }
}

void CQuilletDoc::ResetDrivingRpms() {
    redline.Clear();
    launchRpm.Clear();
    // Only the rpm fields are cleared; shift time and rollout stay as they are.
    for (CFloatPtSpec& shift : shiftRpm) shift.Clear();
}

void CQuilletDoc::OnJetEngineChoice(UINT id) {
    const VehicleChoiceRow& row = FindChoiceRow(id);
    if (ConfirmEngineClassChange(kEngineClassJet)) {
        SetChoice(engineType, row);
        SetEngineClass(kEngineClassJet);
        SetBaseValue(rocketThrust, row.values[kJetThrust]);
        SetBaseValue(rocketWeight, row.values[kJetWeight]);
        SetUnits(units_);
    }
    CommitOpenEditor();
}

void CQuilletDoc::OnManualTransChoice(UINT id) { SetTransmission(id, kShiftSyncromesh); }

void CQuilletDoc::OnAutomaticTransChoice(UINT id) { SetTransmission(id, kShiftPlanetary); }

// The shift type comes from the caller: synchromesh for a manual box, planetary for an automatic
// one. The style is applied again because the number of shift rpms it sets follows the gear count.
void CQuilletDoc::SetTransmission(UINT id, int shiftTypeIndex) {
    const VehicleChoiceRow& row = FindChoiceRow(id);
    SetChoice(transmissionType, row);
    SetChoice(shiftType, FindChoiceRow(kCmdShiftTypeFirst + shiftTypeIndex - 1));
    ApplyGearSet(row);
    ReapplyDrivingStyle();
    CommitOpenEditor();
}

void CQuilletDoc::ApplyGearSet(const VehicleChoiceRow& row) {
    // All six ratios are cleared first, so fewer gears leave no stale ratios. A four-speed, for
    // example, sets ratios 0..3 and clears ratios 4 and 5.
    const int gears = static_cast<int>(row.values[kGearCountColumn]);
    gearCount.SetValue(gears);
    for (int k = 0; k < kGearFieldCount; ++k) {
        gearRatio[k].Clear();
        if (k < gears) SetBaseValue(gearRatio[k], row.values[k]);
    }
}

void CQuilletDoc::OnRearAxleChoice(UINT id) {
    // Rear-axle rows keep the ratio in column 0.
    SetBaseValue(rearAxleRatio, FindChoiceRow(id).values[0]);
    CommitOpenEditor();
}

void CQuilletDoc::OnPrimaryRatioChoice(UINT id) {
    // Only a motorcycle has a primary drive; the menu offers it to nothing else.
    if (IsMotorcycle()) SetBaseValue(primaryRatio, FindChoiceRow(id).values[0]);
    CommitOpenEditor();
}

void CQuilletDoc::OnTireChoice(UINT id) {
    const VehicleChoiceRow& row = FindChoiceRow(id);
    SetChoice(tireType, row);
    SetBaseValue(tireDiameter, row.values[kTireDiameter]);
    SetBaseValue(wheelWidth, row.values[kTireWidth]);
    SetBaseValue(tireGrowth, row.values[kTireGrowth]);
    SetBaseValue(tractionCoefficient, row.values[kTireTraction]);
    SetUnits(units_);
    CommitOpenEditor();
}

void CQuilletDoc::OnDrivingStyleChoice(UINT id) {
    const VehicleChoiceRow& row = FindChoiceRow(id);
    SetChoice(drivingStyle, row);
    ApplyDrivingStyle(row.choiceIndex);
    CommitOpenEditor();
}

void CQuilletDoc::OnWeatherChoice(UINT id) {
    const VehicleChoiceRow& row = FindChoiceRow(id);
    SetChoice(weather, row);
    SetBaseValue(barometer, row.values[kWeatherBarometer]);
    SetBaseValue(humidity, row.values[kWeatherHumidity]);
    SetBaseValue(elevation, row.values[kWeatherElevation]);
    SetBaseValue(wind, row.values[kWeatherWind]);
    SetBaseValue(temperature, row.values[kWeatherTemperature]);
    SetUnits(units_);
    CommitOpenEditor();
}

void CQuilletDoc::ReapplyDrivingStyle() {
    // An unset or custom style leaves the driving fields as they were entered.
    if (HasPresetDrivingStyle()) ApplyDrivingStyle(drivingStyle.GetValue());
}

void CQuilletDoc::ApplyDrivingStyle(int style) {
    // Only preset styles below kDrivingStyleCustom are accepted.
    APP_ASSERT(style >= 1 && style < kDrivingStyleCustom);
    const VehicleChoiceRow& row = FindChoiceRow(kCmdDrivingStyleFirst + style - 1);
    const CFloatPtSpec& peakRpm = powerCurve.PeakPowerRpm();
    const bool hasPeak = peakRpm.IsSet();
    const float peak = peakRpm.GetValue();
    // Rpms from the style stay within the power table when it can tell.
    const bool hasTable = powerCurve.IsValid();
    const float tableTop = hasTable ? powerCurve.GetMaxRpm() : 0.0f;
    // For example, a peak of 6000 rpm and a redline factor of 0.1 give 6600 rpm. With a table top
    // of 6500, the redline becomes 6500.
    const auto withinTable = [hasTable, tableTop](float rpm) {
        return hasTable ? std::min(rpm, tableTop) : rpm;
    };

    // Everything is cleared first, so a missing peak, coupling or gear count, or a value outside
    // its limits, leaves the field unset rather than stale.
    redline.Clear();
    shiftTime.Clear();
    rollout.Clear();
    launchRpm.Clear();
    for (CFloatPtSpec& shift : shiftRpm) shift.Clear();

    // A value beyond a field's limits (a peak above about 12600 rpm without
    // a table to limit it) leaves the field unset.
    if (hasPeak) StoreIfInRange(redline, withinTable(peak * (1.0f + row.values[kStyleRedlineFactor])));
    if (couplingType.IsSet()) {
        if (couplingType.GetValue() == kCouplingClutch) {
            if (hasPeak)
                StoreIfInRange(launchRpm, withinTable(peak * row.values[kStyleLaunchFactor]));
            SetBaseValue(shiftTime, row.values[kStyleShiftTime]);
        } else if (converterStall.IsSet()) {
            StoreIfInRange(launchRpm, converterStall.GetValue());
        }
    }
    if (gearCount.IsSet() && hasPeak) {
        // Every shift field that is set gets the same rpm. The number of fields set is the smaller
        // of the gear count and kShiftFieldCount.
        const int shifts = std::min(gearCount.GetValue(), kShiftFieldCount);
        for (int k = 0; k < shifts; ++k)
            StoreIfInRange(shiftRpm[k], withinTable(peak * (1.0f + row.values[kStyleShiftFactor])));
    }
    // Rollout comes from the style whether or not a peak, coupling or gear count is known.
    SetBaseValue(rollout, row.values[kStyleRollout]);
    SetUnits(units_);
}

bool CQuilletDoc::CheckRpmAgainstCurve() const {
    // An invalid table has no top to compare against, so every rpm passes. Unset rpm fields are
    // ignored.
    if (!powerCurve.IsValid()) return true;
    const float top = powerCurve.GetMaxRpm();
    const auto above = [top](const CFloatPtSpec& rpm) { return rpm.IsSet() && rpm.GetValue() > top; };
    // For example, with a table top of 6500, a redline of 7000 fails.
    if (above(redline) || above(launchRpm)) return false;
    return std::none_of(std::begin(shiftRpm), std::end(shiftRpm), above);
}

// ---------------------------------------------------------------- Views

ChartViewList CQuilletDoc::ChartViews() const {
    ChartViewList views = {};
    // One entry is filled for each graph place, from 0 to kChartViewCount - 1.
    for (int place = 0; place < kChartViewCount; ++place) views[place] = GetChartView(place);
    return views;
}

void CQuilletDoc::RefreshAllViews() {
    UpdateAllViews(nullptr, 0);
    // The time slip is repainted by the main frame through a posted message, after the document's
    // views have been updated.
    QuilletDocHost().PostToMainFrame(kMsgRepaintTimeSlip, 0);
}

// ------------------------------------------------------------- Commands

BOOL CQuilletDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) return FALSE;
    // Only documents created through this path are recorded; the record is kept only when the base
    // class succeeds.
    g_lastCreated = this;
    return TRUE;
}

void CQuilletDoc::OnRun() {
    RunSimulation(true, true);
    RefreshAllViews();
}

void CQuilletDoc::OnAutoRun() { autoRun_ = !autoRun_; }

void CQuilletDoc::OnUpdateAutoRun(CCmdUI* cmdUI) { cmdUI->SetCheck(autoRun_ ? 1 : 0); }

void CQuilletDoc::OnEighthMile() {
    SetRaceLength(660);
    // The run follows at once, so its results match the new length.
    RunSimulation(false, true);
    RefreshAllViews();
}

void CQuilletDoc::OnQuarterMile() {
    SetRaceLength(1320);
    RunSimulation(false, true);
    RefreshAllViews();
}

void CQuilletDoc::OnUpdateEighthMile(CCmdUI* cmdUI) { cmdUI->SetCheck(raceLength_ == 660); }

void CQuilletDoc::OnUpdateQuarterMile(CCmdUI* cmdUI) { cmdUI->SetCheck(raceLength_ == 1320); }

void CQuilletDoc::OnUnitsEnglish() {
    SetUnits(0);
    RefreshAllViews();
}

void CQuilletDoc::OnUnitsMetric() {
    SetUnits(1);
    RefreshAllViews();
}

void CQuilletDoc::OnUpdateUnitsEnglish(CCmdUI* cmdUI) { cmdUI->SetCheck(units_ == 0); }

void CQuilletDoc::OnUpdateUnitsMetric(CCmdUI* cmdUI) { cmdUI->SetCheck(units_ == 1); }

void CQuilletDoc::OnClearComponents() {
    ClearVehicle();
    // ClearVehicle already left units_ at 0, so the vehicle ends in English units.
    SetUnits(units_);
    // A cleared vehicle counts as unmodified.
    SetModifiedFlag(FALSE);
    RefreshAllViews();
    // Every view is also invalidated, so it repaints in full.
    POSITION position = GetFirstViewPosition();
    while (position != nullptr) GetNextView(position)->Invalidate();
}

void CQuilletDoc::OnFilePrint() {
    // The form view of the frame routing the command prints. Such a form must exist.
    CQuilletFormViewLink* form = GetFormViewIn(CFrameWnd::GetRoutingFrame());
    APP_ASSERT(form != nullptr);
    form->DoFilePrint();
}

void CQuilletDoc::OnFilePrintPreview() {
    CQuilletFormViewLink* form = GetFormViewIn(CFrameWnd::GetRoutingFrame());
    APP_ASSERT(form != nullptr);
    form->DoFilePrintPreview();
}

// The iterator itself is left to the main frame, which receives this posted command.
void CQuilletDoc::OnIterator() { QuilletDocHost().PostToMainFrame(WM_COMMAND, kCmdIteratorNoOp); }

void CQuilletDoc::OnExportFile() { SimInterfaceExportFile(this); }

// --------------------------------------------------------- Document list

bool QuilletDocIsValid(const CQuilletDoc* doc) {
    // Only the application's first document template is searched. Every document in it is asserted
    // to be a CQuilletDoc.
    if (doc == nullptr || !AfxIsValidAddress(doc, sizeof(CQuilletDoc))) return false;
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return false;
    POSITION templates = app->GetFirstDocTemplatePosition();
    if (templates == nullptr) return false;
    const CDocTemplate* docTemplate = app->GetNextDocTemplate(templates);
    POSITION position = docTemplate->GetFirstDocPosition();
    while (position != nullptr) {
        const CDocument* open = docTemplate->GetNextDoc(position);
        APP_ASSERT(open->IsKindOf(RUNTIME_CLASS(CQuilletDoc)));
        if (open == doc) return true;
    }
    return false;
}

bool QuilletDocIsOpen(const CQuilletDoc* doc, int serial) {
    // Serial 0 is not a valid serial. The result is true only while doc is open and still carries
    // that serial.
    APP_ASSERT(serial != 0);
    return QuilletDocIsValid(doc) && doc->GetSerial() == serial;
}

CQuilletDoc* QuilletDocGetLastCreated() { return g_lastCreated; }

// Clears the record whichever document it points at.
void QuilletDocClearLastCreated() { g_lastCreated = nullptr; }

}  // namespace quillet
