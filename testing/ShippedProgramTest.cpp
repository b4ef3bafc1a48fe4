#include "ShippedProgramTest.h"

#include <commctrl.h>
#include <dlgs.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

#include "HostCommand.h"
#include "InputRetry.h"
#include "LauncherNotes.h"
#include "PrintedOutput.h"
#include "ProgramSettings.h"
#include "ScreenText.h"

namespace testing_harness {

namespace {

// A message to a control of another process that needs no memory of ours;
// `failed` when it does not answer.
LRESULT Ask(HWND control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0, LRESULT failed = -1) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(control, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &answer)) return failed;
    return static_cast<LRESULT>(answer);
}

// A message box is a dialog with the system's message text control.
const int kMessageBoxTextId = 0xFFFF;
bool IsMessageBox(HWND wnd) { return IsDialog(wnd) && GetDlgItem(wnd, kMessageBoxTextId) != nullptr; }

// The paper size list of the print set-up dialog.
const int kPaperSizeList = cmb2;

// Pixels of a pane that change at least when a run fills its graph or table,
// and of the form when the colours change.
const int kChangedByRun = 800;
const int kChangedByColours = 10000;

const char kGraphPropertiesCaption[] = "2D Chart Properties";

// The tab strip of a tabbed pane, and the ids of the views of its tabs (the
// first tab's, then one up a tab).
const int kTabStripId = 0xEA30;
const int kFirstTabViewId = 0xEB00;
const int kTabViewIdsEnd = 0xEC00;

// The windows of the tabs of the tabbed pane whose strip is `strip`, by
// their tab's index. Each is a child of the pane: a view the tab window
// made has the id of its tab; a window the program made itself and gave to
// a tab (Quillet's graph splitter) takes the first tab no id names.
std::vector<HWND> TabViewsOf(HWND strip) {
    std::vector<HWND> views, others;
    for (HWND child = GetWindow(GetParent(strip), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(child);
        if (id >= kFirstTabViewId && id < kTabViewIdsEnd) {
            const size_t index = static_cast<size_t>(id - kFirstTabViewId);
            if (views.size() <= index) views.resize(index + 1);
            views[index] = child;
        } else if (child != strip && !HasClass(child, "ScrollBar")) {
            others.push_back(child);
        }
    }
    for (HWND other : others) {
        const auto unnamed = std::find(views.begin(), views.end(), nullptr);
        if (unnamed != views.end()) *unnamed = other;
        else views.push_back(other);
    }
    return views;
}

// Where the strip shows its front tab, along its middle: the span of the
// tab's fill, in the window colour (the strip and its other tabs are in
// the face colour), right of the strip's four square scroll buttons. False
// when it shows none.
bool FrontTabSpan(HWND strip, LONG& left, LONG& right) {
    RECT at;
    GetWindowRect(strip, &at);
    const LONG middle = (at.top + at.bottom) / 2;
    const LONG tabsLeft = at.left + 4 * (at.bottom - at.top + 1) + 3;
    // A maximised window's edges lie off the screen: the row read starts at
    // the screen's left edge then.
    RECT row = {std::max<LONG>(tabsLeft, 0), middle, at.right, middle + 1};
    const Pixels shown = CaptureScreen(&row);
    const unsigned fill = Rgb(GetSysColor(COLOR_WINDOW));
    left = right = -1;
    for (int x = 0; x < shown.width(); ++x) {
        if (shown.At(x, 0) != fill) continue;
        if (left < 0) left = row.left + x;
        right = row.left + x;
    }
    return left >= 0;
}

}  // namespace

ShippedProgramTest::ShippedProgramTest(const std::string& program)
    : program_name_(program), program_(program + ".exe", program) {}

void ShippedProgramTest::SetUp() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The tag tells this test from every other one running: the two programs'
    // tests share names and run side by side, their printed jobs land in one
    // folder, and process ids repeat between Wine servers, so a clock of
    // microseconds tells them apart. The printer keeps 64 characters of a
    // job's name: the tag stays short. A test with a parameter is named
    // "<test>/<parameter>": the tag keeps letters and digits only.
    std::string name = info->name();
    std::replace_if(name.begin(), name.end(), [](char c) { return !isalnum(static_cast<unsigned char>(c)); }, '-');
    LARGE_INTEGER now = {}, perSecond = {};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&perSecond);
    const long long microseconds = now.QuadPart / std::max<long long>(1, perSecond.QuadPart / 1000000);
    runTag_ = name + "-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(microseconds % 1000000);
    const std::string host = HostScratchDir();
    ASSERT_FALSE(host.empty()) << "no folder shared with the host";
    // The files' names carry the tag (a printed job is found by it); the
    // folder's name is short, so that their paths stay well within what a
    // file dialog takes (MAX_PATH) for a build folder of any usual depth.
    static int tests = 0;
    scratch_ = WindowsPathOf(host) + "\\run-" + ProcessTag() + "-" + std::to_string(++tests);
    ASSERT_TRUE(CreateDirectoryA(scratch_.c_str(), nullptr)) << "the scratch folder " << scratch_ << " cannot be made";
    // Every test meets the program as a first start does.
    ProgramSettings(program_name_).Forget();
    std::string why;
    ASSERT_TRUE(program_.Start(&why)) << program_name_ << ": " << why << UnexpectedBoxes();
    Step("started");
}

void ShippedProgramTest::TearDown() {
    if (program_.Running()) {
        Step("end");
        program_.Kill();
    }
}

