/*
 * Holds gtest cases that drive a running document program through several windows on one document,
 * and check what each window shows, saves, prints and refuses. A LifecycleProgram in subject_
 * gives each program its sample file, menus, captions, page counts and graph layout, so one body
 * serves more than one program. Parameterised cases call EnterSituation first, which opens a copy
 * of the sample and sets situation_, path_, openedFile_, frontWindowStored_ and commandWindow_.
 * GiveEveryCommand then reads them. Saved documents are compared by the graph-settings blocks at
 * their ends. A second drive letter, made on demand by NameOf, gives another path to the same file
 * and is removed in TearDown.
 */
#include "WindowLifecycle.h"

#include <algorithm>
#include <fstream>

#include "WindowNames.h"

namespace testing_harness {

namespace {

// Lines of one graph's settings block in a saved document: the mode, the
// three axes, the zones' line and six zones.
const int kChartBlockLines = 11;
// Index within a block, so the third line of each block holds Y1.
const int kY1Line = 2;

// The Y1 item the cases choose in a graph's menu: Torvane's "Volumetric
// Eff." and Quillet's "Drag (lbs)", row 5 in both, the default of no place.
const int kChosenY1Item = 4;
// The saved Y1 line starts with this text once kChosenY1Item is chosen. The trailing space keeps
// row 5 from matching rows such as 50.
const char kChosenY1Row[] = "5 ";

// The pages a preview may have at most.
const int kMostPreviewPages = 20;

// How finely two printouts are compared, in dots per inch.
const int kComparedDpi = 60;

// The second drive letter to the scratch folder; no other test uses it.
const char kSecondDriveLetter = 'Y';

// When a file was last written (zero when it cannot be read).
ULONGLONG LastWritten(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    // A missing or unreadable file gives 0.
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    // The two halves of the FILETIME make one 64-bit value, so write times compare as plain
    // numbers.
    return (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

}  // namespace

std::string WindowSituationName(const ::testing::TestParamInfo<WindowSituation>& info) {
    // Names the gtest cases of each situation. gtest names may hold only letters, digits and
    // underscores, hence the joined words.
    switch (info.param) {
        case WindowSituation::kSecondWindow:
            return "SecondWindow";
        case WindowSituation::kFirstClosed:
            return "FirstWindowClosed";
        case WindowSituation::kSecondClosed:
            return "SecondWindowClosed";
        case WindowSituation::kPreviewShown:
            return "PreviewInTheFirstWindow";
        case WindowSituation::kTimeSlip:
            return "TimeSlipOpen";
        case WindowSituation::kAfterSweep:
            return "AfterASweep";
        case WindowSituation::kPropertySheet:
            return "AfterThePropertySheet";
    }
    // Reached only for a value outside the enum.
    return "Unknown";
}

// The base class gets the program's name; subject_ keeps the whole description for the cases.
WindowLifecycleTest::WindowLifecycleTest(const LifecycleProgram& program)
    : ShippedProgramTest(program.name), subject_(program) {}

void WindowLifecycleTest::TearDown() {
    // The second drive letter is removed after the base teardown has run.
    ShippedProgramTest::TearDown();
    secondDrive_.Remove();
}

// ---- The windows of the document -------------------------------------------

std::vector<HWND> WindowLifecycleTest::DocumentWindows() const {
    return DocumentWindowsOf(Program().Frame());
}

int WindowLifecycleTest::WindowCount() const {
    return static_cast<int>(DocumentWindows().size());
}

// Counts document windows whose title contains `name` anywhere in it.
int WindowLifecycleTest::DocumentWindows(const std::string& name) const {
    const std::vector<HWND> windows = DocumentWindows();
    return static_cast<int>(std::count_if(windows.begin(), windows.end(), [&](HWND wnd) {
        return WindowTextOf(wnd).find(name) != std::string::npos;
    }));
}

void WindowLifecycleTest::NewWindow() {
    // Both the count and the old front window are recorded, so the wait needs a new window that
    // has also come to the front.
    const int before = WindowCount();
    HWND old = ActiveChild();
    ChooseMenu("wn");
    WaitUntil([&] { return WindowCount() == before + 1 && ActiveChild() != old; },
              "a new window in front");
    Step("new window");
    ExpectWindowNamesShown("New Window");
}

HWND WindowLifecycleTest::DocumentWindow(int n) const {
    // A title matches when it ends with ':' and the number. For n = 1, "a.x:1" matches and
    // "a.x:11" does not, because its last two characters are "11".
    const std::string suffix = ":" + std::to_string(n);
    for (HWND child : DocumentWindows()) {
        const std::string title = WindowTextOf(child);
        if (title.size() >= suffix.size() &&
            title.compare(title.size() - suffix.size(), suffix.size(), suffix) == 0)
            return child;
    }
    // Null when no title ends that way.
    return nullptr;
}

void WindowLifecycleTest::ActivateWindow(int n) {
    HWND target = DocumentWindow(n);
    ASSERT_NE(nullptr, target) << "no window :" << n;
    // The window's place in the Window menu, which must be a single digit for the menu keys chosen
    // below.
    const int item = WindowMenuNumberOf(target);
    ASSERT_TRUE(item >= 1 && item <= 9)
        << "window :" << n << " is not among the Window menu's first nine";
    // Any ASSERT failure above ends the method before a menu is touched.
    ChooseMenu("w" + std::to_string(item));
    WaitUntil([&] { return ActiveChild() == target; },
              "window :" + std::to_string(n) + " in front");
    Step("window " + std::to_string(n) + " in front");
}

void WindowLifecycleTest::CloseActiveWindow() {
    HWND closing = ActiveChild();
    ASSERT_NE(nullptr, closing);
    // The frame is brought to the front before the chord is tapped, and a failure there stops the
    // case before any keys go out.
    ASSERT_TRUE(Program().BringToFront()) << "the main window did not come to the front";
    TapChord({VK_CONTROL}, VK_F4);
    // Waits on the handle itself: IsWindow turns false once the window is destroyed.
    WaitUntil([&] { return !IsWindow(closing); }, "the window in front to close");
    Step("window closed");
    ExpectWindowNamesShown("a window closed");
}

// ---- What the windows are called --------------------------------------------

void WindowLifecycleTest::ExpectWindowNamesShown(const std::string& step) {
    // Each fault the name check reports becomes its own non-fatal failure, so all of them are
    // shown.
    for (const std::string& fault : WindowNameFaults(Program(), subject_.name, DocumentWindows(), ActiveChild()))
        ADD_FAILURE() << "after " << step << ": " << fault;
}

void WindowLifecycleTest::ExpectWindowInFront(int n, const std::string& step) {
    HWND window = DocumentWindow(n);
    ASSERT_NE(nullptr, window) << "after " << step << ": no window :" << n;
    // Non-fatal, so the front-window faults below are still listed when the wrong window is in
    // front.
    EXPECT_EQ(window, ActiveChild()) << "after " << step << ": window :" << n << " is not the one in front";
    for (const std::string& fault : FrontWindowFaults(Program(), subject_.name, DocumentWindows(), window))
        ADD_FAILURE() << "after " << step << ": " << fault;
}

// ---- Graphs ----------------------------------------------------------------

std::vector<HWND> WindowLifecycleTest::ShownGraphs() const {
    std::vector<HWND> graphs;
    HWND child = ActiveChild();
    // No active child gives an empty list.
    if (child == nullptr) return graphs;
    for (HWND wnd : DescendantsOf(child))
        if (ClassNameOf(wnd) == "ZelChart2D8" && IsWindowVisible(wnd)) graphs.push_back(wnd);
    // Sorted by screen position, top first, then left: graphs at (0,0), (300,0) and (0,200) come
    // out in that order, so index 0 is the top-left graph.
    std::sort(graphs.begin(), graphs.end(), [](HWND a, HWND b) {
        RECT ra, rb;
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
    });
    return graphs;
}

void WindowLifecycleTest::ChooseGraphY1(HWND graph, int index) {
    ASSERT_TRUE(RightClickControl(graph, "the graph"));
    ASSERT_TRUE(WaitUntil([&] { return Program().MenuShown(); }, "the graph's menu", 10000));
    Program().MovePointerOffMenus();
    // The second item is "Y1  Data"; Right opens its list.
    ASSERT_TRUE(Program().HighlightMenuItem(1)) << "\"Y1  Data\" could not be highlighted";
    TapKey(VK_RIGHT);
    // Two menus shown means the Y1 list has opened beside the graph's menu.
    ASSERT_TRUE(WaitUntil([&] { return Program().ShownMenuCount() == 2; }, "the Y1 list", 10000));
    // Indexes count from zero, as the 1 used for the second item above shows.
    ASSERT_TRUE(Program().HighlightMenuItem(index))
        << "item " << index << " of the Y1 list could not be highlighted";
    // Return chooses the highlighted item, and the wait below expects both menus to close.
    TapKey(VK_RETURN);
    EXPECT_TRUE(
        WaitUntil([&] { return !Program().MenuShown(); }, "the graph's menu to close", 10000));
    Step("graph's Y1 data chosen");
}

void WindowLifecycleTest::ResetAllAndOk(HWND sheet) {
    // A null sheet, as when opening the properties failed, does nothing.
    if (sheet == nullptr) return;
    ClickDialogButton(sheet, "Reset All");
    Step("reset all", {sheet});
    ClickDialogButton(sheet, "OK");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(sheet); }, "the property sheet to close"));
    Step("graph reset");
}

