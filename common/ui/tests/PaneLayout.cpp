#include "common/ui/tests/PaneLayout.h"

#include <algorithm>

#include "DialogLayout.h"
#include "ModalDriver.h"
#include "RunningProgram.h"
#include "WindowHelpers.h"
#include "common/ui/FieldHost.h"
#include "common/ui/GraphView.h"
#include "common/ui/SimSpecEditCtrl.h"
#include "common/ui/SplitPanes.h"
#include "common/ui/tests/PrintoutForm.h"
#include "toolkit/TabControl.h"

namespace testing_harness {

std::vector<std::string> LegendFaults(CGraphView* graph) {
    using namespace zel2d;
    ZELCHART chart = graph->GetChart().chart;
    if (chart == nullptr) return {};
    const int graphLeft = GetValue(chart, GRAPH_X), graphWidth = GetValue(chart, GRAPH_WIDTH);
    if (graphWidth <= 0) return {};  // not laid out yet
    const int legendLeft = GetValue(chart, LEGEND_X), legendWidth = GetValue(chart, LEGEND_WIDTH);
    std::vector<std::string> faults;
    // The graph keeps a two-pixel border on each side.
    if (legendLeft + legendWidth > graphLeft + graphWidth + 2)
        faults.push_back("a legend " + std::to_string(legendWidth) + " wide at " +
                         std::to_string(legendLeft) + " reaches past its graph, " +
                         std::to_string(graphWidth) + " wide at " + std::to_string(graphLeft));
    // The legend goes below the graph; one taller than the chart leaves it
    // no height and is itself cut at the bottom.
    if (GetValue(chart, GRAPH_HEIGHT) <= 0)
        faults.push_back("a legend " + std::to_string(GetValue(chart, LEGEND_HEIGHT)) +
                         " high leaves its graph no room");
    return faults;
}

std::vector<std::string> LegendFaultsOf(CDocument* doc) {
    std::vector<std::string> faults;
    for (POSITION at = doc->GetFirstViewPosition(); at != nullptr;) {
        CView* view = doc->GetNextView(at);
        if (!view->IsKindOf(RUNTIME_CLASS(CGraphView))) continue;
        const std::vector<std::string> found = LegendFaults(static_cast<CGraphView*>(view));
        faults.insert(faults.end(), found.begin(), found.end());
    }
    return faults;
}

std::vector<std::string> PaneFaults(CSplitterPaneTabWnd* pane, const std::string& picture) {
    std::vector<std::string> faults;
    auto* strip = static_cast<SECTabControl*>(pane->GetTabControl());
    CRect client;
    strip->GetClientRect(&client);
    for (int i = 0; i < pane->GetTabCount(); ++i) {
        LPCSTR label = nullptr;
        BOOL selected = FALSE;
        CWnd* view = nullptr;
        void* data = nullptr;
        int extra = 0;
        pane->GetTabInfo(i, label, selected, view, data, extra);
        const RECT box = strip->GetTabBox(i);
        if (box.right > client.right)
            faults.push_back(std::string("the tab \"") + label + "\" reaches " +
                             std::to_string(box.right) + ", past the strip's right edge " +
                             std::to_string(client.right));
        if (view == nullptr) continue;
        pane->ActivateTabAt(i);
        view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpPending();
        Pixels::FromWindow(pane->m_hWnd)
            .SavePng(TestOutputPath(picture + "-" + std::to_string(i + 1) + ".png"));
        if (view->GetStyle() & (WS_HSCROLL | WS_VSCROLL))
            faults.push_back(std::string("the view of the tab \"") + label +
                             "\" shows scroll bars of its own");
        // A tab's view, or the graphs of a splitter in it.
        std::vector<CWnd*> shown = {view};
        for (CWnd* child = view->GetWindow(GW_CHILD); child != nullptr;
             child = child->GetWindow(GW_HWNDNEXT))
            shown.push_back(child);
        for (CWnd* wnd : shown)
            if (wnd->IsKindOf(RUNTIME_CLASS(CGraphView))) {
                const std::vector<std::string> legend = LegendFaults(static_cast<CGraphView*>(wnd));
                for (const std::string& fault : legend)
                    faults.push_back(std::string("tab \"") + label + "\": " + fault);
            }
    }
    pane->ActivateTabAt(0);
    PumpPending();
    return faults;
}

std::vector<std::string> FormFaults(CWnd* form) {
    form->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpPending();
    return LayoutFaults(form->m_hWnd, true);
}

namespace {

// The commands of a menu and of the pop-ups inside it.
void CollectCommands(HMENU menu, std::vector<UINT>& commands) {
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        if (HMENU popup = ::GetSubMenu(menu, i)) {
            CollectCommands(popup, commands);
            continue;
        }
        const UINT id = ::GetMenuItemID(menu, i);
        if (id != 0 && id != UINT(-1) &&
            std::find(commands.begin(), commands.end(), id) == commands.end())
            commands.push_back(id);
    }
}

}  // namespace

