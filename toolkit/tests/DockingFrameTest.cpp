// The toolkit's docking in a real frame: a toolbar, a status bar and two
// sizeable bars with grippers sharing the bottom row; drags with the real
// mouse, the splitter between the shared bars, the gripper's buttons, the
// bar's context menu and the status hint while dragging.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "BarTestResources.h"
#include "DockBar.h"
#include "DockContext.h"
#include "FrameWnd.h"
#include "Menu.h"
#include "PanelBar.h"
#include "SECDockBar.h"
#include "SECDockContext.h"
#include "SECDockState.h"
#include "SECMiniDockFrameWnd.h"
#include "SECStatusBar.h"
#include "SDIFrame.h"
#include "SECToolBar.h"
#include "ToolkitResources.h"
#include "View.h"
#include "WinThread.h"
#include "WindowHelpers.h"
#include "WindowMessages.h"

namespace {

class CWhiteView : public CView {
    DECLARE_DYNCREATE(CWhiteView)
public:
    void OnDraw(CDC* dc) override {
        CRect area;
        GetClientRect(&area);
        dc->FillSolidRect(&area, RGB(255, 255, 255));
    }
};
IMPLEMENT_DYNCREATE(CWhiteView, CView)

const UINT ID_BAR_A = 0xE810;
const UINT ID_BAR_B = 0xE811;
const UINT kIndicators[] = {0, ID_INDICATOR_CAPS};

// A sizeable bar with a gripper, close and expand buttons and a context menu.
class CSizeBar : public CPanelBar {
public:
    BOOL Create(CWnd* parent, UINT id, COLORREF colour) {
        m_dwStyle = CBRS_ALIGN_BOTTOM | CBRS_SIZE_DYNAMIC;
        m_dwExStyle = CBRS_EX_OWNBORDERS | CBRS_EX_GRIPPER | CBRS_EX_CLOSEBUTTON | CBRS_EX_EXPANDBUTTON |
                      CBRS_EX_CONTEXTMENU;
        m_szHorzDocked = CSize(200, 80);
        m_szVertDocked = CSize(90, 200);
        m_szFloat = CSize(220, 120);
        return CreatePanel(parent, id, colour);
    }
};

// A toolbar class a saved layout can make again by name.
class CRestorableToolBar : public SECToolBar {
    DECLARE_DYNCREATE(CRestorableToolBar)
};
IMPLEMENT_DYNCREATE(CRestorableToolBar, SECToolBar)

// A child window that counts its paintings.
struct PaintCounter {
    static LRESULT CALLBACK Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_PAINT) {
            auto* counter = reinterpret_cast<int*>(::GetWindowLongPtrA(wnd, GWLP_USERDATA));
            if (counter != nullptr) ++*counter;
        }
        return ::DefWindowProcA(wnd, message, wParam, lParam);
    }
    static HWND Create(HWND parent, int x, int y, int width, int height, int* counter) {
        static const ATOM registered = [] {
            WNDCLASSA wc = {};
            wc.lpfnWndProc = Proc;
            wc.hInstance = ::GetModuleHandleA(nullptr);
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
            wc.lpszClassName = "PaintCounter";
            return ::RegisterClassA(&wc);
        }();
        (void)registered;
        HWND wnd = ::CreateWindowExA(0, "PaintCounter", "", WS_CHILD | WS_VISIBLE, x, y, width, height, parent,
                                     nullptr, ::GetModuleHandleA(nullptr), nullptr);
        ::SetWindowLongPtrA(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(counter));
        return wnd;
    }
};

class CDockFrame : public CFrameWnd {
public:
    CDockFrame() {
        m_pDockBarClass = RUNTIME_CLASS(SECDockBar);
        m_pFloatingFrameClass = RUNTIME_CLASS(SECMiniDockFrameWnd);
    }
    SECToolBar toolBar;
    SECStatusBar statusBar;
    CSizeBar barA, barB;

    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        if (CFrameWnd::OnCreate(cs) == -1) return -1;
        if (!toolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR) ||
            !toolBar.LoadToolBar(IDR_TEST_TOOLBAR))
            return -1;
        if (!statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, AFX_IDW_STATUS_BAR) ||
            !statusBar.SetIndicators(kIndicators, 2))
            return -1;
        if (!barA.Create(this, ID_BAR_A, RGB(200, 220, 255)) || !barB.Create(this, ID_BAR_B, RGB(255, 230, 190)))
            return -1;
        toolBar.SetBarStyle(toolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
        toolBar.EnableDocking(CBRS_ALIGN_ANY);
        barA.EnableDocking(CBRS_ALIGN_ANY);
        barB.EnableDocking(CBRS_ALIGN_ANY);
        EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&toolBar);
        DockControlBar(&barA, AFX_IDW_DOCKBAR_BOTTOM);
        return 0;
    }
    afx_msg void OnAnything() {}

    // What a drag's tracker shows now, read on the frame's thread (from the
    // input thread of a drag, which sends WM_READ_DROP with the tracker).
    static const UINT WM_READ_DROP = WM_APP + 7;
    struct DropState {
        int row = -2;
        CRect outline, drawn, dragHorz;
        CPoint point;
    };
    afx_msg LRESULT OnReadDrop(WPARAM wParam, LPARAM lParam) {
        const auto* context = reinterpret_cast<const SECDockContext*>(wParam);
        auto* state = reinterpret_cast<DropState*>(lParam);
        state->row = context->m_nDropRow;
        state->outline = context->m_rectDropOutline;
        state->point = context->m_ptDropPoint;
        state->drawn = context->m_rectLast;
        state->dragHorz = context->m_rectDragHorz;
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDockFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_MESSAGE(CDockFrame::WM_READ_DROP, OnReadDrop)
    ON_COMMAND(ID_TEST_NEW, OnAnything)
    ON_COMMAND(ID_TEST_OPEN, OnAnything)
END_MESSAGE_MAP()

class DockingFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CWhiteView);
        frame_ = new CDockFrame;
        ASSERT_TRUE(frame_->Create(nullptr, "Docking", WS_OVERLAPPEDWINDOW, CRect(30, 30, 730, 530), nullptr, nullptr,
                                   0, &context));
        frame_->ShowWindow(SW_SHOW);
        ::SetWindowPos(frame_->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ::SetForegroundWindow(frame_->m_hWnd);
        frame_->RecalcLayout();
        // B joins A's row, on its right.
        CRect a = Screen(frame_->barA.m_hWnd);
        CRect drop(a.right - 10, a.top, a.right + 190, a.bottom);
        frame_->DockControlBar(&frame_->barB, AFX_IDW_DOCKBAR_BOTTOM, &drop);
        Layout();
    }
    void TearDown() override {
        if (frame_ != nullptr && ::IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
        testing_harness::PumpPending();
    }
    void Layout() {
        frame_->RecalcLayout();
        CWinThread::SendIdleUpdates(frame_);
        testing_harness::PumpPending();
    }
    static CRect Screen(HWND wnd) {
        CRect rect;
        ::GetWindowRect(wnd, &rect);
        return rect;
    }
    CRect ClientScreen() const {
        CRect client;
        frame_->GetClientRect(&client);
        frame_->ClientToScreen(&client);
        return client;
    }
    UINT HolderId(CWnd* bar) const { return static_cast<UINT>(::GetDlgCtrlID(::GetParent(bar->m_hWnd))); }
    SECDockBar* Bottom() const {
        return static_cast<SECDockBar*>(frame_->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM));
    }
    std::string StatusText() const {
        char text[256] = {};
        ::SendMessageA(frame_->statusBar.m_hWnd, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
        return text;
    }
    // A point of a bar's gripper, or of one of its buttons, in screen coordinates.
    CPoint WindowPoint(CWnd* bar, CPoint windowPoint) const {
        CRect window = Screen(bar->m_hWnd);
        return CPoint(window.left + windowPoint.x, window.top + windowPoint.y);
    }
    CPoint GripPoint(CWnd* bar) const { return WindowPoint(bar, CPoint(9, 60)); }
    // Dispatches messages as the program's loop does, through the windows'
    // pre-translation (fly-by prompts and menu keys live there), until
    // `done` holds or two seconds pass.
    bool LoopUntil(const std::function<bool()>& done) {
        return testing_harness::PumpUntil(
            done, 2000, [this](MSG& msg) { return CWnd::WalkPreTranslateTree(frame_->m_hWnd, &msg) != FALSE; });
    }

    CDockFrame* frame_ = nullptr;
};

