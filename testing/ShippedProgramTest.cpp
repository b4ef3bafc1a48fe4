#include "ShippedProgramTest.h"

#include <commctrl.h>
#include <dlgs.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

#include "HarnessRetries.h"
#include "HostCommand.h"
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

// The tab strip of a tabbed pane.
const int kTabStripId = 0xEA30;

// The visible windows inside a tabbed pane but its strip: the front tab's.
std::vector<HWND> ShownInPane(HWND pane, HWND strip) {
    std::vector<HWND> shown;
    for (HWND wnd : DescendantsOf(pane))
        if (wnd != strip && IsWindowVisible(wnd)) shown.push_back(wnd);
    return shown;
}

}  // namespace

ShippedProgramTest::ShippedProgramTest(const std::string& program)
    : program_name_(program), program_(program + ".exe", program) {}

void ShippedProgramTest::SetUp() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process ids repeat between runs under Wine; the clock tells runs apart.
    // A test with a parameter is named "<test>/<parameter>": the tag keeps
    // letters and digits only.
    std::string name = info->name();
    std::replace_if(name.begin(), name.end(), [](char c) { return !isalnum(static_cast<unsigned char>(c)); }, '-');
    runTag_ = name + "-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount() % 1000000);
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
    if (!IsPushButton(control)) {
        ClickScreen(at);
        return true;
    }
    if (program_.ClickPushButton(control, at) != ProgramProcess::PushOutcome::Dropped) return true;
    ADD_FAILURE() << what << " took the press and dropped it, three times" << UnexpectedBoxes();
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

int ShippedProgramTest::FirstTabOffset(HWND strip) {
    RECT at = {};
    GetWindowRect(strip, &at);
    return 4 * (at.bottom - at.top + 1) + 3;
}

