// Quillet.exe as it ships, started as its own process and used through its
// menus, the real file and print dialogs and clicks; what it shows is read
// from its windows, the screen, the files it writes and the printed PDF.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ProgramProcess.h"
#include "ProgramSettings.h"
#include "ShippedProgramTest.h"
#include "quillet/document/QuilletChartCatalogue.h"
#include "quillet/document/QuilletDoc.h"
#include "quillet/document/tests/QuilletDocTestSupport.h"

namespace {

using namespace testing_harness;
using quillet::GraphSettingsView;

const char kVehicle[] = "data/powerglide-eighth.qlt";
const char kEngine[] = "data/chevy350.tvn";

// Items of the Simulation and Tools menus that have no underlined letter.
const int kSimulationEighthMile = 2;
const int kSimulationQuarterMile = 3;
const int kToolsTractionCalculator = 3;
const int kToolsPowerCurve = 4;
const int kToolsImportEngine = 5;
// Items of the View menu that choose the colour schemes.
const int kViewWindowsColours = 3, kViewQuilletColours = 4;

// Controls of the vehicle form.
const int kFormEngine = 1012;
const int kFormPeakPower = 1030;
const int kFormTractionCoefficient = 1088;

// Controls of the traction calculator.
const int kTractionCurrentEt = 2427;
const int kTractionNewCoefficient = 2432;
const int kTractionCalc = 2442;

// Control of the power-curve editor.
const int kPowerCurveDescription = 1846;

// Controls of the Quick Iterator.
const QuickIteratorControls kQuickControls = {1874, 1891, 1903};

// Controls of the Zuv Oradizov dialog and its Run/Results page.
const SweepDialogControls kSweepControls = {1998, 2002, 1989, 2013, 2063};

// The printout: five pages, the results tables on page 2 with every block's
// heads and every column's.
const int kPrintedPages = 5;
const std::vector<std::string> kResultsTableHeads = {
    "Vehicle Performance - 1/8 Mile", "Race Results", "Time in Gear", "seconds", "Track Data", "Distance", "Time",
    "Speed", "Engine", "Accel", "Tire", "Drag", "Clutch", "feet", "secs.", "mph", "rpm", "g's", "lbs",
    "Engine Power Curve", "Power", "Torque", "hp", "lb-ft"};

// The label of the trap speed on the printed slip, and half the last digit
// of the times and speeds shown.
const char kTrapSpeed[] = "Trap Speed";
const double kShownTimeTolerance = 0.0005;
const double kShownSpeedTolerance = 0.05;

// The number after `label` in a page of text, or -1.
double NumberAfter(const std::string& page, const std::string& label) {
    const size_t at = page.find(label);
    return at == std::string::npos ? -1.0 : std::atof(page.c_str() + at + label.size());
}

// What a time slip shows of a run.
struct SlipTimes {
    double elapsedTime;  // s
    double trapSpeed;    // mph
};

std::ostream& operator<<(std::ostream& out, const SlipTimes& slip) {
    return out << slip.elapsedTime << " s at " << slip.trapSpeed << " mph";
}

// Tools > Import Torvane Engine File of `engine` (a Windows path), as the
// program's command does it; whether the vehicle changed.
bool ImportInProcess(quillet::CQuilletDoc& doc, quillet::TestDocHost& host, const std::string& engine) {
    host.importPath = engine;
    quillet::Command(doc, quillet::kCmdImportEngineFile);
    return doc.IsModified();
}

// The vehicle file (a Windows path), with the engine of `engine` imported
// when one is named, run in this process as Simulation > Run runs it in
// the program; NaN times when it cannot be read.
SlipTimes RunInProcess(const std::string& vehicle, const std::string& engine = "") {
    quillet::TestDocHost host;
    quillet::QuilletInstallChartCatalogue();
    const std::unique_ptr<quillet::CQuilletDoc> doc = quillet::NewDoc();
    GraphSettingsView graphs[] = {GraphSettingsView(0), GraphSettingsView(1), GraphSettingsView(2)};
    for (GraphSettingsView& graph : graphs) doc->RegisterChartView(&graph);
    SlipTimes run = {std::nan(""), std::nan("")};
    if (!doc->OnOpenDocument(vehicle.c_str())) {
        ADD_FAILURE() << "could not open " << vehicle;
    } else if (!engine.empty() && !ImportInProcess(*doc, host, engine)) {
        ADD_FAILURE() << "could not import " << engine;
    } else if (!doc->RunSimulation(true, true)) {
        ADD_FAILURE() << "could not run " << vehicle;
    } else {
        run = {doc->GetResults().elapsedTime, doc->GetResults().trapSpeed};
    }
    for (GraphSettingsView& graph : graphs) doc->UnregisterChartView(&graph);
    return run;
}

class ShippedQuilletTest : public ShippedProgramTest {
protected:
    ShippedQuilletTest() : ShippedProgramTest("Quillet") {}