TEST_F(DockingFrameTest, BarsTakeTheirSidesAndTheStatusBarStaysBelowTheBottomDockBar) {
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, HolderId(&frame_->toolBar));
    EXPECT_EQ(AFX_IDW_DOCKBAR_BOTTOM, HolderId(&frame_->barA));
    EXPECT_EQ(AFX_IDW_DOCKBAR_BOTTOM, HolderId(&frame_->barB));
    const CRect client = ClientScreen();
    const CRect status = Screen(frame_->statusBar.m_hWnd);
    const CRect bottom = Screen(Bottom()->m_hWnd);
    const CRect top = Screen(frame_->GetControlBar(AFX_IDW_DOCKBAR_TOP)->m_hWnd);
    EXPECT_EQ(client.bottom, status.bottom);
    EXPECT_EQ(status.top, bottom.bottom);
    EXPECT_EQ(client.top, top.top);
    // The pane fills what is left between the dock bars.
    CRect pane = Screen(frame_->GetDescendantWindow(AFX_IDW_PANE_FIRST)->m_hWnd);
    EXPECT_EQ(top.bottom, pane.top);
    EXPECT_EQ(bottom.top, pane.bottom);
    // One row: A then B, 80 high, halves of the width less the 6-pixel splitter.
    ASSERT_EQ(1u, Bottom()->GetRows().size());
    const CRect a = Screen(frame_->barA.m_hWnd);
    const CRect b = Screen(frame_->barB.m_hWnd);
    EXPECT_EQ(80, a.Height());
    EXPECT_EQ(80, b.Height());
    EXPECT_EQ(a.top, b.top);
    EXPECT_EQ(a.right + 6, b.left);
    EXPECT_EQ(client.left, a.left);
    EXPECT_EQ(client.right, b.right);
    EXPECT_LE(std::abs(a.Width() - b.Width()), 1);
    // The toolbar keeps its own length at the top.
    EXPECT_LT(Screen(frame_->toolBar.m_hWnd).Width(), client.Width());
    testing_harness::Pixels::FromWindow(frame_->m_hWnd).SavePng("docking-docked.png");
}

TEST_F(DockingFrameTest, TheSplitterBetweenSharedBarsResizesBoth) {
    const CRect a = Screen(frame_->barA.m_hWnd);
    const CRect b = Screen(frame_->barB.m_hWnd);
    const CPoint splitter(a.right + 3, a.top + 40);
    testing_harness::MouseDrag(splitter, CPoint(splitter.x + 90, splitter.y));
    Layout();
    const CRect a2 = Screen(frame_->barA.m_hWnd);
    const CRect b2 = Screen(frame_->barB.m_hWnd);
    EXPECT_NEAR(a.Width() + 90, a2.Width(), 1);
    EXPECT_NEAR(b.Width() - 90, b2.Width(), 1);
    EXPECT_EQ(a2.right + 6, b2.left);
    EXPECT_EQ(b.right, b2.right);
    // Escape leaves them as they are.
    testing_harness::MouseDrag(CPoint(a2.right + 3, a2.top + 40), CPoint(a2.right - 100, a2.top + 40), false, true);
    Layout();
    EXPECT_EQ(a2, Screen(frame_->barA.m_hWnd));
}

TEST_F(DockingFrameTest, SplittersShowTheProgramsCursorsAndAColourChangeRefreshesTheBarColours) {
    const SECSysColorCache& cache = SECSysColorCache::Get();
    HINSTANCE module = ::GetModuleHandleA(nullptr);
    EXPECT_EQ(::LoadCursorA(module, MAKEINTRESOURCEA(IDC_SEC_SPLITH)), cache.splitHorz);
    EXPECT_EQ(::LoadCursorA(module, MAKEINTRESOURCEA(IDC_SEC_SPLITV)), cache.splitVert);
    const CRect a = Screen(frame_->barA.m_hWnd);
    struct Case {
        CPoint point;
        HCURSOR cursor;
    } cases[] = {{CPoint(a.right + 3, a.top + 40), cache.splitHorz}, {CPoint(a.left + 100, a.top - 3), cache.splitVert}};
    for (const Case& c : cases) {
        ASSERT_TRUE(testing_harness::PlacePointer(c.point));
        Bottom()->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(Bottom()->m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(c.cursor, ::GetCursor());
    }

    SECSysColorCache::Get().btnFace = RGB(1, 2, 3);
    frame_->SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), cache.btnFace);
}

TEST_F(DockingFrameTest, TheRowSplitterMakesTheRowThicker) {
    const CRect a = Screen(frame_->barA.m_hWnd);
    // The row splitter lies between the row and the pane, above it here.
    const CPoint splitter(a.left + 100, a.top - 3);
    EXPECT_EQ(Screen(Bottom()->m_hWnd).top + CControlBar::borderWidth + 6, a.top);
    testing_harness::MouseDrag(splitter, CPoint(splitter.x, splitter.y - 30));
    Layout();
    EXPECT_EQ(a.Height() + 30, Screen(frame_->barA.m_hWnd).Height());
    EXPECT_EQ(a.Height() + 30, Screen(frame_->barB.m_hWnd).Height());
}

TEST_F(DockingFrameTest, ARowSplitterDraggedToTheTopStopsShortOfTheClientAreaAndTheViewKeepsAHeight) {
    const CRect a = Screen(frame_->barA.m_hWnd);
    CWnd* pane = frame_->GetDescendantWindow(AFX_IDW_PANE_FIRST);
    const CRect view = Screen(pane->m_hWnd);
    const CPoint splitter(a.left + 100, a.top - 3);
    testing_harness::MouseDrag(splitter, CPoint(splitter.x, ClientScreen().top + 2));
    Layout();
    // The splitter, 6 pixels above the row, stops 19 pixels below the top of
    // the area the bars leave to the view.
    const CRect a2 = Screen(frame_->barA.m_hWnd);
    EXPECT_EQ(view.top + 19, a2.top - 6);
    EXPECT_EQ(a.Height() + (a.top - a2.top), a2.Height());
    EXPECT_EQ(a2.Height(), Screen(frame_->barB.m_hWnd).Height());
    const CRect view2 = Screen(pane->m_hWnd);
    EXPECT_EQ(view.top, view2.top);
    EXPECT_GE(view2.Height(), 19 - CControlBar::borderWidth);
    testing_harness::Pixels::FromWindow(frame_->m_hWnd).SavePng("docking-row-splitter-at-the-top.png");
}

TEST_F(DockingFrameTest, ASplitterBetweenBarsStops24PixelsFromEitherEndOfTheRow) {
    const CRect client = ClientScreen();
    const CRect a = Screen(frame_->barA.m_hWnd);
    testing_harness::MouseDrag(CPoint(a.right + 3, a.top + 40), CPoint(client.right + 40, a.top + 40));
    Layout();
    CRect a2 = Screen(frame_->barA.m_hWnd);
    CRect b2 = Screen(frame_->barB.m_hWnd);
    EXPECT_EQ(24, b2.Width());
    EXPECT_EQ(a2.right + 6, b2.left);
    EXPECT_EQ(client.right, b2.right);
    testing_harness::MouseDrag(CPoint(a2.right + 3, a2.top + 40), CPoint(client.left - 40, a2.top + 40));
    Layout();
    a2 = Screen(frame_->barA.m_hWnd);
    b2 = Screen(frame_->barB.m_hWnd);
    EXPECT_EQ(24, a2.Width());
    EXPECT_EQ(client.left, a2.left);
    EXPECT_EQ(a2.right + 6, b2.left);
}

// B, standing on the left side, is dragged by its gripper onto A's row: the
// outline is B's share of the row (their proportional widths) of the dock
// bar's length, as thick as the row's thickest bar, scaled about the mouse;
// a further move in the same row moves the remembered outline with it.
TEST_F(DockingFrameTest, ADockedDropDrawsTheOutlineOfTheBarsShareOfTheRow) {
    frame_->DockControlBar(&frame_->barB, AFX_IDW_DOCKBAR_LEFT);
    Layout();
    ASSERT_EQ(AFX_IDW_DOCKBAR_LEFT, HolderId(&frame_->barB));
    // Docked across a row, B would be thinner than A's row.
    frame_->barB.m_szHorzDocked.cy = 60;
    const float shareA = frame_->barA.m_fProportionalWidth;
    const float shareB = frame_->barB.m_fProportionalWidth;
    const CRect a = Screen(frame_->barA.m_hWnd);
    const CRect bottom = Screen(Bottom()->m_hWnd);
    const CRect b = Screen(frame_->barB.m_hWnd);
    const CPoint grab(b.left + 20, b.top + 9);
    const CPoint over(a.left + 150, a.top + 40);
    const CPoint further(over.x + 40, over.y + 4);
    auto* context = static_cast<SECDockContext*>(frame_->barB.m_pDockContext);
    CDockFrame::DropState first, second;
    auto readAt = [&](CPoint point, CDockFrame::DropState& state) {
        // The frame's thread takes the move, then answers.
        for (int i = 0; i < 200 && state.point != point; ++i) {
            ::SendMessageA(frame_->m_hWnd, CDockFrame::WM_READ_DROP, reinterpret_cast<WPARAM>(context),
                           reinterpret_cast<LPARAM>(&state));
            if (state.point != point) ::Sleep(10);
        }
    };
    testing_harness::MouseDrag(grab, over, false, false, 6, [&] {
        readAt(over, first);
        testing_harness::Pixels::FromWindow(::GetDesktopWindow()).SavePng("docking-drop-outline.png");
        testing_harness::SetPointer(further);
        readAt(further, second);
    });
    Layout();

    ASSERT_EQ(over, first.point);
    EXPECT_EQ(1, first.row);  // the existing row 0
    const int length = static_cast<int>(shareB / (shareA + shareB) * static_cast<float>(bottom.Width()));
    const CRect& drag = first.dragHorz;
    ASSERT_EQ(60, drag.Height());
    CRect expected(over.x - MulDiv(over.x - drag.left, length, drag.Width()),
                   over.y - MulDiv(over.y - drag.top, a.Height(), drag.Height()), 0, 0);
    expected.right = expected.left + length;
    expected.bottom = expected.top + a.Height();
    EXPECT_EQ(expected, first.outline);
    CRect drawn = expected;
    drawn.DeflateRect(1, 1);
    EXPECT_EQ(drawn, first.drawn);
    // The next move in the row moves the outline along with the mouse.
    ASSERT_EQ(further, second.point);
    EXPECT_EQ(1, second.row);
    CRect moved = expected;
    moved.OffsetRect(further - over);
    EXPECT_EQ(moved, second.outline);

    // Dropped, B shares the row with A where the outline showed it.
    EXPECT_EQ(AFX_IDW_DOCKBAR_BOTTOM, HolderId(&frame_->barB));
    const CRect landed = Screen(frame_->barB.m_hWnd);
    EXPECT_EQ(a.Height(), landed.Height());
    EXPECT_NEAR(length, landed.Width(), dock_rows::splitterSize);
}

