/*
 * Lets the sweep's criterion be chosen: best elapsed time, top trap speed, or the area under a
 * chosen curve between two distances. The criterion is written to both coarse_ and fine_, and
 * SettingChanged follows each change. UpdateControls reads the criterion and the distance range
 * back from coarse_ to set the buttons and lists. A chart previews the criterion's curve against
 * distance, with the range marked for area criteria.
 */
#include "quillet/ui/sweep/ItrProCriteriaPropPage.h"

#include "common/Assertion.h"
#include "common/ui/ComboItems.h"
#include "quillet/document/Iterator.h"
#include "quillet/document/QuilletDoc.h"
#include "quillet/kernel/RaceSimBlock.h"
#include "quillet/res/SweepCriteriaResources.h"

namespace quillet {

static const char kAssertModule[] = "ItrProCriteriaPage";

IMPLEMENT_DYNCREATE(CItrProCriteriaPropPage, CSweepPage)

BEGIN_MESSAGE_MAP(CItrProCriteriaPropPage, CItrProPage)
    ON_BN_CLICKED(IDC_ITO_BEST_ET, OnBestEt)
    ON_BN_CLICKED(IDC_ITO_TOP_SPEED, OnTopSpeed)
    ON_BN_CLICKED(IDC_ITO_AREA, OnAreaUnderCurve)
    ON_CBN_SELCHANGE(IDC_ITO_CURVE, OnCurveChanged)
    ON_CBN_SELCHANGE(IDC_ITO_FROM, OnFromChanged)
    ON_CBN_SELCHANGE(IDC_ITO_TO, OnToChanged)
END_MESSAGE_MAP()

namespace {

// The curve an area criterion scores (text, criterion).
const ComboItem kAreaCurves[] = {{"Acceleration", kCriterionAccelerationArea},
                                 {"Vehicle Speed", kCriterionSpeedArea},
                                 {"Torque", kCriterionTorqueArea},
                                 {"Horsepower", kCriterionPowerArea}};
// Feet.
const ComboItem kDistances[] = {{"0", 0},     {"10", 10},   {"20", 20},     {"30", 30},    {"60", 60},
                                {"330", 330}, {"660", 660}, {"1000", 1000}, {"1320", 1320}};

// The result curve each criterion's preview shows.
const int kCriterionCurves[] = {kCurveTime, kCurveSpeed, kCurveAcceleration, kCurveSpeed, kCurveTorque, kCurvePower};

constexpr int kXPreset = 3;  // the whole track
constexpr int kYPreset = 1;

// Relies on every area criterion being numbered at or above kCriterionAccelerationArea.
bool IsAreaCriterion(int criterion) { return criterion >= kCriterionAccelerationArea; }

}  // namespace

CItrProCriteriaPropPage::CItrProCriteriaPropPage() : CItrProPage(IDD_ITRPRO_CRITERIA) {}

BOOL CItrProCriteriaPropPage::OnInitDialog() {
    CItrProPage::OnInitDialog();
    const int criterion = SweepCriterion();
    xSetting_.Select(kCurveDistance, kXPreset);
    // kCriterionCurves is indexed by the criterion value, so it needs one entry for each
    // criterion.
    ySetting_.Select(kCriterionCurves[criterion], kYPreset);
    // The chart takes the place of the IDC_ITO_CHART placeholder.
    chart_.CreateInPlaceOf(this, IDC_ITO_CHART, kRaceMaxSamples, xSetting_, ySetting_);
    ComboFillItems(m_hWnd, IDC_ITO_CURVE, kAreaCurves);
    ComboFillItems(m_hWnd, IDC_ITO_FROM, kDistances);
    ComboFillItems(m_hWnd, IDC_ITO_TO, kDistances);
    UpdateControls();
    return TRUE;
}

void CItrProCriteriaPropPage::UpdateControls() {
    // Called before the page has a window, it does nothing.
    if (GetSafeHwnd() == nullptr) return;
    const int criterion = SweepCriterion();
    CheckDlgButton(IDC_ITO_BEST_ET, criterion == kCriterionElapsedTime ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ITO_TOP_SPEED, criterion == kCriterionTrapSpeed ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ITO_AREA, IsAreaCriterion(criterion) ? BST_CHECKED : BST_UNCHECKED);
    // The curve list matches the area criteria alone.
    const bool area = ComboSelectValue(m_hWnd, IDC_ITO_CURVE, criterion);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_ITO_CURVE), area);
    float from = 0.0f, to = 0.0f;
    // The range comes from coarse_, which SetCriterion keeps in step with fine_.
    coarse_->GetDistanceRange(&from, &to);
    if (area) {
        // The distances are truncated to whole feet to match the list's values.
        ComboSelectValue(m_hWnd, IDC_ITO_FROM, static_cast<int>(from));
        ComboSelectValue(m_hWnd, IDC_ITO_TO, static_cast<int>(to));
    } else {
        ::SendDlgItemMessageA(m_hWnd, IDC_ITO_FROM, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        ::SendDlgItemMessageA(m_hWnd, IDC_ITO_TO, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_ITO_FROM), area);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_ITO_TO), area);
    // The y curve is switched before the chart is redrawn with it.
    UpdateChartCurve();
    UpdateChart();
}

