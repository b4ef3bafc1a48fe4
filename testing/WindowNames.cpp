#include "WindowNames.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "ScreenText.h"

namespace testing_harness {

namespace {

// The workbook's tab row hangs 4 pixels below the MDI client, 23 pixels
// high (the active tab 2 more), in the frame's margin 13 pixels wide.
const int kTabRowGap = 4;
const int kTabRowHeight = 27;
const int kWorkbookMargin = 13;

// A tab's label is centred in a rectangle that ends 2 pixels left of the
// tab's edge: its cell may reach the edge.
const int kTabLabelClearColumns = 0;

// The black bottom edge of a tab runs this many pixels below the tab row's
// top; that of the raised (active) tab 2 lower.
const int kTabBottom = 22;
const int kRaisedTabBottom = 24;

// A menu item's check mark: ink, this far from the item's own background
// in some channel, left of the item's number.
const int kCheckMarkContrast = 0x60;
const int kCheckMarkInk = 4;

// How long the screen is read again until it shows the names.
const DWORD kPaintedWithinMs = 5000;
const DWORD kReadEveryMs = 250;

// A window title "<document>:<n>": its document and number; false for a
// title without a number.
bool SplitNumberedTitle(const std::string& title, std::string& document, int& number) {
    const size_t colon = title.find_last_of(':');
    if (colon == std::string::npos || colon + 1 == title.size()) return false;
    for (size_t i = colon + 1; i < title.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(title[i]))) return false;
    document = title.substr(0, colon);
    number = std::atoi(title.c_str() + colon + 1);
    return true;
}

// Each document's windows numbered 1 to their count when there are more
// than one, unnumbered when there is one.
void AddNumberingFaults(const std::vector<std::string>& titles, std::vector<std::string>& faults) {
    std::vector<std::string> documents(titles.size());
    std::vector<int> numbers(titles.size(), 0);
    for (size_t i = 0; i < titles.size(); ++i) {
        if (titles[i].empty()) {
            faults.push_back("a document window has no name");
            continue;
        }
        if (!SplitNumberedTitle(titles[i], documents[i], numbers[i])) documents[i] = titles[i];
    }
    for (size_t i = 0; i < titles.size(); ++i) {
        if (titles[i].empty()) continue;
        std::set<int> numbered;
        size_t windows = 0;
        for (size_t j = 0; j < titles.size(); ++j)
            if (!titles[j].empty() && documents[j] == documents[i]) {
                ++windows;
                numbered.insert(numbers[j]);
            }
        const bool unnumbered = windows == 1 && numbers[i] == 0;
        const bool numberedInTurn = windows > 1 && numbered.size() == windows && *numbered.begin() == 1 &&
                                    *numbered.rbegin() == static_cast<int>(windows);
        if (!unnumbered && !numberedInTurn)
            faults.push_back("\"" + titles[i] + "\" is not numbered among the " + std::to_string(windows) +
                             " window(s) of \"" + documents[i] + "\"");
    }
}

// The labels a tab may show for a window's name: its document's title (the
// name without a window number ":n"), or the title's start followed by
// "..." (a label of four characters or more is cut one character a round).
std::vector<std::string> TabLabels(const std::string& windowName) {
    std::string name;
    int number = 0;
    if (!SplitNumberedTitle(windowName, name, number)) name = windowName;
    std::vector<std::string> labels = {name};
    for (size_t keep = name.size() >= 4 ? name.size() - 4 : 0; keep >= 1; --keep)
        labels.push_back(name.substr(0, keep) + "...");
    return labels;
}

RECT OnTheScreen(RECT area) {
    const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    IntersectRect(&area, &area, &screen);
    return area;
}

// The names no tab of the row `area` shows, each window given a tab of its
// own (two windows of one document may show the same cut label).
std::vector<std::string> NamesWithoutTab(const Pixels& screen, const RECT& area,
                                         const std::vector<std::string>& names) {
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    std::vector<std::set<LONG>> places(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        for (const std::string& label : names[i].empty() ? std::vector<std::string>() : TabLabels(names[i]))
            for (const POINT& at : FindText(screen, area, TextInk(label, font), kTabLabelClearColumns))
                places[i].insert(at.x);
    // The names with the fewest places take theirs first.
    std::vector<size_t> order(names.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return places[a].size() < places[b].size(); });
    std::set<LONG> taken;
    std::vector<std::string> missing;
    for (size_t i : order) {
        if (names[i].empty()) continue;  // a window without a name is a fault of its own
        auto free = std::find_if(places[i].begin(), places[i].end(), [&](LONG x) { return !taken.count(x); });
        if (free == places[i].end()) missing.push_back(names[i]);
        else taken.insert(*free);
    }
    return missing;
}

// An open pop-up menu as the screen shows it now, and the font of its items.
struct ShownMenu {
    explicit ShownMenu(HWND menu) {
        NONCLIENTMETRICSA metrics = {};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        font = CreateFontIndirectA(&metrics.lfMenuFont);
        GetWindowRect(menu, &area);
        area = OnTheScreen(area);
        screen = CaptureScreen();
    }
    ~ShownMenu() { DeleteObject(font); }
    ShownMenu(const ShownMenu&) = delete;
    ShownMenu& operator=(const ShownMenu&) = delete;

