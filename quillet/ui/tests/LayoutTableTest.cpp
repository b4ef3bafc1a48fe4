// The drag-race program's layout table: every dialog, property page, pane
// and the time slip a person reads, in both unit systems and both colour
// schemes, and every printed page on A4 and on Letter, each text whole and
// clear of the others. A new dialog is checked by adding a row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawnText.h"
#include "RunningProgram.h"
#include "common/ui/AppDialogs.h"
#include "common/ui/FormPrinting.h"
#include "common/ui/tests/LayoutTableSuites.h"
#include "quillet/document/QuilletCommands.h"
#include "quillet/document/QuilletDoc.h"
#include "quillet/document/tests/QuilletDocTestSupport.h"
#include "quillet/res/GraphResources.h"
#include "quillet/res/QuilletResources.h"
#include "quillet/ui/ChildFrame.h"
#include "quillet/ui/MainFrame.h"
#include "quillet/ui/QuilletApp.h"
#include "quillet/ui/TimeSlipWnd.h"
#include "quillet/ui/VehiclePrinting.h"

namespace quillet {
namespace {

using testing_harness::LayoutRow;

// The program, started once, with a vehicle of long part names (a
// two-speed automatic, typical track conditions) run over the quarter mile.
class RaceProgram {
public:
    using Program = testing_harness::RunningProgram<CQuilletApp, CMainFrame>;

    static void Start() {
        program_ = new Program;
        if (!program_->Started() || Child() == nullptr) return;
        doc_ = static_cast<CQuilletDoc*>(Child()->GetActiveDocument());
        doc_->SetAutoRun(false);
        ChooseStreetCarWithConverter(*doc_);
        // Saved under a long name: the legends and headers carry it.
        doc_->SetTitle("Test and Tune 2 - Charger with Powerglide.qlt");
        program_->Command(kCmdQuarterMile);
        program_->Command(kCmdRun);
    }
    static void Stop() {
        if (doc_ != nullptr) doc_->SetModifiedFlag(FALSE);
        delete program_;
        program_ = nullptr;
        doc_ = nullptr;
    }
    static bool Started() { return program_ != nullptr && program_->Started() && doc_ != nullptr; }
    static Program& App() { return *program_; }
    static CQuilletDoc& Doc() { return *doc_; }
    static CChildFrame* Child() {
        return static_cast<CChildFrame*>(CWnd::FromHandlePermanent(program_->ActiveChild()));
    }
    static CWnd* Form() { return Child()->GetLeftTabs()->GetActiveWnd(); }
    // A command of the graph view at the top of the right pane.
    static std::function<void()> GraphCommand(UINT id) {
        return [id] {
            Child()->GetRightTabs()->ActivateTabAt(0);
            testing_harness::PumpPending();
            Child()->GetGraphSplitter().GetPane(0, 0)->SendMessage(WM_COMMAND, id);
        };
    }

