/*
 * Turns a style record into GDI drawing: a pen for its line pattern and width, outlined or filled
 * symbols at points, solid fills, one-unit frames, and a legend sample built from these. Each
 * function creates its own pens and brushes, selects them into the given DC, selects the previous
 * objects back and deletes what it made, so the caller's DC keeps its selections. DrawSample is
 * the composite: a bar sample uses FillColor then FrameColor, a line sample uses CreateStylePen
 * then DrawSymbol, which forwards its single point to DrawSymbols.
 */
#include "Strokes.h"

#include <algorithm>

namespace zel2d_core {

// The caller owns a returned pen and deletes it after selecting the old pen back, as DrawSample
// does; a null result means no line is drawn.
HPEN CreateStylePen(const ZelStyle& style) {
    int pen_style;
    switch (style.pattern) {
    case ZEL2D_LINE_NONE: return nullptr;
    case ZEL2D_LINE_DOTTED: pen_style = PS_DOT; break;
    case ZEL2D_LINE_DASH_DOT: pen_style = PS_DASHDOT; break;
    case ZEL2D_LINE_DASHED: pen_style = PS_DASH; break;
    // Solid and any unknown pattern value both give a solid pen.
    default: pen_style = PS_SOLID; break;
    }
    // A width of 0 or below still draws one unit, and a width of 50 draws 20.
    const int width = std::clamp(style.width, 1, 20);
    if (pen_style != PS_SOLID && width > 1) {
        // A wide pen keeps its pattern only as a geometric pen.
        LOGBRUSH brush = {BS_SOLID, COLORREF(style.color), 0};
        // Flat caps keep each dash its own length, so the gaps of a wide pattern stay open.
        return ExtCreatePen(PS_GEOMETRIC | pen_style | PS_ENDCAP_FLAT, width, &brush, 0, nullptr);
    }
    return CreatePen(pen_style, width, COLORREF(style.color));
}

void DrawSymbol(HDC dc, int x, int y, const ZelStyle& style) {
    const POINT point = {x, y};
    DrawSymbols(dc, &point, 1, style);
}

void DrawSymbols(HDC dc, const POINT* points, int count, const ZelStyle& style) {
    if (style.symbol == ZEL2D_SYMBOL_NONE || count <= 0) return;
    // The size is clamped to 1..40 and halved by integer division, so a size of 7 gives half 3 and
    // shapes 7 units across (x-3 to x+3); sizes 7 and 6 both give half 3.
    const int half = std::clamp(style.symbol_size, 1, 40) / 2;
    const COLORREF color = COLORREF(style.symbol_color);
    // The outline is always a one-unit solid pen in the symbol colour, whatever the line pattern.
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    // Boxes and diamonds are outlines, dots and triangles filled.
    const bool filled = style.symbol != ZEL2D_SYMBOL_BOX && style.symbol != ZEL2D_SYMBOL_DIAMOND;
    HBRUSH brush = filled ? CreateSolidBrush(color) : nullptr;
    HGDIOBJ old_pen = SelectObject(dc, pen);
    // Hollow shapes select the stock null brush, so their inside keeps what was drawn beneath.
    HGDIOBJ old_brush = SelectObject(dc, filled ? HGDIOBJ(brush) : GetStockObject(NULL_BRUSH));
    for (int i = 0; i < count; ++i) {
        const int x = points[i].x, y = points[i].y;
        switch (style.symbol) {
        case ZEL2D_SYMBOL_BOX:
            // Rectangle leaves out its right and bottom edges, hence the +1: with half 3 the box
            // covers x-3..x+3, seven units centred on the point.
            Rectangle(dc, x - half, y - half, x + half + 1, y + half + 1);
            break;
        case ZEL2D_SYMBOL_TRIANGLE: {
            POINT corners[3] = {{x, y - half}, {x + half, y + half}, {x - half, y + half}};
            Polygon(dc, corners, 3);
            break;
        }
        case ZEL2D_SYMBOL_DIAMOND: {
            POINT corners[4] = {{x, y - half}, {x + half, y}, {x, y + half}, {x - half, y}};
            Polygon(dc, corners, 4);
            break;
        }
        default:  // a dot
            Ellipse(dc, x - half, y - half, x + half + 1, y + half + 1);
            break;
        }
    }
    // The old pen and brush go back first, since a pen or brush still selected in a DC cannot be
    // deleted.
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(pen);
    if (brush) DeleteObject(brush);
}

void FillColor(HDC dc, const RECT& rect, COLORREF color) {
    // ExtTextOut with an opaque rectangle fills without making a brush.
    const COLORREF old = SetBkColor(dc, color);
    // No text is passed; ETO_OPAQUE alone paints the rectangle in the background colour just set.
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

void FrameColor(HDC dc, const RECT& rect, COLORREF color) {
    // An empty or inverted rectangle draws nothing.
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    // A pen one unit wide inside the rectangle covers what FrameRect
    // covers, and shows at any scale: a picture of the chart played back
    // smaller keeps its frames, where FrameRect's one-unit bands round to
    // nothing.
    HPEN pen = CreatePen(PS_INSIDEFRAME, 1, color);
    HGDIOBJ old_pen = SelectObject(dc, pen);
    HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(pen);
}

void DrawSample(HDC dc, const RECT& box, const ZelStyle& style, bool bar, COLORREF outline) {
    const int middle = (box.top + box.bottom) / 2;
    if (bar) {
        // The swatch is the box's height less about two units, at least 4 tall: a box 20 high
        // gives half 9 (18 high), one 4 high gives half 2.
        const int half = std::max(2, int(box.bottom - box.top) / 2 - 1);
        RECT swatch = {box.left, middle - half, box.right, middle + half};
        FillColor(dc, swatch, COLORREF(style.color));
        FrameColor(dc, swatch, outline);
        return;
    }
    // A ZEL2D_LINE_NONE style draws no line, but its symbol below is still drawn.
    if (HPEN pen = CreateStylePen(style)) {
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, box.left, middle, nullptr);
        LineTo(dc, box.right, middle);
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    // The symbol comes after the line so it sits on top of it.
    DrawSymbol(dc, (box.left + box.right) / 2, middle, style);
}

}  // namespace zel2d_core