TEST_F(DockingFrameTest, TheToolbarFloatsInAToolkitFrameAndDocksOnTheSideItIsDroppedOn) {
    const CRect bar = Screen(frame_->toolBar.m_hWnd);
    // Void space at the toolbar's right end: a press there drags.
    const CPoint grab(bar.right - 4, bar.top + bar.Height() / 2);
    std::string hint;
    testing_harness::MouseDrag(grab, CPoint(grab.x + 150, ClientScreen().top + 200), false, false, 6,
                               [&] { hint = StatusText(); });
    Layout();
    EXPECT_EQ("Press the Ctrl key to prevent docking.", hint);
    EXPECT_EQ("Ready", StatusText());
    ASSERT_TRUE(frame_->toolBar.IsFloating());
    HWND floating = ::GetAncestor(frame_->toolBar.m_hWnd, GA_ROOT);
    CWnd* floatingFrame = CWnd::FromHandlePermanent(floating);
    ASSERT_NE(nullptr, floatingFrame);
    EXPECT_TRUE(floatingFrame->IsKindOf(RUNTIME_CLASS(SECMiniDockFrameWnd)));
    EXPECT_TRUE(CWnd::FromHandlePermanent(::GetParent(frame_->toolBar.m_hWnd))->IsKindOf(RUNTIME_CLASS(SECDockBar)));
    // The floating frame's style: popup, caption, system menu, the mini-frame
    // bits, the four-side thick frame as WS_THICKFRAME.
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(floating, GWL_STYLE));
    EXPECT_EQ(0x80C83300u, style & ~DWORD(WS_VISIBLE | WS_CLIPSIBLINGS | WS_THICKFRAME));
    EXPECT_TRUE(style & WS_THICKFRAME);
    ::RedrawWindow(floating, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testing_harness::PumpPending();
    testing_harness::Pixels::FromWindow(floating).SavePng("docking-floating.png");
    // The toolbar's buttons still work while it floats.
    EXPECT_NE(-1, frame_->toolBar.CommandToIndex(ID_TEST_NEW));

    // By the caption to the frame's right edge: it docks there, upright.
    const CRect client = ClientScreen();
    testing_harness::MouseDrag(testing_harness::FloatingCaptionPoint(floating),
                               CPoint(client.right - 1, client.top + 150));
    Layout();
    EXPECT_EQ(AFX_IDW_DOCKBAR_RIGHT, HolderId(&frame_->toolBar));
    EXPECT_EQ(CBRS_ALIGN_RIGHT, frame_->toolBar.GetBarStyle() & CBRS_ALIGN_ANY);
    const CRect docked = Screen(frame_->toolBar.m_hWnd);
    EXPECT_GT(docked.Height(), docked.Width());
    EXPECT_EQ(client.right, docked.right);
    testing_harness::PumpPending();
    EXPECT_FALSE(::IsWindow(floating));
}

// Dragged with the mouse from the top onto the left side, the toolbar
// stands upright showing every button inside it, laid out for the side's
// height; dragged back to the top, it shows them all in one row again.
TEST_F(DockingFrameTest, TheToolbarDraggedOntoASideShowsEveryButton) {
    auto buttonsOutside = [&] {
        CRect client;
        frame_->toolBar.GetClientRect(&client);
        int outside = 0;
        for (int i = 0; i < frame_->toolBar.GetButtonCount(); ++i) {
            if (frame_->toolBar.GetItemID(i) == 0) continue;  // a separator
            CRect item;
            frame_->toolBar.GetItemRect(i, &item);
            if (item.IsRectEmpty() || item.left < client.left || item.top < client.top || item.right > client.right ||
                item.bottom > client.bottom)
                ++outside;
        }
        return outside;
    };
    const CRect client = ClientScreen();
    struct Case {
        UINT dockBar;
        CPoint drop;
    } cases[] = {{AFX_IDW_DOCKBAR_LEFT, CPoint(client.left + 1, client.top + 150)},
                 {AFX_IDW_DOCKBAR_TOP, CPoint(client.left + 300, client.top + 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dockBar);
        testing_harness::WaitOutDoubleClickTime();
        const CRect bar = Screen(frame_->toolBar.m_hWnd);
        // Void space at its end, where no button is.
        const CPoint grab = HolderId(&frame_->toolBar) == AFX_IDW_DOCKBAR_TOP ? CPoint(bar.right - 4, bar.CenterPoint().y)
                                                                            : CPoint(bar.CenterPoint().x, bar.bottom - 4);
        testing_harness::MouseDrag(grab, c.drop);
        Layout();
        ASSERT_EQ(c.dockBar, HolderId(&frame_->toolBar));
        EXPECT_EQ(0, buttonsOutside());
        const CRect docked = Screen(frame_->toolBar.m_hWnd);
        if (c.dockBar == AFX_IDW_DOCKBAR_LEFT) {
            EXPECT_GT(docked.Height(), docked.Width());
            EXPECT_LE(docked.Height(), Screen(frame_->GetControlBar(AFX_IDW_DOCKBAR_LEFT)->m_hWnd).Height());
            ::RedrawWindow(frame_->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            testing_harness::PumpPending();
            testing_harness::Pixels::FromWindow(frame_->m_hWnd).SavePng("docking-toolbar-left.png");
        } else {
            EXPECT_GT(docked.Width(), docked.Height());
        }
    }
}

TEST_F(DockingFrameTest, TheToolbarsDragIsCancelledByEscapeAndFloatsWhereverDroppedWithCtrl) {
    const CRect docked = Screen(frame_->toolBar.m_hWnd);
    const CPoint grab(docked.right - 4, docked.CenterPoint().y);
    const CRect client = ClientScreen();
    // Escape before the release: the toolbar stays where it was.
    testing_harness::MouseDrag(grab, CPoint(grab.x + 150, client.top + 200), false, true);
    Layout();
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, HolderId(&frame_->toolBar));
    EXPECT_EQ(docked, Screen(frame_->toolBar.m_hWnd));
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ("Ready", StatusText());

    // Ctrl held at the drop over the top dock bar: it floats there instead.
    testing_harness::WaitOutDoubleClickTime();
    const CPoint overTop(client.left + 420, docked.CenterPoint().y);
    testing_harness::MouseDrag(grab, overTop, true);
    Layout();
    ASSERT_TRUE(frame_->toolBar.IsFloating());
    HWND floating = ::GetAncestor(frame_->toolBar.m_hWnd, GA_ROOT);
    EXPECT_NE(frame_->m_hWnd, floating);
    EXPECT_TRUE(Screen(floating).PtInRect(overTop));

    // Dragged by its caption onto the left side with Ctrl: still floating,
    // its frame moved there.
    const CPoint overLeft(client.left + 1, client.top + 150);
    testing_harness::MouseDrag(testing_harness::FloatingCaptionPoint(floating), overLeft, true);
    Layout();
    ASSERT_TRUE(frame_->toolBar.IsFloating());
    floating = ::GetAncestor(frame_->toolBar.m_hWnd, GA_ROOT);
    EXPECT_LT(Screen(floating).left, client.left + 20);
    // The same drop without Ctrl docks it on that side.
    testing_harness::MouseDrag(testing_harness::FloatingCaptionPoint(floating),
                               CPoint(overLeft.x, overLeft.y + 100));
    Layout();
    EXPECT_EQ(AFX_IDW_DOCKBAR_LEFT, HolderId(&frame_->toolBar));
}

TEST_F(DockingFrameTest, TheRightButtonCancelsAToolbarDragAndNoDragStartsUnderAnotherCapture) {
    const CRect docked = Screen(frame_->toolBar.m_hWnd);
    const CPoint grab(docked.right - 4, docked.CenterPoint().y);
    auto rightClick = [] {
        testing_harness::SendMouseButtons(MOUSEEVENTF_RIGHTDOWN);
        testing_harness::SendMouseButtons(MOUSEEVENTF_RIGHTUP);
    };
    testing_harness::MouseDrag(grab, CPoint(grab.x + 150, ClientScreen().top + 200), false, false, 6, rightClick);
    Layout();
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, HolderId(&frame_->toolBar));
    EXPECT_EQ(docked, Screen(frame_->toolBar.m_hWnd));
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ("Ready", StatusText());

    // Another window holds the capture: the drag does not start, so a
    // message that would end its loop stays queued.
    frame_->SetCapture();
    ::PostMessageA(frame_->toolBar.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, 0);
    frame_->toolBar.m_pDockContext->StartDrag(grab);
    MSG pending;
    EXPECT_TRUE(::PeekMessageA(&pending, frame_->toolBar.m_hWnd, WM_RBUTTONDOWN, WM_RBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(frame_->m_hWnd, ::GetCapture());
    ::ReleaseCapture();
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, HolderId(&frame_->toolBar));
    EXPECT_EQ("Ready", StatusText());
}

TEST_F(DockingFrameTest, AFloatingToolbarMovedAFewPixelsOverADockBarStaysFloating) {
    frame_->toolBar.m_pDockContext->ToggleDocking();
    Layout();
    ASSERT_TRUE(frame_->toolBar.IsFloating());
    HWND floating = ::GetAncestor(frame_->toolBar.m_hWnd, GA_ROOT);
    // The toolbar reaching 5 pixels above the (now empty) top dock bar.
    const CRect top = Screen(frame_->GetControlBar(AFX_IDW_DOCKBAR_TOP)->m_hWnd);
    const int barOffset = Screen(frame_->toolBar.m_hWnd).top - Screen(floating).top;
    ::SetWindowPos(floating, nullptr, top.left + 300, top.top - 5 - barOffset, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    testing_harness::PumpPending();
    struct Case {
        int dx;
        bool docks;
    };
    for (const Case& c : {Case{3, false}, Case{30, true}}) {
        SCOPED_TRACE(c.dx);
        testing_harness::WaitOutDoubleClickTime();
        const CPoint caption =
            testing_harness::FloatingCaptionPoint(::GetAncestor(frame_->toolBar.m_hWnd, GA_ROOT));
        testing_harness::MouseDrag(caption, CPoint(caption.x + c.dx, caption.y), false, false, c.dx > 3 ? 6 : 1);
        Layout();
        EXPECT_EQ(c.docks, !frame_->toolBar.IsFloating());
    }
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, HolderId(&frame_->toolBar));
}

TEST_F(DockingFrameTest, ShiftHeldAtTheDropTurnsTheToolbarUprightSoTheTopSideNoLongerTakesIt) {
    auto shift = [](bool down) { testing_harness::SendKeyEvent(VK_SHIFT, !down); };
    const CRect docked = Screen(frame_->toolBar.m_hWnd);
    const CPoint grab(docked.right - 4, docked.CenterPoint().y);
    const CPoint overTop(ClientScreen().left + 420, docked.CenterPoint().y);
    testing_harness::MouseDrag(grab, overTop, false, false, 6, [&] { shift(true); });
    shift(false);
    Layout();
    EXPECT_TRUE(frame_->toolBar.IsFloating());
    // The same drop without Shift keeps it on the top side.
    frame_->toolBar.m_pDockContext->ToggleDocking();
    Layout();
    ASSERT_EQ(AFX_IDW_DOCKBAR_TOP, HolderId(&frame_->toolBar));
    testing_harness::WaitOutDoubleClickTime();
    const CRect again = Screen(frame_->toolBar.m_hWnd);
    testing_harness::MouseDrag(CPoint(again.right - 4, again.CenterPoint().y), overTop);
    Layout();
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, HolderId(&frame_->toolBar));
}

