// Torvane.exe as it ships, started as its own process and used through its
// menus, the real file and print dialogs and clicks; what it shows is read
// from its windows, the screen, the files it writes and the printed PDF.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "BellWatch.h"
#include "ProgramProcess.h"
#include "ShippedProgramTest.h"
#include "torvane/document/TorvaneDoc.h"
#include "torvane/document/tests/TorvaneDocTestSupport.h"

namespace {

using namespace testing_harness;

const char kEngine[] = "data/chevy350.tvn";

// Controls of the Quick Iterator.
const QuickIteratorControls kQuickControls = {2219, 2211, 2224};
const int kIncreaseUnit = 2227;
// Half the last digit of the gain the Quick Iterator shows, and of the
// Zuv Oradizov's baseline.
const double kShownGainTolerance = 0.05;
const double kShownBaselineTolerance = 0.05;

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
const int kSearchFolder = 1813, kSearchMatches = 1795;

// The printout: six pages; the results table on page 3 and the pro-data
// table on page 4, each with every column head.
const int kPrintedPages = 6;
const std::vector<std::string> kResultsTableHeads = {"Engine", "RPM",  "Power", "(Fly)",    "Torque",
                                                     "Int Man", "Vol", "Eff %", "BMEP", "Pressure"};
const std::vector<std::string> kProDataTableHeads = {"Indicated", "Frictional", "Pumping", "Mech.",
                                                     "Induction", "Airflow",    "Piston",  "Force",
                                                     "Speed",     "IMEP",       "FMEP",    "PMEP"};

// The peak of an engine's power curve and the rpm it is at.
struct PowerPeak {
    double power;  // hp
    int rpm;
};

std::ostream& operator<<(std::ostream& out, const PowerPeak& peak) {
    return out << peak.power << " hp at " << peak.rpm << " rpm";
}

// The engine file (a Windows path) run in this process as Simulation > Run
// runs it in the program: the peak of the power curve (NaN when the file
// cannot be read or run).
PowerPeak PeakOfRunInProcess(const std::string& path) {
    const torvane::TestDocHost noDialogs;
    auto doc = std::make_unique<torvane::CTorvaneDoc>();
    if (!doc->OnOpenDocument(path.c_str()) || !doc->RunSimulation(true, true)) {
        ADD_FAILURE() << "could not open and run " << path;
        return {std::nan(""), 0};
    }
    const float* rpm = doc->GetCurve(torvane::kCurveRpm);
    const float* power = doc->GetCurve(torvane::kCurvePower);
    int peak = 0;
    for (int i = 1; i < torvane::kResultPointCount; ++i)
        if (power[i] > power[peak]) peak = i;
    return {power[peak], static_cast<int>(std::lround(rpm[peak]))};
}

// The peak of the power column of the results table as printed (the page's
// laid-out text, a row a line: rpm, then power in whole hp); power -1 when
// the page has no row.
PowerPeak PeakOfPrintedTable(const std::string& page) {
    PowerPeak peak = {-1.0, 0};
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream row(line);
        int rpm = 0;
        double power = 0.0;
        if (!(row >> rpm >> power) || rpm < 2000 || rpm > 11000 || rpm % 500 != 0) continue;
        if (power > peak.power) peak = {power, rpm};
    }
    return peak;
}

class ShippedTorvaneTest : public ShippedProgramTest {
protected:
    ShippedTorvaneTest() : ShippedProgramTest("Torvane") {}
};

// The printout on each paper, chosen in File > Print Setup as a person
// chooses it.
class ShippedTorvanePrintTest : public ShippedTorvaneTest, public ::testing::WithParamInterface<const Paper*> {};

// The new engine's window is maximised: its name stands once in the title,
// in brackets.
TEST_F(ShippedTorvaneTest, StartsWithOneNewEngine) {
    EXPECT_EQ("Torvane - [Torvane1]", Program().Title());
    EXPECT_EQ(nullptr, BoxShown()) << UnexpectedBoxes();
}

