#include "ShippedProgramTest.h"

#include <dlgs.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "HostCommand.h"
#include "PrintedOutput.h"
#include "ProgramSettings.h"

namespace testing_harness {

namespace {

bool IsDialog(HWND wnd) { return ClassNameOf(wnd) == "#32770"; }

// A message box is a dialog with the system's message text control.
const int kMessageBoxTextId = 0xFFFF;
bool IsMessageBox(HWND wnd) { return IsDialog(wnd) && GetDlgItem(wnd, kMessageBoxTextId) != nullptr; }

// The paper size list of the print set-up dialog, and a bound on its items.
const int kPaperSizeList = cmb2;
const int kMostPapers = 200;

// Pixels of a pane that change at least when a run fills its graph or table.
const int kChangedByRun = 800;

// The tab strip of a tabbed pane.
const int kTabStripId = 0xEA30;

// The visible windows inside a tabbed pane but its strip: the front tab's.
std::vector<HWND> ShownInPane(HWND pane, HWND strip) {
    std::vector<HWND> shown;
    for (HWND wnd : DescendantsOf(pane))
        if (wnd != strip && IsWindowVisible(wnd)) shown.push_back(wnd);
    return shown;
}

// The file dialog's file name box: the combo box of the Explorer-style
// dialog, or the edit control of the older one.
HWND FileNameBox(HWND dialog) {
    for (int id : {0x47c, 0x480})
        if (HWND box = GetDlgItem(dialog, id); box != nullptr && IsWindowVisible(box)) return box;
    return nullptr;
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
    scratch_ = WindowsPathOf(host) + "\\" + runTag_;
    CreateDirectoryA(scratch_.c_str(), nullptr);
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
    SaveScreen(program_name_ + "-" + runTag_ + "-" + number + "-" + name + ".png");
}

void ShippedProgramTest::ChooseMenu(const std::string& letters) {
    EXPECT_TRUE(program_.Menu(letters)) << "the menu \"" << letters << "\" could not be used" << UnexpectedBoxes();
}

void ShippedProgramTest::ChooseMenuItem(char letter, int index) {
    EXPECT_TRUE(program_.MenuItem(letter, index))
        << "item " << index << " of the menu \"" << letter << "\" could not be chosen" << UnexpectedBoxes();
}

void ShippedProgramTest::TypeOver(HWND edit, const std::string& text) {
    ClickWindow(edit);
    TapKey(VK_END);
    TapChord({VK_SHIFT}, VK_HOME);
    TypeKeys(text);
}

void ShippedProgramTest::ShowSheetPage(HWND dialog, int index) {
    HWND tabs = FindDescendant(dialog, "SysTabControl32", "");
    if (tabs == nullptr) {
        ADD_FAILURE() << "no tab strip in " << DescribeShownBox(dialog).Describe();
        return;
    }
    RECT strip;
    GetWindowRect(tabs, &strip);
    ClickScreen({strip.left + 12, strip.top + 8});
    for (int page = 0; page < index; ++page) TapKey(VK_RIGHT);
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
    // A person clicks once the button can take the click: a dialog that a
    // box has just handed back its input is enabled only after the box went.
    program_.WaitFor([&] { return IsWindowEnabled(dialog) && IsWindowEnabled(control) && IsWindowVisible(control); },
                     10000);
    program_.BringToFront(dialog);
    ClickWindow(control);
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
    program_.BringToFront();
    ClickWindow(control);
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
    program_.BringToFront();
    const auto focused = [&] { return program_.FocusedWindow() == field; };
    PointAt(field);
    if (!program_.WaitFor(focused, 3000)) ClickWindow(field);
    if (!WaitUntil(focused, "the focus on field " + std::to_string(id))) return nullptr;
    TapKey(VK_RETURN);
    if (!WaitUntil([&] { return BoxShown() != nullptr; }, "the field editor", 10000)) return nullptr;
    return BoxShown();
}

void ShippedProgramTest::TypeIntoFieldEditor(HWND editor, const std::string& text) {
    HWND edit = nullptr;
    for (HWND child : DescendantsOf(editor))
        if (edit == nullptr && _stricmp(ClassNameOf(child).c_str(), "Edit") == 0 && IsWindowVisible(child)) edit = child;
    ASSERT_NE(nullptr, edit) << "the field editor has no edit box";
    const auto focused = [&] { return program_.FocusedWindow() == edit; };
    ASSERT_TRUE(WaitUntil(focused, "the focus on the field editor's edit box", 10000));
    // The old text selected from its end to its start, as a person does,
    // once the edit box has the focus that takes the keys.
    TapKey(VK_END);
    TapChord({VK_SHIFT}, VK_HOME);
    const auto allSelected = [&] {
        const DWORD selection = static_cast<DWORD>(SendMessageA(edit, EM_GETSEL, 0, 0));
        return LOWORD(selection) == 0 && static_cast<size_t>(HIWORD(selection)) == WindowTextOf(edit).size();
    };
    ASSERT_TRUE(WaitUntil(allSelected, "the editor's text to be selected", 10000));
    TypeKeys(text);
    EXPECT_TRUE(WaitUntil([&] { return WindowTextOf(edit) == text; }, "the editor to show \"" + text + "\"", 10000))
        << "it shows \"" << WindowTextOf(edit) << "\"";
}

void ShippedProgramTest::AnswerFileDialog(const std::string& caption, const std::string& windowsPath) {
    HWND dialog = program_.WaitForWindow(caption);
    ASSERT_NE(dialog, nullptr) << "no file dialog \"" << caption << "\"" << UnexpectedBoxes();
    program_.Settle();
    program_.BringToFront(dialog);
    // The file name box has the focus when the dialog opens; whatever it
    // holds is selected and typed over. A keystroke can be lost on a loaded
    // machine, so the box is read back before Enter and typed again (after
    // Alt+N, its label's key) when it does not hold the path.
    HWND nameBox = FileNameBox(dialog);
    const auto typed = [&] { return nameBox == nullptr || WindowTextOf(nameBox) == windowsPath; };
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0) {
            program_.BringToFront(dialog);
            TapChord({VK_MENU}, 'N');
        }
        TapKey(VK_END);
        TapChord({VK_SHIFT}, VK_HOME);
        TypeKeys(windowsPath);
        if (program_.WaitFor(typed, 3000)) break;
    }
    EXPECT_TRUE(typed()) << "the file name box holds \"" << WindowTextOf(nameBox) << "\", not \"" << windowsPath
                         << "\"";
    TapKey(VK_RETURN);
    EXPECT_TRUE(program_.WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }))
        << "the file dialog stayed open" << UnexpectedBoxes();
    program_.Settle();
}

