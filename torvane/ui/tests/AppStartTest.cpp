// The engine program started as a user starts it: the splash window, the
// maximised workbook frame with its bars, one blank document split into
// its two tabbed panes, the preferences read at start and written at exit,
// the low-colour notice, and the stray timer that ends the program.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <vector>

#include "AppTestSupport.h"
#include "ModalDriver.h"
#include "SplashWatch.h"
#include "StartChecks.h"
#include "WindowHelpers.h"
#include "common/DocumentHost.h"
#include "toolkit/TabWnd.h"
#include "torvane/document/TorvaneDoc.h"
#include "torvane/res/TorvaneResources.h"
#include "torvane/ui/AppColors.h"
#include "torvane/ui/ChildFrame.h"
#include "torvane/ui/EngineFormView.h"
#include "torvane/ui/MainFrame.h"

namespace torvane {

namespace {

using testing_harness::ModalDriver;
using testing_harness::SplashWatch;

// Read through LowColorDisplay once a test hands that function to AppColorsSetDisplayQuery, so
// flipping the flag changes the program's next answer without installing the query again.
bool g_lowColorDisplay = false;
bool LowColorDisplay() { return g_lowColorDisplay; }

// Tests start and end with the settings key forgotten, no display query and high-colour mode, so
// preferences or a low-colour state left by one test never reach the next.
class AppStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ForgetProgramSettings();
        AppColorsSetDisplayQuery(nullptr);
        AppColorsEnterHighColorMode();
    }
    // Settings are forgotten last, after the test's program has written its preferences on exit.
    void TearDown() override {
        AppColorsSetDisplayQuery(nullptr);
        AppColorsEnterHighColorMode();
        ForgetProgramSettings();
    }
};

TEST_F(AppStartTest, TheSplashWindowStaysTwoSecondsThenTheMaximisedWorkbookShowsOneBlankDocument) {
    // The watch exists before RunningApp starts the program, so the start-up splash is already
    // watched; the shared check then judges splash, frame and MDI client, with the one blank
    // document titled "Torvane1".
    SplashWatch splash;
    RunningApp program;
    ASSERT_TRUE(program.Started());
    testing_harness::ExpectStartedAsAUserMeetsIt(splash, program.FrameWnd(), program.Frame()->m_hWndMDIClient,
                                                 "Torvane1");

    // Masking with both flags demands checked and enabled together: a checked but greyed item
    // keeps MF_GRAYED in the result and fails.
    EXPECT_EQ(static_cast<UINT>(MF_CHECKED), program.MenuState(ID_VIEW_WORKBOOK) & (MF_CHECKED | MF_GRAYED));
    EXPECT_EQ(static_cast<UINT>(MF_CHECKED), program.MenuState(ID_COLORS_TORVANE) & (MF_CHECKED | MF_GRAYED));
    EXPECT_EQ(0u, program.MenuState(ID_COLORS_WINDOWS) & (MF_CHECKED | MF_GRAYED));
    EXPECT_EQ(0u, program.MenuState(ID_SWEEP) & MF_GRAYED);  // the engine's sweep dialog
    EXPECT_TRUE(ModalDriver::Instance().Boxes().empty());  // no low-colour notice
    program.SaveScreenshot("torvane-start.png");
}