    HFONT font = nullptr;
    RECT area = {};
    Pixels screen;
};

// The names the open pop-up menu `menu` does not show.
std::vector<std::string> NamesNotListed(HWND menu, const std::vector<std::string>& names) {
    const ShownMenu shown(menu);
    std::vector<std::string> missing;
    for (const std::string& name : names)
        if (!name.empty() && FindText(shown.screen, shown.area, TextInk(name, shown.font)).empty())
            missing.push_back(name);
    return missing;
}

// Reads again until `missing` finds nothing (an empty list or text) or the
// time is up; what it found last.
template <class Read>
auto UntilShown(Read missing) {
    auto found = missing();
    for (const DWORD start = GetTickCount(); !found.empty() && GetTickCount() - start < kPaintedWithinMs;) {
        Sleep(kReadEveryMs);
        found = missing();
    }
    return found;
}

// The main title while `active` (null for none) is the window in front,
// maximised or not.
std::string TitleWithFront(const std::string& programName, HWND active, bool maximised) {
    if (active == nullptr) return programName;
    return programName + (maximised ? " - [" + WindowTextOf(active) + "]" : " - " + WindowTextOf(active));
}

// The screen area of the workbook's tab row below the MDI client.
RECT TabRow(const ProgramProcess& program) {
    HWND client = FindDescendant(program.Frame(), "MDIClient", "");
    RECT mdi = {}, frame = {};
    GetWindowRect(client, &mdi);
    GetClientRect(program.Frame(), &frame);
    MapWindowPoints(program.Frame(), nullptr, reinterpret_cast<POINT*>(&frame), 2);
    return OnTheScreen(
        {mdi.left - kWorkbookMargin, mdi.bottom + kTabRowGap, frame.right, mdi.bottom + kTabRowGap + kTabRowHeight});
}

// The black runs of row `y` of the tab row `row`, left to right: the
// bottom edges of the tabs that reach down to it.
std::vector<std::pair<LONG, LONG>> BlackRuns(const Pixels& screen, const RECT& row, int y) {
    std::vector<std::pair<LONG, LONG>> runs;
    if (y >= row.bottom || y >= screen.height()) return runs;
    for (int x = std::max<LONG>(row.left, 0); x < row.right && x < screen.width(); ++x) {
        if (screen.At(x, y) != 0) continue;
        if (runs.empty() || runs.back().second != x - 1) runs.push_back({x, x});
        else runs.back().second = x;
    }
    return runs;
}

// Why the tab row does not show the tab of `front` raised, or "": the
// raised tab is as many tabs from the left as `front` is in the Window
// menu (both follow the order the windows were made in), and reads its
// name.
std::string RaisedTabFault(const Pixels& screen, const RECT& row, HWND front) {
    const std::vector<std::pair<LONG, LONG>> raised = BlackRuns(screen, row, row.top + kRaisedTabBottom);
    if (raised.size() != 1) return std::to_string(raised.size()) + " workbook tabs are raised, not one";
    const auto [left, right] = raised.front();
    const std::vector<std::pair<LONG, LONG>> others = BlackRuns(screen, row, row.top + kTabBottom);
    const int before = static_cast<int>(std::count_if(
        others.begin(), others.end(), [left](const std::pair<LONG, LONG>& run) { return run.second < left; }));
    if (before + 1 != WindowMenuNumberOf(front))
        return "the raised tab is tab " + std::to_string(before + 1) + ", not that of the window in front, tab " +
               std::to_string(WindowMenuNumberOf(front));
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const RECT tab = {left, row.top, right + 1, row.bottom};
    const std::string name = WindowTextOf(front);
    for (const std::string& label : TabLabels(name))
        if (!FindText(screen, tab, TextInk(label, font), kTabLabelClearColumns).empty()) return "";
    return "the raised tab does not show \"" + name + "\"";
}

// Whether the entry of the open pop-up menu `menu` whose text ends in
// `name` (at `at`, found in `font`) shows a check mark left of its number.
bool EntryChecked(const Pixels& screen, const RECT& menu, POINT at, const TextInk& name, HFONT font) {
    const int number = TextInk("9 ", font).Width();
    int ink = 0;
    for (int y = at.y; y < at.y + name.Height() && y < screen.height(); ++y) {
        // The item's own background, highlighted or not, at the menu's right.
        const unsigned background = screen.At(std::min<int>(menu.right - 4, screen.width() - 1), y);
        for (int x = std::max<LONG>(menu.left + 2, 0); x < at.x - number - 1 && x < screen.width(); ++x) {
            const unsigned c = screen.At(x, y);
            for (int shift : {0, 8, 16})
                if (std::abs(int((c >> shift) & 0xFF) - int((background >> shift) & 0xFF)) > kCheckMarkContrast) {
                    ++ink;
                    break;
                }
        }
    }
    return ink >= kCheckMarkInk;
}

// Why the open Window menu `menu` does not check `front`'s entry alone, or "".
std::string CheckedEntryFault(HWND menu, const std::vector<HWND>& windows, HWND front) {
    const ShownMenu shown(menu);
    for (HWND wnd : windows) {
        const std::string name = WindowTextOf(wnd);
        const TextInk ink(name, shown.font);
        const std::vector<POINT> found = FindText(shown.screen, shown.area, ink);
        if (found.empty()) return "the Window menu does not list \"" + name + "\"";
        const bool checked = EntryChecked(shown.screen, shown.area, found.front(), ink, shown.font);
        if (wnd == front && !checked) return "the Window menu does not check \"" + name + "\"";
        if (wnd != front && checked) return "the Window menu checks \"" + name + "\", not the window in front";
    }
    return "";
}

}  // namespace

