// The engine program's layout table: every dialog, property page and pane a
// person reads, in both unit systems and both colour schemes, and every
// printed page on A4 and on Letter, each text whole and clear of the
// others. A new dialog is checked by adding a row.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "AppTestSupport.h"
#include "LayoutTable.h"
#include "ModalDriver.h"
#include "PrintedOutput.h"
#include "WindowHelpers.h"
#include "common/ui/FormPrinting.h"
#include "common/ui/tests/FieldEditing.h"
#include "common/ui/tests/PaneLayout.h"
#include "common/ui/tests/PrintoutForm.h"
#include "torvane/document/TorvaneCommandIds.h"
#include "torvane/document/TorvaneDoc.h"
#include "torvane/document/tests/TorvaneDocTestSupport.h"
#include "torvane/res/ResultsResources.h"
#include "torvane/res/TorvaneResources.h"
#include "torvane/ui/AppColors.h"
#include "torvane/ui/ChildFrame.h"
#include "torvane/ui/SpecificationPrinting.h"

namespace torvane {
namespace {

using testing_harness::FaultsOfDialogOpenedBy;
using testing_harness::LayoutRow;

// The program, started once, with one engine described from its menus with
// long part names and run.
class EngineProgram {
public:
    static void Start() {
        ForgetProgramSettings();
        app_ = new RunningApp;
        doc_ = ActiveEngineDocument(*app_);
        BuildChevy350(*doc_);
        // Saved under a long name: the legends and headers carry it.
        doc_->SetTitle("Dyno Session 2 - Chevy 350 with Edelbrock Heads and Roller Cam.tvn");
        doc_->RunSimulation(false, false);
        doc_->UpdateAllViews(nullptr);
        testing_harness::PumpPending();
    }
    static void Stop() {
        if (doc_ != nullptr) doc_->SetModifiedFlag(FALSE);
        delete app_;
        app_ = nullptr;
        doc_ = nullptr;
        ForgetProgramSettings();
    }
    static bool Started() { return app_ != nullptr && app_->Started() && doc_ != nullptr; }
    static RunningApp& App() { return *app_; }
    static CTorvaneDoc& Doc() { return *doc_; }
    static CChildFrame* Child() {
        return static_cast<CChildFrame*>(CWnd::FromHandlePermanent(app_->ActiveChild()));
    }
    static CWnd* Form() { return Child()->GetLeftTabs()->GetActiveWnd(); }
    // A command of the main frame's menus, as a person chooses it.
    static std::function<void()> Command(UINT id) {
        return [id] { app_->Command(id); };
    }
    // A command of the graph view in the right pane.
    static std::function<void()> GraphCommand(UINT id) {
        return [id] {
            Child()->GetRightTabs()->ActivateTabAt(0);
            testing_harness::PumpPending();
            CWnd* graph = Child()->GetRightTabs()->GetActiveWnd();
            graph->SendMessage(WM_COMMAND, id);
        };
    }
    // The editor of the form's field `id`, opened as Enter opens it.
    static std::function<void()> FieldEditor(int id) {
        return [id] {
            ::PostMessageA(::GetDlgItem(Form()->m_hWnd, id), WM_USER + 101,
                           WPARAM(::GetDlgItem(Form()->m_hWnd, id)), 0);
        };
    }

private:
    static RunningApp* app_;
    static CTorvaneDoc* doc_;
};
RunningApp* EngineProgram::app_ = nullptr;
CTorvaneDoc* EngineProgram::doc_ = nullptr;

std::vector<std::string> PanesAndForm() {
    return testing_harness::DocumentWindowFaults(EngineProgram::Child()->GetLeftTabs(),
                                                 EngineProgram::Child()->GetRightTabs(),
                                                 EngineProgram::App().FrameWnd(), "torvane");
}

LayoutRow Dialog(const char* name, const char* caption, std::function<void()> open,
                 int closeId = IDCANCEL) {
    return testing_harness::DialogRow("torvane", name, caption, std::move(open), closeId);
}

const std::vector<LayoutRow>& Rows() {
    static const std::vector<LayoutRow> rows = {
        {"PanesAndForm", PanesAndForm},
        Dialog("CamManager", "Torvane Cam Manager", EngineProgram::Command(kCmdCamManager)),
        Dialog("CamMath", "Cam Math Calculator", EngineProgram::Command(kCmdCamMath)),
        Dialog("CustomCamDescription", "Enter a Custom Cam Description",
               EngineProgram::Command(kCmdCustomCamType)),
        Dialog("CylinderHeadAirflow", "Cylinder Head Airflow Data",
               EngineProgram::Command(kCmdCustomHead)),
        Dialog("AirflowCalculator", "Airflow Math Calculator",
               EngineProgram::Command(ID_AIRFLOW_MATH)),
        Dialog("CompressionCalculator", "Compression Ratio Calculator",
               EngineProgram::Command(ID_COMPRESSION_MATH)),
        Dialog("QuickIterator", "Quick Iterator", EngineProgram::Command(kCmdQuickIterator)),
        Dialog("ZuvOradizov", "Zuv Oradizov", EngineProgram::Command(kCmdSweep)),
        Dialog("GraphProperties", "2D Chart Properties",
               EngineProgram::GraphCommand(ID_GRAPH_PROPERTIES)),
        Dialog("About", "About Torvane", EngineProgram::Command(ID_APP_ABOUT), IDOK),
        Dialog("FieldEditor", "", EngineProgram::FieldEditor(1036)),
        Dialog("NotesEditor", "", EngineProgram::FieldEditor(1664)),
    };
    return rows;
}

using testing_harness::Units;

class LayoutTableTest : public ::testing::TestWithParam<testing_harness::LayoutLook> {
protected:
    static void SetUpTestSuite() { EngineProgram::Start(); }
    static void TearDownTestSuite() { EngineProgram::Stop(); }
    void SetUp() override {
        ASSERT_TRUE(EngineProgram::Started());
        EngineProgram::App().Command(std::get<1>(GetParam()) == Units::kMetric ? kCmdUnitsMetric
                                                                               : kCmdUnitsEnglish);
        EngineProgram::App().Command(std::get<2>(GetParam()) == 0 ? ID_COLORS_WINDOWS
                                                                  : ID_COLORS_TORVANE);
    }
};

TEST_P(LayoutTableTest, EveryTextReadsWhole) {
    EXPECT_EQ(std::vector<std::string>(), std::get<0>(GetParam()).faults());
    EXPECT_EQ(0u, testing_harness::ModalDriver::Instance().PendingScripts());
}

INSTANTIATE_TEST_SUITE_P(Engine, LayoutTableTest,
                         ::testing::Combine(::testing::ValuesIn(Rows()),
                                            ::testing::Values(Units::kEnglish, Units::kMetric),
                                            ::testing::Values(0, 1)),
                         testing_harness::LayoutLookName);

// Every name a field can take from its choice menu, in both unit systems,
// on a document of its own.
class FormChoicesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EngineProgram::Start(); }
    static void TearDownTestSuite() { EngineProgram::Stop(); }
};

