// A document's window: a worksheet of the main workbook split into two
// columns, each a tabbed window whose tabs are the document's views.
#pragma once

#include <memory>

#include "framework/Framework.h"
#include "toolkit/Workbook.h"
#include "common/ui/SplitPanes.h"
#include "torvane/ui/PaneTabs.h"

namespace torvane {

class CTorvaneDoc;

// Width of the left pane when the window is made.
constexpr int kLeftPaneWidth = 450;

class CChildFrame : public SECWorksheet {
    DECLARE_DYNCREATE(CChildFrame)
public:
    CSplitterPaneTabWnd* GetLeftTabs() const { return leftTabs_.get(); }
    CSplitterPaneTabWnd* GetRightTabs() const { return rightTabs_.get(); }
    CTorvaneSplitterWnd& GetSplitter() { return splitter_; }

    // The title, and the graphs' legends that name the document by it.
    void OnUpdateFrameTitle(BOOL addToTitle) override;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
    afx_msg void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated);
    // The calculators work on the frame's document whichever view is active.
    afx_msg void OnCompressionMath();
    afx_msg void OnAirflowMath();
    DECLARE_MESSAGE_MAP()

private:
    // The frame's document (null while no view is active).
    CTorvaneDoc* GetTorvaneDocument();
    // Adds the pane's tabs with their views of the context's document.
    static void AddTabs(Pane pane, CSplitterPaneTabWnd* tabs, CCreateContext* context);
    CSplitterPaneTabWnd* CreatePane(int column, int width, Pane pane, CCreateContext* context);

    CTorvaneSplitterWnd splitter_;
    // The splitter makes the two panes with the window; the frame owns them.
    std::unique_ptr<CSplitterPaneTabWnd> leftTabs_;
    std::unique_ptr<CSplitterPaneTabWnd> rightTabs_;
};

}  // namespace torvane
