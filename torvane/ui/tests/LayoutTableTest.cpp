// The engine program's layout table: every dialog, property page and pane a
// person reads, in both unit systems and both colour schemes, and every
// printed page on A4 and on Letter, each text whole and clear of the
// others. A new dialog is checked by adding a row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "common/ui/AppDialogs.h"
#include "common/ui/FormPrinting.h"
#include "common/ui/tests/FieldEditing.h"
#include "common/ui/tests/LayoutTableSuites.h"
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

using testing_harness::LayoutRow;

// The program, started once, with one engine described from its menus with
// long part names and run.
class EngineProgram {
public:
    // Order matters. ForgetProgramSettings runs before the app is created, so no earlier run's
    // settings reach it. The engine is built and titled before RunSimulation, so the views updated
    // afterwards show its results under the long title. Pumping at the end lets pending messages
    // finish before any row is tested.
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
    // The modified flag is cleared so that deleting the app does not stop on a save prompt. The
    // null check covers a Start that never got a document. Resetting both pointers makes Started()
    // report false again.
    static void Stop() {
        if (doc_ != nullptr) doc_->SetModifiedFlag(FALSE);
        delete app_;
        app_ = nullptr;
        doc_ = nullptr;
        ForgetProgramSettings();
    }
    // All three must hold: an app object, one that started, and an active engine document.
    static bool Started() { return app_ != nullptr && app_->Started() && doc_ != nullptr; }
    static RunningApp& App() { return *app_; }
    static CTorvaneDoc& Doc() { return *doc_; }
    // FromHandlePermanent returns only windows MFC has permanently mapped. Neither this nor Form
    // checks for null, so callers need Started() to be true.
    static CChildFrame* Child() {
        return static_cast<CChildFrame*>(CWnd::FromHandlePermanent(app_->ActiveChild()));
    }
    static CWnd* Form() { return Child()->GetLeftTabs()->GetActiveWnd(); }
    // A command of the graph view in the right pane.
    static std::function<void()> GraphCommand(UINT id) {
        // Captures the id by value, since the closure runs later. Tab 0 is activated and messages
        // are pumped first, so GetActiveWnd returns the graph and not whatever tab was showing.
        // SendMessage then runs the command before the closure returns.
        return [id] {
            Child()->GetRightTabs()->ActivateTabAt(0);
            testing_harness::PumpPending();
            CWnd* graph = Child()->GetRightTabs()->GetActiveWnd();
            graph->SendMessage(WM_COMMAND, id);
        };
    }

    // The program's unit and colour command ids under class-level names, where harness templates
    // given EngineProgram can reach them.
    static constexpr UINT kUnitsEnglish = kCmdUnitsEnglish;
    static constexpr UINT kUnitsMetric = kCmdUnitsMetric;
    static constexpr UINT kWindowsColors = ID_COLORS_WINDOWS;
    static constexpr UINT kOwnColors = ID_COLORS_TORVANE;

private:
    static RunningApp* app_;
    static CTorvaneDoc* doc_;
};
// Out-of-class definitions of the statics; both stay null until Start and again after Stop.
RunningApp* EngineProgram::app_ = nullptr;
CTorvaneDoc* EngineProgram::doc_ = nullptr;

std::vector<std::string> PanesAndForm() {
    return testing_harness::DocumentWindowFaults(EngineProgram::Child()->GetLeftTabs(),
                                                 EngineProgram::Child()->GetRightTabs(),
                                                 EngineProgram::App().FrameWnd(), "torvane");
}

// Rows close with IDCANCEL unless told otherwise; About and LowColorNotice pass IDOK.
LayoutRow Dialog(const char* name, const char* caption, std::function<void()> open,
                 int closeId = IDCANCEL) {
    return testing_harness::DialogRow("torvane", name, caption, std::move(open), closeId);
}

// The notice start-up shows on a display of 256 colours or fewer.
void LowColorNotice() {
    // Built directly from its resource ids, because no menu command opens it.
    CLowColorDlg notice({IDD_LOW_COLOR_NOTICE, IDC_DONT_SHOW_AGAIN, IDC_NOTICE_ICON});
    notice.DoModal();
}

