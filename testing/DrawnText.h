// The texts a painter draws, read back from a metafile it painted into, with
// the reference point of each and the box it covers as GDI measures it, and
// the lines it draws; and the faults of such texts: cut by their own
// clipping rectangle (the cell DrawText was given), outside the area they
// are drawn for, over one another, or crossed by a line.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_harness {

struct DrawnText {
    std::string text;
    POINT at;       // the reference point, in the painter's logical units
    POINT atPixel = {};  // the reference point in device pixels
    RECT box = {};  // what the text covers, in device pixels
    bool clipped = false;
    RECT clip = {};  // the clipping rectangle it was drawn with, device pixels
    bool opaque = false;  // drawn on a filled background, hiding what lies under it
    size_t order = 0;     // its place among everything drawn
};

// A line or polyline as drawn with a visible pen, in device pixels; like
// LineTo, it leaves out its last point.
struct DrawnLine {
    std::vector<POINT> points;
    COLORREF color = 0;
    size_t order = 0;  // its place among everything drawn
    bool clipped = false;
    RECT clip = {};  // the box of the clipping region it was drawn in, device pixels
};

struct Drawing {
    std::vector<DrawnText> texts;
    std::vector<DrawnLine> lines;
};

// How a text's width is taken: as the playback DC measures the text, or
// from the letter advances its record keeps, by which a picture played
// back at another scale than it was drawn at (a print preview's page) sets
// its letters.
enum class TextWidth { Measured, Advances };

// Runs `paint` on a metafile DC made for `reference` (the screen when null)
// and returns its texts in the order drawn. The boxes are measured by
// playing the picture back into `playback` (a DC of the same device that
// shows nothing: a memory DC or an information context; a memory DC of the
// screen when null), in the reference device's pixels.
std::vector<DrawnText> TextsDrawnBy(const std::function<void(HDC)>& paint, HDC reference = nullptr,
                                    HDC playback = nullptr, TextWidth width = TextWidth::Measured);
// The same, with the lines drawn among the texts.
Drawing DrawingBy(const std::function<void(HDC)>& paint, HDC reference = nullptr, HDC playback = nullptr,
                  TextWidth width = TextWidth::Measured);

// Each text cut by its clipping rectangle, reaching outside `area` (device
// pixels), or covering part of another text; described with its text and
// box. Empty when every text reads whole.
std::vector<std::string> DrawnTextFaults(const std::vector<DrawnText>& texts, const RECT& area);

// Each text that a line crosses, as a person sees it: a line drawn over the
// text, or under a text drawn on a clear background. A text on a filled
// background hides a line drawn before it that passes behind it; a line
// that ends under it is cut short there, and a fault too.
std::vector<std::string> LineCrossingFaults(const Drawing& drawing);

// The texts of a table that do not keep to their cells: two texts on one
// line closer than a space, which read as one; and a text standing between
// two rules of one length (a row of a table, a panel) that reaches past
// their ends.
std::vector<std::string> TableTextFaults(const Drawing& drawing);

// DrawnTextFaults of what `window` paints, asked as a printout asks it (its
// WM_PAINT with the DC, as the chart windows take it), within its client
// area; its owner's drawing over it included.
std::vector<std::string> PaintedTextFaults(HWND window);
// LineCrossingFaults of what `window` paints, asked the same way.
std::vector<std::string> PaintedLineFaults(HWND window);

}  // namespace testing_harness
