/*
 * Drives the shared workbook main frame. Creation adds the toolbar and status bar once the base
 * frame exists. Two timer ids are each turned into one posted command, and the document-destroyed
 * message refreshes the views of whichever document window is active. The workbook and
 * colour-scheme commands forward to the workbook and colour-scheme helpers. Each program's
 * subclass supplies the view refresh and the low-colour warning that these handlers call.
 */
#include "common/ui/SimulatorMainFrame.h"

#include "common/DocumentHost.h"
#include "common/ui/ColorSchemes.h"
#include "common/ui/ProgramStart.h"

IMPLEMENT_DYNAMIC(CSimulatorMainFrame, SECWorkbook)

BEGIN_MESSAGE_MAP(CSimulatorMainFrame, SECWorkbook)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_WM_SYSCOLORCHANGE()
    ON_MESSAGE(kMsgDocumentDestroyed, OnUpdateActiveDocViews)
END_MESSAGE_MAP()

void ArmBestResultsTimer() {
    // With no main window, or one that has no window handle yet, the call arms nothing.
    CWnd* mainFrame = AfxGetMainWnd();
    if (mainFrame != nullptr && mainFrame->GetSafeHwnd() != nullptr)
        mainFrame->SetTimer(kTimerBestResults, kBestResultsTimerMs, nullptr);
}

int CSimulatorMainFrame::OnCreate(LPCREATESTRUCT cs) {
    // The base frame is created first; if it fails (-1), creation stops before any bar is made.
    if (SECWorkbook::OnCreate(cs) == -1) return -1;
    // The toolbar has the id of the resource the frame was loaded from.
    return CreateFrameBars(*this, toolBar_, statusBar_, m_nIDHelp) ? 0 : -1;
}

void CSimulatorMainFrame::MaximizeActiveChild() { MaximizeActiveMdiChild(*this); }

void CSimulatorMainFrame::OnTimer(UINT_PTR id) {
    UINT command = 0;
    // Example: timer 2 maps to command 33329 and timer 1 to command 33328; any other id leaves
    // command at 0.
    if (id == kTimerBestResults) command = kCmdCreateBestResultDocs;
    else if (id == kTimerUnused) command = kCmdTimerUnused;
    if (command == 0) {
        // Other timers (a base's own) are the base's.
        SECWorkbook::OnTimer(id);
        return;
    }
    // Killed before its command is posted: one tick, one command.
    KillTimer(id);
    PostMessage(WM_COMMAND, command, 0);
}

LRESULT CSimulatorMainFrame::OnUpdateActiveDocViews(WPARAM, LPARAM) {
    CMDIChildWnd* child = MDIGetActive();
    if (child == nullptr) return 0;
    CDocument* document = child->GetActiveDocument();
    if (document != nullptr) RefreshDocumentViews(*document);
    return 0;
}

void CSimulatorMainFrame::OnToggleWorkbook() {
    ToggleWorkbookMode();
    if (IsWorkbookMode()) MaximizeActiveChild();
}

void CSimulatorMainFrame::OnUpdateToggleWorkbook(CCmdUI* cmdUI) { OnUpdateWorkbookMode(cmdUI); }

void CSimulatorMainFrame::OnWindowsColors() { AppColorsChooseScheme(0); }

void CSimulatorMainFrame::OnProgramColors() { AppColorsChooseScheme(1); }

void CSimulatorMainFrame::OnUpdateWindowsColors(CCmdUI* cmdUI) { AppColorsUpdateSchemeCommand(cmdUI, 0); }

void CSimulatorMainFrame::OnUpdateProgramColors(CCmdUI* cmdUI) { AppColorsUpdateSchemeCommand(cmdUI, 1); }

void CSimulatorMainFrame::OnSysColorChange() {
    SECWorkbook::OnSysColorChange();
    if (AppColorsFollowDisplay()) WarnLowColorDisplay();
}
