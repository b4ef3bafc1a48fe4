// Torvane.exe as it ships, started as its own process and used through its
// menus, the real file and print dialogs and clicks; what it shows is read
// from its windows, the screen, the files it writes and the printed PDF.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BellWatch.h"
#include "ProgramDriver.h"
#include "ShippedProgramTest.h"

namespace {

using namespace testing_harness;

const char kEngine[] = "data/chevy350.tvn";

// Controls of the Quick Iterator.
const QuickIteratorControls kQuickControls = {2219, 2211, 2224};
const int kIncreaseUnit = 2227;

// Items of the View menu that choose the colour schemes.
const int kViewWindowsColours = 3, kViewTorvaneColours = 4;

// Controls of the compression calculator, the airflow calculator and the
// airflow dialog.
const int kPistonPicture = 1539;
const int kKnownDrop = 1636, kKnownFlow = 1633, kKnownDropInMercury = 1653, kTwoBarrel = 1629, kCalculatedFlow = 1651;
const int kFlowDescription = 1251, kFlowFileName = 1325, kFirstIntakeFlow = 1274;

// Controls of the Zuv Oradizov dialog and its Run/Results page.
const SweepDialogControls kSweepControls = {1864, 1867, 1391, 1884, 2141};

// Controls of the engine form.
const int kFormShortBlock = 1014, kFormBore = 1022;
const int kFormLobeCentreline = 1082;
const int kFormValveOverlap = 1198;
const int kFormIntakeCentreline = 1080, kFormExhaustCentreline = 1208;

// Controls of the cam manager's search page.
const int kSearchFolder = 1813;

// The printout: six pages; the results table on page 3 and the pro-data
// table on page 4, each with every column head.
const int kPrintedPages = 6;
const std::vector<std::string> kResultsTableHeads = {"Engine", "RPM",  "Power", "(Fly)",    "Torque",
                                                     "Int Man", "Vol", "Eff %", "BMEP", "Pressure"};
const std::vector<std::string> kProDataTableHeads = {"Indicated", "Frictional", "Pumping", "Mech.",
                                                     "Induction", "Airflow",    "Piston",  "Force",
                                                     "Speed",     "IMEP",       "FMEP",    "PMEP"};

class ShippedTorvaneTest : public ShippedProgramTest {
protected:
    ShippedTorvaneTest() : ShippedProgramTest("Torvane") {}
};

// The printout on each paper, chosen in File > Print Setup as a person
// chooses it.
class ShippedTorvanePrintTest : public ShippedTorvaneTest, public ::testing::WithParamInterface<const Paper*> {};

TEST_F(ShippedTorvaneTest, StartsWithOneNewEngine) {
    EXPECT_EQ("Torvane - Torvane1 - [Torvane1]", Program().Title());
    EXPECT_EQ(nullptr, BoxShown()) << UnexpectedBoxes();
}

TEST_F(ShippedTorvaneTest, OpenRunPrintSaveAsAndReopen) {
    OpenCopyOf(kEngine);

    // Simulation > Run draws the curves in the graph and fills the table.
    RunAndExpectGraphAndTable("sr");

    // File > Print on the PDF printer's own paper, A4: six pages, the
    // form's every line on page 1 and the results on page 3.
    const std::vector<std::string> pages = PrintPages(kPrintedPages, kPaperA4);
    ASSERT_EQ(6u, pages.size());
    ExpectFormOnPage(pages[0]);
    for (const char* rpm : {"2000", "6500", "11000"})
        EXPECT_NE(std::string::npos, pages[2].find(rpm)) << "the results page lacks the row of " << rpm << " rpm";

    SaveAsCloseAndReopen(".tvn");
    ExitAtOnce();
}

// Every line of the form on page 1 and every column of both tables on
// pages 3 and 4, all inside the chosen paper.
TEST_P(ShippedTorvanePrintTest, EveryLineAndColumnPrintsInsideThePaper) {
    const Paper& paper = *GetParam();
    OpenCopyOf(kEngine);
    ChooseMenu("sr");
    Step("run");
    ChoosePaper(paper);
    const std::vector<std::string> pages = PrintPages(kPrintedPages, paper);
    ASSERT_EQ(6u, pages.size());
    ExpectFormOnPage(pages[0]);
    for (const char* line : {"Valve Overlap:", "True ECA:", "Exhaust System:"})
        EXPECT_NE(std::string::npos, pages[0].find(line)) << "page 1 lacks \"" << line << "\"";
    std::vector<std::string> results = kResultsTableHeads;
    results.push_back("11000");
    ExpectTextsOnPage(pages[2], results, "the results table lacks");
    ExpectTextsOnPage(pages[3], kProDataTableHeads, "the pro-data table lacks");
}

INSTANTIATE_TEST_SUITE_P(Papers, ShippedTorvanePrintTest, ::testing::Values(&kPaperA4, &kPaperLetter),
                         PaperParamName);

// The form's field editor refuses a number followed by other text as it
// refuses text that is no number: the editor stays open and the field keeps
// its value.
TEST_F(ShippedTorvaneTest, TheFieldEditorRefusesTextThatIsNotANumber) {
    OpenCopyOf(kEngine);
    const std::string bore = FormText(kFormBore);
    ASSERT_EQ("4.000 in", bore);
    for (const char* typed : {"abc", "4.1xyz", "4.1 5"}) {
        SCOPED_TRACE(typed);
        HWND editor = OpenFieldEditor(kFormBore);
        if (editor == nullptr) return;
        TapKey(VK_END);
        TapChord({VK_SHIFT}, VK_HOME);
        TypeKeys(typed);
        TapKey(VK_RETURN);
        Program().Settle();
        Step(std::string("typed ") + typed, {editor});
        EXPECT_TRUE(IsWindow(editor) && IsWindowVisible(editor)) << "the editor took \"" << typed << "\"";
        TapKey(VK_ESCAPE);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(editor) || !IsWindowVisible(editor); }, "the editor to close"));
        EXPECT_EQ(bore, FormText(kFormBore));
    }
}

