#include "ShippedJobTest.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace testing_harness {

namespace {

// The tab strip of a tabbed pane and the first view its tab window makes;
// the choice button of a field editor.
const int kTabStripId = 0xEA30;
const int kFirstTabViewId = 0xEB00;
const int kChoiceButtonId = 1015;

RECT ScreenRectOf(HWND wnd) {
    RECT at = {};
    GetWindowRect(wnd, &at);
    return at;
}

// The way to `item` in a menu: the place of each pop-up and of the item
// among the entries that are not separators, and the item's command id.
bool FindMenuItem(HMENU menu, const std::string& item, std::vector<int>& way, UINT& id) {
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
        if (info.hSubMenu != nullptr ? FindMenuItem(info.hSubMenu, item, way, id) : item == text) {
            if (info.hSubMenu == nullptr) id = info.wID;
            return true;
        }
        way.pop_back();
    }
    return false;
}

}  // namespace

ShippedJobTest::~ShippedJobTest() {
    DeleteObject(viewFont_);
}

HWND ShippedJobTest::PaneTabStrip(Pane pane) {
    HWND client = FindDescendant(Program().Frame(), "MDIClient", "");
    DWORD_PTR active = 0;
    if (client == nullptr ||
        !SendMessageTimeoutA(client, WM_MDIGETACTIVE, 0, 0, SMTO_ABORTIFHUNG, 5000, &active) ||
        active == 0)
        return nullptr;
    std::vector<HWND> strips;
    for (HWND wnd : DescendantsOf(reinterpret_cast<HWND>(active)))
        if (GetDlgCtrlID(wnd) == kTabStripId && IsWindowVisible(wnd)) strips.push_back(wnd);
    if (strips.empty()) return nullptr;
    const auto leftOf = [](HWND a, HWND b) { return ScreenRectOf(a).left < ScreenRectOf(b).left; };
    return pane == Pane::kLeft ? *std::min_element(strips.begin(), strips.end(), leftOf)
                               : *std::max_element(strips.begin(), strips.end(), leftOf);
}

