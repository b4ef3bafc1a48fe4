/*
 * Lets tests drive a shipped program as a person would. They find the active document's tabbed
 * panes, scroll the left pane's form with its scroll bar, and choose from a field's menu by
 * keyboard. Tables, graph axes, plotted points and print-preview pages are checked by reading text
 * and colours off a screen capture in viewFont_, which the destructor deletes. File steps use menu
 * letters and the real file dialogs, and each finished step is logged by Step. Most helpers report
 * a failure to the test framework and return null, zero or false, so the caller can stop.
 */
#include "ShippedJobTest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace testing_harness {

namespace {

// The tab strip of a tabbed pane.
const int kTabStripId = 0xEA30;

RECT ScreenRectOf(HWND wnd) {
    RECT at = {};
    GetWindowRect(wnd, &at);
    return at;
}

// The way to `item` in a menu: the place of each pop-up and of the item
// among the entries that are not separators, and the item's command id.
bool FindMenuItem(HMENU menu, const std::string& item, std::vector<int>& way, UINT& id) {
    // Only entries that are not separators get a place. The vector way gains one place per level:
    // it is left filled on a hit and popped back on a miss, so a failed search leaves it as it
    // was.
    int place = 0;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        MENUITEMINFOA info = {};
        char text[256] = "";
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_SUBMENU | MIIM_ID | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text;
        if (!GetMenuItemInfoA(menu, i, TRUE, &info) || (info.fType & MFT_SEPARATOR)) continue;
        way.push_back(place++);
        // A pop-up is searched by recursion and its own text is never compared; an item matches on
        // its exact text, & included. The first match in menu order wins: an item at the third
        // entry of the second pop-up gives a way of {1, 2}.
        if (info.hSubMenu != nullptr ? FindMenuItem(info.hSubMenu, item, way, id) : item == text) {
            // Only the matching item sets id; the outer levels return true without touching it.
            if (info.hSubMenu == nullptr) id = info.wID;
            return true;
        }
        way.pop_back();
    }
    return false;
}

}  // namespace