// Simulation > Run gives the results table of the same engine run here;
// the engine saved under a new name, opened again and run shows the same
// form and prints the same results table.
TEST_F(ShippedTorvaneTest, OpenRunPrintSaveAsAndReopen) {
    const std::string path = OpenCopyOf(kEngine);

    // Simulation > Run draws the curves in the graph and fills the table.
    RunAndExpectGraphAndTable("sr");

    // File > Print on the PDF printer's own paper, A4: six pages, the
    // form's every line on page 1 and the results on page 3, whose power
    // peaks where the engine's own run peaks.
    const PrintedPages printed = PrintPages(kPrintedPages, kPaperA4);
    ASSERT_EQ(6u, printed.drawn.size());
    ExpectFormOnPage(printed.drawn[0]);
    for (const char* rpm : {"2000", "6500", "11000"})
        EXPECT_NE(std::string::npos, printed.drawn[2].find(rpm)) << "the results page lacks the row of " << rpm << " rpm";
    const PowerPeak run = PeakOfRunInProcess(path);
    const PowerPeak shown = PeakOfPrintedTable(printed.laidOut[2]);
    EXPECT_EQ(std::lround(run.power), std::lround(shown.power)) << "the table's peak is " << shown << ", the run's " << run;
    EXPECT_EQ(run.rpm, shown.rpm) << "the table's peak is " << shown << ", the run's " << run;

    // The file keeps no results: the reopened engine is run again.
    const std::vector<std::string> form = ShownFormTexts(Program().Frame());
    SaveAsCloseAndReopen(".tvn");
    EXPECT_EQ(form, ShownFormTexts(Program().Frame())) << "the reopened engine's form differs";
    ChooseMenu("sr");
    const PrintedPages reopened = PrintPages(kPrintedPages, kPaperA4, "reopened");
    ASSERT_EQ(6u, reopened.laidOut.size());
    EXPECT_EQ(PageBody(printed.laidOut[2]), PageBody(reopened.laidOut[2]))
        << "the reopened engine's results table differs";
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
    const std::vector<std::string> pages = PrintPages(kPrintedPages, paper).drawn;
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

// A form field takes the focus as the pointer enters it, without a click,
// so that Enter then opens its editor.
TEST_F(ShippedTorvaneTest, AFieldTakesTheFocusAsThePointerEntersIt) {
    OpenCopyOf(kEngine);
    ExpectThePointerFocusesFields({kFormBore, kFormShortBlock});
}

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
        TypeIntoFieldEditor(editor, typed);
        TapKey(VK_RETURN);
        Program().Settle();
        Step(std::string("typed ") + typed, {editor});
        EXPECT_TRUE(IsWindow(editor) && IsWindowVisible(editor)) << "the editor took \"" << typed << "\"";
        // Escape closes the editor after the refused Enter (the keys are
        // taken in turn): the field still shows the old value, whichever
        // closed it.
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

// The cam manager's search of its default folder, the cam files' folder
// beside the program, as an installation makes it: the search runs through
// it and shows no box.
TEST_F(ShippedTorvaneTest, TheCamSearchSearchesItsDefaultFolder) {
    OpenCopyOf(kEngine);
    ChooseMenu("tm");
    HWND dialog = Program().WaitForWindow("Torvane Cam Manager");
    ASSERT_NE(nullptr, dialog) << UnexpectedBoxes();
    Program().Settle();
    ASSERT_TRUE(ShowSheetPage(dialog, 2));
    HWND search = FindDescendant(dialog, "Button", "Search");
    ASSERT_TRUE(WaitUntil([&] { return search != nullptr && IsWindowVisible(search); }, "the search page"));
    const std::string folder = WindowTextOf(GetDlgItem(GetParent(search), kSearchFolder));
    EXPECT_NE(std::string::npos, folder.find("\\CamFiles (.CAM)")) << folder;
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        << "no folder " << folder << " beside the program";
    // A cam file of this test's own in a folder below it: with no criteria
    // the search lists every cam file.
    const std::string own = folder + "\\" + RunTag();
    ASSERT_TRUE(CreateDirectoryA(own.c_str(), nullptr)) << own;
    const std::string cam = own + "\\found.cam";
    std::ofstream(cam) << "a cam file\n";
    Step("search page", {dialog});
    ClickControl(search, "the button \"Search\"");
    HWND matches = GetDlgItem(GetParent(search), kSearchMatches);
    EXPECT_TRUE(WaitUntil([&] { return WindowTextOf(matches) != "0"; }, "the search to find the cam file"));
    Step("searched", {dialog});
    EXPECT_EQ(nullptr, MessageBoxShown()) << UnexpectedBoxes();
    ClickDialogButton(dialog, "Cancel");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, "the cam manager to close"));
    DeleteFileA(cam.c_str());
    RemoveDirectoryA(own.c_str());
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
    const auto liquidShown = [&] { return CaptureScreen().Count(liquid, &area); };
    const Pixels flatTop = CaptureScreen();
    EXPECT_EQ(0, flatTop.Count(liquid, &area));
    SetCheck(FindDescendant(dialog, "Button", "Piston - Has Dome, Dish, or Valve Reliefs"), true);
    EXPECT_TRUE(WaitUntil([&] { return liquidShown() > 1000; }, "the domed piston's picture"));
    Step("domed piston", {dialog});
    EXPECT_GT(ChangedPixels(flatTop, CaptureScreen(), area), 1000);
    SetCheck(FindDescendant(dialog, "Button", "Piston - Flattop, Without Valve Reliefs"), true);
    EXPECT_TRUE(WaitUntil([&] { return liquidShown() == 0; }, "the flat-top piston's picture"));
    Step("flat-top piston", {dialog});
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
    ASSERT_TRUE(SetCheck(GetDlgItem(dialog, kKnownDropInMercury), true));
    TypeOver(GetDlgItem(dialog, kKnownDrop), "1,5", "1.5");
    TapKey(VK_TAB);
    EXPECT_TRUE(WaitUntil([&] { return WindowTextOf(GetDlgItem(dialog, kKnownDrop)) == "1.5"; },
                          "the decimal comma shown as a point"));

    // The bells of the display: other test programs may ring some too, so
    // three letters must give at least three.
    const BellWatch bells;
    ASSERT_EQ("", bells.Failure());
    TypeOver(GetDlgItem(dialog, kKnownFlow), "5xyz00", "500");
    SetCheck(GetDlgItem(dialog, kTwoBarrel), true);
    Step("airflow calculator", {dialog});
    EXPECT_GE(bells.WaitFor(3), 3) << "the letters did not beep";
    EXPECT_EQ("500", WindowTextOf(GetDlgItem(dialog, kKnownFlow)));
    EXPECT_EQ("1.5", WindowTextOf(GetDlgItem(dialog, kKnownDrop)));
    EXPECT_TRUE(WaitUntil([&] { return WindowTextOf(GetDlgItem(dialog, kCalculatedFlow)) == "707.1"; },
                          "the rated flow of 707.1 cfm"))
        << "it shows \"" << WindowTextOf(GetDlgItem(dialog, kCalculatedFlow)) << "\"";
    ClickDialogButton(dialog, "Cancel");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, "the calculator to close"));
}

