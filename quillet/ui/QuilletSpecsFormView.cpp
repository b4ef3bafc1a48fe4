/*
 * Shows a vehicle document's fields on a form. kFields ties each control id to a document field,
 * its kind and its choice menu, and OnInitialUpdate binds them once. OnUpdate first sets enabling
 * by engine class, then refreshes the fields in two passes with the converter's shift-time text
 * between them, and the section icons last. Typed text is committed through the document. A
 * finished edit marks the document modified, derives the barometer again and refreshes all its
 * views.
 */
#include "quillet/ui/QuilletSpecsFormView.h"

#include <iterator>

#include "common/Assertion.h"
#include "common/ui/SimSpecEditDlg.h"
#include "quillet/document/QuilletCommands.h"
#include "quillet/document/QuilletDoc.h"
#include "quillet/document/VehicleChoiceTable.h"
#include "quillet/res/QuilletResources.h"
#include "quillet/ui/ChildFrame.h"
#include "quillet/ui/ChoiceMenus.h"
#include "quillet/ui/MainFrame.h"
#include "quillet/ui/VehiclePrinting.h"

namespace quillet {

namespace {

const char kAssertModule[] = "QuilletSpecsFormView";

// How each field of the form is bound.
struct FormField {
    // Control id on the form.
    UINT id;
    // Returns the field inside the given document, so one table serves every document.
    CSimSpec* (*field)(CQuilletDoc&);
    int kind;
    // Choice menu for the field, 0 for none.
    UINT menuId;
};

// The lambda captures nothing, so it converts to the plain function pointer that FormField::field
// expects.
#define DOC_FIELD(member) [](CQuilletDoc& doc) -> CSimSpec* { return &doc.member; }

// Order matters: OnUpdate refreshes the first kFirstRefreshCount entries, the 40th being shift
// time, before it applies the converter text.
const FormField kFields[kVehicleFormFieldCount] = {
    {1045, DOC_FIELD(vehicleType), kFieldTyped, kMenuVehicles},
    {1122, DOC_FIELD(vehicleClass), kFieldChosen, kMenuVehicleClass},
    {1124, DOC_FIELD(weight), kFieldTyped, 0},
    {1126, DOC_FIELD(wheelbase), kFieldTyped, 0},
    {1128, DOC_FIELD(driveType), kFieldChosen, kMenuDriveWheels},
    {1130, DOC_FIELD(drivingWeight), kFieldTyped, 0},
    {1047, DOC_FIELD(frontalArea), kFieldTyped, 0},
    {1132, DOC_FIELD(dragCoefficient), kFieldTyped, 0},
    {1012, DOC_FIELD(engineType), kFieldTyped, kMenuEngines},
    {1022, DOC_FIELD(engineClass), kFieldChosen, kMenuEngineClass},
    {1034, DOC_FIELD(displacement), kFieldTyped, 0},
    {1030, DOC_FIELD(powerCurve.PeakPower()), kFieldDerived, 0},
    {1031, DOC_FIELD(powerCurve.PeakPowerRpm()), kFieldDerived, 0},
    {1032, DOC_FIELD(powerCurve.PeakTorque()), kFieldDerived, 0},
    {1112, DOC_FIELD(powerCurve.PeakTorqueRpm()), kFieldDerived, 0},
    {1026, DOC_FIELD(rocketThrust), kFieldTyped, 0},
    {1027, DOC_FIELD(rocketWeight), kFieldTyped, 0},
    {1037, DOC_FIELD(transmissionType), kFieldTyped, kMenuTransmissions},
    {1023, DOC_FIELD(shiftType), kFieldChosen, kMenuShiftType},
    {1082, DOC_FIELD(gearCount), kFieldTyped, 0},
    {1061, DOC_FIELD(couplingType), kFieldChosen, kMenuCoupling},
    {1071, DOC_FIELD(converterStall), kFieldTyped, 0},
    {1039, DOC_FIELD(converterMultiplier), kFieldTyped, 0},
    {1113, DOC_FIELD(converterSlippage), kFieldTyped, 0},
    {1016, DOC_FIELD(gearRatio[0]), kFieldTyped, 0},
    {1018, DOC_FIELD(gearRatio[1]), kFieldTyped, 0},
    {1019, DOC_FIELD(gearRatio[2]), kFieldTyped, 0},
    {1040, DOC_FIELD(gearRatio[3]), kFieldTyped, 0},
    {1067, DOC_FIELD(gearRatio[4]), kFieldTyped, 0},
    {1116, DOC_FIELD(gearRatio[5]), kFieldTyped, 0},
    {1118, DOC_FIELD(rearAxleRatio), kFieldTyped, kMenuRearAxleRatios},
    {1120, DOC_FIELD(primaryRatio), kFieldTyped, kMenuPrimaryRatios},
    {1051, DOC_FIELD(tireType), kFieldTyped, kMenuTires},
    {1055, DOC_FIELD(wheelWidth), kFieldTyped, 0},
    {1088, DOC_FIELD(tractionCoefficient), kFieldTyped, 0},
    {1057, DOC_FIELD(tireGrowth), kFieldTyped, 0},
    {1053, DOC_FIELD(tireDiameter), kFieldTyped, 0},
    {1065, DOC_FIELD(drivingStyle), kFieldChosen, kMenuDrivingStyles},
    {1089, DOC_FIELD(redline), kFieldTyped, 0},
    {1091, DOC_FIELD(shiftTime), kFieldTyped, 0},
    {1093, DOC_FIELD(rollout), kFieldTyped, 0},
    {1059, DOC_FIELD(launchRpm), kFieldTyped, 0},
    {1095, DOC_FIELD(shiftRpm[0]), kFieldTyped, 0},
    {1100, DOC_FIELD(shiftRpm[1]), kFieldTyped, 0},
    {1102, DOC_FIELD(shiftRpm[2]), kFieldTyped, 0},
    {1104, DOC_FIELD(shiftRpm[3]), kFieldTyped, 0},
    {1134, DOC_FIELD(shiftRpm[4]), kFieldTyped, 0},
    {1076, DOC_FIELD(weather), kFieldTyped, kMenuWeather},
    {1086, DOC_FIELD(barometer), kFieldDerived, 0},
    {1201, DOC_FIELD(humidity), kFieldTyped, 0},
    {1078, DOC_FIELD(elevation), kFieldTyped, 0},
    {1084, DOC_FIELD(wind), kFieldTyped, 0},
    {1081, DOC_FIELD(temperature), kFieldTyped, 0},
    {1080, DOC_FIELD(notes), kFieldTyped, 0},
};

#undef DOC_FIELD

// The refresh runs over the first 40 controls (vehicle through shift
// time), then the rest (rollout through the notes).
const int kFirstRefreshCount = 40;

// Seven panels, matched by seven caption bitmaps; the notes panel is also the last panel.
const UINT kPanels[] = {1005, 1000, 1003, 1007, 1063, 1072, 1859};
const UINT kNotesPanel = 1859;
const UINT kSeparators[] = {1205, 1207, 1204, 1203, 1206, 1208};
const UINT kCaptionBitmaps[] = {IDB_CAPTION_VEHICLE, IDB_CAPTION_ENGINE,  IDB_CAPTION_DRIVETRAIN, IDB_CAPTION_TIRES,
                                IDB_CAPTION_DRIVING, IDB_CAPTION_WEATHER, IDB_CAPTION_NOTES};
const UINT kFirstFocus = 1045;

// One picture set, shared through kLayout by every form view.
SpecFormPictures g_pictures;

const SpecFormLayout kLayout = {
    IDD_VEHICLE_FORM, kPanels,     static_cast<int>(std::size(kPanels)), kNotesPanel, kSeparators,
    static_cast<int>(std::size(kSeparators)), kCaptionBitmaps, IDB_VALID, IDB_INVALID, kFirstFocus,
    &g_pictures,
};

// Controls the enabling rules name.
const UINT kShiftTime = 1091;
const UINT kConverterFields[] = {1071, 1039, 1113};
// Gear k's ratio is kGearRatios[k - 1]; kShiftPoints[k - 2] is enabled once there are at least k
// gears.
const UINT kGearRatios[kGearFieldCount] = {1016, 1018, 1019, 1040, 1067, 1116};
const UINT kShiftPoints[kShiftFieldCount] = {1095, 1100, 1102, 1104, 1134};
const UINT kPrimaryRatio = 1120;
const UINT kAutoMarker = 1097;

// What shift time shows when the coupling is not a clutch.
const char kConverterShiftTime[] = "0.000 secs";

}  // namespace

IMPLEMENT_DYNCREATE(CQuilletSpecsFormView, CSpecFormView)

BEGIN_MESSAGE_MAP(CQuilletSpecsFormView, CSpecFormView)
    ON_MESSAGE(kMsgFieldEditDone, OnSpecEditDone)
    ON_BN_CLICKED(IDC_HP_CURVE, OnPowerCurveButton)
    ON_BN_CLICKED(IDC_TRACTION_CALC, OnTractionButton)
END_MESSAGE_MAP()

CQuilletSpecsFormView::CQuilletSpecsFormView() : CSpecFormView(kLayout, kVehicleFormFieldCount) {}

CQuilletSpecsFormView::~CQuilletSpecsFormView() {
    // Uses the base GetDocument, which does not assert, so a view without a vehicle document
    // simply skips unregistering.
    if (CDocument* doc = CFormView::GetDocument(); doc && doc->IsKindOf(RUNTIME_CLASS(CQuilletDoc)))
        static_cast<CQuilletDoc*>(doc)->UnregisterFormView(this);
}

CQuilletDoc* CQuilletSpecsFormView::GetDocument() const {
    CDocument* document = CFormView::GetDocument();
    APP_ASSERT(document != nullptr && document->IsKindOf(RUNTIME_CLASS(CQuilletDoc)));
    return static_cast<CQuilletDoc*>(document);
}

void CQuilletSpecsFormView::OnInitialUpdate() {
    CQuilletDoc* document = GetDocument();
    // Registering runs on every initial update; binding and RecordLayout run only the first time.
    document->RegisterFormView(this, GetParentFrame());
    if (!IsBound()) {
        for (int i = 0; i < kVehicleFormFieldCount; ++i)
            BindField(i, kFields[i].id, kFields[i].field(*document), kFields[i].kind, kFields[i].menuId);
        RecordLayout();
    }
    // The fields are bound before the base handler runs.
    CSpecFormView::OnInitialUpdate();
}

void CQuilletSpecsFormView::OnUpdate(CView*, LPARAM, CObject*) {
    // Before binding there are no fields to refresh.
    if (!IsBound()) return;
    const CQuilletDoc* doc = GetDocument();
    EnableByEngineClass();
    for (int i = 0; i < kFirstRefreshCount; ++i) GetField(kFields[i].id).UpdateFromSpec(true);
    // A converter takes no time to shift.
    if (doc->couplingType.IsSet() && doc->couplingType.GetValue() != kCouplingClutch) {
        CSimSpecEditCtrl& shiftTime = GetField(kShiftTime);
        CString shown;
        shiftTime.GetText(shown);
        if (shown != kConverterShiftTime) shiftTime.SetText(kConverterShiftTime);
    }
    for (int i = kFirstRefreshCount; i < kVehicleFormFieldCount; ++i) GetField(kFields[i].id).UpdateFromSpec(true);
    UpdateStatusIcons();
    // Marker beside the driving style; a space clears it.
    SetControlText(kAutoMarker, doc->HasPresetDrivingStyle() ? "(Auto)" : " ");
}

void CQuilletSpecsFormView::Enable(UINT id, bool enabled) { GetField(id).SetEnabled(enabled); }

void CQuilletSpecsFormView::EnableByEngineClass() {
    const CQuilletDoc* doc = GetDocument();
    // With the engine class unset, the enabling stays as it was; a class other than piston or jet
    // asserts.
    if (!doc->engineClass.IsSet()) return;
    switch (doc->engineClass.GetValue()) {
    case kEngineClassIC:
        EnablePistonEngine();
        break;
    case kEngineClassJet:
        EnableJetEngine();
        break;
    default:
        AssertionFailure(kAssertModule, __LINE__);
    }
}

void CQuilletSpecsFormView::EnablePistonEngine() {
    const CQuilletDoc* doc = GetDocument();
    // Vehicle through the engine's peak values.
    for (UINT id : {1045, 1122, 1124, 1126, 1128, 1130, 1047, 1132, 1012, 1022, 1034, 1030, 1031, 1032, 1112})
        Enable(id, true);
    Enable(1026, false);
    Enable(1027, false);
    for (UINT id : {1037, 1023, 1082, 1061}) Enable(id, true);
    const bool clutch = doc->couplingType.GetValue() == kCouplingClutch;
    // With any coupling but a clutch, the converter fields are enabled and shift time is disabled.
    for (UINT id : kConverterFields) Enable(id, !clutch);
    Enable(kShiftTime, clutch);
    const bool gearsSet = doc->gearCount.IsSet();
    const int gears = gearsSet ? doc->gearCount.GetValue() : 0;
    // A set gear count must be positive.
    APP_ASSERT(!gearsSet || gears > 0);
    // Gear 1's ratio is on whenever the count is set. With 4 gears, ratios 1 to 4 and the first
    // three shift points are enabled, while ratios 5 and 6 and the last two shift points are
    // disabled.
    for (int k = 1; k <= kGearFieldCount; ++k) Enable(kGearRatios[k - 1], gearsSet && (k == 1 || gears >= k));
    for (int k = 2; k <= kGearFieldCount; ++k) Enable(kShiftPoints[k - 2], gearsSet && gears >= k);
    Enable(1118, true);
    // The primary ratio is disabled only for automobiles.
    Enable(kPrimaryRatio, doc->vehicleClass.GetValue() != kClassAutomobile);
    // Tires, driving style, redline, rollout, launch and the weather.
    for (UINT id : {1051, 1055, 1088, 1057, 1053, 1065, 1089, 1093, 1059, 1076, 1086, 1201, 1078, 1084, 1081})
        Enable(id, true);
}

void CQuilletSpecsFormView::EnableJetEngine() {
    // A jet keeps the body, the engine choice and the rocket fields, plus the driving style,
    // rollout, weather choice and wind. The other ids listed below are disabled.
    for (UINT id : {1045, 1122, 1124, 1047, 1132, 1012, 1022, 1026, 1027}) Enable(id, true);
    for (UINT id : {1126, 1128, 1130, 1034, 1030, 1031, 1032, 1112}) Enable(id, false);
    // The drivetrain and the tires.
    for (UINT id : {1037, 1023, 1082, 1061, 1071, 1039, 1113, 1016, 1018, 1019, 1040, 1067, 1116, 1118, 1120, 1051,
                    1055, 1088, 1057, 1053})
        Enable(id, false);
    Enable(1065, true);
    Enable(1093, true);
    for (UINT id : {1089, 1091, 1059, 1095, 1100, 1102, 1104, 1134}) Enable(id, false);
    Enable(1076, true);
    Enable(1084, true);
    for (UINT id : {1086, 1201, 1078, 1081}) Enable(id, false);
}

void CQuilletSpecsFormView::UpdateStatusIcons() {
    const CQuilletDoc* doc = GetDocument();
    // Each section's icon shows valid when its validator returns 0.
    SetStatusIcon(1004, doc->ValidateVehicle() == 0);
    SetStatusIcon(1001, doc->ValidateEngine() == 0);
    SetStatusIcon(1002, doc->ValidateDrivetrain() == 0);
    SetStatusIcon(1006, doc->ValidateTires() == 0);
    SetStatusIcon(1060, doc->ValidateDriving() == 0);
    SetStatusIcon(1070, doc->ValidateWeather() == 0);
}

LRESULT CQuilletSpecsFormView::OnSpecEditDone(WPARAM control, LPARAM ok) {
    // When FocusNextAfterEdit returns false, the document is left as it was.
    if (!FocusNextAfterEdit(control, ok)) return 0;
    CQuilletDoc* doc = GetDocument();
    doc->SetModifiedFlag(TRUE);
    // The edit may have changed the elevation, so the barometer is derived again before every view
    // refreshes.
    doc->UpdateBarometerFromElevation();
    doc->RefreshAllViews();
    return 0;
}

bool CQuilletSpecsFormView::ConfirmSpecChange(CSimSpec& field) { return GetDocument()->ConfirmBaselineChange(field); }

int CQuilletSpecsFormView::StoreTypedText(CSimSpec& field, const char* text) {
    // Returns 0 when the document's commit returns 0, and 2 otherwise.
    return GetDocument()->CommitEditedText(field, text) == 0 ? 0 : 2;
}

void CQuilletSpecsFormView::ShowStatusText(const char* text) {
    CMainFrame* frame = GetMainFrame();
    frame->SetMessageText(text);
    // Repaints the status bar at once rather than at its next paint.
    frame->GetStatusBar().UpdateWindow();
}

HMENU CQuilletSpecsFormView::MakeChoiceMenu(UINT menuId) { return quillet::MakeChoiceMenu(menuId); }

void CQuilletSpecsFormView::PrepareChoiceMenu(CMenu* menu) {
    // The edited field's current choice is checked.
    const CSimSpecEditDlg* editor = CSimSpecEditDlg::GetOpenEditor();
    // Check marks are given only while a CPartTypeSpec is being edited; for any other field every
    // item is unchecked.
    const auto* chosen = editor != nullptr ? dynamic_cast<const CPartTypeSpec*>(editor->GetSpec()) : nullptr;
    for (int i = 0, count = ::GetMenuItemCount(menu->m_hMenu); i < count; ++i) {
        const UINT id = ::GetMenuItemID(menu->m_hMenu, i);
        // GetMenuItemID gives -1 for an item that opens a submenu; such items are left alone.
        if (id == static_cast<UINT>(-1)) continue;
        // Tools whose windows the program does not have yet stay greyed.
        if (CChildFrame::IsWithheldTool(id))
            ::EnableMenuItem(menu->m_hMenu, static_cast<UINT>(i), MF_BYPOSITION | MF_GRAYED);
        const VehicleChoiceRow* row = FindVehicleChoiceRow(id);
        // An item is checked only when its table row has the same choice index and the same type
        // name as the field's value.
        const bool current = chosen != nullptr && chosen->IsSet() && row != nullptr && row->name != nullptr &&
                             row->choiceIndex == chosen->GetValue() && chosen->GetTypeName() == row->name;
        ::CheckMenuItem(menu->m_hMenu, static_cast<UINT>(i), MF_BYPOSITION | (current ? MF_CHECKED : MF_UNCHECKED));
    }
}

// The power-curve button goes through the document as the custom-engine choice.
void CQuilletSpecsFormView::OnPowerCurveButton() { GetDocument()->OnEngineChoice(kCmdCustomEngine); }

void CQuilletSpecsFormView::OnTractionButton() { GetDocument()->OnTractionCalculator(); }

void CQuilletSpecsFormView::DoFilePrint() { OnFilePrint(); }

void CQuilletSpecsFormView::DoFilePrintPreview() { OnFilePrintPreview(); }

BOOL CQuilletSpecsFormView::OnPreparePrinting(CPrintInfo* info) {
    // The vehicle page setup runs before the standard print preparation.
    VehiclePreparePrinting(info);
    return DoPreparePrinting(info);
}

void CQuilletSpecsFormView::OnPrint(CDC* dc, CPrintInfo* info) {
    APP_ASSERT(dc != nullptr && info != nullptr);
    // The scroll position and ShownControlText let the page print what the form shows.
    PrintVehiclePage(dc, info->m_nCurPage, this, GetScrollPosition(), *GetDocument(), ShownControlText);
}

}  // namespace quillet
