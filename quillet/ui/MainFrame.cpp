/*
 * Adds the drag-race program's hooks to the shared simulator main frame: refreshing a vehicle
 * document's views, the low-colour warning, and opening and repainting the single time-slip
 * window.
 */
#include "quillet/ui/MainFrame.h"

#include "common/Assertion.h"
#include "quillet/document/QuilletCommands.h"
#include "quillet/document/QuilletDoc.h"
#include "quillet/res/QuilletResources.h"
#include "quillet/services/ErrCode.h"
#include "quillet/ui/TimeSlipWnd.h"

namespace quillet {

namespace {

const char kAssertModule[] = "MainFrm";

}  // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CSimulatorMainFrame)

BEGIN_MESSAGE_MAP(CMainFrame, CSimulatorMainFrame)
    ON_MESSAGE(kMsgRepaintTimeSlip, OnTimeSlipRefresh)
    ON_COMMAND(ID_VIEW_WORKBOOK, OnToggleWorkbook)
    ON_COMMAND(ID_TOOLS_TIME_SLIP, OnToolsTimeSlip)
    ON_UPDATE_COMMAND_UI(ID_VIEW_WORKBOOK, OnUpdateToggleWorkbook)
    ON_COMMAND(ID_COLORS_WINDOWS, OnWindowsColors)
    ON_COMMAND(ID_COLORS_QUILLET, OnProgramColors)
    ON_UPDATE_COMMAND_UI(ID_COLORS_WINDOWS, OnUpdateWindowsColors)
    ON_UPDATE_COMMAND_UI(ID_COLORS_QUILLET, OnUpdateProgramColors)
END_MESSAGE_MAP()

void CMainFrame::RefreshDocumentViews(CDocument& document) {
    // The shared frame passes a plain document; the assertion guards the downcast below.
    APP_ASSERT(document.IsKindOf(RUNTIME_CLASS(CQuilletDoc)));
    static_cast<CQuilletDoc&>(document).RefreshAllViews();
}

void CMainFrame::WarnLowColorDisplay() { ErrCodeShowWarning(kWarnLowColorDisplay); }

LRESULT CMainFrame::OnTimeSlipRefresh(WPARAM, LPARAM) {
    // Repaints the time-slip window and returns 0 as the message's result.
    TimeSlipWndInvalidate();
    return 0;
}

void CMainFrame::OnToolsTimeSlip() {
    // Only one time slip at a time: the command does nothing while one is open.
    if (TimeSlipWndGetInstance() != nullptr) return;
    // The window owns itself once made.
    auto* slip = new CTimeSlipWnd(this);
    // The pointer is not kept; the assertion only checks that the constructor made the window.
    APP_ASSERT(slip->m_hWnd != nullptr);
}

CMainFrame* GetMainFrame() {
    CWnd* main = AfxGetMainWnd();
    // Asserts that the main window exists and is a CMainFrame before the cast.
    APP_ASSERT(main != nullptr && main->IsKindOf(RUNTIME_CLASS(CMainFrame)));
    return static_cast<CMainFrame*>(main);
}

}  // namespace quillet