std::vector<std::string> WindowLifecycleTest::ChartBlocks(const std::string& fileText) const {
    const std::vector<std::string> lines = LinesOf(fileText);
    const int places = subject_.graphPlaces;
    std::vector<std::string> blocks(places);
    // A document shorter than all the blocks together gives a failure and empty blocks, still one
    // per place, so callers can index them.
    if (static_cast<int>(lines.size()) < places * kChartBlockLines) {
        ADD_FAILURE() << "the saved document is too short to end with the graphs' settings";
        return blocks;
    }
    const size_t first = lines.size() - static_cast<size_t>(places * kChartBlockLines);
    for (int place = 0; place < places; ++place)
        for (int line = 0; line < kChartBlockLines; ++line)
            blocks[place] +=
                lines[first + static_cast<size_t>(place * kChartBlockLines + line)] + "\n";
    return blocks;
}

std::string WindowLifecycleTest::Y1Line(const std::string& block) {
    const std::vector<std::string> lines = LinesOf(block);
    // Empty when the block has too few lines.
    return lines.size() > kY1Line ? lines[kY1Line] : std::string();
}

HWND WindowLifecycleTest::TimeSlip() const {
    // A program without a time-slip caption never has one.
    if (subject_.timeSlipCaption == nullptr) return nullptr;
    HWND slip = FindDescendant(Program().Frame(), "", subject_.timeSlipCaption);
    // A hidden time slip counts as absent.
    return slip != nullptr && IsWindowVisible(slip) ? slip : nullptr;
}

