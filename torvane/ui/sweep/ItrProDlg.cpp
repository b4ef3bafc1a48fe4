/*
 * Supplies the engine sweep's details to the shared sweep dialog. These are the kLayout table of
 * criterion looks and preset buttons, the default and preset ranges, the status lamps and test
 * counts of each series, and the document's and the sweep's curves for the charts. The constructor
 * opens the dialog at once. SetDefaults presets every range and then switches all three series
 * off. The presets act on coarse_ and fine_ together through PresetBoth and PresetRanges.
 */
#include "torvane/ui/sweep/ItrProDlg.h"

#include "common/Assertion.h"
#include "torvane/res/ItrProResources.h"

namespace torvane {

static const char kAssertModule[] = "ItrProDlg.cpp";

namespace {

// Catalogue rows of the "Current Test" chart's axes.
const int kRowEngineSpeed = 1, kRowPower = 2, kRowTorque = 3;

// By criterion: peak torque, torque area, peak power, power area.
const SweepCriterionLook kLooks[] = {
    {1, "%.1f", "lb-ft", ZEL2D_CHART_LINE, ZEL2D_FILL_OUTLINE, kRowTorque},
    {1, "%.1f", "lb-ft-rpm x 1000", ZEL2D_CHART_AREA, ZEL2D_FILL_SOLID, kRowTorque},
    {1, "%.1f", "hp", ZEL2D_CHART_LINE, ZEL2D_FILL_OUTLINE, kRowPower},
    {1, "%.1f", "hp-rpm x 1000", ZEL2D_CHART_AREA, ZEL2D_FILL_SOLID, kRowPower}};

// The looks follow the criterion order of the criteria page, and the five preset ids are the
// buttons OnPreset answers.
const SweepDlgLayout kLayout =
    SWEEP_DLG_LAYOUT(kLooks, kRowEngineSpeed, kResultPointCount, IDC_IP_PRESET_CAM, IDC_IP_PRESET_INDUCTION,
                     IDC_IP_PRESET_BORE_STROKE, IDC_IP_PRESET_TORQUE, IDC_IP_PRESET_POWER);

}  // namespace

CItrProDlg::CItrProDlg(CIterator* coarse, CIterator* fine, CWnd* parent)
    : CSweepDlgOf(kLayout, coarse, fine, parent) {
    // Open runs inside the constructor, so both sweeps must be ready when the dialog is built.
    Open();
}

void CItrProDlg::SetDefaults() {
    // The part list is preset on the coarse sweep only, because induction has no fine phase.
    coarse_.PresetPartTypeList(10);
    // The hold is cleared first, so the bore and stroke presets below start from a free sweep.
    for (CIterator* sweep : {&coarse_, &fine_}) sweep->ClearHoldDisplacement();
    PresetBoth(&CIterator::PresetValveEvents, 16.0f, 8.0f, 4.0f, 1.0f);
    // These are the same ranges the bore/stroke page sets when its hold is unticked: coarse 0.5 in
    // in steps of 0.125, and fine 0.08 in in steps of 0.02.
    PresetBoth(&CIterator::PresetBoreStroke, 0.5f, 0.125f, 0.08f, 0.02f);
    for (CIterator* sweep : {&coarse_, &fine_}) {
        // Every series starts switched off, with the window set to 2500 to 7000 rpm.
        sweep->EnableValveEvents(false);
        sweep->EnablePartTypeList(false);
        sweep->EnableBoreStroke(false);
        sweep->SetRpmRange(2500.0f, 7000.0f);
        sweep->Reset();
    }
}

bool CItrProDlg::IsFinePhaseEnabled() {
    // Only the IVO and bore slots are checked, because the pages switch all four events together,
    // and bore together with stroke.
    return fine_.GetVariable(kSlotIntakeOpening).IsOn() || fine_.GetVariable(kSlotBore).IsOn();
}

std::vector<SweepSeriesStatus> CItrProDlg::GetSeriesStatus() {
    // Cam and bore/stroke: the coarse phase's runs, and the fine phase's
    // when it is on; induction has no fine phase.
    CItrProCamPropPage& cam = sheet_.GetCamPage();
    CItrProBoreStrokePropPage& boreStroke = sheet_.GetBoreStrokePage();
    const struct {
        int lamp, tests, slot, coarseTests, fineTests;
    } series[] = {{IDC_IP_LAMP_CAM, IDC_IP_TESTS_CAM, kSlotIntakeOpening, cam.GetCoarseTestCount(),
                   cam.GetFineTestCount()},
                  {IDC_IP_LAMP_BORE_STROKE, IDC_IP_TESTS_BORE_STROKE, kSlotBore, boreStroke.GetCoarseTestCount(),
                   boreStroke.GetFineTestCount()},
                  {IDC_IP_LAMP_INDUCTION, IDC_IP_TESTS_INDUCTION, kSlotManifoldList,
                   sheet_.GetInductionPage().GetTestCount(), 0}};
    std::vector<SweepSeriesStatus> status;
    for (const auto& s : series) {
        // A series' total counts its fine tests only when the fine slot is on. A cam series with
        // 50 coarse and 20 fine tests shows 70, or 50 with the fine phase off. Induction always
        // adds 0.
        const int fineTests = fine_.GetVariable(s.slot).IsOn() ? s.fineTests : 0;
        // The lamp follows the coarse slot's state.
        status.push_back({s.lamp, s.tests, coarse_.GetVariable(s.slot).IsOn(), s.coarseTests + fineTests});
    }
    return status;
}

SweepCurve CItrProDlg::DocumentCurve(const CTorvaneDoc& document, int curve) const {
    return {document.GetCurve(kCurveRpm), document.GetCurve(curve)};
}

SweepCurve CItrProDlg::WorkingCurve(CIterator& sweep, int curve) const {
    // Any curve other than kCurvePower gives the torque curve.
    return {sweep.GetRpmCurve(), curve == kCurvePower ? sweep.GetPowerCurve() : sweep.GetTorqueCurve()};
}

void CItrProDlg::OnPreset(int id) {
    switch (id) {
    case IDC_IP_PRESET_CAM:
        // The cam preset's coarse tolerance, 24, is wider than the default of 16.
        return PresetRanges(&CIterator::PresetValveEvents, 24.0f, 8.0f, 4.0f, 1.0f, &sheet_.GetCamPage());
    case IDC_IP_PRESET_INDUCTION: return PresetInduction();
    case IDC_IP_PRESET_BORE_STROKE:
        return PresetRanges(&CIterator::PresetBoreStroke, 0.25f, 0.05f, 0.05f, 0.01f, &sheet_.GetBoreStrokePage());
    case IDC_IP_PRESET_TORQUE: return PresetCriterion(kCriterionPeakTorque);
    case IDC_IP_PRESET_POWER: return PresetCriterion(kCriterionPeakPower);
    // Reset All returns to peak power scoring. An id not listed here does nothing.
    case IDC_IP_RESET_ALL: return ResetAll(kCriterionPeakPower);
    }
}

void CItrProDlg::PresetInduction() {
    // The part list is preset to 10 first, and the other manifold types are then appended to it.
    coarse_.PresetPartTypeList(10);
    CIterVariable& list = coarse_.GetVariable(kSlotManifoldList);
    // The list starts with the engine's own manifold. A forced-induction
    // one (type 7) is not among the choices and takes a place of its own:
    // the last choice then finds no room.
    const int own = document_->manifoldType.GetValue();
    // Types are added in number order from 1 to 11, skipping the engine's own type. Within a type
    // they follow kSweepManifolds order, and only while the list has room.
    for (int type = 1; type <= 11; ++type) {
        if (type == own) continue;
        for (const SweepManifold& manifold : kSweepManifolds)
            if (manifold.type == type && list.GetListCount() < list.GetListCapacity())
                list.AddListItem(MakeSweepManifoldPart(manifold));
    }
    // EndPreset receives the induction page, the one whose list changed.
    EndPreset(&sheet_.GetInductionPage());
}

}  // namespace torvane