// The airflow dialog from the form's "Air Flow": data saved as a file, then
// a flow changed by less than its shown decimals no longer match the file.
TEST_F(ShippedTorvaneTest, AChangeFinerThanTheShownDecimalsPartsTheFlowDataFromTheirFile) {
    OpenCopyOf(kEngine);
    HWND dialog = OpenFromFormButton("Air Flow", "Cylinder Head Airflow Data");
    ASSERT_NE(nullptr, dialog);
    TypeOver(GetDlgItem(dialog, kFlowDescription), "Bench Head");
    ClickDialogButton(dialog, "Save &As...");
    AnswerFileDialog("Save As", ScratchPath("bench.flw"));
    EXPECT_TRUE(WaitUntil([&] { return WindowTextOf(GetDlgItem(dialog, kFlowFileName)).find("bench.flw") !=
                                       std::string::npos; },
                          "the flow data's file name"));
    HWND flow = GetDlgItem(dialog, kFirstIntakeFlow);
    const std::string shown = WindowTextOf(flow);
    TypeOver(flow, shown + "4");
    FocusControl(GetDlgItem(dialog, kFlowDescription), "the description");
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
// was run before. "Save" opens the best engine as a new document, which,
// saved and run here, makes the original's power and the gain shown.
TEST_F(ShippedTorvaneTest, QuickIteratorSavesTheBestCamAsANewEngine) {
    const std::string original = OpenCopyOf(kEngine);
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
    ASSERT_FALSE(gainRun.empty());
    EXPECT_EQ(gainRun, gainUnrun) << "the gain depends on whether the engine was run first";
    // A cam change gains some tens of hp over the engine's own power, not
    // the whole of it.
    const double gain = std::atof(gainRun.c_str());
    EXPECT_GT(gain, 0.0);
    EXPECT_LT(gain, 100.0);

    ClickDialogButton(second, "Save");
    ASSERT_TRUE(WaitUntil([&] { return Program().Title().find("[Best") != std::string::npos; },
                          "the best engine to open as a new document"));
    Step("best engine opened");
    const std::string best = SaveAs("best-" + RunTag() + ".tvn");
    const PowerPeak bestPeak = PeakOfRunInProcess(best), originalPeak = PeakOfRunInProcess(original);
    EXPECT_GE(bestPeak.power, originalPeak.power) << "the best engine is weaker than the original";
    EXPECT_NEAR(gain, bestPeak.power - originalPeak.power, kShownGainTolerance)
        << "the best engine makes " << bestPeak << ", the original " << originalPeak;
}

// Tools > Zuv Oradizov: a single-phase cam timing sweep run from its
// Run/Results page to the end, against the engine's own power (its baseline,
// the peak of the engine's own run); the first "Save" box and Save open that
// result as a new engine.
TEST_F(ShippedTorvaneTest, ZuvOradizovRunsACamSweepAndSavesAResult) {
    const std::string path = OpenCopyOf(kEngine);
    ChooseMenu("tz");
    HWND dialog = Program().WaitForWindow("Zuv Oradizov");
    ASSERT_NE(nullptr, dialog) << UnexpectedBoxes();
    Program().Settle();
    // The valve events swept in a single phase; Run/Results is the last of
    // five pages.
    const std::string baseline = RunSingleSweepAndSaveFirst(dialog, kSweepControls, "625", 4);
    const PowerPeak own = PeakOfRunInProcess(path);
    EXPECT_NEAR(own.power, std::atof(baseline.c_str()), kShownBaselineTolerance)
        << "the baseline \"" << baseline << "\" is not the engine's own peak, " << own;
}

}  // namespace
