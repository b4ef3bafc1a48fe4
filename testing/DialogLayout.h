// Checks of a dialog's layout as its fonts draw it: controls that cover one
// another, and texts that do not fit their control.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testing_harness {

// The dialog's shown controls (by their own style: the dialog itself may
// not be on screen yet) that overlap another one, group boxes aside, and
// its one-line texts (statics, check and radio buttons) wider than their
// control; each described by id, text and rectangle. Empty when the layout
// is whole.
std::vector<std::string> LayoutFaults(HWND dialog);

}  // namespace testing_harness