std::string Formatted(const char* format, double value) {
    char text[64];
    // snprintf cuts the text to 63 characters and ends it with a null.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

ShippedJobTest::~ShippedJobTest() {
    DeleteObject(viewFont_);
}

HWND ShippedJobTest::PaneTabStrip(Pane pane) {
    // The 5-second, abort-if-hung timeout makes a hung program give null here instead of blocking
    // the test.
    HWND client = FindDescendant(Program().Frame(), "MDIClient", "");
    DWORD_PTR active = 0;
    if (client == nullptr ||
        !SendMessageTimeoutA(client, WM_MDIGETACTIVE, 0, 0, SMTO_ABORTIFHUNG, 5000, &active) ||
        active == 0)
        return nullptr;
    std::vector<HWND> strips;
    // Collects the visible tab strips by their control id. With two of them, the left pane's is
    // the strip with the smallest left edge and the right pane's the largest; with one strip, both
    // panes give it.
    for (HWND wnd : DescendantsOf(reinterpret_cast<HWND>(active)))
        if (GetDlgCtrlID(wnd) == kTabStripId && IsWindowVisible(wnd)) strips.push_back(wnd);
    if (strips.empty()) return nullptr;
    const auto leftOf = [](HWND a, HWND b) { return ScreenRectOf(a).left < ScreenRectOf(b).left; };
    return pane == Pane::kLeft ? *std::min_element(strips.begin(), strips.end(), leftOf)
                               : *std::max_element(strips.begin(), strips.end(), leftOf);
}

HWND ShippedJobTest::PaneView(Pane pane) {
    HWND strip = PaneTabStrip(pane);
    return strip != nullptr ? FrontTabWindow(strip) : nullptr;
}

bool ShippedJobTest::ShowPaneTab(Pane pane, int index) {
    HWND strip = PaneTabStrip(pane);
    if (strip == nullptr) {
        ADD_FAILURE() << "the active document shows no tabbed pane";
        return false;
    }
    return ShowTab(strip, index, pane == Pane::kLeft ? "the left pane" : "the right pane");
}

bool ShippedJobTest::ClickPaneScrollBar(Pane pane, bool down) {
    HWND strip = PaneTabStrip(pane);
    HWND bar = nullptr;
    // The last visible vertical scroll bar among the strip parent's descendants is the one used.
    if (strip != nullptr)
        for (HWND child : DescendantsOf(GetParent(strip)))
            if (ClassNameOf(child) == "ScrollBar" && IsWindowVisible(child) &&
                (GetWindowLongPtrA(child, GWL_STYLE) & SBS_VERT))
                bar = child;
    if (bar == nullptr) return false;
    const RECT at = ScreenRectOf(bar);
    // The arrow buttons of a vertical bar are as tall as the bar is wide, so the click lands 3
    // pixels past an arrow: for a bar 17 wide with its top at 100, a click upward goes to y = 120.
    const int arrow = at.right - at.left;
    return ClickControlAt(bar, {(at.left + at.right) / 2, down ? at.bottom - arrow - 3 : at.top + arrow + 3},
                          "the pane's scroll bar");
}

bool ShippedJobTest::ScrollFormTo(int id) {
    HWND form = ShownForm(Program().Frame());
    HWND control = form != nullptr ? GetDlgItem(form, id) : nullptr;
    if (control == nullptr) {
        ADD_FAILURE() << "the form has no control " << id;
        return false;
    }
    // Gives 1 while the control reaches below the form's visible part, -1 while it starts above
    // it, and 0 when it lies within.
    const auto placement = [&] {
        const RECT shown = ScreenRectOf(form), at = ScreenRectOf(control);
        return at.bottom > shown.bottom ? 1 : at.top < shown.top ? -1 : 0;
    };
    // Clicks at most 20 times. A click that does not move the control costs a 5-second wait, and a
    // missing scroll bar ends the loop early.
    for (int page = 0; page < 20 && placement() != 0; ++page) {
        const RECT before = ScreenRectOf(control);
        if (!ClickPaneScrollBar(Pane::kLeft, placement() > 0)) break;
        WaitUntil([&] { return ScreenRectOf(control).top != before.top; }, "the form to scroll",
                  5000);
    }
    const bool shown = placement() == 0;
    if (!shown) ADD_FAILURE() << "the form could not be scrolled to show control " << id;
    return shown;
}

HWND ShippedJobTest::OpenFormFieldEditor(int id) {
    return ScrollFormTo(id) ? OpenFieldEditor(id) : nullptr;
}

UINT ShippedJobTest::ChooseFromFieldMenu(int fieldId, HMENU menu, const std::string& item) {
    std::vector<int> way;
    UINT id = 0;
    // The item is looked up in the given menu handle before the editor opens, so a missing item
    // fails without touching the program.
    if (!FindMenuItem(menu, item, way, id)) {
        ADD_FAILURE() << "the menu of field " << fieldId << " has no item \"" << item << "\"";
        return 0;
    }
    HWND editor = OpenFormFieldEditor(fieldId);
    if (editor == nullptr) return 0;
    // The choice button is the editor's owner-drawn button.
    HWND button = nullptr;
    // The last owner-drawn button among the editor's descendants is taken as its choice button.
    for (HWND child : DescendantsOf(editor))
        if (ClassNameOf(child) == "Button" &&
            (GetWindowLongPtrA(child, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW)
            button = child;
    if (!WaitUntil(
            [&] { return button != nullptr && IsWindowEnabled(button) && IsWindowVisible(button); },
            "the editor's choice button", 10000))
        return 0;
    if (!ClickControl(button, "the editor's choice button")) return 0;
    if (!WaitUntil([&] { return Program().MenuShown(); }, "the field's choice menu", 30000))
        return 0;
    // Moving the pointer off keeps a hovering pointer from changing the keyboard's highlight.
    Program().MovePointerOffMenus();
    // Each level's entry is highlighted by the arrow keys, and the right
    // arrow opens its sub-menu.
    for (size_t level = 0; level < way.size(); ++level) {
        if (!Program().HighlightMenuItem(way[level])) {
            ADD_FAILURE() << "entry " << way[level] << " on the way to \"" << item
                          << "\" could not be highlighted" << UnexpectedBoxes();
            return 0;
        }
        if (level + 1 == way.size()) break;
        TapKey(VK_RIGHT);
        // After the right arrow at a given level, level + 2 menus show. For a way of {1, 2}, the
        // steps are: highlight entry 1, right arrow, wait for two menus, highlight entry 2, Enter.
        if (!WaitUntil([&] { return Program().ShownMenuCount() == level + 2; },
                       "the sub-menu of \"" + item + "\"", 10000))
            return 0;
    }
    TapKey(VK_RETURN);
    // The choice counts as made only once the menu is gone and the editor is closed or hidden.
    if (!WaitUntil(
            [&] {
                return !Program().MenuShown() && (!IsWindow(editor) || !IsWindowVisible(editor));
            },
            "the menu and the editor to close after \"" + item + "\"", 10000))
        return 0;
    Program().Settle();
    // The id returned comes from the menu search, not from any message the program handled.
    return id;
}

std::vector<POINT> ShippedJobTest::FindShownText(HWND wnd, const std::string& text,
                                                 HFONT font) const {
    // Each call captures the whole screen, then searches only the window's rectangle.
    return FindText(CaptureScreen(), ScreenRectOf(wnd), TextInk(text, font));
}

int ShippedJobTest::ExpectTableShown(HWND view, const TableLayout& layout,
                                     const std::vector<std::vector<std::string>>& cells,
                                     const std::string& what) {
    if (view == nullptr || cells.empty() || cells[0].empty() || cells[0][0].empty()) {
        ADD_FAILURE() << what << ": no view, or no first cell to find";
        return 0;
    }
    const Pixels screen = CaptureScreen();
    const RECT shown = ScreenRectOf(view);
    // The table is anchored at the first place, topmost then leftmost, where the first cell's text
    // shows.
    const std::vector<POINT> first = FindText(screen, shown, TextInk(cells[0][0], viewFont_));
    if (first.empty()) {
        ADD_FAILURE() << what << ": its first cell \"" << cells[0][0] << "\" is nowhere";
        SaveScreen(RunTag() + "-table-not-shown.png");
        return 0;
    }
    // The rows the view shows whole.
    const int rowHeight = FontCellSize(viewFont_).cy;
    TextGrid grid = {first[0], layout.columnX, {}};
    std::vector<std::vector<std::string>> checked;
    // A row is checked only when its top and one font height fit inside the view. With the first
    // cell at y = 120, a rowY of 180 and a 16-pixel font, the top is 300, so a view ending at 310
    // skips the row. Rows beyond layout.rowY are skipped too.
    for (size_t row = 0; row < cells.size() && row < layout.rowY.size(); ++row) {
        const int top = first[0].y + layout.rowY[row];
        if (top < shown.top || top + rowHeight > shown.bottom) continue;
        grid.rowY.push_back(layout.rowY[row]);
        checked.push_back(cells[row]);
    }
    const std::string missing = CellsNotShown(screen, grid, checked, viewFont_);
    if (!missing.empty()) SaveScreen(RunTag() + "-table-differs.png");
    EXPECT_TRUE(missing.empty())
        << what << " does not show these cells where they belong (rows counted from the first"
        << " shown):\n"
        << missing;
    // Returns the number of rows checked, so the caller can tell how much of the table was
    // visible.
    return static_cast<int>(checked.size());
}

std::string ShippedJobTest::OpenCopyNamed(const std::string& relativePath,
                                          const std::string& name) {
    const std::string path = ScratchPath(name);
    // The data is copied to a scratch file, so the program can change it without touching the test
    // data.
    const std::string bytes = FileText(relativePath);
    EXPECT_FALSE(bytes.empty()) << "no test data " << relativePath;
    std::ofstream(path, std::ios::binary) << bytes;
    ChooseMenu("fo");
    AnswerFileDialog("Open", path);
    WaitUntil([&] { return Program().Title().find(name) != std::string::npos; },
              name + " in the title");
    Step("opened " + name);
    return path;
}

std::string ShippedJobTest::SaveDocumentAs(const std::string& name, bool asksAboutResults) {
    const std::string path = ScratchPath(name);
    ChooseMenu("fa");
    AnswerFileDialog("Save As", path);
    // When asked to, the "Warning!" box is acknowledged with OK before the title is awaited.
    if (asksAboutResults) ClickButton(ExpectBox("Warning!"), "OK");
    WaitUntil([&] { return Program().Title().find(name) != std::string::npos; },
              name + " in the title");
    Step("saved as " + name);
    return path;
}

AxisOnScreen ShippedJobTest::FindGraphAxis(HWND chart, GraphAxis axis, const std::string& lowLabel,
                                           double low, const std::string& highLabel, double high) {
    const Pixels screen = CaptureScreen();
    AxisOnScreen found;
    found.low = low;
    found.high = high;
    found.found = true;
    for (const auto& [label, pixel] :
         {std::pair{lowLabel, &found.pixelAtLow}, std::pair{highLabel, &found.pixelAtHigh}}) {
        const TextInk ink(label, viewFont_);
        std::vector<POINT> at = FindText(screen, ScreenRectOf(chart), ink);
        if (at.empty()) {
            ADD_FAILURE() << "the graph shows no tick label \"" << label << "\"";
            found.found = false;
            continue;
        }
        // The x axis's labels are the lowest, the y axis's the leftmost and
        // the second y axis's the rightmost of their texts.
        const auto place = [&](const POINT& p) {
            return axis == GraphAxis::kX ? p.y : axis == GraphAxis::kY ? -p.x : p.x;
        };
        const POINT best =
            *std::max_element(at.begin(), at.end(),
                              [&](const POINT& a, const POINT& b) { return place(a) < place(b); });
        *pixel = axis == GraphAxis::kX ? best.x + ink.Width() / 2.0 : best.y + ink.Height() / 2.0;
    }
    return found;
}

int ShippedJobTest::PointsMarked(const Pixels& screen, const AxisOnScreen& x, const AxisOnScreen& y,
                                 const std::vector<CurvePoint>& points, unsigned colour) {
    int marked = 0;
    for (const CurvePoint& point : points) {
        const int px = static_cast<int>(std::lround(x.PixelOf(point.x)));
        const int py = static_cast<int>(std::lround(y.PixelOf(point.y)));
        // Counts the pixels of the colour in the 7 × 7 square around the point's rounded position;
        // three or more mark the point.
        int shown = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const int sx = px + dx, sy = py + dy;
                if (sx >= 0 && sy >= 0 && sx < screen.width() && sy < screen.height() &&
                    screen.At(sx, sy) == colour)
                    ++shown;
            }
        if (shown >= 3) ++marked;
    }
    return marked;
}

void ShippedJobTest::TypeIntoForm(int id, const std::string& text, const std::string& shown) {
    HWND editor = OpenFormFieldEditor(id);
    // A failed ASSERT here returns only from this helper.
    ASSERT_NE(nullptr, editor);
    TypeIntoFieldEditor(editor, text);
    TapKey(VK_RETURN);
    // The text waited for is `shown`, which may differ from what was typed once the program
    // formats it.
    ASSERT_TRUE(WaitUntil([&] { return FormText(id) == shown; }, "the form to show " + shown));
    Step("typed " + text);
}

void ShippedJobTest::ExpectFormShows(const std::vector<std::pair<int, std::string>>& fields) {
    for (const auto& [id, text] : fields) {
        std::string shown = FormText(id);
        // Leading spaces go. A field of only spaces gives npos here, and erasing from 0 to npos
        // leaves it empty.
        shown.erase(0, shown.find_first_not_of(' '));
        EXPECT_EQ(text, shown) << "form field " << id;
    }
}

HWND ShippedJobTest::ControlOf(HWND dialog, int id) {
    // Nested descendants are searched too, but hidden ones are passed over, so a hidden control
    // with the same id is never the one returned.
    for (HWND wnd : DescendantsOf(dialog))
        if (GetDlgCtrlID(wnd) == id && IsWindowVisible(wnd)) return wnd;
    return nullptr;
}

std::string ShippedJobTest::TextOf(HWND dialog, int id) {
    return WindowTextOf(ControlOf(dialog, id));
}

bool ShippedJobTest::CheckButton(HWND dialog, int id) {
    HWND button = ControlOf(dialog, id);
    if (button == nullptr) {
        ADD_FAILURE() << "no button " << id;
        return false;
    }
    return SetCheck(button, true);
}

void ShippedJobTest::CloseWithOk(HWND dialog) {
    ClickDialogButton(dialog, "OK");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, "the dialog to close"));
    Program().Settle();
}

