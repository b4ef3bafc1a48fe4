/*
 * Keeps the cam timing page and the coarse_ and fine_ sweeps in step for the four valve events.
 * The events sit in consecutive sweep slots from kSlotIntakeOpening, in IVO, IVC, EVO, EVC order.
 * UpdatePage shows the document's primary cam events as centres, with each phase's tolerances,
 * step, test count and the total window. The combo and radio handlers write a choice back to one
 * phase or to both, then call SettingChanged. The lists hold whole degrees; the sweep holds
 * floats.
 */
#include "torvane/ui/sweep/ItrProCamPropPage.h"

#include "common/Assertion.h"
#include "common/ui/ComboItems.h"
#include "common/ui/UtilDialogControls.h"
#include "torvane/document/Iterator.h"
#include "torvane/res/SweepPagesResources.h"
#include "torvane/ui/sweep/ItrProPageControls.h"

namespace torvane {

static const char kAssertModule[] = "ItrProCamPropPage.cpp";

IMPLEMENT_DYNCREATE(CItrProCamPropPage, CSweepPage)

BEGIN_MESSAGE_MAP(CItrProCamPropPage, CItrProPage)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_ITC_COARSE_TOL_IVO, IDC_ITC_FINE_STEP, OnComboChanged)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ITC_SINGLE, IDC_ITC_EXCLUDE, OnPhaseClicked)
END_MESSAGE_MAP()

namespace {

// Each event's tolerance in degrees, as a half-width: UpdatePage shows twice it as part of the
// event's window.
const ComboItem kTolerances[] = {{"0", 0},   {"1", 1},   {"2", 2},   {"4", 4},
                                 {"8", 8},   {"16", 16}, {"24", 24}, {"32", 32}};
// A single step in degrees for all four events of a phase.
const ComboItem kSteps[] = {{"1", 1}, {"2", 2}, {"4", 4}, {"8", 8}};

constexpr int kEvents = 4;

// The controls of one phase; event order IVO, IVC, EVO, EVC.
struct PhaseControls {
    int group;
    int events[kEvents];
    int tolerances[kEvents];
    int step;
    int tests;
};

const PhaseControls kCoarse = {IDC_ITC_COARSE_GROUP,
                               {IDC_ITC_COARSE_IVO, IDC_ITC_COARSE_IVC, IDC_ITC_COARSE_EVO, IDC_ITC_COARSE_EVC},
                               {IDC_ITC_COARSE_TOL_IVO, IDC_ITC_COARSE_TOL_IVC, IDC_ITC_COARSE_TOL_EVO,
                                IDC_ITC_COARSE_TOL_EVC},
                               IDC_ITC_COARSE_STEP,
                               IDC_ITC_COARSE_TESTS};
const PhaseControls kFine = {IDC_ITC_FINE_GROUP,
                             {IDC_ITC_FINE_IVO, IDC_ITC_FINE_IVC, IDC_ITC_FINE_EVO, IDC_ITC_FINE_EVC},
                             {IDC_ITC_FINE_TOL_IVO, IDC_ITC_FINE_TOL_IVC, IDC_ITC_FINE_TOL_EVO, IDC_ITC_FINE_TOL_EVC},
                             IDC_ITC_FINE_STEP,
                             IDC_ITC_FINE_TESTS};
// The labels showing each event's total window, in the same event order.
const int kWindows[kEvents] = {IDC_ITC_WINDOW_IVO, IDC_ITC_WINDOW_IVC, IDC_ITC_WINDOW_EVO, IDC_ITC_WINDOW_EVC};

const CFloatPtSpec& DocumentEvent(CTorvaneDoc& doc, int event) {
    const CamTimingSet& events = doc.cam.primary;
    // Indexed by event in PhaseControls order, which is the order the slots follow from
    // kSlotIntakeOpening.
    const CFloatPtSpec* fields[kEvents] = {&events.ivo, &events.ivc, &events.evo, &events.evc};
    return *fields[event];
}

bool EventsEnabled(CIterator& sweep) {
    const bool enabled = sweep.GetVariable(kSlotIntakeOpening).IsEnabled();
    // EnableValveEvents takes one flag for all four events, so IVO answers for them; the assert
    // checks the other three.
    for (int i = 1; i < kEvents; ++i) APP_ASSERT(sweep.GetVariable(kSlotIntakeOpening + i).IsEnabled() == enabled);
    return enabled;
}

}  // namespace

CItrProCamPropPage::CItrProCamPropPage() : CItrProPage(IDD_ITRPRO_CAM) {}

BOOL CItrProCamPropPage::OnInitDialog() {
    CItrProPage::OnInitDialog();
    for (const PhaseControls* phase : {&kCoarse, &kFine}) {
        // The lists are filled before UpdatePage, so that the sweep's values can be selected.
        for (int id : phase->tolerances) ComboFillItems(m_hWnd, id, kTolerances);
        ComboFillItems(m_hWnd, phase->step, kSteps);
    }
    UpdatePage();
    return TRUE;
}

