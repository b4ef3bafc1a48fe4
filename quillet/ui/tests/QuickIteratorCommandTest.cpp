// The sweeps in the running program: the Quick Iterator's saved result
// opens as a new document titled "Best%d-" after the vehicle, on the main
// frame's next timer tick; a result whose new window cannot be made is
// reported and touches no other vehicle; a vehicle opened and not run is
// swept from its own run.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ModalDriver.h"
#include "WindowHelpers.h"
#include "common/UtilNumbers.h"
#include "common/ui/SimulatorMainFrame.h"
#include "quillet/document/Iterator.h"
#include "quillet/document/QuilletCommands.h"
#include "quillet/document/tests/QuilletDocTestSupport.h"
#include "quillet/res/ItrProResources.h"
#include "quillet/res/QuickIteratorResources.h"
#include "quillet/res/QuilletResources.h"
#include "quillet/ui/tests/RunningQuilletTest.h"

namespace quillet {

namespace {

using testing_harness::ModalDriver;

class QuickIteratorCommandTest : public RunningQuilletTest {
protected:
    // The document of the active child frame.
    static CQuilletDoc* ActiveDoc() {
        CChildFrame* child = Child();
        CDocument* doc = child != nullptr ? child->GetActiveDocument() : nullptr;
        return doc != nullptr && doc->IsKindOf(RUNTIME_CLASS(CQuilletDoc)) ? static_cast<CQuilletDoc*>(doc) : nullptr;
    }
    // The two-speed car's file, opened through the program as File > Open
    // does, and not run.
    static CQuilletDoc* OpenVehicleFile() {
        char folder[MAX_PATH] = {};
        ::GetCurrentDirectoryA(MAX_PATH, folder);
        CDocument* opened =
            program_->App().OpenDocumentFile((std::string(folder) + "\\data\\powerglide-eighth.qlt").c_str());
        testing_harness::PumpPending();
        if (opened == nullptr || !opened->IsKindOf(RUNTIME_CLASS(CQuilletDoc))) return nullptr;
        auto* vehicle = static_cast<CQuilletDoc*>(opened);
        EXPECT_EQ(0, vehicle->GetNumCurvePoints());
        return vehicle;
    }
    // The elapsed time of `doc` as it stands, run on a copy.
    static float ElapsedTimeOf(const CQuilletDoc& doc) {
        std::unique_ptr<CQuilletDoc> copy = NewDoc();
        doc.CopyVehicleTo(copy.get());
        EXPECT_TRUE(copy->RunSimulation(false, false));
        return copy->GetResults().elapsedTime;
    }
    // Everything the vehicle file keeps of `doc`.
    static std::string FileOf(CQuilletDoc& doc, const char* name) {
        const std::string path = testing_harness::TestOutputPath(name);
        EXPECT_TRUE(doc.WriteVehicleFile(path.c_str()));
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

// Refuses every MDI child window made on this thread while it lives, as
// Windows does when no more windows can be made.
class RefusedChildWindows {
public:
    RefusedChildWindows() { hook_ = ::SetWindowsHookExA(WH_CBT, Hook, nullptr, ::GetCurrentThreadId()); }
    ~RefusedChildWindows() { ::UnhookWindowsHookEx(hook_); }
    RefusedChildWindows(const RefusedChildWindows&) = delete;
    RefusedChildWindows& operator=(const RefusedChildWindows&) = delete;

    static int refused;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND) {
            const CREATESTRUCTA* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
            if (create->dwExStyle & WS_EX_MDICHILD) {
                ++refused;
                return 1;
            }
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK hook_ = nullptr;
};
int RefusedChildWindows::refused = 0;

TEST_F(QuickIteratorCommandTest, TheSavedResultOpensAsABestDocument) {
    doc_->SetAutoRun(false);
    ChooseStreetCarWithConverter(*doc_);
    FrameCommand(kCmdQuarterMile);
    FrameCommand(kCmdRun);
    CString baseTitle = doc_->GetTitle();
    if (baseTitle.Find('.') >= 0) baseTitle = baseTitle.Left(baseTitle.Find('.'));
    bool saved = false;
    ModalDriver::Instance().Handle("Quick Iterator", [&](HWND box) {
        // The launch and shift sweep of the two-speed car, its best saved.
        ::SendMessageA(::GetDlgItem(box, IDC_QI_SHIFTS_BEST_ET), BM_CLICK, 0, 0);
        saved = ::IsWindowEnabled(::GetDlgItem(box, IDOK)) != FALSE;
        ::SendMessageA(::GetDlgItem(box, saved ? IDOK : IDCANCEL), BM_CLICK, 0, 0);
    });
    FrameCommand(kCmdQuickIterator);
    ASSERT_TRUE(saved);
    CIterator* fine = doc_->GetFineIterator();
    ASSERT_NE(nullptr, fine);
    ASSERT_GT(fine->GetResultCount(), 0);
    EXPECT_EQ(fine, QuilletApp()->GetBestResultsIterator());
    int slot = 0;
    while (fine->GetResultDoc(slot) != fine->GetBestResultDoc()) ++slot;
    const float bestLaunch = fine->GetResultDoc(slot)->launchRpm.GetValue();

    // The new document becomes the active one.
    CQuilletDoc* made = nullptr;
    EXPECT_TRUE(testing_harness::PumpUntil([&] {
        made = ActiveDoc();
        return made != nullptr && made != doc_;
    }));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ("Best" + std::to_string(slot + 1) + "-" + static_cast<const char*>(baseTitle),
              static_cast<const char*>(made->GetTitle()));
    EXPECT_TRUE(made->IsModified());
    EXPECT_EQ(bestLaunch, made->launchRpm.GetValue());
    // The next tick finds no marked result left and lets the sweep go.
    EXPECT_TRUE(testing_harness::PumpUntil([] { return QuilletApp()->GetBestResultsIterator() == nullptr; }));
    EXPECT_FALSE(fine->IsResultMarked(slot));
    // Closed unsaved, so that the program closes without asking.
    made->SetModifiedFlag(FALSE);
    made->OnCloseDocument();
}

TEST_F(QuickIteratorCommandTest, ABestResultWhoseWindowCannotBeMadeShowsError90AndLeavesTheOtherVehicleAlone) {
    // A sweep of a converter car's launch and shift rpms, its best marked.
    std::unique_ptr<CQuilletDoc> car = NewDoc();
    car->SetAutoRun(false);
    ChooseStreetCarWithConverter(*car);
    ASSERT_TRUE(car->RunSimulation(true, true));
    auto sweep = std::make_unique<CIterator>();
    sweep->AttachDocument(car.get());
    sweep->PresetShiftPoints(250.0f, 250.0f);
    sweep->EnableGearRatios(false);
    sweep->EnableConverterStall(false);
    sweep->Reset();
    bool kept = false;
    while (!GetLeadFlag(*sweep)) sweep->StepMany(64, &kept);
    ASSERT_GT(sweep->GetResultCount(), 0);
    sweep->MarkBestResult();

    // Another vehicle, the last one made: the four-speed clutch car, saved.
    FrameCommand(ID_FILE_NEW);
    CQuilletDoc* other = ActiveDoc();
    ASSERT_TRUE(other != nullptr && other != doc_);
    other->SetAutoRun(false);
    ChooseStreetCar(*other);
    other->SetModifiedFlag(FALSE);
    const std::string title = static_cast<const char*>(other->GetTitle());
    const std::string before = FileOf(*other, "other-vehicle-before.qlt");
    const int documents = program_->App().GetOpenDocumentCount();

    ModalDriver::Instance().Answer("Iterator Testing Error", IDOK);
    RefusedChildWindows::refused = 0;
    {
        RefusedChildWindows refusal;
        QuilletApp()->SetBestResultsIterator(sweep.get());
        FrameCommand(kCmdCreateBestResultDocs);
    }
    EXPECT_EQ(1, RefusedChildWindows::refused);
    EXPECT_EQ(0u, ModalDriver::Instance().PendingScripts());
    const std::vector<testing_harness::BoxRecord>& boxes = ModalDriver::Instance().Boxes();
    EXPECT_TRUE(!boxes.empty() && boxes.back().text.find("Unable to create the new Best Results Quillet Document.") !=
                                      std::string::npos);
    EXPECT_EQ(documents, program_->App().GetOpenDocumentCount());
    EXPECT_EQ(title, static_cast<const char*>(other->GetTitle()));
    EXPECT_FALSE(other->IsModified());
    EXPECT_EQ(before, FileOf(*other, "other-vehicle-after.qlt"));
    EXPECT_EQ(other, ActiveDoc());

    // The mark is used up: the next tick lets the sweep go.
    EXPECT_TRUE(testing_harness::PumpUntil([] { return QuilletApp()->GetBestResultsIterator() == nullptr; }));
    QuilletApp()->DropBestResultsIterator(sweep.get());
    other->SetModifiedFlag(FALSE);
    other->OnCloseDocument();
}

// The two-speed car's file opened and not run; its own elapsed time.
class OpenedVehicleTest : public QuickIteratorCommandTest {
protected:
    void SetUp() override {
        QuickIteratorCommandTest::SetUp();
        vehicle_ = OpenVehicleFile();
        ASSERT_NE(nullptr, vehicle_);
        own_ = ElapsedTimeOf(*vehicle_);
        ASSERT_GT(own_, 0.0f);
    }
    // Closed without the save prompt.
    void TearDown() override {
        if (vehicle_ == nullptr) return;
        vehicle_->SetModifiedFlag(FALSE);
        vehicle_->OnCloseDocument();
    }

    CQuilletDoc* vehicle_ = nullptr;
    float own_ = 0.0f;
};

TEST_F(OpenedVehicleTest, TheQuickIteratorSweepsItFromItsOwnRun) {
    CQuilletDoc* vehicle = vehicle_;
    const float own = own_;

    std::string increase;
    ModalDriver::Instance().Handle("Quick Iterator", [&](HWND box) {
        ::SendMessageA(::GetDlgItem(box, IDC_QI_SHIFTS_BEST_ET), BM_CLICK, 0, 0);
        increase = testing_harness::ControlText(::GetDlgItem(box, IDC_QI_INCREASE));
        ::SendMessageA(::GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    });
    FrameCommand(kCmdQuickIterator);
    EXPECT_EQ(0u, ModalDriver::Instance().PendingScripts());
    CIterator* coarse = vehicle->GetCoarseIterator();
    CIterator* fine = vehicle->GetFineIterator();
    ASSERT_TRUE(coarse != nullptr && fine != nullptr && fine->GetResultCount() > 0);
    EXPECT_FLOAT_EQ(own, coarse->GetBaselineScore());
    // The vehicle's own launch and shift are among the combinations.
    EXPECT_LE(fine->GetBestScore(), own);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.3f", coarse->GetBaselineScore() - fine->GetBestScore());
    EXPECT_EQ(shown, increase);

    // The saved best is no slower than the vehicle as it was.
    CQuilletDoc* made = nullptr;
    EXPECT_TRUE(testing_harness::PumpUntil([&] {
        made = ActiveDoc();
        return made != nullptr && made != vehicle;
    }));
    ASSERT_NE(nullptr, made);
    EXPECT_LE(ElapsedTimeOf(*made), own);
    EXPECT_TRUE(testing_harness::PumpUntil([] { return QuilletApp()->GetBestResultsIterator() == nullptr; }));
    made->SetModifiedFlag(FALSE);
    made->OnCloseDocument();
}

TEST_F(OpenedVehicleTest, TheZuvOradizovShowsItsOwnRunAsTheBaseline) {
    std::string baseline;
    ModalDriver::Instance().Handle("Zuv Oradizov", [&](HWND box) {
        baseline = testing_harness::ControlText(::GetDlgItem(box, IDC_IP_BASELINE));
        ::SendMessageA(::GetDlgItem(box, IDCANCEL), BM_CLICK, 0, 0);
    });
    FrameCommand(kCmdProIterator);
    EXPECT_EQ(0u, ModalDriver::Instance().PendingScripts());
    // The first opening scores the best elapsed time.
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.3f", UtilRoundToDecimals(own_, 3));
    EXPECT_EQ(shown, baseline);
}

}  // namespace

}  // namespace quillet
