/*
 * Prints the engine's specification printout one page at a time inside the shared page frame. Page
 * 1 shows the form's controls, page 2 the head-flow report, and pages 3 and 4 the basic and
 * professional result tables, each scaled to fit. The remaining pages hold the two chart views.
 * The table and chart views come from the document, and their presence is asserted.
 */
#include "torvane/ui/SpecificationPrinting.h"

#include <iterator>

#include "common/Assertion.h"
#include "torvane/document/TorvaneDoc.h"
#include "torvane/services/TorvaneProfile.h"
#include "torvane/ui/Chart2dView.h"
#include "torvane/ui/ResultsTableView.h"

namespace torvane {

static const char kAssertModule[] = "SpecificationPrinting.cpp";

namespace {

// The form's buttons, which are not printed.
const UINT kUnprintedButtons[] = {2127, 2128, 2129};

// A view the printout needs (asserted there).
template <class View>
View* Needed(View* view) {
    APP_ASSERT(view != nullptr);
    return view;
}

}  // namespace

void SpecificationPreparePrinting(CPrintInfo* info) { PrintoutPreparePrinting(info, kSpecificationPageCount); }

void PrintSpecificationPage(CDC* dc, UINT page, CWnd* form, POINT scroll, CTorvaneDoc& doc,
                            const FormControlText& controlText) {
    APP_ASSERT(dc != nullptr && form != nullptr);
    APP_ASSERT(page >= 1 && page <= kSpecificationPageCount);
    PrintPage(dc, form, doc.GetTitle(), TorvaneProgramProfile().name, page, kSpecificationPageCount, [&] {
        switch (page) {
        case 1:
            PrintFormControls(dc, form, 75, scroll, kUnprintedButtons, std::size(kUnprintedButtons), controlText);
            break;
        case 2: doc.headFlow.PrintReport(dc); break;
        case 3:
        case 4: {
            CView* view = Needed(doc.GetTableView(page == 3 ? kResultsTable : kProResultsTable));
            APP_ASSERT(view->IsKindOf(RUNTIME_CLASS(CResultsTableView)));
            auto* table = static_cast<CResultsTableView*>(view);
            // The extent is passed as a callback, so the table is measured in the same printer DC
            // it is then drawn into.
            SetFittedPrintScale(dc, page == 3 ? 100 : 75, form, [&] { return table->DrawnExtent(dc); });
            table->PrintTable(dc);
            break;
        }
        default: {
            // Page 5 takes the first chart and any later page the second; the page assertion above
            // keeps the page number within the printout's page count.
            Needed(doc.GetChartView(page == 5 ? kFirstChartView : kSecondChartView))->PrintChart(dc);
            break;
        }
        }
    });
}

}  // namespace torvane