TEST_F(DockingFrameTest, ADoubleClickTogglesTheToolbarBetweenDockedAndFloating) {
    const CRect docked = Screen(frame_->toolBar.m_hWnd);
    // Void space at its right end, where no button is.
    testing_harness::MouseDoubleClick(CPoint(docked.right - 4, docked.CenterPoint().y));
    testing_harness::PumpUntil([&] { return frame_->toolBar.IsFloating() != FALSE; }, 10000);
    ASSERT_TRUE(frame_->toolBar.IsFloating());
    Layout();
    HWND floating = ::GetAncestor(frame_->toolBar.m_hWnd, GA_ROOT);
    ASSERT_NE(frame_->m_hWnd, floating);
    EXPECT_TRUE(::IsWindowVisible(floating));

    // A double click on the floating frame's caption docks it where it was.
    testing_harness::WaitOutDoubleClickTime();
    testing_harness::MouseDoubleClick(testing_harness::FloatingCaptionPoint(floating));
    testing_harness::PumpUntil([&] { return !frame_->toolBar.IsFloating(); }, 10000);
    Layout();
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, HolderId(&frame_->toolBar));
    EXPECT_EQ(docked, Screen(frame_->toolBar.m_hWnd));
}

TEST_F(DockingFrameTest, AFloatingToolbarsSystemMenuOnlyHidesIt) {
    frame_->toolBar.m_pDockContext->ToggleDocking();
    Layout();
    ASSERT_TRUE(frame_->toolBar.IsFloating());
    HWND floating = ::GetAncestor(frame_->toolBar.m_hWnd, GA_ROOT);
    HMENU system = ::GetSystemMenu(floating, FALSE);
    ASSERT_NE(nullptr, system);
    for (UINT command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(UINT(-1), ::GetMenuState(system, command, MF_BYCOMMAND));
    }
    // The close item takes the program's text for it, and hides the bar.
    char text[32] = {};
    ::GetMenuStringA(system, SC_CLOSE, text, sizeof(text), MF_BYCOMMAND);
    EXPECT_STREQ("&Hide", text);
    ::SendMessageA(floating, WM_SYSCOMMAND, SC_CLOSE, 0);
    testing_harness::PumpPending();
    EXPECT_FALSE(frame_->toolBar.IsVisible());
    EXPECT_FALSE(::IsWindowVisible(floating));
    frame_->SendMessage(WM_COMMAND, AFX_IDW_TOOLBAR);
    testing_harness::PumpPending();
    EXPECT_TRUE(::IsWindowVisible(floating));
}

TEST_F(DockingFrameTest, TheToolbarDockedByTheProgramOnASideStandsUpright) {
    // Never measured upright before: the first layout on the left side must
    // still give one button per row, not one long row across the side.
    frame_->DockControlBar(&frame_->toolBar, AFX_IDW_DOCKBAR_LEFT);
    Layout();
    EXPECT_EQ(AFX_IDW_DOCKBAR_LEFT, HolderId(&frame_->toolBar));
    const CRect docked = Screen(frame_->toolBar.m_hWnd);
    CRect inside;
    frame_->toolBar.CalcInsideRect(inside, FALSE);
    // 23 wide; nine rows of a button, and two of a button with its wrapped
    // separator below (22 + 5).
    EXPECT_EQ(23, docked.Width() + inside.Width());
    EXPECT_EQ(9 * 22 + 2 * (22 + 5), docked.Height() + inside.Height());

    // Asked for its upright size by height first, a fresh toolbar still
    // stands one button per row.
    SECToolBar fresh;
    ASSERT_TRUE(fresh.Create(frame_, WS_CHILD | CBRS_LEFT, 0xE813));
    ASSERT_TRUE(fresh.LoadToolBar(IDR_TEST_TOOLBAR));
    fresh.SetBarStyle(fresh.GetBarStyle() | CBRS_SIZE_DYNAMIC);
    const CSize upright = fresh.CalcDynamicLayout(0, LM_VERTDOCK | LM_LENGTHY);
    inside.SetRectEmpty();
    fresh.CalcInsideRect(inside, FALSE);
    EXPECT_EQ(23, upright.cx + inside.Width());
    EXPECT_EQ(9 * 22 + 2 * (22 + 5), upright.cy + inside.Height());
}

TEST_F(DockingFrameTest, DoubleClickOnTheGripperFloatsTheBarWhoseFrameBorderSizesIt) {
    const CRect before = Screen(frame_->barB.m_hWnd);
    testing_harness::MouseDoubleClick(GripPoint(&frame_->barB));
    testing_harness::PumpUntil([&] { return frame_->barB.IsFloating() != FALSE; }, 2000);
    ASSERT_TRUE(frame_->barB.IsFloating());
    Layout();
    // A takes the whole row.
    EXPECT_EQ(ClientScreen().Width(), Screen(frame_->barA.m_hWnd).Width());
    HWND floating = ::GetAncestor(frame_->barB.m_hWnd, GA_ROOT);
    CRect client;
    ::GetClientRect(floating, &client);
    EXPECT_EQ(CSize(220, 120), client.Size());

    // Its frame's right border sizes it, down to the smallest floating frame.
    testing_harness::PutInFront(floating);
    CRect window = Screen(floating);
    const CPoint border(window.right - 2, window.CenterPoint().y);
    testing_harness::MouseDrag(border, CPoint(border.x + 60, border.y));
    testing_harness::PumpPending();
    ASSERT_TRUE(frame_->barB.IsFloating());
    floating = ::GetAncestor(frame_->barB.m_hWnd, GA_ROOT);
    ::GetClientRect(floating, &client);
    EXPECT_EQ(CSize(280, 120), client.Size());
    EXPECT_EQ(window.left, Screen(floating).left);
    testing_harness::PutInFront(floating);
    window = Screen(floating);
    testing_harness::MouseDrag(CPoint(window.right - 2, window.CenterPoint().y),
                               CPoint(window.left - 400, window.CenterPoint().y));
    testing_harness::PumpPending();
    floating = ::GetAncestor(frame_->barB.m_hWnd, GA_ROOT);
    EXPECT_GE(Screen(floating).Width(), ::GetSystemMetrics(SM_CXMENUSIZE));
    EXPECT_LT(Screen(floating).Width(), 280);

    // Toggled back, it docks where it was, sharing the row again.
    frame_->barB.m_pDockContext->ToggleDocking();
    Layout();
    EXPECT_EQ(AFX_IDW_DOCKBAR_BOTTOM, HolderId(&frame_->barB));
    EXPECT_EQ(before, Screen(frame_->barB.m_hWnd));
}