void ShippedProgramTest::ExpectFormFitsItsPane(std::initializer_list<int> schemeItems,
                                               std::initializer_list<const char*> buttons) {
    for (int scheme : schemeItems) {
        ChooseMenuItem('v', scheme);
        Step("form in the colours of view item " + std::to_string(scheme));
        HWND form = ShownForm(program_.Frame());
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
    const std::string name = path.substr(path.find_last_of('\\') + 1);
    WaitUntil([&] { return program_.Title().find(name) != std::string::npos; }, "the opened file's name in the title");
    Step("opened");
    return path;
}

std::string ShippedProgramTest::SaveAsCloseAndReopen(const std::string& extension) {
    const std::string name = "saved-" + runTag_ + extension;
    const std::string saved = ScratchPath(name);
    const auto titled = [&] { return program_.Title().find(name) != std::string::npos; };
    ChooseMenu("fa");
    AnswerFileDialog("Save As", saved);
    WaitUntil(titled, "the new name in the title");
    WaitUntil([&] { return FileText(saved).find("4.05") == 0; }, "the saved file to start with its version");
    Step("saved as");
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
    // Alt+Z, the list's label key, then the arrow keys from the top of the
    // list down to the paper; the list shows the item chosen.
    program_.BringToFront(setup.wnd);
    TapChord({VK_MENU}, 'Z');
    TapKey(VK_HOME);
    const auto shown = [&] { return WindowTextOf(sizes); };
    for (int item = 0; item < kMostPapers && shown() != paper.name; ++item) {
        const std::string before = shown();
        TapKey(VK_DOWN);
        if (!program_.WaitFor([&] { return shown() != before; }, 3000)) break;
    }
    ASSERT_EQ(paper.name, shown()) << "the paper could not be chosen in " << setup.Describe();
    Step(std::string("paper ") + paper.id, {setup.wnd});
    ClickButton(setup, "OK");
}

std::vector<std::string> ShippedProgramTest::PrintPages(int pageCount, const Paper& paper) {
    const std::string printer = PrinterOutputDir();
    if (printer.empty()) {
        ADD_FAILURE() << "no PDF printer (TEST_PRINTER_OUTPUT_DIR unset)";
        return {};
    }
    ChooseMenu("fp");
    const ShownBox print = ExpectBox("Print");
    if (print.wnd == nullptr) return {};
    program_.BringToFront(print.wnd);
    TapKey(VK_RETURN);
    // The job is named after the document, whose name holds the run tag.
    const std::string pdf = WaitForPdf(printer, runTag_, 60000);
    if (pdf.empty()) {
        ADD_FAILURE() << "no PDF of the print job" << UnexpectedBoxes();
        return {};
    }
    Step("printed");
    // In drawing order a label wrapped onto two lines reads whole, not
    // interleaved with the value beside its first line.
    std::vector<std::string> pages = PdfPageTexts(pdf, PdfTextOrder::Drawn);
    for (size_t i = 0; i < pages.size() && static_cast<int>(i) < pageCount; ++i) {
        const std::string header = "Page " + std::to_string(i + 1) + " of " + std::to_string(pageCount);
        EXPECT_NE(std::string::npos, pages[i].find(header)) << "page " << i + 1 << " lacks \"" << header << "\"";
    }
    const std::string kept = program_name_ + "-" + runTag_ + "-" + paper.id;
    ExpectPagesInsidePaper(pdf, pageCount, paper, kept);
    KeepPdf(pdf, kept + ".pdf");
    if (static_cast<int>(pages.size()) < pageCount) {
        ADD_FAILURE() << "the PDF has " << pages.size() << " pages of text";
        pages.resize(pageCount);
    }
    return pages;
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

void ShippedProgramTest::RunAndExpectGraphAndTable(const std::string& runMenu) {
    HWND strip = RightPaneTabStrip();
    ASSERT_NE(nullptr, strip) << "the active document shows no right pane with tabs";
    RECT pane, stripAt;
    GetWindowRect(GetParent(strip), &pane);
    GetWindowRect(strip, &stripAt);
    pane.bottom = stripAt.top;
    const Pixels graphBefore = CaptureScreen();
    ASSERT_TRUE(ShowOtherRightPaneTab());
    Step("table before the run");
    const Pixels tableBefore = CaptureScreen();
    ChooseMenu(runMenu);
    Step("run, the table");
    EXPECT_GT(ChangedPixels(tableBefore, CaptureScreen(), pane), kChangedByRun) << "the table shows no results";
    ASSERT_TRUE(ShowOtherRightPaneTab());
    Step("run, the graph");
    EXPECT_GT(ChangedPixels(graphBefore, CaptureScreen(), pane), kChangedByRun) << "the graph shows no curves";
}

bool ShippedProgramTest::ShowOtherRightPaneTab() {
    HWND strip = RightPaneTabStrip();
    if (strip == nullptr) {
        ADD_FAILURE() << "the active document shows no right pane with tabs";
        return false;
    }
    HWND pane = GetParent(strip);
    const std::vector<HWND> before = ShownInPane(pane, strip);
    RECT at;
    GetWindowRect(strip, &at);
    // The tabs start after the strip's four square scroll buttons; a click
    // on the tab in front changes nothing.
    const int height = at.bottom - at.top;
    program_.BringToFront();
    for (int x = at.left + 4 * (height + 1) + 3; x < at.right; x += 6) {
        ClickScreen({x, (at.top + at.bottom) / 2});
        program_.Settle();
        if (ShownInPane(pane, strip) != before) return true;
    }
    ADD_FAILURE() << "no click on the right pane's tab strip brought another tab to the front";
    return false;
}

void ShippedProgramTest::ExitAtOnce() {
    ChooseMenu("fx");
    EXPECT_EQ(0u, program_.WaitForExit(20000)) << UnexpectedBoxes();
}

int ShippedProgramTest::ChangedPixels(const Pixels& before, const Pixels& after, const RECT& area) {
    int changed = 0;
    for (int y = area.top; y < area.bottom && y < before.height() && y < after.height(); ++y)
        for (int x = area.left; x < area.right && x < before.width() && x < after.width(); ++x)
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
    ShowSheetPage(dialog, runPage);
    HWND run = FindDescendant(dialog, "Button", "Run");
    if (!WaitUntil([&] { return run != nullptr && IsWindowVisible(run); }, "the Run/Results page")) return "";
    Step("sweep set up", {dialog});

    ClickWindow(run);
    WaitUntil(
        [&] {
            return text(controls.completed) == runs && text(controls.percent) == "100%" && WindowTextOf(run) != "Stop";
        },
        "the sweep to finish", 120000);
    Step("sweep finished", {dialog});
    const std::string baseline = text(controls.baseline);

    // Marking a kept result turns OK into "Save".
    ClickWindow(GetDlgItem(GetParent(run), controls.firstSaveBox));
    WaitUntil([&] { return text(IDOK) == "Save"; }, "OK to read \"Save\"");
    ClickWindow(GetDlgItem(dialog, IDOK));
    WaitUntil([&] { return program_.Title().find("[Best1-") != std::string::npos; },
              "the saved result to open as a new document");
    Step("best result opened");
    return baseline;
}

std::string ShippedProgramTest::FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ShippedProgramTest::CopyOfDataFile(const std::string& relativePath, const std::string& prefix) {
    const std::string name = relativePath.substr(relativePath.find_last_of("/\\") + 1);
    const std::string copy = scratch_ + "\\" + prefix + name;
    const std::string bytes = FileText(relativePath);
    EXPECT_FALSE(bytes.empty()) << "no test data " << relativePath;
    std::ofstream(copy, std::ios::binary) << bytes;
    return copy;
}

std::string ShippedProgramTest::ScratchPath(const std::string& name) { return scratch_ + "\\" + name; }

}  // namespace testing_harness