TEST_F(AppStartTest, TheFrameHasItsToolbarStatusPanesAndTwoTabbedPanes) {
    RunningApp program;
    ASSERT_TRUE(program.Started());
    HWND frame = program.FrameWnd();

    // GetDescendantWindow searches every level below the frame (TRUE), and GetSafeHwnd gives a
    // null handle when no window is found, which the assertion reports.
    HWND toolbar = program.Frame()->GetDescendantWindow(0xE800, TRUE)->GetSafeHwnd();
    ASSERT_NE(nullptr, toolbar);
    EXPECT_TRUE(::IsChild(frame, toolbar));  // docked at the top
    EXPECT_EQ("ToolbarWindow32", testing_harness::ClassNameOf(toolbar));
    // Zeros mark separators: three file buttons, a separator, six engine commands, a separator,
    // then print and about, 13 entries in all.
    const std::vector<int> expected = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0,
                                       ID_QUICK_ITERATOR, ID_SWEEP, ID_CUSTOM_AIRFLOW, ID_CAM_MATH,
                                       ID_COMPRESSION_MATH, ID_AIRFLOW_MATH, 0, ID_FILE_PRINT, ID_APP_ABOUT};
    ASSERT_EQ(13, ::SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < 13; ++i) {
        TBBUTTON button = {};
        ::SendMessageA(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
        if (expected[i] == 0)
            EXPECT_TRUE(button.fsStyle & TBSTYLE_SEP) << i;
        else
            EXPECT_EQ(expected[i], button.idCommand) << i;
    }

    HWND status = ::GetDlgItem(frame, 0xE801);
    ASSERT_NE(nullptr, status);
    EXPECT_EQ(4, ::SendMessageA(status, SB_GETPARTS, 0, 0));

    HWND child = program.ActiveChild();
    // The splitter and its first pane share the id 0xE900; lookups are per parent, so the same id
    // names different windows one level apart.
    HWND splitter = ::GetDlgItem(child, 0xE900);
    ASSERT_NE(nullptr, splitter);
    HWND left = ::GetDlgItem(splitter, 0xE900), right = ::GetDlgItem(splitter, 0xE901);
    ASSERT_NE(nullptr, left);
    ASSERT_NE(nullptr, right);
    // FromHandlePermanent finds only objects MFC already maps to the window, so null here means no
    // CChildFrame object stands behind the child.
    auto* childFrame = static_cast<CChildFrame*>(CWnd::FromHandlePermanent(child));
    ASSERT_NE(nullptr, childFrame);
    int width = 0, minimum = 0;
    childFrame->GetSplitter().GetColumnInfo(0, width, minimum);
    EXPECT_EQ(kLeftPaneWidth, width);
    // Ids restart in each pane: the left holds exactly four tab windows, 0xEB00 to 0xEB03, the
    // right exactly three, 0xEB00 to 0xEB02.
    for (int id = 0xEB00; id <= 0xEB03; ++id) EXPECT_NE(nullptr, ::GetDlgItem(left, id)) << std::hex << id;
    EXPECT_EQ(nullptr, ::GetDlgItem(left, 0xEB04));
    for (int id = 0xEB00; id <= 0xEB02; ++id) EXPECT_NE(nullptr, ::GetDlgItem(right, id)) << std::hex << id;
    EXPECT_EQ(nullptr, ::GetDlgItem(right, 0xEB03));
    for (HWND pane : {left, right}) {
        EXPECT_NE(nullptr, ::GetDlgItem(pane, SEC_IDW_TABCONTROL));
        EXPECT_NE(nullptr, ::GetDlgItem(pane, SEC_IDW_HSCROLL_BAR));
        EXPECT_NE(nullptr, ::GetDlgItem(pane, SEC_IDW_VSCROLL_BAR));
    }
    // The first tab of each pane shows: the form on the left, a graph on the right.
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(left, 0xEB00)));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(left, 0xEB01)));
    EXPECT_EQ("Engine", std::string(childFrame->GetLeftTabs()->GetTabControl()->GetTab(0)->label));

    // The mouse wheel never scrolls the splitter.
    EXPECT_EQ(1, ::SendMessageA(splitter, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0));
}

// The menu check follows the command, but turning workbook mode off does not restore the maximised
// child; only an explicit WM_MDIRESTORE does, and turning the mode on again maximises it.
TEST_F(AppStartTest, WorkbookModeOffLeavesTheChildAndOnMaximisesIt) {
    RunningApp program;
    ASSERT_TRUE(program.Started());
    program.Command(ID_VIEW_WORKBOOK);
    EXPECT_EQ(0u, program.MenuState(ID_VIEW_WORKBOOK) & MF_CHECKED);
    BOOL maximized = FALSE;
    HWND child = program.ActiveChild(&maximized);
    EXPECT_TRUE(maximized);
    ::SendMessageA(program.Frame()->m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0);
    program.ActiveChild(&maximized);
    EXPECT_FALSE(maximized);
    program.Command(ID_VIEW_WORKBOOK);
    program.ActiveChild(&maximized);
    EXPECT_TRUE(maximized);
    EXPECT_EQ(static_cast<UINT>(MF_CHECKED), program.MenuState(ID_VIEW_WORKBOOK) & MF_CHECKED);
}

TEST_F(AppStartTest, AFirstStartWritesTheHighColourPreferencesAtExit) {
    {
        // The inner scope destroys the program at its brace, which is its exit, so the preferences
        // below are read only after the program has written them.
        RunningApp program;
        ASSERT_TRUE(program.Started());
    }
    const StoredPreferences stored = ReadStoredPreferences();
    // A first start on a high-colour display writes: notice not suppressed, high colour last used,
    // scheme 1.
    EXPECT_EQ(0u, stored.suppress);
    EXPECT_EQ(1u, stored.highColor);
    EXPECT_EQ(1u, stored.scheme);
}

TEST_F(AppStartTest, AStoredSchemeOutsideZeroOrOneGivesSchemeZero) {
    struct Case {
        DWORD stored, written;
    };
    // Rows of stored and expected scheme: 0 and 1 are kept, 7 and 0xFFFFFFFF both become 0, both
    // while running and in the value written back at exit.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{7, 0}, Case{0xFFFFFFFF, 0}}) {
        StoreColorScheme(c.stored);
        {
            RunningApp program;
            ASSERT_TRUE(program.Started());
            EXPECT_EQ(static_cast<int>(c.written), AppColorsGetScheme()) << c.stored;
        }
        EXPECT_EQ(c.written, ReadStoredPreferences().scheme) << c.stored;
    }
}