HWND ShippedProgramTest::BoxShown() const {
    for (HWND wnd : program_.OtherWindows())
        if (IsDialog(wnd)) return wnd;
    return nullptr;
}

HWND ShippedProgramTest::MessageBoxShown() const {
    for (HWND wnd : program_.OtherWindows())
        if (IsMessageBox(wnd)) return wnd;
    return nullptr;
}

std::string ShippedProgramTest::UnexpectedBoxes() const {
    std::string all;
    for (HWND wnd : program_.OtherWindows())
        if (IsDialog(wnd)) all += "\n  box shown: " + DescribeShownBox(wnd).Describe();
    if (!program_.Running()) all += "\n  the program has ended";
    return all;
}

void ShippedProgramTest::Step(const std::string& name, std::initializer_list<HWND> open) {
    program_.Settle();
    for (HWND wnd : program_.OtherWindows()) {
        if (!IsDialog(wnd) || std::find(open.begin(), open.end(), wnd) != open.end()) continue;
        const ShownBox box = DescribeShownBox(wnd);
        ADD_FAILURE() << "step \"" << name << "\": unexpected box " << box.Describe();
        SaveScreen(runTag_ + "-unexpected-box.png");
        PostMessageA(wnd, WM_CLOSE, 0, 0);
    }
    char number[8];
    snprintf(number, sizeof number, "%02d", ++steps_);
    NoteProgress("step " + std::string(number) + ": " + name);
    SaveScreen(program_name_ + "-" + runTag_ + "-" + number + "-" + name + ".png");
}

void ShippedProgramTest::ChooseMenu(const std::string& letters, bool* closedByItsKey) {
    EXPECT_TRUE(program_.Menu(letters, closedByItsKey))
        << "the menu \"" << letters << "\" could not be used" << UnexpectedBoxes();
}

void ShippedProgramTest::ChooseMenuItem(char letter, int index) {
    EXPECT_TRUE(program_.MenuItem(letter, index))
        << "item " << index << " of the menu \"" << letter << "\" could not be chosen" << UnexpectedBoxes();
}

bool ShippedProgramTest::ClickControl(HWND control, const std::string& what) {
    return ClickControlAt(control, MiddleOf(control), what);
}

bool ShippedProgramTest::WaitUntilClickable(HWND control, POINT& at, const std::string& what) {
    // A person clicks once the control can take the click: a dialog that a
    // box has just handed back its input is enabled only after the box went,
    // and a window comes to the front before it takes a click.
    const std::string why = program_.WaitUntilClickable(control, at, 10000);
    if (!why.empty()) ADD_FAILURE() << what << " cannot take a click: " << why << UnexpectedBoxes();
    return why.empty();
}

bool ShippedProgramTest::ClickControlAt(HWND control, POINT at, const std::string& what) {
    if (!WaitUntilClickable(control, at, what)) return false;
    if (!IsPushButton(control)) return ClickScreen(at);
    switch (program_.ClickPushButton(control, at)) {
        case ProgramProcess::PushOutcome::Clicked:
        case ProgramProcess::PushOutcome::Unseen:
            return true;
        case ProgramProcess::PushOutcome::Dropped:
            ADD_FAILURE() << what << " took the press and was no longer pushed at the release" << UnexpectedBoxes();
            return false;
        case ProgramProcess::PushOutcome::NotSent:
            return false;
    }
    return false;
}

bool ShippedProgramTest::RightClickControl(HWND control, const std::string& what) {
    POINT middle = MiddleOf(control);
    if (!WaitUntilClickable(control, middle, what)) return false;
    RightClickWindow(control);
    return true;
}

HWND ShippedProgramTest::OpenGraphProperties(HWND chart) {
    if (!RightClickControl(chart, "the graph")) return nullptr;
    if (!WaitUntil([&] { return program_.MenuShown(); }, "the graph's context menu", 10000)) return nullptr;
    TapKey('P');
    HWND sheet = program_.WaitForWindow(kGraphPropertiesCaption);
    if (sheet == nullptr) {
        ADD_FAILURE() << "no sheet \"" << kGraphPropertiesCaption << "\"" << UnexpectedBoxes();
        return nullptr;
    }
    Step("graph properties", {sheet});
    return sheet;
}

