// The drag-race program's main jobs done in Quillet.exe as it ships, as a
// person does them, each checked by what the person gets: the form, the
// results tables and graphs on the screen and the files written, against the
// same vehicle handled here by the vehicle document itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "PrintedOutput.h"
#include "ProgramProcess.h"
#include "ShippedJobTest.h"
#include "common/ui/tests/ShownField.h"
#include "quillet/document/QuilletChartCatalogue.h"
#include "quillet/document/QuilletDoc.h"
#include "quillet/document/SimInterface.h"
#include "quillet/document/tests/QuilletDocTestSupport.h"
#include "quillet/ui/ChoiceMenus.h"

namespace {

using namespace testing_harness;
using quillet::GraphSettingsView;
using quillet::CQuilletDoc;

const char kVehicle[] = "data/powerglide-eighth.qlt";

// The tabs of the right pane.
const int kTableTab = 1, kProDataTab = 2;

// The column widths of the results tables' blocks, in character widths.
const std::vector<int> kTrackDataWidths = {11, 10, 10, 10, 10, 10, 10, 10};
const std::vector<int> kProDataWidths = {11, 10, 10, 12, 12, 12, 12, 12};

// Controls of the vehicle form.
const int kFormVehicle = 1045, kFormVehicleClass = 1122, kFormWeight = 1124, kFormWheelbase = 1126;
const int kFormDriveWheels = 1128, kFormFrontalArea = 1047, kFormEngine = 1012,
          kFormDisplacement = 1034;
const int kFormPeakPower = 1030, kFormTransmission = 1037, kFormGears = 1082, kFormCoupling = 1061;
const int kFormConverterSpeed = 1071, kFormFirstGear = 1016, kFormRearAxle = 1118,
          kFormTires = 1051;
const int kFormTireDiameter = 1053, kFormDrivingStyle = 1065, kFormRedline = 1089,
          kFormLaunch = 1059;
const int kFormWeather = 1076, kFormBarometer = 1086, kFormTemperature = 1081;

// The graph's property sheet: its data-zone page and zone type.
const int kZonesPage = 2, kZoneType = 1377;
// The colour of gear zone `zone` of the six: blended in steps from the
// first's to the last's, each channel on its own (0xRRGGBB).
unsigned GearZoneColour(int zone) {
    const unsigned first = 0xD7DCDC, last = 0x738CB4;
    unsigned colour = 0;
    for (int shift : {16, 8, 0}) {
        const int from = (first >> shift) & 0xFF, to = (last >> shift) & 0xFF;
        const int step = std::abs(to - from) / 5;
        colour |= static_cast<unsigned>(to < from ? from - zone * step : from + zone * step)
                  << shift;
    }
    return colour;
}

// The Zuv Oradizov dialog: its converter-stall page with the phase choice,
// the range and step lists and the number of tests, its run page with the
// run button and the first result's "Save" box, and its readouts.
const int kConverterPage = 2, kRunPage = 4;
const int kSinglePhase = 2382, kStallRange = 2388, kStallStep = 2390, kStallTests = 2392;
const int kRunButton = 2051, kFirstSaveBox = 2063;
const int kTotalRuns = 1998, kCompletedRuns = 2002, kProgress = 1989, kBaseline = 2013;

// The program's catalogue of graph curves, which graph settings need,
// installed before anything else of the class that derives from it.
struct WithGraphCatalogue {
    WithGraphCatalogue() { quillet::QuilletInstallChartCatalogue(); }
};

// A vehicle as the vehicle document holds it in this process, to be
// changed and run as the program changes and runs its own: read from a
// file, or new. Its three graphs keep their settings.
class VehicleHere : WithGraphCatalogue {
public:
    explicit VehicleHere(const std::string& path = "") : doc_(quillet::NewDoc()) {
        for (GraphSettingsView& graph : graphs_) doc_->RegisterChartView(&graph);
        if (path.empty())
            EXPECT_TRUE(doc_->OnNewDocument());
        else
            EXPECT_TRUE(doc_->OnOpenDocument(path.c_str())) << "could not read " << path;
    }
    CQuilletDoc& Doc() { return *doc_; }
    // Types `text` into a field as the form's editor commits it.
    void Type(CSimSpec& field, const char* text) {
        EXPECT_EQ(0, doc_->CommitEditedText(field, text)) << text;
        doc_->UpdateBarometerFromElevation();
    }
    void Run() {
        EXPECT_TRUE(doc_->RunSimulation(false, false)) << "the vehicle does not run here";
    }

