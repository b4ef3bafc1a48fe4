/*
 * Implements the shared range page from a RangePageLayout. OnInitDialog fills the tolerance and
 * step lists; UpdateControls copies the sweep's state into radios, lists and test counts; and the
 * handlers write the user's choices back into the coarse or fine CIterator's variables, then call
 * SettingChanged. A phase's on/off state is not stored on the page but derived from whether any of
 * the page's variables in that sweep is enabled. tests_ caches the counts, filled at SetOwner and
 * refreshed by ShowTestCount, and the methods that touch controls return early while the window
 * does not exist.
 */
#include "quillet/ui/sweep/ItrProRangePage.h"

#include <cmath>

#include "common/Assertion.h"
#include "common/ui/UtilDialogControls.h"
#include "quillet/document/Iterator.h"

namespace quillet {

static const char kAssertModule[] = "ItrProRangePage.cpp";

// Values are whole rpm, so these lists pair with a dataPerUnit of 1.
const ComboItem kRpmTolerances[7] = {{"0", 0},       {"500", 500},   {"1000", 1000}, {"1500", 1500},
                                     {"2000", 2000}, {"2500", 2500}, {"3000", 3000}};
const ComboItem kRpmSteps[4] = {{"100", 100}, {"250", 250}, {"500", 500}, {"1000", 1000}};

// An unset or non-positive count gives 0, which offers no row with minGears of 1 or more and keeps
// each group's step and count controls off.
int VehicleGearCount(const CQuilletDoc& doc) {
    if (!doc.gearCount.IsSet() || doc.gearCount.GetValue() < 1) return 0;
    APP_ASSERT(doc.gearCount.GetValue() <= kGearFieldCount);
    return doc.gearCount.GetValue();
}

IMPLEMENT_DYNAMIC(CItrProRangePage, CSweepPage)

CItrProRangePage::CItrProRangePage(UINT templateId, const RangePageLayout& layout)
    : CItrProPage(templateId), layout_(layout) {
    // Variable(phase, 0) in UpdateControls needs at least one row, and the handlers divide by
    // dataPerUnit.
    APP_ASSERT(layout.rowCount > 0 && layout.dataPerUnit > 0);
}

void CItrProRangePage::SetOwner(CSweepPageOwner* owner) {
    // The base call comes first because it sets coarse_ and fine_, which the counts read.
    CItrProPage::SetOwner(owner);
    tests_[kCoarsePhase] = GetNumberOfTests(coarse_);
    tests_[kFinePhase] = GetNumberOfTests(fine_);
}

BOOL CItrProRangePage::OnInitDialog() {
    CItrProPage::OnInitDialog();
    // The lists are filled before UpdateControls, since SelectListValue can only select items
    // already in a list.
    for (int phase : {kCoarsePhase, kFinePhase}) {
        for (int row = 0; row < layout_.rowCount; ++row)
            ComboFillItems(m_hWnd, static_cast<int>(layout_.rows[row].ids[phase].tolerance),
                           layout_.tolerances, layout_.toleranceCount);
        ComboFillItems(m_hWnd, static_cast<int>(layout_.groups[phase].step), layout_.steps,
                       layout_.stepCount);
    }
    UpdateControls();
    return TRUE;
}

// ------------------------------------------------------------------ state

CIterator* CItrProRangePage::PhaseIterator(int phase) const {
    APP_ASSERT(phase == kCoarsePhase || phase == kFinePhase);
    CIterator* iterator = phase == kCoarsePhase ? coarse_ : fine_;
    APP_ASSERT(iterator != nullptr);
    return iterator;
}

CIterVariable& CItrProRangePage::Variable(int phase, int row) const {
    APP_ASSERT(row >= 0 && row < layout_.rowCount);
    return PhaseIterator(phase)->GetVariable(layout_.rows[row].variable);
}

bool CItrProRangePage::IsPhaseEnabled(int phase) const {
    for (int row = 0; row < layout_.rowCount; ++row)
        if (Variable(phase, row).IsEnabled()) return true;
    return false;
}

int CItrProRangePage::AvailableGears() const {
    APP_ASSERT(document_ != nullptr);
    return VehicleGearCount(*document_);
}

// A row is offered when the vehicle has that many gears and the sweep has a
// range for its value (a value the vehicle leaves unset has none).
bool CItrProRangePage::IsRowOffered(int phase, int row) const {
    return AvailableGears() >= layout_.rows[row].minGears &&
           Variable(phase, row).GetKind() != kIterUnused;
}

int CItrProRangePage::GetNumberOfTests(CIterator* iterator) const {
    APP_ASSERT(iterator != nullptr);
    // Rows with no steps are skipped rather than zeroing the product, and a running total of 0
    // means no row has been counted yet; for example steps 5, 0 and 3 give 15. The long long total
    // and the cap keep the product from overflowing int.
    long long tests = 0;
    for (int row = 0; row < layout_.rowCount; ++row) {
        const int steps = iterator->GetVariable(layout_.rows[row].variable).GetStepCount();
        if (steps < 1) continue;
        tests = tests == 0 ? steps : tests * steps;
        // The sweep refuses this many combinations; more cannot be shown.
        if (tests >= kIterMaxCombinations) return kIterMaxCombinations;
    }
    return static_cast<int>(tests);
}

void CItrProRangePage::SetVariablesEnabled(CIterator* iterator, bool enable) {
    APP_ASSERT(iterator != nullptr);
    // Every row is switched, including rows beyond the vehicle's gears.
    for (int row = 0; row < layout_.rowCount; ++row)
        iterator->GetVariable(layout_.rows[row].variable).SetEnabled(enable);
}

void CItrProRangePage::SetCoarseVariablesEnabled(bool enable) { SetVariablesEnabled(coarse_, enable); }

void CItrProRangePage::SetFineVariablesEnabled(bool enable) { SetVariablesEnabled(fine_, enable); }

// ---------------------------------------------------------------- showing

void CItrProRangePage::UpdateControls() {
    if (m_hWnd == nullptr) return;
    const bool coarse = IsPhaseEnabled(kCoarsePhase);
    const bool fine = IsPhaseEnabled(kFinePhase);
    // The radios produce only Exclude, Single (coarse) or Dual (both), so the fine phase on
    // implies the coarse phase on.
    APP_ASSERT(coarse || !fine);
    // CheckRadioButton takes a first-to-last id range, which is why the layout needs exclude <
    // single < dual.
    CheckRadioButton(layout_.exclude, layout_.dual,
                     fine ? layout_.dual : coarse ? layout_.single : layout_.exclude);
    const int gears = AvailableGears();
    for (int phase : {kCoarsePhase, kFinePhase}) {
        // A page not in use disables both groups and leaves its lists as they were.
        if (IsInUse()) {
            for (int row = 0; row < layout_.rowCount; ++row) {
                const RangeRowIds& ids = layout_.rows[row].ids[phase];
                UtilSetItemSpecText(this, ids.value, RowValue(row));
                // Rows beyond the vehicle's gears keep what they showed.
                if (gears >= layout_.rows[row].minGears)
                    SelectListValue(ids.tolerance, Variable(phase, row).GetTolerance());
            }
            // Row 0's step stands for the group, because OnStepChanged writes one step to every
            // offered row.
            SelectListValue(layout_.groups[phase].step, Variable(phase, 0).GetStep());
            EnablePhaseGroup(phase, IsPhaseEnabled(phase));
        } else {
            EnablePhaseGroup(phase, false);
        }
        // Counts are refreshed even when the page is not in use.
        ShowTestCount(phase);
    }
}

void CItrProRangePage::ShowTestCount(int phase) {
    // The cache is updated before the window check, so tests_ stays current with no window.
    tests_[phase] = GetNumberOfTests(PhaseIterator(phase));
    if (m_hWnd == nullptr) return;
    CString text;
    text.Format("%d", tests_[phase]);
    UtilSetItemTextString(this, layout_.groups[phase].count, text);
}

// The item of the value in list units, truncated; none when the value is
// unset or not listed.
void CItrProRangePage::SelectListValue(UINT listId, const CFloatPtSpec& field) {
    // Example with dataPerUnit 1000: a tolerance of 0.75 gives 750 and selects "0.75"; a value
    // stored as 0.37499 truncates to 374, which is not listed, so nothing is selected.
    const double value = std::trunc(static_cast<double>(field.GetValue()) * layout_.dataPerUnit);
    ComboSelectValue(m_hWnd, static_cast<int>(listId),
                     field.IsSet() && value >= 0.0 ? static_cast<int>(value) : -1);
}

// --------------------------------------------------------------- enabling

void CItrProRangePage::EnableItem(UINT id, bool enable) {
    CWnd* item = GetDlgItem(static_cast<int>(id));
    APP_ASSERT(item != nullptr);
    item->EnableWindow(enable);
}

void CItrProRangePage::EnablePhaseChoice(bool enable) {
    if (m_hWnd == nullptr) return;
    // Even with enable true, a page not in use keeps the phase choice disabled.
    const bool on = enable && IsInUse();
    for (UINT id : {layout_.phaseFrame, layout_.exclude, layout_.single, layout_.dual})
        EnableItem(id, on);
}

void CItrProRangePage::EnablePhaseGroup(int phase, bool enable) {
    if (m_hWnd == nullptr) return;
    const bool on = enable && IsInUse();
    const RangeGroupIds& group = layout_.groups[phase];
    // With no gears the step and count controls stay off, while each row follows IsRowOffered,
    // which also needs the variable to have a range.
    const bool anyGear = on && AvailableGears() >= 1;
    for (UINT id : {group.group, group.stepLabel, group.step, group.countLabel, group.count})
        EnableItem(id, anyGear);
    for (int row = 0; row < layout_.rowCount; ++row) {
        const RangeRowIds& ids = layout_.rows[row].ids[phase];
        const bool offered = on && IsRowOffered(phase, row);
        for (UINT id : {ids.label, ids.value, ids.plusMinus, ids.tolerance}) EnableItem(id, offered);
    }
}

void CItrProRangePage::EnableAll(bool enable) {
    EnablePhaseChoice(enable);
    EnablePhaseGroup(kCoarsePhase, enable);
    EnablePhaseGroup(kFinePhase, enable);
}

// --------------------------------------------------------------- handlers

void CItrProRangePage::OnExclude() { SetPhases(false, false); }

void CItrProRangePage::OnSingle() { SetPhases(true, false); }

void CItrProRangePage::OnDual() { SetPhases(true, true); }

void CItrProRangePage::SetPhases(bool coarse, bool fine) {
    // Only the variables' enabled flags change here; the radios read them back through
    // IsPhaseEnabled.
    SetCoarseVariablesEnabled(coarse);
    SetFineVariablesEnabled(fine);
    SettingChanged();
}

void CItrProRangePage::OnToleranceChanged(UINT id) {
    for (int phase : {kCoarsePhase, kFinePhase}) {
        for (int row = 0; row < layout_.rowCount; ++row) {
            // Finds the phase and row that own the list id; each tolerance id appears once in the
            // layout.
            if (layout_.rows[row].ids[phase].tolerance != id) continue;
            APP_ASSERT(AvailableGears() >= layout_.rows[row].minGears);
            const int value = ComboSelectedValue(m_hWnd, static_cast<int>(id));
            CIterVariable& variable = Variable(phase, row);
            // No selection (-1) or an unused variable leaves the sweep unchanged, though
            // SettingChanged still runs; choosing "0.50" on the gears page centres the variable on
            // the row's vehicle value with a tolerance of 500 / 1000 = 0.5.
            if (value >= 0 && variable.GetKind() != kIterUnused)
                variable.SetCentre(RowValue(row).GetValue(),
                                   static_cast<float>(value) / static_cast<float>(layout_.dataPerUnit));
            SettingChanged();
            return;
        }
    }
    // Reached only when the message map routes an id that the layout does not list.
    APP_ASSERT(false);
}

// The step serves every row the vehicle has; the others keep theirs.
void CItrProRangePage::OnStepChanged(UINT id) {
    // Any id other than the coarse step list is taken as the fine one, which the assert then
    // checks.
    const int phase = id == layout_.groups[kCoarsePhase].step ? kCoarsePhase : kFinePhase;
    APP_ASSERT(id == layout_.groups[phase].step);
    const int value = ComboSelectedValue(m_hWnd, static_cast<int>(id));
    if (value >= 0) {
        const float step = static_cast<float>(value) / static_cast<float>(layout_.dataPerUnit);
        for (int row = 0; row < layout_.rowCount; ++row) {
            if (AvailableGears() < layout_.rows[row].minGears) continue;
            CIterVariable& variable = Variable(phase, row);
            // Variables without a range keep their step.
            if (variable.GetKind() != kIterUnused) variable.SetStep(step);
        }
    }
    SettingChanged();
}

}  // namespace quillet
