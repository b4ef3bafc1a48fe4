// The engine program's main window: the shared main frame
// (common/ui/SimulatorMainFrame.h) with the engine program's colour
// commands, its low-colour warning, the refresh of the active engine
// document's views, and the status-bar text the sweeps show.
#pragma once

#include "common/ui/SimulatorMainFrame.h"

namespace torvane {

class CMainFrame : public CSimulatorMainFrame {
    DECLARE_DYNCREATE(CMainFrame)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Shows `text` in the status bar's message pane at once.
    void SetStatusText(LPCSTR text);

protected:
    void RefreshDocumentViews(CDocument& document) override;
    void WarnLowColorDisplay() override;
    DECLARE_MESSAGE_MAP()
};

// The program's main frame (asserted to be one).
CMainFrame* GetMainFrame();

}  // namespace torvane
