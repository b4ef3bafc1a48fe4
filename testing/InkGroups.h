// Ink that changes between two pictures of one window (a text drawn in the
// one and not in the other), grouped into words, and how tall a word's
// letters stand across its own line, whichever way the line runs.
#pragma once

#include <windows.h>

#include <vector>

#include "ScreenText.h"
#include "WindowHelpers.h"

namespace testing_harness {

// The pixels that differ between `before` and `after` (pictures of one
// size), in groups: a pixel within `joinDistance` pixels (across and down)
// of a pixel of a group belongs to that group.
std::vector<std::vector<POINT>> ChangedInkGroups(const Pixels& before, const Pixels& after, int joinDistance);

// The extent of `ink` across the straight line that fits it best: the
// height of a line of lettering, drawn slanted or not.
double ThicknessAcross(const std::vector<POINT>& ink);
// ThicknessAcross of a text's ink as TextOut writes it.
double InkHeight(const TextInk& ink);

}  // namespace testing_harness
