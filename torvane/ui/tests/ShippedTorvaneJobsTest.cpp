// The engine program's main jobs done in Torvane.exe as it ships, as a
// person does them, each checked by what the person gets: the form, the
// results table and the graph on the screen and the files written, against
// the same engine handled here by the engine document itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ProgramProcess.h"
#include "ShippedJobTest.h"
#include "common/ui/tests/ShownField.h"
#include "torvane/document/SimInterfaceExport.h"
#include "torvane/document/TorvaneCommandIds.h"
#include "torvane/document/TorvaneDoc.h"
#include "torvane/document/tests/TorvaneDocTestSupport.h"
#include "torvane/res/TorvaneResources.h"
#include "torvane/ui/ChoiceMenus.h"

namespace {

using namespace testing_harness;
using torvane::CTorvaneDoc;

const char kEngine[] = "data/chevy350.tvn";

// The tabs of the right pane.
const int kGraphTab = 0, kTableTab = 1, kProDataTab = 2;

// Controls of the engine form.
const int kFormShortBlock = 1014, kFormBore = 1022, kFormStroke = 1026, kFormCylinders = 1017;
const int kFormCylinderVolume = 1030, kFormTotalVolume = 1034;
const int kFormCylinderHeads = 1036, kFormIntakeValves = 1056, kFormExhaustValves = 1068;
const int kFormIntakeValveDiameter = 1038, kFormExhaustValveDiameter = 1040;
const int kFormCompressionRatio = 1042, kFormCombustionSpace = 1044, kFormInductionFlow = 1046;
const int kFormCamName = 1071, kFormIntakeOpens = 1084, kFormIntakeCloses = 1086;
const int kFormExhaustOpens = 1190, kFormExhaustCloses = 1192, kFormIntakeLift = 1196;

// Controls of the cam manager: the dialog, its timing page's seat-to-seat
// events (the timing page is the sheet's second) and its chart.
const int kCamFileName = 1075, kCamName = 1729;
const int kTimingPage = 1;
const int kCamIntakeOpens = 1779, kCamIntakeCloses = 1781, kCamExhaustOpens = 1783,
          kCamExhaustCloses = 1785;

// Controls of the airflow dialog: its description and file name, and the
// first intake lift and flow cells of its two grids (ten consecutive ids).
const int kFlowDescription = 1251, kFlowFileName = 1325, kFirstIntakeLift = 1264,
          kFirstIntakeFlow = 1274;

// The graph's property sheet: its graph-data page's mode radios and first
// compared document, and its axis page's y curve.
const int kUseCurrentDocumentOnly = 1717, kUseMultipleDocuments = 1718, kComparedDocument = 1361;
const int kAxisPage = 1, kYCurve = 1329;
// The y curves' symbols: red dots for the graph's own engine, navy
// outlines for the compared engines and the further curves of a
// combination.
const unsigned kNavy = 0x000080;

// The columns of the results table: the result curve and its format.
struct TableColumn {
    int curve;
    const char* format;
};
const TableColumn kResultsColumns[] = {
    {torvane::kCurveRpm, "%.0f"},
    {torvane::kCurvePower, "%.0f"},
    {torvane::kCurveTorque, "%.0f"},
    {torvane::kCurveManifoldPressure, "%.2f"},
    {torvane::kCurveVolumetricEfficiency, "%.1f"},
    {torvane::kCurveBmep, "%.1f"},
};

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The points of a curve inside a graph's range of y values, off its edges.
std::vector<CurvePoint> InsideRange(const std::vector<CurvePoint>& points, double low,
                                    double high) {
    std::vector<CurvePoint> inside;
    const double margin = (high - low) / 100;
    for (const CurvePoint& point : points)
        if (point.y > low + margin && point.y < high - margin) inside.push_back(point);
    return inside;
}

// The engine of a file as the engine document holds it in this process,
// to be changed and run as the program changes and runs its own.
class EngineHere {
public:
    explicit EngineHere(const std::string& path) : doc_(std::make_unique<CTorvaneDoc>()) {
        EXPECT_TRUE(doc_->OnOpenDocument(path.c_str())) << "could not read " << path;
    }
    CTorvaneDoc& Doc() { return *doc_; }
    // Types `text` into a field as the form's editor stores it.
    void Type(CSimSpec& field, const char* text) {
        EXPECT_TRUE(field.ParseAndSet(text, false)) << text;
        doc_->RecomputeDerived();
    }
    void Run() { EXPECT_TRUE(doc_->RunSimulation(false, false)) << "the engine does not run here"; }
    // A result curve as the points of a graph over the engine speed.
    std::vector<CurvePoint> Curve(int curve) const {
        std::vector<CurvePoint> points;
        for (int point = 0; point < torvane::kResultPointCount; ++point)
            points.push_back({doc_->GetRpmPoint(point), doc_->GetCurvePoint(curve, point)});
        return points;
    }

