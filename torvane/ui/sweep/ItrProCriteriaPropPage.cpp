/*
 * Shows and sets what the sweep scores and its rpm window. The criterion is an index into
 * kCriteria. OnCriterionClicked sets it on both phases, while UpdatePage reads it through
 * SweepCriterion, reads the window from the coarse sweep, and then redraws the chart. The two axis
 * settings must be selected before OnInitDialog creates the chart from them.
 */
#include "torvane/ui/sweep/ItrProCriteriaPropPage.h"

#include "common/Assertion.h"
#include "common/ui/ComboItems.h"
#include "torvane/document/Iterator.h"
#include "torvane/res/SweepPagesResources.h"

namespace torvane {

static const char kAssertModule[] = "ItrProCriteriaPropPage.cpp";

IMPLEMENT_DYNCREATE(CItrProCriteriaPropPage, CSweepPage)

BEGIN_MESSAGE_MAP(CItrProCriteriaPropPage, CItrProPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ITO_PEAK_TORQUE, IDC_ITO_POWER_AREA, OnCriterionClicked)
    ON_CBN_SELCHANGE(IDC_ITO_FROM, OnFromChanged)
    ON_CBN_SELCHANGE(IDC_ITO_TO, OnToChanged)
END_MESSAGE_MAP()

namespace {

// One criterion's radio, the label above the rpm combos, whether the score is an area, and the
// catalogue row of its curve.
struct CriterionRow {
    int radio;
    const char* rangeLabel;
    bool area;
    int curveRow;  // of the chart catalogue: 2 power, 3 torque
};

// The row order is the criterion number: SweepCriterion indexes this table, and OnCriterionClicked
// passes the row index to SetCriterion.
const CriterionRow kCriteria[] = {
    {IDC_ITO_PEAK_TORQUE, "RPM Range for Peak Torque:", false, 3},
    {IDC_ITO_TORQUE_AREA, "RPM Range for Area under Torque Curve:", true, 3},
    {IDC_ITO_PEAK_POWER, "RPM Range for Peak Horsepower:", false, 2},
    {IDC_ITO_POWER_AREA, "RPM Range for Area under Horsepower Curve:", true, 2},
};

// The catalogue row for engine speed, used as the chart's x axis.
constexpr int kSpeedRow = 1;
constexpr int kSpeedPreset = 3;
constexpr int kCurvePreset = 1;

const ComboItem kRpms[] = {{"2000", 2000}, {"2500", 2500}, {"3000", 3000}, {"3500", 3500}, {"4000", 4000}, {"4500", 4500}, {"5000", 5000}, {"5500", 5500}, {"6000", 6000}, {"6500", 6500}, {"7000", 7000}, {"7500", 7500}, {"8000", 8000}, {"8500", 8500}, {"9000", 9000}, {"9500", 9500}, {"10000", 10000}, {"10500", 10500}, {"11000", 11000}};

}  // namespace

CItrProCriteriaPropPage::CItrProCriteriaPropPage() : CItrProPage(IDD_ITRPRO_CRITERIA) {}

BOOL CItrProCriteriaPropPage::OnInitDialog() {
    CItrProPage::OnInitDialog();
    ComboFillItems(m_hWnd, IDC_ITO_FROM, kRpms);
    ComboFillItems(m_hWnd, IDC_ITO_TO, kRpms);
    // The axis settings come before the chart, which is created from them in place of the
    // IDC_ITO_CHART control.
    xSetting_.Select(kSpeedRow, kSpeedPreset);
    ySetting_.Select(kCriteria[SweepCriterion()].curveRow, kCurvePreset);
    chart_.CreateInPlaceOf(this, IDC_ITO_CHART, kResultPointCount, xSetting_, ySetting_);
    UpdatePage();
    return TRUE;
}

void CItrProCriteriaPropPage::UpdatePage() {
    if (GetSafeHwnd() == nullptr) return;
    const int criterion = SweepCriterion();
    // Only the current criterion's radio is checked, and the range label follows the criterion.
    for (int i = 0; i < 4; ++i) CheckDlgButton(kCriteria[i].radio, i == criterion ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_ITO_RANGE_LABEL, kCriteria[criterion].rangeLabel);
    float from = 0.0f, to = 0.0f;
    coarse_->GetRpmRange(&from, &to);
    // The window ends are truncated to whole rpm to match the 500-rpm list items.
    ComboSelectValue(m_hWnd, IDC_ITO_FROM, static_cast<int>(from));
    ComboSelectValue(m_hWnd, IDC_ITO_TO, static_cast<int>(to));
    UpdateChart(criterion, from, to);
}

void CItrProCriteriaPropPage::UpdateChart(int criterion, float from, float to) {
    // The y row is selected again each time, because the criterion can switch between the torque
    // and power curves. Row 2 draws the power curve; any other row draws torque.
    ySetting_.Select(kCriteria[criterion].curveRow, kCurvePreset);
    chart_.SetYTitle(ySetting_);
    const int curve = kCriteria[criterion].curveRow == 2 ? kCurvePower : kCurveTorque;
    chart_.ShowCurve(document_->GetCurve(kCurveRpm), document_->GetCurve(curve), kResultPointCount, from, to,
                     kCriteria[criterion].area, true);
}

void CItrProCriteriaPropPage::EnableControls(bool enable) {
    if (GetSafeHwnd() == nullptr) return;
    // The chart is left as it is.
    for (int id : {IDC_ITO_PEAK_TORQUE, IDC_ITO_TORQUE_AREA, IDC_ITO_PEAK_POWER, IDC_ITO_POWER_AREA,
                   IDC_ITO_RANGE_LABEL, IDC_ITO_FROM_LABEL, IDC_ITO_TO_LABEL, IDC_ITO_FROM, IDC_ITO_TO})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
}

void CItrProCriteriaPropPage::OnCriterionClicked(UINT id) {
    // Acted on only for the radio now checked.
    if (IsDlgButtonChecked(static_cast<int>(id)) != BST_CHECKED) return;
    for (int i = 0; i < 4; ++i) {
        if (kCriteria[i].radio != static_cast<int>(id)) continue;
        // Both phases are scored the same way.
        coarse_->SetCriterion(i);
        fine_->SetCriterion(i);
        SettingChanged();
        return;
    }
}

void CItrProCriteriaPropPage::OnFromChanged() {
    // The flag tells ChooseWindowEnd which end was chosen: true for the lower end here, false for
    // the upper end in OnToChanged.
    ChooseWindowEnd(IDC_ITO_FROM, true, kErrIteratorRpmRange);
}

void CItrProCriteriaPropPage::OnToChanged() {
    ChooseWindowEnd(IDC_ITO_TO, false, kErrIteratorRpmRange);
}

}  // namespace torvane
