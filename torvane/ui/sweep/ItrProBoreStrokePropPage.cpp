/*
 * Keeps the bore/stroke page and the coarse_ and fine_ sweeps in step. UpdatePage reads both
 * sweeps and the document into the controls, and each handler writes one choice back to the sweeps
 * and then calls SettingChanged. The displacement hold is always set on both phases together, and
 * the page asserts that bore and stroke are switched on and off together. The combo lists hold
 * thousandths of an inch, so values pass through Thousandths on the way in and are multiplied by
 * 0.001 on the way out. ShowLimits turns the document's dimensions and the phases' tolerances into
 * the ranges shown below the phases.
 */
#include "torvane/ui/sweep/ItrProBoreStrokePropPage.h"

#include <algorithm>

#include "common/Assertion.h"
#include "common/ui/ComboItems.h"
#include "common/ui/UtilDialogControls.h"
#include "torvane/components/EngineMath.h"
#include "torvane/document/Iterator.h"
#include "torvane/res/SweepPagesResources.h"
#include "torvane/ui/sweep/ItrProPageControls.h"

namespace torvane {

static const char kAssertModule[] = "ItrProBoreStrokePropPage.cpp";

IMPLEMENT_DYNCREATE(CItrProBoreStrokePropPage, CSweepPage)

BEGIN_MESSAGE_MAP(CItrProBoreStrokePropPage, CItrProPage)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_ITB_COARSE_TOL_BORE, IDC_ITB_FINE_STEP, OnComboChanged)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ITB_SINGLE, IDC_ITB_EXCLUDE, OnPhaseClicked)
    ON_BN_CLICKED(IDC_ITB_HOLD_DISPLACEMENT, OnHoldDisplacement)
END_MESSAGE_MAP()

namespace {

// Thousandths of an inch.
const ComboItem kTolerances[] = {{"0", 0},        {".010", 10},      {"0.050", 50},
                                 {"0.080", 80},    {"0.100", 100},    {"0.250", 250},
                                 {"0.500", 500},   {"1.000", 1000},   {"2.000", 2000}};
// Steps in thousandths, on the same scale as kTolerances. No item is zero, and OnComboChanged
// ignores a step of zero or less in any case.
const ComboItem kSteps[] = {{"0.001", 1},  {"0.002", 2},  {"0.005", 5},   {"0.010", 10}, {"0.020", 20},
                            {"0.050", 50}, {"0.100", 100}, {"0.125", 125}, {"0.500", 500}};

// The ranges a preset or unticking "Maintain Current Displacement" gives.
constexpr float kCoarseTolerance = 0.5f, kCoarseStep = 0.125f;
constexpr float kFineTolerance = 0.08f, kFineStep = 0.02f;
// Cubic centimetres in one cubic inch. ShowLimits divides swept volumes by it, so the free-sweep
// displacement range is in the same base unit as the held one taken from totalBlockVolume.
constexpr float kCubicInchToCc = 16.38706f;

// The control ids of one phase. kCoarse and kFine let the same loops fill and read both phases; a
// single step combo serves both bore and stroke.
struct PhaseControls {
    int group;
    int bore, stroke;
    int boreTolerance, strokeTolerance;
    int step;
    int tests;
};

const PhaseControls kCoarse = {IDC_ITB_COARSE_GROUP,    IDC_ITB_COARSE_BORE,       IDC_ITB_COARSE_STROKE,
                               IDC_ITB_COARSE_TOL_BORE, IDC_ITB_COARSE_TOL_STROKE, IDC_ITB_COARSE_STEP,
                               IDC_ITB_COARSE_TESTS};
const PhaseControls kFine = {IDC_ITB_FINE_GROUP,    IDC_ITB_FINE_BORE,       IDC_ITB_FINE_STROKE,
                             IDC_ITB_FINE_TOL_BORE, IDC_ITB_FINE_TOL_STROKE, IDC_ITB_FINE_STEP,
                             IDC_ITB_FINE_TESTS};

// An inch figure of the sweep as thousandths, the lists' values.
int Thousandths(const CFloatPtSpec& figure) {
    // The small offset stops a float just under a list value from truncating one item low. 0.08f
    // is stored as about 0.0799999, so times 1000 it would truncate to 79; with the offset it
    // gives 80, which matches the list item.
    return static_cast<int>((figure.GetValue() + 0.00001f) * 1000.0f);
}

// A field's value in its base unit (inches, cubic inches).
float BaseValue(const CFloatPtSpec& field) {
    // A copy is converted, so the document's field keeps the unit it is shown in.
    CFloatPtSpec base(field);
    base.ToBaseUnit();
    return base.GetValue();
}

// Shows a base-unit figure in the unit the document shows `field` in.
void ShowInFieldUnit(CWnd* page, int id, float base, const CFloatPtSpec& field) {
    const float baseValue = BaseValue(field);
    // The field's shown value over its base value is the unit factor. A 4.000 in bore shown as
    // 101.6 mm gives 25.4, so a base limit of 3.5 is shown as 88.9. A base-unit field, or a zero
    // base value where the ratio cannot be formed, shows the figure unconverted.
    const float shown = field.IsBaseUnit() || baseValue == 0.0f ? base : base * field.GetValue() / baseValue;
    SetItemTextF(page, id, "%.3f", shown);
}

// EnableBoreStroke takes one flag for both dimensions, so the bore slot answers for the pair; the
// assert checks that the stroke agrees.
bool BoreStrokeEnabled(CIterator& sweep) {
    const bool enabled = sweep.GetVariable(kSlotBore).IsEnabled();
    APP_ASSERT(sweep.GetVariable(kSlotStroke).IsEnabled() == enabled);
    return enabled;
}

}  // namespace