void ShippedJobTest::WalkPrintPreview(
    int pageCount, const std::function<void(int, const Pixels&, const RECT&)>& check) {
    ChooseMenu("fv");
    HWND next = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return (next = FindDescendant(Program().Frame(), "Button", "Next Page")) != nullptr;
        },
        "the print preview"));
    // The pages show below the preview's row of buttons; the page number
    // at its right end, in the system font.
    HWND preview = GetParent(next);
    // The pages are read only below the row of buttons, 2 pixels under Next Page.
    RECT area = ScreenRectOf(preview);
    area.top = ScreenRectOf(next).bottom + 2;
    for (int page = 1; page <= pageCount; ++page) {
        Pixels screen;
        if (page > 1) ASSERT_TRUE(TurnPreviewPage(preview, next, page, &screen));
        else ASSERT_TRUE(WaitUntil([&] { return PreviewShowsPage(preview, page, &screen); }, "page 1"));
        Step("preview page " + std::to_string(page));
        check(page, screen, area);
    }
    // After the last page, Next Page must be disabled.
    EXPECT_FALSE(IsWindowEnabled(next)) << "Next Page goes past the last page";
    ClickDialogButton(preview, "Close");
    EXPECT_TRUE(
        WaitUntil([&] { return ShownForm(Program().Frame()) != nullptr && !IsWindow(next); },
                  "the form back"));
}

