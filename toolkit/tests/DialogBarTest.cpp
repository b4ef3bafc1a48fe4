// The dialog bar in a real frame: made from a template (with its
// initialisation data), natural size kept for all three remembered sizes,
// laid out at the top of the frame, and its controls following command
// update of the frame.
#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

#include "ButtonTestResources.h"
#include "CmdUI.h"
#include "DialogBar.h"
#include "FrameWnd.h"
#include "SECDockBar.h"
#include "SECMiniDockFrameWnd.h"
#include "WinThread.h"
#include "WindowHelpers.h"

namespace {

class CDialogBarFrame : public CFrameWnd {
public:
    int goes = 0;
    BOOL metric = TRUE;
    afx_msg void OnGo() { ++goes; }
    afx_msg void OnUpdateMetric(CCmdUI* cmdUI) { cmdUI->SetCheck(metric ? 1 : 0); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDialogBarFrame, CFrameWnd)
    ON_COMMAND(ID_BAR_GO, OnGo)
    ON_UPDATE_COMMAND_UI(ID_BAR_METRIC, OnUpdateMetric)
END_MESSAGE_MAP()

// Where a proportional bar puts a child's coordinate recorded at `place`
// when the bar's inside goes from `recorded` to `size` pixels: size x place
// / recorded in integers, the fraction cut off.
int ScaledPlace(int place, int size, int recorded) { return size * place / recorded; }

// Compares a child's place coordinate by coordinate.
void ExpectPlace(const CRect& expected, const CRect& actual, int id) {
    EXPECT_EQ(expected.left, actual.left) << id;
    EXPECT_EQ(expected.top, actual.top) << id;
    EXPECT_EQ(expected.right, actual.right) << id;
    EXPECT_EQ(expected.bottom, actual.bottom) << id;
}

class DialogBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame_ = new CDialogBarFrame;
        ASSERT_TRUE(frame_->Create(nullptr, "Dialog bar", WS_OVERLAPPEDWINDOW, CRect(40, 40, 560, 360)));
        frame_->ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        if (frame_ != nullptr && ::IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
    }
    CDialogBarFrame* frame_ = nullptr;
};

TEST_F(DialogBarTest, TakesItsNaturalSizeFromTheTemplate) {
    SECDialogBar bar;
    ASSERT_TRUE(bar.Create(frame_, IDD_TEST_DIALOGBAR, WS_VISIBLE | CBRS_TOP, 0, 0xE810));
    EXPECT_EQ(bar.GetDlgCtrlID(), 0xE810);
    EXPECT_EQ(bar.GetTemplateId(), static_cast<UINT>(IDD_TEST_DIALOGBAR));
    EXPECT_TRUE(bar.IsKindOf(RUNTIME_CLASS(SECControlBar)));
    EXPECT_TRUE(bar.GetStyle() & WS_CLIPSIBLINGS);
    EXPECT_FALSE(bar.GetStyle() & WS_CAPTION);
    EXPECT_TRUE(bar.IsWindowVisible());

    // 240 x 24 dialog units in the template's font.
    CRect units(0, 0, 240, 24);
    ::MapDialogRect(bar.m_hWnd, &units);
    const CSize natural = bar.GetNaturalSize();
    EXPECT_EQ(natural.cx, units.Width());
    EXPECT_EQ(natural.cy, units.Height());
    EXPECT_EQ(bar.m_szHorzDocked, natural);
    EXPECT_EQ(bar.m_szVertDocked, natural);
    EXPECT_EQ(bar.m_szFloat, natural);

    // The template's initialisation data filled the list.
    EXPECT_EQ(bar.SendDlgItemMessage(IDC_BAR_LIST, CB_GETCOUNT, 0, 0), 2);
    char text[32] = {};
    bar.SendDlgItemMessage(IDC_BAR_LIST, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Speed");

    // Laid out as the frame's top bar at its natural height.
    EXPECT_EQ(frame_->GetControlBar(0xE810), &bar);
    frame_->RecalcLayout();
    CRect placed;
    bar.GetWindowRect(&placed);
    frame_->ScreenToClient(&placed);
    EXPECT_EQ(placed.top, 0);
    EXPECT_EQ(placed.Height(), natural.cy);
    testing_harness::PumpPending();
    testing_harness::Pixels::FromWindow(frame_->m_hWnd).SavePng("dialogbar-frame.png");
}

TEST_F(DialogBarTest, ControlsFollowTheFramesCommandHandlers) {
    SECDialogBar bar;
    ASSERT_TRUE(bar.Create(frame_, IDD_TEST_DIALOGBAR, WS_VISIBLE | CBRS_TOP, 0, 0xE810));
    frame_->RecalcLayout();
    CWinThread::SendIdleUpdates(frame_);
    EXPECT_TRUE(::IsWindowEnabled(bar.GetDlgItem(ID_BAR_GO)->m_hWnd));
    EXPECT_FALSE(::IsWindowEnabled(bar.GetDlgItem(ID_BAR_STOP)->m_hWnd));  // no handler
    EXPECT_EQ(bar.IsDlgButtonChecked(ID_BAR_METRIC), 1u);
    frame_->metric = FALSE;
    CWinThread::SendIdleUpdates(frame_);
    EXPECT_EQ(bar.IsDlgButtonChecked(ID_BAR_METRIC), 0u);
    EXPECT_TRUE(::IsWindowEnabled(bar.GetDlgItem(IDC_BAR_LIST)->m_hWnd));  // not a command

    testing_harness::Click(bar.GetDlgItem(ID_BAR_GO)->m_hWnd);
    testing_harness::PumpUntil([&] { return frame_->goes == 1; }, 2000);
    EXPECT_EQ(frame_->goes, 1);
}

TEST_F(DialogBarTest, AProportionalBarDoubledInSizeDoublesItsChildren) {
    SECDialogBar bar;
    ASSERT_TRUE(bar.Create(frame_, IDD_TEST_DIALOGBAR, WS_VISIBLE | CBRS_TOP, CBRS_EX_PROPORTIONAL, 0xE810));
    auto placeOf = [&](int id) {
        CRect rect;
        bar.GetDlgItem(id)->GetWindowRect(&rect);
        bar.ScreenToClient(&rect);
        return rect;
    };
    const CRect go = placeOf(ID_BAR_GO);
    const CRect label = placeOf(IDC_BAR_LABEL);
    // Twice the client area (the borders stay as they are).
    CRect client, window;
    bar.GetClientRect(&client);
    bar.GetWindowRect(&window);
    bar.SetWindowPos(nullptr, 0, 0, window.Width() + client.Width(), window.Height() + client.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const auto& [id, before] : {std::pair<int, CRect>{ID_BAR_GO, go}, {IDC_BAR_LABEL, label}}) {
        const CRect after = placeOf(id);
        EXPECT_EQ(before.left * 2, after.left) << id;
        EXPECT_EQ(before.top * 2, after.top) << id;
        EXPECT_EQ(before.Width() * 2, after.Width()) << id;
        EXPECT_EQ(before.Height() * 2, after.Height()) << id;
    }
    testing_harness::PumpPending();
    testing_harness::Pixels::FromWindow(frame_->m_hWnd).SavePng("dialogbar-doubled.png");
}

// Scaled by a factor that leaves a fraction, each coordinate of a child is
// size x recorded place / recorded size in integers: the fraction is cut
// off, never rounded up.
TEST_F(DialogBarTest, AProportionalBarsChildrenTakeTheirScaledPlacesTruncated) {
    struct Case {
        CSize recorded, resized;
    } cases[] = {{{400, 60}, {600, 90}}, {{400, 60}, {500, 75}}, {{400, 60}, {300, 45}}};
    const CRect placed(135, 7, 176, 21);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resized.cx);
        SECDialogBar bar;
        ASSERT_TRUE(
            bar.Create(frame_, IDD_TEST_DIALOGBAR, WS_VISIBLE | CBRS_TOP, CBRS_EX_PROPORTIONAL, 0xE810));
        auto sizeClient = [&](CSize client) {
            CRect now, window;
            bar.GetClientRect(&now);
            bar.GetWindowRect(&window);
            bar.SetWindowPos(nullptr, 0, 0, window.Width() - now.Width() + client.cx,
                             window.Height() - now.Height() + client.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        };
        // The label at a place of its own, taken as the one to keep in
        // proportion at the recorded size.
        sizeClient(c.recorded);
        CWnd* label = bar.GetDlgItem(IDC_BAR_LABEL);
        label->MoveWindow(placed);
        bar.ModifyExBarStyle(CBRS_EX_PROPORTIONAL, 0, FALSE);
        bar.ModifyExBarStyle(0, CBRS_EX_PROPORTIONAL, FALSE);
        sizeClient(c.resized);
        const CRect expected(ScaledPlace(placed.left, c.resized.cx, c.recorded.cx),
                             ScaledPlace(placed.top, c.resized.cy, c.recorded.cy),
                             ScaledPlace(placed.right, c.resized.cx, c.recorded.cx),
                             ScaledPlace(placed.bottom, c.resized.cy, c.recorded.cy));
        CRect now;
        label->GetWindowRect(&now);
        bar.ScreenToClient(&now);
        ExpectPlace(expected, now, IDC_BAR_LABEL);
        bar.DestroyWindow();
    }
}

// Floating, the bar's frame is dragged by its bottom-right corner with the
// real mouse to twice the bar's size: its children take twice their places,
// each coordinate scaled from where the template put it.
TEST_F(DialogBarTest, AProportionalBarDraggedToTwiceItsSizeDoublesItsChildren) {
    frame_->m_pDockBarClass = RUNTIME_CLASS(SECDockBar);
    frame_->m_pFloatingFrameClass = RUNTIME_CLASS(SECMiniDockFrameWnd);
    frame_->EnableDocking(CBRS_ALIGN_ANY);
    ::SetWindowPos(frame_->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SECDialogBar bar;
    ASSERT_TRUE(bar.Create(frame_, IDD_TEST_DIALOGBAR, WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, CBRS_EX_PROPORTIONAL,
                           0xE810));
    auto placeOf = [&](int id) {
        CRect rect;
        bar.GetDlgItem(id)->GetWindowRect(&rect);
        bar.ScreenToClient(&rect);
        return rect;
    };
    const int ids[] = {ID_BAR_GO, IDC_BAR_LABEL};
    CRect natural;
    bar.GetClientRect(&natural);
    std::vector<CRect> fromTemplate, floated;
    for (int id : ids) fromTemplate.push_back(placeOf(id));

    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame_->FloatControlBar(&bar, CPoint(120, 420), CBRS_ALIGN_TOP);
    testing_harness::PumpPending();
    ASSERT_TRUE(bar.IsFloating());
    HWND floating = ::GetAncestor(bar.m_hWnd, GA_ROOT);
    testing_harness::PutInFront(floating);
    testing_harness::PumpPending();
    for (int id : ids) floated.push_back(placeOf(id));
    CRect client, window;
    bar.GetClientRect(&client);
    ::GetWindowRect(floating, &window);
    const CPoint corner(window.right - 2, window.bottom - 2);
    testing_harness::MouseDrag(corner, CPoint(corner.x + client.Width(), corner.y + client.Height()));
    testing_harness::PumpPending();

    CRect doubled;
    bar.GetClientRect(&doubled);
    ASSERT_EQ(client.Width() * 2, doubled.Width());
    ASSERT_EQ(client.Height() * 2, doubled.Height());
    auto scaled = [&](const CRect& r) {
        return CRect(ScaledPlace(r.left, doubled.Width(), natural.Width()),
                     ScaledPlace(r.top, doubled.Height(), natural.Height()),
                     ScaledPlace(r.right, doubled.Width(), natural.Width()),
                     ScaledPlace(r.bottom, doubled.Height(), natural.Height()));
    };
    for (size_t i = 0; i < std::size(ids); ++i) {
        const CRect after = placeOf(ids[i]);
        ExpectPlace(scaled(fromTemplate[i]), after, ids[i]);
        // Twice where it stood before the drag, give or take the rounding.
        EXPECT_NEAR(floated[i].left * 2, after.left, 2) << ids[i];
        EXPECT_NEAR(floated[i].Width() * 2, after.Width(), 2) << ids[i];
        EXPECT_NEAR(floated[i].Height() * 2, after.Height(), 2) << ids[i];
    }
    ::RedrawWindow(floating, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testing_harness::PumpPending();
    testing_harness::Pixels::FromWindow(::GetDesktopWindow()).SavePng("dialogbar-dragged-double.png");
}

TEST_F(DialogBarTest, AMissingTemplateFails) {
    SECDialogBar bar;
    EXPECT_FALSE(bar.Create(frame_, 9876, WS_VISIBLE | CBRS_TOP, 0, 0xE811));
    EXPECT_EQ(bar.m_hWnd, nullptr);
    SECDialogBar hidden;
    ASSERT_TRUE(hidden.Create(frame_, IDD_TEST_DIALOGBAR, CBRS_BOTTOM, 0, 0xE812));
    EXPECT_FALSE(hidden.IsWindowVisible());
}

}  // namespace
