/*
 * Helpers that lay out, scale, caption, print and offer menus for a graph view's zone chart.
 * LayOutLegendAndGraph sizes the graph and centres the legend below it, and SetGraphRanges gives
 * each axis preset or automatic limits. PlaceUnitCaptions reads those limits back to anchor its
 * captions, so it runs after the ranges are set. PrintGraphView swaps in the printer's font, white
 * backgrounds and a page-sized square, runs the caller's draw and then puts the screen state back.
 * The menu helpers track a popup and check one id of a run.
 */
#include "common/ui/GraphViewDrawing.h"

#include <algorithm>

#include "common/Assertion.h"

static const char kAssertModule[] = "GraphViewDrawing";

namespace {
constexpr int kWhite = 0xFFFFFF;
}  // namespace

void LayOutLegendAndGraph(ZELCHART chart, CDC* dc, const CRect& rect) {
    using namespace zel2d;
    // A chart without a legend font is measured with the system font, and the old font goes back
    // at once.
    HFONT legendFont = GetValue(chart, LEGEND_FONT);
    HGDIOBJ oldFont = ::SelectObject(dc->m_hDC, legendFont ? HGDIOBJ(legendFont) : ::GetStockObject(SYSTEM_FONT));
    TEXTMETRIC metrics = {};
    ::GetTextMetrics(dc->m_hDC, &metrics);
    ::SelectObject(dc->m_hDC, oldFont);
    // Half of this height stays free below the legend.
    const int textHeight = metrics.tmHeight;
    const int width = rect.Width(), height = rect.Height();
    // The graph's width first: a legend wider than the graph goes on in
    // further rows, so it is measured for that width.
    SetValues(chart, GRAPH_X(2), GRAPH_Y(2), GRAPH_WIDTH(std::max(0, width - 4)));
    const int legendWidth = GetValue(chart, LEGEND_WIDTH), legendHeight = GetValue(chart, LEGEND_HEIGHT);
    // Centred: a width of 400 and a legend of 300 give x 50, and a legend wider than the graph
    // gives 0.
    const int legendX = std::max(0, (width - legendWidth) / 2);
    // Height 300, text 16 and legend 40 give legendY 300 - 8 - 40 = 252 and a graph height of 248,
    // which stops 4 above the legend.
    const int legendY = std::max(0, height - textHeight / 2 - legendHeight);
    SetValues(chart, LEGEND_X(legendX), LEGEND_Y(legendY), GRAPH_HEIGHT(std::max(0, legendY - 4)));
}

void SetGraphRanges(ZELCHART chart, const GraphAxisScale& x, const GraphAxisScale& y, const GraphAxisScale& y2,
                    bool hasY2, bool shareScale) {
    using namespace zel2d;
    SetValues(chart, X_AXIS_SHOW(1));
    if (x.preset) SetValues(chart, X_MIN(double(x.min)), X_MAX(double(x.max)));
    else SetValues(chart, X_AUTO_MIN(1), X_AUTO_MAX(1));
    SetValues(chart, Y_AXIS_SHOW(1));
    if (y.preset) SetValues(chart, Y_MIN(double(y.min)), Y_MAX(double(y.max)));
    else SetValues(chart, Y_AUTO_MIN(1), Y_AUTO_MAX(1));
    if (hasY2) {
        SetValues(chart, Y2_AXIS_SHOW(1));
        if (y2.preset) SetValues(chart, Y2_MIN(double(y2.min)), Y2_MAX(double(y2.max)));
        else SetValues(chart, Y2_AUTO_MIN(1), Y2_AUTO_MAX(1));
    }
    // Only two automatic axes share one range, widened to cover both; the limits read back are the
    // ones the chart chose.
    if (hasY2 && shareScale && y.preset == 0 && y2.preset == 0) {
        const double min = std::min(GetValue(chart, Y_MIN), GetValue(chart, Y2_MIN));
        const double max = std::max(GetValue(chart, Y_MAX), GetValue(chart, Y2_MAX));
        SetValues(chart, Y_MIN(min), Y_MAX(max), Y2_MIN(min), Y2_MAX(max));
    }
    // Grid lines fall on the minor ticks.
    SetValues(chart, X_GRID_SPACING(GetValue(chart, X_MINOR_SPACING)),
              Y_GRID_SPACING(GetValue(chart, Y_MINOR_SPACING)), Y2_GRID_SPACING(GetValue(chart, Y2_MINOR_SPACING)));
}

void PlaceUnitCaptions(ZELTEXT (&captions)[3], const char* (&lines)[3][2], const char* const (&units)[3],
                       ZELCHART chart, bool hasY2) {
    using namespace zel2d;
    const double xMin = GetValue(chart, X_MIN), xMax = GetValue(chart, X_MAX);
    const double yMin = GetValue(chart, Y_MIN), yMax = GetValue(chart, Y_MAX);
    // The x caption stands below the plot at 0.55 times xMax, the y caption at the top left and
    // the second-y caption at the top right.
    const double anchors[3][2] = {{0.55 * xMax, yMin}, {xMin, yMax}, {xMax, yMax}};
    for (int i = 0; i < 3; ++i) {
        lines[i][0] = units[i];
        // The null ends the caption's list of lines.
        lines[i][1] = nullptr;
        TextAreaSetValues(captions[i], AREA_X(anchors[i][0]), AREA_Y(anchors[i][1]), AREA_LINES(lines[i]));
    }
    // Without a second y axis its caption is hidden.
    TextAreaSetValues(captions[2], AREA_SHOW(hasY2 ? 1 : 0));
}