    // The results table's "Vehicle Performance" block, a row a line of its
    // four columns.
    std::vector<std::vector<std::string>> PerformanceBlock() const {
        const quillet::CRaceResults& r = doc_->GetResults();
        const char* gears[] = {"1st", "2nd", "3rd", "4th", "5th", "6th"};
        std::vector<std::vector<std::string>> rows(7, std::vector<std::string>(4));
        rows[0] = {"Race Results", "", "Time in Gear", "seconds"};
        rows[1][0] = "Elapsed Time";
        rows[1][1] = Formatted("%.3f secs", r.elapsedTime);
        rows[2][0] = "Trap Speed";
        rows[2][1] = Formatted("%.1f mph", r.trapSpeed);
        rows[4][0] = "Time to Speed";
        rows[5][0] = "0-60 mph";
        if (r.trapSpeed >= 60) rows[5][1] = Formatted("%.3f secs", r.time0To60);
        rows[6][0] = "0-100 mph";
        if (r.trapSpeed >= 100) rows[6][1] = Formatted("%.3f secs", r.time0To100);
        for (int gear = 0; gear < 6; ++gear) {
            rows[gear + 1][2] = gears[gear];
            rows[gear + 1][3] = Formatted("%.3f", r.timeInGear[gear]);
        }
        return rows;
    }
    // The "Track Data" block's six rows of the track marks, from the
    // rollout: "- - - - -" past the race's length.
    std::vector<std::vector<std::string>> TrackDataRows() const {
        std::vector<std::vector<std::string>> rows;
        for (int mark = 0; mark < 6; ++mark) {
            const quillet::TrackRow& t = doc_->GetResults().GetTrackRow(mark);
            rows.push_back({mark == 0 ? "Rollout" : Formatted("%.0f", t.distance)});
            if (doc_->GetRaceLength() < t.distance) {
                rows.back().resize(8, "- - - - -");
                continue;
            }
            for (const auto& [format, value] :
                 {std::pair{"%.3f", t.time}, std::pair{"%.1f", t.speed},
                  std::pair{"%.0f", t.engineRpm}, std::pair{"%.2f", t.acceleration},
                  std::pair{"%.1f", t.tyreSpeed}, std::pair{"%.1f", t.resistance},
                  std::pair{"%.0f", t.clutchRpm}})
                rows.back().push_back(Formatted(format, value));
        }
        return rows;
    }
    // The Pro Data table: its two heading rows, then the run at each of its
    // 102 distances (time, speed, tyre speed and slip, tyre diameter, engine
    // rpm and gear), the track marks' own figures at the marks.
    std::vector<std::vector<std::string>> ProDataTable() const {
        std::vector<std::vector<std::string>> rows = {
            {"Distance", "Time", "Speed", "Tire Speed", "Tire Slip", "Tire Dia.", "Engine",
             "Trans"},
            {" feet", " secs.", " mph", "mph", " mph", "inches", "rpm", "gear"}};
        const quillet::CRaceResults& r = doc_->GetResults();
        const int gears = doc_->gearCount.IsSet() ? doc_->gearCount.GetValue() : 0;
        int gear = gears > 0 ? 1 : 0;
        int previous = 0;
        for (int distance : ProDataDistances()) {
            rows.push_back({std::to_string(distance)});
            if (distance > doc_->GetRaceLength()) {
                rows.back().resize(8, "- - - - -");
                previous = distance;
                continue;
            }
            float time, speed, tyreSpeed, slip, diameter, rpm;
            doc_->InterpolateAtDistance(static_cast<float>(distance), &time, &speed, &tyreSpeed,
                                        &slip, &diameter, &rpm);
            for (int mark = 1; mark < 6; ++mark) {
                const quillet::TrackRow& t = r.GetTrackRow(mark);
                if (t.distance != distance) continue;
                time = t.time, speed = t.speed, tyreSpeed = t.tyreSpeed, rpm = t.engineRpm;
                slip = std::max(0.0f, tyreSpeed - speed);
            }
            if (gear < gears && distance >= r.distanceAtGearEnd[gear - 1] &&
                previous < r.distanceAtGearEnd[gear - 1])
                ++gear;
            for (const auto& [format, value] :
                 {std::pair{"%.3f", time}, std::pair{"%.1f", speed}, std::pair{"%.1f", tyreSpeed},
                  std::pair{"%.1f", slip}, std::pair{"%.1f", diameter}, std::pair{"%.0f", rpm}})
                rows.back().push_back(Formatted(format, value));
            rows.back().push_back(std::to_string(gear));
            previous = distance;
        }
        return rows;
    }

private:
    static std::vector<int> ProDataDistances() {
        std::vector<int> distances;
        const auto from = [&](int first, int last, int step) {
            for (int d = first; d <= last; d += step) distances.push_back(d);
        };
        from(2, 30, 2), from(35, 110, 5), from(120, 400, 10), from(400, 400, 1), from(420, 520, 20);
        from(530, 530, 1), from(540, 700, 20), from(725, 1300, 25), from(1320, 1320, 1);
        return distances;
    }