TEST_F(DockingFrameTest, TheCloseButtonHidesTheBarAndTheExpandButtonGivesItTheRow) {
    const CRect close = frame_->barA.GetCloseButtonRect();
    const CRect expand = frame_->barA.GetExpandButtonRect();
    ASSERT_FALSE(close.IsRectEmpty());
    ASSERT_FALSE(expand.IsRectEmpty());
    EXPECT_EQ(11, close.Width());
    EXPECT_LT(close.bottom, expand.top);

    const CRect b = Screen(frame_->barB.m_hWnd);
    testing_harness::MouseDrag(WindowPoint(&frame_->barA, expand.CenterPoint()),
                               WindowPoint(&frame_->barA, expand.CenterPoint()), false, false, 1);
    Layout();
    EXPECT_TRUE(Bottom()->IsExpanded(&frame_->barA));
    EXPECT_LT(Screen(frame_->barB.m_hWnd).Width(), 30);
    testing_harness::WaitOutDoubleClickTime();
    // Again: the row is shared out equally.
    testing_harness::MouseDrag(WindowPoint(&frame_->barA, expand.CenterPoint()),
                               WindowPoint(&frame_->barA, expand.CenterPoint()), false, false, 1);
    Layout();
    EXPECT_NEAR(b.Width(), Screen(frame_->barB.m_hWnd).Width(), 1);

    testing_harness::WaitOutDoubleClickTime();
    // Pressed on the close button and released off it: nothing.
    testing_harness::MouseDrag(WindowPoint(&frame_->barA, close.CenterPoint()),
                               WindowPoint(&frame_->barA, CPoint(100, 40)), false, false, 2);
    Layout();
    EXPECT_TRUE(frame_->barA.IsVisible());
    testing_harness::WaitOutDoubleClickTime();
    testing_harness::MouseDrag(WindowPoint(&frame_->barA, close.CenterPoint()),
                               WindowPoint(&frame_->barA, close.CenterPoint()), false, false, 1);
    Layout();
    EXPECT_FALSE(frame_->barA.IsVisible());
    EXPECT_EQ(ClientScreen().Width(), Screen(frame_->barB.m_hWnd).Width());
    // The bar's command shows it again in its place.
    frame_->SendMessage(WM_COMMAND, ID_BAR_A);
    Layout();
    EXPECT_TRUE(frame_->barA.IsVisible());
    EXPECT_EQ(b, Screen(frame_->barB.m_hWnd));
}

// Picks item `index` (0-based) of the popup menu that opens next, from
// another thread, with the keyboard.
class MenuPicker {
public:
    explicit MenuPicker(int index) : thread_([this, index] { Run(index); }) {}
    ~MenuPicker() { thread_.join(); }
    bool opened() const { return opened_; }

private:
    void Run(int index) {
        for (int i = 0; i < 300 && !opened_; ++i) {
            if (::FindWindowA("#32768", nullptr) != nullptr && ::IsWindowVisible(::FindWindowA("#32768", nullptr)))
                opened_ = true;
            else
                ::Sleep(10);
        }
        if (!opened_) return;
        for (int i = 0; i <= index; ++i) testing_harness::TapKey(VK_DOWN);
        testing_harness::TapKey(VK_RETURN);
    }
    std::atomic<bool> opened_{false};
    std::thread thread_;
};

// A bar of its own kind with a wider gripper, whose expand button its own
// rule keeps disabled.
class CWideGripBar : public CSizeBar {
public:
    CWideGripBar() { m_gripper.m_horz[0] = 10; }
    void UpdateExpandState(BOOL horz) override {
        CSizeBar::UpdateExpandState(horz);
        m_bExpandEnabled = FALSE;
    }
};

// The gripper's metrics and the expand state are the bar's own to change:
// the wider gripper takes its width from the bar's inside, and a click on
// the disabled expand button does nothing.
TEST_F(DockingFrameTest, ADerivedBarsGripperMetricsAndExpandStateAreItsOwn) {
    CWideGripBar bar;
    ASSERT_TRUE(bar.Create(frame_, 0xE812, RGB(220, 255, 220)));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    const CRect b = Screen(frame_->barB.m_hWnd);
    CRect drop(b.right - 10, b.top, b.right + 190, b.bottom);
    frame_->DockControlBar(&bar, AFX_IDW_DOCKBAR_BOTTOM, &drop);
    Layout();
    ASSERT_EQ(1u, Bottom()->GetRows().size());
    EXPECT_EQ(23, bar.GetGripperInfo().GetHorzSize());
    CRect wide(0, 0, 200, 80), usual(0, 0, 200, 80);
    bar.CalcInsideRect(wide, TRUE);
    frame_->barA.CalcInsideRect(usual, TRUE);
    EXPECT_EQ(usual.left + 6, wide.left);
    EXPECT_FALSE(bar.IsExpandEnabled());
    EXPECT_TRUE(frame_->barA.IsExpandEnabled());
    const CRect before = Screen(bar.m_hWnd);
    // A click, sent to this thread's queue before it takes the press.
    ASSERT_TRUE(testing_harness::ClickScreen(WindowPoint(&bar, bar.GetExpandButtonRect().CenterPoint())));
    testing_harness::PumpPending();
    Layout();
    EXPECT_EQ(before, Screen(bar.m_hWnd));
    EXPECT_FALSE(Bottom()->IsExpanded(&bar));
    bar.DestroyWindow();
}

TEST_F(DockingFrameTest, TheGripperButtonsNameThemselvesInTips) {
    CSizeBar& bar = frame_->barA;
    // A point of the gripper (window coordinates) as the bar's client point.
    auto clientPoint = [&](CPoint windowPoint) {
        CRect window = Screen(bar.m_hWnd);
        CPoint origin(0, 0);
        bar.ClientToScreen(&origin);
        return windowPoint - (origin - window.TopLeft());
    };
    auto tip = [&](CPoint windowPoint, INT_PTR& hit) {
        TOOLINFOA info = {};
        info.cbSize = sizeof(info);
        hit = bar.OnToolHitTest(clientPoint(windowPoint), &info);
        std::string text = info.lpszText != nullptr ? info.lpszText : "";
        std::free(info.lpszText);
        return text;
    };
    INT_PTR hit = 0;
    EXPECT_EQ("Hide docked window", tip(bar.GetCloseButtonRect().CenterPoint(), hit));
    EXPECT_EQ(INT_PTR(SEC_HIT_CLOSE_BUTTON), hit);
    EXPECT_EQ("Expand docked window", tip(bar.GetExpandButtonRect().CenterPoint(), hit));
    EXPECT_EQ(INT_PTR(SEC_HIT_EXPAND_BUTTON), hit);
    Bottom()->Expand(&bar);
    Layout();
    EXPECT_EQ("Contract docked window", tip(bar.GetExpandButtonRect().CenterPoint(), hit));
    // The rest of the gripper and the bar have no tip.
    EXPECT_EQ(-1, bar.OnToolHitTest(clientPoint(CPoint(9, 60)), nullptr));
    EXPECT_EQ(-1, bar.OnToolHitTest(CPoint(60, 30), nullptr));
}

// The real cursor moves over the gripper's buttons.
TEST_F(DockingFrameTest, HoveringAGripperButtonBlanksTheStatusPromptUntilTheMouseLeavesIt) {
    CSizeBar& bar = frame_->barA;
    bar.SetBarStyle(bar.GetBarStyle() | CBRS_FLYBY | CBRS_TOOLTIPS);
    auto hoverUntil = [&](CPoint screen, const std::string& text) {
        if (testing_harness::PlacePointer(screen)) LoopUntil([&] { return StatusText() == text; });
        return StatusText();
    };
    const CPoint body = WindowPoint(&bar, CPoint(100, 40));
    ASSERT_EQ("Ready", hoverUntil(body, "Ready"));
    // The buttons name themselves in tips only: no prompt in the status bar.
    EXPECT_EQ("", hoverUntil(WindowPoint(&bar, bar.GetCloseButtonRect().CenterPoint()), ""));
    EXPECT_EQ("Ready", hoverUntil(body, "Ready"));
    EXPECT_EQ("", hoverUntil(WindowPoint(&bar, bar.GetExpandButtonRect().CenterPoint()), ""));
    // Leaving the bar brings the idle prompt back.
    EXPECT_EQ("Ready", hoverUntil(CPoint(ClientScreen().CenterPoint().x, ClientScreen().top + 100), "Ready"));
}