    static constexpr UINT kUnitsEnglish = ID_UNITS_ENGLISH;
    static constexpr UINT kUnitsMetric = ID_UNITS_METRIC;
    static constexpr UINT kWindowsColors = ID_COLORS_WINDOWS;
    static constexpr UINT kOwnColors = ID_COLORS_QUILLET;

private:
    static Program* program_;
    static CQuilletDoc* doc_;
};
RaceProgram::Program* RaceProgram::program_ = nullptr;
CQuilletDoc* RaceProgram::doc_ = nullptr;

std::vector<std::string> PanesAndForm() {
    return testing_harness::DocumentWindowFaults(RaceProgram::Child()->GetLeftTabs(),
                                                 RaceProgram::Child()->GetRightTabs(),
                                                 RaceProgram::App().FrameWnd(), "quillet");
}

// The time slip as the Time Slip command opens it: every figure whole in
// its client area.
std::vector<std::string> TimeSlip() {
    RaceProgram::App().Command(ID_TOOLS_TIME_SLIP);
    CTimeSlipWnd* slip = TimeSlipWndGetInstance();
    if (slip == nullptr) return {"no time slip"};
    slip->UpdateWindow();
    CRect client;
    slip->GetClientRect(&client);
    const std::vector<std::string> faults =
        testing_harness::DrawnTextFaults(testing_harness::TextsDrawnBy([slip](HDC hdc) {
                                             CDC dc;
                                             dc.Attach(hdc);
                                             slip->DrawSlip(&dc);
                                             dc.Detach();
                                         }),
                                         client);
    testing_harness::Pixels::FromWindow(slip->m_hWnd)
        .SavePng(testing_harness::TestOutputPath("quillet-layout-time-slip.png"));
    ::SendMessageA(slip->m_hWnd, WM_CLOSE, 0, 0);
    testing_harness::PumpPending();
    return faults;
}

LayoutRow Dialog(const char* name, const char* caption, std::function<void()> open,
                 int closeId = IDCANCEL) {
    return testing_harness::DialogRow("quillet", name, caption, std::move(open), closeId);
}

// The notice start-up shows on a display of 256 colours or fewer.
void LowColorNotice() {
    CLowColorDlg notice({IDD_LOW_COLOR_NOTICE, IDC_DONT_SHOW_AGAIN, IDC_NOTICE_ICON});
    notice.DoModal();
}

const auto Command = testing_harness::MenuCommand<RaceProgram>;
const auto FieldEditor = testing_harness::FieldEditorOf<RaceProgram>;

const std::vector<LayoutRow>& Rows() {
    static const std::vector<LayoutRow> rows = {
        {"PanesAndForm", PanesAndForm},
        {"TimeSlip", TimeSlip},
        Dialog("PowerCurve", "Power Curve Data", Command(ID_CUSTOM_POWER_CURVE)),
        Dialog("TractionCalculator", "Traction Quick Calculator",
               Command(ID_TRACTION_CALCULATOR)),
        Dialog("QuickIterator", "Quick Iterator", Command(ID_QUICK_ITERATOR)),
        Dialog("ZuvOradizov", "Zuv Oradizov", Command(ID_PRO_ITERATOR)),
        Dialog("GraphProperties", "2D Chart Properties",
               RaceProgram::GraphCommand(ID_RACE_GRAPH_PROPERTIES)),
        Dialog("About", "About Quillet", Command(ID_APP_ABOUT), IDOK),
        Dialog("LowColorNotice", "Important!", LowColorNotice, IDOK),
        Dialog("FieldEditor", "", FieldEditor(1037)),
        Dialog("NotesEditor", "", FieldEditor(1080)),
    };
    return rows;
}

using LayoutTableTest = testing_harness::LayoutTableTestOf<RaceProgram>;

TEST_P(LayoutTableTest, EveryTextReadsWhole) { ExpectTheRowReadsWhole(); }

INSTANTIATE_TEST_SUITE_P(Vehicle, LayoutTableTest, testing_harness::EveryLookOf(Rows()),
                         testing_harness::LayoutLookName);

using FormChoicesTest = testing_harness::FormChoicesTestOf<RaceProgram>;

TEST_F(FormChoicesTest, EveryChoiceOfEveryFieldShowsWhole) { ExpectEveryChoiceOfEveryFieldWhole(); }

using PreviewBarLayoutTest = testing_harness::PreviewBarLayoutTestOf<RaceProgram>;

TEST_F(PreviewBarLayoutTest, EveryButtonReadsWhole) {
    TEST_NEEDS_PRINTER();
    ExpectEveryButtonWhole("quillet");
}

using PrintedLayoutTest = testing_harness::PrintedLayoutTestOf<RaceProgram>;

TEST_P(PrintedLayoutTest, EveryPrintedTextReadsWholeInsideItsCellAndThePaper) {
    TEST_NEEDS_PRINTER();
    ExpectEveryPageWhole(kVehiclePageCount, [](CDC* dc, UINT page) {
        PrintVehiclePage(dc, page, RaceProgram::Form(), CPoint(0, 0), RaceProgram::Doc(), ShownControlText);
    });
}

INSTANTIATE_TEST_SUITE_P(Papers, PrintedLayoutTest,
                         ::testing::Values(&testing_harness::kPaperA4,
                                           &testing_harness::kPaperLetter),
                         testing_harness::PaperParamName);

}  // namespace
}  // namespace quillet