// Tools > Cam Math and "Apply" with nothing typed: the cam stays exactly as
// it was, every event and angle the form shows included.
TEST_F(ShippedTorvaneTest, CamMathApplyWithNothingTypedKeepsTheCam) {
    OpenCopyOf(kEngine);
    const int shown[] = {kFormLobeCentreline, kFormValveOverlap, kFormIntakeCentreline, kFormExhaustCentreline};
    std::vector<std::string> before;
    for (int id : shown) before.push_back(FormText(id));
    ChooseMenu("tc");
    HWND dialog = Program().WaitForWindow("Cam Math Calculator");
    ASSERT_NE(nullptr, dialog) << UnexpectedBoxes();
    Step("cam math", {dialog});
    ClickDialogButton(dialog, "Apply");
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, "the calculator to close"));
    Step("applied");
    std::vector<std::string> after;
    for (int id : shown) after.push_back(FormText(id));
    EXPECT_EQ(before, after);
}

// The cam manager's search of its default folder, which a fresh
// installation does not have: the message names the folder.
TEST_F(ShippedTorvaneTest, TheCamSearchNamesAFolderItCannotSearch) {
    OpenCopyOf(kEngine);
    ChooseMenu("tm");
    HWND dialog = Program().WaitForWindow("Torvane Cam Manager");
    ASSERT_NE(nullptr, dialog) << UnexpectedBoxes();
    Program().Settle();
    ShowSheetPage(dialog, 2);
    HWND search = FindDescendant(dialog, "Button", "Search");
    ASSERT_TRUE(WaitUntil([&] { return search != nullptr && IsWindowVisible(search); }, "the search page"));
    const std::string folder = WindowTextOf(GetDlgItem(GetParent(search), kSearchFolder));
    EXPECT_NE(std::string::npos, folder.find("\\CamFiles (.CAM)")) << folder;
    Step("search page", {dialog});
    ClickWindow(search);
    const ShownBox error = ExpectBox("Error");
    Step("search refused", {dialog, error.wnd});
    EXPECT_NE(std::string::npos, error.text.find(folder)) << error.Describe();
    ClickButton(error, "OK");
    ClickDialogButton(dialog, "Cancel");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, "the cam manager to close"));
}