std::vector<std::string> FormChoiceFaults(CWnd* form,
                                          const std::function<void(UINT command)>& choose) {
    std::vector<UINT> commands;
    for (CWnd* child = form->GetWindow(GW_CHILD); child != nullptr;
         child = child->GetWindow(GW_HWNDNEXT)) {
        CWnd* control = CWnd::FromHandlePermanent(child->m_hWnd);
        if (control == nullptr || !control->IsKindOf(RUNTIME_CLASS(CSimSpecEditCtrl))) continue;
        const UINT menuId = static_cast<CSimSpecEditCtrl*>(control)->GetMenuId();
        CFieldHost* host = FieldHostOf(control);
        // The pop-up the field's editor shows.
        HMENU choices = menuId != 0 && host != nullptr ? host->MakeChoiceMenu(menuId) : nullptr;
        if (choices == nullptr) continue;
        CollectCommands(choices, commands);
        ::DestroyMenu(choices);
    }
    std::vector<std::string> faults, seen;
    if (commands.empty()) faults.push_back("no field of the form has a choice menu");
    for (UINT command : commands) {
        // A custom entry opens its dialog, a change may ask first: Cancel.
        for (int box = 0; box < 3; ++box) ModalDriver::Instance().Answer("", IDCANCEL);
        choose(command);
        PumpPending();
        ModalDriver::Instance().Reset();
        // Each fault once, with the first command that shows it.
        for (const std::string& fault : LayoutFaults(form->m_hWnd, true)) {
            if (std::find(seen.begin(), seen.end(), fault) != seen.end()) continue;
            seen.push_back(fault);
            faults.push_back("after command " + std::to_string(command) + ": " + fault);
        }
    }
    return faults;
}

std::vector<std::string> DocumentWindowFaults(CSplitterPaneTabWnd* left, CSplitterPaneTabWnd* right,
                                              HWND frame, const std::string& program) {
    std::vector<std::string> faults = PaneFaults(left, program + "-layout-left-pane");
    const std::vector<std::string> rightFaults = PaneFaults(right, program + "-layout-right-pane");
    faults.insert(faults.end(), rightFaults.begin(), rightFaults.end());
    const std::vector<std::string> form = FormFaults(left->GetActiveWnd());
    faults.insert(faults.end(), form.begin(), form.end());
    SaveWindowPicture(frame, TestOutputPath(program + "-layout-panes.png"));
    return faults;
}

std::vector<std::string> PrintoutFaults(CWinApp* app, CDocument* doc, UINT pageCount,
                                        const std::function<void(CDC* dc, UINT page)>& print) {
    std::vector<std::string> faults;
    for (UINT page = 1; page <= pageCount; ++page) {
        std::vector<std::string> found = PrintedTextFaults(app, [&](CDC* dc) { print(dc, page); });
        // The graph printed on the page keeps its legend inside it.
        const std::vector<std::string> legends = LegendFaultsOf(doc);
        found.insert(found.end(), legends.begin(), legends.end());
        for (const std::string& fault : found)
            faults.push_back("page " + std::to_string(page) + ": " + fault);
    }
    return faults;
}

}  // namespace testing_harness