TEST_F(AppStartTest, TheWindowsColoursCommandIsWrittenAtExit) {
    {
        RunningApp program;
        ASSERT_TRUE(program.Started());
        // The command switches to scheme 0 and moves the check mark from the Torvane item to the
        // Windows item; the closing brace ends the program, which writes scheme 0.
        program.Command(ID_COLORS_WINDOWS);
        EXPECT_EQ(0, AppColorsGetScheme());
        EXPECT_EQ(static_cast<UINT>(MF_CHECKED), program.MenuState(ID_COLORS_WINDOWS) & MF_CHECKED);
        EXPECT_EQ(0u, program.MenuState(ID_COLORS_TORVANE) & MF_CHECKED);
    }
    EXPECT_EQ(0u, ReadStoredPreferences().scheme);
}

TEST_F(AppStartTest, OnALowColourDisplayTheNoticeFollowsThePreferences) {
    struct Case {
        DWORD suppress, highColor;
        bool noticeShown;
    };
    AppColorsSetDisplayQuery(LowColorDisplay);
    g_lowColorDisplay = true;
    // The notice shows when suppress is 0, and also when the last run used high colour even with
    // suppress set; only suppress 1 after a low-colour run keeps it hidden.
    for (const Case& c : {Case{0, 0, true}, Case{1, 0, false}, Case{1, 1, true}}) {
        // Each row starts from an empty key and stores just its two preferences, so nothing
        // written at the previous row's exit carries over.
        ForgetProgramSettings();
        StorePreference("SuppressLowClrInfoMsg", c.suppress);
        StorePreference("HighColorModeLastUsed", c.highColor);
        ModalDriver::Instance().Reset();
        // An expected notice is answered by ticking don't-show-again and pressing OK, which is how
        // the first and third rows end with suppress written as 1.
        if (c.noticeShown)
            ModalDriver::Instance().Handle("Important!", [](HWND box) {
                ::SendDlgItemMessageA(box, IDC_DONT_SHOW_AGAIN, BM_SETCHECK, BST_CHECKED, 0);
                ModalDriver::PressButton(box, IDC_DONT_SHOW_AGAIN);
                ModalDriver::PressButton(box, IDOK);
            });
        {
            RunningApp program;
            ASSERT_TRUE(program.Started());
            EXPECT_EQ(c.noticeShown ? 1u : 0u, ModalDriver::Instance().Boxes().size()) << c.suppress << c.highColor;
            EXPECT_EQ(0, AppColorsGetScheme());
            AppColorsEnterLowColorMode();  // what start-up found on this display
            EXPECT_TRUE(program.MenuState(ID_COLORS_WINDOWS) & MF_GRAYED);
            EXPECT_TRUE(program.MenuState(ID_COLORS_TORVANE) & MF_GRAYED);
        }
        // Every row ends alike: suppress 1, high colour 0 for this low-colour run, scheme 0.
        const StoredPreferences stored = ReadStoredPreferences();
        EXPECT_EQ(1u, stored.suppress);
        EXPECT_EQ(0u, stored.highColor);
        EXPECT_EQ(0u, stored.scheme);
    }
}

