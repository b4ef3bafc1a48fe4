// The drag-race program's main window: the shared main frame
// (common/ui/SimulatorMainFrame.h) with the drag-race program's colour
// commands, its low-colour warning, the refresh of the active vehicle
// document's views, and the time-slip window.
#pragma once

#include "common/ui/SimulatorMainFrame.h"

namespace quillet {

class CMainFrame : public CSimulatorMainFrame {
    DECLARE_DYNCREATE(CMainFrame)

protected:
    void RefreshDocumentViews(CDocument& document) override;
    void WarnLowColorDisplay() override;

    afx_msg LRESULT OnTimeSlipRefresh(WPARAM, LPARAM);
    // Opens the time slip unless it is open.
    afx_msg void OnToolsTimeSlip();
    DECLARE_MESSAGE_MAP()
};

// The program's main frame (asserted to be one).
CMainFrame* GetMainFrame();

}  // namespace quillet