bool ShippedProgramTest::PreviewShowsPage(HWND preview, int page, Pixels* screen) {
    const TextInk number("Page " + std::to_string(page), static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    RECT area;
    GetWindowRect(preview, &area);
    Pixels shown = CaptureScreen();
    const bool found = !FindText(shown, area, number).empty();
    if (screen != nullptr) *screen = std::move(shown);
    return found;
}

bool ShippedProgramTest::TurnPreviewPage(HWND preview, HWND nextPage, int page, Pixels* screen) {
    const auto shown = [&] { return PreviewShowsPage(preview, page, screen); };
    ProgramProcess::PushOutcome outcome = ProgramProcess::PushOutcome::Unseen;
    const std::string failed = SendUntilActed(
        {RetryKind::PreviewPage, "Next Page to page " + std::to_string(page),
         [&]() -> std::string {
             POINT at = MiddleOf(nextPage);
             const std::string why = program_.WaitUntilClickable(nextPage, at, 10000);
             if (!why.empty()) return "it cannot take a click: " + why;
             if (IsPushButton(nextPage)) outcome = program_.ClickPushButton(nextPage, at);
             else if (!ClickScreen(at)) outcome = ProgramProcess::PushOutcome::NotSent;
             return outcome == ProgramProcess::PushOutcome::NotSent ? "the pointer did not get to it" : "";
         },
         [&] { return program_.WaitFor([&] { return shown() || MessageBoxShown() != nullptr; }, 30000) && shown(); },
         // A click the button showed pushed reached the preview, as did one
         // that brought a box or another page: a page it did not turn is
         // its fault, not the display's.
         [&] {
             if (outcome != ProgramProcess::PushOutcome::Unseen || MessageBoxShown() != nullptr ||
                 !PreviewShowsPage(preview, page - 1))
                 return std::string();
             return "Next Page was not seen pushed, and the preview still shows page " + std::to_string(page - 1) +
                    " after 30 s";
         },
         2});
    if (failed.empty()) return true;
    ADD_FAILURE() << failed << " (the preview shows no page " << page << ")" << UnexpectedBoxes();
    return false;
}

bool ShippedProgramTest::FocusControl(HWND control, const std::string& what) {
    const std::string why = program_.FocusWithClick(control);
    if (why.empty()) return true;
    ADD_FAILURE() << what << " could not be focused: " << why << UnexpectedBoxes();
    return false;
}

bool ShippedProgramTest::TypeOver(HWND box, const std::string& text) { return TypeOver(box, text, text); }

bool ShippedProgramTest::TypeOver(HWND box, const std::string& text, const std::string& shown) {
    HWND edit = EditBoxOf(box);
    if (edit == nullptr) {
        ADD_FAILURE() << "no edit box in a \"" << ClassNameOf(box) << "\" to type \"" << text << "\" in";
        return false;
    }
    const std::string failed = program_.TypeOver(edit, text, shown);
    if (failed.empty()) return true;
    ADD_FAILURE() << "the edit box does not show \"" << shown << "\": " << failed << UnexpectedBoxes();
    return false;
}

namespace {

// The selected item of a combo box or list box: its index (-1 when none)
// and its text.
struct ListSelection {
    LRESULT index;
    std::string text;
};

ListSelection SelectionOf(HWND control) {
    if (HasClass(control, "ComboBox")) return {Ask(control, CB_GETCURSEL), WindowTextOf(control)};
    const LRESULT index = Ask(control, LB_GETCURSEL);
    const LRESULT length = index < 0 ? -1 : Ask(control, LB_GETTEXTLEN, static_cast<WPARAM>(index));
    std::string text(length > 0 ? static_cast<size_t>(length) + 1 : 1, '\0');
    if (length > 0 && Ask(control, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0])) > 0)
        text.resize(static_cast<size_t>(length));
    else
        text.clear();
    return {index, text};
}

}  // namespace

bool ShippedProgramTest::ChooseListItem(HWND control, const std::string& item) {
    const std::string what = "the list to choose \"" + item + "\" in";
    if (!FocusControl(control, what)) return false;
    const bool combo = HasClass(control, "ComboBox");
    // A click drops a combo box's list down; Escape folds it up again and
    // leaves the focus on the box, where the arrow keys choose.
    if (combo && Ask(control, CB_GETDROPPEDSTATE) > 0) {
        TapKey(VK_ESCAPE);
        if (!WaitUntil([&] { return Ask(control, CB_GETDROPPEDSTATE) == 0; }, "the combo box's list to fold", 5000))
            return false;
    }
    const LRESULT count = Ask(control, combo ? CB_GETCOUNT : LB_GETCOUNT);
    // Each key must move the selection to `next`; one that did not move it
    // (gone to a window that lost the focus a moment) is pressed again, as
    // a person does. One that moved it elsewhere was taken: no retry.
    const auto press = [&](WORD key, LRESULT next) {
        const LRESULT before = SelectionOf(control).index;
        const std::string failed = SendUntilActed(
            {RetryKind::ListArrow, "an arrow key to item " + std::to_string(next) + " of " + what,
             [&] {
                 TapKey(key);
                 return std::string();
             },
             [&] { return program_.WaitForInputToAct([&] { return SelectionOf(control).index == next; }); },
             [&] {
                 return SelectionOf(control).index == before
                            ? "item " + std::to_string(before) + " stayed selected"
                            : std::string();
             }});
        if (failed.empty()) return true;
        ADD_FAILURE() << failed << ": item " << SelectionOf(control).index << " is selected" << UnexpectedBoxes();
        return false;
    };
    // The arrows move the selection item by item in every list (Home in a
    // combo box's edit box only moves the caret); Down selects the first
    // item of a list with none.
    const LRESULT wanted = Ask(control, combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(item.c_str()));
    if (wanted < 0) {
        ADD_FAILURE() << "no item \"" << item << "\" in the list of " << count << " items";
        return false;
    }
    if (SelectionOf(control).index < 0 && !press(VK_DOWN, 0)) return false;
    for (LRESULT index = SelectionOf(control).index; index != wanted; index += index < wanted ? 1 : -1)
        if (!press(index < wanted ? VK_DOWN : VK_UP, index + (index < wanted ? 1 : -1))) return false;
    return WaitUntil([&] { return SelectionOf(control).text == item; }, "\"" + item + "\" shown in " + what, 5000);
}