TEST_F(ShippedTorvaneTest, ExitWithUnsavedChangesAsksAndSaves) {
    const std::string path = OpenCopyOf(kEngine);
    // The short block's name, edited in place: Enter opens its editor, a
    // new name and Enter again.
    HWND editor = OpenFieldEditor(kFormShortBlock);
    if (editor == nullptr) return;
    EXPECT_EQ("", WindowTextOf(editor)) << "the field editor is not the in-place one: "
                                        << DescribeShownBox(editor).Describe();
    TypeIntoFieldEditor(editor, "Test block");
    TapKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return FormText(kFormShortBlock) == "Test block"; }, "the form to show the new name"));
    Step("edited");

    ChooseMenu("fx");
    ShownBox ask = ExpectBox("Torvane");
    EXPECT_NE(std::string::npos, ask.text.find("Save changes")) << ask.Describe();
    ClickButton(ask, "&Yes");
    // The engine has not been run since it changed: saving it without
    // results is confirmed.
    ShownBox warning = ExpectBox("Warning!");
    EXPECT_NE(std::string::npos, warning.text.find("Simulation results are missing")) << warning.Describe();
    ClickButton(warning, "OK");
    EXPECT_EQ(0u, Program().WaitForExit(20000)) << UnexpectedBoxes();
    EXPECT_NE(std::string::npos, FileText(path).find("Test block")) << "the change was not saved";
}


// The engine form in its 450-pixel pane: every control and panel whole, in
// both colour schemes.
TEST_F(ShippedTorvaneTest, TheFormFitsItsPaneInBothColourSchemes) {
    OpenCopyOf(kEngine);
    ExpectFormFitsItsPane({kViewWindowsColours, kViewTorvaneColours}, {"Air Flow", "CR Calc", "Cam Mgr"});
}

// The form's "CR Calc" opens the compression calculator, whose picture
// follows the piston type.
TEST_F(ShippedTorvaneTest, CrCalcOpensTheCalculatorWithThePictureOfThePiston) {
    OpenCopyOf(kEngine);
    HWND dialog = OpenFromFormButton("CR Calc", "Compression Ratio Calculator");
    ASSERT_NE(nullptr, dialog);
    Step("compression calculator", {dialog});
    HWND picture = GetDlgItem(dialog, kPistonPicture);
    ASSERT_NE(nullptr, picture);
    RECT area;
    GetWindowRect(picture, &area);
    // Only the domed piston's picture shows the liquid measured above it.
    const unsigned liquid = 0x60A0FF;
    const Pixels flatTop = CaptureScreen();
    EXPECT_EQ(0, flatTop.Count(liquid, &area));
    ClickDialogButton(dialog, "Piston - Has Dome, Dish, or Valve Reliefs");
    Step("domed piston", {dialog});
    const Pixels domed = CaptureScreen();
    EXPECT_GT(domed.Count(liquid, &area), 1000);
    EXPECT_GT(ChangedPixels(flatTop, domed, area), 1000);
    ClickDialogButton(dialog, "Piston - Flattop, Without Valve Reliefs");
    Step("flat-top piston", {dialog});
    EXPECT_EQ(0, CaptureScreen().Count(liquid, &area));
    ClickDialogButton(dialog, "Cancel");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, "the calculator to close"));
}

// Tools > Airflow Math: a decimal comma enters a point, letters are refused
// with a beep, and 500 cfm at 1.5 inHg rates 707.1 cfm on the 2-barrel
// standard.
TEST_F(ShippedTorvaneTest, TheAirflowCalculatorTakesADecimalCommaAndRatesTheFlow) {
    OpenCopyOf(kEngine);
    ChooseMenu("ta");
    HWND dialog = Program().WaitForWindow("Airflow Math Calculator");
    ASSERT_NE(nullptr, dialog) << UnexpectedBoxes();
    Program().BringToFront(dialog);
    ClickWindow(GetDlgItem(dialog, kKnownDropInMercury));
    TypeOver(GetDlgItem(dialog, kKnownDrop), "1,5");
    TapKey(VK_TAB);
    EXPECT_TRUE(WaitUntil([&] { return WindowTextOf(GetDlgItem(dialog, kKnownDrop)) == "1.5"; },
                          "the decimal comma shown as a point"));

    // The bells of the display: other test programs may ring some too, so
    // three letters must give at least three.
    const BellWatch bells;
    ASSERT_EQ("", bells.Failure());
    TypeOver(GetDlgItem(dialog, kKnownFlow), "5xyz00");
    ClickWindow(GetDlgItem(dialog, kTwoBarrel));
    Step("airflow calculator", {dialog});
    EXPECT_GE(bells.WaitFor(3), 3) << "the letters did not beep";
    EXPECT_EQ("500", WindowTextOf(GetDlgItem(dialog, kKnownFlow)));
    EXPECT_EQ("1.5", WindowTextOf(GetDlgItem(dialog, kKnownDrop)));
    EXPECT_EQ("707.1", WindowTextOf(GetDlgItem(dialog, kCalculatedFlow)));
    ClickDialogButton(dialog, "Cancel");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, "the calculator to close"));
}

