// The engine document's component commands: each looks up its row of the
// component table and copies the row's values into the document's fields.
#include "torvane/document/ComponentMenuTable.h"
#include "torvane/document/TorvaneDoc.h"
#include "torvane/document/TorvaneDocHost.h"
#include "torvane/services/ErrCode.h"

namespace torvane {

static const char kAssertModule[] = "TorvaneDocComponents.cpp";

namespace {

// Maps the command id to a table index and returns that row. No check for an id without a row is
// made here.
const ComponentRow& RowOf(UINT commandId) {
    return GetComponentRow(TorvaneDocFindComponentRow(commandId));
}

// Table values are in the fields' base units.
void StoreBaseValue(CFloatPtSpec& field, float value) {
    field.SetValueInUnit(value, true);
}

void StorePart(CPartTypeSpec& field, int typeIndex, const char* name) {
    // A false return from SetType trips APP_ASSERT; the function reports nothing else to its
    // caller.
    const bool stored = field.SetType(typeIndex, name);
    APP_ASSERT(stored);
}

void StorePart(CPartTypeSpec& field, const ComponentRow& row) {
    StorePart(field, row.typeIndex, row.name);
}

// The name a custom-airflow head takes: the flow data's description, unless
// that is the name of a built-in head.
CString CustomHeadName(const CylHeadFlow& flow) {
    // The description is trimmed before the comparison, so surrounding spaces neither block a
    // match nor leave a blank name. For example, "  Race Port  " becomes "Race Port". A trimmed
    // text that is empty or equals any preset name 1..kPresetCount gives "Custom Airflow".
    CString name = flow.GetDescription();
    name.Trim();
    for (int type = 1; type <= CylHeadFlow::kPresetCount; ++type) {
        if (name == CylHeadFlow::GetPresetName(type)) return "Custom Airflow";
    }
    return name.IsEmpty() ? CString("Custom Airflow") : name;
}

}  // namespace

// Re-applies the current units mode after values were stored in base units. Unlike EndHeadCommand,
// it makes no RecomputeDerived or UpdateAllViews call of its own, whether or not an editor is
// open.
void CTorvaneDoc::EndComponentCommand() {
    SetUnitsMode(unitsMode_);
    if (TorvaneDocHost().IsEditorOpen()) TorvaneDocHost().PostCommitToOpenEditor();
}

void CTorvaneDoc::EndHeadCommand() {
    SetUnitsMode(unitsMode_);
    if (TorvaneDocHost().IsEditorOpen()) {
        TorvaneDocHost().PostCommitToOpenEditor();
        return;
    }
    RecomputeDerived();
    UpdateAllViews(nullptr);
}

// Declining ConfirmSpecChange leaves every field untouched. Otherwise one row sets the block part,
// bore, stroke and cylinder count together.
void CTorvaneDoc::OnShortBlock(UINT id) {
    if (!ConfirmSpecChange(shortBlockType)) return;
    const ComponentRow& row = RowOf(id);
    StorePart(shortBlockType, row);
    StoreBaseValue(bore, row.values[kBlockBore]);
    StoreBaseValue(stroke, row.values[kBlockStroke]);
    // The count is held as a float in the row and is truncated, so 8.0f gives 8.
    cylinders.SetValue(static_cast<int>(row.values[kBlockCylinders]));
    EndComponentCommand();
}

void CTorvaneDoc::OnCylinderHead(UINT id) {
    if (!ConfirmSpecChange(cylinderHeadType)) return;
    // Cancelling the airflow editor returns before anything changes. Only the preset branch clears
    // the airflow file and shows the three- or four-valve warning.
    if (id == kCmdCustomHead) {
        if (!TorvaneDocHost().EditAirflow(headFlow, airflowFile)) return;
        StorePart(cylinderHeadType, kHeadTypeCustom, CustomHeadName(headFlow));
        // A custom head switches automatic valve sizes off, which matches the menu item being
        // grayed for custom heads.
        autoValveSizes_ = false;
        SetValveCountsFromFlowData();
    } else {
        const int headType = RowOf(id).typeIndex;
        airflowFile.Clear();
        headFlow.LoadPreset(headType);
        StorePart(cylinderHeadType, headType, CylHeadFlow::GetPresetName(headType));
        SetValveCountsFromFlowData();
        WarnAboutValveCount();
    }
    EndHeadCommand();
}

void CTorvaneDoc::SetValveCountsFromFlowData() {
    // Custom flow data may lack valid counts: one valve each, as a flow file without them.
    const bool valid =
        headFlow.intake.valvesPerPort.IsValid() && headFlow.exhaust.valvesPerPort.IsValid();
    // If either port's count is invalid, both sides get 1, even the side whose count was valid.
    intakeValvesPerCylinder.SetValue(valid ? headFlow.GetIntakeValvesPerPort() : 1);
    exhaustValvesPerCylinder.SetValue(valid ? headFlow.GetExhaustValvesPerPort() : 1);
}

void CTorvaneDoc::WarnAboutValveCount() const {
    // The warnings depend on the total per cylinder. For example, 2 intake + 1 exhaust = 3 shows
    // the three-valve warning, 2 + 2 shows the four-valve one, and 1 + 1 shows none.
    const int valves = intakeValvesPerCylinder.GetValue() + exhaustValvesPerCylinder.GetValue();
    if (valves == 3) ErrCodeShowWarning(kWarnThreeValveHead);
    if (valves == 4) ErrCodeShowWarning(kWarnFourValveHead);
}

// Single-value rows keep their value in column 0. A false return means the change was declined, so
// callers skip their own side effects.
bool CTorvaneDoc::ApplyValueRow(CFloatPtSpec& field, UINT id) {
    if (!ConfirmSpecChange(field)) return false;
    StoreBaseValue(field, RowOf(id).values[0]);
    return true;
}

void CTorvaneDoc::OnIntakeValveDiameter(UINT id) {
    if (!ApplyValueRow(intakeValveDiameter, id)) return;
    // The automatic switch is turned off only after a value was actually stored. The lift commands
    // below follow the same order for automatic lift.
    autoValveSizes_ = false;
    EndComponentCommand();
}

void CTorvaneDoc::OnExhaustValveDiameter(UINT id) {
    if (!ApplyValueRow(exhaustValveDiameter, id)) return;
    autoValveSizes_ = false;
    EndComponentCommand();
}

void CTorvaneDoc::OnIntakeValveLift(UINT id) {
    if (!ApplyValueRow(cam.intakeLift, id)) return;
    cam.SetAutoValveLift(false);
    EndComponentCommand();
}

void CTorvaneDoc::OnExhaustValveLift(UINT id) {
    if (!ApplyValueRow(cam.exhaustLift, id)) return;
    cam.SetAutoValveLift(false);
    EndComponentCommand();
}

void CTorvaneDoc::OnCompressionRatio(UINT id) {
    if (ApplyValueRow(compressionRatio, id)) EndComponentCommand();
}

void CTorvaneDoc::OnInduction(UINT id) {
    // The induction row sets both flow and pressure drop. OnPressureDropChoice can later overwrite
    // the drop, and the last command wins.
    if (!ConfirmSpecChange(inductionFlow)) return;
    const ComponentRow& row = RowOf(id);
    StoreBaseValue(inductionFlow, row.values[kInductionFlow]);
    StoreBaseValue(pressureDrop, row.values[kInductionPressureDrop]);
    EndComponentCommand();
}

void CTorvaneDoc::OnManifold(UINT id) {
    if (!ConfirmSpecChange(manifoldType)) return;
    const ComponentRow& row = RowOf(id);
    StorePart(manifoldType, row);
    if (row.typeIndex == kManifoldIndividualRunner) ErrCodeShowWarning(kWarnIndividualRunner);
    // Choosing the forced-induction manifold while no exhaust system is set fills in the part from
    // the first exhaust row. A valid exhaust choice is kept.
    if (id == kCmdManifoldForcedInduction && !exhaustSystem.IsValid())
        StorePart(exhaustSystem, RowOf(kCmdExhaustFirst));
    EndComponentCommand();
}

void CTorvaneDoc::OnForcedInduction(UINT id) {
    if (!ConfirmSpecChange(forcedInductionType)) return;
    ApplyForcedInductionRow(id);
    EndComponentCommand();
}

void CTorvaneDoc::ApplyForcedInductionRow(UINT commandId) {
    const ComponentRow& row = RowOf(commandId);
    StorePart(forcedInductionType, row);
    // The kind codes are read from the row: 1 is turbo, 2 is centrifugal and 3 is Roots. The kind
    // is stored before the early return, so the "none" and custom rows also record it.
    const int kind = static_cast<int>(row.values[kBlowerKind]);
    forcedInductionKind_ = kind;
    // Every blower field is reset first, so fields the new kind doesn't use keep no values from
    // the previous blower. The "none" and custom rows stop right after this reset.
    ResetBlowerFields(kCompressorFieldCount);
    if (commandId == kCmdForcedInductionNone || commandId == kCmdCustomTurbo ||
        commandId == kCmdCustomCentrifugalBlower || commandId == kCmdCustomRootsBlower)
        return;
    const bool turbo = kind == 1, centrifugal = kind == 2, roots = kind == 3;
    StoreBaseValue(blowerFlowRate, row.values[kBlowerFlow]);
    // For example, a centrifugal row stores flow, pressure ratio, efficiency, rpm, internal gear
    // ratio and belt ratio. A turbo row stores flow, pressure ratio, efficiency and surge flow
    // instead.
    if (turbo || centrifugal) StoreBaseValue(blowerPressureRatio, row.values[kBlowerPressureRatio]);
    StoreBaseValue(blowerEfficiency, row.values[kBlowerEfficiency]);
    if (centrifugal) StoreBaseValue(blowerRpm, row.values[kBlowerRpm]);
    if (turbo) StoreBaseValue(blowerSurgeFlowRate, row.values[kBlowerSurgeFlow]);
    if (centrifugal) StoreBaseValue(blowerInternalGearRatio, row.values[kBlowerInternalGearRatio]);
    if (centrifugal || roots) StoreBaseValue(blowerBeltGearRatio, row.values[kBlowerBeltGearRatio]);
    // A limit the user chose stays.
    if (!blowerBoostLimit.IsValid())
        StoreBaseValue(blowerBoostLimit, row.values[kBlowerBoostLimit]);
}

void CTorvaneDoc::OnIntercooler(UINT id) {
    if (!ApplyValueRow(intercoolerEfficiency, id)) return;
    // 0 % means no intercooler.
    if (id == kCmdIntercoolerNone) intercoolerEfficiency.ResetToMin();
    EndComponentCommand();
}

void CTorvaneDoc::OnFuel(UINT id) {
    if (!ConfirmSpecChange(fuelType)) return;
    ApplyFuelRow(id);
    EndComponentCommand();
}

void CTorvaneDoc::ApplyFuelRow(UINT commandId) {
    const ComponentRow& row = RowOf(commandId);
    StorePart(fuelType, row);
    // Each fuel row also carries a nitrous flow rate, so choosing a fuel always overwrites nitrous
    // flow.
    StoreBaseValue(nitrousFlowRate, row.values[kFuelNitrousFlow]);
}

void CTorvaneDoc::OnExhaust(UINT id) {
    if (!ConfirmSpecChange(exhaustSystem)) return;
    StorePart(exhaustSystem, RowOf(id));
    EndComponentCommand();
}

void CTorvaneDoc::OnCamType(UINT id) {
    if (!ConfirmSpecChange(cam.camshaftType)) return;
    if (id == kCmdCustomCamType) {
        const CString& current = cam.camshaftType.GetTypeName();
        CString entered;
        // An empty current name is passed as null. Cancelling returns before the cam data file is
        // cleared.
        if (!TorvaneDocHost().ChooseCamTypeName(current.IsEmpty() ? nullptr : current.GetString(), entered)) return;
        camDataFile.Clear();
        // No name typed: the custom row's own name.
        if (entered.IsEmpty()) entered = TorvaneDocGetComponentName(id);
        StorePart(cam.camshaftType, kCamTypeCustom, entered);
    } else {
        ApplyCamTypeRow(id);
    }
    EndComponentCommand();
}

void CTorvaneDoc::ApplyCamTypeRow(UINT commandId) {
    const ComponentRow& row = RowOf(commandId);
    camDataFile.Clear();
    StorePart(cam.camshaftType, row);
    // The cam is switched to seat-to-seat timing and limits before the row's events are stored
    // into the primary set. The alternate set is then cleared, so no events of the other method
    // remain.
    cam.SetTimingSeatToSeat();
    cam.SetSeatToSeatLimits();
    StoreBaseValue(cam.primary.ivo, row.values[kCamIvo]);
    StoreBaseValue(cam.primary.ivc, row.values[kCamIvc]);
    StoreBaseValue(cam.primary.evo, row.values[kCamEvo]);
    StoreBaseValue(cam.primary.evc, row.values[kCamEvc]);
    cam.alternate.method.Clear();
    for (CFloatPtSpec* event :
         {&cam.alternate.ivo, &cam.alternate.ivc, &cam.alternate.evo, &cam.alternate.evc})
        event->Clear();
    StoreBaseValue(cam.advance, 0.0f);
    StoreBaseValue(cam.intakeLift, row.values[kCamIntakeLift]);
    StoreBaseValue(cam.exhaustLift, row.values[kCamExhaustLift]);
    StoreBaseValue(cam.rampRate, row.values[kCamRampRate]);
    cam.SetMoreAccurateRampRate(false);
    // The row's lifter column holds a command id, which is itself looked up as a row to give the
    // lifter part.
    StorePart(cam.lifterType, RowOf(static_cast<UINT>(row.values[kCamLifterCommand])));
}

void CTorvaneDoc::OnTimingMethod(UINT id) {
    if (!ConfirmSpecChange(cam.primary.method)) return;
    const int method = RowOf(id).typeIndex;
    // The warning is shown only when a valid previous method differs from the chosen one. Picking
    // the method already in use still runs the conversion but warns nothing.
    const bool changes = cam.primary.method.IsValid() && cam.primary.method.GetValue() != method;
    // When the alternate set already holds the chosen method, swapping keeps both sets. Otherwise
    // the cam is rebuilt through CopyWithTimingMethod into a fresh Cam and assigned back.
    if (cam.alternate.method.IsValid() && cam.alternate.method.GetValue() == method) {
        // The cam already holds events of that method: keep both sets.
        cam.SwapTimingSets();
    } else {
        Cam converted;
        cam.CopyWithTimingMethod(&converted, method);
        cam = converted;
    }
    if (changes)
        ErrCodeShowWarning(method == kSeatToSeat ? kWarnTimingToSeatToSeat
                                                 : kWarnTimingToFiftyThou);
    EndComponentCommand();
}

void CTorvaneDoc::OnLifterType(UINT id) {
    if (!ConfirmSpecChange(cam.lifterType)) return;
    StorePart(cam.lifterType, RowOf(id));
    EndComponentCommand();
}

void CTorvaneDoc::OnRampRate(UINT id) {
    if (!ApplyValueRow(cam.rampRate, id)) return;
    cam.SetMoreAccurateRampRate(false);
    EndComponentCommand();
}

void CTorvaneDoc::OnCamAdvance(UINT id) {
    if (ApplyValueRow(cam.advance, id)) EndComponentCommand();
}

void CTorvaneDoc::OnValvesPerCylinder(UINT id) {
    // Any id other than the two intake ids is treated as an exhaust command. The two "One" ids
    // give 1; every other id gives 2.
    const bool intake = id == kCmdIntakeValvesOne || id == kCmdIntakeValvesTwo;
    CIntegerSpec& count = intake ? intakeValvesPerCylinder : exhaustValvesPerCylinder;
    if (!ConfirmSpecChange(count)) return;
    count.SetValue(id == kCmdIntakeValvesOne || id == kCmdExhaustValvesOne ? 1 : 2);
    WarnAboutValveCount();
    EndComponentCommand();
}

void CTorvaneDoc::OnPressureDropChoice(UINT id) {
    if (!ConfirmSpecChange(pressureDrop)) return;
    // kCmdPressureDrop15 gives 1.5; any other id gives 3.0.
    StoreBaseValue(pressureDrop, id == kCmdPressureDrop15 ? 1.5f : 3.0f);
    EndComponentCommand();
}

// ---- Flow and cam files ----

// Saves a component (cylinder-head flow or cam) through the save dialog,
// starting from its current file, and records the file it went to.
template <class Component>
void CTorvaneDoc::SaveComponentFile(Component& component, CFileSpec& file) {
    CString name, path;
    const char* current = file.IsValid() ? static_cast<const char*>(file.GetText()) : "";
    // A cancelled dialog or a failed write returns before the file spec or the modified flag
    // change.
    if (!component.BrowseSave(current, name, path) || !component.SaveToFile(path)) return;
    file.ParseAndSet(path, false);
    // The document is marked modified because the file reference it holds has changed.
    SetModifiedFlag(TRUE);
    EndComponentCommand();
}

void CTorvaneDoc::OnAirflowFileOpen() {
    if (!ConfirmSpecChange(cylinderHeadType)) return;
    // Read into a copy: a file that fails part-way leaves the head as it was.
    CylHeadFlow loaded = headFlow;
    CString name, path;
    // Cancelling or failing returns with the head, file and part unchanged. ConfirmSpecChange has
    // already run by then.
    if (!loaded.BrowseOpen(name, path) || !loaded.LoadFromFile(path)) return;
    headFlow = loaded;
    airflowFile.ParseAndSet(path, false);
    StorePart(cylinderHeadType, kHeadTypeCustom, CustomHeadName(headFlow));
    SetValveCountsFromFlowData();
    SetModifiedFlag(TRUE);
    // Ends with EndHeadCommand, so the new flow data is recomputed and redrawn when no editor is
    // open.
    EndHeadCommand();
}

void CTorvaneDoc::OnAirflowFileSave() { SaveComponentFile(headFlow, airflowFile); }

void CTorvaneDoc::OnCamFileOpen() {
    if (!ConfirmSpecChange(cam.camshaftType)) return;
    // Loads into a default Cam, which replaces the document's cam only after both browse and load
    // succeed.
    Cam loaded;
    CString name, path;
    if (!loaded.BrowseOpen(name, path) || !loaded.LoadFromFile(path)) return;
    cam = loaded;
    camDataFile.ParseAndSet(path, false);
    SetModifiedFlag(TRUE);
    EndHeadCommand();
}

void CTorvaneDoc::OnCamFileSave() { SaveComponentFile(cam, camDataFile); }

}  // namespace torvane
