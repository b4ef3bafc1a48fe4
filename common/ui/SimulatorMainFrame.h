// The main window both programs share: a workbook frame with the toolbar
// and the status bar of the frame's resource, the workbook toggle, the two
// colour-scheme commands and the warning when the display goes to low
// colour, the best-results timer, and the refresh of the active document's
// views when a document goes away. Each program maps its own command ids to
// the handlers below and gives its warning and its documents' refresh.
#pragma once

#include "framework/Framework.h"
#include "toolkit/SECStatusBar.h"
#include "toolkit/SECToolBar.h"
#include "toolkit/Workbook.h"

// The main frame's timers, each posting its command once and stopping:
// timer 2 opens a handed-over sweep's next marked result; timer 1 is never
// armed and its command does nothing.
constexpr UINT_PTR kTimerBestResults = 2;
constexpr UINT kBestResultsTimerMs = 100;
constexpr UINT_PTR kTimerUnused = 1;
constexpr UINT kCmdTimerUnused = 33328;
constexpr UINT kCmdCreateBestResultDocs = 33329;

// Arms the best-results timer of the main frame, when there is one.
void ArmBestResultsTimer();

class CSimulatorMainFrame : public SECWorkbook {
    DECLARE_DYNAMIC(CSimulatorMainFrame)
public:
    BOOL IsWorkbookMode() const { return SECWorkbook::IsWorkbookMode(); }
    // Maximises the active document window, if there is one.
    void MaximizeActiveChild();

    SECToolBar& GetToolBar() { return toolBar_; }
    SECStatusBar& GetStatusBar() { return statusBar_; }

    // The handlers each program maps to its own command ids.
    afx_msg void OnToggleWorkbook();
    afx_msg void OnUpdateToggleWorkbook(CCmdUI* cmdUI);
    afx_msg void OnWindowsColors();
    afx_msg void OnProgramColors();
    afx_msg void OnUpdateWindowsColors(CCmdUI* cmdUI);
    afx_msg void OnUpdateProgramColors(CCmdUI* cmdUI);

protected:
    // The active document's views, refreshed after another document went
    // (its class asserted).
    virtual void RefreshDocumentViews(CDocument& document) = 0;
    // The warning that the display went to low colour.
    virtual void WarnLowColorDisplay() = 0;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnSysColorChange();
    afx_msg LRESULT OnUpdateActiveDocViews(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    SECToolBar toolBar_;
    SECStatusBar statusBar_;
};