// ---- Print preview ---------------------------------------------------------

HWND WindowLifecycleTest::StartPreview() {
    ChooseMenu("fv");
    HWND next = nullptr;
    WaitUntil(
        [&] {
            // Searched again on every poll, since the preview's controls appear only once it
            // opens.
            next = FindDescendant(ActiveChild(), "Button", "Next Page");
            return next != nullptr && IsWindowVisible(next);
        },
        "the print preview");
    Step("print preview");
    ExpectWindowNamesShown("Print Preview");
    // The last button found is returned. After a timed-out wait it may be null or a hidden button.
    return next;
}

int WindowLifecycleTest::PageThroughPreviewAndClose(HWND nextPage) {
    // No Next Page button means no preview, so there are no pages.
    if (nextPage == nullptr) return 0;
    HWND preview = GetParent(nextPage);
    // The preview opens on page 1, so turning starts with page 2.
    int pages = 1;
    // Stops when Next Page greys out or at 20 pages. A 3-page preview turns to pages 2 and 3,
    // finds the button disabled and returns 3.
    for (; pages < kMostPreviewPages && IsWindowEnabled(nextPage); ++pages) {
        if (!TurnPreviewPage(preview, nextPage, pages + 1)) break;
        Step("preview page " + std::to_string(pages + 1));
        // A program that quit or showed a box ends the paging early, and the count so far is
        // returned.
        if (!Program().Running() || BoxShown() != nullptr) break;
    }
    ClickDialogButton(preview, "Close");
    // The button is destroyed with the preview, so its handle tells when the preview has closed.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(nextPage); }, "the preview to close"));
    Step("preview closed");
    ExpectWindowNamesShown("the preview closed");
    return pages;
}

void WindowLifecycleTest::PreviewStaysInTheWindowItWasAskedFrom() {
    OpenCopyOf(subject_.sample);
    NewWindow();
    HWND first = DocumentWindow(1), second = DocumentWindow(2);
    ASSERT_TRUE(first != nullptr && second != nullptr) << "no two windows on the document";
    // What the first window shows: its panes and their views, visible or not.
    const auto shown = [](HWND window) {
        std::vector<HWND> visible;
        for (HWND wnd : DescendantsOf(window))
            if (IsWindowVisible(wnd)) visible.push_back(wnd);
        return visible;
    };
    // Taken before the preview, as an ordered list, so a pane shown, hidden or reordered in window
    // 1 fails the comparisons below.
    const std::vector<HWND> firstShows = shown(first);
    const auto previewIn = [](HWND window) { return FindDescendant(window, "Button", "Next Page"); };

    // Window 2 is in front after NewWindow, so the preview is asked for from it.
    HWND next = StartPreview();
    ASSERT_NE(nullptr, next);
    EXPECT_TRUE(IsChild(second, next)) << "the preview is not in window :2";
    EXPECT_EQ(nullptr, previewIn(first)) << "window :1 shows a preview";
    EXPECT_EQ(firstShows, shown(first)) << "window :1 changed what it shows";
    ExpectWindowInFront(2, "Print Preview");

    EXPECT_EQ(subject_.printedPages, PageThroughPreviewAndClose(next));
    ExpectWindowInFront(2, "the preview closed");
    EXPECT_EQ(nullptr, previewIn(second)) << "window :2 still shows a preview";
    EXPECT_EQ(firstShows, shown(first)) << "window :1 changed what it shows";
}

// ---- The table of cases ----------------------------------------------------