TEST_F(DockingFrameTest, ChildWindowsKeepTheirProportionsEvenWhenTakenBeforeTheBarHadASize) {
    CPanelBar bar;
    bar.SetBarStyle(CBRS_ALIGN_TOP);
    // No borders: the client area is the window.
    bar.m_cxLeftBorder = bar.m_cxRightBorder = bar.m_cyTopBorder = bar.m_cyBottomBorder = 0;
    ASSERT_TRUE(bar.CreatePanel(frame_, 0xE812, RGB(230, 230, 230)));
    ::SetWindowPos(bar.m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
    CWnd left, right;
    ASSERT_TRUE(left.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 40, bar.m_hWnd, nullptr));
    ASSERT_TRUE(right.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 100, 20, 100, 80, bar.m_hWnd, nullptr));
    auto place = [&](CWnd& child) {
        CRect rect;
        child.GetWindowRect(&rect);
        bar.ScreenToClient(&rect);
        return rect;
    };
    // Taken while the bar is still 0 x 0: nothing to scale by yet.
    bar.SetExBarStyle(CBRS_EX_PROPORTIONAL, FALSE);
    ::SetWindowPos(bar.m_hWnd, nullptr, 0, 0, 200, 100, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(CRect(0, 0, 50, 40), place(left));
    EXPECT_EQ(CRect(100, 20, 200, 100), place(right));
    ::SetWindowPos(bar.m_hWnd, nullptr, 0, 0, 400, 50, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(CRect(0, 0, 100, 20), place(left));
    EXPECT_EQ(CRect(200, 10, 400, 50), place(right));

    // With margins the children scale inside them; the fill style gives the
    // first child all of it.
    bar.m_rectMargins = CRect(10, 5, 10, 5);
    bar.SetExBarStyle(CBRS_EX_FILLCHILD | CBRS_EX_MARGINS, FALSE);
    ::SetWindowPos(bar.m_hWnd, nullptr, 0, 0, 300, 60, SWP_NOMOVE | SWP_NOZORDER);
    CRect inside;
    bar.GetInsideRect(inside);
    EXPECT_EQ(CRect(10, 5, 290, 55), inside);
    EXPECT_EQ(inside, place(::GetWindow(bar.m_hWnd, GW_CHILD) == left.m_hWnd ? left : right));
    bar.DestroyWindow();
}

TEST_F(DockingFrameTest, TheContextMenuHidesTheBarAndSwitchesDockingOffAndOn) {
    {
        // The toolbar does not ask for one: no menu opens.
        MenuPicker pick(0);
        frame_->toolBar.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(frame_->toolBar.m_hWnd),
                                    MAKELPARAM(-1, -1));
        testing_harness::PumpPending();
        EXPECT_FALSE(pick.opened());
    }
    EXPECT_TRUE(frame_->toolBar.IsVisible());
    {
        MenuPicker pick(1);  // "Hide"
        frame_->barA.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(frame_->barA.m_hWnd), MAKELPARAM(-1, -1));
        testing_harness::PumpPending();
    }
    testing_harness::PumpPending();
    EXPECT_FALSE(frame_->barA.IsVisible());
    frame_->SendMessage(WM_COMMAND, ID_BAR_A);
    Layout();
    ASSERT_TRUE(frame_->barA.IsVisible());

    {
        MenuPicker pick(0);  // "Allow Docking": off, so the bar floats
        frame_->barA.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(frame_->barA.m_hWnd), MAKELPARAM(-1, -1));
        testing_harness::PumpPending();
    }
    testing_harness::PumpPending();
    Layout();
    EXPECT_TRUE(frame_->barA.IsFloating());
    EXPECT_EQ(0u, frame_->barA.m_dwDockStyle & CBRS_ALIGN_ANY);
    // Dropped onto a side it now stays floating.
    HWND floating = ::GetAncestor(frame_->barA.m_hWnd, GA_ROOT);
    testing_harness::MouseDrag(testing_harness::FloatingCaptionPoint(floating),
                               CPoint(ClientScreen().left + 1, ClientScreen().top + 150));
    Layout();
    EXPECT_TRUE(frame_->barA.IsFloating());
    // The menu item is unchecked now; choosing it allows docking again.
    frame_->barA.SendMessage(WM_COMMAND, ID_SEC_ALLOW_DOCKING);
    EXPECT_EQ(DWORD(CBRS_ALIGN_ANY), frame_->barA.m_dwDockStyle & CBRS_ALIGN_ANY);
    frame_->barA.m_pDockContext->ToggleDocking();
    Layout();
    EXPECT_EQ(AFX_IDW_DOCKBAR_BOTTOM, HolderId(&frame_->barA));
}

// A saved layout makes a bar of a toolbar class again through the bar's
// own creation with its name and ex-style.
TEST_F(DockingFrameTest, AToolbarMadeAgainFromASavedLayoutIsAToolbarControlWithItsNameAndStyles) {
    struct Case {
        BOOL visible;
        DWORD exStyle;
        DWORD keptExStyle;
    };
    const Case cases[] = {
        {TRUE, CBRS_EX_FIXEDFRAME, CBRS_EX_FIXEDFRAME},
        // The control draws its own look: the toolkit's own borders go.
        {FALSE, CBRS_EX_OWNBORDERS | CBRS_EX_GRIPPER | CBRS_EX_FIXEDFRAME, CBRS_EX_GRIPPER | CBRS_EX_FIXEDFRAME},
        {TRUE, CBRS_EX_OWNBORDERS | CBRS_EX_FIXEDFRAME, CBRS_EX_FIXEDFRAME},
    };
    UINT id = 0xE823;
    for (const Case& c : cases) {
        SCOPED_TRACE(id);
        SECDockState state;
        SECControlBarInfo info;
        info.m_nBarID = id;
        info.m_dwStyle = CBRS_TOP | CBRS_SIZE_DYNAMIC | CBRS_TOOLTIPS;
        info.m_dwExStyle = c.exStyle;
        info.m_bVisible = c.visible;
        info.m_strWindowName = "Restored tools";
        std::unique_ptr<SECControlBar> made(state.CreateControlBar("CRestorableToolBar", frame_, &info));
        ASSERT_NE(nullptr, made);
        auto* bar = static_cast<CRestorableToolBar*>(made.get());
        EXPECT_EQ(TOOLBARCLASSNAMEA, testing_harness::ClassNameOf(bar->m_hWnd));
        EXPECT_EQ("Restored tools", testing_harness::ControlText(bar->m_hWnd));
        EXPECT_EQ(c.keptExStyle, bar->GetExBarStyle());
        EXPECT_EQ(DWORD(CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC | CBRS_TOOLTIPS), bar->GetBarStyle() & ~CBRS_BORDER_ANY);
        EXPECT_EQ(c.visible, ::IsWindowVisible(bar->m_hWnd));
        EXPECT_EQ(bar, frame_->GetControlBar(id));
        // It is a working toolbar: it loads, measures and docks.
        ASSERT_TRUE(bar->LoadToolBar(IDR_TEST_TOOLBAR));
        EXPECT_EQ(13, bar->GetButtonCount());
        frame_->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
        frame_->ShowControlBar(bar, TRUE, FALSE);
        Layout();
        EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, HolderId(bar));
        EXPECT_EQ(Screen(frame_->toolBar.m_hWnd).Height(), Screen(bar->m_hWnd).Height());
        made.reset();
        Layout();
        ++id;
    }
}