    // Simulation > Run.
    void Run() {
        ChooseMenu("sr");
        Step("run");
    }
};

// The printout on each paper, chosen in File > Print Setup as a person
// chooses it.
class ShippedQuilletPrintTest : public ShippedQuilletTest, public ::testing::WithParamInterface<const Paper*> {};

// The new vehicle's window is maximised: its name stands once in the title,
// in brackets.
TEST_F(ShippedQuilletTest, StartsWithOneNewVehicle) {
    EXPECT_EQ("Quillet - [Quillet1]", Program().Title());
    EXPECT_EQ(nullptr, BoxShown()) << UnexpectedBoxes();
}

// Keys pressed the moment the main window shows are taken as pressed: a
// Ctrl+O opens the Open dialog, after each of several starts (now and then
// the Ctrl was lost, the O going to the form's field as a letter).
TEST(QuilletStartTest, ACtrlOPressedAsTheWindowShowsOpensTheOpenDialog) {
    for (int start = 1; start <= 4; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        ProgramSettings("Quillet").Forget();
        ProgramProcess program("Quillet.exe", "Quillet");
        std::string why;
        ASSERT_TRUE(program.StartUntilShown(&why)) << why;
        TapChord({VK_CONTROL}, 'O');
        const bool opened = program.WaitForWindow("Open", 30000) != nullptr;
        if (!opened) SaveScreen("QuilletStart-ctrl-o-" + std::to_string(start) + ".png");
        EXPECT_TRUE(opened) << "Ctrl+O pressed as the main window showed opened no Open dialog";
        program.Kill();
    }
}

// A form field takes the focus as the pointer enters it, without a click,
// so that Enter then opens its editor.
TEST_F(ShippedQuilletTest, AFieldTakesTheFocusAsThePointerEntersIt) {
    OpenCopyOf(kVehicle);
    ExpectThePointerFocusesFields({kFormEngine, kFormTractionCoefficient});
}

// The vehicle form in its 450-pixel pane: every control and panel whole,
// in both colour schemes.
TEST_F(ShippedQuilletTest, TheFormFitsItsPaneInBothColourSchemes) {
    OpenCopyOf(kVehicle);
    ExpectFormFitsItsPane({kViewWindowsColours, kViewQuilletColours}, {"HP Curve", "Traction Calc"});
}

// An imported engine, Simulation > Run and the time slip; the printed
// slip holds the same vehicle's run here; the vehicle saved under a new name
// and opened again shows the same form and prints the same results.
TEST_F(ShippedQuilletTest, OpenImportRunTimeSlipPrintSaveAsAndReopen) {
    const std::string vehicle = OpenCopyOf(kVehicle);

    // Tools > Import Torvane Engine File takes the engine's name and power.
    const std::string engine = CopyOfDataFile(kEngine, RunTag() + "-");
    ChooseMenuItem('t', kToolsImportEngine);
    AnswerFileDialog("Open", engine);
    WaitUntil([&] { return FormText(kFormEngine) == "Chevy 350"; }, "the imported engine in the form");
    EXPECT_EQ("291 hp", FormText(kFormPeakPower));
    Step("engine imported");

    // Simulation > Run fills the table and draws the graph, then Tools >
    // Time Slip shows the run's slip.
    RunAndExpectGraphAndTable("sr");
    ChooseMenu("tt");
    HWND slip = nullptr;
    WaitUntil(
        [&] {
            slip = FindDescendant(Program().Frame(), "", "1/8 Mile TimeSlip");
            return slip != nullptr && IsWindowVisible(slip);
        },
        "the time slip");
    Step("time slip");
    ChooseMenu("tt");

    // Simulation > Auto Run, then 1/4 Mile: the vehicle runs again at once
    // and the slip is the quarter mile's; 1/8 Mile brings the eighth back.
    // Once the program has shown that, it has taken the second Time Slip
    // before: still one slip.
    ChooseMenu("sa");
    ChooseMenuItem('s', kSimulationQuarterMile);
    WaitUntil([&] { return WindowTextOf(slip) == "1/4 Mile TimeSlip"; }, "the quarter-mile slip");
    Step("quarter mile");
    int slips = 0;
    for (HWND wnd : DescendantsOf(Program().Frame())) slips += WindowTextOf(wnd).find(" Mile TimeSlip") != std::string::npos;
    EXPECT_EQ(1, slips) << "a second time slip opened";
    ChooseMenuItem('s', kSimulationEighthMile);
    WaitUntil([&] { return WindowTextOf(slip) == "1/8 Mile TimeSlip"; }, "the eighth-mile slip");
    Step("eighth mile");

    // File > Print on the PDF printer's own paper, A4: five pages, the
    // form's every line on page 1 and on page 2 the slip of the vehicle's
    // own run.
    const PrintedPages printed = PrintPages(kPrintedPages, kPaperA4);
    ASSERT_EQ(5u, printed.drawn.size());
    ExpectFormOnPage(printed.drawn[0]);
    const SlipTimes run = RunInProcess(vehicle, engine);
    const SlipTimes shown = {NumberAfter(printed.drawn[1], "Elapsed Time"), NumberAfter(printed.drawn[1], kTrapSpeed)};
    EXPECT_NEAR(run.elapsedTime, shown.elapsedTime, kShownTimeTolerance) << "the slip shows " << shown << ", the run " << run;
    EXPECT_NEAR(run.trapSpeed, shown.trapSpeed, kShownSpeedTolerance) << "the slip shows " << shown << ", the run " << run;

    // The file keeps Auto Run, which runs the vehicle as it opens.
    const std::vector<std::string> form = ShownFormTexts(Program().Frame());
    const std::string saved = SaveAsCloseAndReopen(".qlt");
    EXPECT_NE(std::string::npos, FileText(saved).find("Chevy 350")) << "the imported engine was not saved";
    EXPECT_EQ(form, ShownFormTexts(Program().Frame())) << "the reopened vehicle's form differs";
    const PrintedPages reopened = PrintPages(kPrintedPages, kPaperA4, "reopened");
    ASSERT_EQ(5u, reopened.laidOut.size());
    EXPECT_EQ(PageBody(printed.laidOut[1]), PageBody(reopened.laidOut[1])) << "the reopened vehicle's results differ";
    ExitAtOnce();
}

// Tools > Traction Calculator after a run: its current setup is the run's,
// "Calc Traction" finds a coefficient and "Apply" puts it in the form.
TEST_F(ShippedQuilletTest, TractionCalculatorAppliesTheCoefficientItFinds) {
    OpenCopyOf(kVehicle);
    Run();
    ChooseMenuItem('t', kToolsTractionCalculator);
    HWND dialog = Program().WaitForWindow("Traction Quick Calculator");
    ASSERT_NE(nullptr, dialog) << UnexpectedBoxes();
    Program().Settle();
    EXPECT_GT(std::atof(WindowTextOf(GetDlgItem(dialog, kTractionCurrentEt)).c_str()), 5.0);

    // The search ends with "Calc Traction" on its button again and another
    // coefficient than the vehicle's own (the search's start) found.
    const std::string own = WindowTextOf(GetDlgItem(dialog, kTractionNewCoefficient));
    HWND calc = GetDlgItem(dialog, kTractionCalc);
    ClickControl(calc, "the button \"Calc Traction\"");
    const auto found = [&] { return WindowTextOf(GetDlgItem(dialog, kTractionNewCoefficient)); };
    WaitUntil([&] { return WindowTextOf(calc) == "Calc Traction" && found() != own; }, "the search to end", 120000);
    EXPECT_GT(std::atof(found().c_str()), 0.5) << found();
    Step("traction found", {dialog});

    const std::string coefficient = found();
    ClickDialogButton(dialog, "Apply");
    WaitUntil([&] { return !IsWindow(dialog); }, "the calculator to close");
    WaitUntil([&] { return FormText(kFormTractionCoefficient) == coefficient; }, "the coefficient in the form");
    Step("traction applied");
}

// The form's "HP Curve" and "Traction Calc" buttons open the power-curve
// editor and the traction calculator of the vehicle as opened.
TEST_F(ShippedQuilletTest, TheFormButtonsOpenThePowerCurveEditorAndTheTractionCalculator) {
    OpenCopyOf(kVehicle);
    const struct {
        const char* button;
        const char* caption;
    } buttons[] = {{"HP Curve", "Power Curve Data"}, {"Traction Calc", "Traction Quick Calculator"}};
    for (const auto& [button, caption] : buttons) {
        HWND dialog = OpenFromFormButton(button, caption);
        if (dialog == nullptr) continue;
        Program().Settle();
        Step(caption, {dialog});
        ClickDialogButton(dialog, "Cancel");
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, std::string(caption) + " to close"));
    }
}

