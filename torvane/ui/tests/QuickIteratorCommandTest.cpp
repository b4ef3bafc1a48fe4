// The sweep commands in the running engine program: the Quick Iterator's
// dialog opens on the active engine, and the result saved there opens as a
// new document titled "Best%d-" after the engine, on the main frame's timer;
// an engine opened and not run is swept from its own run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ModalDriver.h"
#include "WindowHelpers.h"
#include "common/UtilNumbers.h"
#include "common/tests/FieldTestSupport.h"
#include "torvane/document/Iterator.h"
#include "torvane/document/TorvaneCommandIds.h"
#include "torvane/document/tests/TorvaneDocTestSupport.h"
#include "torvane/res/ItrProResources.h"
#include "torvane/res/QuickIteratorResources.h"
#include "torvane/res/TorvaneResources.h"

namespace torvane {
namespace {

using testing_harness::ModalDriver;

TEST(QuickIteratorCommandTest, TheSavedResultOpensAsABestDocument) {
    ForgetProgramSettings();
    RunningApp app;
    ASSERT_TRUE(app.Started());
    auto* child = static_cast<CMDIChildWnd*>(CWnd::FromHandle(app.ActiveChild()));
    ASSERT_NE(nullptr, child);
    auto* doc = static_cast<CTorvaneDoc*>(child->GetActiveDocument());
    ASSERT_TRUE(doc != nullptr && doc->IsKindOf(RUNTIME_CLASS(CTorvaneDoc)));
    BuildChevy350(*doc);
    ASSERT_TRUE(doc->RunSimulation(false, false));
    CString baseTitle = doc->GetTitle();
    if (baseTitle.Find('.') >= 0) baseTitle = baseTitle.Left(baseTitle.Find('.'));

    bool saved = false;
    ModalDriver::Instance().Handle("Quick Iterator", [&](HWND box) {
        // The bore/stroke sweep for power, its best saved.
        ::SendMessageA(::GetDlgItem(box, IDC_QI_BORE_BEST_POWER), BM_CLICK, 0, 0);
        saved = ::IsWindowEnabled(::GetDlgItem(box, IDOK)) != FALSE;
        ::SendMessageA(::GetDlgItem(box, saved ? IDOK : IDCANCEL), BM_CLICK, 0, 0);
    });
    app.Command(ID_QUICK_ITERATOR);
    ASSERT_TRUE(saved);
    CIterator* fine = doc->GetFineIterator();
    ASSERT_TRUE(fine != nullptr && fine->GetResultCount() > 0);
    int slot = 0;
    while (fine->GetResultDoc(slot) != fine->GetBestResultDoc()) ++slot;
    const float bestBore = fine->GetResultDoc(slot)->bore.GetValue();

    // The new document becomes the active one.
    CTorvaneDoc* made = nullptr;
    EXPECT_TRUE(testing_harness::PumpUntil([&] {
        auto* active = static_cast<CMDIChildWnd*>(CWnd::FromHandle(app.ActiveChild()));
        made = active ? static_cast<CTorvaneDoc*>(active->GetActiveDocument()) : nullptr;
        return made != nullptr && made != doc;
    }));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ("Best" + std::to_string(slot + 1) + "-" + static_cast<const char*>(baseTitle),
              static_cast<const char*>(made->GetTitle()));
    EXPECT_EQ(bestBore, made->bore.GetValue());
    EXPECT_TRUE(made->IsModified());
    // Closed unsaved, so that the program closes without asking.
    made->SetModifiedFlag(FALSE);
    made->OnCloseDocument();
}

// The commands posted to a window of this thread, as they are taken from
// the queue.
class PostedCommands {
public:
    explicit PostedCommands(HWND target) {
        target_ = target;
        seen_.clear();
        hook_ = ::SetWindowsHookExA(WH_GETMESSAGE, &Hook, nullptr, ::GetCurrentThreadId());
    }
    ~PostedCommands() { ::UnhookWindowsHookEx(hook_); }
    const std::vector<WPARAM>& Seen() const { return seen_; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM removed, LPARAM lParam) {
        const MSG* message = reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && removed == PM_REMOVE && message->hwnd == target_ &&
            message->message == WM_COMMAND)
            seen_.push_back(message->wParam);
        return ::CallNextHookEx(nullptr, code, removed, lParam);
    }
    HHOOK hook_;
    static HWND target_;
    static std::vector<WPARAM> seen_;
};
HWND PostedCommands::target_ = nullptr;
std::vector<WPARAM> PostedCommands::seen_;

TEST(QuickIteratorCommandTest, TheOldToolbarCommandComesBackToTheMainFrameAsTheApplicationsOwn) {
    ForgetProgramSettings();
    RunningApp app;
    ASSERT_TRUE(app.Started());
    testing_harness::PumpPending();
    // The frame routes it to the active document, which posts the
    // application's command to the frame; the application does nothing.
    PostedCommands posted(app.FrameWnd());
    app.Command(kCmdQuickIteratorToolbar);
    testing_harness::PumpPending();
    EXPECT_EQ(std::vector<WPARAM>{kCmdQuickIteratorMain}, posted.Seen());
    CTorvaneDoc* doc = ActiveEngineDocument(app);
    ASSERT_NE(nullptr, doc);
    EXPECT_EQ(nullptr, doc->GetCoarseIterator());  // no sweep
    EXPECT_TRUE(ModalDriver::Instance().Boxes().empty());
}

// The program's open documents, oldest first.
std::vector<CDocument*> OpenDocuments(RunningApp& app) {
    std::vector<CDocument*> documents;
    POSITION templates = app.App().GetFirstDocTemplatePosition();
    CDocTemplate* docTemplate = app.App().GetNextDocTemplate(templates);
    for (POSITION at = docTemplate->GetFirstDocPosition(); at != nullptr;)
        documents.push_back(docTemplate->GetNextDoc(at));
    return documents;
}

// The titles of the open documents that begin with "Best".
std::vector<std::string> BestDocumentTitles(RunningApp& app) {
    std::vector<std::string> titles;
    for (CDocument* document : OpenDocuments(app)) {
        const std::string title = document->GetTitle().GetString();
        if (title.rfind("Best", 0) == 0) titles.push_back(title);
    }
    return titles;
}

TEST(BestResultsTest, MarksOnSlotsTwoAndFiveOpenAsBest3AndBest6OnSuccessiveTicks) {
    ForgetProgramSettings();
    RunningApp app;
    ASSERT_TRUE(app.Started());
    auto* child = static_cast<CMDIChildWnd*>(CWnd::FromHandle(app.ActiveChild()));
    auto* doc = static_cast<CTorvaneDoc*>(child->GetActiveDocument());
    BuildChevy350(*doc);  // its cam is timed seat-to-seat
    ASSERT_EQ(kSeatToSeat, doc->cam.primary.method.GetValue());
    ASSERT_TRUE(doc->RunSimulation(false, false));
    doc->SetTitle("Engine1.tvn");

    // Twelve runs: three intake openings by four bores.
    CIterator sweep;
    sweep.AttachDocument(doc);
    sweep.GetVariable(kSlotIntakeOpening)
        .InitRange(kIterIntakeOpening, doc->cam.primary.ivo, UnitlessSpec(2.0f), UnitlessSpec(2.0f));
    sweep.GetVariable(kSlotBore).InitRange(kIterBore, doc->bore, UnitlessSpec(0.03f), UnitlessSpec(0.02f));
    unsigned short code = 0;
    ASSERT_TRUE(sweep.Validate(code)) << code;
    sweep.Reset();
    bool kept = false;
    while (sweep.Step(&kept)) {
    }
    ASSERT_EQ(10, sweep.GetResultCount());
    sweep.SetResultMarked(2, true);
    sweep.SetResultMarked(5, true);
    app.App().SetBestResultsIterator(&sweep);
    app.Frame()->SetTimer(kTimerBestResults, kBestResultsTimerMs, nullptr);

    // One document a tick: the titles of the open "Best" documents after
    // each message, until the tick after the last mark lets the sweep go.
    std::vector<std::vector<std::string>> seen;
    for (const DWORD start = ::GetTickCount(); app.App().GetBestResultsIterator() != nullptr;) {
        ASSERT_LT(::GetTickCount() - start, 20000u) << "the marks were not all opened";
        MSG message;
        if (!::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::Sleep(5);
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
        const std::vector<std::string> titles = BestDocumentTitles(app);
        if (seen.empty() ? !titles.empty() : titles != seen.back()) seen.push_back(titles);
    }
    const std::vector<std::vector<std::string>> expected = {{"Best3-Engine1"}, {"Best3-Engine1", "Best6-Engine1"}};
    EXPECT_EQ(expected, seen);

    // The new engines carry the seat-to-seat limits of their timing.
    CTorvaneDoc* best6 = ActiveEngineDocument(app);
    ASSERT_NE(nullptr, best6);
    EXPECT_EQ("Best6-Engine1", std::string(best6->GetTitle().GetString()));
    EXPECT_TRUE(best6->cam.primary.ivo.IsInRange(70.0f));
    EXPECT_FALSE(best6->cam.primary.ivo.IsInRange(-10.0f));
    EXPECT_EQ(sweep.GetResultDoc(5)->bore.GetValue(), best6->bore.GetValue());
    for (CDocument* document : OpenDocuments(app)) document->SetModifiedFlag(FALSE);
}

// The engine file of the tests, opened through the program as File > Open
// does, and not run.
CTorvaneDoc* OpenEngineFile(RunningApp& app) {
    char folder[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, folder);
    CDocument* opened = app.App().OpenDocumentFile((std::string(folder) + "\\data\\chevy350.tvn").c_str());
    testing_harness::PumpPending();
    if (opened == nullptr || !opened->IsKindOf(RUNTIME_CLASS(CTorvaneDoc))) return nullptr;
    return static_cast<CTorvaneDoc*>(opened);
}

// The active child frame's engine.
CTorvaneDoc* ActiveEngine(RunningApp& app) {
    auto* active = static_cast<CMDIChildWnd*>(CWnd::FromHandle(app.ActiveChild()));
    return active ? static_cast<CTorvaneDoc*>(active->GetActiveDocument()) : nullptr;
}

// Peak power (hp) of `engine` as it stands, run on a copy; its rpm in `rpm`.
float PeakPowerOf(const CTorvaneDoc& engine, float* rpm) {
    auto copy = std::make_unique<CTorvaneDoc>();
    engine.CopyEngineTo(copy.get());
    EXPECT_TRUE(copy->RunSimulation(false, false));
    *rpm = copy->GetPeakRpm(kCurvePower);
    return copy->GetPeakValue(kCurvePower, 2000.0f, 11000.0f);
}

// The program on a first start, the tests' engine file opened and not run.
class OpenedEngineTest : public ::testing::Test {
protected:
    OpenedEngineTest() {
        ForgetProgramSettings();
        app_ = std::make_unique<RunningApp>();
    }
    void SetUp() override {
        ASSERT_TRUE(app_->Started());
        doc_ = OpenEngineFile(*app_);
        ASSERT_NE(nullptr, doc_);
        ASSERT_FALSE(doc_->HasResults());
    }
    // Closed without the save prompt.
    void TearDown() override {
        if (doc_ != nullptr) doc_->SetModifiedFlag(FALSE);
    }

    std::unique_ptr<RunningApp> app_;
    CTorvaneDoc* doc_ = nullptr;
};

TEST_F(OpenedEngineTest, TheQuickIteratorSweepsItFromItsOwnRun) {
    RunningApp& app = *app_;
    CTorvaneDoc* doc = doc_;
    float peakRpm = 0.0f;
    const float peakPower = PeakPowerOf(*doc, &peakRpm);
    ASSERT_GT(peakPower, 0.0f);

    // The cam sweep for power, within 500 rpm of the engine's own peak.
    std::string increase;
    ModalDriver::Instance().Handle("Quick Iterator", [&](HWND box) {
        ::SendMessageA(::GetDlgItem(box, IDC_QI_CAM_BEST_POWER), BM_CLICK, 0, 0);
        increase = testing_harness::ControlText(::GetDlgItem(box, IDC_QI_INCREASE));
        ::SendMessageA(::GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    });
    app.Command(ID_QUICK_ITERATOR);
    EXPECT_EQ(0u, ModalDriver::Instance().PendingScripts());
    CIterator* coarse = doc->GetCoarseIterator();
    CIterator* fine = doc->GetFineIterator();
    ASSERT_TRUE(coarse != nullptr && fine != nullptr && fine->GetResultCount() > 0);
    EXPECT_FLOAT_EQ(peakPower, coarse->GetBaselineScore());
    float from = 0.0f, to = 0.0f;
    coarse->GetRpmRange(&from, &to);
    EXPECT_EQ(std::max(peakRpm - 500.0f, 2000.0f), from);
    EXPECT_EQ(std::min(peakRpm + 500.0f, 11000.0f), to);
    // The unmodified cam is one of the combinations: no loss.
    EXPECT_GE(fine->GetBestScore(), peakPower);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.1f", fine->GetBestScore() - coarse->GetBaselineScore());
    EXPECT_EQ(shown, increase);

    // The saved best makes at least the unmodified engine's power.
    CTorvaneDoc* made = nullptr;
    EXPECT_TRUE(testing_harness::PumpUntil([&] {
        made = ActiveEngine(app);
        return made != nullptr && made != doc;
    }));
    ASSERT_NE(nullptr, made);
    float bestRpm = 0.0f;
    EXPECT_GE(PeakPowerOf(*made, &bestRpm), peakPower);
    made->SetModifiedFlag(FALSE);
    made->OnCloseDocument();
}

TEST_F(OpenedEngineTest, TheZuvOradizovShowsItsOwnRunAsTheBaseline) {
    CTorvaneDoc* doc = doc_;
    std::string baseline;
    ModalDriver::Instance().Handle("Zuv Oradizov", [&](HWND box) {
        baseline = testing_harness::ControlText(::GetDlgItem(box, IDC_IP_BASELINE));
        ::SendMessageA(::GetDlgItem(box, IDCANCEL), BM_CLICK, 0, 0);
    });
    app_->Command(ID_SWEEP);
    EXPECT_EQ(0u, ModalDriver::Instance().PendingScripts());
    ASSERT_NE(nullptr, doc->GetCoarseIterator());
    // The default criterion: peak power over 2500 to 7000 rpm.
    const float peak = doc->GetPeakValue(kCurvePower, 2500.0f, 7000.0f);
    EXPECT_GT(peak, 0.0f);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.1f", UtilRoundToDecimals(peak, 1));
    EXPECT_EQ(shown, baseline);
}

}  // namespace
}  // namespace torvane
