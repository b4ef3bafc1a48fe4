/*
 * Builds a document's window as two side-by-side panes of a static splitter, each a tabbed window
 * filled from that pane's tab table. Frame-level work goes to the active engine document:
 * activation repaints all its views, title updates reach the graph legends, and two commands open
 * the compression and airflow calculators.
 */
#include "torvane/ui/ChildFrame.h"

#include "common/Assertion.h"
#include "common/ui/GraphView.h"
#include "torvane/document/TorvaneDoc.h"
#include "torvane/res/TorvaneResources.h"
#include "torvane/ui/AirFlowMathDlg.h"
#include "torvane/ui/CompRatioDlg.h"

namespace torvane {

namespace {
const char kAssertModule[] = "ChildFrm";
// Scroll-bar style of the tabs that scroll.
const DWORD kTabScrollStyle = WS_HSCROLL | WS_VSCROLL;
}  // namespace

IMPLEMENT_DYNCREATE(CChildFrame, SECWorksheet)

BEGIN_MESSAGE_MAP(CChildFrame, SECWorksheet)
    ON_WM_MDIACTIVATE()
    ON_COMMAND(ID_COMPRESSION_MATH, OnCompressionMath)
    ON_COMMAND(ID_AIRFLOW_MATH, OnAirflowMath)
END_MESSAGE_MAP()

void CChildFrame::OnUpdateFrameTitle(BOOL addToTitle) {
    SECWorksheet::OnUpdateFrameTitle(addToTitle);
    // Runs after the base title update, so the legends take the title just set.
    GraphViewsFollowTitle(GetActiveDocument());
}

BOOL CChildFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
    if (!splitter_.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
    // The left pane is made first at a fixed width; if it fails, creation stops before the right
    // pane is tried. The right pane asks for width 0.
    leftTabs_.reset(CreatePane(0, kLeftPaneWidth, Pane::Left, context));
    if (leftTabs_ == nullptr) return FALSE;
    rightTabs_.reset(CreatePane(1, 0, Pane::Right, context));
    return rightTabs_ != nullptr;
}

CSplitterPaneTabWnd* CChildFrame::CreatePane(int column, int width, Pane pane, CCreateContext* context) {
    if (!splitter_.CreateView(0, column, RUNTIME_CLASS(CSplitterPaneTabWnd), CSize(width, 0), context))
        return nullptr;
    CWnd* made = splitter_.GetPane(0, column);
    APP_ASSERT(made != nullptr && made->IsKindOf(RUNTIME_CLASS(CSplitterPaneTabWnd)));
    auto* tabs = static_cast<CSplitterPaneTabWnd*>(made);
    AddTabs(pane, tabs, context);
    // Each pane opens on its first tab, scrolled into view.
    tabs->ActivateTabAt(0);
    tabs->ScrollToTab(0);
    return tabs;
}

void CChildFrame::AddTabs(Pane pane, CSplitterPaneTabWnd* tabs, CCreateContext* context) {
    APP_ASSERT(tabs != nullptr && context != nullptr);
    APP_ASSERT(tabs->IsKindOf(RUNTIME_CLASS(CSplitterPaneTabWnd)));
    int count = 0;
    const PaneTab* table = GetPaneTabs(pane, count);
    for (int i = 0; i < count; ++i) {
        CWnd* view = tabs->AddViewTab(table[i].viewClass, table[i].label, context);
        APP_ASSERT(view != nullptr);
        // Tab indices follow table order, so the scroll style goes to the tab just added.
        if (table[i].scrollBars) tabs->SetScrollStyle(i, kTabScrollStyle);
    }
}

CTorvaneDoc* CChildFrame::GetTorvaneDocument() {
    CDocument* document = GetActiveDocument();
    if (document == nullptr) return nullptr;
    APP_ASSERT(document->IsKindOf(RUNTIME_CLASS(CTorvaneDoc)));
    return static_cast<CTorvaneDoc*>(document);
}

void CChildFrame::OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated) {
    SECWorksheet::OnMDIActivate(activate, activated, deactivated);
    if (!activate) return;
    // Each activation refreshes every view of the document, none excluded, with hint 0.
    if (CTorvaneDoc* document = GetTorvaneDocument()) document->UpdateAllViews(nullptr, 0, nullptr);
}

void CChildFrame::OnCompressionMath() {
    // Both calculators do nothing when the frame has no active document.
    if (CTorvaneDoc* document = GetTorvaneDocument()) OpenCompressionCalculator(document, this);
}

void CChildFrame::OnAirflowMath() {
    if (CTorvaneDoc* document = GetTorvaneDocument()) OpenAirflowCalculator(document, this);
}

}  // namespace torvane
