// What a person reads in a document window's tabbed panes, checked whole:
// every tab's label inside the strip, the views scrolling with the pane's
// shared bars only, each graph's legend inside its graph and its drawn
// texts whole and apart (DrawnText.h), and the
// specification form's controls (DialogLayout.h).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class CDC;
class CDocument;
class CGraphView;
class CSplitterPaneTabWnd;
class CWinApp;
class CWnd;

namespace testing_harness {

// The pane's tabs whose label lies past the strip's visible part, each of
// its views that shows scroll bars of its own, and the legends of its
// graphs (LegendFaults) and the texts drawn in them (PaintedTextFaults);
// every tab is shown in turn, then the first again,
// and the pane is kept as `<picture>-<tab>.png` beside the test program.
std::vector<std::string> PaneFaults(CSplitterPaneTabWnd* pane, const std::string& picture);

// A graph whose legend, as it is laid out now, reaches past the graph's
// width or leaves the graph no height; read after the graph was laid out
// for the screen, or while it paints on a page.
std::vector<std::string> LegendFaults(CGraphView* graph);

// The form's controls that overlap or whose text is cut (LayoutFaults of a
// window that scrolls), after every field was given its text.
std::vector<std::string> FormFaults(CWnd* form);

// Every command of every field's choice menu on `form`, given by `choose`
// as the menu gives it, each followed by FormFaults; the boxes and dialogs
// a choice opens are cancelled. Each fault names its command.
std::vector<std::string> FormChoiceFaults(CWnd* form, const std::function<void(UINT command)>& choose);

// A document window: both panes (PaneFaults) and the form the left one
// shows first; the main window `frame` is kept as
// `<program>-layout-panes.png`, the panes' tabs as
// `<program>-layout-<left|right>-pane-<tab>.png`.
std::vector<std::string> DocumentWindowFaults(CSplitterPaneTabWnd* left, CSplitterPaneTabWnd* right,
                                              HWND frame, const std::string& program);

// Each page of a printout of `pageCount` pages as `print` draws it for
// the application's printer and paper: PrintedTextFaults, and the legends
// of the graphs printed on it (LegendFaults, read as each paints on the
// page, in the page's layout), each fault naming its page.
std::vector<std::string> PrintoutFaults(CWinApp* app, UINT pageCount,
                                        const std::function<void(CDC* dc, UINT page)>& print);

}  // namespace testing_harness
