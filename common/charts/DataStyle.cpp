/*
 * Edits the style records of a chart's data sets by reading a record, letting a callback change it
 * and writing it back, using either the first or the second y axis's library calls as one flag
 * selects. ColourDataSets builds one record from the first listed set and writes it to every
 * listed set, changing only the colour per set.
 */
#include "common/charts/DataStyle.h"

namespace {

ZelStyle ReadStyle(ZELCHART chart, bool secondAxis, int set) {
    ZelStyle style = {};
    if (secondAxis)
        ZelGetNthDataStyle2(chart, set, &style);
    else
        ZelGetNthDataStyle(chart, set, &style);
    return style;
}

void WriteStyle(ZELCHART chart, bool secondAxis, int set, const ZelStyle& style) {
    if (secondAxis)
        ZelSetNthDataStyle2(chart, set, &style);
    else
        ZelSetNthDataStyle(chart, set, &style);
}

}  // namespace

void EditDataStyle(ZELCHART chart, bool secondAxis, int set, const std::function<void(ZelStyle& style)>& change) {
    ZelStyle style = ReadStyle(chart, secondAxis, set);
    change(style);
    WriteStyle(chart, secondAxis, set, style);
}

void ColourDataSets(ZELCHART chart, bool secondAxis, std::initializer_list<DataSetColour> sets,
                    const std::function<void(ZelStyle& style)>& look) {
    // An empty list returns here, because the next line reads the first element's set.
    if (sets.size() == 0) return;
    // Only the first set's record is read, so each later set loses its own pattern, width and
    // symbols and keeps just its colour from the list.
    ZelStyle style = ReadStyle(chart, secondAxis, sets.begin()->set);
    if (look) look(style);
    for (const DataSetColour& colour : sets) {
        style.color = static_cast<int>(colour.color);
        WriteStyle(chart, secondAxis, colour.set, style);
    }
}

void SetDotLineStyles(ZELCHART chart, bool secondAxis, std::initializer_list<DataSetColour> sets, COLORREF dotColor) {
    ColourDataSets(chart, secondAxis, sets, [dotColor](ZelStyle& style) {
        style.pattern = ZEL2D_LINE_SOLID;
        style.width = 1;
        style.symbol = ZEL2D_SYMBOL_DOT;
        style.symbol_size = 5;
        // With CLR_INVALID the symbol colour stays as read from the first set.
        if (dotColor != CLR_INVALID) style.symbol_color = static_cast<int>(dotColor);
    });
}
