/*
 * Configures the shared range page for gear ratios: seven rows (six gears, then the rear axle,
 * which needs only one gear), tolerance and step lists in thousandths of a ratio, and a message
 * map that routes the phase radios, the step lists and the tolerance lists to CItrProRangePage's
 * handlers. RowValue is the page's own logic: it maps a row to the document's ratio field the
 * row's variable is centred on.
 */
#include "quillet/ui/sweep/ItrProGearsPropPage.h"

#include "common/Assertion.h"
#include "quillet/document/QuilletDoc.h"
#include "quillet/res/SweepRangeResources.h"

namespace quillet {

static const char kAssertModule[] = "ItrProGearsPropPage.cpp";

namespace {

// Gears 1st..6th are variables 1..6, offered from that many gears; the rear
// axle is variable 7.
const RangeRow kRows[] = {
    {1, 1,
     {{IDC_GEARS_COARSE_GEAR1_LABEL, IDC_GEARS_COARSE_GEAR1, IDC_GEARS_COARSE_GEAR1_PM, 2340},
      {IDC_GEARS_FINE_GEAR1_LABEL, IDC_GEARS_FINE_GEAR1, IDC_GEARS_FINE_GEAR1_PM, 2350}}},
    {2, 2,
     {{IDC_GEARS_COARSE_GEAR2_LABEL, IDC_GEARS_COARSE_GEAR2, IDC_GEARS_COARSE_GEAR2_PM, 2341},
      {IDC_GEARS_FINE_GEAR2_LABEL, IDC_GEARS_FINE_GEAR2, IDC_GEARS_FINE_GEAR2_PM, 2351}}},
    {3, 3,
     {{IDC_GEARS_COARSE_GEAR3_LABEL, IDC_GEARS_COARSE_GEAR3, IDC_GEARS_COARSE_GEAR3_PM, 2342},
      {IDC_GEARS_FINE_GEAR3_LABEL, IDC_GEARS_FINE_GEAR3, IDC_GEARS_FINE_GEAR3_PM, 2352}}},
    {4, 4,
     {{IDC_GEARS_COARSE_GEAR4_LABEL, IDC_GEARS_COARSE_GEAR4, IDC_GEARS_COARSE_GEAR4_PM, 2343},
      {IDC_GEARS_FINE_GEAR4_LABEL, IDC_GEARS_FINE_GEAR4, IDC_GEARS_FINE_GEAR4_PM, 2353}}},
    {5, 5,
     {{IDC_GEARS_COARSE_GEAR5_LABEL, IDC_GEARS_COARSE_GEAR5, IDC_GEARS_COARSE_GEAR5_PM, 2344},
      {IDC_GEARS_FINE_GEAR5_LABEL, IDC_GEARS_FINE_GEAR5, IDC_GEARS_FINE_GEAR5_PM, 2354}}},
    {6, 6,
     {{IDC_GEARS_COARSE_GEAR6_LABEL, IDC_GEARS_COARSE_GEAR6, IDC_GEARS_COARSE_GEAR6_PM, 2345},
      {IDC_GEARS_FINE_GEAR6_LABEL, IDC_GEARS_FINE_GEAR6, IDC_GEARS_FINE_GEAR6_PM, 2355}}},
    {7, 1,
     {{IDC_GEARS_COARSE_REAR_LABEL, IDC_GEARS_COARSE_REAR, IDC_GEARS_COARSE_REAR_PM, 2346},
      {IDC_GEARS_FINE_REAR_LABEL, IDC_GEARS_FINE_REAR, IDC_GEARS_FINE_REAR_PM, 2356}}},
};

// Thousandths of a ratio unit.
const ComboItem kTolerances[] = {{"0", 0},         {"0.125", 125}, {"0.25", 250}, {"0.375", 375},
                                 {"0.50", 500},    {"0.75", 750},  {"1.00", 1000}, {"1.25", 1250},
                                 {"1.50", 1500},   {"1.75", 1750}, {"2.00", 2000}};
// A list value of 250 becomes a step of 250 / 1000 = 0.25 ratio units when OnStepChanged divides
// by dataPerUnit.
const ComboItem kSteps[] = {{"0.125", 125}, {"0.25", 250}, {"0.375", 375},
                            {"0.50", 500},  {"0.75", 750}, {"1.00", 1000}};

// The counts 7, 11 and 6 must match kRows, kTolerances and kSteps; dataPerUnit 1000 turns a list
// value of 375 into 0.375, and SelectListValue turns 0.375 back into 375.
const RangePageLayout kLayout = {
    IDC_GEARS_PHASE_FRAME, IDC_GEARS_EXCLUDE, IDC_GEARS_SINGLE, IDC_GEARS_DUAL,
    kRows, 7,
    {{IDC_GEARS_COARSE_GROUP, IDC_GEARS_COARSE_STEP_LABEL, IDC_GEARS_COARSE_STEP,
      IDC_GEARS_COARSE_TESTS_LABEL, IDC_GEARS_COARSE_TESTS},
     {IDC_GEARS_FINE_GROUP, IDC_GEARS_FINE_STEP_LABEL, IDC_GEARS_FINE_STEP,
      IDC_GEARS_FINE_TESTS_LABEL, IDC_GEARS_FINE_TESTS}},
    kTolerances, 11, kSteps, 6, 1000};

}  // namespace

// The tolerance lists arrive through id ranges, so each phase's tolerance ids must run
// contiguously from its FIRST to its LAST id; the step lists use one-id ranges so they share
// OnStepChanged's UINT-taking form.
IMPLEMENT_DYNAMIC(CItrProGearsPropPage, CItrProRangePage)

BEGIN_MESSAGE_MAP(CItrProGearsPropPage, CItrProRangePage)
    ON_BN_CLICKED(IDC_GEARS_SINGLE, OnSingle)
    ON_BN_CLICKED(IDC_GEARS_DUAL, OnDual)
    ON_BN_CLICKED(IDC_GEARS_EXCLUDE, OnExclude)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_GEARS_COARSE_STEP, IDC_GEARS_COARSE_STEP, OnStepChanged)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_GEARS_FINE_STEP, IDC_GEARS_FINE_STEP, OnStepChanged)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_GEARS_COARSE_TOL_FIRST, IDC_GEARS_COARSE_TOL_LAST, OnToleranceChanged)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_GEARS_FINE_TOL_FIRST, IDC_GEARS_FINE_TOL_LAST, OnToleranceChanged)
END_MESSAGE_MAP()

CItrProGearsPropPage::CItrProGearsPropPage() : CItrProRangePage(IDD_ITRPRO_GEARS_PAGE, kLayout) {}

// Rows below kGearFieldCount are gear ratios and row kGearFieldCount is the rear axle, so the
// seventh row (index 6) reaches the rear axle only when kGearFieldCount is 6.
const CFloatPtSpec& CItrProGearsPropPage::RowValue(int row) const {
    APP_ASSERT(row >= 0 && row <= kGearFieldCount && document_ != nullptr);
    return row < kGearFieldCount ? document_->gearRatio[row] : document_->rearAxleRatio;
}


}  // namespace quillet