CItrProBoreStrokePropPage::CItrProBoreStrokePropPage() : CItrProPage(IDD_ITRPRO_BORE_STROKE) {}

BOOL CItrProBoreStrokePropPage::OnInitDialog() {
    CItrProPage::OnInitDialog();
    for (const PhaseControls* phase : {&kCoarse, &kFine}) {
        // The lists are filled before UpdatePage, so that ComboSelectValue can find the sweep's
        // values among the items.
        ComboFillItems(m_hWnd, phase->boreTolerance, kTolerances);
        ComboFillItems(m_hWnd, phase->strokeTolerance, kTolerances);
        ComboFillItems(m_hWnd, phase->step, kSteps);
    }
    UpdatePage();
    return TRUE;
}

// The count comes from the sweep through PhaseTestCount over the bore and stroke slots, so it is
// available even when the page has no window.
int CItrProBoreStrokePropPage::GetCoarseTestCount() const {
    return PhaseTestCount(*coarse_, kSlotBore, kSlotStroke);
}

int CItrProBoreStrokePropPage::GetFineTestCount() const {
    return PhaseTestCount(*fine_, kSlotBore, kSlotStroke);
}

void CItrProBoreStrokePropPage::UpdatePage() {
    // UpdatePage can run before the page's window exists. Nothing is shown then, and OnInitDialog
    // calls UpdatePage again once the controls are there.
    if (GetSafeHwnd() == nullptr) return;
    const bool coarseOn = BoreStrokeEnabled(*coarse_);
    const bool fineOn = BoreStrokeEnabled(*fine_);
    CheckPhaseRadios(this, IDC_ITB_EXCLUDE, IDC_ITB_SINGLE, IDC_ITB_DUAL, PhaseOf(coarseOn, fineOn));
    const bool hold = coarse_->IsHoldDisplacement();
    // The hold is kept the same in both phases, so the coarse sweep answers for the checkbox.
    APP_ASSERT(fine_->IsHoldDisplacement() == hold);
    CheckDlgButton(IDC_ITB_HOLD_DISPLACEMENT, hold ? BST_CHECKED : BST_UNCHECKED);
    for (int phase = 0; phase < 2; ++phase) {
        const PhaseControls& controls = phase == 0 ? kCoarse : kFine;
        CIterator& sweep = phase == 0 ? *coarse_ : *fine_;
        // Both phases show the document's own bore and stroke as their centre. Under a hold, the
        // following dimension shows "(Auto)" instead, with the following flags read from the
        // coarse sweep for both phases.
        if (hold && coarse_->IsBoreFollowing()) {
            SetDlgItemText(controls.bore, "(Auto)");
        } else {
            UtilSetItemSpecText(this, controls.bore, document_->bore);
        }
        if (hold && coarse_->IsStrokeFollowing()) {
            SetDlgItemText(controls.stroke, "(Auto)");
        } else {
            UtilSetItemSpecText(this, controls.stroke, document_->stroke);
        }
        // The sweep holds tolerances and steps in inches, and Thousandths turns them into list
        // values. The step combo shows the bore slot's step, which OnComboChanged keeps equal to
        // the stroke's.
        ComboSelectValue(m_hWnd, controls.boreTolerance, Thousandths(sweep.GetVariable(kSlotBore).GetTolerance()));
        ComboSelectValue(m_hWnd, controls.strokeTolerance,
                         Thousandths(sweep.GetVariable(kSlotStroke).GetTolerance()));
        ComboSelectValue(m_hWnd, controls.step, Thousandths(sweep.GetVariable(kSlotBore).GetStep()));
        SetItemTextF(this, controls.tests, "%d", PhaseTestCount(sweep, kSlotBore, kSlotStroke));
    }
    // ShowLimits writes all six limits, as zeros when the coarse phase is off.
    ShowLimits(coarseOn, fineOn);
    EnableGroup(this, kCoarse.group, coarseOn);
    EnableGroup(this, kFine.group, fineOn);
}