    quillet::TestDocHost noDialogs_;
    GraphSettingsView graphs_[3] = {GraphSettingsView(0), GraphSettingsView(1), GraphSettingsView(2)};
    std::unique_ptr<CQuilletDoc> doc_;
};

class ShippedQuilletJobsTest : public ShippedJobTest {
protected:
    ShippedQuilletJobsTest() : ShippedJobTest("Quillet") {}

    // A field of each panel of the form, and those the presets and the
    // typed weight set.
    void ExpectFormShowsTheVehicle(CQuilletDoc& doc) {
        ExpectFormShows({{kFormVehicle, ShownOnForm(doc.vehicleType)},
                         {kFormVehicleClass, ShownOnForm(doc.vehicleClass)},
                         {kFormWeight, ShownOnForm(doc.weight)},
                         {kFormWheelbase, ShownOnForm(doc.wheelbase)},
                         {kFormDriveWheels, ShownOnForm(doc.driveType)},
                         {kFormFrontalArea, ShownOnForm(doc.frontalArea)},
                         {kFormEngine, ShownOnForm(doc.engineType)},
                         {kFormDisplacement, ShownOnForm(doc.displacement)},
                         {kFormTransmission, ShownOnForm(doc.transmissionType)},
                         {kFormGears, ShownOnForm(doc.gearCount)},
                         {kFormCoupling, ShownOnForm(doc.couplingType)},
                         {kFormConverterSpeed, ShownOnForm(doc.converterStall)},
                         {kFormFirstGear, ShownOnForm(doc.gearRatio[0])},
                         {kFormRearAxle, ShownOnForm(doc.rearAxleRatio)},
                         {kFormTires, ShownOnForm(doc.tireType)},
                         {kFormTireDiameter, ShownOnForm(doc.tireDiameter)},
                         {kFormDrivingStyle, ShownOnForm(doc.drivingStyle)},
                         {kFormRedline, ShownOnForm(doc.redline)},
                         {kFormLaunch, ShownOnForm(doc.launchRpm)},
                         {kFormWeather, ShownOnForm(doc.weather)},
                         {kFormBarometer, ShownOnForm(doc.barometer)},
                         {kFormTemperature, ShownOnForm(doc.temperature)}});
    }