void WindowLifecycleTest::EnterSituation(WindowSituation situation) {
    // Stored for GiveEveryCommand, which branches on the situation.
    situation_ = situation;
    path_ = OpenCopyOf(subject_.sample);
    // The file as opened, for comparing with what a save writes.
    openedFile_ = FileText(path_);
    // Stays true unless both windows remain open; the cases that keep two windows clear it.
    frontWindowStored_ = true;
    switch (situation) {
        case WindowSituation::kSecondWindow:
            NewWindow();
            frontWindowStored_ = false;
            break;
        case WindowSituation::kFirstClosed:
            NewWindow();
            // Window 1 is closed, and window 2, the one made last, is left.
            ActivateWindow(1);
            CloseActiveWindow();
            break;
        case WindowSituation::kSecondClosed:
            NewWindow();
            // The new window is in front, so it is the one closed and window 1 remains.
            CloseActiveWindow();
            break;
        case WindowSituation::kPreviewShown: {
            // Window 1 is left showing its preview while window 2 comes to the front.
            NewWindow();
            ActivateWindow(1);
            StartPreview();
            ActivateWindow(2);
            frontWindowStored_ = false;
            break;
        }
        case WindowSituation::kTimeSlip:
            // The time slip is opened before the windows change, so GiveEveryCommand can check
            // that it survived window 1 closing.
            ChooseMenu("tt");
            ASSERT_TRUE(WaitUntil([&] { return TimeSlip() != nullptr; }, "the time slip"));
            NewWindow();
            ActivateWindow(1);
            CloseActiveWindow();
            break;
        case WindowSituation::kAfterSweep: {
            NewWindow();
            // The sweep runs in the new window and must report some increase; its dialog is closed
            // before the case goes on.
            auto [dialog, increase] =
                RunQuickIterator(subject_.quickPreset, subject_.quickControls, "sweep run");
            ASSERT_NE(nullptr, dialog);
            EXPECT_FALSE(increase.empty());
            ClickDialogButton(dialog, "Close");
            ASSERT_TRUE(
                WaitUntil([&] { return !IsWindow(dialog); }, "the Quick Iterator to close"));
            frontWindowStored_ = false;
            break;
        }
        case WindowSituation::kPropertySheet: {
            NewWindow();
            const std::vector<HWND> graphs = ShownGraphs();
            ASSERT_FALSE(graphs.empty());
            // Reset All and Apply, then Cancel, so the reset was applied before the sheet closed;
            // window 1 is then closed.
            HWND sheet = OpenGraphProperties(graphs[0]);
            ASSERT_NE(nullptr, sheet);
            ClickDialogButton(sheet, "Reset All");
            ClickDialogButton(sheet, "&Apply");
            ClickDialogButton(sheet, "Cancel");
            ASSERT_TRUE(WaitUntil([&] { return !IsWindow(sheet); }, "the property sheet to close"));
            ActivateWindow(1);
            CloseActiveWindow();
            break;
        }
    }
    // Whatever window is in front now receives every command of GiveEveryCommand.
    commandWindow_ = ActiveChild();
    Step("situation set up");
    ASSERT_EQ(nullptr, BoxShown()) << UnexpectedBoxes();
}

void WindowLifecycleTest::GiveEveryCommand() {
    // EnterSituation must have run first.
    ASSERT_NE(nullptr, commandWindow_);
    {
        SCOPED_TRACE("graph properties, Reset All");
        const std::vector<HWND> graphs = ShownGraphs();
        ASSERT_FALSE(graphs.empty()) << "the window shows no graph";
        // The graph is reset and then given a known Y1 choice, which the save below must carry
        // into the file.
        ResetAllAndOk(OpenGraphProperties(graphs[0]));
        ASSERT_TRUE(Program().Running()) << UnexpectedBoxes();
        ChooseGraphY1(graphs[0], kChosenY1Item);
    }
    {
        SCOPED_TRACE("run");
        // A sweep runs the document as its baseline: a run changes nothing then.
        if (situation_ == WindowSituation::kAfterSweep) {
            ChooseMenu("sr");
            Step("run");
        } else {
            RunAndExpectGraphAndTable("sr");
        }
    }
    {
        SCOPED_TRACE("export");
        // The older program takes English units only.
        ChooseMenu("ud");
        const std::string exported = ScratchPath(subject_.exportName);
        ChooseMenu(subject_.exportMenu);
        AnswerFileDialog(subject_.exportCaption, exported);
        const std::string start = subject_.exportStart;
        // The export counts as done once the file starts with subject_.exportStart.
        EXPECT_TRUE(
            WaitUntil([&] { return FileText(exported).compare(0, start.size(), start) == 0; },
                      "the exported file"));
        Step("exported");
    }
    std::string saved;
    {
        SCOPED_TRACE("save");
        ChooseMenu("fs");
        // Waits until the text differs from what was opened; a save that writes identical text
        // ends the wait only by timeout.
        WaitUntil([&] { return FileText(path_) != openedFile_; }, "the document saved");
        Step("saved");
        saved = FileText(path_);
        const std::vector<std::string> blocks = ChartBlocks(saved);
        // The Y1 line of the place where the edited graph is stored.
        const std::string y1 = Y1Line(blocks[subject_.shownGraphPlace]);
        // The file keeps the graphs of the window that holds the places:
        // the one in front, or the other one while both are open.
        if (frontWindowStored_) {
            // The line must begin with the chosen row. When both windows are open, the else branch
            // instead requires every block to match the file as opened.
            EXPECT_EQ(0u, y1.find(kChosenY1Row))
                << "the file lacks the graph edited in the window in front: " << y1;
            // The graphs nobody edited keep what the file held, whichever
            // window closed.
            const std::vector<std::string> opened = ChartBlocks(openedFile_);
            // Only the edited place may differ from the opened file.
            for (int place = 0; place < subject_.graphPlaces; ++place) {
                if (place == subject_.shownGraphPlace) continue;
                EXPECT_EQ(opened[place], blocks[place]) << "graph place " << place << " changed unedited";
            }
        } else
            EXPECT_EQ(ChartBlocks(openedFile_), blocks)
                << "the file took the graphs of the window in front";
    }
    {
        // Last, so that the other commands ran while the first window of
        // that situation showed its preview: the window in front shows one
        // of its own.
        SCOPED_TRACE("print preview");
        // A null from StartPreview makes the count 0, which fails against the page total.
        EXPECT_EQ(subject_.printedPages, PageThroughPreviewAndClose(StartPreview()));
    }
    if (situation_ == WindowSituation::kTimeSlip) {
        EXPECT_NE(nullptr, TimeSlip()) << "the time slip went";
    }
    {
        SCOPED_TRACE("reopen");
        // The file's name without its folder, as window titles show it.
        const std::string name = path_.substr(path_.find_last_of('\\') + 1);
        ChooseMenu("fc");
        // No window title holding the name means the document has closed.
        WaitUntil([&] { return DocumentWindows(name) == 0; }, "the document to close");
        ChooseMenu("fo");
        AnswerFileDialog("Open", path_);
        WaitUntil([&] { return Program().Title().find(name) != std::string::npos; },
                  "the saved file open again");
        Step("reopened");
        // The second save goes to a new name, with the run tag and the same extension, so the
        // first file stays for comparison.
        const std::string again =
            ScratchPath(std::string("again-") + RunTag() + name.substr(name.find_last_of('.')));
        // Run before saving again: the engine program asks about missing results.
        EXPECT_TRUE(RunUntilThePaneShowsIt("sr"));
        ChooseMenu("fa");
        AnswerFileDialog("Save As", again);
        WaitUntil([&] { return !FileText(again).empty(); }, "the reopened document saved");
        Step("reopened and saved");
        ExpectWindowNamesShown("Save As");
        // The graph blocks must come through close, open and Save As unchanged.
        EXPECT_EQ(ChartBlocks(saved), ChartBlocks(FileText(again)))
            << "the graphs changed on the way through the file";
    }
    EXPECT_TRUE(Program().Running());
    EXPECT_EQ(nullptr, BoxShown()) << UnexpectedBoxes();
}