TEST_F(DockingFrameTest, ABarRepaintsItsRedrawWindowWithAllItsChildrenAfterItsOwnPainting) {
    SECControlBar bar;
    bar.m_szFloat = CSize(10, 10);
    ASSERT_TRUE(bar.Create(frame_, "Plain", WS_VISIBLE | CBRS_ALIGN_TOP, CBRS_EX_CONTEXTMENU, 0xE824));
    EXPECT_EQ("AfxControlBar42s", testing_harness::ClassNameOf(bar.m_hWnd));
    EXPECT_EQ(DWORD(CBRS_ALIGN_TOP), bar.GetBarStyle());
    EXPECT_EQ(DWORD(CBRS_EX_CONTEXTMENU), bar.GetExBarStyle());
    EXPECT_EQ(CSize(300, 180), bar.m_szFloat);
    bar.SetWindowPos(nullptr, 10, 200, 300, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    int childPaints = 0, grandchildPaints = 0;
    HWND child = PaintCounter::Create(bar.m_hWnd, 20, 10, 200, 60, &childPaints);
    PaintCounter::Create(child, 10, 10, 50, 30, &grandchildPaints);
    testing_harness::PumpPending();
    auto paintBarOnly = [&] {
        childPaints = grandchildPaints = 0;
        bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
    };
    paintBarOnly();
    EXPECT_EQ(0, childPaints);
    bar.SetRedrawWindow(child);
    paintBarOnly();
    EXPECT_EQ(1, childPaints);
    EXPECT_EQ(1, grandchildPaints);
    bar.DestroyWindow();
}

TEST_F(DockingFrameTest, AFloatingBarsFrameTakesTheFrameOfItsExStyleWithoutMovingOrSizing) {
    CSizeBar& bar = frame_->barB;
    bar.m_pDockContext->ToggleDocking();
    Layout();
    ASSERT_TRUE(bar.IsFloating());
    HWND floating = ::GetAncestor(bar.m_hWnd, GA_ROOT);
    const CRect before = Screen(floating);
    const DWORD exStyle = bar.GetExBarStyle();
    struct Case {
        DWORD exStyle;
        DWORD frame;
        DWORD notFrame;
    };
    const Case cases[] = {
        {exStyle | CBRS_EX_FIXEDFRAME, MFS_4THICKFRAME | WS_THICKFRAME, MFS_THICKFRAME},
        {exStyle & ~CBRS_EX_FIXEDFRAME, MFS_THICKFRAME | WS_THICKFRAME, MFS_4THICKFRAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exStyle);
        bar.SetExBarStyle(c.exStyle, FALSE);
        const DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(floating, GWL_STYLE));
        EXPECT_EQ(c.frame, style & c.frame);
        EXPECT_EQ(0u, style & c.notFrame);
        EXPECT_TRUE(style & WS_VISIBLE);
        EXPECT_EQ(before, Screen(floating));
        EXPECT_EQ(c.exStyle, bar.GetExBarStyle());
    }
    // Its frame's border still sizes it.
    const CPoint border(before.right - 2, before.CenterPoint().y);
    testing_harness::MouseDrag(border, CPoint(border.x + 40, border.y));
    testing_harness::PumpPending();
    EXPECT_EQ(before.Width() + 40, Screen(::GetAncestor(bar.m_hWnd, GA_ROOT)).Width());
}

TEST_F(DockingFrameTest, AltAndALetterInAFloatingBarOpenTheFramesMenu) {
    CMenu menu, file;
    ASSERT_TRUE(menu.CreateMenu());
    ASSERT_TRUE(file.CreatePopupMenu());
    file.AppendMenu(MF_STRING, ID_TEST_NEW, "&New");
    file.AppendMenu(MF_STRING, ID_TEST_OPEN, "&Open");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), "&File");
    ASSERT_TRUE(::SetMenu(frame_->m_hWnd, menu.GetSafeHmenu()));
    CSizeBar& bar = frame_->barB;
    CWnd edit;
    ASSERT_TRUE(edit.CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 20, 20, 100, 24, bar.m_hWnd, nullptr));
    bar.m_pDockContext->ToggleDocking();
    Layout();
    ASSERT_TRUE(bar.IsFloating());
    edit.SetFocus();
    {
        MenuPicker pick(0);  // closes the menu with "Open"
        // Alt+F as the keyboard gives it to the window with the focus,
        // through the program's message pre-translation.
        ::PostMessageA(edit.m_hWnd, WM_SYSCHAR, 'f', 0x20000001);
        LoopUntil([&] { return pick.opened(); });
        EXPECT_TRUE(pick.opened());
    }
    testing_harness::PumpPending();
    ::SetMenu(frame_->m_hWnd, nullptr);
    edit.DestroyWindow();
}

TEST_F(DockingFrameTest, AThousandFloatAndDockCyclesLeakNoGdiObjects) {
    for (CControlBar* bar : {static_cast<CControlBar*>(&frame_->toolBar), static_cast<CControlBar*>(&frame_->barB)}) {
        bar->m_pDockContext->ToggleDocking();
        bar->m_pDockContext->ToggleDocking();
    }
    Layout();
    const DWORD before = testing_harness::GdiObjectCount();
    for (int i = 0; i < 1000; ++i) {
        CControlBar* bar = i % 2 ? static_cast<CControlBar*>(&frame_->toolBar) : static_cast<CControlBar*>(&frame_->barB);
        bar->m_pDockContext->ToggleDocking();
        ASSERT_TRUE(bar->IsFloating());
        bar->m_pDockContext->ToggleDocking();
        ASSERT_FALSE(bar->IsFloating());
        if (i % 50 == 0) Layout();
    }
    Layout();
    EXPECT_LE(testing_harness::GdiObjectCount(), before + 5);
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, HolderId(&frame_->toolBar));
    EXPECT_EQ(AFX_IDW_DOCKBAR_BOTTOM, HolderId(&frame_->barB));
}

// A toolkit frame whose dock bars get a dock-bar ex-style through
// EnableDocking, holding one sizeable bar on the bottom side.
class CEdgeFrame : public SECFrameWnd {
public:
    explicit CEdgeFrame(DWORD dockExStyle) : dockExStyle_(dockExStyle) {}
    CSizeBar bar;
    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        if (SECFrameWnd::OnCreate(cs) == -1) return -1;
        if (!bar.Create(this, ID_BAR_A, RGB(200, 220, 255))) return -1;
        bar.EnableDocking(CBRS_ALIGN_ANY);
        EnableDocking(CBRS_ALIGN_ANY, dockExStyle_);
        DockControlBar(&bar, AFX_IDW_DOCKBAR_BOTTOM);
        return 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    DWORD dockExStyle_;
};
BEGIN_MESSAGE_MAP(CEdgeFrame, SECFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// The dock-bar ex-style's client edges: a shadow line and a highlight line
// along the bottom dock bar's side facing the view (0x10) and its side at
// the frame's edge (0x20), each making the dock bar 2 pixels thicker.
TEST(DockBarClientEdges, EdgesGoAlongTheSidesTheDockBarsExStyleNames) {
    struct Case {
        DWORD exStyle;
        bool viewSide, frameSide;
    } cases[] = {{0, false, false},
                 {SECDockBar::exClientSideEdge, true, false},
                 {SECDockBar::exFarSideEdge, false, true},
                 {SECDockBar::exClientSideEdge | SECDockBar::exFarSideEdge, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exStyle);
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CWhiteView);
        auto* frame = new CEdgeFrame(c.exStyle);
        ASSERT_TRUE(frame->Create(nullptr, "Edges", WS_OVERLAPPEDWINDOW, CRect(40, 40, 640, 440), nullptr, nullptr, 0,
                                  &context));
        frame->ShowWindow(SW_SHOW);
        frame->RecalcLayout();
        auto* bottom = static_cast<SECDockBar*>(frame->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM));
        ASSERT_NE(nullptr, bottom);
        EXPECT_EQ(c.exStyle, bottom->GetDockExStyle());
        CRect dock, bar;
        bottom->GetClientRect(&dock);
        frame->bar.GetWindowRect(&bar);
        bottom->ScreenToClient(&bar);
        const int edges = (c.viewSide ? 1 : 0) + (c.frameSide ? 1 : 0);
        // The row and its 6-pixel splitter above it, between the edges.
        EXPECT_EQ(80 + dock_rows::splitterSize + edges * dock_rows::clientEdgeSize, dock.Height());
        EXPECT_EQ((c.viewSide ? 2 : 0) + dock_rows::splitterSize, bar.top);
        EXPECT_EQ(static_cast<size_t>(edges), bottom->GetClientEdges().size());
        ::RedrawWindow(bottom->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const testing_harness::Pixels pixels = testing_harness::Pixels::FromWindow(bottom->m_hWnd);
        const unsigned shadow = testing_harness::Rgb(::GetSysColor(COLOR_BTNSHADOW));
        const unsigned light = testing_harness::Rgb(::GetSysColor(COLOR_BTNHIGHLIGHT));
        const int x = pixels.width() / 2;
        const int last = pixels.height() - 1;
        EXPECT_EQ(c.viewSide, pixels.At(x, 0) == shadow && pixels.At(x, 1) == light);
        EXPECT_EQ(c.frameSide, pixels.At(x, last - 1) == shadow && pixels.At(x, last) == light);
        if (c.exStyle == (SECDockBar::exClientSideEdge | SECDockBar::exFarSideEdge))
            testing_harness::Pixels::FromWindow(frame->m_hWnd).SavePng("docking-client-edges.png");
        frame->DestroyWindow();
        testing_harness::PumpPending();
    }
}

// A frame with one or two rows of sizeable bars on one side.
class CRowsFrame : public SECFrameWnd {
public:
    CSizeBar outer, inner;
};

// A frame with three sizeable bars A, B, C side by side in the bottom row.
class CThreeBarsFrame : public SECFrameWnd {
public:
    CSizeBar a, b, c;
};