    // The results table in the right pane shows `vehicle`'s run: its
    // performance block and its track data, each cell where the table's
    // blocks lay it out (columns of whole character widths, rows five
    // quarters of a text height apart).
    void ExpectResultsTable(const VehicleHere& vehicle) {
        ASSERT_TRUE(ShowPaneTab(Pane::kRight, kTableTab));
        Step("results table");
        EXPECT_EQ(7, ExpectTableShown(PaneView(Pane::kRight), Block({20, 20, 20, 20}, 0, 7),
                                      vehicle.PerformanceBlock(), "the performance block"));
        // From its first track mark, the rollout, below two heading rows.
        EXPECT_EQ(6, ExpectTableShown(PaneView(Pane::kRight), Block(kTrackDataWidths, 2, 6),
                                      vehicle.TrackDataRows(), "the track data"));
    }
    // Rows `firstRow` on of a table block whose columns are `widths`
    // character widths wide, relative to the first of those rows.
    TableLayout Block(const std::vector<int>& widths, int firstRow, int rows) {
        const SIZE cell = FontCellSize(ViewFont());
        const auto rowTop = [&](int row) { return row * cell.cy * 5 / 4; };
        TableLayout layout;
        int x = 0;
        for (int width : widths) {
            layout.columnX.push_back(x);
            x += width * cell.cx;
        }
        for (int row = firstRow; row < firstRow + rows; ++row)
            layout.rowY.push_back(rowTop(row) - rowTop(firstRow));
        return layout;
    }
};

// File > New, then a vehicle made from the presets of the form's menus and
// a weight typed in: the form shows what the same choices make of a new
// vehicle here, and Simulation > Run the results table of its run.
TEST_F(ShippedQuilletJobsTest, ANewVehicleMadeFromThePresetsRunsAsTheDocumentRunsIt) {
    ChooseMenu("fn");
    ASSERT_TRUE(WaitUntil([&] { return Program().Title().find("[Quillet2]") != std::string::npos; },
                          "Quillet2"));
    Step("new vehicle");
    VehicleHere vehicle;
    ExpectFormShowsTheVehicle(vehicle.Doc());
    const std::tuple<int, quillet::ChoiceMenuId, const char*> presets[] = {
        {kFormVehicle, quillet::kMenuVehicles, "'69 Dodge Charger"},
        {kFormEngine, quillet::kMenuEngines, "350ci V8--Street"},
        {kFormTransmission, quillet::kMenuTransmissions, "Muncie M20 Wide-Ratio 4-Speed"},
        {kFormCoupling, quillet::kMenuCoupling, "Clutch"},
        {kFormRearAxle, quillet::kMenuRearAxleRatios, "3.54:1"},
        {kFormTires, quillet::kMenuTires, "Stock Street"},
        {kFormDrivingStyle, quillet::kMenuDrivingStyles, "Aggressive"},
        {kFormWeather, quillet::kMenuWeather, "Typical Track Conditions"}};
    for (const auto& [field, menuId, item] : presets) {
        HMENU menu = quillet::MakeChoiceMenu(menuId);
        const UINT command = ChooseFromFieldMenu(field, menu, item);
        DestroyMenu(menu);
        ASSERT_NE(0u, command);
        Step("chose from menu " + std::to_string(menuId));
        quillet::Command(vehicle.Doc(), command);
    }
    vehicle.Type(vehicle.Doc().weight, "3500");
    TypeIntoForm(kFormWeight, "3500", ShownOnForm(vehicle.Doc().weight));
    ExpectFormShowsTheVehicle(vehicle.Doc());
    ChooseMenu("sr");
    Step("run");
    vehicle.Run();
    ExpectResultsTable(vehicle);
}

// Simulation > Run, then the ProData tab: every row of the run sampled at
// its distances shows as the document computes it, the gear counted up at
// each shift; scrolled to its end, the rows past the eighth mile show no
// figures.
TEST_F(ShippedQuilletJobsTest, TheProDataTableShowsTheRunAtEachDistance) {
    const std::string path = OpenCopyOf(kVehicle);
    ChooseMenu("sr");
    VehicleHere vehicle(path);
    vehicle.Run();
    ASSERT_TRUE(ShowPaneTab(Pane::kRight, kProDataTab));
    Step("pro data");
    const std::vector<std::vector<std::string>> table = vehicle.ProDataTable();
    const int rows = static_cast<int>(table.size());
    EXPECT_GT(ExpectTableShown(PaneView(Pane::kRight), Block(kProDataWidths, 0, rows), table,
                               "the Pro Data table"),
              30);

    // The last rows, from the one of 600 ft.
    const auto at600 =
        std::find_if(table.begin(), table.end(), [](const auto& row) { return row[0] == "600"; });
    ASSERT_NE(table.end(), at600);
    const std::vector<std::vector<std::string>> end(at600, table.end());
    const int endRows = static_cast<int>(end.size());
    for (int page = 0;
         page < 20 && FindShownText(PaneView(Pane::kRight), "1320", ViewFont()).empty(); ++page)
        ASSERT_TRUE(ClickPaneScrollBar(Pane::kRight, true));
    Step("pro data's end");
    EXPECT_EQ(endRows, ExpectTableShown(PaneView(Pane::kRight),
                                        Block(kProDataWidths, rows - endRows, endRows), end,
                                        "the end of the Pro Data table"));
}

// The lower graph of the right pane, over the distance, given the "Gear"
// zones on its property sheet: a band for each gear of the run, the first
// ending where the first gear ends.
TEST_F(ShippedQuilletJobsTest, GearZonesShowWhereEachGearOfTheRunEnds) {
    const std::string path = OpenCopyOf(kVehicle);
    ChooseMenu("sr");
    VehicleHere vehicle(path);
    vehicle.Run();
    std::vector<HWND> charts;
    for (HWND wnd : DescendantsOf(PaneView(Pane::kRight)))
        if (ClassNameOf(wnd) == "ZelChart2D8" && IsWindowVisible(wnd)) charts.push_back(wnd);
    ASSERT_EQ(2u, charts.size()) << "the right pane does not show its two graphs";
    RECT first, second;
    GetWindowRect(charts[0], &first);
    GetWindowRect(charts[1], &second);
    HWND chart = first.top > second.top ? charts[0] : charts[1];

    HWND sheet = OpenGraphProperties(chart);
    ASSERT_NE(nullptr, sheet);
    ASSERT_TRUE(ShowSheetPage(sheet, kZonesPage));
    ASSERT_TRUE(
        WaitUntil([&] { return ControlOf(sheet, kZoneType) != nullptr; }, "the data-zone page"));
    ASSERT_TRUE(ChooseListItem(ControlOf(sheet, kZoneType), "Gear"));
    Step("gear zones", {sheet});
    ClickDialogButton(sheet, "OK");
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(sheet); }, "the sheet to close"));
    Step("zones shown");

    // Each gear's zone ends where the gear ends, past the rollout.
    const AxisOnScreen x = FindGraphAxis(chart, GraphAxis::kX, "0", 0, "1000", 1000);
    ASSERT_TRUE(x.found);
    const quillet::CRaceResults& results = vehicle.Doc().GetResults();
    const float rollout = results.GetTrackRow(0).distance;
    const Pixels screen = CaptureScreen();
    RECT area;
    GetWindowRect(chart, &area);
    for (int zone = 0; zone < 2; ++zone) {
        int left = area.right, right = area.left - 1;
        for (int y = area.top; y < area.bottom; ++y)
            for (int px = area.left; px < area.right; ++px)
                if (screen.At(px, y) == GearZoneColour(zone))
                    left = std::min(left, px), right = std::max(right, px);
        const double start = zone == 0 ? 0.0 : results.distanceAtGearEnd[zone - 1] - rollout;
        const double end = results.distanceAtGearEnd[zone] - rollout;
        SCOPED_TRACE("gear " + std::to_string(zone + 1) + " from " + std::to_string(start) +
                     " to " + std::to_string(end) + " ft");
        ASSERT_LT(left, right) << "no zone of the gear";
        EXPECT_NEAR(x.PixelOf(start), left, 2.0);
        EXPECT_NEAR(x.PixelOf(end), right + 1, 2.0);
    }
}