void WindowLifecycleTest::PrintEveryPage() {
    // The drawn texts, one string per page.
    const std::vector<std::string> pages = PrintPages(subject_.printedPages, kPaperA4).drawn;
    // Fatal, since the page index below relies on the count.
    ASSERT_EQ(static_cast<size_t>(subject_.printedPages), pages.size());
    // tablePage counts from 1.
    ExpectTextsOnPage(pages[static_cast<size_t>(subject_.tablePage - 1)], subject_.tableHeads,
                      "the results table's page lacks");
    EXPECT_TRUE(Program().Running());
}

// ---- Saved work kept --------------------------------------------------------

ShownBox WindowLifecycleTest::ReplaceQuestion(HWND dialog, const std::string& name) {
    // The question is the dialog's own box; a box the program shows once
    // the dialog took the name comes too late.
    HWND question = nullptr;
    // Ends on a box owned by the dialog, or once the dialog is gone or hidden. A box with any
    // other owner is ignored and polling goes on.
    Program().WaitFor([&] {
        question = MessageBoxShown();
        if (question != nullptr && GetWindow(question, GW_OWNER) != dialog) question = nullptr;
        return question != nullptr || !IsWindow(dialog) || !IsWindowVisible(dialog);
    });
    // The dialog closed or hid without an owned question, so it took the name.
    if (question == nullptr) {
        ADD_FAILURE() << "the file dialog took " << name << ", which exists, without asking to replace it"
                      << UnexpectedBoxes();
        return ShownBox();
    }
    Program().Settle();
    // The system's question: "File already exists. Do you want to replace it?"
    const ShownBox shown = DescribeShownBox(question);
    EXPECT_NE(std::string::npos, shown.text.find("exists")) << shown.Describe();
    return shown;
}

void WindowLifecycleTest::SaveAsOntoAnExistingFile() {
    // A fresh copy of the sample, open in the front window.
    const std::string sample = OpenCopyOf(subject_.sample);
    // Run, so that saving asks nothing about missing results.
    ASSERT_TRUE(RunUntilThePaneShowsIt("sr"));
    const std::string sampleName = sample.substr(sample.find_last_of('\\') + 1);
    const std::string sampleFile = subject_.sample;
    // Same extension as the sample, plus the run tag so each run writes its own file.
    const std::string existingName = "existing-" + RunTag() + sampleFile.substr(sampleFile.find_last_of('.'));
    const std::string existing = ScratchPath(existingName);
    const std::string older = "a file the user keeps\n";
    // A known text that any write of the document would replace.
    std::ofstream(existing, std::ios::binary) << older;

    ChooseMenu("fa");
    HWND dialog = Program().WaitForWindow("Save As");
    ASSERT_NE(nullptr, dialog) << "no Save As dialog" << UnexpectedBoxes();
    EnterFileName(dialog, existing);
    ShownBox question = ReplaceQuestion(dialog, existingName);
    ASSERT_NE(nullptr, question.wnd);
    Step("asked to replace", {dialog, question.wnd});
    ClickButton(question, "&No");
    // No must leave the dialog up, the file untouched and the title still naming the opened copy.
    EXPECT_TRUE(IsWindow(dialog) && IsWindowVisible(dialog)) << "\"No\" did not go back to the file dialog";
    EXPECT_EQ(older, FileText(existing)) << "the file was written although the user said no";
    EXPECT_NE(std::string::npos, Program().Title().find(sampleName)) << Program().Title();
    Step("not replaced", {dialog});

    // The same name is entered again for the Yes branch.
    EnterFileName(dialog, existing);
    question = ReplaceQuestion(dialog, existingName);
    ASSERT_NE(nullptr, question.wnd);
    ClickButton(question, "&Yes");
    WaitUntil([&] { return Program().Title().find(existingName) != std::string::npos; }, "the new name in the title");
    WaitUntil([&] { return FileText(existing).find("4.05") == 0; }, "the file replaced by the document");
    Step("replaced");
}

