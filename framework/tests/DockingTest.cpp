// Docking and floating control bars: the drop geometry as functions, and a
// real frame whose bar is dragged with the real mouse between its sides and
// floating frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DockBar.h"
#include "DockContext.h"
#include "DockLayout.h"
#include "FrameWnd.h"
#include "MiniFrameWnd.h"
#include "WinThread.h"
#include "WindowHelpers.h"

using namespace dock_layout;

namespace {

// ---- Geometry as functions ----

DockTarget Target(DWORD side, int l, int t, int r, int b) { return DockTarget{side, RECT{l, t, r, b}}; }

// A 600x400 client area at (0,0) with empty dock bars on every side (lines).
std::vector<DockTarget> EmptySides() {
    // Each side is a zero-thickness rect along one edge of the 600x400 area. The order top,
    // bottom, left, right gives the indices 0 to 3 that TargetHit is expected to return below.
    return {Target(CBRS_ALIGN_TOP, 0, 0, 600, 0), Target(CBRS_ALIGN_BOTTOM, 0, 400, 600, 400),
            Target(CBRS_ALIGN_LEFT, 0, 0, 0, 400), Target(CBRS_ALIGN_RIGHT, 600, 0, 600, 400)};
}

// TargetHit returns the index of the first allowed target the rect meets, or -1 for none. An empty
// line counts as one pixel thick, so a rect whose top is 0 touches the top line and one whose top
// is 1 misses it. The rect 590,390 to 700,500 meets both the bottom line (index 1) and the right
// line (index 3). With every side allowed, the earlier one, 1, wins; with only the right allowed,
// it is 3.
TEST(DockGeometry, TargetHitWidensEmptyDockBarsToOnePixel) {
    struct Case {
        RECT rect;
        DWORD sides;
        int expected;
    } cases[] = {
        {{10, -5, 100, 20}, CBRS_ALIGN_ANY, 0},     // across the top line
        {{10, 1, 100, 20}, CBRS_ALIGN_ANY, -1},     // just below it
        {{10, 0, 100, 20}, CBRS_ALIGN_ANY, 0},      // touching its one pixel
        {{-10, 50, 20, 80}, CBRS_ALIGN_ANY, 2},     // the left line
        {{-10, 50, 20, 80}, CBRS_ALIGN_TOP, -1},    // left not allowed
        {{590, 390, 700, 500}, CBRS_ALIGN_ANY, 1},  // bottom comes before right
        {{590, 390, 700, 500}, CBRS_ALIGN_RIGHT, 3},
    };
    // The failure message prints the rect's left and top and the allowed sides in hex.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, TargetHit(EmptySides(), c.sides, c.rect))
            << c.rect.left << "," << c.rect.top << " sides " << std::hex << c.sides;
}

// Each case fixes the bar's two outlines, the mouse point, its orientation, the flip flag and the
// allowed sides, then states the side ChooseDockSide must return. A result of 0 means no side, so
// the bar floats.
TEST(DockGeometry, ChooseDockSideFollowsTheBarsOrientationThenAgreement) {
    struct Case {
        const char* what;
        RECT horz, vert;
        POINT point;
        BOOL horizontal, flip;
        DWORD allowed, expected;
    } cases[] = {
        {"horizontal bar over the top", {50, -10, 250, 20}, {50, -10, 80, 190}, {60, 0}, TRUE, FALSE, CBRS_ALIGN_ANY,
         CBRS_ALIGN_TOP},
        {"horizontal bar in the middle floats", {50, 100, 250, 130}, {50, 100, 80, 300}, {60, 110}, TRUE, FALSE,
         CBRS_ALIGN_ANY, 0},
        {"horizontal bar at the left edge: both outlines meet the left", {-5, 150, 195, 180}, {-5, 150, 25, 350},
         {0, 160}, TRUE, FALSE, CBRS_ALIGN_ANY, CBRS_ALIGN_LEFT},
        {"only the vertical outline meets the left", {20, 150, 220, 180}, {-5, 150, 25, 350}, {0, 160}, TRUE, FALSE,
         CBRS_ALIGN_ANY, 0},
        {"vertical bar at the left with the mouse on the line", {-5, 150, 195, 180}, {-5, 150, 25, 350}, {0, 160},
         FALSE, FALSE, CBRS_ALIGN_ANY, CBRS_ALIGN_LEFT},
        {"vertical bar with the mouse off the line: both outlines still agree", {-5, 150, 195, 180},
         {-5, 150, 25, 350}, {10, 160}, FALSE, FALSE, CBRS_ALIGN_LEFT, CBRS_ALIGN_LEFT},
        {"vertical bar with the mouse off the line, only its own outline on it", {20, 150, 220, 180},
         {-5, 150, 25, 350}, {10, 160}, FALSE, FALSE, CBRS_ALIGN_LEFT, 0},
        {"flipped: only the other orientation counts", {50, -10, 250, 20}, {50, -10, 80, 190}, {60, 0}, TRUE, TRUE,
         CBRS_ALIGN_ANY, 0},
        {"top not allowed", {50, -10, 250, 20}, {50, -10, 80, 190}, {60, 0}, TRUE, FALSE, CBRS_ALIGN_LEFT, 0},
        {"bottom edge", {50, 390, 250, 420}, {50, 390, 80, 590}, {60, 400}, TRUE, FALSE, CBRS_ALIGN_ANY,
         CBRS_ALIGN_BOTTOM},
    };
    // A fresh DragState per case keeps fields from an earlier case from carrying over; fields not
    // set keep their defaults.
    for (const Case& c : cases) {
        DragState drag;
        drag.horzRect = c.horz;
        drag.vertRect = c.vert;
        drag.point = c.point;
        drag.barHorizontal = c.horizontal;
        drag.flip = c.flip;
        drag.allowed = c.allowed;
        EXPECT_EQ(c.expected, ChooseDockSide(EmptySides(), drag)) << c.what;
    }
}

// The bands read as a start and a thickness: row 0 covers 0 to 29 and row 1 covers 30 to 55. A
// centre above the first band (-3) asks for a new row at index 0. A centre at 56, just past the
// last band, asks for a new row at index 2. A centre inside a band picks that band with newRow
// false.
TEST(DockGeometry, ChooseRowByTheOutlinesCentre) {
    const std::vector<RowBand> rows = {{0, 30}, {30, 26}};
    struct Case {
        int centre;
        size_t row;
        bool newRow;
    } cases[] = {{-3, 0, true}, {0, 0, false}, {29, 0, false}, {30, 1, false}, {55, 1, false}, {56, 2, true}};
    for (const Case& c : cases) {
        RowChoice choice = ChooseRow(rows, c.centre);
        EXPECT_EQ(c.row, choice.row) << c.centre;
        EXPECT_EQ(c.newRow, choice.newRow) << c.centre;
    }
    // With no rows at all, any centre gives a new row at index 0.
    RowChoice empty = ChooseRow({}, 10);
    EXPECT_EQ(0u, empty.row);
    EXPECT_TRUE(empty.newRow);
}

// PlaceRow keeps each bar at or after its wish and after the previous bar's end, then pulls bars
// back so the last ends inside the side. In the chain case, wishes 300, 450, 520 with lengths 150,
// 100, 100: the last would end at 620 > 600, so it moves to 500; the second must end by 500, so it
// moves to 400; the first must end by 400, so it moves to 250. When the lengths exceed the side,
// the bars start at 0 and follow one another even past it.
TEST(DockGeometry, PlaceRowKeepsPlacesWithoutOverlapInsideTheSide) {
    struct Case {
        const char* what;
        std::vector<int> wanted, lengths;
        int available;
        std::vector<int> expected;
    } cases[] = {
        {"room for both", {0, 200}, {100, 100}, 600, {0, 200}},
        {"overlap pushes the second on", {0, 50}, {100, 100}, 600, {0, 100}},
        {"sticking out is pushed back", {550}, {100}, 600, {500}},
        {"pushing back moves the ones before", {400, 480}, {100, 100}, 600, {400, 500}},
        {"chain pushed back", {300, 450, 520}, {150, 100, 100}, 600, {250, 400, 500}},
        {"longer than the side starts at 0 in order", {0, 10}, {400, 400}, 600, {0, 400}},
        {"negative wish starts at 0", {-40}, {100}, 600, {0}},
    };
    // Expected and actual are vectors of offsets, one per bar in input order.
    for (const Case& c : cases) EXPECT_EQ(c.expected, PlaceRow(c.wanted, c.lengths, c.available)) << c.what;
}

// ---- A frame with a dockable bar ----

const UINT ID_TEST_BAR = 0xE805;
// CalcFixedLayout swaps these for a vertical bar, so a bar docked on the left or right measures 26
// by 160.
const int kBarWidth = 160;
const int kBarHeight = 26;

// A bar of a fixed size; it is void space all over, so a press drags it.
class CPlainBar : public CControlBar {
public:
    // The CBRS_TOP style is set before the window exists. The id travels as the HMENU argument,
    // which is how Win32 gives a child window its id. The bar is created at zero size and gets its
    // size when the frame lays out its bars. COLOR_BTNFACE + 1 is the Win32 way to name a system
    // colour as a class brush.
    BOOL Create(CWnd* parent) {
        m_dwStyle = CBRS_TOP;
        LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                         reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        return CWnd::CreateEx(0, cls, "Plain", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent->m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ID_TEST_BAR)));
    }
    // The first flag is ignored; only the orientation picks the size.
    CSize CalcFixedLayout(BOOL, BOOL horz) override {
        return horz ? CSize(kBarWidth, kBarHeight) : CSize(kBarHeight, kBarWidth);
    }
    // Overridden as empty so the bar does no command-UI updating.
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