void PrintGraphView(CDC* dc, CWnd* view, ZELCHART chart, ZELTEXT (&captions)[3], HFONT screenFont,
                    CRect& printRect, const std::function<void()>& draw) {
    APP_ASSERT(dc != nullptr && dc->IsPrinting() && view != nullptr);
    // Without a chart nothing is printed and the view is left as it is.
    if (chart == nullptr) return;
    const bool wasVisible = (view->GetStyle() & WS_VISIBLE) != 0;
    // The view stays hidden while the chart holds the printer's fonts and colours, and is shown
    // again at the end only if it was visible.
    if (wasVisible) view->ShowWindow(SW_HIDE);
    HFONT printFont = HFONT(::GetCurrentObject(dc->m_hDC, OBJ_FONT));
    if (printFont == nullptr) printFont = HFONT(::GetStockObject(SYSTEM_FONT));
    using namespace zel2d;
    SetValues(chart, FONT(printFont), LEGEND_FONT(printFont));
    for (ZELTEXT caption : captions) TextAreaSetValues(caption, AREA_FONT(printFont));

    const int ppiX = dc->GetDeviceCaps(LOGPIXELSX), ppiY = dc->GetDeviceCaps(LOGPIXELSY);
    // The printable size leaves the physical offset plus one inch on each side.
    const int printableX = dc->GetDeviceCaps(PHYSICALWIDTH) - 2 * (dc->GetDeviceCaps(PHYSICALOFFSETX) + ppiX);
    const int printableY = dc->GetDeviceCaps(PHYSICALHEIGHT) - 2 * (dc->GetDeviceCaps(PHYSICALOFFSETY) + ppiY);
    const int side = std::min(printableX, printableY);
    CClientDC screen(view);
    const double screenX = screen.GetDeviceCaps(LOGPIXELSX), screenY = screen.GetDeviceCaps(LOGPIXELSY);
    // The square's side in inches, at screen resolution, times two thirds: 4800 dots at 600 ppi
    // are 8 inches, 768 pixels at 96 ppi, so 512.
    printRect.SetRect(0, 0, static_cast<int>(double(side) / ppiX * screenX * 2 / 3),
                      static_cast<int>(double(side) / ppiY * screenY * 2 / 3));

    // These six colours are put back once the page is drawn.
    const int saved[6] = {GetValue(chart, CHART_BACKGROUND), GetValue(chart, GRAPH_BACKGROUND),
                          GetValue(chart, PLOT_BACKGROUND),  GetValue(chart, LEGEND_BACKGROUND),
                          GetValue(chart, TEXT_COLOR),       GetValue(chart, AXIS_COLOR)};
    SetValues(chart, CHART_BACKGROUND(kWhite), GRAPH_BACKGROUND(kWhite), PLOT_BACKGROUND(kWhite),
              LEGEND_BACKGROUND(kWhite), TEXT_COLOR(0), AXIS_COLOR(0));
    // The chart stays inside its square and never runs off the paper. Its
    // legend is measured as the page draws it, in the page's mapping and font.
    const int savedDC = dc->SaveDC();
    dc->IntersectClipRect(&printRect);
    SetValues(chart, PRINT_DC(dc->m_hDC));
    draw();
    SetValues(chart, PRINT_DC(nullptr));
    dc->RestoreDC(savedDC);
    SetValues(chart, CHART_BACKGROUND(saved[0]), GRAPH_BACKGROUND(saved[1]), PLOT_BACKGROUND(saved[2]),
              LEGEND_BACKGROUND(saved[3]), TEXT_COLOR(saved[4]), AXIS_COLOR(saved[5]));
    SetValues(chart, FONT(screenFont), LEGEND_FONT(screenFont));
    for (ZELTEXT caption : captions) TextAreaSetValues(caption, AREA_FONT(screenFont));
    if (wasVisible) view->ShowWindow(SW_SHOW);
}

void TrackGraphContextMenu(CWnd* view, UINT menuId, CPoint point) {
    CMenu menu;
    if (!menu.LoadMenu(menuId)) return;
    // A point of (-1, -1) comes from the keyboard, so the menu opens at the centre of the client
    // area.
    if (point.x == -1 && point.y == -1) {
        CRect client;
        view->GetClientRect(&client);
        point = client.CenterPoint();
        view->ClientToScreen(&point);
    }
    ::TrackPopupMenu(::GetSubMenu(menu.m_hMenu, 0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0,
                     view->m_hWnd, nullptr);
}

// Every id from first to last, both included, is unchecked except `checked`; an id outside the run
// leaves all of them unchecked.
void CheckOneCommand(CMenu* popup, UINT first, UINT last, UINT checked) {
    for (UINT id = first; id <= last; ++id)
        popup->CheckMenuItem(id, MF_BYCOMMAND | (id == checked ? MF_CHECKED : MF_UNCHECKED));
}