// File > Print Preview of a run vehicle: five pages, each with its ink, the
// graphs' coloured curves on pages 3 to 5; Next Page stops at the last.
TEST_F(ShippedQuilletJobsTest, PrintPreviewShowsTheFivePages) {
    TEST_NEEDS_PRINTER();
    OpenCopyOf(kVehicle);
    ChooseMenu("sr");
    // Neither grey nor white: the far apart channels of a curve's colour.
    const auto coloured = [](unsigned c) {
        const int r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
        return std::max({r, g, b}) - std::min({r, g, b}) > 0x60;
    };
    WalkPrintPreview(5, [&](int page, const Pixels& screen, const RECT& area) {
        EXPECT_GT(CountPixels(screen, area, IsInk), 200) << "page " << page << " shows nothing";
        if (page >= 3) {
            EXPECT_GT(CountPixels(screen, area, coloured), 20)
                << "page " << page << " shows no curve";
        }
    });
}

// Tools > Zuv Oradizov with the converter's stall speed alone swept in a
// single phase, 500 rpm either side in steps of 250: five runs, the
// baseline the vehicle's own elapsed time; the quickest of the results
// kept, marked and saved, opens as a vehicle with that stall speed.
TEST_F(ShippedQuilletJobsTest, TheConverterStallSweepFindsTheQuickestStall) {
    const std::string path = OpenCopyOf(kVehicle);
    VehicleHere vehicle(path);
    vehicle.Run();
    // The runs here, in the sweep's order; a stall speed the vehicle refuses
    // is a failed run, whose result is not kept.
    const float stall = vehicle.Doc().converterStall.GetValue();
    std::vector<float> kept;
    size_t quickest = 0;
    float quickestTime = 0;
    for (float tried = stall - 500; tried <= stall + 500; tried += 250) {
        VehicleHere run(path);
        run.Doc().converterStall.SetValue(tried);
        if (!run.Doc().RunSimulation(false, false)) continue;
        if (kept.empty() || run.Doc().GetResults().elapsedTime < quickestTime) {
            quickestTime = run.Doc().GetResults().elapsedTime;
            quickest = kept.size();
        }
        kept.push_back(tried);
    }
    ASSERT_FALSE(kept.empty());

    ChooseMenu("tz");
    HWND dialog = Program().WaitForWindow("Zuv Oradizov");
    ASSERT_NE(nullptr, dialog) << UnexpectedBoxes();
    Program().Settle();
    ASSERT_TRUE(ShowSheetPage(dialog, kConverterPage));
    ASSERT_TRUE(WaitUntil([&] { return ControlOf(dialog, kSinglePhase) != nullptr; },
                          "the converter stall page"));
    ASSERT_TRUE(CheckButton(dialog, kSinglePhase));
    ASSERT_TRUE(ChooseListItem(ControlOf(dialog, kStallRange), "500"));
    ASSERT_TRUE(ChooseListItem(ControlOf(dialog, kStallStep), "250"));
    EXPECT_TRUE(WaitUntil(
        [&] { return TextOf(dialog, kStallTests) == "5" && TextOf(dialog, kTotalRuns) == "5"; },
        "five tests"));
    Step("stall sweep set up", {dialog});

    ASSERT_TRUE(ShowSheetPage(dialog, kRunPage));
    ASSERT_TRUE(
        WaitUntil([&] { return ControlOf(dialog, kRunButton) != nullptr; }, "the run page"));
    HWND run = ControlOf(dialog, kRunButton);
    ASSERT_TRUE(ClickControl(run, "Run"));
    ASSERT_TRUE(WaitUntil(
        [&] {
            return TextOf(dialog, kCompletedRuns) == "5" && TextOf(dialog, kProgress) == "100%" &&
                   WindowTextOf(run) != "Stop";
        },
        "the sweep to finish", 120000));
    Step("stall sweep run", {dialog});
    EXPECT_EQ(Formatted("%.3f", vehicle.Doc().GetResults().elapsedTime), TextOf(dialog, kBaseline));

    ASSERT_TRUE(SetCheck(ControlOf(dialog, kFirstSaveBox + static_cast<int>(quickest)), true));
    ASSERT_TRUE(WaitUntil([&] { return WindowTextOf(GetDlgItem(dialog, IDOK)) == "Save"; },
                          "OK to read \"Save\""));
    ASSERT_TRUE(ClickControl(GetDlgItem(dialog, IDOK), "Save"));
    const std::string title = "[Best" + std::to_string(quickest + 1) + "-";
    ASSERT_TRUE(WaitUntil([&] { return Program().Title().find(title) != std::string::npos; },
                          "the saved result to open as a new vehicle"));
    Step("best stall opened");
    VehicleHere best(path);
    best.Doc().converterStall.SetValue(kept[quickest]);
    EXPECT_EQ(ShownOnForm(best.Doc().converterStall), FormText(kFormConverterSpeed));
}

