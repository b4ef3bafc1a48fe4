/*
 * Gathers layout faults of a document window as readable strings: tab strips and tab views of
 * split panes, graph legends, a form's controls after each choice-menu command, and printed pages.
 * PaneFaults activates each tab in turn, repaints it and saves its picture before checking it.
 * DocumentWindowFaults combines both panes with the left pane's active form. For printing,
 * PaintedLegends hooks the thread's sent messages and points the file-wide list at the caller's
 * vector while it lives, so each legend is checked at the moment its chart reports that it
 * painted. An empty result means no fault was found.
 */
#include "common/ui/tests/PaneLayout.h"

#include <algorithm>

#include "DialogLayout.h"
#include "DrawnText.h"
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

// Compares the chart's legend and graph geometry. For example, a graph at 10 that is 300 wide
// allows the legend's right edge up to 312, so a legend at 200 that is 115 wide, reaching 315, is
// a fault. The result is empty when there is no chart or it is not laid out yet.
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

namespace {

// The legend faults of the graphs that paint while a PaintedLegends lives,
// read as each chart tells its view that it has painted: the layout it
// painted in (on paper, the page's) is still the chart's then.
std::vector<std::string>* g_paintedLegendFaults = nullptr;

// Runs before the window procedure for every message sent in the thread, so the chart still holds
// the layout it painted in. It acts only on ZEL2D_PAINTED sent to a permanent CGraphView while a
// list is set, and always passes the message on.
LRESULT CALLBACK CheckLegendOnPaint(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == ZEL2D_PAINTED && g_paintedLegendFaults != nullptr) {
        CWnd* view = CWnd::FromHandlePermanent(message->hwnd);
        if (view != nullptr && view->IsKindOf(RUNTIME_CLASS(CGraphView))) {
            const std::vector<std::string> found = LegendFaults(static_cast<CGraphView*>(view));
            g_paintedLegendFaults->insert(g_paintedLegendFaults->end(), found.begin(), found.end());
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Copying is deleted so that only one destructor unhooks and clears the shared pointer. The fault
// vector passed in must outlive the object.
class PaintedLegends {
public:
    explicit PaintedLegends(std::vector<std::string>& faults)
        : hook_(::SetWindowsHookExA(WH_CALLWNDPROC, CheckLegendOnPaint, nullptr, ::GetCurrentThreadId())) {
        // If the hook could not be set, hook_ is null: nothing is reported, and the destructor
        // skips the unhooking.
        g_paintedLegendFaults = &faults;
    }
    ~PaintedLegends() {
        g_paintedLegendFaults = nullptr;
        if (hook_ != nullptr) ::UnhookWindowsHookEx(hook_);
    }
    PaintedLegends(const PaintedLegends&) = delete;
    PaintedLegends& operator=(const PaintedLegends&) = delete;

private:
    HHOOK hook_;
};

}  // namespace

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
        // Fills the label, view and other outputs by reference; the view may be null for a tab
        // without one.
        pane->GetTabInfo(i, label, selected, view, data, extra);
        const RECT box = strip->GetTabBox(i);
        if (box.right > client.right)
            faults.push_back(std::string("the tab \"") + label + "\" reaches " +
                             std::to_string(box.right) + ", past the strip's right edge " +
                             std::to_string(client.right));
        if (view == nullptr) continue;
        // Activates the tab, then redraws and pumps, so the picture and the scroll-bar check see
        // the tab as shown. Pictures are numbered from 1: with `picture` "x", tab 0 is saved as
        // "x-1.png".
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
        // Adds the view's direct children only, one level deep, which covers graphs inside a
        // splitter.
        for (CWnd* child = view->GetWindow(GW_CHILD); child != nullptr;
             child = child->GetWindow(GW_HWNDNEXT))
            shown.push_back(child);
        for (CWnd* wnd : shown)
            if (wnd->IsKindOf(RUNTIME_CLASS(CGraphView))) {
                auto* graph = static_cast<CGraphView*>(wnd);
                std::vector<std::string> found = LegendFaults(graph);
                // Its numbers, titles, legend and what the view draws over it.
                if (graph->GetChart().m_hWnd != nullptr)
                    for (const std::string& fault : PaintedTextFaults(graph->GetChart().m_hWnd))
                        found.push_back("chart: " + fault);
                for (const std::string& fault : found)
                    faults.push_back(std::string("tab \"") + label + "\": " + fault);
            }
    }
    // Returns the pane to its first tab, so later checks (such as FormFaults on the active window)
    // start from that tab.
    pane->ActivateTabAt(0);
    PumpPending();
    return faults;
}

std::vector<std::string> FormFaults(CWnd* form) {
    // Repaints and pumps first, so LayoutFaults reads the form as currently drawn.
    form->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpPending();
    return LayoutFaults(form->m_hWnd, true);
}

namespace {

// The commands of a menu and of the pop-ups inside it.
void CollectCommands(HMENU menu, std::vector<UINT>& commands) {
    // Recurses into pop-ups and skips ids 0 and UINT(-1) as well as duplicates, keeping commands
    // in first-seen order across all fields.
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
    // Finding no commands is reported as a fault, so an empty result cannot come from checking
    // nothing.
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
    // The form is taken after both PaneFaults calls, which left the left pane on its first tab.
    const std::vector<std::string> form = FormFaults(left->GetActiveWnd());
    faults.insert(faults.end(), form.begin(), form.end());
    // The frame's picture is saved last, after every tab has been shown and reset.
    SaveWindowPicture(frame, TestOutputPath(program + "-layout-panes.png"));
    return faults;
}

std::vector<std::string> PrintoutFaults(CWinApp* app, UINT pageCount,
                                        const std::function<void(CDC* dc, UINT page)>& print) {
    std::vector<std::string> faults;
    // Pages run from 1 to pageCount; a count of 0 gives an empty result.
    for (UINT page = 1; page <= pageCount; ++page) {
        // The graph printed on the page keeps its legend inside it.
        std::vector<std::string> legends;
        std::vector<std::string> found;
        {
            const PaintedLegends checked(legends);
            found = PrintedTextFaults(app, [&](CDC* dc) { print(dc, page); });
        }
        found.insert(found.end(), legends.begin(), legends.end());
        for (const std::string& fault : found)
            faults.push_back("page " + std::to_string(page) + ": " + fault);
    }
    return faults;
}

}  // namespace testing_harness
