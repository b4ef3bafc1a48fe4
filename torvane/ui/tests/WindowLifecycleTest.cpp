// Torvane.exe as it ships, with the windows of an engine made and closed as
// a person makes and closes them: a second window on the engine, either
// window closed, a print preview, a sweep, a graph's property sheet; and the
// commands that reach the engine through its views in each.
#include <gtest/gtest.h>

#include "WindowLifecycle.h"

namespace {

using namespace testing_harness;

const LifecycleProgram kTorvane = {
    "Torvane",            // name
    "data/chevy350.tvn",  // sample
    6,                    // printedPages
    3,                    // tablePage
    {"CALCULATED POWER AND ENGINE PRESSURES", "Engine", "RPM", "Torque", "BMEP",
     "11000"},                                   // tableHeads
    2,                                           // graphPlaces
    1,                                           // shownGraphPlace
    "feo",                                       // exportMenu
    "Export Engine to the Older Game Programs",  // exportCaption
    "exported.tvn",                              // exportName
    "KMRQ/02.08.07/M ",                          // exportStart
    "Best HP",                                   // quickPreset
    {2219, 2211, 2224},                          // quickControls
    nullptr,                                     // timeSlipCaption
};

class TorvaneWindowLifecycleTest : public WindowLifecycleTest {
protected:
    TorvaneWindowLifecycleTest() : WindowLifecycleTest(kTorvane) {}