    // The results table's cells, a row per engine speed.
    std::vector<std::vector<std::string>> ResultsTable() const {
        std::vector<std::vector<std::string>> rows;
        for (int point = 0; point < torvane::kResultPointCount; ++point) {
            rows.emplace_back();
            for (const TableColumn& column : kResultsColumns)
                rows.back().push_back(
                    Formatted(column.format, doc_->GetCurvePoint(column.curve, point)));
        }
        return rows;
    }

private:
    torvane::TestDocHost noDialogs_;
    std::unique_ptr<CTorvaneDoc> doc_;
};

class ShippedTorvaneJobsTest : public ShippedJobTest {
protected:
    ShippedTorvaneJobsTest() : ShippedJobTest("Torvane") {}

    // The results table in the right pane shows `engine`'s run: every cell,
    // each row in runs of four, the columns ten character widths apart.
    void ExpectResultsTable(const EngineHere& engine) {
        ASSERT_TRUE(ShowPaneTab(Pane::kRight, kTableTab));
        Step("results table");
        const SIZE cell = FontCellSize(ViewFont());
        TableLayout layout;
        for (int column = 0; column < 6; ++column) layout.columnX.push_back(column * 10 * cell.cx);
        for (int row = 0; row < torvane::kResultPointCount; ++row)
            layout.rowY.push_back((row + row / 4) * cell.cy);
        EXPECT_EQ(torvane::kResultPointCount,
                  ExpectTableShown(PaneView(Pane::kRight), layout, engine.ResultsTable(),
                                   "the results table"));
    }

    // The bytes the engine document writes for `engine` as engine file
    // `name` in the scratch folder.
    std::string EngineFileHere(EngineHere& engine, const std::string& name) {
        const std::string path = ScratchPath(name);
        EXPECT_TRUE(engine.Doc().WriteEngineFile(path.c_str()));
        return FileText(path);
    }