TEST_F(AppStartTest, TheDisplayGoingToLowColourWhileRunningWarnsAndTakesTheWindowsColours) {
    RunningApp program;
    ASSERT_TRUE(program.Started());
    ASSERT_EQ(1, AppColorsGetScheme());
    // The query is installed only after a high-colour start, so start-up saw high colour and
    // WM_SYSCOLORCHANGE brings the change.
    AppColorsSetDisplayQuery(LowColorDisplay);
    g_lowColorDisplay = true;
    ModalDriver::Instance().Answer("Important!", IDOK);
    ::SendMessageA(program.FrameWnd(), WM_SYSCOLORCHANGE, 0, 0);
    ASSERT_EQ(1u, ModalDriver::Instance().Boxes().size());
    EXPECT_NE(std::string::npos, ModalDriver::Instance().Boxes()[0].text.find("low color mode"))
        << ModalDriver::Instance().Boxes()[0].text;
    EXPECT_EQ(0, AppColorsGetScheme());
    EXPECT_TRUE(program.MenuState(ID_COLORS_WINDOWS) & MF_GRAYED);
    EXPECT_TRUE(program.MenuState(ID_COLORS_TORVANE) & MF_GRAYED);

    // Back to true colour: no warning, the commands come back, the scheme stays.
    g_lowColorDisplay = false;
    ::SendMessageA(program.FrameWnd(), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(1u, ModalDriver::Instance().Boxes().size());
    EXPECT_EQ(0, AppColorsGetScheme());
    EXPECT_FALSE(program.MenuState(ID_COLORS_TORVANE) & MF_GRAYED);
}

TEST_F(AppStartTest, AFileNamedOnTheCommandLineIsNotOpened) {
    char program[] = "Torvane.exe";
    char file[] = "Engine.tvn";
    char* arguments[] = {program, file, nullptr};
    // The CRT's argument globals are swapped only while RunningApp is constructed, which starts
    // the program, and restored right after so later tests see the real command line.
    char** savedArguments = __argv;
    const int savedCount = __argc;
    __argv = arguments;
    __argc = 2;
    RunningApp running;
    __argv = savedArguments;
    __argc = savedCount;
    ASSERT_TRUE(running.Started());
    HWND child = running.ActiveChild();
    ASSERT_NE(nullptr, child);
    // The active child is still the blank "Torvane1" document and no box appeared, so the named
    // file was neither opened nor reported.
    EXPECT_EQ("Torvane1", testing_harness::ControlText(child));
    EXPECT_TRUE(ModalDriver::Instance().Boxes().empty());
}

// Timer id 3 is ignored; then, with the only document closed, a posted kMsgDocumentDestroyed must
// leave the frame alive, which PumpPending dispatches before the check.
TEST_F(AppStartTest, OtherTimersAndARefreshWithoutDocumentsDoNothing) {
    RunningApp program;
    ASSERT_TRUE(program.Started());
    ::SendMessageA(program.FrameWnd(), WM_TIMER, 3, 0);
    program.Command(ID_FILE_CLOSE);
    EXPECT_EQ(nullptr, program.ActiveChild());
    ::PostMessageA(program.FrameWnd(), kMsgDocumentDestroyed, 0, 0);
    testing_harness::PumpPending();
    EXPECT_TRUE(::IsWindow(program.FrameWnd()));
}

// EXPECT_EXIT runs the block in a child process: the stray kTimerBestResults timer leads to an
// "ASSERTION FAILURE" box, answered OK, and the process must exit with code 9999; the empty
// pattern accepts any stderr output.
TEST_F(AppStartTest, AStrayBestResultsTimerEndsTheProgramThroughTheAssertion) {
    EXPECT_EXIT(
        {
            ModalDriver::Instance().Answer("ASSERTION FAILURE", IDOK);
            RunningApp program;
            ::SendMessageA(program.FrameWnd(), WM_TIMER, kTimerBestResults, 0);
            testing_harness::PumpPending();
        },
        ::testing::ExitedWithCode(9999), "");
}

// A main frame whose window fails in its making, as every window does when
// the system can make none.
class CUnmakeableMainFrame : public SECWorkbook {
public:
    static int destroyed;
    ~CUnmakeableMainFrame() override { ++destroyed; }
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};
int CUnmakeableMainFrame::destroyed = 0;
BEGIN_MESSAGE_MAP(CUnmakeableMainFrame, SECWorkbook)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// The program's start with that frame; what a start without a main window
// reaches of the program's values are its splash and frame resources.
class CUnmakeableMainFrameApp : public CSimulatorApp {
public:
    CUnmakeableMainFrameApp() : CSimulatorApp(ProgramAppValues{IDB_SPLASH, IDR_MAINFRAME, {}, {}, "", nullptr, 0, 0, nullptr, 0, {}}) {}
    BOOL InitInstance() override {
        // StartProgram gets a new template and a new frame; the test expects it to delete that
        // frame exactly once when creation fails and to leave m_pMainWnd null.
        return StartProgram(new CMultiDocTemplate(IDR_TORVANE_DOC, RUNTIME_CLASS(CTorvaneDoc),
                                                  RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CEngineFormView)),
                            new CUnmakeableMainFrame);
    }
};

// Start-up when the main window cannot be made: a box says that the program
// cannot start, and it ends cleanly, the frame deleted once.
TEST_F(AppStartTest, AMainWindowThatCannotBeMadeEndsTheStartWithABox) {
    CUnmakeableMainFrame::destroyed = 0;
    ModalDriver::Instance().Answer("", IDOK);
    {
        CUnmakeableMainFrameApp app;
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(nullptr, app.m_pMainWnd);
        EXPECT_EQ(1, CUnmakeableMainFrame::destroyed);
    }
    const std::vector<testing_harness::BoxRecord>& boxes = ModalDriver::Instance().Boxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NE(std::string::npos, boxes[0].text.find("cannot start")) << boxes[0].text;
    EXPECT_EQ(testing_harness::BoxIcon::Error, boxes[0].icon);
}

}  // namespace

}  // namespace torvane
