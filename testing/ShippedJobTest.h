// The fixture of end-to-end tests that do a program's main jobs as a person
// does them and check what the person gets: besides the steps of
// ShippedProgramTest, the tabs of a document's panes chosen by their labels,
// the choice menus of the form's fields walked with the keys, and texts read
// off the screen where a view or a graph draws them.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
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

// A number formatted as the programs format it with printf.
std::string Formatted(const char* format, double value);

class ShippedJobTest : public ShippedProgramTest {
protected:
    using ShippedProgramTest::ShippedProgramTest;
    ~ShippedJobTest() override;

    // The tab strip of the active document's pane, or null.
    HWND PaneTabStrip(Pane pane);
    // The window the pane shows: its front tab's view (or splitter), or null.
    HWND PaneView(Pane pane);
    // Brings tab `index` of the pane to the front as a person does, with
    // clicks on its strip's tabs (ShowTab). False, and a failure, when it
    // did not come.
    bool ShowPaneTab(Pane pane, int index);

    // Clicks the pane's vertical scroll bar next to its lower (or upper)
    // arrow, which scrolls the view a page down (up) unless it is there
    // already; false when the pane has no such bar.
    bool ClickPaneScrollBar(Pane pane, bool down);
    // Scrolls the active document's form, as a person does with the clicks
    // on its pane's scroll bar, until control `id` shows whole; false (and
    // a failure) when it does not.
    bool ScrollFormTo(int id);
    // Opens the editor of form field `id` (OpenFieldEditor) once the form is
    // scrolled to show it.
    HWND OpenFormFieldEditor(int id);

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
    // folder; when `asksAboutResults` (an engine not run), the "Warning!"
    // that it has no results is answered OK. The file's Windows path, once
    // it has been written.
    std::string SaveDocumentAs(const std::string& name, bool asksAboutResults);

    // File > Close of the active document `name`, changed since it was
    // saved: the program asks to save the changes and gets Yes; when
    // `asksAboutResults` (an engine not run) the "Warning!" that it has no
    // results gets OK. Waits until the title names the document `other`.
    void CloseSavingChanges(const std::string& name, bool asksAboutResults,
                            const std::string& other);
    // The export of the menu `letters`, answered in its file dialog
    // `caption` with `path`: waits until the file holds `expected`, the
    // bytes the document writes for the same export.
    void ExpectExport(const std::string& letters, const std::string& caption,
                      const std::string& path, const std::string& expected);
    // The little-endian float at `offset` of a binary record (0 past its end).
    static float FloatAt(const std::string& record, size_t offset);


    // Types `text` into form field `id` with its editor and Enter, and
    // waits until the form shows `shown`.
    void TypeIntoForm(int id, const std::string& text, const std::string& shown);
    // Each form field `id` shows its text (white space at its ends aside).
    void ExpectFormShows(const std::vector<std::pair<int, std::string>>& fields);

    // A visible control of a dialog or of its sheet's pages by its id, or
    // null; and its text.
    static HWND ControlOf(HWND dialog, int id);
    static std::string TextOf(HWND dialog, int id);
    // Checks the dialog's radio button or check box `id` (SetCheck).
    bool CheckButton(HWND dialog, int id);
    // OK in a dialog, waiting until it has gone.
    void CloseWithOk(HWND dialog);

    // File > Print Preview of a document that prints `pageCount` pages:
    // Next Page from the first page to the last, each page checked by
    // `check` (page number, the screen, the preview's page area) once the
    // preview says "Page <n>"; Next Page is disabled on the last, and Close
    // brings the form back.
    void WalkPrintPreview(int pageCount,
                          const std::function<void(int, const Pixels&, const RECT&)>& check);
    // Whether a pixel (0xRRGGBB) is dark ink: every channel below half.
    static bool IsInk(unsigned rgb) {
        return (rgb >> 16) < 0x80 && ((rgb >> 8) & 0xFF) < 0x80 && (rgb & 0xFF) < 0x80;
    }
    // The pixels of `area` that `wanted` takes.
    static int CountPixels(const Pixels& screen, const RECT& area,
                           const std::function<bool(unsigned)>& wanted);

    // The 8-point "MS Sans Serif" of the programs' tables and graphs.
    HFONT ViewFont() const { return viewFont_; }
    // Where `text` stands inside `wnd` (drawn in `font`): its top-left
    // points on the screen, from the top.
    std::vector<POINT> FindShownText(HWND wnd, const std::string& text, HFONT font) const;
    // The screen shows the table `cells` (rows of column texts; an empty
    // text is not checked) inside `view` as `layout` lays it out, from
    // where the text of its first cell stands (the top-left one where it
    // stands more than once): every row the view shows whole. A cell shown
    // otherwise fails the test, naming `what` and the cell. The number of
    // rows checked.
    int ExpectTableShown(HWND view, const TableLayout& layout,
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