int CItrProCamPropPage::GetCoarseTestCount() const {
    return PhaseTestCount(*coarse_, kSlotIntakeOpening, kSlotExhaustClosing);
}

int CItrProCamPropPage::GetFineTestCount() const {
    return PhaseTestCount(*fine_, kSlotIntakeOpening, kSlotExhaustClosing);
}

void CItrProCamPropPage::UpdatePage() {
    // This can run before the page's window exists; OnInitDialog calls UpdatePage again once the
    // controls are there.
    if (GetSafeHwnd() == nullptr) return;
    const bool coarseOn = EventsEnabled(*coarse_);
    const bool fineOn = EventsEnabled(*fine_);
    CheckPhaseRadios(this, IDC_ITC_EXCLUDE, IDC_ITC_SINGLE, IDC_ITC_DUAL, PhaseOf(coarseOn, fineOn));
    for (int phase = 0; phase < 2; ++phase) {
        const PhaseControls& controls = phase == 0 ? kCoarse : kFine;
        CIterator& sweep = phase == 0 ? *coarse_ : *fine_;
        for (int i = 0; i < kEvents; ++i) {
            UtilSetItemSpecText(this, controls.events[i], DocumentEvent(*document_, i));
            // The sweep's tolerance is truncated to whole degrees to match a list item.
            const int tolerance = static_cast<int>(sweep.GetVariable(kSlotIntakeOpening + i).GetTolerance().GetValue());
            ComboSelectValue(m_hWnd, controls.tolerances[i], tolerance);
        }
        // The step is read from IVO only, because StepChanged always sets all four events alike.
        ComboSelectValue(m_hWnd, controls.step,
                         static_cast<int>(sweep.GetVariable(kSlotIntakeOpening).GetStep().GetValue()));
        SetItemTextF(this, controls.tests, "%d", PhaseTestCount(sweep, kSlotIntakeOpening, kSlotExhaustClosing));
    }
    EnableGroup(this, kCoarse.group, coarseOn);
    EnableGroup(this, kFine.group, fineOn);
    // Each event moves within its coarse window, widened by the fine one
    // around wherever the coarse phase ends.
    for (int i = 0; i < kEvents; ++i) {
        float window = 0.0f;
        // A coarse 16 and a fine 4 show 2×16 + 2×4 = 40.0. With both phases off, the window is
        // 0.0.
        if (coarseOn) window = 2.0f * coarse_->GetVariable(kSlotIntakeOpening + i).GetTolerance().GetValue();
        if (fineOn) window += 2.0f * fine_->GetVariable(kSlotIntakeOpening + i).GetTolerance().GetValue();
        SetItemTextF(this, kWindows[i], "%.1f", window);
    }
}

void CItrProCamPropPage::EnableControls(bool enable) {
    if (GetSafeHwnd() == nullptr) return;
    for (int id : {IDC_ITC_PHASE_GROUP, kCoarse.group, kFine.group, IDC_ITC_WINDOW_GROUP}) EnableGroup(this, id, enable);
}

void CItrProCamPropPage::OnComboChanged(UINT id) {
    // The step combos are told apart first; any other id in the range is searched for among the
    // eight tolerance combos.
    if (static_cast<int>(id) == kCoarse.step || static_cast<int>(id) == kFine.step) {
        StepChanged(static_cast<int>(id));
        return;
    }
    for (int phase = 0; phase < 2; ++phase) {
        const PhaseControls& controls = phase == 0 ? kCoarse : kFine;
        for (int i = 0; i < kEvents; ++i) {
            if (controls.tolerances[i] != static_cast<int>(id)) continue;
            const int degrees = ComboSelectedValue(m_hWnd, static_cast<int>(id));
            // A negative value changes nothing.
            if (degrees < 0) return;
            CIterator& sweep = phase == 0 ? *coarse_ : *fine_;
            // Only the phase whose combo changed is recentred on the document's current event,
            // with the chosen half-width; 8 gives ±8 degrees.
            sweep.GetVariable(kSlotIntakeOpening + i).SetCentre(DocumentEvent(*document_, i),
                                                                static_cast<float>(degrees));
            SettingChanged();
            return;
        }
    }
}

void CItrProCamPropPage::StepChanged(int id) {
    const int degrees = ComboSelectedValue(m_hWnd, id);
    // A step of zero or less is ignored, so every event keeps a step of at least one degree.
    if (degrees <= 0) return;
    CIterator& sweep = id == kCoarse.step ? *coarse_ : *fine_;
    for (int i = 0; i < kEvents; ++i) sweep.GetVariable(kSlotIntakeOpening + i).SetStep(static_cast<float>(degrees));
    SettingChanged();
}

void CItrProCamPropPage::OnPhaseClicked(UINT id) {
    // Acted on only for the radio now checked. Exclude switches both phases off, Single only the
    // coarse one, and Dual both.
    if (IsDlgButtonChecked(static_cast<int>(id)) != BST_CHECKED) return;
    coarse_->EnableValveEvents(id != IDC_ITC_EXCLUDE);
    fine_->EnableValveEvents(id == IDC_ITC_DUAL);
    SettingChanged();
}

}  // namespace torvane
