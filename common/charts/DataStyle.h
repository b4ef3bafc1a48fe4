// Editing the style records of the data sets of a 2D chart.
#pragma once

#include <functional>
#include <initializer_list>

#include "zelplot2d/zelplot2d.h"

// Reads the style record of data set `set` of the first or the second y
// axis, lets `change` edit it and writes it back.
void EditDataStyle(ZELCHART chart, bool secondAxis, int set, const std::function<void(ZelStyle& style)>& change);

struct DataSetColour {
    int set;
    COLORREF color;
};

// Sets of the first or the second y axis, each in its colour, all with the
// first set's record otherwise, after `look` (when given) edited it.
void ColourDataSets(ZELCHART chart, bool secondAxis, std::initializer_list<DataSetColour> sets,
                    const std::function<void(ZelStyle& style)>& look = nullptr);

// The sweep dialogs' curves: ColourDataSets with solid lines one pixel wide
// and dots five pixels across, in `dotColor` (CLR_INVALID: as the first
// set's record has them).
void SetDotLineStyles(ZELCHART chart, bool secondAxis, std::initializer_list<DataSetColour> sets,
                      COLORREF dotColor = CLR_INVALID);