std::vector<std::string> FrontWindowFaults(const ProgramProcess& program, const std::string& programName,
                                           const std::vector<HWND>& windows, HWND front) {
    std::vector<std::string> faults;
    // The windows are maximised together.
    const bool maximised = std::any_of(windows.begin(), windows.end(), [](HWND wnd) { return IsZoomed(wnd) != 0; });
    const std::string title = TitleWithFront(programName, front, maximised);
    if (program.Title() != title)
        faults.push_back("the main title reads \"" + program.Title() + "\", not \"" + title + "\"");
    const RECT row = TabRow(program);
    const std::string tab = UntilShown([&] { return RaisedTabFault(CaptureScreen(), row, front); });
    if (!tab.empty()) faults.push_back(tab);

    if (!program.OpenMenuBarPopup('w')) {
        faults.push_back("the Window menu did not open");
        return faults;
    }
    HWND menu = program.NewestMenu();
    const std::string entry = UntilShown([&] { return CheckedEntryFault(menu, windows, front); });
    if (!entry.empty()) faults.push_back(entry);
    program.LeaveMenus();
    return faults;
}

std::vector<std::string> WindowNameFaults(const ProgramProcess& program, const std::string& programName,
                                          const std::vector<HWND>& windows, HWND active) {
    std::vector<std::string> faults;
    std::vector<std::string> names;
    for (HWND wnd : windows) names.push_back(WindowTextOf(wnd));
    AddNumberingFaults(names, faults);

    const std::string title = TitleWithFront(programName, active, active != nullptr && IsZoomed(active));
    if (program.Title() != title)
        faults.push_back("the main title reads \"" + program.Title() + "\", not \"" + title + "\"");

    const RECT tabRow = TabRow(program);
    for (const std::string& name : UntilShown([&] { return NamesWithoutTab(CaptureScreen(), tabRow, names); }))
        faults.push_back("no workbook tab shows \"" + name + "\"");

    if (!program.OpenMenuBarPopup('w')) {
        faults.push_back("the Window menu did not open");
        return faults;
    }
    HWND menu = program.NewestMenu();
    for (const std::string& name : UntilShown([&] { return NamesNotListed(menu, names); }))
        faults.push_back("the Window menu does not list \"" + name + "\"");
    program.LeaveMenus();
    return faults;
}

}  // namespace testing_harness