class DockingTest : public ::testing::Test {
protected:
    // The frame's dock bars must exist (EnableDocking) before DockControlBar can place the bar.
    // The frame is made topmost and foreground because the drags use real mouse input at screen
    // points. The final layout and pump let every rect settle before a test reads it.
    void SetUp() override {
        frame_ = new CFrameWnd;
        ASSERT_TRUE(frame_->Create(nullptr, "Docking", WS_OVERLAPPEDWINDOW, CRect(40, 40, 640, 440)));
        ASSERT_TRUE(bar_.Create(frame_));
        bar_.EnableDocking(CBRS_ALIGN_ANY);
        frame_->EnableDocking(CBRS_ALIGN_ANY);
        frame_->DockControlBar(&bar_);
        frame_->ShowWindow(SW_SHOW);
        ::SetWindowPos(frame_->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ::SetForegroundWindow(frame_->m_hWnd);
        frame_->RecalcLayout();
        testing_harness::PumpPending();
    }
    void TearDown() override {
        // Destroys the frame only if its window still exists, then pumps so destruction messages
        // are handled before the next test.
        if (frame_ != nullptr && ::IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
        testing_harness::PumpPending();
    }
    // The id of the dock bar holding the bar.
    UINT HolderId() const { return static_cast<UINT>(::GetDlgCtrlID(::GetParent(bar_.m_hWnd))); }
    CRect ScreenRect(HWND wnd) const {
        CRect rect;
        ::GetWindowRect(wnd, &rect);
        return rect;
    }
    // Converts the client rect to screen coordinates so it can be compared with GetWindowRect
    // results.
    CRect ClientScreen() const {
        CRect client;
        frame_->GetClientRect(&client);
        frame_->ClientToScreen(&client);
        return client;
    }
    // While the bar is docked this is the main frame itself; once floating, it is the floating
    // frame that holds the bar.
    HWND FloatingFrame() const { return ::GetAncestor(bar_.m_hWnd, GA_ROOT); }
    // After the harness drag, layout is recalculated and messages pumped, so the rects checked
    // afterwards reflect the drop.
    void Drag(POINT from, POINT to, bool ctrl = false, bool escape = false) {
        testing_harness::MouseDrag(from, to, ctrl, escape);
        frame_->RecalcLayout();
        testing_harness::PumpPending();
    }
    // Drags the docked bar by its middle far below the frame.
    void FloatByDrag() {
        CRect bar = ScreenRect(bar_.m_hWnd);
        // Drops 20 pixels to the right of the bar's centre and 120 pixels below the client area,
        // well clear of every side.
        Drag(bar.CenterPoint(), CPoint(bar.CenterPoint().x + 20, ClientScreen().bottom + 120));
    }
    POINT CaptionPoint() const { return testing_harness::FloatingCaptionPoint(FloatingFrame()); }

    CFrameWnd* frame_ = nullptr;
    CPlainBar bar_;
};

// The expected styles are compared after masking with CBRS_ALL, so other style bits do not matter.
TEST_F(DockingTest, EnableDockingMakesADockBarPerSideAndTheBarDocksAtTheTop) {
    const struct {
        UINT id;
        DWORD style;
    } sides[] = {{AFX_IDW_DOCKBAR_TOP, 0x2800},
                 {AFX_IDW_DOCKBAR_BOTTOM, 0x8200},
                 {AFX_IDW_DOCKBAR_LEFT, 0x1400},
                 {AFX_IDW_DOCKBAR_RIGHT, 0x4100}};
    for (const auto& side : sides) {
        CControlBar* dockBar = frame_->GetControlBar(side.id);
        ASSERT_NE(nullptr, dockBar) << std::hex << side.id;
        EXPECT_TRUE(dockBar->IsKindOf(RUNTIME_CLASS(CDockBar)));
        EXPECT_EQ(side.style, dockBar->GetBarStyle() & CBRS_ALL);
        EXPECT_EQ("AfxControlBar42s", testing_harness::ClassNameOf(dockBar->m_hWnd));
    }
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, HolderId());
    EXPECT_FALSE(bar_.IsFloating());
    EXPECT_EQ(CBRS_ALIGN_TOP, bar_.GetBarStyle() & CBRS_ALIGN_ANY);
    // The top dock bar spans the client width and holds the bar plus its
    // bottom border; the empty sides take nothing.
    CRect top = ScreenRect(frame_->GetControlBar(AFX_IDW_DOCKBAR_TOP)->m_hWnd);
    CRect client = ClientScreen();
    EXPECT_EQ(client.left, top.left);
    EXPECT_EQ(client.top, top.top);
    EXPECT_EQ(client.Width(), top.Width());
    // The top dock bar's height is the bar's 26 pixels plus one border of
    // CControlBar::borderWidth.
    EXPECT_EQ(kBarHeight + CControlBar::borderWidth, top.Height());
    EXPECT_EQ(CRect(client.left, client.top, client.left + kBarWidth, client.top + kBarHeight),
              ScreenRect(bar_.m_hWnd));
    // An empty dock bar takes no width.
    EXPECT_EQ(0, ScreenRect(frame_->GetControlBar(AFX_IDW_DOCKBAR_LEFT)->m_hWnd).Width());
    EXPECT_EQ(&bar_, frame_->GetControlBar(ID_TEST_BAR));
}

TEST_F(DockingTest, DraggedOffTheFrameItFloatsAndDraggedBackItDocksWhereDropped) {
    FloatByDrag();
    ASSERT_TRUE(bar_.IsFloating());
    EXPECT_EQ(AFX_IDW_DOCKBAR_FLOAT, HolderId());
    HWND floating = FloatingFrame();
    ASSERT_NE(frame_->m_hWnd, floating);
    EXPECT_TRUE(::IsWindowVisible(floating));
    EXPECT_EQ(frame_->m_hWnd, ::GetWindow(floating, GW_OWNER));
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(floating, GWL_STYLE));
    // All four style bits must be set; other bits are masked off.
    EXPECT_EQ(DWORD(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME), style & (WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME));
    EXPECT_TRUE(::GetWindowLongPtrA(floating, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    // The floating frame's client area is the bar.
    CRect client;
    ::GetClientRect(floating, &client);
    EXPECT_EQ(CSize(kBarWidth, kBarHeight), client.Size());
    // The drop was 120 pixels below the client bottom, so the floating frame's top lies below it.
    EXPECT_GT(ScreenRect(floating).top, ClientScreen().bottom);
    // The emptied top dock bar must be either hidden or zero in height.
    EXPECT_FALSE(::IsWindowVisible(frame_->GetControlBar(AFX_IDW_DOCKBAR_TOP)->m_hWnd) &&
                 ScreenRect(frame_->GetControlBar(AFX_IDW_DOCKBAR_TOP)->m_hWnd).Height() > 0);

    // By its caption onto the frame's left edge: it docks on the left, upright.
    CRect clientArea = ClientScreen();
    // The drop lands one pixel inside the left edge, 150 pixels down.
    Drag(CaptionPoint(), CPoint(clientArea.left + 1, clientArea.top + 150));
    EXPECT_EQ(AFX_IDW_DOCKBAR_LEFT, HolderId());
    EXPECT_FALSE(bar_.IsFloating());
    EXPECT_EQ(CBRS_ALIGN_LEFT, bar_.GetBarStyle() & CBRS_ALIGN_ANY);
    // Docked on the left, the bar takes its vertical size, 26 by 160.
    EXPECT_EQ(CSize(kBarHeight, kBarWidth), ScreenRect(bar_.m_hWnd).Size());
    EXPECT_EQ(clientArea.left, ScreenRect(bar_.m_hWnd).left);
    // The emptied floating frame goes away.
    testing_harness::PumpPending();
    EXPECT_FALSE(::IsWindow(floating));

    // And from there onto the bottom edge.
    CRect bar = ScreenRect(bar_.m_hWnd);
    // One pixel above the client bottom counts as the bottom edge.
    Drag(bar.CenterPoint(), CPoint(clientArea.left + 200, clientArea.bottom - 1));
    EXPECT_EQ(AFX_IDW_DOCKBAR_BOTTOM, HolderId());
    EXPECT_EQ(clientArea.bottom, ScreenRect(bar_.m_hWnd).bottom);
}

TEST_F(DockingTest, CtrlHeldKeepsTheBarFloating) {
    FloatByDrag();
    ASSERT_TRUE(bar_.IsFloating());
    CRect clientArea = ClientScreen();
    // The third argument holds Ctrl during the drag; the drop is one pixel above the client top.
    Drag(CaptionPoint(), CPoint(clientArea.left + 100, clientArea.top - 1), true);
    EXPECT_TRUE(bar_.IsFloating());
    EXPECT_EQ(AFX_IDW_DOCKBAR_FLOAT, HolderId());
    // The floating frame followed the mouse.
    EXPECT_LT(ScreenRect(FloatingFrame()).top, clientArea.top + 40);
    // Without Ctrl a drop there docks.
    Drag(CaptionPoint(), CPoint(clientArea.left + 300, clientArea.top - 1));
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, HolderId());
}

TEST_F(DockingTest, EscapeCancelsTheDrag) {
    CRect before = ScreenRect(bar_.m_hWnd);
    // The fourth argument presses Escape during the drag. The bar must keep both its dock bar and
    // its exact rect, and no window may keep the mouse capture.
    Drag(before.CenterPoint(), CPoint(before.CenterPoint().x, ClientScreen().bottom + 120), false, true);
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, HolderId());
    EXPECT_EQ(before, ScreenRect(bar_.m_hWnd));
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(DockingTest, DoubleClickTogglesDocking) {
    CRect docked = ScreenRect(bar_.m_hWnd);
    testing_harness::MouseDoubleClick(docked.CenterPoint());
    // Double-click handling completes asynchronously, so the test pumps until the bar floats or
    // 10000 ms pass.
    testing_harness::PumpUntil([&] { return bar_.IsFloating() != FALSE; }, 10000);
    ASSERT_TRUE(bar_.IsFloating());
    // Never floated before, its floating frame starts where it was docked.
    EXPECT_EQ(docked.TopLeft(), ScreenRect(FloatingFrame()).TopLeft());

    const POINT caption = CaptionPoint();
    // Asserts the caption point really lies on the floating frame, so the next double click
    // reaches it rather than another window.
    ASSERT_EQ(FloatingFrame(), ::WindowFromPoint(caption));
    testing_harness::MouseDoubleClick(caption);
    testing_harness::PumpUntil([&] { return !bar_.IsFloating(); }, 10000);
    // Layout is recalculated before the docked rect is compared with the one recorded at the
    // start.
    frame_->RecalcLayout();
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, HolderId());
    EXPECT_EQ(docked, ScreenRect(bar_.m_hWnd));
}