std::string WindowLifecycleTest::NameOf(const std::string& path, HeldFileName name) {
    // The path as opened, unchanged.
    if (name == HeldFileName::kAsOpened) return path;
    const std::string folder = path.substr(0, path.find_last_of('\\'));
    std::string why;
    // When PathThrough gives nothing yet, the file's folder is mapped to kSecondDriveLetter. A
    // failed Make is reported, and the empty path that follows lets callers assert on it.
    if (secondDrive_.PathThrough(path).empty() && !secondDrive_.Make(kSecondDriveLetter, folder, why))
        ADD_FAILURE() << "no second drive letter to " << folder << ": " << why;
    return secondDrive_.PathThrough(path);
}

void WindowLifecycleTest::SaveOntoTheFileAnotherDocumentHolds(HeldFileName name) {
    const std::string held = OpenCopyOf(subject_.sample);
    const std::string heldName = held.substr(held.find_last_of('\\') + 1);
    // The name typed into the dialog: the held path itself, or the same file through the second
    // drive.
    const std::string typed = NameOf(held, name);
    ASSERT_FALSE(typed.empty());
    const std::string heldText = FileText(held);
    // Both the text and the write time are kept, so a rewrite with unchanged text is caught too.
    const ULONGLONG heldWritten = LastWritten(held);
    const int before = WindowCount();
    ChooseMenu("fn");
    // A new untitled document adds one window.
    WaitUntil([&] { return WindowCount() == before + 1; }, "a new document's window");
    HWND fresh = ActiveChild();
    const std::string freshTitle = WindowTextOf(fresh);
    Step("new document");

    // Both commands are expected to show a Save As dialog here, and each must be refused the same
    // way.
    for (const char* save : {"fa", "fs"}) {
        SCOPED_TRACE(std::string("File > ") + (save[1] == 'a' ? "Save As" : "Save"));
        ChooseMenu(save);
        HWND dialog = Program().WaitForWindow("Save As");
        ASSERT_NE(nullptr, dialog) << "no Save As dialog" << UnexpectedBoxes();
        EnterFileName(dialog, typed);
        // The file exists: the dialog asks first.
        const ShownBox question = ReplaceQuestion(dialog, heldName);
        // Yes to the replace question, so any refusal comes from the program and not from the
        // dialog.
        if (question.wnd != nullptr) ClickButton(question, "&Yes");
        ExpectRefusal(heldName, "open in another window");
        EXPECT_EQ(heldText, FileText(held)) << "the file the other document holds was written";
        EXPECT_EQ(heldWritten, LastWritten(held)) << "the file the other document holds was written";
        EXPECT_EQ(freshTitle, WindowTextOf(fresh)) << "the new document took another name";
        // The held file must still appear in exactly one window.
        EXPECT_EQ(1, DocumentWindows(heldName)) << "two windows show " << heldName;
    }
    EXPECT_EQ(nullptr, BoxShown()) << UnexpectedBoxes();
}

void WindowLifecycleTest::ExpectRefusal(const std::string& name, const std::string& reason) {
    HWND refusal = nullptr;
    // The first message box shown is taken as the refusal, whatever its owner.
    Program().WaitFor([&] { return (refusal = MessageBoxShown()) != nullptr; });
    ASSERT_NE(nullptr, refusal) << "writing " << name << " was not refused" << UnexpectedBoxes();
    const ShownBox box = DescribeShownBox(refusal);
    Step("refused", {refusal});
    // The refusal must carry the program's name as caption, and must name the file and the reason.
    EXPECT_EQ(subject_.name, box.caption) << box.Describe();
    EXPECT_NE(std::string::npos, box.text.find(name)) << box.Describe();
    EXPECT_NE(std::string::npos, box.text.find(reason)) << box.Describe();
    ClickButton(box, "OK");
}