bool ShippedProgramTest::SetCheck(HWND button, bool checked) {
    const auto shows = [&] { return Ask(button, BM_GETCHECK) == (checked ? BST_CHECKED : BST_UNCHECKED); };
    if (shows()) return true;
    const std::string what = "\"" + WindowTextOf(button) + "\"";
    if (!ClickControl(button, what)) return false;
    return WaitUntil(shows, what + (checked ? " to be checked" : " to be cleared"), 10000);
}

bool ShippedProgramTest::ShowSheetPage(HWND dialog, int index) {
    HWND tabs = FindDescendant(dialog, "SysTabControl32", "");
    if (tabs == nullptr) {
        ADD_FAILURE() << "no tab strip in " << DescribeShownBox(dialog).Describe();
        return false;
    }
    const auto current = [&] { return Ask(tabs, TCM_GETCURSEL); };
    // A click on the first tab gives the strip the focus (and shows that
    // tab, unless the page in front keeps the sheet on it while the click
    // takes its focus); the arrow keys then go from page to page.
    RECT strip;
    GetWindowRect(tabs, &strip);
    if (!ClickControlAt(tabs, {strip.left + 12, strip.top + 8}, "the first tab")) return false;
    if (!WaitUntil([&] { return program_.FocusedWindow() == tabs; }, "the focus on the tab strip", 10000)) return false;
    for (LRESULT page = current(); page != index; page = current()) {
        const LRESULT next = page < index ? page + 1 : page - 1;
        TapKey(page < index ? VK_RIGHT : VK_LEFT);
        if (!WaitUntil([&] { return current() == next; }, "page " + std::to_string(next) + " of the sheet", 10000))
            return false;
    }
    return true;
}

ShownBox ShippedProgramTest::ExpectBox(const std::string& caption, DWORD timeoutMs) {
    HWND box = program_.WaitForWindow(caption, timeoutMs);
    if (box == nullptr) {
        ADD_FAILURE() << "no box \"" << caption << "\" appeared" << UnexpectedBoxes();
        return ShownBox();
    }
    program_.Settle();
    return DescribeShownBox(box);
}

void ShippedProgramTest::ClickDialogButton(HWND dialog, const std::string& button) {
    HWND control = FindDescendant(dialog, "Button", button);
    if (control == nullptr) {
        ADD_FAILURE() << "no button \"" << button << "\" in " << DescribeShownBox(dialog).Describe();
        return;
    }
    ClickControl(control, "the button \"" + button + "\"");
    program_.Settle();
}

void ShippedProgramTest::ClickButton(const ShownBox& box, const std::string& button) {
    if (box.wnd == nullptr) return;
    ClickDialogButton(box.wnd, button);
    if (!program_.WaitFor([&] { return !IsWindow(box.wnd) || !IsWindowVisible(box.wnd); }, 10000))
        ADD_FAILURE() << "the box " << box.Describe() << " stayed after \"" << button << "\"";
}