int ShippedJobTest::CountPixels(const Pixels& screen, const RECT& area,
                                const std::function<bool(unsigned)>& wanted) {
    int count = 0;
    // The area is clipped to the screen; each pixel the predicate accepts adds 1.
    for (int y = std::max(0L, area.top); y < area.bottom && y < screen.height(); ++y)
        for (int x = std::max(0L, area.left); x < area.right && x < screen.width(); ++x)
            count += wanted(screen.At(x, y));
    return count;
}

void ShippedJobTest::CloseSavingChanges(const std::string& name, bool asksAboutResults,
                                        const std::string& other) {
    // The question bears the program's name, which starts the title.
    const std::string program = Program().Title().substr(0, Program().Title().find(" - "));
    ChooseMenu("fc");
    const ShownBox ask = ExpectBox(program);
    EXPECT_NE(std::string::npos, ask.text.find("Save changes to " + name)) << ask.Describe();
    ClickButton(ask, "&Yes");
    if (asksAboutResults) ClickButton(ExpectBox("Warning!"), "OK");
    // Closing counts as done when the other document's name shows in the title; this document's
    // name must then be gone from it.
    EXPECT_TRUE(WaitUntil([&] { return Program().Title().find(other) != std::string::npos; },
                          other + " in front"));
    Step("closed " + name);
    EXPECT_EQ(std::string::npos, Program().Title().find(name)) << name << " is still open";
}

void ShippedJobTest::ExpectExport(const std::string& letters, const std::string& caption,
                                  const std::string& path, const std::string& expected) {
    ChooseMenu(letters);
    AnswerFileDialog(caption, path);
    // The file is read again until its whole text equals the expected one; on failure, both sizes
    // are reported.
    EXPECT_TRUE(WaitUntil([&] { return FileText(path) == expected; }, "the export to " + path))
        << "the program wrote " << FileText(path).size() << " bytes, the document "
        << expected.size();
    // The name after the last backslash is logged; a path without one gives npos + 1 = 0, so the
    // whole path is logged.
    Step("exported " + path.substr(path.find_last_of('\\') + 1));
}

float ShippedJobTest::FloatAt(const std::string& record, size_t offset) {
    float value = 0;
    // Copies the float's bytes, so the offset need not be aligned. It reads only when the whole
    // float fits: in a 10-byte record, offset 6 reads bytes 6 to 9, while offset 7 gives 0.
    if (offset + sizeof value <= record.size()) std::memcpy(&value, &record[offset], sizeof value);
    return value;
}

}  // namespace testing_harness
