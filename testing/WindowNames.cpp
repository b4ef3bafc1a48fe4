#include "WindowNames.h"

#include <algorithm>
#include <cctype>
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

// The labels a tab may show for a name: the name, or its start followed by
// "..." (a label of four characters or more is cut one character a round).
std::vector<std::string> TabLabels(const std::string& name) {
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

// The names the open pop-up menu `menu` does not show.
std::vector<std::string> NamesNotListed(HWND menu, const std::vector<std::string>& names) {
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const HFONT font = CreateFontIndirectA(&metrics.lfMenuFont);
    RECT area = {};
    GetWindowRect(menu, &area);
    area = OnTheScreen(area);
    const Pixels screen = CaptureScreen();
    std::vector<std::string> missing;
    for (const std::string& name : names)
        if (!name.empty() && FindText(screen, area, TextInk(name, font)).empty()) missing.push_back(name);
    DeleteObject(font);
    return missing;
}

// Reads again until `missing` finds nothing or the time is up; what it
// found last.
template <class Read>
std::vector<std::string> UntilShown(Read missing) {
    std::vector<std::string> found = missing();
    for (const DWORD start = GetTickCount(); !found.empty() && GetTickCount() - start < kPaintedWithinMs;) {
        Sleep(kReadEveryMs);
        found = missing();
    }
    return found;
}

}  // namespace

std::vector<std::string> WindowNameFaults(const ProgramProcess& program, const std::string& programName,
                                          const std::vector<HWND>& windows, HWND active) {
    std::vector<std::string> faults;
    std::vector<std::string> names;
    for (HWND wnd : windows) names.push_back(WindowTextOf(wnd));
    AddNumberingFaults(names, faults);

    std::string title = programName;
    if (active != nullptr) title += IsZoomed(active) ? " - [" + WindowTextOf(active) + "]" : " - " + WindowTextOf(active);
    if (program.Title() != title)
        faults.push_back("the main title reads \"" + program.Title() + "\", not \"" + title + "\"");

    HWND client = FindDescendant(program.Frame(), "MDIClient", "");
    RECT mdi = {}, frame = {};
    GetWindowRect(client, &mdi);
    GetClientRect(program.Frame(), &frame);
    MapWindowPoints(program.Frame(), nullptr, reinterpret_cast<POINT*>(&frame), 2);
    const RECT tabRow = OnTheScreen(
        {mdi.left - kWorkbookMargin, mdi.bottom + kTabRowGap, frame.right, mdi.bottom + kTabRowGap + kTabRowHeight});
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
