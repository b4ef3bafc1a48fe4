// What a person reads of the names of a shipped program's document windows:
// the main window's title, each window's workbook tab and the Window menu's
// entries, read from the screen where the program draws them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ProgramProcess.h"

namespace testing_harness {

// What is wrong with the names the document windows `windows` (the MDI
// children; `active` the one in front, null when none is) show now, a fault
// a line; empty when every name reads right:
// - each window is named after its document, with ":1", ":2" ... added
//   while the document has more than one window;
// - the main title is "<program> - [<name>]" while the window in front is
//   maximised, "<program> - <name>" while it is not;
// - each window's workbook tab shows its name, whole or its start followed
//   by "...";
// - the Window menu (opened with Alt+W and closed again) lists every name.
// The screen is read again for a few seconds until it shows the names, so
// that a window still painting does not count.
std::vector<std::string> WindowNameFaults(const ProgramProcess& program, const std::string& programName,
                                          const std::vector<HWND>& windows, HWND active);

// What is wrong with how the screen shows `front`, one of the document
// windows `windows`, as the window in front, a fault a line; empty when it
// shows it so:
// - the main title names it;
// - its workbook tab is the raised one (the active tab reaches lower than
//   the others): as many tabs from the left as it is in the Window menu,
//   and reading its name, whole or cut;
// - the Window menu (opened with Alt+W and closed again) checks its entry
//   and no other.
// The screen is read again for a few seconds, as WindowNameFaults reads it.
std::vector<std::string> FrontWindowFaults(const ProgramProcess& program, const std::string& programName,
                                           const std::vector<HWND>& windows, HWND front);

}  // namespace testing_harness