void CItrProBoreStrokePropPage::ShowLimits(bool coarseOn, bool fineOn) {
    float boreMin = 0.0f, boreMax = 0.0f, strokeMin = 0.0f, strokeMax = 0.0f;
    float displacementMin = 0.0f, displacementMax = 0.0f;
    if (coarseOn) {
        // Inches: the sweep holds its tolerances in inches whatever the
        // document shows.
        const float bore = BaseValue(document_->bore);
        const float stroke = BaseValue(document_->stroke);
        // Tolerances are half-widths around the document's value. A 4.000 bore with a coarse
        // tolerance of 0.5 and a fine one of 0.08 reaches 0.58 each way, so the limits are 3.42 to
        // 4.58. The fine reach counts only with both phases on.
        float boreReach = coarse_->GetVariable(kSlotBore).GetTolerance().GetValue();
        float strokeReach = coarse_->GetVariable(kSlotStroke).GetTolerance().GetValue();
        if (fineOn) {
            boreReach += fine_->GetVariable(kSlotBore).GetTolerance().GetValue();
            strokeReach += fine_->GetVariable(kSlotStroke).GetTolerance().GetValue();
        }
        // A dimension cannot reach 0, however wide the tolerance.
        constexpr float kSmallest = 0.001f;
        boreMin = std::max(bore - boreReach, kSmallest);
        boreMax = bore + boreReach;
        strokeMin = std::max(stroke - strokeReach, kSmallest);
        strokeMax = stroke + strokeReach;
        const int cylinders = document_->cylinders.GetValue();
        // With the displacement held, the displacement range is the document's own volume. The
        // following dimension takes its limits from the other's extremes: the longest stroke needs
        // the smallest bore, so boreMin uses strokeMax and boreMax uses strokeMin.
        if (coarse_->IsHoldDisplacement()) {
            displacementMin = displacementMax = BaseValue(document_->totalBlockVolume);
            if (coarse_->IsBoreFollowing()) {
                boreMin = EngineMathBoreFromDisplacement(displacementMin, cylinders, strokeMax);
                boreMax = EngineMathBoreFromDisplacement(displacementMin, cylinders, strokeMin);
            }
            // The stroke follows in the same way, from the bore's extremes.
            if (coarse_->IsStrokeFollowing()) {
                strokeMin = EngineMathStrokeFromDisplacement(displacementMin, cylinders, boreMax);
                strokeMax = EngineMathStrokeFromDisplacement(displacementMin, cylinders, boreMin);
            }
        } else {
            // In a free sweep, the smallest and largest displacements come from the opposite
            // corners of the bore and stroke ranges. Each is a one-cylinder volume, converted and
            // then multiplied by the cylinder count.
            displacementMin = EngineMathSweptVolume(boreMin, strokeMin) / kCubicInchToCc * cylinders;
            displacementMax = EngineMathSweptVolume(boreMax, strokeMax) / kCubicInchToCc * cylinders;
        }
    }
    // Each limit is shown in the unit the document shows the matching field in.
    ShowInFieldUnit(this, IDC_ITB_BORE_MIN, boreMin, document_->bore);
    ShowInFieldUnit(this, IDC_ITB_BORE_MAX, boreMax, document_->bore);
    ShowInFieldUnit(this, IDC_ITB_STROKE_MIN, strokeMin, document_->stroke);
    ShowInFieldUnit(this, IDC_ITB_STROKE_MAX, strokeMax, document_->stroke);
    ShowInFieldUnit(this, IDC_ITB_DISPLACEMENT_MIN, displacementMin, document_->totalBlockVolume);
    ShowInFieldUnit(this, IDC_ITB_DISPLACEMENT_MAX, displacementMax, document_->totalBlockVolume);
}

