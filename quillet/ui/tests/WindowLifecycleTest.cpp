// Quillet.exe as it ships, with the windows of a vehicle made and closed as
// a person makes and closes them: a second window on the vehicle, either
// window closed, a print preview, the time slip, a sweep, a graph's
// property sheet; and the commands that reach the vehicle through its views
// in each.
#include <gtest/gtest.h>

#include "WindowLifecycle.h"

namespace {

using namespace testing_harness;

const LifecycleProgram kQuillet = {
    "Quillet",                                                               // name
    "data/powerglide-eighth.qlt",                                            // sample
    5,                                                                       // printedPages
    2,                                                                       // tablePage
    {"Vehicle Performance - 1/8 Mile", "Track Data", "Engine Power Curve"},  // tableHeads
    3,                                                                       // graphPlaces
    1,                                                                       // shownGraphPlace
    "feo",                                                                   // exportMenu
    "Export for the Quillet DOS 2.8.7 Program",                              // exportCaption
    "exported.qlt",                                                          // exportName
    "KOVA/02.08.07/",                                                        // exportStart
    "Best ET",                                                               // quickPreset
    {1874, 1891, 1903},                                                      // quickControls
    "1/8 Mile TimeSlip",                                                     // timeSlipCaption
};

class QuilletWindowLifecycleTest : public WindowLifecycleTest {
protected:
    QuilletWindowLifecycleTest() : WindowLifecycleTest(kQuillet) {}
};

// Window > New Window on the vehicle: the new window shows its graphs and
// tables and runs like the first.
TEST_F(QuilletWindowLifecycleTest, NewWindowShowsAndWorksLikeTheFirst) {
    OpenCopyOf(kQuillet.sample);
    NewWindow();
    ASSERT_TRUE(Program().Running()) << UnexpectedBoxes();
    EXPECT_EQ(2u, ShownGraphs().size());
    RunAndExpectGraphAndTable("sr");
    EXPECT_EQ(nullptr, BoxShown()) << UnexpectedBoxes();
}

// File > Print Preview from a second window, then Close: both windows keep
// their names in the title, on their tabs and in the Window menu (checked
// at each step).
TEST_F(QuilletWindowLifecycleTest, PreviewFromASecondWindowKeepsTheWindowsNames) {
    OpenCopyOf(kQuillet.sample);
    NewWindow();
    EXPECT_EQ(5, PageThroughPreviewAndClose(StartPreview()));
}

// File > Print Preview from a second window shows in that window, which
// stays in front, and Close returns to it; the first window is left as it was.
TEST_F(QuilletWindowLifecycleTest, PreviewStaysInTheWindowItWasAskedFrom) { PreviewStaysInTheWindowItWasAskedFrom(); }

// Tools > Time Slip while the vehicle is in print preview, and the time
// slip open while a window in print preview comes to the front again: the
// slip shows the previewed vehicle, an eighth mile.
TEST_F(QuilletWindowLifecycleTest, TimeSlipDuringAPrintPreviewShowsThePreviewedVehicle) {
    OpenCopyOf(kQuillet.sample);
    HWND next = StartPreview();
    ASSERT_NE(nullptr, next);
    ChooseMenu("tt");
    EXPECT_TRUE(WaitUntil([&] { return TimeSlip() != nullptr; }, "the eighth-mile time slip"));
    EXPECT_EQ(5, PageThroughPreviewAndClose(next));

    NewWindow();
    ActivateWindow(1);
    next = StartPreview();
    ASSERT_NE(nullptr, next);
    ActivateWindow(2);
    ActivateWindow(1);
    EXPECT_TRUE(WaitUntil([&] { return TimeSlip() != nullptr; }, "the eighth-mile time slip"));
    EXPECT_EQ(5, PageThroughPreviewAndClose(next));
}

// Reset All in the graphs whose places show combination curves (the
// right pane's two): each takes its place's curves in combination mode.
TEST_F(QuilletWindowLifecycleTest, ResetAllOfTheCombinationGraphs) {
    const std::vector<HWND> graphs = ShownGraphs();
    ASSERT_EQ(2u, graphs.size());
    for (HWND graph : graphs) {
        ResetAllAndOk(OpenGraphProperties(graph));
        ASSERT_TRUE(Program().Running()) << UnexpectedBoxes();
    }
}

// File > Save As onto a file that exists asks before replacing it: "No"
// keeps the file and the dialog, "Yes" replaces the file.
TEST_F(QuilletWindowLifecycleTest, SaveAsOntoAnExistingFileAsksBeforeReplacingIt) { SaveAsOntoAnExistingFile(); }

// Save As, and the first Save, of a new vehicle onto the file another
// window holds are refused: nothing is written, no two windows share a name.
TEST_F(QuilletWindowLifecycleTest, SavingOntoTheFileAnotherWindowHoldsIsRefused) {
    SaveOntoTheFileAnotherDocumentHolds();
}

// The same under a second drive letter to the file's folder, as a mapped
// drive gives: the file is known by itself, not by the name typed.
TEST_F(QuilletWindowLifecycleTest, SavingOntoTheFileAnotherWindowHoldsUnderASecondDriveLetterIsRefused) {
    SaveOntoTheFileAnotherDocumentHolds(HeldFileName::kSecondDrive);
}

// File > Export's older program file proposes the vehicle's own file: the
// export is refused and the file keeps its bytes.
TEST_F(QuilletWindowLifecycleTest, ExportOntoTheDocumentsOwnFileIsRefused) {
    ExportOntoTheDocumentsOwnFileIsRefused();
}

// The export onto the file another window holds, named through a second
// drive letter, is refused.
TEST_F(QuilletWindowLifecycleTest, ExportOntoTheFileAnotherWindowHoldsIsRefused) {
    ExportOntoTheFileAnotherWindowHoldsIsRefused();
}

// The export onto a file no window holds asks before replacing it, as
// before, and writes the record.
TEST_F(QuilletWindowLifecycleTest, ExportOntoAFileNoDocumentHoldsAsksAndReplacesIt) {
    ExportOntoAFileNoDocumentHoldsAsksAndReplacesIt();
}

// File > Open of the file another window holds, by its own name and under a
// second drive letter, brings that window to the front and opens no second
// vehicle.
TEST_F(QuilletWindowLifecycleTest, OpeningTheFileAnotherWindowHoldsBringsThatWindowForward) {
    OpenTheFileAnotherDocumentHolds();
}

// Window > New Window shows the graphs the first window shows.
TEST_F(QuilletWindowLifecycleTest, NewWindowShowsTheGraphsOfTheFirst) { NewWindowShowsTheSameGraphs(); }

// Closing the first of two windows changes neither the printout nor the
// graphs the saved file keeps.
TEST_F(QuilletWindowLifecycleTest, PrintAndSaveKeepTheGraphsOnceTheFirstWindowCloses) {
    PrintAndSaveKeepTheGraphsOnceTheFirstWindowCloses();
}

// The table of windows and commands.
class QuilletWindowsAndCommandsTest : public QuilletWindowLifecycleTest,
                                      public ::testing::WithParamInterface<WindowSituation> {};

TEST_P(QuilletWindowsAndCommandsTest, EveryCommandReachesTheVehicle) {
    EnterSituation(GetParam());
    GiveEveryCommand();
}

TEST_P(QuilletWindowsAndCommandsTest, PrintPrintsEveryPage) {
    EnterSituation(GetParam());
    ChooseMenu("sr");
    PrintEveryPage();
}

INSTANTIATE_TEST_SUITE_P(Windows, QuilletWindowsAndCommandsTest,
                         ::testing::Values(WindowSituation::kSecondWindow,
                                           WindowSituation::kFirstClosed,
                                           WindowSituation::kSecondClosed,
                                           WindowSituation::kPreviewShown,
                                           WindowSituation::kTimeSlip, WindowSituation::kAfterSweep,
                                           WindowSituation::kPropertySheet),
                         WindowSituationName);

}  // namespace