    // A second window on the opened engine, then the first one closed
    // through the Window menu and Ctrl+F4, as the user meets it.
    void CloseTheFirstOfTwoWindows() {
        OpenCopyOf(kTorvane.sample);
        NewWindow();
        ActivateWindow(1);
        CloseActiveWindow();
    }
};

// The print preview of the window that remains once the first closed shows
// all six pages: the tables and graphs are the remaining window's.
TEST_F(TorvaneWindowLifecycleTest, PrintPreviewAfterTheFirstWindowClosedShowsEveryPage) {
    CloseTheFirstOfTwoWindows();
    HWND next = StartPreview();
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(6, PageThroughPreviewAndClose(next));
    EXPECT_TRUE(Program().Running()) << UnexpectedBoxes();
}

// File > Print Preview from a second window shows in that window, which
// stays in front, and Close returns to it; the first window is left as it was.
TEST_F(TorvaneWindowLifecycleTest, PreviewStaysInTheWindowItWasAskedFrom) { PreviewStaysInTheWindowItWasAskedFrom(); }

// File > Print from the window that remains prints all six pages.
TEST_F(TorvaneWindowLifecycleTest, PrintAfterTheFirstWindowClosedPrintsEveryPage) {
    CloseTheFirstOfTwoWindows();
    ChooseMenu("sr");
    PrintEveryPage();
}

// Reset All in the graph of a new window, and again once the first window
// closed: the graph takes its defaults like the first window's graph.
TEST_F(TorvaneWindowLifecycleTest, ResetAllInTheNewWindowsGraph) {
    OpenCopyOf(kTorvane.sample);
    NewWindow();
    std::vector<HWND> graphs = ShownGraphs();
    ASSERT_FALSE(graphs.empty());
    ResetAllAndOk(OpenGraphProperties(graphs[0]));
    ASSERT_TRUE(Program().Running()) << UnexpectedBoxes();
    ActivateWindow(1);
    CloseActiveWindow();
    graphs = ShownGraphs();
    ASSERT_FALSE(graphs.empty());
    ResetAllAndOk(OpenGraphProperties(graphs[0]));
    EXPECT_TRUE(Program().Running()) << UnexpectedBoxes();
}

// A graph edit in the window that remains is saved, as it is without a
// second window.
TEST_F(TorvaneWindowLifecycleTest, GraphEditInTheRemainingWindowIsSaved) {
    const std::string path = OpenCopyOf(kTorvane.sample);
    NewWindow();
    ActivateWindow(1);
    CloseActiveWindow();
    const std::vector<HWND> graphs = ShownGraphs();
    ASSERT_FALSE(graphs.empty());
    ChooseGraphY1(graphs[0], 2);  // "Torque"
    ChooseMenu("sr");
    ChooseMenu("fs");
    WaitUntil([&] { return Y1Line(ChartBlocks(FileText(path))[1]) == "3 2"; },
              "the saved graph's Y1 data");
}

// File > Save As onto a file that exists asks before replacing it: "No"
// keeps the file and the dialog, "Yes" replaces the file.
TEST_F(TorvaneWindowLifecycleTest, SaveAsOntoAnExistingFileAsksBeforeReplacingIt) { SaveAsOntoAnExistingFile(); }

// Save As, and the first Save, of a new engine onto the file another
// window holds are refused: nothing is written, no two windows share a name.
TEST_F(TorvaneWindowLifecycleTest, SavingOntoTheFileAnotherWindowHoldsIsRefused) {
    SaveOntoTheFileAnotherDocumentHolds();
}

// The same under a second drive letter to the file's folder, as a mapped
// drive gives: the file is known by itself, not by the name typed.
TEST_F(TorvaneWindowLifecycleTest, SavingOntoTheFileAnotherWindowHoldsUnderASecondDriveLetterIsRefused) {
    SaveOntoTheFileAnotherDocumentHolds(HeldFileName::kSecondDrive);
}

// File > Export's older program file proposes the engine's own file: the
// export is refused and the file keeps its bytes.
TEST_F(TorvaneWindowLifecycleTest, ExportOntoTheDocumentsOwnFileIsRefused) {
    ExportOntoTheDocumentsOwnFileIsRefused();
}

// The export onto the file another window holds, named through a second
// drive letter, is refused.
TEST_F(TorvaneWindowLifecycleTest, ExportOntoTheFileAnotherWindowHoldsIsRefused) {
    ExportOntoTheFileAnotherWindowHoldsIsRefused();
}

// The export onto a file no window holds asks before replacing it, as
// before, and writes the record.
TEST_F(TorvaneWindowLifecycleTest, ExportOntoAFileNoDocumentHoldsAsksAndReplacesIt) {
    ExportOntoAFileNoDocumentHoldsAsksAndReplacesIt();
}

// File > Open of the file another window holds, by its own name and under a
// second drive letter, brings that window to the front and opens no second
// engine.
TEST_F(TorvaneWindowLifecycleTest, OpeningTheFileAnotherWindowHoldsBringsThatWindowForward) {
    OpenTheFileAnotherDocumentHolds();
}

// Window > New Window shows the graphs the first window shows.
TEST_F(TorvaneWindowLifecycleTest, NewWindowShowsTheGraphsOfTheFirst) { NewWindowShowsTheSameGraphs(); }

// Closing the first of two windows changes neither the printout nor the
// graphs the saved file keeps.
TEST_F(TorvaneWindowLifecycleTest, PrintAndSaveKeepTheGraphsOnceTheFirstWindowCloses) {
    PrintAndSaveKeepTheGraphsOnceTheFirstWindowCloses();
}

// The table of windows and commands.
class TorvaneWindowsAndCommandsTest : public TorvaneWindowLifecycleTest,
                                      public ::testing::WithParamInterface<WindowSituation> {};

TEST_P(TorvaneWindowsAndCommandsTest, EveryCommandReachesTheEngine) {
    EnterSituation(GetParam());
    GiveEveryCommand();
}

TEST_P(TorvaneWindowsAndCommandsTest, PrintPrintsEveryPage) {
    EnterSituation(GetParam());
    ChooseMenu("sr");
    PrintEveryPage();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TorvaneWindowsAndCommandsTest,
    ::testing::Values(WindowSituation::kSecondWindow, WindowSituation::kFirstClosed,
                      WindowSituation::kSecondClosed, WindowSituation::kPreviewShown,
                      WindowSituation::kAfterSweep, WindowSituation::kPropertySheet),
    WindowSituationName);

}  // namespace
