// The result views inside the engine program as a user meets them: after a
// run the graph and table tabs of the document's panes show its results,
// and the Print command prints the six pages whatever tab is active, on
// each paper a user may choose in Print Setup with every label of the form,
// every column of both tables and nothing past the page body's area.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ModalDriver.h"
#include "PrintedOutput.h"
#include "WindowHelpers.h"
#include "common/ui/tests/PrintoutForm.h"
#include "toolkit/TabWnd.h"
#include "torvane/document/tests/TorvaneDocTestSupport.h"
#include "torvane/ui/Chart2dView.h"
#include "torvane/ui/ResultsTableView.h"

namespace torvane {
namespace {

using testing_harness::ModalDriver;

// The program started afresh with its document built as the Chevy 350 and
// run.
class RunningEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ForgetProgramSettings();
        app.emplace();
        ASSERT_TRUE(app->Started());
        doc = ActiveEngineDocument(*app);
        ASSERT_NE(nullptr, doc);
        BuildChevy350(*doc);
        ASSERT_TRUE(doc->RunSimulation(false, false));
        doc->UpdateAllViews(nullptr);
        testing_harness::PumpPending();
    }

    std::optional<RunningApp> app;
    CTorvaneDoc* doc = nullptr;
};

class ProgramResultsTest : public RunningEngineTest {
protected:
    static void ShowTab(CView* view) {
        auto* tabs = static_cast<SECTabWnd*>(view->GetParent());
        ASSERT_TRUE(tabs->IsKindOf(RUNTIME_CLASS(SECTabWnd)));
        tabs->ActivateTabWnd(view);
        testing_harness::PumpPending();
    }
};

TEST_F(ProgramResultsTest, AfterARunTheGraphAndTableTabsShowTheResults) {
    // Both graphs and both tables of the two panes are the document's.
    CChart2dView* graph = doc->GetChartView(kFirstChartView);
    CChart2dView* secondGraph = doc->GetChartView(kSecondChartView);
    auto* table = static_cast<CResultsTableView*>(doc->GetTableView(kResultsTable));
    auto* proTable = static_cast<CResultsTableView*>(doc->GetTableView(kProResultsTable));
    ASSERT_TRUE(graph && secondGraph && table && proTable);
    EXPECT_TRUE(graph->IsKindOf(RUNTIME_CLASS(CChart2dView)));
    EXPECT_TRUE(proTable->IsKindOf(RUNTIME_CLASS(CProResultsTableView)));
    ASSERT_NE(nullptr, graph->GetYData());
    EXPECT_EQ(kResultPointCount, ZelDataGetNPoints(graph->GetYData(), 0));
    double top = zel2d::GetValue(secondGraph->GetChart().chart, zel2d::Y_MAX);
    EXPECT_EQ(1000.0, top);  // the second graph: power on "Mid-Range"

    // The left pane's graph beside the right pane's; then its two tables.
    ShowTab(graph);
    app->SaveScreenshot("program-graphs.png");
    EXPECT_TRUE(graph->IsWindowVisible());
    EXPECT_TRUE(secondGraph->IsWindowVisible());
    ShowTab(table);
    app->SaveScreenshot("program-table.png");
    EXPECT_TRUE(table->IsWindowVisible());
    EXPECT_FALSE(graph->IsWindowVisible());
    ShowTab(proTable);
    app->SaveScreenshot("program-prodata.png");
    EXPECT_TRUE(proTable->IsWindowVisible());
    ShowTab(graph);
}

