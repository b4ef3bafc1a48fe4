// A graph's legend as a person sees it on a picture of a printed or
// previewed page: its framed box along the bottom of the chart, and whether
// everything in it stands whole inside the frame, clear of it, and the
// frame whole inside the chart.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "WindowHelpers.h"

namespace testing_harness {

// The legend's frame on a picture, outer edges: its last row and column
// included.
struct LegendFrame {
    RECT outer = {};
    RECT inner = {};  // inside the frame's lines
};

// The lowest framed box inside `chart` (the chart's area on `page`): its
// bottom edge is the lowest long dark line there, its sides the dark lines
// going up from that edge's ends. False when no such line lies in the chart.
bool FindLegendFrame(const Pixels& page, const RECT& chart, LegendFrame& frame);

// What is wrong with the legend inside `chart` on `page`, a fault a line;
// empty when it reads whole: a closed frame (both sides up to its top
// edge) lying inside the chart without reaching its edge, every mark inside
// it clear of its lines by a pixel, and nothing running on past its sides.
std::vector<std::string> LegendFaults(const Pixels& page, const RECT& chart);

}  // namespace testing_harness