    // The fields of the short block, the heads, compression, induction and
    // the cam's name and events, as the form shows them.
    void ExpectFormShowsTheEngine(CTorvaneDoc& doc) {
        ExpectFormShows({{kFormShortBlock, ShownOnForm(doc.shortBlockType)},
                         {kFormBore, ShownOnForm(doc.bore)},
                         {kFormStroke, ShownOnForm(doc.stroke)},
                         {kFormCylinders, ShownOnForm(doc.cylinders)},
                         {kFormCylinderVolume, ShownOnForm(doc.cylinderVolume)},
                         {kFormTotalVolume, ShownOnForm(doc.totalBlockVolume)},
                         {kFormCylinderHeads, ShownOnForm(doc.cylinderHeadType)},
                         {kFormIntakeValves, ShownOnForm(doc.intakeValvesPerCylinder)},
                         {kFormExhaustValves, ShownOnForm(doc.exhaustValvesPerCylinder)},
                         {kFormIntakeValveDiameter, ShownOnForm(doc.intakeValveDiameter)},
                         {kFormExhaustValveDiameter, ShownOnForm(doc.exhaustValveDiameter)},
                         {kFormCompressionRatio, ShownOnForm(doc.compressionRatio)},
                         {kFormCombustionSpace, ShownOnForm(doc.combustionSpace)},
                         {kFormInductionFlow, ShownOnForm(doc.inductionFlow)},
                         {kFormCamName, ShownOnForm(doc.cam.camshaftType)},
                         {kFormIntakeLift, ShownOnForm(doc.cam.intakeLift)},
                         // The events show without their unit.
                         {kFormIntakeOpens, ShownInDialog(doc.cam.primary.ivo)},
                         {kFormIntakeCloses, ShownInDialog(doc.cam.primary.ivc)},
                         {kFormExhaustOpens, ShownInDialog(doc.cam.primary.evo)},
                         {kFormExhaustCloses, ShownInDialog(doc.cam.primary.evc)}});
    }
};

// The cam chart's two lift curves, exhaust then intake, drawn in their own
// colours under dots in the near black of their symbols: the middle of each
// run of curve pixels in the topmost row of them (both lifts are equal, so
// both peaks reach it). Empty unless there are two runs.
std::vector<double> CurvePeaks(const Pixels& screen, const RECT& area) {
    const auto isCurve = [](unsigned c) { return c == 0xFF0000 || c == 0x0000FF || c == 0x050000; };
    for (int y = area.top; y < area.bottom; ++y) {
        std::vector<int> xs;
        for (int x = area.left; x < area.right; ++x)
            if (isCurve(screen.At(x, y))) xs.push_back(x);
        if (xs.empty()) continue;
        std::vector<double> peaks;
        size_t first = 0;
        for (size_t i = 1; i <= xs.size(); ++i)
            if (i == xs.size() || xs[i] - xs[i - 1] > 10) {
                peaks.push_back((xs[first] + xs[i - 1]) / 2.0);
                first = i;
            }
        return peaks.size() == 2 ? peaks : std::vector<double>();
    }
    return {};
}

// A bore typed into the form's field editor, then Simulation > Run: the
// results table shows the run of the engine with that bore, cell for cell.
TEST_F(ShippedTorvaneJobsTest, ATypedBoreRunsTheChangedEngine) {
    const std::string path = OpenCopyOf(kEngine);
    ASSERT_NO_FATAL_FAILURE(TypeIntoForm(kFormBore, "4.125", "4.125 in"));

    EngineHere engine(path);
    engine.Type(engine.Doc().bore, "4.125");
    ExpectFormShows({{kFormCylinderVolume, ShownOnForm(engine.Doc().cylinderVolume)},
                     {kFormTotalVolume, ShownOnForm(engine.Doc().totalBlockVolume)}});
    ChooseMenu("sr");
    Step("run");
    engine.Run();
    ExpectResultsTable(engine);
}

// A short block from its make's sub-menu and cylinder heads from the
// heads' menu, chosen in the form's field editors: the form shows what the
// same two choices make of the engine here, and a run of it.
TEST_F(ShippedTorvaneJobsTest, ComponentsChosenFromTheFormsMenusMakeTheEngine) {
    const std::string path = OpenCopyOf(kEngine);
    EngineHere engine(path);
    for (const auto& [field, menuId, item] :
         {std::tuple{kFormShortBlock, torvane::kMenuShortBlocks, "Chevy 302"},
          std::tuple{kFormCylinderHeads, torvane::kMenuCylinderHeads,
                     "Wedge/Fully Ported, Large Valves"}}) {
        HMENU menu = torvane::MakeChoiceMenu(menuId);
        const UINT command = ChooseFromFieldMenu(field, menu, item);
        DestroyMenu(menu);
        ASSERT_NE(0u, command);
        Step(std::string("chose from menu ") + std::to_string(menuId));
        torvane::SendCommand(engine.Doc(), command);
        EXPECT_EQ(item, FormText(field));
    }
    ExpectFormShowsTheEngine(engine.Doc());
    ChooseMenu("sr");
    Step("run");
    engine.Run();
    ExpectResultsTable(engine);
}

// Units > Foreign/Metric: the form shows the engine in metric units and
// takes a bore in millimetres; the engine saved then is written in English
// units, the file noting the metric display.
TEST_F(ShippedTorvaneJobsTest, MetricUnitsShowTheEngineAndSaveItInEnglishUnits) {
    const std::string path = OpenCopyOf(kEngine);
    EngineHere engine(path);
    ChooseMenu("uf");
    torvane::SendCommand(engine.Doc(), ID_UNITS_METRIC);
    ASSERT_TRUE(WaitUntil([&] { return FormText(kFormBore) == ShownOnForm(engine.Doc().bore); },
                          "the bore in mm"));
    Step("metric");
    ExpectFormShowsTheEngine(engine.Doc());

    TypeIntoForm(kFormBore, "104.8", "104.80 mm");
    engine.Type(engine.Doc().bore, "104.8");
    ExpectFormShowsTheEngine(engine.Doc());
    const std::string saved = FileText(SaveDocumentAs("metric.tvn", true));
    EXPECT_EQ(EngineFileHere(engine, "metric-here.tvn"), saved);
    const std::vector<std::string> lines = LinesOf(saved);
    ASSERT_GT(lines.size(), 6u);
    EXPECT_EQ("1", lines[1]) << "the units line";
    int set = 0;
    float bore = 0;
    EXPECT_EQ(2, std::sscanf(lines[6].c_str(), "%d %f", &set, &bore)) << lines[6];
    EXPECT_NEAR(104.8 / 25.4, bore, 1e-5) << "the bore line is not in inches: " << lines[6];
}

// Edit > Clear Components: every part and value of the form is cleared as
// the document clears them, and there is nothing left to save: File > Exit
// ends the program at once.
TEST_F(ShippedTorvaneJobsTest, ClearComponentsClearsTheFormAndLeavesNothingToSave) {
    const std::string path = OpenCopyOf(kEngine);
    EngineHere engine(path);
    ChooseMenu("ec");
    torvane::SendCommand(engine.Doc(), torvane::kCmdClearComponents);
    ASSERT_TRUE(WaitUntil([&] { return FormText(kFormBore) == ShownOnForm(engine.Doc().bore); },
                          "the bore cleared"));
    Step("cleared");
    ExpectFormShowsTheEngine(engine.Doc());
    ExitAtOnce();
}

// Simulation > Auto Run, then a stroke typed: the table shows the changed
// engine's run at once, and the engine saved keeps Auto Run and that run.
TEST_F(ShippedTorvaneJobsTest, AutoRunRunsTheEngineAtEveryChange) {
    const std::string path = OpenCopyOf(kEngine);
    ChooseMenu("sa");
    ASSERT_TRUE(ShowPaneTab(Pane::kRight, kTableTab));
    TypeIntoForm(kFormStroke, "3.750", "3.750 in");
    EngineHere engine(path);
    engine.Doc().SetAutoRun(true);
    engine.Type(engine.Doc().stroke, "3.750");
    engine.Run();
    ExpectResultsTable(engine);
    const std::string saved = FileText(SaveDocumentAs("autorun.tvn", false));
    EXPECT_EQ(EngineFileHere(engine, "autorun-here.tvn"), saved);
    const std::vector<std::string> lines = LinesOf(saved);
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ("1", lines[3]) << "the Auto Run line";
}

// Two engines open, one changed: the Window menu switches between them, and
// each shows its own form and its own run.
TEST_F(ShippedTorvaneJobsTest, TwoEnginesEachShowTheirOwnFormAndRun) {
    const std::string pathA = OpenCopyNamed(kEngine, "a.tvn");
    ChooseMenu("sr");
    EngineHere a(pathA);
    a.Run();
    const std::string pathB = OpenCopyNamed(kEngine, "b.tvn");
    TypeIntoForm(kFormBore, "4.125", "4.125 in");
    ChooseMenu("sr");
    EngineHere b(pathB);
    b.Type(b.Doc().bore, "4.125");
    b.Run();
    ExpectResultsTable(b);

    // The windows in the menu: the first start's new engine, then a and b.
    for (const auto& [letters, engine, title] :
         {std::tuple{"w2", &a, "a.tvn"}, std::tuple{"w3", &b, "b.tvn"}}) {
        ChooseMenu(letters);
        ASSERT_TRUE(WaitUntil(
            [&, title = title] { return Program().Title().find(title) != std::string::npos; },
            std::string(title) + " in front"));
        Step(std::string("switched to ") + title);
        ExpectFormShowsTheEngine(engine->Doc());
        ExpectResultsTable(*engine);
    }
}

// File > Close of one of two engines after a change: asked, it is saved
// (the file holds the change), and the other stays open, its file as it was.
TEST_F(ShippedTorvaneJobsTest, ClosingAChangedEngineSavesItAndKeepsTheOther) {
    const std::string pathA = OpenCopyNamed(kEngine, "a.tvn");
    const std::string pathB = OpenCopyNamed(kEngine, "b.tvn");
    TypeIntoForm(kFormBore, "4.125", "4.125 in");
    // Not run since the change: saving without results is confirmed.
    CloseSavingChanges("b.tvn", true, "a.tvn");
    EXPECT_EQ("4.000 in", FormText(kFormBore));
    EngineHere saved(pathB);
    EXPECT_EQ("4.125 in", ShownOnForm(saved.Doc().bore)) << "the change was not saved";
    EXPECT_EQ(FileText(kEngine), FileText(pathA)) << "the other engine's file changed";
}

// File > Export To Other Programs, both exports of a run engine: each file
// holds the bytes the document writes for the same engine; in metric units
// the export is refused before any file dialog.
TEST_F(ShippedTorvaneJobsTest, BothExportsWriteTheEngineAndRefuseMetricUnits) {
    const std::string path = OpenCopyOf(kEngine);
    ChooseMenu("sr");
    EngineHere engine(path);
    engine.Run();

    ASSERT_TRUE(engine.Doc().WriteTextExport(ScratchPath("here.gme").c_str()));
    const std::string expectedGme = FileText(ScratchPath("here.gme"));
    ExpectExport("feg", "Export Engine to the Racing Game", ScratchPath("engine.gme"), expectedGme);
    const std::vector<std::string> gmeLines = LinesOf(expectedGme);
    ASSERT_EQ(46u, gmeLines.size()) << expectedGme;
    EXPECT_EQ((std::vector<std::string>{"VER: 4.05", "NAME: Chevy 350", "BORE: 4.000000",
                                        "STROKE: 3.480000", "NUMCYL: 8", "NITROUS: 0",
                                        "NUMDATA: 19", "DATA:"}),
              std::vector<std::string>(gmeLines.begin(), gmeLines.begin() + 8));
    // Without nitrous both tables are the engine's run: speed, power,
    // torque and BMEP.
    for (int point = 0; point < torvane::kResultPointCount; ++point) {
        char row[128];
        std::snprintf(row, sizeof row, "%.0f %f %f %f", engine.Doc().GetRpmPoint(point),
                      engine.Doc().GetPowerPoint(point), engine.Doc().GetTorquePoint(point),
                      engine.Doc().GetBmepPoint(point));
        EXPECT_EQ(row, gmeLines[8 + point]) << "the first table's row " << point;
        EXPECT_EQ(row, gmeLines[27 + point]) << "the second table's row " << point;
    }

    ASSERT_TRUE(
        torvane::SimInterfaceWriteGameRecord(ScratchPath("here.tvn").c_str(), &engine.Doc()));
    const std::string expectedRecord = FileText(ScratchPath("here.tvn"));
    ExpectExport("feo", "Export Engine to the Older Game Programs", ScratchPath("record.tvn"),
                 expectedRecord);
    EXPECT_EQ(815u, expectedRecord.size());
    EXPECT_EQ(0u, expectedRecord.find(std::string("KMRQ/02.08.07/M \0", 17)));
    // The bore at 127 and the 19 points of power at 179, little-endian
    // floats.
    EXPECT_EQ(4.0f, FloatAt(expectedRecord, 127));
    for (int point = 0; point < torvane::kResultPointCount; ++point)
        EXPECT_EQ(engine.Doc().GetPowerPoint(point), FloatAt(expectedRecord, 179 + 4 * point))
            << "power point " << point;

    ChooseMenu("uf");
    ChooseMenu("feo");
    const ShownBox refused = ExpectBox("File Export Error");
    Step("metric export refused", {refused.wnd});
    ClickButton(refused, "OK");
}

// File > Print Preview of a run engine: six pages, each with its ink, the
// graphs' red curves on pages 5 and 6; Next Page stops at the last, and
// Close brings the form back.
TEST_F(ShippedTorvaneJobsTest, PrintPreviewShowsTheSixPages) {
    TEST_NEEDS_PRINTER();
    OpenCopyOf(kEngine);
    ChooseMenu("sr");
    const auto red = [](unsigned c) {
        return (c >> 16) > 0xC0 && ((c >> 8) & 0xFF) < 0x60 && (c & 0xFF) < 0x60;
    };
    WalkPrintPreview(6, [&](int page, const Pixels& screen, const RECT& area) {
        EXPECT_GT(CountPixels(screen, area, IsInk), 200) << "page " << page << " shows nothing";
        if (page >= 5) {
            EXPECT_GT(CountPixels(screen, area, red), 20) << "page " << page << " shows no curve";
        }
    });
}

// The cam manager opens a cam file (its name, events and curves shown), a
// new intake opening moves the intake curve, Save writes a cam file that
// reopens with it, and OK puts the cam into the engine's form.
TEST_F(ShippedTorvaneJobsTest, TheCamManagerOpensDrawsSavesAndAppliesACamFile) {
    const std::string path = OpenCopyOf(kEngine);
    // The cam file: the engine's cam with later events and a name of its own.
    torvane::Cam made = EngineHere(path).Doc().cam;
    ASSERT_TRUE(made.camshaftType.SetType(7, "Bench Grind"));
    for (const auto& [field, text] :
         {std::pair{&made.primary.ivo, "28"}, std::pair{&made.primary.ivc, "64"},
          std::pair{&made.primary.evo, "70"}, std::pair{&made.primary.evc, "26"}})
        ASSERT_TRUE(field->ParseAndSet(text, false));
    ASSERT_TRUE(made.ComputeFromEvents());
    const std::string camFile = ScratchPath("bench.cam");
    ASSERT_TRUE(made.SaveToFile(camFile.c_str()));
    torvane::Cam loaded;
    ASSERT_TRUE(loaded.LoadFromFile(camFile.c_str()));

    ChooseMenu("tm");
    HWND dialog = Program().WaitForWindow("Torvane Cam Manager");
    ASSERT_NE(nullptr, dialog) << UnexpectedBoxes();
    Program().Settle();
    ClickDialogButton(dialog, "&Open");
    AnswerFileDialog("Open", camFile);
    ASSERT_TRUE(WaitUntil([&] { return TextOf(dialog, kCamFileName) == "bench.cam"; },
                          "the cam file's name"));
    EXPECT_EQ("Bench Grind", TextOf(dialog, kCamName));
    ASSERT_TRUE(ShowSheetPage(dialog, kTimingPage));
    ASSERT_TRUE(WaitUntil([&] { return ControlOf(dialog, kCamIntakeOpens) != nullptr; },
                          "the timing page"));
    Step("cam opened", {dialog});
    const std::pair<int, const CFloatPtSpec*> events[] = {{kCamIntakeOpens, &loaded.primary.ivo},
                                                          {kCamIntakeCloses, &loaded.primary.ivc},
                                                          {kCamExhaustOpens, &loaded.primary.evo},
                                                          {kCamExhaustCloses, &loaded.primary.evc}};
    for (const auto& [id, field] : events)
        EXPECT_EQ(ShownInDialog(*field), TextOf(dialog, id)) << "event field " << id;

    // The chart: the exhaust and intake lift curves, each peaking halfway
    // between its events (exhaust 180 - EVO to 360 + EVC, intake 360 - IVO
    // to 540 + IVC crank degrees).
    HWND chart = FindDescendant(dialog, "ZelChart2D8", "");
    ASSERT_NE(nullptr, chart);
    RECT chartArea;
    GetWindowRect(chart, &chartArea);
    const auto peakOf = [](double opens, double closes, double base) {
        return base + (closes - opens) / 2;
    };
    const double exhaustPeak = peakOf(70, 26, 270), intakePeak = peakOf(28, 64, 450);
    const std::vector<double> before = CurvePeaks(CaptureScreen(), chartArea);
    ASSERT_EQ(2u, before.size()) << "the chart does not show the two curves";
    const double pixelsPerDegree = (before[1] - before[0]) / (intakePeak - exhaustPeak);
    const int chartWidth = chartArea.right - chartArea.left;
    EXPECT_GT(pixelsPerDegree, chartWidth / 1200.0) << "the curves' peaks are too close";
    EXPECT_LT(pixelsPerDegree, chartWidth / 600.0) << "the curves' peaks are too far apart";

    // Ten degrees earlier intake opening: the intake peak moves five degrees
    // to the left, the exhaust's stays.
    ASSERT_TRUE(TypeOver(ControlOf(dialog, kCamIntakeOpens), "38"));
    TapKey(VK_TAB);
    std::vector<double> after;
    ASSERT_TRUE(WaitUntil(
        [&] {
            after = CurvePeaks(CaptureScreen(), chartArea);
            return after.size() == 2 && after[1] < before[1] - 1;
        },
        "the intake curve to move"));
    Step("intake opening changed", {dialog});
    EXPECT_NEAR(before[1] - 5 * pixelsPerDegree, after[1], 1.5);
    EXPECT_NEAR(before[0], after[0], 0.5);

    ClickDialogButton(dialog, "&Save");
    const std::string savedFile = ScratchPath("bench2.cam");
    AnswerFileDialog("Save As", savedFile);
    ASSERT_TRUE(WaitUntil([&] { return TextOf(dialog, kCamFileName) == "bench2.cam"; },
                          "the saved file's name"));
    torvane::Cam saved;
    ASSERT_TRUE(saved.LoadFromFile(savedFile.c_str())) << FileText(savedFile);
    EXPECT_EQ("38.0", ShownInDialog(saved.primary.ivo));
    EXPECT_EQ("Bench Grind", ShownInDialog(saved.camshaftType));
    for (const auto& [field, loadedField] : {std::pair{&saved.primary.ivc, &loaded.primary.ivc},
                                             std::pair{&saved.primary.evo, &loaded.primary.evo},
                                             std::pair{&saved.primary.evc, &loaded.primary.evc},
                                             std::pair{&saved.intakeLift, &loaded.intakeLift}})
        EXPECT_EQ(ShownInDialog(*loadedField), ShownInDialog(*field));

    CloseWithOk(dialog);
    Step("cam applied");
    EXPECT_EQ("Bench Grind", FormText(kFormCamName));
    EXPECT_EQ(ShownInDialog(saved.primary.ivo), FormText(kFormIntakeOpens));
    EXPECT_EQ(ShownInDialog(saved.primary.evo), FormText(kFormExhaustOpens));
}

// The form's "Air Flow" opens the airflow dialog: an airflow file opened
// fills its grids, a changed flow saved as another file reopens with the
// change, and OK makes the flow data the engine's heads, named by their
// description.
TEST_F(ShippedTorvaneJobsTest, TheAirflowDialogOpensAndSavesFlowFiles) {
    OpenCopyOf(kEngine);
    torvane::CylHeadFlow made;
    made.LoadPreset(7);
    made.SetDescription("Bench Head");
    const std::string flowFile = ScratchPath("bench.flw");
    ASSERT_TRUE(made.SaveToFile(flowFile.c_str()));
    torvane::CylHeadFlow loaded;
    ASSERT_TRUE(loaded.LoadFromFile(flowFile.c_str()));

    HWND dialog = OpenFromFormButton("Air Flow", "Cylinder Head Airflow Data");
    ASSERT_NE(nullptr, dialog);
    Program().Settle();
    ClickDialogButton(dialog, "&Open...");
    AnswerFileDialog("Open", flowFile);
    ASSERT_TRUE(WaitUntil([&] { return EndsWith(TextOf(dialog, kFlowFileName), "\\bench.flw"); },
                          "the flow file's name"));
    Step("flow file opened", {dialog});
    EXPECT_EQ("Bench Head", TextOf(dialog, kFlowDescription));
    for (int point = 0; point < loaded.GetNumPoints(); ++point) {
        EXPECT_EQ(ShownInDialog(loaded.intake.lift[point]),
                  TextOf(dialog, kFirstIntakeLift + point))
            << "lift " << point;
        EXPECT_EQ(ShownInDialog(loaded.intake.airflow[point]),
                  TextOf(dialog, kFirstIntakeFlow + point))
            << "flow " << point;
    }

    ASSERT_TRUE(TypeOver(ControlOf(dialog, kFirstIntakeFlow + 2), "251"));
    // The focus leaving the box takes its value.
    ASSERT_TRUE(FocusControl(ControlOf(dialog, kFlowDescription), "the flow file's description"));
    ClickDialogButton(dialog, "Save &As...");
    const std::string savedFile = ScratchPath("bench2.flw");
    AnswerFileDialog("Save As", savedFile);
    ASSERT_TRUE(WaitUntil([&] { return EndsWith(TextOf(dialog, kFlowFileName), "\\bench2.flw"); },
                          "the saved file's name"));
    torvane::CylHeadFlow saved;
    ASSERT_TRUE(saved.LoadFromFile(savedFile.c_str())) << FileText(savedFile);
    loaded.intake.airflow[2].ParseAndSet("251", false);
    for (int point = 0; point < loaded.GetNumPoints(); ++point) {
        EXPECT_EQ(ShownInDialog(loaded.intake.airflow[point]),
                  ShownInDialog(saved.intake.airflow[point]))
            << "flow " << point;
        EXPECT_EQ(ShownInDialog(loaded.exhaust.airflow[point]),
                  ShownInDialog(saved.exhaust.airflow[point]))
            << "flow " << point;
    }

    CloseWithOk(dialog);
    Step("flow data applied");
    EXPECT_EQ("Bench Head", FormText(kFormCylinderHeads));
}

// Two run engines, the second graph of one set by its property sheet to
// compare the other: the legend names both and the other engine's power and
// torque are marked along their curves; then the one engine's "Power combo"
// shows its indicated and frictional power along theirs.
TEST_F(ShippedTorvaneJobsTest, TheGraphSheetComparesEnginesAndCombinesCurves) {
    const std::string pathA = OpenCopyNamed(kEngine, "a.tvn");
    ChooseMenu("sr");
    const std::string pathB = OpenCopyNamed(kEngine, "b.tvn");
    TypeIntoForm(kFormBore, "4.125", "4.125 in");
    ChooseMenu("sr");
    EngineHere a(pathA), b(pathB);
    a.Run();
    b.Type(b.Doc().bore, "4.125");
    b.Run();

    HWND chart = FindDescendant(PaneView(Pane::kRight), "ZelChart2D8", "");
    ASSERT_NE(nullptr, chart) << "the right pane shows no graph";
    HWND sheet = OpenGraphProperties(chart);
    ASSERT_NE(nullptr, sheet);
    ASSERT_TRUE(CheckButton(sheet, kUseMultipleDocuments));
    ASSERT_TRUE(ChooseListItem(ControlOf(sheet, kComparedDocument), "a.tvn"));
    Step("compare a.tvn", {sheet});
    CloseWithOk(sheet);
    Step("compared");
    for (const char* legend :
         {"Power (HP)-b.tvn", "Power (HP)-a.tvn", "Torque (lb-ft)-b.tvn", "Torque (lb-ft)-a.tvn"})
        EXPECT_FALSE(FindShownText(chart, legend, ViewFont()).empty())
            << "the legend lacks " << legend;
    const AxisOnScreen x = FindGraphAxis(chart, GraphAxis::kX, "0", 0, "10000", 10000);
    const AxisOnScreen y = FindGraphAxis(chart, GraphAxis::kY, "0", 0, "1000", 1000);
    const AxisOnScreen y2 = FindGraphAxis(chart, GraphAxis::kSecondY, "0", 0, "1000", 1000);
    ASSERT_TRUE(x.found && y.found && y2.found);
    Pixels screen = CaptureScreen();
    for (const auto& [curve, axis] :
         {std::pair{torvane::kCurvePower, &y}, std::pair{torvane::kCurveTorque, &y2}}) {
        const std::vector<CurvePoint> shown = InsideRange(a.Curve(curve), 0, 1000);
        EXPECT_GE(PointsMarked(screen, x, *axis, shown, kNavy), static_cast<int>(shown.size()) - 1)
            << "curve " << curve;
    }

    sheet = OpenGraphProperties(chart);
    ASSERT_NE(nullptr, sheet);
    ASSERT_TRUE(CheckButton(sheet, kUseCurrentDocumentOnly));
    ASSERT_TRUE(ShowSheetPage(sheet, kAxisPage));
    ASSERT_TRUE(WaitUntil([&] { return ControlOf(sheet, kYCurve) != nullptr; }, "the axis page"));
    ASSERT_TRUE(ChooseListItem(ControlOf(sheet, kYCurve), "Power combo"));
    Step("power combo", {sheet});
    CloseWithOk(sheet);
    Step("combined");
    for (const char* legend :
         {"Indicated Power (HP)", "Frictional Power (HP)", "Pumping Power (HP)"})
        EXPECT_FALSE(FindShownText(chart, legend, ViewFont()).empty())
            << "the legend lacks " << legend;
    EXPECT_TRUE(FindShownText(chart, "Power (HP)-a.tvn", ViewFont()).empty())
        << "a.tvn is still compared";
    screen = CaptureScreen();
    for (int curve : {torvane::kCurveIndicatedPower, torvane::kCurveFrictionPower}) {
        const std::vector<CurvePoint> shown = InsideRange(b.Curve(curve), 0, 1000);
        EXPECT_GE(PointsMarked(screen, x, y, shown, kNavy), static_cast<int>(shown.size()) - 1)
            << "curve " << curve;
    }
}

}  // namespace