std::string ShippedProgramTest::FormText(int id) const {
    HWND form = ShownForm(program_.Frame());
    if (form == nullptr) return "";
    std::string text = WindowTextOf(GetDlgItem(form, id));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

HWND ShippedProgramTest::OpenFromFormButton(const std::string& button, const std::string& caption) {
    HWND control = FindDescendant(ShownForm(program_.Frame()), "Button", button);
    if (control == nullptr) {
        ADD_FAILURE() << "the form has no button \"" << button << "\"";
        return nullptr;
    }
    if (!ClickControl(control, "the form's button \"" + button + "\"")) return nullptr;
    HWND dialog = program_.WaitForWindow(caption);
    if (dialog == nullptr) ADD_FAILURE() << "no dialog \"" << caption << "\"" << UnexpectedBoxes();
    return dialog;
}

HWND ShippedProgramTest::OpenFieldEditor(int id) {
    HWND field = GetDlgItem(ShownForm(program_.Frame()), id);
    if (field == nullptr) {
        ADD_FAILURE() << "the form has no field " << id;
        return nullptr;
    }
    if (!program_.BringToFront()) {
        ADD_FAILURE() << "the main window did not come to the front" << UnexpectedBoxes();
        return nullptr;
    }
    // The pointer over a field gives it the focus; a click gives the focus
    // to a field without it and opens the editor of a field with it, so a
    // click sent when the pointer's move is taken late opens the editor.
    const auto focused = [&] { return program_.FocusedWindow() == field; };
    PointAt(field);
    if (!program_.WaitForInputToAct(focused)) {
        CountRetry(RetryKind::FieldFocus,
                   "the pointer over field " + std::to_string(id) + " did not give it the focus: it is clicked");
        ClickControl(field, "field " + std::to_string(id));
    }
    if (!WaitUntil([&] { return focused() || BoxShown() != nullptr; }, "the focus on field " + std::to_string(id)))
        return nullptr;
    if (BoxShown() == nullptr) TapKey(VK_RETURN);
    if (!WaitUntil([&] { return BoxShown() != nullptr; }, "the field editor", 10000)) return nullptr;
    return BoxShown();
}

void ShippedProgramTest::ExpectThePointerFocusesFields(std::initializer_list<int> ids) {
    ASSERT_GE(ids.size(), 2u) << "the pointer moves from field to field";
    ASSERT_TRUE(program_.BringToFront()) << "the main window did not come to the front" << UnexpectedBoxes();
    std::vector<int> path(ids);
    path.push_back(path.front());
    for (int id : path) {
        HWND field = GetDlgItem(ShownForm(program_.Frame()), id);
        ASSERT_NE(nullptr, field) << "the form has no field " << id;
        ASSERT_NE(field, program_.FocusedWindow()) << "field " << id << " has the focus already";
        PointAt(field);
        EXPECT_TRUE(program_.WaitForInputToAct([&] { return program_.FocusedWindow() == field; }))
            << "the pointer over field " << id << " did not give it the focus" << UnexpectedBoxes();
        EXPECT_EQ(nullptr, BoxShown()) << UnexpectedBoxes();
    }
    Step("fields focused by the pointer");
}

void ShippedProgramTest::TypeIntoFieldEditor(HWND editor, const std::string& text) {
    HWND edit = EditBoxOf(editor);
    ASSERT_NE(nullptr, edit) << "the field editor has no edit box";
    // The editor gives its edit box the focus as it opens: a click there
    // would only move the caret.
    ASSERT_TRUE(WaitUntil([&] { return program_.FocusedWindow() == edit; }, "the focus on the field editor's edit box",
                          10000));
    TypeOver(edit, text);
}

void ShippedProgramTest::AnswerFileDialog(const std::string& caption, const std::string& windowsPath) {
    HWND dialog = program_.WaitForWindow(caption);
    ASSERT_NE(dialog, nullptr) << "no file dialog \"" << caption << "\"" << UnexpectedBoxes();
    EnterFileName(dialog, windowsPath);
    if (HasFatalFailure()) return;
    // The dialog closes, or answers the name with a box of its own ("File
    // does not exist"): then the test cannot go on with the file it meant.
    HWND answer = nullptr;
    const auto answered = [&] {
        if (!IsWindow(dialog) || !IsWindowVisible(dialog)) return true;
        for (HWND wnd : program_.OtherWindows())
            if (wnd != dialog && IsDialog(wnd) && GetWindow(wnd, GW_OWNER) == dialog) answer = wnd;
        return answer != nullptr;
    };
    ASSERT_TRUE(program_.WaitFor(answered)) << "the file dialog stayed open after " << windowsPath << " was entered"
                                            << UnexpectedBoxes();
    if (answer != nullptr) {
        const HWND nameBox = FileNameBox(dialog);
        const HWND edit = nameBox != nullptr ? EditBoxOf(nameBox) : nullptr;
        FAIL() << "the file dialog \"" << caption << "\" answered " << windowsPath << " with "
               << DescribeShownBox(answer).Describe() << "; its name box now shows \""
               << (edit != nullptr ? WindowTextOf(edit) : std::string("(none)")) << "\"";
    }
    program_.Settle();
}

void ShippedProgramTest::EnterFileName(HWND dialog, const std::string& windowsPath) {
    const std::string failed = program_.EnterFileName(dialog, windowsPath);
    ASSERT_EQ("", failed) << "the file name " << windowsPath << " could not be entered" << UnexpectedBoxes();
}

void ShippedProgramTest::ExpectFormFitsItsPane(std::initializer_list<int> schemeItems,
                                               std::initializer_list<const char*> buttons) {
    for (int scheme : schemeItems) {
        HWND form = ShownForm(program_.Frame());
        ASSERT_NE(nullptr, form) << "no form shows";
        RECT area;
        GetWindowRect(form, &area);
        const Pixels before = CaptureScreen();
        ChooseMenuItem('v', scheme);
        EXPECT_TRUE(WaitUntil([&] { return ChangedPixels(before, CaptureScreen(), area) > kChangedByColours; },
                              "the form in the colours of view item " + std::to_string(scheme)));
        Step("form in the colours of view item " + std::to_string(scheme));
        form = ShownForm(program_.Frame());
        ASSERT_NE(nullptr, form) << "no form shows";
        for (const char* button : buttons)
            EXPECT_NE(nullptr, FindDescendant(form, "Button", button)) << "no button \"" << button << "\"";
        EXPECT_EQ(std::vector<std::string>(), ControlsCutAtTheSides(form)) << "colours of view item " << scheme;
    }
}

void ShippedProgramTest::ExpectFormOnPage(const std::string& page) {
    const std::vector<std::string> shown = ShownFormTexts(program_.Frame());
    EXPECT_GT(shown.size(), 20u) << "the form shows too few texts to compare";
    ExpectTextsOnPage(page, shown, "the printed form lacks what the form shows");
}

void ShippedProgramTest::ExpectTextsOnPage(const std::string& page, const std::vector<std::string>& texts,
                                           const std::string& what) {
    const auto squeezed = [](const std::string& text) {
        std::string kept;
        for (char c : text)
            if (!isspace(static_cast<unsigned char>(c))) kept += c;
        return kept;
    };
    const std::string printed = squeezed(page);
    std::string missing;
    for (const std::string& text : texts)
        if (printed.find(squeezed(text)) == std::string::npos) missing += "\n  \"" + text + "\"";
    EXPECT_TRUE(missing.empty()) << what << ":" << missing << "\nthe page:\n" << page;
}

std::string ShippedProgramTest::OpenCopyOf(const std::string& relativePath) {
    const std::string path = CopyOfDataFile(relativePath, runTag_ + "-");
    ChooseMenu("fo");
    AnswerFileDialog("Open", path);
    if (HasFatalFailure()) return path;
    const std::string name = path.substr(path.find_last_of('\\') + 1);
    WaitUntil([&] { return program_.Title().find(name) != std::string::npos; }, "the opened file's name in the title");
    Step("opened");
    return path;
}

std::string ShippedProgramTest::SaveAs(const std::string& name) {
    const std::string saved = ScratchPath(name);
    ChooseMenu("fa");
    AnswerFileDialog("Save As", saved);
    if (HasFatalFailure()) return saved;
    WaitUntil([&] { return program_.Title().find(name) != std::string::npos; }, "the new name in the title");
    WaitUntil([&] { return FileText(saved).find("4.05") == 0; }, "the saved file to start with its version");
    Step("saved as");
    return saved;
}

std::string ShippedProgramTest::SaveAsCloseAndReopen(const std::string& extension) {
    const std::string name = "saved-" + runTag_ + extension;
    const auto titled = [&] { return program_.Title().find(name) != std::string::npos; };
    const std::string saved = SaveAs(name);
    ChooseMenu("fc");
    WaitUntil([&] { return !titled(); }, "the saved file to close");
    ChooseMenu("fo");
    AnswerFileDialog("Open", saved);
    WaitUntil(titled, "the saved file to open again");
    Step("reopened");
    return saved;
}

void ShippedProgramTest::ChoosePaper(const Paper& paper) {
    ChooseMenu("fr");
    const ShownBox setup = ExpectBox("Print Setup");
    if (setup.wnd == nullptr) return;
    HWND sizes = GetDlgItem(setup.wnd, kPaperSizeList);
    ASSERT_NE(nullptr, sizes) << "no paper list in " << setup.Describe();
    ASSERT_TRUE(ChooseListItem(sizes, paper.name)) << "the paper could not be chosen in " << setup.Describe();
    Step(std::string("paper ") + paper.id, {setup.wnd});
    ClickButton(setup, "OK");
}

ShippedProgramTest::PrintedPages ShippedProgramTest::PrintPages(int pageCount, const Paper& paper,
                                                                const std::string& label) {
    PrintedPages printed;
    const std::string printer = PrinterOutputDir();
    if (printer.empty()) {
        ADD_FAILURE() << "no PDF printer (TEST_PRINTER_OUTPUT_DIR unset)";
        return printed;
    }
    ChooseMenu("fp");
    const ShownBox print = ExpectBox("Print");
    if (print.wnd == nullptr) return printed;
    ClickButton(print, "OK");
    // The job is named after the document, whose name holds the run tag.
    const std::string pdf = WaitForPdf(printer, runTag_);
    if (pdf.empty()) {
        ADD_FAILURE() << "no PDF of the print job" << UnexpectedBoxes();
        return printed;
    }
    Step("printed");
    printed.drawn = PdfPageTexts(pdf, PdfTextOrder::Drawn);
    printed.laidOut = PdfPageTexts(pdf, PdfTextOrder::Layout);
    for (size_t i = 0; i < printed.drawn.size() && static_cast<int>(i) < pageCount; ++i) {
        const std::string header = "Page " + std::to_string(i + 1) + " of " + std::to_string(pageCount);
        EXPECT_NE(std::string::npos, printed.drawn[i].find(header))
            << "page " << i + 1 << " lacks \"" << header << "\"";
    }
    const std::string kept = program_name_ + "-" + runTag_ + "-" + paper.id + (label.empty() ? "" : "-" + label);
    ExpectPagesInsidePaper(pdf, pageCount, paper, kept);
    KeepPdf(pdf, kept + ".pdf");
    printed.pdf = UnixPathOf(TestOutputPath(kept + ".pdf"));
    for (std::vector<std::string>* pages : {&printed.drawn, &printed.laidOut}) {
        if (static_cast<int>(pages->size()) >= pageCount) continue;
        ADD_FAILURE() << "the PDF has " << pages->size() << " pages of text";
        pages->resize(pageCount);
    }
    return printed;
}

std::string ShippedProgramTest::PageBody(const std::string& page) {
    const size_t header = page.find("Page ");
    if (header == std::string::npos) return page;
    const size_t body = page.find('\n', header);
    if (body == std::string::npos) return "";
    // The columns as words: how far apart the layout puts them follows the
    // scale the page is printed at, which the document's name can change.
    std::string words;
    for (size_t i = body + 1; i < page.size(); ++i) {
        const char c = page[i];
        if (c == ' ' && (words.empty() || words.back() == ' ' || words.back() == '\n')) continue;
        if (c == '\n' && !words.empty() && words.back() == ' ') words.pop_back();
        words += c;
    }
    return words;
}

HWND ShippedProgramTest::ActiveChild() const {
    HWND client = FindDescendant(program_.Frame(), "MDIClient", "");
    DWORD_PTR active = 0;
    if (client == nullptr || !SendMessageTimeoutA(client, WM_MDIGETACTIVE, 0, 0, SMTO_ABORTIFHUNG, 5000, &active))
        return nullptr;
    return reinterpret_cast<HWND>(active);
}

HWND ShippedProgramTest::RightPaneTabStrip() const {
    HWND active = ActiveChild();
    if (active == nullptr) return nullptr;
    HWND right = nullptr;
    RECT rightAt = {};
    for (HWND wnd : DescendantsOf(active)) {
        RECT at;
        if (GetDlgCtrlID(wnd) != kTabStripId || !IsWindowVisible(wnd) || !GetWindowRect(wnd, &at)) continue;
        if (right == nullptr || at.left > rightAt.left) {
            right = wnd;
            rightAt = at;
        }
    }
    return right;
}

bool ShippedProgramTest::RightPaneArea(RECT& pane) const {
    HWND strip = RightPaneTabStrip();
    RECT stripAt;
    if (strip == nullptr || !GetWindowRect(GetParent(strip), &pane) || !GetWindowRect(strip, &stripAt)) {
        ADD_FAILURE() << "the active document shows no right pane with tabs";
        return false;
    }
    pane.bottom = stripAt.top;
    return true;
}

Pixels ShippedProgramTest::ScreenOnceStill(const RECT& area) const {
    Pixels last = CaptureScreen();
    DWORD stillSince = GetTickCount();
    // Only time shows that the painting has ended: the area stays the same
    // for a second, read four times a second.
    for (const DWORD start = stillSince; GetTickCount() - start < 20000;) {
        program_.Settle();
        Sleep(250);
        Pixels now = CaptureScreen();
        if (ChangedPixels(last, now, area) != 0) stillSince = GetTickCount();
        else if (GetTickCount() - stillSince >= 1000) return now;
        last = std::move(now);
    }
    return last;
}

bool ShippedProgramTest::PaneShowsRun(const Pixels& before, const RECT& pane) const {
    return ChangedPixels(before, CaptureScreen(), pane) > kChangedByRun;
}

bool ShippedProgramTest::RunUntilThePaneShowsIt(const std::string& runMenu) {
    RECT pane;
    if (!RightPaneArea(pane)) return false;
    const Pixels before = ScreenOnceStill(pane);
    bool closedByItsKey = false;
    const std::string failed = SendUntilActed(
        {RetryKind::RunCommand, "Run by the menu \"" + runMenu + "\"",
         [&] {
             ChooseMenu(runMenu, &closedByItsKey);
             return std::string();
         },
         // The run holds the program until it ends: when the pane still
         // shows nothing new once the program answers again, no run was
         // chosen.
         [&] { return program_.WaitForInputToAct([&] { return PaneShowsRun(before, pane); }, 30000); },
         [&] {
             return closedByItsKey ? std::string()
                                   : std::string("the main window lost the activation, or the menu did not open, "
                                                 "and the pane shows no run");
         }});
    if (failed.empty()) return true;
    ADD_FAILURE() << failed << " (the pane shows no run)" << UnexpectedBoxes();
    return false;
}

void ShippedProgramTest::RunAndExpectGraphAndTable(const std::string& runMenu) {
    RECT pane;
    ASSERT_TRUE(RightPaneArea(pane));
    const Pixels graphBefore = CaptureScreen();
    ASSERT_TRUE(ShowOtherRightPaneTab());
    Step("table before the run");
    EXPECT_TRUE(RunUntilThePaneShowsIt(runMenu)) << "the table did not show the run's results";
    Step("run, the table");
    ASSERT_TRUE(ShowOtherRightPaneTab());
    EXPECT_TRUE(WaitUntil([&] { return PaneShowsRun(graphBefore, pane); },
                          "the graph to show the run's curves", 60000));
    Step("run, the graph");
}

bool ShippedProgramTest::ShowOtherRightPaneTab() {
    HWND strip = RightPaneTabStrip();
    if (strip == nullptr) {
        ADD_FAILURE() << "the active document shows no right pane with tabs";
        return false;
    }
    return ShowTab(strip, FrontTabOf(strip) == 0 ? 1 : 0, "the right pane");
}

int ShippedProgramTest::FrontTabOf(HWND strip) {
    const std::vector<HWND> views = TabViewsOf(strip);
    for (size_t index = 0; index < views.size(); ++index)
        if (views[index] != nullptr && IsWindowVisible(views[index])) return static_cast<int>(index);
    return -1;
}

HWND ShippedProgramTest::FrontTabWindow(HWND strip) {
    const int front = FrontTabOf(strip);
    return front < 0 ? nullptr : TabViewsOf(strip)[static_cast<size_t>(front)];
}

bool ShippedProgramTest::ShowTab(HWND strip, int index, const std::string& pane) {
    const int count = static_cast<int>(TabViewsOf(strip).size());
    if (index < 0 || index >= count) {
        ADD_FAILURE() << pane << " has no tab " << index << " (" << count << " tabs)";
        return false;
    }
    // A click on the tab beside the one in front, towards the one wanted:
    // past the front tab's fill, by more than the tabs overlap.
    const int kPastTheFrontTab = 12;
    // Where the strip showed its front tab when the last click went: the
    // pane shows the new tab's window before the strip has painted that tab
    // raised, and a click aimed from the old picture lands on the new front
    // tab. The next click waits until the strip shows the tab moved.
    LONG clickedFromLeft = -1, clickedFromRight = -1;
    for (int front = FrontTabOf(strip); front != index; front = FrontTabOf(strip)) {
        if (front < 0) {
            ADD_FAILURE() << pane << " shows no tab's view" << UnexpectedBoxes();
            return false;
        }
        const int next = front + (index > front ? 1 : -1);
        HWND top = GetAncestor(strip, GA_ROOT);
        bool inFrontWhenSent = false;
        LONG aimedFromLeft = -1, aimedFromRight = -1;
        const std::string failed = SendUntilActed(
            {RetryKind::TabClick, "a click on tab " + std::to_string(next) + " of " + pane,
             [&] {
                 LONG left = 0, right = 0;
                 const auto painted = [&] {
                     return FrontTabSpan(strip, left, right) && (left != clickedFromLeft || right != clickedFromRight);
                 };
                 if (!program_.WaitFor(painted, 10000))
                     return "the strip does not show tab " + std::to_string(front) + " in front";
                 aimedFromLeft = left;
                 aimedFromRight = right;
                 RECT at;
                 GetWindowRect(strip, &at);
                 POINT point = {next > front ? right + kPastTheFrontTab : left - kPastTheFrontTab,
                                (at.top + at.bottom) / 2};
                 const std::string why = program_.WaitUntilClickable(strip, point, 10000);
                 if (!why.empty()) return "the strip cannot take a click: " + why;
                 inFrontWhenSent = program_.InFrontAndActive(top);
                 return ClickScreen(point) ? std::string() : std::string("the pointer did not get there");
             },
             [&] { return program_.WaitForInputToAct([&] { return FrontTabOf(strip) == next; }); },
             [&] { return program_.WhyInputMissed(inFrontWhenSent, top); }});
        if (!failed.empty()) {
            ADD_FAILURE() << failed << ": tab " << FrontTabOf(strip) << " is in front" << UnexpectedBoxes();
            return false;
        }
        clickedFromLeft = aimedFromLeft;
        clickedFromRight = aimedFromRight;
    }
    return true;
}

void ShippedProgramTest::ExitAtOnce() {
    ChooseMenu("fx");
    EXPECT_EQ(0u, program_.WaitForExit(20000)) << UnexpectedBoxes();
}

int ShippedProgramTest::ChangedPixels(const Pixels& before, const Pixels& after, const RECT& area) {
    int changed = 0;
    // A maximised window's edges lie off the screen, left of and above it too.
    for (int y = std::max<int>(area.top, 0); y < area.bottom && y < before.height() && y < after.height(); ++y)
        for (int x = std::max<int>(area.left, 0); x < area.right && x < before.width() && x < after.width(); ++x)
            if (before.At(x, y) != after.At(x, y)) ++changed;
    return changed;
}

std::pair<HWND, std::string> ShippedProgramTest::RunQuickIterator(const std::string& preset,
                                                                  const QuickIteratorControls& controls,
                                                                  const std::string& step) {
    ChooseMenu("tq");
    HWND dialog = program_.WaitForWindow("Quick Iterator");
    if (dialog == nullptr) {
        ADD_FAILURE() << "no Quick Iterator" << UnexpectedBoxes();
        return {nullptr, ""};
    }
    program_.Settle();
    ClickDialogButton(dialog, preset);
    const auto text = [&](int id) { return WindowTextOf(GetDlgItem(dialog, id)); };
    // Both phases end with the second at 100 % and the run button back to
    // "Resume".
    const bool finished = WaitUntil([&] { return text(controls.run) == "Resume" && text(controls.percent) == "100%"; },
                                    "the sweep to finish", 180000);
    Step(step, {dialog});
    return {dialog, finished ? text(controls.increase) : std::string()};
}

std::string ShippedProgramTest::RunSingleSweepAndSaveFirst(HWND dialog, const SweepDialogControls& controls,
                                                           const std::string& runs, int runPage) {
    const auto text = [&](int id) { return WindowTextOf(GetDlgItem(dialog, id)); };
    ClickDialogButton(dialog, "Single");
    WaitUntil([&] { return text(controls.total) == runs; }, runs + " runs to sweep");
    if (!ShowSheetPage(dialog, runPage)) return "";
    HWND run = FindDescendant(dialog, "Button", "Run");
    if (!WaitUntil([&] { return run != nullptr && IsWindowVisible(run); }, "the Run/Results page")) return "";
    Step("sweep set up", {dialog});

    ClickControl(run, "the button \"Run\"");
    WaitUntil(
        [&] {
            return text(controls.completed) == runs && text(controls.percent) == "100%" && WindowTextOf(run) != "Stop";
        },
        "the sweep to finish", 120000);
    Step("sweep finished", {dialog});
    const std::string baseline = text(controls.baseline);

    // Marking a kept result turns OK into "Save".
    SetCheck(GetDlgItem(GetParent(run), controls.firstSaveBox), true);
    WaitUntil([&] { return text(IDOK) == "Save"; }, "OK to read \"Save\"");
    ClickControl(GetDlgItem(dialog, IDOK), "the button \"Save\"");
    WaitUntil([&] { return program_.Title().find("[Best1-") != std::string::npos; },
              "the saved result to open as a new document");
    Step("best result opened");
    return baseline;
}

std::string ShippedProgramTest::FileText(const std::string& path) {
    // Shared for deletion too: a program saving the file replaces it by a
    // rename, which a reader that does not share deletion makes fail.
    std::string text;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return text;
    char buffer[65536];
    for (DWORD read = 0; ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0;) text.append(buffer, read);
    CloseHandle(file);
    return text;
}

std::vector<std::string> ShippedProgramTest::LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string ShippedProgramTest::CopyOfDataFile(const std::string& relativePath, const std::string& prefix) {
    const std::string name = relativePath.substr(relativePath.find_last_of("/\\") + 1);
    const std::string copy = scratch_ + "\\" + prefix + name;
    const std::string bytes = FileText(relativePath);
    EXPECT_FALSE(bytes.empty()) << "no test data " << relativePath;
    std::ofstream file(copy, std::ios::binary);
    file << bytes;
    file.close();
    EXPECT_TRUE(file.good()) << "the copy " << copy << " cannot be written";
    return copy;
}

std::string ShippedProgramTest::ScratchPath(const std::string& name) { return scratch_ + "\\" + name; }

}  // namespace testing_harness