// The airflow dialog from the form's "Air Flow": data saved as a file, then
// a flow changed by less than its shown decimals no longer match the file.
TEST_F(ShippedTorvaneTest, AChangeFinerThanTheShownDecimalsPartsTheFlowDataFromTheirFile) {
    OpenCopyOf(kEngine);
    HWND dialog = OpenFromFormButton("Air Flow", "Cylinder Head Airflow Data");
    ASSERT_NE(nullptr, dialog);
    Program().BringToFront(dialog);
    TypeOver(GetDlgItem(dialog, kFlowDescription), "Bench Head");
    ClickDialogButton(dialog, "Save &As...");
    AnswerFileDialog("Save As", ScratchPath("bench.flw"));
    EXPECT_TRUE(WaitUntil([&] { return WindowTextOf(GetDlgItem(dialog, kFlowFileName)).find("bench.flw") !=
                                       std::string::npos; },
                          "the flow data's file name"));
    HWND flow = GetDlgItem(dialog, kFirstIntakeFlow);
    const std::string shown = WindowTextOf(flow);
    TypeOver(flow, shown + "4");
    ClickWindow(GetDlgItem(dialog, kFlowDescription));
    Step("flow changed", {dialog});
    ClickDialogButton(dialog, "OK");
    ShownBox warning = ExpectBox("Important!");
    EXPECT_NE(std::string::npos, warning.text.find("Flow Data has been modified")) << warning.Describe();
    ClickButton(warning, "Cancel");
    ClickDialogButton(dialog, "Cancel");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, "the airflow dialog to close"));
}

// Tools > Quick Iterator, "Best HP" of the cam timing: runs both phases to the
// end and reports the gain; the result does not depend on whether the engine
// was run before. "Save" opens the best engine as a new document.
TEST_F(ShippedTorvaneTest, QuickIteratorSavesTheBestCamAsANewEngine) {
    OpenCopyOf(kEngine);
    // From the engine as opened, never run.
    auto [first, gainUnrun] = RunQuickIterator("Best HP", kQuickControls, "quick sweep of an engine not run");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("hp", WindowTextOf(GetDlgItem(first, kIncreaseUnit)));
    ClickDialogButton(first, "Close");
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(first); }, "the Quick Iterator to close"));

    // The same sweep after Simulation > Run.
    ChooseMenu("sr");
    Step("run");
    auto [second, gainRun] = RunQuickIterator("Best HP", kQuickControls, "quick sweep of the run engine");
    ASSERT_NE(nullptr, second);
    EXPECT_FALSE(gainRun.empty());
    EXPECT_EQ(gainRun, gainUnrun) << "the gain depends on whether the engine was run first";
    // A cam change gains some tens of hp over the engine's own power, not
    // the whole of it.
    const double gain = std::atof(gainRun.c_str());
    EXPECT_GT(gain, 0.0);
    EXPECT_LT(gain, 100.0);

    ClickDialogButton(second, "Save");
    WaitUntil([&] { return Program().Title().find("[Best") != std::string::npos; },
              "the best engine to open as a new document");
    Step("best engine opened");
}


// Tools > Zuv Oradizov: a single-phase cam timing sweep run from its
// Run/Results page to the end, against the engine's own power; the first
// "Save" box and Save open that result as a new engine.
TEST_F(ShippedTorvaneTest, ZuvOradizovRunsACamSweepAndSavesAResult) {
    OpenCopyOf(kEngine);
    ChooseMenu("tz");
    HWND dialog = Program().WaitForWindow("Zuv Oradizov");
    ASSERT_NE(nullptr, dialog) << UnexpectedBoxes();
    Program().Settle();
    // The valve events swept in a single phase; Run/Results is the last of
    // five pages.
    const std::string baseline = RunSingleSweepAndSaveFirst(dialog, kSweepControls, "625", 4);
    EXPECT_GT(std::atof(baseline.c_str()), 100.0) << "the baseline is not the engine's own power: " << baseline;
}

}  // namespace