// Tools > Custom Engine Power Curve: a new description and OK change the
// vehicle's engine; exiting then asks to save, and Yes saves the change.
TEST_F(ShippedQuilletTest, PowerCurveEditorChangesTheEngineAndExitAsksToSave) {
    const std::string path = OpenCopyOf(kVehicle);
    ChooseMenuItem('t', kToolsPowerCurve);
    HWND dialog = Program().WaitForWindow("Power Curve Data");
    ASSERT_NE(nullptr, dialog) << UnexpectedBoxes();
    Program().Settle();
    ASSERT_TRUE(TypeOver(GetDlgItem(dialog, kPowerCurveDescription), "Test curve"));
    Step("curve described", {dialog});
    ClickDialogButton(dialog, "OK");
    WaitUntil([&] { return !IsWindow(dialog); }, "the editor to close");
    WaitUntil([&] { return FormText(kFormEngine) == "Test curve"; }, "the new engine in the form");
    Step("curve applied");

    ChooseMenu("fx");
    ShownBox ask = ExpectBox("Quillet");
    EXPECT_NE(std::string::npos, ask.text.find("Save changes")) << ask.Describe();
    ClickButton(ask, "&Yes");
    EXPECT_EQ(0u, Program().WaitForExit(20000)) << UnexpectedBoxes();
    EXPECT_NE(std::string::npos, FileText(path).find("Test curve")) << "the change was not saved";
}

