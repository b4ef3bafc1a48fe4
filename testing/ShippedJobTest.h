// The fixture of end-to-end tests that do a program's main jobs as a person
// does them and check what the person gets: besides the steps of
// ShippedProgramTest, the tabs of a document's panes chosen by their labels,
// the choice menus of the form's fields walked with the keys, and texts read
// off the screen where a view or a graph draws them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ScreenText.h"
#include "ShippedProgramTest.h"

namespace testing_harness {

// The two tabbed panes of a document's window.
enum class Pane { kLeft, kRight };

// A table as a view draws it: where its cells stand relative to its first
// cell (row 0, column 0), in pixels.
struct TableLayout {
    std::vector<int> columnX;
    std::vector<int> rowY;
};

// One axis of a graph on the screen: the pixel of a value, from where two of
// its tick labels stand (a label is centred on its tick).
struct AxisOnScreen {
    bool found = false;
    double pixelAtLow = 0, pixelAtHigh = 0;
    double low = 0, high = 1;
    double PixelOf(double value) const {
        return pixelAtLow + (value - low) * (pixelAtHigh - pixelAtLow) / (high - low);
    }
};
enum class GraphAxis { kX, kY, kSecondY };

// A point of a curve, in the values of its axes.
struct CurvePoint {
    double x, y;
};

class ShippedJobTest : public ShippedProgramTest {
protected:
    using ShippedProgramTest::ShippedProgramTest;
    ~ShippedJobTest() override;

    // The tab strip of the active document's pane, or null.
    HWND PaneTabStrip(Pane pane);
    // The window the pane shows: its front tab's view (or splitter).
    HWND PaneView(Pane pane);
    // Brings tab `index` of the pane to the front as a person does, with
    // clicks along its strip from the left until its view shows: the view
    // the tab window made for it (id 0xEB00 + index). False, and a failure,
    // when none brought it.
    bool ShowPaneTab(Pane pane, int index);

    // Chooses `item` from the choice menu of form field `fieldId` as a
    // person does: the field's editor opened, its choice button clicked,
    // and the arrow keys along the way to the item (into a sub-menu with
    // the right arrow), then Enter. `menu` is the field's menu as the
    // program makes it, made here to find that way. Waits until the editor
    // has closed; the item's command id, or 0 (and a failure).
    UINT ChooseFromFieldMenu(int fieldId, HMENU menu, const std::string& item);

    // File > Open of a copy of a test data file named `name` (short, so
    // that the graph legends naming it show whole); its Windows path.
    std::string OpenCopyNamed(const std::string& relativePath, const std::string& name);
    // File > Save As of the active document as `name` in the scratch
    // folder; a document without results asks a "Warning!" first, which is
    // answered OK. The file's Windows path, once it has been written.
    std::string SaveDocumentAs(const std::string& name, bool hasResults);

    // A right click in the middle of a window, as a person opens its
    // context menu.
    void RightClickWindow(HWND wnd);
    // Selects the item with this text in a drop-down list with the keys,
    // checking after each that the selection moved; false (and a failure)
    // when the item could not be selected.
    bool ChooseComboText(HWND combo, const std::string& text);

    // The 8-point "MS Sans Serif" of the programs' tables and graphs.
    HFONT ViewFont() const { return viewFont_; }
    // Where `text` stands inside `wnd` (drawn in `font`): its top-left
    // points on the screen, from the top.
    std::vector<POINT> FindShownText(HWND wnd, const std::string& text, HFONT font) const;
    // The screen shows the table `cells` (rows of column texts; an empty
    // text is not checked) inside `view` as `layout` lays it out, from
    // where the text of its first cell stands (the top-left one where it
    // stands more than once). A cell shown otherwise fails the test,
    // naming `what` and the cell.
    void ExpectTableShown(HWND view, const TableLayout& layout,
                          const std::vector<std::vector<std::string>>& cells,
                          const std::string& what);

    // An axis of the graph `chart` (its chart window) from two of its tick
    // labels, drawn in the view font: the labels of the x axis stand below
    // the plot, those of the y axis left of it and those of the second y
    // axis right of it. Not found (and a failure) when a label is missing.
    AxisOnScreen FindGraphAxis(HWND chart, GraphAxis axis, const std::string& lowLabel, double low,
                               const std::string& highLabel, double high);
    // How many of `points` the graph marks in `colour` (0xRRGGBB): three
    // pixels of it or more within three pixels of the point's place.
    static int PointsMarked(const Pixels& screen, const AxisOnScreen& x, const AxisOnScreen& y,
                            const std::vector<CurvePoint>& points, unsigned colour);

private:
    HFONT viewFont_ = MakePointFont(80, "MS Sans Serif");
};

}  // namespace testing_harness