bool ShippedProgramTest::TurnPreviewPage(HWND preview, HWND nextPage, int page, Pixels* screen) {
    const auto shown = [&] { return PreviewShowsPage(preview, page, screen); };
    for (int click = 1; click <= 2; ++click) {
        POINT at = MiddleOf(nextPage);
        if (!WaitUntilClickable(nextPage, at, "Next Page")) return false;
        ProgramProcess::PushOutcome outcome = ProgramProcess::PushOutcome::Unseen;
        if (IsPushButton(nextPage)) outcome = program_.ClickPushButton(nextPage, at);
        else ClickScreen(at);
        if (outcome == ProgramProcess::PushOutcome::Dropped) {
            ADD_FAILURE() << "Next Page took the press and dropped it, three times" << UnexpectedBoxes();
            return false;
        }
        if (program_.WaitFor([&] { return shown() || MessageBoxShown() != nullptr; }, 30000) && shown()) return true;
        if (MessageBoxShown() != nullptr || !PreviewShowsPage(preview, page - 1)) break;
        // A click the button showed pushed and released reached the
        // preview: a page it did not turn is its fault, not the display's.
        if (outcome == ProgramProcess::PushOutcome::Clicked) {
            ADD_FAILURE() << "Next Page showed pushed and released, and the preview still shows page " << page - 1
                          << UnexpectedBoxes();
            return false;
        }
        if (click == 2) break;
        CountRetry(RetryKind::PreviewPage, "Next Page was not seen pushed, and the preview still shows page " +
                                               std::to_string(page - 1) + " after 30 s");
    }
    ADD_FAILURE() << "waited in vain for preview page " << page << UnexpectedBoxes();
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
    ADD_FAILURE() << "the edit box does not show \"" << shown << "\": it shows " << failed << UnexpectedBoxes();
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
        for (int attempt = 1; attempt <= 3; ++attempt) {
            if (attempt > 1)
                CountRetry(RetryKind::ListArrow, "an arrow key left item " + std::to_string(before) + " of " + what +
                                                     " selected, not item " + std::to_string(next));
            TapKey(key);
            if (program_.WaitForInputToAct([&] { return SelectionOf(control).index == next; })) return true;
            if (SelectionOf(control).index != before) break;
        }
        ADD_FAILURE() << "item " << next << " of " << what << " was not selected: item "
                      << SelectionOf(control).index << " is" << UnexpectedBoxes();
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
    const auto shown = [&] { return PaneShowsRun(before, pane); };
    for (int attempt = 1; attempt <= 3; ++attempt) {
        bool closedByItsKey = false;
        ChooseMenu(runMenu, &closedByItsKey);
        // The run holds the program until it ends: when the pane still shows
        // nothing new once the program answers again, no run was chosen.
        if (program_.WaitForInputToAct(shown, 30000)) return true;
        if (closedByItsKey) {
            ADD_FAILURE() << "the program took Run (the menu \"" << runMenu
                          << "\" closed by its key) and the pane shows no run" << UnexpectedBoxes();
            return false;
        }
        if (attempt < 3)
            CountRetry(RetryKind::RunCommand, "the program did not take the last letter of the menu \"" + runMenu +
                                                  "\" (the main window lost the activation, or the menu did not "
                                                  "open), and the pane shows no run");
    }
    ADD_FAILURE() << "the pane did not show a run, chosen three times" << UnexpectedBoxes();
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
    HWND pane = GetParent(strip);
    const std::vector<HWND> before = ShownInPane(pane, strip);
    const auto changed = [&] { return ShownInPane(pane, strip) != before; };
    const auto focusInPane = [&] {
        HWND focus = program_.FocusedWindow();
        return focus != nullptr && IsChild(pane, focus);
    };
    // A click on the tab in front changes nothing but the focus, which goes
    // to the pane; a click beside the tabs changes nothing at all. So each
    // click is judged once the program has taken it, which the pointer over
    // a field of the form shows (the field takes the focus). Each point is
    // taken from where the strip is now: a new window may still be laying
    // out its panes.
    RECT at;
    for (int dx = FirstTabOffset(strip); GetWindowRect(strip, &at) && at.left + dx < at.right; dx += 6) {
        if (!WaitForInputTaken()) return false;
        if (changed()) return true;
        GetWindowRect(strip, &at);
        if (!ClickControlAt(strip, {at.left + dx, (at.top + at.bottom) / 2}, "the right pane's tab strip"))
            return false;
        program_.WaitFor([&] { return changed() || focusInPane(); }, 3000);
    }
    if (WaitForInputTaken() && changed()) return true;
    ADD_FAILURE() << "no click on the right pane's tab strip brought another tab to the front";
    return false;
}

bool ShippedProgramTest::WaitForInputTaken() {
    HWND form = ShownForm(program_.Frame());
    if (form == nullptr || !program_.BringToFront()) {
        ADD_FAILURE() << "no form in front to show that the program has taken its input" << UnexpectedBoxes();
        return false;
    }
    // A field of the form takes the focus when the pointer comes over it
    // (unless it has it): one of the first two fields in view that does
    // not have the focus.
    RECT view;
    GetWindowRect(form, &view);
    HWND field = nullptr;
    for (HWND control : DescendantsOf(form)) {
        const LONG_PTR style = GetWindowLongPtrA(control, GWL_STYLE);
        POINT middle = MiddleOf(control);
        if (!HasClass(control, "Static") || !(style & SS_NOTIFY) || !IsWindowVisible(control) ||
            !PtInRect(&view, middle) || program_.FocusedWindow() == control)
            continue;
        field = control;
        break;
    }
    if (field == nullptr) {
        ADD_FAILURE() << "the form shows no field to point at";
        return false;
    }
    // A pointer move the program takes late can put the pointer back where
    // it was before: each new try points a little further along the field,
    // so that it is a move, once the program has ended what it was busy with.
    const auto focused = [&] { return program_.FocusedWindow() == field; };
    const POINT middle = MiddleOf(field);
    for (LONG shift = 0; shift < 6; shift += 2) {
        if (shift > 0)
            CountRetry(RetryKind::PointerMove, "the pointer over a field of the form did not give it the focus");
        SetPointer({middle.x + shift, middle.y});
        if (program_.WaitForInputToAct(focused)) return true;
    }
    return WaitUntil(focused, "the focus on the field under the pointer", 1000);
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
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