void WindowLifecycleTest::OpenTheFileAnotherDocumentHolds() {
    const std::string held = OpenCopyOf(subject_.sample);
    const std::string heldName = held.substr(held.find_last_of('\\') + 1);
    HWND heldWindow = ActiveChild();
    // Opening by the same path and by the second drive letter must both find the window that
    // already holds the file.
    for (HeldFileName name : {HeldFileName::kAsOpened, HeldFileName::kSecondDrive}) {
        const std::string typed = NameOf(held, name);
        ASSERT_FALSE(typed.empty());
        SCOPED_TRACE("File > Open of " + typed);
        const int before = WindowCount();
        ChooseMenu("fn");
        WaitUntil([&] { return WindowCount() == before + 1; }, "a new document's window");
        HWND fresh = ActiveChild();
        ASSERT_NE(heldWindow, fresh);
        Step("new document in front");

        ChooseMenu("fo");
        AnswerFileDialog("Open", typed);
        // Opening the held file must bring its window forward rather than load it again.
        WaitUntil([&] { return ActiveChild() != fresh; }, "another window in front");
        Step("opened again");
        EXPECT_EQ(heldWindow, ActiveChild()) << "the window in front is " << WindowTextOf(ActiveChild());
        // The count includes the fresh window; the open itself must make no other.
        EXPECT_EQ(before + 1, WindowCount()) << "the open made a window";
        EXPECT_EQ(1, DocumentWindows(heldName)) << "windows that show " << heldName;
        EXPECT_NE(std::string::npos, Program().Title().find(heldName)) << Program().Title();
        ExpectWindowNamesShown("File > Open of " + typed);
    }
    EXPECT_EQ(nullptr, BoxShown()) << UnexpectedBoxes();
}

// ---- No export over an open document ---------------------------------------

std::string WindowLifecycleTest::SampleExtension() const {
    const std::string sample = subject_.sample;
    // The extension with its dot, as found after the last '.' of the sample's name.
    return sample.substr(sample.find_last_of('.'));
}

std::string WindowLifecycleTest::OpenSampleAs(const std::string& name) {
    const std::string path = ScratchPath(name);
    // Copies the sample's bytes under the new name in the scratch folder, then opens that copy.
    std::ofstream(path, std::ios::binary) << FileText(subject_.sample);
    ChooseMenu("fo");
    AnswerFileDialog("Open", path);
    WaitUntil([&] { return Program().Title().find(name) != std::string::npos; }, name + " open");
    Step(name + " opened");
    return path;
}

void WindowLifecycleTest::RunInEnglishUnits() {
    ASSERT_TRUE(RunUntilThePaneShowsIt("sr"));
    // Sets the units the export takes, as GiveEveryCommand's export does.
    ChooseMenu("ud");
}

void WindowLifecycleTest::ExportOntoAnExistingFile(const std::string& typed, const std::string& proposed) {
    ChooseMenu(subject_.exportMenu);
    HWND dialog = Program().WaitForWindow(subject_.exportCaption);
    ASSERT_NE(nullptr, dialog) << "no export dialog" << UnexpectedBoxes();
    Step("export dialog", {dialog});
    // The last part of the typed path. With typed empty, npos + 1 wraps to 0, and the empty result
    // is replaced by the proposed name below.
    std::string name = typed.substr(typed.find_last_of('\\') + 1);
    if (typed.empty()) {
        name = proposed;
        HWND nameBox = EditBoxOf(FileNameBox(dialog));
        ASSERT_NE(nullptr, nameBox) << "no file name box in the export dialog";
        // The dialog's own proposal is checked before it is accepted with Save.
        EXPECT_EQ(proposed, WindowTextOf(nameBox)) << "the name the export dialog proposes";
        ClickDialogButton(dialog, "&Save");
    } else {
        EnterFileName(dialog, typed);
    }
    const ShownBox question = ReplaceQuestion(dialog, name);
    ASSERT_NE(nullptr, question.wnd);
    Step("asked to replace", {dialog, question.wnd});
    // Yes passes the decision to the program; the caller checks its refusal or its write.
    ClickButton(question, "&Yes");
}

void WindowLifecycleTest::ExportOntoTheDocumentsOwnFileIsRefused() {
    const std::string name = "own" + SampleExtension();
    const std::string own = OpenSampleAs(name);
    RunInEnglishUnits();
    const std::string kept = FileText(own);
    // The export dialog must propose the document's own file name, which is accepted as it is.
    ExportOntoAnExistingFile("", name);
    ExpectRefusal(name, "is the file of this document");
    EXPECT_EQ(kept, FileText(own)) << "the export wrote over the document's own file";
    EXPECT_NE(std::string::npos, Program().Title().find(name)) << Program().Title();
    EXPECT_EQ(1, DocumentWindows(name));
    EXPECT_EQ(nullptr, BoxShown()) << UnexpectedBoxes();
}

void WindowLifecycleTest::ExportOntoTheFileAnotherWindowHoldsIsRefused() {
    // The held file's name is in 8.3 form: the export writes the name typed.
    const std::string heldName = "held" + SampleExtension();
    const std::string held = OpenSampleAs(heldName);
    // Through the second drive letter, so the program must see that this is the same file under
    // another name.
    const std::string typed = NameOf(held, HeldFileName::kSecondDrive);
    ASSERT_FALSE(typed.empty());
    const std::string kept = FileText(held);
    const std::string exporting = "exporting" + SampleExtension();
    OpenSampleAs(exporting);
    RunInEnglishUnits();
    // The exporting document is in front, having been opened second.
    ExportOntoAnExistingFile(typed);
    ExpectRefusal(heldName, "open in another window");
    EXPECT_EQ(kept, FileText(held)) << "the export wrote over the file another window holds";
    EXPECT_NE(std::string::npos, Program().Title().find(exporting)) << Program().Title();
    EXPECT_EQ(1, DocumentWindows(heldName));
    EXPECT_EQ(nullptr, BoxShown()) << UnexpectedBoxes();
}

