/*
 * Specialises the shared simulator frame for the engine program. The message map sends the
 * workbook and colour-scheme commands to handlers that CMainFrame does not declare itself, so they
 * are inherited. The overrides here refresh an engine document's views, show the low-colour
 * warning and push status text to the screen at once.
 */
#include "torvane/ui/MainFrame.h"

#include "common/Assertion.h"
#include "torvane/document/TorvaneDoc.h"
#include "torvane/res/TorvaneResources.h"
#include "torvane/services/ErrCode.h"

namespace torvane {

namespace {

const char kAssertModule[] = "MainFrm";

}  // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CSimulatorMainFrame)

BEGIN_MESSAGE_MAP(CMainFrame, CSimulatorMainFrame)
    ON_COMMAND(ID_VIEW_WORKBOOK, OnToggleWorkbook)
    ON_UPDATE_COMMAND_UI(ID_VIEW_WORKBOOK, OnUpdateToggleWorkbook)
    ON_COMMAND(ID_COLORS_WINDOWS, OnWindowsColors)
    ON_COMMAND(ID_COLORS_TORVANE, OnProgramColors)
    ON_UPDATE_COMMAND_UI(ID_COLORS_WINDOWS, OnUpdateWindowsColors)
    ON_UPDATE_COMMAND_UI(ID_COLORS_TORVANE, OnUpdateProgramColors)
END_MESSAGE_MAP()

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) { return CSimulatorMainFrame::PreCreateWindow(cs); }

void CMainFrame::SetStatusText(LPCSTR text) {
    // Through the frame's message line, so that idle time keeps the text.
    SetMessageText(text);
    // Repaints the status bar right away rather than waiting for its next paint message.
    GetStatusBar().UpdateWindow();
}

void CMainFrame::RefreshDocumentViews(CDocument& document) {
    APP_ASSERT(document.IsKindOf(RUNTIME_CLASS(CTorvaneDoc)));
    // A null sender and hint 0 redraw every view of the document.
    document.UpdateAllViews(nullptr, 0, nullptr);
}

void CMainFrame::WarnLowColorDisplay() { ErrCodeShowWarning(kWarnLowColorDisplay); }

CMainFrame* GetMainFrame() {
    CWnd* main = AfxGetMainWnd();
    // Fails the assertion when no main window exists yet or it is another frame class.
    APP_ASSERT(main != nullptr && main->IsKindOf(RUNTIME_CLASS(CMainFrame)));
    return static_cast<CMainFrame*>(main);
}

}  // namespace torvane