// Tools > Quick Iterator, "Best ET" of the gear ratios: both phases run,
// the gain is a real one (time saved, not the whole run) and the same on a
// vehicle opened and not run as after Simulation > Run; "Save" opens the
// best vehicle as a new document, which, saved and run here, is as quick as
// the original at least and quicker by the gain shown.
TEST_F(ShippedQuilletTest, QuickIteratorSavesTheBestGearsAsANewVehicle) {
    const std::string original = OpenCopyOf(kVehicle);
    auto [first, gainUnrun] = RunQuickIterator("Best ET", kQuickControls, "quick sweep of a vehicle not run");
    ASSERT_NE(nullptr, first);
    ClickDialogButton(first, "Close");
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(first); }, "the Quick Iterator to close"));

    Run();
    auto [second, gainRun] = RunQuickIterator("Best ET", kQuickControls, "quick sweep of the run vehicle");
    ASSERT_NE(nullptr, second);
    ASSERT_FALSE(gainRun.empty());
    EXPECT_EQ(gainRun, gainUnrun) << "the gain depends on whether the vehicle was run first";
    const double gain = std::atof(gainRun.c_str());
    EXPECT_GE(gain, 0.0) << "the best gears are slower than the vehicle's own";
    EXPECT_LE(gain, 1.0) << "a gain of more than a second is not a gear change's";

    ClickDialogButton(second, "Save");
    ASSERT_TRUE(WaitUntil([&] { return Program().Title().find("[Best") != std::string::npos; },
                          "the best vehicle to open as a new document"));
    Step("best vehicle opened");
    const std::string best = SaveAs("best-" + RunTag() + ".qlt");
    const SlipTimes bestRun = RunInProcess(best), originalRun = RunInProcess(original);
    EXPECT_LE(bestRun.elapsedTime, originalRun.elapsedTime) << "the best vehicle is slower than the original";
    EXPECT_NEAR(gain, originalRun.elapsedTime - bestRun.elapsedTime, kShownTimeTolerance)
        << "the best vehicle runs " << bestRun << ", the original " << originalRun;
}