HWND ShippedJobTest::PaneView(Pane pane) {
    HWND strip = PaneTabStrip(pane);
    if (strip == nullptr) return nullptr;
    for (HWND child = GetWindow(GetParent(strip), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        if (child != strip && IsWindowVisible(child) && ClassNameOf(child) != "ScrollBar")
            return child;
    return nullptr;
}

bool ShippedJobTest::ShowPaneTab(Pane pane, int index) {
    HWND strip = PaneTabStrip(pane);
    if (strip == nullptr) {
        ADD_FAILURE() << "the active document shows no tabbed pane";
        return false;
    }
    const int wanted = kFirstTabViewId + index;
    const auto inFront = [&] {
        HWND view = PaneView(pane);
        return view != nullptr && GetDlgCtrlID(view) == wanted;
    };
    const RECT at = ScreenRectOf(strip);
    // The tabs start after the strip's four square scroll buttons.
    const int height = at.bottom - at.top;
    for (int x = at.left + 4 * (height + 1) + 3; x < at.right && !inFront(); x += 6) {
        Program().BringToFront();
        ClickScreen({x, (at.top + at.bottom) / 2});
        Program().Settle();
    }
    if (!inFront())
        ADD_FAILURE() << "no click on the pane's tab strip brought tab " << index
                      << " to the front";
    return inFront();
}

UINT ShippedJobTest::ChooseFromFieldMenu(int fieldId, HMENU menu, const std::string& item) {
    std::vector<int> way;
    UINT id = 0;
    if (!FindMenuItem(menu, item, way, id)) {
        ADD_FAILURE() << "the menu of field " << fieldId << " has no item \"" << item << "\"";
        return 0;
    }
    HWND editor = OpenFieldEditor(fieldId);
    if (editor == nullptr) return 0;
    HWND button = GetDlgItem(editor, kChoiceButtonId);
    if (!WaitUntil(
            [&] { return button != nullptr && IsWindowEnabled(button) && IsWindowVisible(button); },
            "the editor's choice button", 10000))
        return 0;
    ClickWindow(button);
    if (!WaitUntil([&] { return Program().MenuShown(); }, "the field's choice menu", 10000))
        return 0;
    // Home selects the first entry; each level's entry is then reached with
    // the down arrow, and the right arrow opens its sub-menu.
    TapKey(VK_HOME);
    for (size_t level = 0; level < way.size(); ++level) {
        for (int i = 0; i < way[level]; ++i) TapKey(VK_DOWN);
        if (level + 1 == way.size()) break;
        TapKey(VK_RIGHT);
        if (!WaitUntil([&] { return Program().ShownMenuCount() == level + 2; },
                       "the sub-menu of \"" + item + "\"", 10000))
            return 0;
    }
    TapKey(VK_RETURN);
    if (!WaitUntil(
            [&] {
                return !Program().MenuShown() && (!IsWindow(editor) || !IsWindowVisible(editor));
            },
            "the menu and the editor to close after \"" + item + "\"", 10000))
        return 0;
    Program().Settle();
    return id;
}

std::vector<POINT> ShippedJobTest::FindShownText(HWND wnd, const std::string& text,
                                                 HFONT font) const {
    return FindText(CaptureScreen(), ScreenRectOf(wnd), TextInk(text, font));
}

void ShippedJobTest::ExpectTableShown(HWND view, const TableLayout& layout,
                                      const std::vector<std::vector<std::string>>& cells,
                                      const std::string& what) {
    ASSERT_NE(nullptr, view) << "no view shows " << what;
    ASSERT_FALSE(cells.empty() || cells[0].empty() || cells[0][0].empty())
        << what << ": no first cell";
    const Pixels screen = CaptureScreen();
    const std::vector<POINT> first =
        FindText(screen, ScreenRectOf(view), TextInk(cells[0][0], viewFont_));
    if (first.empty()) {
        ADD_FAILURE() << what << ": its first cell \"" << cells[0][0] << "\" is nowhere";
        SaveScreen(RunTag() + "-table-not-shown.png");
        return;
    }
    const std::string missing =
        CellsNotShown(screen, {first[0], layout.columnX, layout.rowY}, cells, viewFont_);
    if (!missing.empty()) SaveScreen(RunTag() + "-table-differs.png");
    EXPECT_TRUE(missing.empty()) << what << " does not show these cells where they belong:\n"
                                 << missing;
}

std::string ShippedJobTest::OpenCopyNamed(const std::string& relativePath,
                                          const std::string& name) {
    const std::string path = ScratchPath(name);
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

std::string ShippedJobTest::SaveDocumentAs(const std::string& name, bool hasResults) {
    const std::string path = ScratchPath(name);
    ChooseMenu("fa");
    AnswerFileDialog("Save As", path);
    if (!hasResults) ClickButton(ExpectBox("Warning!"), "OK");
    WaitUntil([&] { return Program().Title().find(name) != std::string::npos; },
              name + " in the title");
    Step("saved as " + name);
    return path;
}

void ShippedJobTest::RightClickWindow(HWND wnd) {
    const RECT at = ScreenRectOf(wnd);
    SetCursorPos((at.left + at.right) / 2, (at.top + at.bottom) / 2);
    for (DWORD flags : {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP}) {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flags;
        SendInput(1, &input, sizeof input);
        Sleep(20);
    }
}

bool ShippedJobTest::ChooseComboText(HWND combo, const std::string& text) {
    const auto dropped = [&] { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; };
    const auto selection = [&] { return SendMessageA(combo, CB_GETCURSEL, 0, 0); };
    // A click drops the list and gives the box the focus; a second one
    // closes the list again, and the keys then move the selection.
    ClickWindow(combo);
    if (!WaitUntil(dropped, "the list to drop", 10000)) return false;
    ClickWindow(combo);
    if (!WaitUntil([&] { return !dropped(); }, "the list to close", 10000)) return false;
    TapKey(VK_HOME);
    WaitUntil([&] { return selection() == 0; }, "the first item selected", 10000);
    const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT item = 0; item < count && WindowTextOf(combo) != text; ++item) {
        const LRESULT before = selection();
        TapKey(VK_DOWN);
        if (!WaitUntil([&] { return selection() != before; }, "the selection to move", 10000))
            break;
    }
    const bool chosen = WindowTextOf(combo) == text;
    if (!chosen) ADD_FAILURE() << "the list has no item \"" << text << "\"";
    Program().Settle();
    return chosen;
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

}  // namespace testing_harness