// File > Export To Other Programs of a run vehicle: refused in metric
// units; in English units the file holds the 922-byte record the document
// writes for the same vehicle.
TEST_F(ShippedQuilletJobsTest, TheExportWritesTheVehiclesRecord) {
    const std::string path = OpenCopyOf(kVehicle);
    // The vehicle shows metric units, in which the export is refused.
    ChooseMenu("feo");
    ClickButton(ExpectBox("File Export Error"), "OK");
    ChooseMenu("ud");
    ChooseMenu("sr");
    VehicleHere vehicle(path);
    vehicle.Doc().SetUnits(0);
    vehicle.Run();
    ASSERT_TRUE(
        quillet::SimInterfaceWriteExportRecord(ScratchPath("here.qlt").c_str(), &vehicle.Doc()));
    const std::string expected = FileText(ScratchPath("here.qlt"));
    ExpectExport("feo", "Export for the Quillet DOS 2.8.7 Program", ScratchPath("record.qlt"),
                 expected);
    EXPECT_EQ(922u, expected.size());
    EXPECT_EQ(0u, expected.find(std::string("KOVA/02.08.07/\0", 15)));
    // The two gear ratios at 162 and the elapsed time plus the start time
    // at 740, little-endian floats.
    EXPECT_EQ(vehicle.Doc().gearRatio[0].GetValue(), FloatAt(expected, 162));
    EXPECT_EQ(vehicle.Doc().gearRatio[1].GetValue(), FloatAt(expected, 166));
    EXPECT_EQ(0.0f, FloatAt(expected, 170)) << "the third gear of a two-speed";
    const quillet::CRaceResults& results = vehicle.Doc().GetResults();
    EXPECT_EQ(results.elapsedTime + results.GetTrackRow(0).time, FloatAt(expected, 740));
}

// File > Close of one of two vehicles after a change: asked, it is saved
// (the file holds the change), and the other stays open, its file as it was.
TEST_F(ShippedQuilletJobsTest, ClosingAChangedVehicleSavesItAndKeepsTheOther) {
    const std::string pathA = OpenCopyNamed(kVehicle, "a.qlt");
    const std::string pathB = OpenCopyNamed(kVehicle, "b.qlt");
    VehicleHere changed(pathB);
    changed.Type(changed.Doc().weight, "3500");
    TypeIntoForm(kFormWeight, "3500", ShownOnForm(changed.Doc().weight));
    CloseSavingChanges("b.qlt", false, "a.qlt");
    VehicleHere saved(pathB);
    EXPECT_EQ(ShownOnForm(changed.Doc().weight), ShownOnForm(saved.Doc().weight))
        << "the change was not saved";
    EXPECT_EQ(FileText(kVehicle), FileText(pathA)) << "the other vehicle's file changed";
}

}  // namespace
