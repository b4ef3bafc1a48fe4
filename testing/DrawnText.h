// The texts a painter draws, read back from a metafile it painted into, with
// the reference point of each and the box it covers as GDI measures it; and
// the faults of such texts: cut by their own clipping rectangle (the cell
// DrawText was given), outside the area they are drawn for, or over one
// another.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_harness {

struct DrawnText {
    std::string text;
    POINT at;       // the reference point, in the painter's logical units
    RECT box = {};  // what the text covers, in device pixels
    bool clipped = false;
    RECT clip = {};  // the clipping rectangle it was drawn with, device pixels
};

// Runs `paint` on a metafile DC made for `reference` (the screen when null)
// and returns its texts in the order drawn. The boxes are measured by
// playing the picture back into `playback` (a DC of the same device that
// shows nothing: a memory DC or an information context; a memory DC of the
// screen when null), in the reference device's pixels.
std::vector<DrawnText> TextsDrawnBy(const std::function<void(HDC)>& paint, HDC reference = nullptr,
                                    HDC playback = nullptr);

// Each text cut by its clipping rectangle, reaching outside `area` (device
// pixels), or covering part of another text; described with its text and
// box. Empty when every text reads whole.
std::vector<std::string> DrawnTextFaults(const std::vector<DrawnText>& texts, const RECT& area);

}  // namespace testing_harness