// Every line of the form on page 1, past its "DRIVING" panel, and every
// column of the results tables on page 2, all inside the chosen paper.
TEST_P(ShippedQuilletPrintTest, EveryLineAndColumnPrintsInsideThePaper) {
    const Paper& paper = *GetParam();
    OpenCopyOf(kVehicle);
    Run();
    ChoosePaper(paper);
    const std::vector<std::string> pages = PrintPages(kPrintedPages, paper).drawn;
    ASSERT_EQ(5u, pages.size());
    ExpectFormOnPage(pages[0]);
    for (const char* line : {"DRIVING", "5->6:", "WEATHER", "Temperature:", "NOTES"})
        EXPECT_NE(std::string::npos, pages[0].find(line)) << "page 1 lacks \"" << line << "\"";
    std::vector<std::string> tables = kResultsTableHeads;
    tables.push_back("660");
    ExpectTextsOnPage(pages[1], tables, "the results tables lack");
}

INSTANTIATE_TEST_SUITE_P(Papers, ShippedQuilletPrintTest, ::testing::Values(&kPaperA4, &kPaperLetter),
                         PaperParamName);

// Tools > Zuv Oradizov: a single-phase launch and shift sweep run from its
// Run/Results page, against the vehicle's own elapsed time (its baseline,
// that of the vehicle's own run); the first "Save" box and Save open that
// result as a new vehicle.
TEST_F(ShippedQuilletTest, ZuvOradizovRunsAShiftSweepAndSavesAResult) {
    const std::string path = OpenCopyOf(kVehicle);
    ChooseMenu("tz");
    HWND dialog = Program().WaitForWindow("Zuv Oradizov");
    ASSERT_NE(nullptr, dialog) << UnexpectedBoxes();
    Program().Settle();
    // The launch and shift rpms swept in a single phase; Run/Results is the
    // last of five pages.
    const std::string baseline = RunSingleSweepAndSaveFirst(dialog, kSweepControls, "25", 4);
    const SlipTimes own = RunInProcess(path);
    EXPECT_NEAR(own.elapsedTime, std::atof(baseline.c_str()), kShownTimeTolerance)
        << "the baseline \"" << baseline << "\" is not the vehicle's own elapsed time, " << own;
}

}  // namespace