void CItrProBoreStrokePropPage::EnableControls(bool enable) {
    if (GetSafeHwnd() == nullptr) return;
    // This switches the whole page, the limits group included.
    for (int id : {IDC_ITB_PHASE_GROUP, kCoarse.group, kFine.group, IDC_ITB_LIMITS_GROUP}) EnableGroup(this, id, enable);
}

void CItrProBoreStrokePropPage::OnComboChanged(UINT id) {
    const int value = ComboSelectedValue(m_hWnd, static_cast<int>(id));
    // A negative value from the combo changes nothing.
    if (value < 0) return;
    for (int phase = 0; phase < 2; ++phase) {
        const PhaseControls& controls = phase == 0 ? kCoarse : kFine;
        CIterator& sweep = phase == 0 ? *coarse_ : *fine_;
        // The loop finds which phase and which combo the id belongs to. Tolerances go through
        // ToleranceChanged, which may also move the displacement hold.
        if (static_cast<int>(id) == controls.boreTolerance) return ToleranceChanged(phase == 1, kSlotBore, value);
        if (static_cast<int>(id) == controls.strokeTolerance)
            return ToleranceChanged(phase == 1, kSlotStroke, value);
        if (static_cast<int>(id) == controls.step) {
            // One step serves both dimensions of the phase: the 125 item sets 0.125 in on the bore
            // and on the stroke.
            if (value <= 0) return;
            sweep.GetVariable(kSlotBore).SetStep(value * 0.001f);
            sweep.GetVariable(kSlotStroke).SetStep(value * 0.001f);
            SettingChanged();
            return;
        }
    }
}

void CItrProBoreStrokePropPage::ToleranceChanged(bool fine, int slot, int thousandths) {
    CIterator& sweep = fine ? *fine_ : *coarse_;
    const bool bore = slot == kSlotBore;
    // The range is recentred on the document's current dimension, with the chosen half-width. For
    // example, 250 thousandths gives ±0.25 in.
    sweep.GetVariable(slot).SetCentre(bore ? document_->bore : document_->stroke, thousandths * 0.001f);
    // The dimension just given a range is swept; the other follows it.
    if (coarse_->IsHoldDisplacement()) {
        APP_ASSERT(fine_->IsHoldDisplacement());
        // Both phases get the same pair, as UpdatePage asserts. Without a hold nothing is
        // switched, so a free sweep stays free.
        coarse_->SetHoldDisplacement(!bore, bore);
        fine_->SetHoldDisplacement(!bore, bore);
    }
    SettingChanged();
}

void CItrProBoreStrokePropPage::OnPhaseClicked(UINT id) {
    // BN_CLICKED is acted on only for the radio that is now checked. Exclude switches both phases
    // off, Single only the coarse one, and Dual both.
    if (IsDlgButtonChecked(static_cast<int>(id)) != BST_CHECKED) return;
    coarse_->EnableBoreStroke(id != IDC_ITB_EXCLUDE);
    fine_->EnableBoreStroke(id == IDC_ITB_DUAL);
    SettingChanged();
}

void CItrProBoreStrokePropPage::OnHoldDisplacement() {
    if (IsDlgButtonChecked(IDC_ITB_HOLD_DISPLACEMENT) == BST_CHECKED) {
        // Ticking sets in both phases the same pair that a bore-tolerance change sets in
        // ToleranceChanged.
        coarse_->SetHoldDisplacement(false, true);
        fine_->SetHoldDisplacement(false, true);
    } else {
        coarse_->ClearHoldDisplacement();
        fine_->ClearHoldDisplacement();
        // The presets start both ranges afresh, which would also switch the
        // phases on: the page's Exclude/Single/Dual choice stays.
        const bool coarseOn = BoreStrokeEnabled(*coarse_);
        const bool fineOn = BoreStrokeEnabled(*fine_);
        // Unticking gives both phases fresh ranges from the page's constants: coarse 0.5 in in
        // steps of 0.125, and fine 0.08 in in steps of 0.02.
        coarse_->PresetBoreStroke(kCoarseTolerance, kCoarseStep);
        fine_->PresetBoreStroke(kFineTolerance, kFineStep);
        coarse_->EnableBoreStroke(coarseOn);
        fine_->EnableBoreStroke(fineOn);
    }
    // The ranges changed: results of the old ones would not match them.
    SettingChanged();
}

}  // namespace torvane