TEST_F(DockingTest, HidingAndShowingByCommandReachesDockedAndFloatingBars) {
    // A WM_COMMAND with the bar's id and lParam 0 toggles the bar; the first hides it and leaves
    // the top dock bar zero in height.
    frame_->SendMessage(WM_COMMAND, ID_TEST_BAR);
    EXPECT_FALSE(::IsWindowVisible(bar_.m_hWnd));
    EXPECT_EQ(0, ScreenRect(frame_->GetControlBar(AFX_IDW_DOCKBAR_TOP)->m_hWnd).Height());
    frame_->SendMessage(WM_COMMAND, ID_TEST_BAR);
    EXPECT_TRUE(::IsWindowVisible(bar_.m_hWnd));

    // Floats the bar with its frame at screen point 100,500; the same command then hides and shows
    // that floating frame.
    frame_->FloatControlBar(&bar_, CPoint(100, 500));
    HWND floating = FloatingFrame();
    EXPECT_TRUE(::IsWindowVisible(floating));
    frame_->SendMessage(WM_COMMAND, ID_TEST_BAR);
    EXPECT_FALSE(::IsWindowVisible(floating));
    frame_->SendMessage(WM_COMMAND, ID_TEST_BAR);
    EXPECT_TRUE(::IsWindowVisible(floating));
    // Closing the floating frame hides the bar.
    ::SendMessageA(floating, WM_CLOSE, 0, 0);
    EXPECT_FALSE(bar_.IsVisible());
    EXPECT_FALSE(::IsWindowVisible(floating));
    // The floating frame is hidden, not destroyed.
    EXPECT_TRUE(::IsWindow(floating));
}