// Each splitter of a three-bar row dragged with the real mouse past the
// row's far end, on every side: it stops 24 pixels from that end for every
// bar it passes, and the bars on that side all give way, down to their
// least length.
TEST(DockBarSplitters, ASplitterGoesTo24PixelsFromTheRowsEndPerBarBeyondItAndThoseBarsAllGiveWay) {
    for (UINT side : {AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT}) {
        SCOPED_TRACE(testing::Message() << "dock bar " << side);
        const bool horz = side == AFX_IDW_DOCKBAR_BOTTOM || side == AFX_IDW_DOCKBAR_TOP;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CWhiteView);
        auto* frame = new CThreeBarsFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Three bars", WS_OVERLAPPEDWINDOW, CRect(30, 30, 730, 630), nullptr,
                                  nullptr, 0, &context));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        CSizeBar* bars[] = {&frame->a, &frame->b, &frame->c};
        const UINT ids[] = {ID_BAR_A, ID_BAR_B, ID_BAR_B + 1};
        const COLORREF colours[] = {RGB(200, 220, 255), RGB(255, 230, 190), RGB(210, 255, 210)};
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(bars[i]->Create(frame, ids[i], colours[i]));
            bars[i]->EnableDocking(CBRS_ALIGN_ANY);
        }
        frame->DockControlBar(&frame->a, side);
        frame->ShowWindow(SW_SHOW);
        ::SetWindowPos(frame->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ::SetForegroundWindow(frame->m_hWnd);
        const auto layout = [&] {
            frame->RecalcLayout();
            testing_harness::PumpPending();
        };
        // Along the row: x on the top and bottom sides, y on the others.
        struct Span {
            int start, end;
            int Length() const { return end - start; }
        };
        const auto along = [&](CWnd* bar) {
            CRect rect;
            bar->GetWindowRect(&rect);
            return horz ? Span{rect.left, rect.right} : Span{rect.top, rect.bottom};
        };
        const auto point = [&](int at, CWnd* bar) {
            CRect rect;
            bar->GetWindowRect(&rect);
            return horz ? CPoint(at, rect.CenterPoint().y) : CPoint(rect.CenterPoint().x, at);
        };
        layout();
        // B and then C join the row after the last bar.
        for (int i = 1; i < 3; ++i) {
            CRect last;
            bars[i - 1]->GetWindowRect(&last);
            const CRect drop = horz ? CRect(last.right - 10, last.top, last.right + 190, last.bottom)
                                    : CRect(last.left, last.bottom - 10, last.right, last.bottom + 190);
            frame->DockControlBar(bars[i], side, &drop);
            layout();
        }
        ASSERT_EQ(1u, static_cast<CDockBar*>(frame->GetControlBar(side))->GetRows().size());
        const Span row = {along(&frame->a).start, along(&frame->c).end};

        // B|C to the row's start: A and B give way; the splitter keeps 48 pixels.
        testing_harness::MouseDrag(point(along(&frame->b).end + 3, &frame->b), point(row.start - 40, &frame->b));
        layout();
        Span a = along(&frame->a), b = along(&frame->b), c = along(&frame->c);
        EXPECT_EQ(row.start + 48, c.start - 6) << "A " << a.Length() << ", B " << b.Length();
        EXPECT_GE(a.Length(), 18);
        EXPECT_GE(b.Length(), 18);
        EXPECT_EQ(row.end, c.end);
        if (side == AFX_IDW_DOCKBAR_BOTTOM)
            testing_harness::Pixels::FromWindow(frame->m_hWnd).SavePng("docking-three-bars-to-the-start.png");

        // A|B to the row's end: B and C give way, likewise.
        testing_harness::MouseDrag(point(a.end + 3, &frame->a), point(row.end + 40, &frame->a));
        layout();
        a = along(&frame->a), b = along(&frame->b), c = along(&frame->c);
        EXPECT_EQ(row.end - 48, b.start) << "B " << b.Length() << ", C " << c.Length();
        EXPECT_GE(b.Length(), 18);
        EXPECT_GE(c.Length(), 18);
        EXPECT_EQ(row.start, a.start);
        EXPECT_EQ(row.end, c.end);
        if (side == AFX_IDW_DOCKBAR_BOTTOM)
            testing_harness::Pixels::FromWindow(frame->m_hWnd).SavePng("docking-three-bars-to-the-end.png");
        frame->DestroyWindow();
        testing_harness::PumpPending();
    }
}

// Each row splitter of a side dragged with the real mouse as far as it goes
// towards the view: with two rows, the outer row's splitter (between the
// rows) pushes the inner row ahead of it, and the view keeps what it keeps
// with one row, on every side.
TEST(DockBarRowSplitters, TheViewKeepsWhatOneRowLeavesItWhicheverRowSplitterIsDragged) {
    struct Side {
        UINT dockBar;
        DWORD dockExStyle;
    } sides[] = {{AFX_IDW_DOCKBAR_TOP, 0},
                 {AFX_IDW_DOCKBAR_BOTTOM, SECDockBar::exClientSideEdge | SECDockBar::exFarSideEdge},
                 {AFX_IDW_DOCKBAR_LEFT, 0},
                 {AFX_IDW_DOCKBAR_RIGHT, SECDockBar::exClientSideEdge | SECDockBar::exFarSideEdge}};
    enum Dragged { kOneRow, kOuterRow, kInnerRow };
    for (const Side& side : sides) {
        const bool horz = side.dockBar == AFX_IDW_DOCKBAR_TOP || side.dockBar == AFX_IDW_DOCKBAR_BOTTOM;
        // Rows run from the dock bar's top or left: the outer row comes
        // first on the top and left sides, last on the others.
        const bool outerFirst = side.dockBar == AFX_IDW_DOCKBAR_TOP || side.dockBar == AFX_IDW_DOCKBAR_LEFT;
        int oneRowView = -1;
        for (Dragged dragged : {kOneRow, kOuterRow, kInnerRow}) {
            SCOPED_TRACE(testing::Message() << "dock bar " << side.dockBar << ", case " << dragged);
            CCreateContext context;
            context.m_pNewViewClass = RUNTIME_CLASS(CWhiteView);
            auto* frame = new CRowsFrame;
            ASSERT_TRUE(frame->Create(nullptr, "Rows", WS_OVERLAPPEDWINDOW, CRect(30, 30, 730, 530), nullptr, nullptr,
                                      0, &context));
            frame->EnableDocking(CBRS_ALIGN_ANY, side.dockExStyle);
            ASSERT_TRUE(frame->outer.Create(frame, ID_BAR_A, RGB(200, 220, 255)));
            frame->outer.EnableDocking(CBRS_ALIGN_ANY);
            // A bar docked without a place starts a new last row.
            if (dragged == kOneRow) {
                frame->DockControlBar(&frame->outer, side.dockBar);
            } else {
                ASSERT_TRUE(frame->inner.Create(frame, ID_BAR_B, RGB(255, 230, 190)));
                frame->inner.EnableDocking(CBRS_ALIGN_ANY);
                frame->DockControlBar(outerFirst ? &frame->outer : &frame->inner, side.dockBar);
                frame->DockControlBar(outerFirst ? &frame->inner : &frame->outer, side.dockBar);
            }
            frame->ShowWindow(SW_SHOW);
            ::SetWindowPos(frame->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            ::SetForegroundWindow(frame->m_hWnd);
            frame->RecalcLayout();
            testing_harness::PumpPending();
            auto* dockBar = static_cast<CDockBar*>(frame->GetControlBar(side.dockBar));
            ASSERT_EQ(dragged == kOneRow ? 1u : 2u, dockBar->GetRows().size());

            // The splitter of the dragged bar's row, 6 pixels on its view side.
            CRect bar;
            (dragged == kInnerRow ? frame->inner : frame->outer).GetWindowRect(&bar);
            CPoint splitter;
            switch (side.dockBar) {
            case AFX_IDW_DOCKBAR_TOP: splitter = CPoint(bar.CenterPoint().x, bar.bottom + 3); break;
            case AFX_IDW_DOCKBAR_BOTTOM: splitter = CPoint(bar.CenterPoint().x, bar.top - 3); break;
            case AFX_IDW_DOCKBAR_LEFT: splitter = CPoint(bar.right + 3, bar.CenterPoint().y); break;
            default: splitter = CPoint(bar.left - 3, bar.CenterPoint().y); break;
            }
            // Dragged to the far side of the frame's client area.
            CRect client;
            frame->GetClientRect(&client);
            frame->ClientToScreen(&client);
            CPoint target = splitter;
            switch (side.dockBar) {
            case AFX_IDW_DOCKBAR_TOP: target.y = client.bottom - 2; break;
            case AFX_IDW_DOCKBAR_BOTTOM: target.y = client.top + 2; break;
            case AFX_IDW_DOCKBAR_LEFT: target.x = client.right - 2; break;
            default: target.x = client.left + 2; break;
            }
            testing_harness::MouseDrag(splitter, target);
            frame->RecalcLayout();
            testing_harness::PumpPending();
            CRect view;
            frame->GetDescendantWindow(AFX_IDW_PANE_FIRST)->GetWindowRect(&view);
            const int kept = horz ? view.Height() : view.Width();
            // The splitter did move, as far as it goes.
            CRect moved;
            (dragged == kInnerRow ? frame->inner : frame->outer).GetWindowRect(&moved);
            EXPECT_GT(horz ? moved.Height() : moved.Width(), horz ? bar.Height() + 100 : bar.Width() + 100);
            if (dragged == kOneRow) {
                oneRowView = kept;
                EXPECT_GT(oneRowView, 0);
            } else {
                EXPECT_EQ(oneRowView, kept);
            }
            if (side.dockBar == AFX_IDW_DOCKBAR_BOTTOM && dragged == kOuterRow)
                testing_harness::Pixels::FromWindow(frame->m_hWnd).SavePng("docking-outer-row-splitter-at-the-top.png");
            frame->DestroyWindow();
            testing_harness::PumpPending();
        }
    }
}

}  // namespace