void CItrProCriteriaPropPage::UpdateChartCurve() {
    const int criterion = SweepCriterion();
    ySetting_.SetCurve(kCriterionCurves[criterion]);
    chart_.SetYTitle(ySetting_);
}

void CItrProCriteriaPropPage::UpdateChart() {
    APP_ASSERT(xSetting_.resultCurve == kCurveDistance);
    float from = 0.0f, to = 0.0f;
    coarse_->GetDistanceRange(&from, &to);
    // Only area criteria shade the range on the preview.
    const bool area = IsAreaCriterion(coarse_->GetCriterion());
    chart_.ShowCurve(document_->GetCurve(kCurveDistance), document_->GetCurve(ySetting_.resultCurve),
                     document_->GetNumCurvePoints(), from, to, area, area);
}

void CItrProCriteriaPropPage::EnableAll(bool enable) {
    if (GetSafeHwnd() == nullptr) return;
    for (int id : {IDC_ITO_BEST_ET, IDC_ITO_TOP_SPEED, IDC_ITO_AREA, IDC_ITO_CURVE, IDC_ITO_RANGE_LABEL,
                   IDC_ITO_FROM_LABEL, IDC_ITO_FROM, IDC_ITO_TO_LABEL, IDC_ITO_TO})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
}

void CItrProCriteriaPropPage::SetCriterion(int criterion) {
    coarse_->SetCriterion(criterion);
    fine_->SetCriterion(criterion);
    SettingChanged();
}

void CItrProCriteriaPropPage::OnBestEt() { SetCriterion(kCriterionElapsedTime); }

void CItrProCriteriaPropPage::OnTopSpeed() { SetCriterion(kCriterionTrapSpeed); }

// The button starts with the acceleration area; the curve list then picks another.
void CItrProCriteriaPropPage::OnAreaUnderCurve() { SetCriterion(kCriterionAccelerationArea); }

void CItrProCriteriaPropPage::OnCurveChanged() {
    // A negative value means nothing is selected and is ignored.
    const int criterion = ComboSelectedValue(m_hWnd, IDC_ITO_CURVE);
    if (criterion >= 0) SetCriterion(criterion);
}

void CItrProCriteriaPropPage::OnFromChanged() {
    // `true` chooses the window's start and `false` its end; a range that is refused reports
    // kErrIteratorDistanceRange.
    ChooseWindowEnd(IDC_ITO_FROM, true, kErrIteratorDistanceRange);
}

void CItrProCriteriaPropPage::OnToChanged() {
    ChooseWindowEnd(IDC_ITO_TO, false, kErrIteratorDistanceRange);
}

}  // namespace quillet