// Harness templates bound to EngineProgram. Each call yields a function, so nothing opens until a
// row is tested.
const auto Command = testing_harness::MenuCommand<EngineProgram>;
const auto FieldEditor = testing_harness::FieldEditorOf<EngineProgram>;

const std::vector<LayoutRow>& Rows() {
    // Built once, on the first call, and kept for the whole run; its order is the order the rows
    // are instantiated in.
    static const std::vector<LayoutRow> rows = {
        {"PanesAndForm", PanesAndForm},
        Dialog("CamManager", "Torvane Cam Manager", Command(kCmdCamManager)),
        Dialog("CamMath", "Cam Math Calculator", Command(kCmdCamMath)),
        Dialog("CustomCamDescription", "Enter a Custom Cam Description", Command(kCmdCustomCamType)),
        Dialog("CylinderHeadAirflow", "Cylinder Head Airflow Data", Command(kCmdCustomHead)),
        Dialog("AirflowCalculator", "Airflow Math Calculator", Command(ID_AIRFLOW_MATH)),
        Dialog("CompressionCalculator", "Compression Ratio Calculator", Command(ID_COMPRESSION_MATH)),
        Dialog("QuickIterator", "Quick Iterator", Command(kCmdQuickIterator)),
        Dialog("ZuvOradizov", "Zuv Oradizov", Command(kCmdSweep)),
        Dialog("GraphProperties", "2D Chart Properties",
               EngineProgram::GraphCommand(ID_GRAPH_PROPERTIES)),
        Dialog("About", "About Torvane", Command(ID_APP_ABOUT), IDOK),
        Dialog("LowColorNotice", "Important!", LowColorNotice, IDOK),
        Dialog("FieldEditor", "", FieldEditor(1036)),
        Dialog("NotesEditor", "", FieldEditor(1664)),
    };
    return rows;
}

using LayoutTableTest = testing_harness::LayoutTableTestOf<EngineProgram>;

TEST_P(LayoutTableTest, EveryTextReadsWhole) { ExpectTheRowReadsWhole(); }

// EveryLookOf expands each row over every look, and LayoutLookName turns each case into a test
// name.
INSTANTIATE_TEST_SUITE_P(Engine, LayoutTableTest, testing_harness::EveryLookOf(Rows()),
                         testing_harness::LayoutLookName);

using FormChoicesTest = testing_harness::FormChoicesTestOf<EngineProgram>;

TEST_F(FormChoicesTest, EveryChoiceOfEveryFieldShowsWhole) { ExpectEveryChoiceOfEveryFieldWhole(); }

using PreviewBarLayoutTest = testing_harness::PreviewBarLayoutTestOf<EngineProgram>;

TEST_F(PreviewBarLayoutTest, EveryButtonReadsWhole) {
    // Skips the test when no printer is available, since the preview bar needs one.
    TEST_NEEDS_PRINTER();
    ExpectEveryButtonWhole("torvane");
}

using PrintedLayoutTest = testing_harness::PrintedLayoutTestOf<EngineProgram>;

TEST_P(PrintedLayoutTest, EveryPrintedTextReadsWholeInsideItsCellAndThePaper) {
    TEST_NEEDS_PRINTER();
    // Checks six pages. Each one is drawn at the origin from the left pane's active form and the
    // shared document, with ShownControlText supplying the field text.
    ExpectEveryPageWhole(6, [](CDC* dc, UINT page) {
        PrintSpecificationPage(dc, page, EngineProgram::Form(), CPoint(0, 0), EngineProgram::Doc(),
                               ShownControlText);
    });
}

// Each printed check runs once per paper, A4 and Letter.
INSTANTIATE_TEST_SUITE_P(Papers, PrintedLayoutTest,
                         ::testing::Values(&testing_harness::kPaperA4,
                                           &testing_harness::kPaperLetter),
                         testing_harness::PaperParamName);

}  // namespace
}  // namespace torvane