void WindowLifecycleTest::ExportOntoAFileNoDocumentHoldsAsksAndReplacesIt() {
    OpenSampleAs("sample" + SampleExtension());
    RunInEnglishUnits();
    const std::string free = ScratchPath("free" + SampleExtension());
    // A file no document has open, which the export should replace after asking.
    std::ofstream(free, std::ios::binary) << "a file the user keeps\n";
    ExportOntoAnExistingFile(free);
    const std::string start = subject_.exportStart;
    EXPECT_TRUE(WaitUntil([&] { return FileText(free).compare(0, start.size(), start) == 0; },
                          "the record written over the file"));
    Step("exported");
    EXPECT_EQ(nullptr, BoxShown()) << UnexpectedBoxes();
}

std::pair<Pixels, std::vector<RECT>> WindowLifecycleTest::ShownGraphPixels() const {
    std::vector<RECT> places;
    // Starts empty, so the first UnionRect yields the first graph's rectangle.
    RECT all = {};
    for (HWND graph : ShownGraphs()) {
        RECT at;
        GetWindowRect(graph, &at);
        places.push_back(at);
        UnionRect(&all, &all, &at);
    }
    // One screenshot of the area around all the graphs, taken once the screen stops changing,
    // together with each graph's screen rectangle in ShownGraphs order.
    return {ScreenOnceStill(all), places};
}

void WindowLifecycleTest::NewWindowShowsTheSameGraphs() {
    OpenCopyOf(subject_.sample);
    std::vector<HWND> graphs = ShownGraphs();
    ASSERT_FALSE(graphs.empty()) << "the window shows no graph";
    // An edit, so that no graph of the first window shows its defaults.
    ChooseGraphY1(graphs[0], kChosenY1Item);
    const auto [first, firstPlaces] = ShownGraphPixels();
    NewWindow();
    const auto [second, secondPlaces] = ShownGraphPixels();
    // The new window must show as many graphs, at the same screen rectangles, drawn identically.
    ASSERT_EQ(firstPlaces.size(), secondPlaces.size()) << "the new window shows another number of graphs";
    for (size_t i = 0; i < firstPlaces.size(); ++i) {
        ASSERT_TRUE(EqualRect(&firstPlaces[i], &secondPlaces[i])) << "graph " << i << " lies elsewhere";
        EXPECT_EQ(0, ChangedPixels(first, second, firstPlaces[i]))
            << "graph " << i + 1 << " from the top of the new window shows other than the first window's";
    }
    EXPECT_EQ(nullptr, BoxShown()) << UnexpectedBoxes();
}

void WindowLifecycleTest::PrintAndSaveKeepTheGraphsOnceTheFirstWindowCloses() {
    const std::string path = OpenCopyOf(subject_.sample);
    const std::string opened = FileText(path);
    ASSERT_TRUE(RunUntilThePaneShowsIt("sr"));
    // Printed to PDF from window 1, while it is the only window.
    const std::string before = PrintPages(subject_.printedPages, kPaperA4, "first-window").pdf;
    NewWindow();
    ActivateWindow(1);
    CloseActiveWindow();
    // The same pages, printed from window 2 once window 1 has closed.
    const std::string after = PrintPages(subject_.printedPages, kPaperA4, "remaining-window").pdf;
    // The pages as pictures: a graph's texts are drawn as lines, which a
    // PDF's text does not hold.
    for (int page = 1; page <= subject_.printedPages; ++page) {
        // Both sides are rendered at kComparedDpi, so their sizes must agree before pixels are
        // counted.
        const Pixels first = PdfPagePixels(before, page, kComparedDpi);
        const Pixels remaining = PdfPagePixels(after, page, kComparedDpi);
        ASSERT_EQ(first.width(), remaining.width());
        ASSERT_EQ(first.height(), remaining.height());
        const RECT whole = {0, 0, first.width(), first.height()};
        EXPECT_EQ(0, ChangedPixels(first, remaining, whole))
            << "page " << page << " printed from the remaining window differs from the first window's";
    }

    // Compared by write time, since the saved text may equal the opened text.
    const ULONGLONG written = LastWritten(path);
    ChooseMenu("fs");
    WaitUntil([&] { return LastWritten(path) != written; }, "the document saved");
    Step("saved");
    // No graph was edited, so the blocks must match the file as opened.
    EXPECT_EQ(ChartBlocks(opened), ChartBlocks(FileText(path))) << "closing a window changed the saved graphs";
    EXPECT_EQ(nullptr, BoxShown()) << UnexpectedBoxes();
}

}  // namespace testing_harness
