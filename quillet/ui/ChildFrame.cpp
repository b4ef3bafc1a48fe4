/*
 * Builds the frame of one vehicle document window. It is a one-row, two-column static splitter.
 * The left column is a tabbed pane with the specs form, one graph and the two tables. The right
 * column is a tabbed pane whose first tab is a two-row splitter of graph views, followed by the
 * two tables. OnCreateClient builds the left pane and its tabs before the right and stops at the
 * first failure. The frame also disables and swallows the withheld tool commands and keeps the
 * graph views following the frame title. On activation it refreshes the document's views and posts
 * a repaint message to the main window.
 */
#include "quillet/ui/ChildFrame.h"

#include <algorithm>
#include <iterator>

#include "common/Assertion.h"
#include "common/ui/GraphView.h"
#include "quillet/document/QuilletCommands.h"
#include "quillet/document/QuilletDoc.h"
#include "quillet/res/QuilletResources.h"
#include "quillet/ui/Chart2dView.h"
#include "quillet/ui/QuilletSpecsFormView.h"
#include "quillet/ui/ResultsTableView.h"

namespace quillet {

namespace {

const char kAssertModule[] = "ChildFrm";

// Scroll-bar style of the tabs that scroll.
const DWORD kTabScrollStyle = WS_HSCROLL | WS_VSCROLL;
const UINT kGraphSplitterId = 0xE900;
// This is the lower bound, in pixels, that UpperGraphHeight applies to the upper graph row.
const int kMinimumUpperGraphHeight = 180;

struct PaneTab {
    const char* label;
    CRuntimeClass* viewClass;
    bool scrollBars;  // the tab shows the pane's scroll bars
};

// The left pane's tabs; the right pane has the two graphs' splitter, then
// the two tables.
const PaneTab kLeftTabs[] = {
    {"Quillet Specs", RUNTIME_CLASS(CQuilletSpecsFormView), true},
    {"Graph", RUNTIME_CLASS(CChart2dView), false},
    {"Table", RUNTIME_CLASS(CResultsTableView), true},
    {"ProData", RUNTIME_CLASS(CProResultsTableView), true},
};
CRuntimeClass* const kGraphClass = RUNTIME_CLASS(CChart2dView);
const PaneTab kRightTables[] = {
    {"Table", RUNTIME_CLASS(CResultsTableView), true},
    {"ProData", RUNTIME_CLASS(CProResultsTableView), true},
};

// Adds `tabs` to `pane` after its first `offset` tabs.
bool AddViewTabs(CSplitterPaneTabWnd* pane, const PaneTab* tabs, int count, int offset, CCreateContext* context) {
    // offset is the pane index of the first tab added here, so each scroll style reaches the right
    // tab. In the right pane the graph splitter already holds index 0, so offset is 1. Adding
    // stops at the first failed tab.
    for (int i = 0; i < count; ++i) {
        if (pane->AddViewTab(tabs[i].viewClass, tabs[i].label, context) == nullptr) return false;
        if (tabs[i].scrollBars) pane->SetScrollStyle(offset + i, kTabScrollStyle);
    }
    return true;
}

}  // namespace

IMPLEMENT_DYNCREATE(CChildFrame, SECWorksheet)

BEGIN_MESSAGE_MAP(CChildFrame, SECWorksheet)
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

bool CChildFrame::IsWithheldTool(UINT id) {
    // Any id listed here is disabled and ignored in this frame.
    static const UINT kWithheld[] = {kCmdIterator};
    return std::find(std::begin(kWithheld), std::end(kWithheld), id) != std::end(kWithheld);
}

BOOL CChildFrame::OnCmdMsg(UINT id, int code, void* extra, CmdHandlerInfo* handlerInfo) {
    if (IsWithheldTool(id)) {
        // Returning TRUE for the update ends routing, so no later handler can enable the command
        // again.
        if (code == CN_UPDATE_COMMAND_UI) {
            if (extra != nullptr) static_cast<CCmdUI*>(extra)->Enable(FALSE);
            return TRUE;
        }
        // Sent, the command is dropped; asked about, it has no handler.
        if (code == CN_COMMAND) return handlerInfo == nullptr;
    }
    return SECWorksheet::OnCmdMsg(id, code, extra, handlerInfo);
}

int CChildFrame::UpperGraphHeight(int screenHeight) {
    // Multiplying before dividing keeps integer precision. For example, 1080 gives 41040 / 100 =
    // 410, while 400 gives 152 and is raised to 180.
    return std::max(screenHeight * 38 / 100, kMinimumUpperGraphHeight);
}

void CChildFrame::OnUpdateFrameTitle(BOOL addToTitle) {
    // The base sets the title first, so the graph views follow the new title and not the old one.
    SECWorksheet::OnUpdateFrameTitle(addToTitle);
    GraphViewsFollowTitle(GetActiveDocument());
}

BOOL CChildFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
    // Returning FALSE fails the frame's creation. The right pane is given width 0 and left for the
    // splitter to size.
    if (!splitter_.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
    leftTabs_.reset(CreatePane(0, kLeftPaneWidth, context));
    if (leftTabs_ == nullptr || !AddLeftTabs(context)) return FALSE;
    rightTabs_.reset(CreatePane(1, 0, context));
    return rightTabs_ != nullptr && AddRightTabs(context);
}

CSplitterPaneTabWnd* CChildFrame::CreatePane(int column, int width, CCreateContext* context) {
    if (!splitter_.CreateView(0, column, RUNTIME_CLASS(CSplitterPaneTabWnd), CSize(width, 0), context))
        return nullptr;
    CWnd* made = splitter_.GetPane(0, column);
    // The caller stores the pane in a unique_ptr, so the pane must be exactly the class asked for.
    APP_ASSERT(made != nullptr && made->IsKindOf(RUNTIME_CLASS(CSplitterPaneTabWnd)));
    return static_cast<CSplitterPaneTabWnd*>(made);
}

bool CChildFrame::AddLeftTabs(CCreateContext* context) {
    if (!AddViewTabs(leftTabs_.get(), kLeftTabs, static_cast<int>(std::size(kLeftTabs)), 0, context)) return false;
    // The first tab, the specs form, is shown and scrolled into view.
    leftTabs_->ActivateTabAt(0);
    leftTabs_->ScrollToTab(0);
    return true;
}

bool CChildFrame::AddRightTabs(CCreateContext* context) {
    // The graph splitter is a child of the right pane and becomes its tab 0 before the tables are
    // added. The upper row's height comes from the whole screen height, not from the window's.
    if (!graphSplitter_.CreateStatic(rightTabs_.get(), 2, 1, WS_CHILD | WS_VISIBLE, kGraphSplitterId)) return false;
    const int upper = UpperGraphHeight(::GetSystemMetrics(SM_CYSCREEN));
    if (!graphSplitter_.CreateView(0, 0, kGraphClass, CSize(0, upper), context) ||
        !graphSplitter_.CreateView(1, 0, kGraphClass, CSize(0, 0), context))
        return false;
    // The graph splitter is added with AddTab itself, so the graph tab's index 0 is fixed before
    // the tables get indices 1 and 2.
    rightTabs_->AddTab(&graphSplitter_, "Graph");
    if (!AddViewTabs(rightTabs_.get(), kRightTables, static_cast<int>(std::size(kRightTables)), 1, context)) return false;
    rightTabs_->ActivateTabAt(0);
    rightTabs_->ScrollToTab(0);
    return true;
}

void CChildFrame::OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated) {
    SECWorksheet::OnMDIActivate(activate, activated, deactivated);
    // Deactivation needs only the base handling.
    if (!activate) return;
    CDocument* document = GetActiveDocument();
    if (document != nullptr) {
        APP_ASSERT(document->IsKindOf(RUNTIME_CLASS(CQuilletDoc)));
        // The active document is asserted to be a vehicle document before its views are refreshed.
        static_cast<CQuilletDoc*>(document)->RefreshAllViews();
    }
    CWnd* main = AfxGetMainWnd();
    // The repaint is posted, not sent, so the main window handles it after this activation has
    // finished.
    if (main != nullptr) main->PostMessage(kMsgRepaintTimeSlip, 0, 0);
}

}  // namespace quillet
