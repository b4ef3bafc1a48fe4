// The colours the sweep dialogs of both programs draw in: the run in
// progress green, the document's own (the baseline) grey, the best result
// red.
#pragma once

#include <windows.h>

constexpr COLORREF kSweepCurrentGreen = 0x00FF00;
constexpr COLORREF kSweepBaselineGrey = 0x808080;
constexpr COLORREF kSweepBestRed = 0x0000FF;
