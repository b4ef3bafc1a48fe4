/*
 * Configures the shared run page for drag races: its control ids, a surface with distance along y,
 * and three hooks. The hooks give how many surface rows the race length uses, the z-axis title for
 * each criterion, and each cell's value from the shown sweep's result step table.
 */
#include "quillet/ui/sweep/ItrProRunPropPage.h"

#include "common/Assertion.h"
#include "quillet/document/Iterator.h"
#include "quillet/document/QuilletDoc.h"
#include "quillet/res/ItrProResources.h"

namespace quillet {

static const char kAssertModule[] = "ItrProRunPropPage.cpp";

namespace {

const SweepRunPageIds kIds = {IDC_IR_RUN,   IDC_IR_RESTART,    IDC_IR_SAVE_FIRST,
                              IDC_IR_X_PLUS, IDC_IR_BARS_AREA, IDC_IR_SURFACE_AREA};

// Distance in feet along the surface's y, 0 to 1320 by 60.
const SweepSurfaceLook kSurfaceLook = {-55.0, false, "Feet(Y)", kRaceStepCount, 60.0, 0.0};
// The rows up to 660 ft.
constexpr int kEighthMileRows = 12;

}  // namespace

IMPLEMENT_DYNCREATE(CItrProRunPropPage, CSweepRunPage)

CItrProRunPropPage::CItrProRunPropPage() : CSweepRunPageOf(IDD_ITR_PRO_RUN, kIds, kSurfaceLook) {}

// Only 660 and 1320 ft races are accepted: an eighth mile uses 12 rows, 0 to 660 ft in steps of
// 60, and a quarter mile uses all kRaceStepCount rows.
int CItrProRunPropPage::SurfaceRowsInUse() const {
    const int length = document_->GetRaceLength();
    APP_ASSERT(length == 660 || length == 1320);
    return length == 660 ? kEighthMileRows : kRaceStepCount;
}

const char* CItrProRunPropPage::SurfaceTitle(int criterion) const {
    // The doubled closing parentheses are deliberate: the program's own texts.
    static const char* const kTitles[] = {"Time(Z))", "MPH(Z)", "Acceleration - g's(Z))",
                                          "MPH(Z))",  "lbft(Z))", "HP(Z))"};
    // The criterion indexes kTitles directly, so the criterion constants must run from elapsed
    // time to power area in this order.
    APP_ASSERT(criterion >= kCriterionElapsedTime && criterion <= kCriterionPowerArea);
    return kTitles[criterion];
}

double CItrProRunPropPage::SurfaceValue(const CIterator& shown, int result, int row) const {
    // row indexes the result's step table directly, so it must be a valid index of that table.
    return shown.GetResultStepTable(result)[row];
}

}  // namespace quillet
