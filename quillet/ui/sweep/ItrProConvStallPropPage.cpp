/*
 * Gives the sweep's converter-stall range page its layout table, through which CItrProRangePage
 * builds and runs the controls. The page has one row, whose value is the document's
 * converterStall, with coarse and fine controls for the two phases. The page counts as in use only
 * while that value is set.
 */
#include "quillet/ui/sweep/ItrProConvStallPropPage.h"

#include "common/Assertion.h"
#include "quillet/document/QuilletDoc.h"
#include "quillet/res/SweepRangeResources.h"

namespace quillet {

static const char kAssertModule[] = "ItrProConvStallPropPage.cpp";

namespace {

// One row, with a coarse and a fine set of label, value, plus-or-minus and tolerance controls.
const RangeRow kRows[] = {
    {0, 1,
     {{IDC_CONVSTALL_COARSE_STALL_LABEL, IDC_CONVSTALL_COARSE_STALL, IDC_CONVSTALL_COARSE_PM,
       IDC_CONVSTALL_COARSE_TOL},
      {IDC_CONVSTALL_FINE_STALL_LABEL, IDC_CONVSTALL_FINE_STALL, IDC_CONVSTALL_FINE_PM,
       IDC_CONVSTALL_FINE_TOL}}},
};

// The row table and its count of one follow the phase controls; the two groups hold the coarse and
// fine step and test-count controls.
const RangePageLayout kLayout = {
    IDC_CONVSTALL_PHASE_FRAME, IDC_CONVSTALL_EXCLUDE, IDC_CONVSTALL_SINGLE, IDC_CONVSTALL_DUAL,
    kRows, 1,
    {{IDC_CONVSTALL_COARSE_GROUP, IDC_CONVSTALL_COARSE_STEP_LABEL, IDC_CONVSTALL_COARSE_STEP,
      IDC_CONVSTALL_COARSE_TESTS_LABEL, IDC_CONVSTALL_COARSE_TESTS},
     {IDC_CONVSTALL_FINE_GROUP, IDC_CONVSTALL_FINE_STEP_LABEL, IDC_CONVSTALL_FINE_STEP,
      IDC_CONVSTALL_FINE_TESTS_LABEL, IDC_CONVSTALL_FINE_TESTS}},
    kRpmTolerances, 7, kRpmSteps, 4, 1};

}  // namespace

IMPLEMENT_DYNAMIC(CItrProConvStallPropPage, CItrProRangePage)

BEGIN_MESSAGE_MAP(CItrProConvStallPropPage, CItrProRangePage)
    ON_BN_CLICKED(IDC_CONVSTALL_SINGLE, OnSingle)
    ON_BN_CLICKED(IDC_CONVSTALL_DUAL, OnDual)
    ON_BN_CLICKED(IDC_CONVSTALL_EXCLUDE, OnExclude)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_CONVSTALL_COARSE_TOL, IDC_CONVSTALL_COARSE_TOL, OnToleranceChanged)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_CONVSTALL_COARSE_STEP, IDC_CONVSTALL_COARSE_STEP, OnStepChanged)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_CONVSTALL_FINE_TOL, IDC_CONVSTALL_FINE_TOL, OnToleranceChanged)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_CONVSTALL_FINE_STEP, IDC_CONVSTALL_FINE_STEP, OnStepChanged)
END_MESSAGE_MAP()

CItrProConvStallPropPage::CItrProConvStallPropPage()
    : CItrProRangePage(IDD_ITRPRO_CONVERTER_STALL_PAGE, kLayout) {}

// The radio buttons follow the converter too.
void CItrProConvStallPropPage::UpdateControls() {
    CItrProRangePage::UpdateControls();
    // After the base update the phase radios are always enabled.
    EnablePhaseChoice(true);
}

const CFloatPtSpec& CItrProConvStallPropPage::RowValue(int row) const {
    // The page has row 0 only.
    APP_ASSERT(row == 0 && document_ != nullptr);
    return document_->converterStall;
}

bool CItrProConvStallPropPage::IsInUse() const {
    APP_ASSERT(document_ != nullptr);
    return document_->converterStall.IsSet();
}

}  // namespace quillet