// Top-level windows of this thread.
int ThreadWindows() {
    // The callback is a captureless lambda, so it converts to the plain function pointer
    // EnumThreadWindows needs; the count travels through the LPARAM.
    int count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND, LPARAM n) -> BOOL { ++*reinterpret_cast<int*>(n); return TRUE; },
                        reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST_F(DockingTest, AThousandDockAndFloatCyclesLeakNoHandles) {
    // One float and dock cycle runs before the counts are taken, so objects made by the first
    // cycle are not counted as growth.
    bar_.m_pDockContext->ToggleDocking();
    bar_.m_pDockContext->ToggleDocking();
    testing_harness::PumpPending();
    const DWORD gdiBefore = testing_harness::GdiObjectCount();
    const int windowsBefore = ThreadWindows();
    // Each iteration must float and then dock again. Pumping at i = 0, 50, ..., 950, twenty times,
    // lets queued messages be handled during the loop.
    for (int i = 0; i < 1000; ++i) {
        bar_.m_pDockContext->ToggleDocking();
        ASSERT_TRUE(bar_.IsFloating());
        bar_.m_pDockContext->ToggleDocking();
        ASSERT_FALSE(bar_.IsFloating());
        if (i % 50 == 0) testing_harness::PumpPending();
    }
    testing_harness::PumpPending();
    // Idle updates run before the final counts. The limits allow up to 5 more GDI objects and one
    // more top-level window than before the loop.
    CWinThread::SendIdleUpdates(frame_);
    EXPECT_LE(testing_harness::GdiObjectCount(), gdiBefore + 5);
    EXPECT_LE(ThreadWindows(), windowsBefore + 1);
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, HolderId());
}

}  // namespace
