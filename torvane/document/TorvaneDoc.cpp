/*
 * Implements the engine document's construction, destruction, field bookkeeping, unit switching
 * and part of its command handling, plus a registry of open documents. Member-pointer tables list
 * the fields of each spec type, so ClearEngine, CopyEngineTo and SetUnitsMode walk the same lists;
 * a field missing from a table is not cleared, copied or switched. The constructor gives each
 * field its label, units and limits, checks the component ranges and clears the engine. The
 * destructor deletes the sweeps and drops the last-created pointer. The free functions let other
 * code find the newest document and test whether a pointer plus serial still names an open
 * document.
 */
#include "torvane/document/TorvaneDoc.h"

#include <cfloat>

#include "common/DocumentSerial.h"
#include "torvane/document/ComponentMenuTable.h"
#include "torvane/document/Iterator.h"
#include "torvane/document/TorvaneDocHost.h"
#include "torvane/services/ErrCode.h"
#include "torvane/services/TorvaneProfile.h"

namespace torvane {

static const char kAssertModule[] = "TorvaneDoc.cpp";

IMPLEMENT_DYNCREATE(CTorvaneDoc, CDocument)

namespace {

// Every field of each kind, for clearing, copying and switching units.
CPartTypeSpec CTorvaneDoc::*const kPartTypeFields[] = {
    &CTorvaneDoc::shortBlockType, &CTorvaneDoc::cylinderHeadType,    &CTorvaneDoc::manifoldType,
    &CTorvaneDoc::fuelType,       &CTorvaneDoc::forcedInductionType, &CTorvaneDoc::exhaustSystem,
};
// headFlow, cam and notes are outside every table and are handled by name.
CIntegerSpec CTorvaneDoc::*const kIntegerFields[] = {
    &CTorvaneDoc::cylinders,
    &CTorvaneDoc::intakeValvesPerCylinder,
    &CTorvaneDoc::exhaustValvesPerCylinder,
};
CFileSpec CTorvaneDoc::*const kFileFields[] = {&CTorvaneDoc::airflowFile,
                                               &CTorvaneDoc::camDataFile};
// The compression-calculator fields appear here as well as in kCompressionCalculatorFields. They
// are therefore cleared, copied and unit-switched with the rest.
CFloatPtSpec CTorvaneDoc::*const kFloatFields[] = {
    &CTorvaneDoc::bore,
    &CTorvaneDoc::stroke,
    &CTorvaneDoc::cylinderVolume,
    &CTorvaneDoc::totalBlockVolume,
    &CTorvaneDoc::intakeValveDiameter,
    &CTorvaneDoc::exhaustValveDiameter,
    &CTorvaneDoc::compressionRatio,
    &CTorvaneDoc::combustionSpace,
    &CTorvaneDoc::inductionFlow,
    &CTorvaneDoc::pressureDrop,
    &CTorvaneDoc::nitrousFlowRate,
    &CTorvaneDoc::blowerFlowRate,
    &CTorvaneDoc::blowerPressureRatio,
    &CTorvaneDoc::blowerEfficiency,
    &CTorvaneDoc::blowerRpm,
    &CTorvaneDoc::blowerSurgeFlowRate,
    &CTorvaneDoc::blowerInternalGearRatio,
    &CTorvaneDoc::blowerBeltGearRatio,
    &CTorvaneDoc::blowerBoostLimit,
    &CTorvaneDoc::intercoolerEfficiency,
    &CTorvaneDoc::chamberVolume,
    &CTorvaneDoc::gasketBore,
    &CTorvaneDoc::gasketThickness,
    &CTorvaneDoc::pistonDistance,
    &CTorvaneDoc::pistonDeckVolume,
    &CTorvaneDoc::gasketVolume,
    &CTorvaneDoc::deckVolume,
};
// The compression-ratio calculator's fields.
CFloatPtSpec CTorvaneDoc::*const kCompressionCalculatorFields[] = {
    &CTorvaneDoc::chamberVolume,  &CTorvaneDoc::gasketBore,       &CTorvaneDoc::gasketThickness,
    &CTorvaneDoc::pistonDistance, &CTorvaneDoc::pistonDeckVolume, &CTorvaneDoc::gasketVolume,
    &CTorvaneDoc::deckVolume,
};

// Curves that CopyEngineTo carries over (the first six in storage order:
// speed, power, torque, manifold pressure, volumetric efficiency, BMEP).
const int kCopiedCurveCount = 6;

// This holds the last document whose OnNewDocument succeeded. Documents made without
// OnNewDocument, such as the sweeps' copies, never set it. It is reset by that document's
// destructor or by TorvaneDocClearLastCreated.
CTorvaneDoc* g_lastCreated = nullptr;

}  // namespace

// Each float field gets a label, a unit, lower and upper limits, and an alternative unit with its
// conversion factor. For example, bore runs from 2 to 7 in, at 25.4 mm per inch, and total block
// volume converts at 16.38706 cc per cubic inch.
CTorvaneDoc::CTorvaneDoc()
    : shortBlockType("Short Block Type", 1, 205),
      bore("Bore", kUnitInch, 2.0f, 7.0f, kUnitMm, 25.4f),
      stroke("Stroke", kUnitInch, 1.5f, 7.0f, kUnitMm, 25.4f),
      cylinders("Number of Cylinders", 1, 12),
      cylinderVolume("Cylinder Volume", kUnitCc, 1.0f, 4415.0f, kUnitCc, 1.0f),
      totalBlockVolume("Total Block Volume", kUnitCubicInch, 1.0f, 5000.0f, kUnitCc, 16.38706f),
      cylinderHeadType("Cylinder Head Type", 1, 17),
      airflowFile("Airflow File"),
      intakeValvesPerCylinder("Number of Intake Valves per Cylinder", 1, 3),
      exhaustValvesPerCylinder("Number of Exhaust Valves per Cylinder", 1, 3),
      intakeValveDiameter("Intake Valve Diameter", kUnitInch, 0.75f, 4.0f, kUnitMm, 25.4f),
      exhaustValveDiameter("Exhaust Valve Diameter", kUnitInch, 0.5f, 3.25f, kUnitMm, 25.4f),
      compressionRatio("Compression Ratio", kUnitRatio, 6.0f, 18.0f, kUnitRatio, 1.0f),
      combustionSpace("Combustion Space", kUnitCc, 0.1f, 5000.0f, kUnitCc, 1.0f),
      inductionFlow("Induction Flow", kUnitCfm, 100.0f, 4000.0f, kUnitCfm, 1.0f),
      pressureDrop("Pressure Drop", kUnitInHg, 1.5f, 3.0f, kUnitInHg, 1.0f),
      manifoldType("Manifold Type", 1, 11),
      fuelType("Fuel Type", 1, 21),
      nitrousFlowRate("Nitrous Flow Rate", kUnitLbsPerMin, 0.0f, 20.0f, kUnitLbsPerMin, 1.0f),
      forcedInductionType("Forced Induction Type", 1, 71),
      blowerFlowRate("Blower Flow Rate", kUnitCfm, 0.1f, 1000.0f, kUnitCfm, 1.0f),
      blowerPressureRatio("Blower Pressure Ratio", kUnitRatio, 0.1f, 10.0f, kUnitRatio, 1.0f),
      blowerEfficiency("Blower Efficiency", kUnitPercent, 0.0f, 100.0f, kUnitPercent, 1.0f),
      blowerRpm("Blower RPM", kUnitRpm, 1000.0f, 100000.0f, kUnitRpm, 1.0f),
      blowerSurgeFlowRate("Blower Surge Flow Rate", kUnitCfm, 10.0f, 1000.0f, kUnitCfm, 1.0f),
      blowerInternalGearRatio("Blower Internal Gear Ratio", kUnitRatio, 0.1f, 10.0f, kUnitRatio,
                              1.0f),
      blowerBeltGearRatio("Blower Belt Gear Ratio", kUnitRatio, 0.1f, 10.0f, kUnitRatio, 1.0f),
      blowerBoostLimit("Blower Boost Level Limit", kUnitPsi, 0.5f, 80.0f, kUnitPsi, 1.0f),
      intercoolerEfficiency("Intercooler Efficiency", kUnitPercent, 0.0f, 150.0f, kUnitPercent,
                            1.0f),
      exhaustSystem("Exhaust System", 1, 7),
      camDataFile("Cam Data File"),
      chamberVolume("Cylinder Head Chamber Volume", kUnitCc, 0.1f, 500.0f, kUnitCc, 1.0f),
      // The bore limits widened by 1 in on each side.
      gasketBore("Head Gasket Bore Diameter", kUnitInch, 1.0f, 8.0f, kUnitMm, 25.4f),
      gasketThickness("Head Gasket Compressed Thickness", kUnitInch, 0.0f, 0.15f, kUnitMm, 25.4f),
      pistonDistance("Piston Distance", kUnitInch, -0.5f, 2.0f, kUnitMm, 25.4f),
      pistonDeckVolume("Piston to Block Deck Volume", kUnitCc, 0.1f, 6000.0f, kUnitCc, 1.0f),
      gasketVolume("Head Gasket Volume", kUnitCc, -100000.0f, FLT_MAX, kUnitCc, 1.0f),
      deckVolume("Deck Volume", kUnitCc, -100000.0f, FLT_MAX, kUnitCc, 1.0f),
      notes("Notes"),
      serial_(NextDocumentSerial()) {
    // Component ranges are checked before ClearEngine, which looks up component names for the
    // "None" forced induction and the gasoline fuel row.
    TorvaneDocCheckComponentRanges();
    ClearEngine();
}

CTorvaneDoc::~CTorvaneDoc() {
    sweeps_.Delete();
    // This keeps TorvaneDocGetLastCreated from returning a deleted document.
    if (g_lastCreated == this) g_lastCreated = nullptr;
    // The message is posted, so it arrives after this object is gone. Its wParam can serve only as
    // an identifier, never as a document to use.
    if (WasFormViewRegistered()) TorvaneDocHost().PostToMainFrame(kMsgDocumentDestroyed, reinterpret_cast<WPARAM>(this));
}

void CTorvaneDoc::ClearEngine() {
    for (auto field : kPartTypeFields) (this->*field).Clear();
    for (auto field : kIntegerFields) (this->*field).Clear();
    for (auto field : kFileFields) (this->*field).Clear();
    for (auto field : kFloatFields) (this->*field).Clear();
    notes.Clear();
    headFlow.Reset();
    cam.Clear();
    ClearCompressionCalculator();
    // This overrides the Clear above, so the type reads "None" with its component name instead of
    // being unset.
    forcedInductionType.SetType(kForcedInductionNone,
                                TorvaneDocGetComponentName(kCmdForcedInductionNone));
    forcedInductionKind_ = 0;
    // All nine blower fields, including boost limit and intercooler efficiency, go to their lower
    // limits.
    ResetBlowerFields(kBlowerFieldCount);
    // This switches every float field, the head flow data and the cam back to English units after
    // they were cleared.
    SetUnitsMode(0);
    autoValveSizes_ = false;
    autoRun_ = true;
    ClearResults();
    sweeps_.Delete();
    // The fuel row is applied last, giving the default engine gasoline with no nitrous.
    ApplyFuelRow(kCmdFuelGasoline);
}

// `count` selects a prefix of the list. kCompressorFieldCount (7) resets only the compressor's
// fields and keeps boost limit and intercooler efficiency; kBlowerFieldCount (9) resets all of
// them.
void CTorvaneDoc::ResetBlowerFields(int count) {
    CFloatPtSpec* const blowerFields[kBlowerFieldCount] = {
        &blowerFlowRate,      &blowerPressureRatio, &blowerEfficiency,
        &blowerRpm,           &blowerSurgeFlowRate, &blowerInternalGearRatio,
        &blowerBeltGearRatio, &blowerBoostLimit,    &intercoolerEfficiency,
    };
    APP_ASSERT(count >= 0 && count <= kBlowerFieldCount);
    for (int i = 0; i < count; ++i) blowerFields[i]->ResetToMin();
}

// The serial, the sweeps and the chart settings stay the target's own; only the engine and its
// switches move.
void CTorvaneDoc::CopyEngineTo(CTorvaneDoc* to) const {
    APP_ASSERT(to != nullptr && to != this);
    CTorvaneDoc& other = *to;
    other.SetTitle(GetTitle());
    for (auto field : kPartTypeFields) other.*field = this->*field;
    for (auto field : kIntegerFields) other.*field = this->*field;
    for (auto field : kFileFields) other.*field = this->*field;
    for (auto field : kFloatFields) other.*field = this->*field;
    other.notes = notes;
    other.headFlow = headFlow;
    other.cam = cam;
    other.compressionCalculatorUsed_ = compressionCalculatorUsed_;
    other.pistonMethod_ = pistonMethod_;
    other.forcedInductionKind_ = forcedInductionKind_;
    // All 16 curves of the target are zeroed first. Only the first six storage rows (speed, power,
    // torque, manifold pressure, volumetric efficiency, BMEP) are then copied, so the other ten
    // stay zero.
    other.ClearResults();
    for (int curve = 0; curve < kCopiedCurveCount; ++curve)
        for (int point = 0; point < kResultPointCount; ++point)
            other.results_[curve][point] = results_[curve][point];
    other.unitsMode_ = unitsMode_;
    other.autoValveSizes_ = autoValveSizes_;
    other.autoRun_ = autoRun_;
}

// Up to two questions are asked. The baseline flag is set only after both are answered, so
// cancelling either one leaves the sweeps and the calculator untouched.
bool CTorvaneDoc::ConfirmSpecChange(const CSimSpec& field) {
    const bool invalidateSweep = sweeps_.KeepResultsOfBaseline();
    if (invalidateSweep && ErrCodeAskConfirm(kConfirmClearSweepResults) != IDOK) return false;
    // A bore or stroke change asks about the combustion volume, and a compression-ratio change
    // asks about the calculator data. Any other field skips this question.
    const bool blockDimension = &field == &bore || &field == &stroke;
    if (compressionCalculatorUsed_ && (blockDimension || &field == &compressionRatio)) {
        if (ErrCodeAskConfirm(blockDimension ? kConfirmClearCombustionVolume
                                             : kConfirmClearCompRatioData) != IDOK)
            return false;
        ClearCompressionCalculator();
    }
    if (invalidateSweep) sweeps_.SetBaselineChanged(true);
    return true;
}

BOOL CTorvaneDoc::OnNewDocument() {
    // The last-created pointer is set only when the framework's own new-document step succeeds.
    if (!CDocument::OnNewDocument()) return FALSE;
    g_lastCreated = this;
    return TRUE;
}

// Auto Run is left as it is.
void CTorvaneDoc::ClearAutoCalcFlags() {
    autoValveSizes_ = false;
    cam.SetAutoValveLift(false);
    cam.SetMoreAccurateRampRate(false);
}

// Method 1 raises the lower limit of "Piston Distance" to 0.1 in; method 2 allows down to -0.5 in,
// as the constructor does. The upper limit is 2.0 in for both.
void CTorvaneDoc::SetPistonMethod(int method) {
    APP_ASSERT(method == 1 || method == 2);
    pistonMethod_ = method;
    pistonDistance.SetLimits(method == 1 ? 0.1f : -0.5f, 2.0f);
}

void CTorvaneDoc::ClearCompressionCalculator() {
    compressionCalculatorUsed_ = false;
    // The limits are reset before the calculator fields are cleared.
    SetPistonMethod(2);
    for (auto field : kCompressionCalculatorFields) (this->*field).Clear();
}

void CTorvaneDoc::SetUnitsMode(int mode) {
    APP_ASSERT(mode == 0 || mode == 1);
    unitsMode_ = mode;
    // Mode 0 passes true, meaning English units.
    for (auto field : kFloatFields) (this->*field).SetUnitSystem(mode == 0);
    headFlow.SetUnits(mode);
    cam.SetUnits(mode);
}

// ---------------------------------------------------------------- commands

BEGIN_MESSAGE_MAP(CTorvaneDoc, CDocument)
ON_COMMAND_RANGE(kCmdShortBlockFirst, kCmdShortBlockLast, OnShortBlock)
ON_COMMAND_RANGE(kCmdCylinderHeadFirst, kCmdCylinderHeadLast, OnCylinderHead)
ON_COMMAND_RANGE(kCmdIntakeValveDiameterFirst, kCmdIntakeValveDiameterLast, OnIntakeValveDiameter)
ON_COMMAND_RANGE(kCmdExhaustValveDiameterFirst, kCmdExhaustValveDiameterLast,
                 OnExhaustValveDiameter)
ON_COMMAND_RANGE(kCmdIntakeValveLiftFirst, kCmdIntakeValveLiftLast, OnIntakeValveLift)
ON_COMMAND_RANGE(kCmdExhaustValveLiftFirst, kCmdExhaustValveLiftLast, OnExhaustValveLift)
ON_COMMAND_RANGE(kCmdCompressionRatioFirst, kCmdCompressionRatioLast, OnCompressionRatio)
ON_COMMAND_RANGE(kCmdInductionFirst, kCmdInductionLast, OnInduction)
ON_COMMAND_RANGE(kCmdManifoldFirst, kCmdManifoldLast, OnManifold)
ON_COMMAND_RANGE(kCmdForcedInductionFirst, kCmdForcedInductionLast, OnForcedInduction)
ON_COMMAND_RANGE(kCmdIntercoolerFirst, kCmdIntercoolerLast, OnIntercooler)
ON_COMMAND_RANGE(kCmdFuelFirst, kCmdFuelLast, OnFuel)
ON_COMMAND_RANGE(kCmdExhaustFirst, kCmdExhaustLast, OnExhaust)
ON_COMMAND_RANGE(kCmdCamTypeFirst, kCmdCamTypeLast, OnCamType)
ON_COMMAND_RANGE(kCmdTimingMethodFirst, kCmdTimingMethodLast, OnTimingMethod)
ON_COMMAND_RANGE(kCmdLifterTypeFirst, kCmdLifterTypeLast, OnLifterType)
ON_COMMAND_RANGE(kCmdRampRateFirst, kCmdRampRateLast, OnRampRate)
ON_COMMAND_RANGE(kCmdCamAdvanceFirst, kCmdCamAdvanceLast, OnCamAdvance)
ON_COMMAND_RANGE(kCmdIntakeValvesOne, kCmdExhaustValvesTwo, OnValvesPerCylinder)
ON_COMMAND_RANGE(kCmdPressureDrop15, kCmdPressureDrop30, OnPressureDropChoice)
ON_COMMAND(kCmdRun, OnRun)
ON_COMMAND(kCmdClearComponents, OnClearComponents)
ON_COMMAND(kCmdUnitsEnglish, OnUnitsEnglish)
ON_COMMAND(kCmdUnitsMetric, OnUnitsMetric)
ON_UPDATE_COMMAND_UI(kCmdUnitsEnglish, OnUpdateUnitsEnglish)
ON_UPDATE_COMMAND_UI(kCmdUnitsMetric, OnUpdateUnitsMetric)
ON_COMMAND_RANGE(ID_FILE_PRINT, ID_FILE_PRINT, OnPrintCommand)
ON_COMMAND_RANGE(ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_PREVIEW, OnPrintCommand)
ON_COMMAND(kCmdAutoValveSizes, OnAutoValveSizes)
ON_COMMAND(kCmdAutoValveLift, OnAutoValveLift)
ON_COMMAND(kCmdAutoCamAccurate, OnAutoCamAccurate)
ON_COMMAND(kCmdAutoRun, OnAutoRun)
ON_COMMAND(kCmdCamManager, OnCamDialog)
ON_COMMAND(kCmdCamMath, OnCamMath)
ON_UPDATE_COMMAND_UI(kCmdAutoRun, OnUpdateAutoRun)
ON_COMMAND(kCmdExportOlderPrograms, OnExportOlderPrograms)
ON_COMMAND(kCmdExportGame, OnExportGameFile)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
ON_COMMAND(kCmdAirflowFileOpen, OnAirflowFileOpen)
ON_COMMAND(kCmdAirflowFileSave, OnAirflowFileSave)
ON_COMMAND(kCmdCamFileOpen, OnCamFileOpen)
ON_COMMAND(kCmdCamFileSave, OnCamFileSave)
ON_COMMAND(kCmdSweep, OnSweep)
ON_COMMAND(kCmdQuickIterator, OnQuickIterator)
ON_UPDATE_COMMAND_UI(kCmdQuickIterator, OnUpdateQuickIterator)
ON_COMMAND(kCmdQuickIteratorToolbar, OnQuickIteratorToolbar)
ON_MESSAGE(kMsgDocumentIdle, OnDocumentIdle)
END_MESSAGE_MAP()

void CTorvaneDoc::OnPrintCommand(UINT id) {
    // The form in the frame that routes the command gets it synchronously. When that frame holds
    // no form view, nothing happens.
    if (CView* form = GetFormViewIn(CFrameWnd::GetRoutingFrame())) form->SendMessage(WM_COMMAND, id);
}

void CTorvaneDoc::OnQuickIteratorToolbar() {
    TorvaneDocHost().PostToMainFrame(WM_COMMAND, kCmdQuickIteratorMain);
}

// This asserts that wParam names this document, then always answers 0.
LRESULT CTorvaneDoc::OnDocumentIdle(WPARAM document, LPARAM) {
    APP_ASSERT(document == reinterpret_cast<WPARAM>(this));
    return 0;
}

void CTorvaneDoc::OnRun() {
    // Both validation and run errors are shown. The views are updated whether or not the run
    // succeeded.
    RunSimulation(true, true);
    UpdateAllViews(nullptr);
}

void CTorvaneDoc::OnClearComponents() {
    // ClearEngine forces English units, so the shown mode is kept and restored. For example, a
    // metric document stays metric after clearing.
    const int shownMode = unitsMode_;
    ClearEngine();
    SetUnitsMode(shownMode);
    // The cleared engine counts as unmodified.
    SetModifiedFlag(FALSE);
    UpdateAllViews(nullptr);
    POSITION position = GetFirstViewPosition();
    // Each view that has a window is repainted at once; views without a window are skipped.
    while (position != nullptr) {
        CView* view = GetNextView(position);
        if (view->GetSafeHwnd() == nullptr) continue;
        view->Invalidate();
        view->UpdateWindow();
    }
}

// Only the units change; the engine is not run again.
void CTorvaneDoc::UnitsCommand(int mode) {
    SetUnitsMode(mode);
    UpdateAllViews(nullptr);
}

void CTorvaneDoc::OnUnitsEnglish() {
    UnitsCommand(0);
}
void CTorvaneDoc::OnUnitsMetric() {
    UnitsCommand(1);
}
void CTorvaneDoc::OnUpdateUnitsEnglish(CCmdUI* cmdUI) {
    cmdUI->SetCheck(unitsMode_ == 0);
}
void CTorvaneDoc::OnUpdateUnitsMetric(CCmdUI* cmdUI) {
    cmdUI->SetCheck(unitsMode_ == 1);
}

// ------------------------------------------------------- document registry

CTorvaneDoc* TorvaneDocGetLastCreated() {
    return g_lastCreated;
}

void TorvaneDocClearLastCreated() {
    g_lastCreated = nullptr;
}

bool TorvaneDocIsValid(const CTorvaneDoc* document) {
    CWinApp* app = AfxGetApp();
    // A null document or no application object gives false.
    if (document == nullptr || app == nullptr) return false;
    // Compares addresses only: the pointer may name a document already deleted.
    POSITION templatePosition = app->GetFirstDocTemplatePosition();
    while (templatePosition != nullptr) {
        CDocTemplate* docTemplate = app->GetNextDocTemplate(templatePosition);
        POSITION docPosition = docTemplate->GetFirstDocPosition();
        while (docPosition != nullptr) {
            CDocument* held = docTemplate->GetNextDoc(docPosition);
            if (held == document) return true;
        }
    }
    return false;
}

// The serial taken at construction is compared as well. A different document that reuses a freed
// address is therefore rejected whenever its serial differs.
bool TorvaneDocIsOpen(const CTorvaneDoc* document, int serial) {
    return TorvaneDocIsValid(document) && document->GetSerial() == serial;
}

}  // namespace torvane
