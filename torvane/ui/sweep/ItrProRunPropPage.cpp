/*
 * Adapts the shared run page to the engine sweep. It supplies the run page's control ids and the
 * look of the surface. It also fills the surface's z values from each result's torque or power
 * curve, whichever the sweep's criterion scores.
 */
#include "torvane/ui/sweep/ItrProRunPropPage.h"

#include "common/Assertion.h"
#include "torvane/document/Iterator.h"
#include "torvane/res/ItrProResources.h"

namespace torvane {

static const char kAssertModule[] = "ItrProRunPropPage.cpp";

namespace {

const SweepRunPageIds kIds = {IDC_IR_RUN,   IDC_IR_RESTART,    IDC_IR_SAVE_FIRST,
                              IDC_IR_X_PLUS, IDC_IR_BARS_AREA, IDC_IR_SURFACE_AREA};

// Engine speed in thousands of rpm along the surface's y, 2.0 to 11.0.
const SweepSurfaceLook kSurfaceLook = {220.0, true, "RPMx1000(Y)", kResultPointCount, 0.5, 2.0};

// Peak torque and torque area score by torque; every other criterion in the asserted range scores
// by power.
bool ScoresTorque(int criterion) {
    APP_ASSERT(criterion >= kCriterionPeakTorque && criterion <= kCriterionPowerArea);
    return criterion == kCriterionPeakTorque || criterion == kCriterionTorqueArea;
}

}  // namespace

IMPLEMENT_DYNCREATE(CItrProRunPropPage, CSweepRunPage)

CItrProRunPropPage::CItrProRunPropPage() : CSweepRunPageOf(IDD_ITR_PRO_RUN, kIds, kSurfaceLook) {}

const char* CItrProRunPropPage::SurfaceTitle(int criterion) const {
    return ScoresTorque(criterion) ? "Torque(Z)" : "HP(Z)";
}

double CItrProRunPropPage::SurfaceValue(const CIterator& shown, int result, int row) const {
    const bool torque = ScoresTorque(shown.GetCriterion());
    // Row indexes one point of the chosen result's curve, one point per engine speed along the
    // surface's y axis.
    return (torque ? shown.GetResultTorqueCurve(result) : shown.GetResultPowerCurve(result))[row];
}

}  // namespace torvane
