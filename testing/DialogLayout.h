// Checks of a dialog's layout as its fonts draw it: controls that cover one
// another or reach past the window that holds them, and texts that do not
// fit their control.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testing_harness {

// The dialog's shown controls (by their own style: the dialog itself may
// not be on screen yet) that overlap another one (group boxes and the
// pages of a property sheet aside) or reach outside the dialog's client
// area; and its texts that are cut, measured in each control's own font
// against the room it leaves them as it draws them: static texts wider or
// taller than their control (one line; word-wrapped, taller), check box
// and radio button captions beside their mark and its gap, push button
// captions inside the edge and the focus rectangle, group box titles
// between the frame's gaps, edit boxes lower than their font, and the
// chosen entry of a drop-down list; and the texts drawn in its charts
// (PaintedTextFaults) and the lines that cross them (PaintedLineFaults).
// Each fault names the window by its title (and the page), the control by
// id, text and rectangle, and for a cut text its size and the room. The
// shown pages inside it (child dialogs) are checked the same way. Empty
// when the layout is whole. A window that `scrolls` (a form view) holds
// controls past its visible part: they are not faults.
std::vector<std::string> LayoutFaults(HWND dialog, bool scrolls = false);

// The screen rectangle that the ink of a static control's one-line text
// covers, placed by the control's alignment, from the control's top or
// `centredVertically`; empty for a text without ink.
RECT TextInkOf(HWND label, bool centredVertically = false);

// The faults of the texts drawn in the charts shown inside `window`, at any
// depth: PaintedTextFaults and PaintedLineFaults.
std::vector<std::string> ChartFaults(HWND window);

// LayoutFaults of the dialog with each page of each of its tab controls
// chosen in turn (as a click on the tab chooses it), the first page chosen
// again at the end; each fault names the page. With a `picture` name, the
// dialog with each page is kept as `<picture>-<page>.png` beside the test
// program.
std::vector<std::string> LayoutFaultsOfEveryPage(HWND dialog, const std::string& picture = "");

}  // namespace testing_harness