TEST_F(ProgramResultsTest, PrintWithTheGraphTabActiveGivesTheFormsSixPages) {
    TEST_NEEDS_PRINTER();
    const std::string outputDir = testing_harness::PrinterOutputDir();
    ShowTab(doc->GetChartView(kFirstChartView));
    const std::string title = testing_harness::UniqueJobTitle("Program");
    doc->SetTitle(title.c_str());
    ModalDriver::Instance().Answer("Print", IDOK);
    ModalDriver::Instance().Handle("Printing", [](HWND) {});
    app->Command(ID_FILE_PRINT);
    const std::string pdf = testing_harness::WaitForPdf(outputDir, title);
    ASSERT_FALSE(pdf.empty()) << "no PDF named after " << title;
    const std::vector<std::string> pages = testing_harness::PdfPageTexts(pdf);
    ASSERT_GE(pages.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NE(std::string::npos, pages[i].find("Page " + std::to_string(i + 1) + " of 6")) << pages[i];
    // The form's labels and its fields' values.
    CString bore;
    doc->bore.FormatValue(bore);
    for (const std::string& text : {std::string("Short Block:"), std::string("Bore:"), std::string(bore)})
        EXPECT_NE(std::string::npos, pages[0].find(text)) << text << "\n" << pages[0];
    EXPECT_NE(std::string::npos, pages[2].find("CALCULATED POWER AND ENGINE PRESSURES"));
    testing_harness::KeepPdf(pdf, "program-printout.pdf");
}

std::string Format(const char* format, float value) {
    char text[32];
    snprintf(text, sizeof text, format, double(value));
    return text;
}

class ProgramPrintoutTest : public RunningEngineTest,
                            public ::testing::WithParamInterface<const testing_harness::Paper*> {};

TEST_P(ProgramPrintoutTest, EveryLineOfTheFormAndEveryTableColumnLieOnThePaper) {
    TEST_NEEDS_PRINTER();
    const testing_harness::Paper& paper = *GetParam();
    // The paper is chosen as a user chooses it; A4 is the printer's own.
    if (&paper != &testing_harness::kPaperA4) {
        testing_harness::ChoosePaperInPrintSetup(paper);
        app->Command(ID_FILE_PRINT_SETUP);
    }
    std::string title;
    const std::string pdf = testing_harness::PrintToPdf(doc, "Engine", [&] { app->Command(ID_FILE_PRINT); }, &title);
    ASSERT_FALSE(pdf.empty());
    const std::string name = std::string("engine-printout-") + paper.id;
    testing_harness::ExpectPagesInsidePaper(pdf, 6, paper, name);
    const std::vector<std::string> pages = testing_harness::PdfPageTexts(pdf);
    ASSERT_EQ(6u, pages.size());
    testing_harness::ExpectPageHeaders(pages, title, "Torvane", 6);

    // Every caption and label of the form, the last ones included; read in
    // the order drawn, so that a label wrapped on two lines reads whole.
    CView* form = doc->GetFormView();
    ASSERT_NE(nullptr, form);
    const std::vector<std::string> labels = testing_harness::FormLabels(form);
    ASSERT_GT(labels.size(), 50u);
    const std::vector<std::string> drawn = testing_harness::PdfPageTexts(pdf, testing_harness::PdfTextOrder::Drawn);
    ASSERT_EQ(6u, drawn.size());
    EXPECT_EQ(std::vector<std::string>(), testing_harness::MissingTexts(drawn[0], labels)) << drawn[0];

    // Both tables' column heads and their last row, up to the last column.
    struct Table {
        int page;
        std::vector<std::string> heads;
        std::vector<std::pair<int, const char*>> lastRow;  // curve, format
    };
    const Table tables[] = {
        {3,
         {"Engine", "RPM", "Power", "(Fly)", "Torque", "Int Man", "Vol", "Eff %", "BMEP", "Pressure"},
         {{kCurveRpm, "%.0f"}, {kCurvePower, "%.0f"}, {kCurveTorque, "%.0f"}, {kCurveManifoldPressure, "%.2f"},
          {kCurveVolumetricEfficiency, "%.1f"}, {kCurveBmep, "%.1f"}}},
        {4,
         {"Indicated", "Frictional", "Pumping", "Mech.", "Induction", "Airflow", "Piston", "Force", "Speed", "IMEP",
          "FMEP", "PMEP"},
         {{kCurveRpm, "%.0f"}, {kCurvePower, "%.0f"}, {kCurveIndicatedPower, "%.0f"}, {kCurveFrictionPower, "%.0f"},
          {kCurvePumpingPower, "%.0f"}, {kCurveMechanicalEfficiency, "%.1f"}, {kCurveAirflow, "%.1f"},
          {kCurvePistonForce, "%.0f"}, {kCurvePistonSpeed, "%.0f"}, {kCurveImep, "%.1f"}, {kCurveFmep, "%.1f"},
          {kCurvePmep, "%.1f"}}},
    };
    for (const Table& table : tables) {
        std::vector<std::string> expected = table.heads;
        for (const auto& [curve, format] : table.lastRow) expected.push_back(Format(format, doc->GetCurvePoint(curve, 18)));
        EXPECT_EQ(std::vector<std::string>(), testing_harness::MissingTexts(pages[table.page - 1], expected))
            << pages[table.page - 1];
    }
    testing_harness::KeepPdf(pdf, name + ".pdf");
}

INSTANTIATE_TEST_SUITE_P(Papers, ProgramPrintoutTest,
                         ::testing::Values(&testing_harness::kPaperA4, &testing_harness::kPaperLetter),
                         testing_harness::PaperParamName);

}  // namespace
}  // namespace torvane
