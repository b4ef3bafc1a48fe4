/*
 * Prints the vehicle's pages through PrintPage, each headed with the document title and the
 * program name. Page 1 is the form's controls without its two buttons, page 2 is the results table
 * scaled to fit, and each later page is one chart.
 */
#include "quillet/ui/VehiclePrinting.h"

#include <iterator>

#include "common/Assertion.h"
#include "quillet/document/QuilletDoc.h"
#include "quillet/services/QuilletProfile.h"
#include "quillet/ui/Chart2dView.h"
#include "quillet/ui/ResultsTableView.h"

namespace quillet {

static const char kAssertModule[] = "VehiclePrinting";

namespace {

// The form's two buttons (power curve, traction calculator) are not printed.
const UINT kUnprintedButtons[] = {1860, 1861};

}  // namespace

void VehiclePreparePrinting(CPrintInfo* info) { PrintoutPreparePrinting(info, kVehiclePageCount); }

void PrintVehiclePage(CDC* dc, UINT page, CWnd* form, POINT scroll, CQuilletDoc& doc,
                      const FormControlText& controlText) {
    PrintPage(dc, form, doc.GetTitle(), QuilletProgramProfile().name, page, kVehiclePageCount, [&] {
        if (page == 1) {
            PrintFormControls(dc, form, 80, scroll, kUnprintedButtons, std::size(kUnprintedButtons), controlText);
        } else if (page == 2) {
            CView* view = doc.GetTableView(kResultsTable);
            APP_ASSERT(view != nullptr && view->IsKindOf(RUNTIME_CLASS(CResultsTableView)));
            auto* table = static_cast<CResultsTableView*>(view);
            // The scale is fitted to the extent the table reports it draws.
            SetFittedPrintScale(dc, 100, form, [&] { return table->DrawnExtent(); });
            table->PrintTable(dc);
        } else {
            // Page 3 prints chart 0, page 4 chart 1, and so on.
            auto* graph = dynamic_cast<CChart2dView*>(doc.GetChartView(static_cast<int>(page) - 3));
            APP_ASSERT(graph != nullptr);
            graph->PrintChart(dc);
        }
    });
}

}  // namespace quillet