TEST_F(FormChoicesTest, EveryChoiceOfEveryFieldShowsWhole) {
    ASSERT_TRUE(EngineProgram::Started());
    EngineProgram::App().Command(ID_FILE_NEW);
    for (UINT units : {kCmdUnitsEnglish, kCmdUnitsMetric}) {
        EngineProgram::App().Command(units);
        EXPECT_EQ(
            std::vector<std::string>(),
            testing_harness::FormChoiceFaults(
                EngineProgram::Form(), [](UINT command) { EngineProgram::App().Command(command); }))
            << (units == kCmdUnitsMetric ? "metric" : "English");
    }
    CDocument* chosen = EngineProgram::Child()->GetActiveDocument();
    chosen->SetModifiedFlag(FALSE);
    chosen->OnCloseDocument();
    testing_harness::PumpPending();
}

// Every page of the printout, as the printer chosen in Print Setup gets it.
class PrintedLayoutTest : public ::testing::TestWithParam<const testing_harness::Paper*> {
protected:
    static void SetUpTestSuite() { EngineProgram::Start(); }
    static void TearDownTestSuite() { EngineProgram::Stop(); }
};

TEST_P(PrintedLayoutTest, EveryPrintedTextReadsWholeInsideItsCellAndThePaper) {
    TEST_NEEDS_PRINTER();
    ASSERT_TRUE(EngineProgram::Started());
    const testing_harness::Paper& paper = *GetParam();
    testing_harness::ChoosePaperInPrintSetup(paper);
    EngineProgram::App().Command(ID_FILE_PRINT_SETUP);
    EXPECT_EQ(std::vector<std::string>(),
              testing_harness::PrintoutFaults(&EngineProgram::App().App(), &EngineProgram::Doc(), 6,
                                              [](CDC* dc, UINT page) {
                                                  PrintSpecificationPage(
                                                      dc, page, EngineProgram::Form(), CPoint(0, 0),
                                                      EngineProgram::Doc(), ShownControlText);
                                              }))
        << paper.id;
}

INSTANTIATE_TEST_SUITE_P(Papers, PrintedLayoutTest,
                         ::testing::Values(&testing_harness::kPaperA4,
                                           &testing_harness::kPaperLetter),
                         testing_harness::PaperParamName);

}  // namespace
}  // namespace torvane
