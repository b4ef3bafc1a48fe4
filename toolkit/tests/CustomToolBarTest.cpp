// The customisable toolbar in a real frame: buttons laid out in a row,
// command update, a real click posting the command, buttons added through
// the emulated toolbar message (enabled unless the state says otherwise),
// separators tidied on removal, and an emptied user toolbar going away
// only after the call that emptied it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BmpMgr.h"
#include "CmdUI.h"
#include "CustomToolBar.h"
#include "CustomToolBarInfo.h"
#include "PersistentTree.h"
#include "SECDockState.h"
#include "ToolBarManager.h"
#include "DockBar.h"
#include "FrameWnd.h"
#include "MenuTestResources.h"
#include "WinThread.h"
#include "WindowHelpers.h"

namespace {

class CToolFrame : public CFrameWnd {
public:
    int saves = 0;
    BOOL metric = TRUE;
    afx_msg void OnSave() { ++saves; }
    afx_msg void OnAnything() {}
    afx_msg void OnUpdateMetric(CCmdUI* cmdUI) { cmdUI->SetCheck(metric ? 1 : 0); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CToolFrame, CFrameWnd)
    ON_COMMAND(ID_MENU_SAVE, OnSave)
    ON_COMMAND(ID_MENU_NEW, OnAnything)
    ON_COMMAND(ID_MENU_METRIC, OnAnything)
    ON_UPDATE_COMMAND_UI(ID_MENU_METRIC, OnUpdateMetric)
END_MESSAGE_MAP()

const UINT kImageIds[3] = {ID_MENU_NEW, ID_MENU_OPEN, ID_MENU_SAVE};

class CustomToolBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame_ = new CToolFrame;
        ASSERT_TRUE(frame_->Create(nullptr, "Tools", WS_OVERLAPPEDWINDOW, CRect(100, 100, 560, 380)));
        frame_->ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        if (frame_ != nullptr && ::IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
    }
    void MakeBar(SECCustomToolBar& bar, UINT id) {
        ASSERT_TRUE(bar.Create(frame_, WS_CHILD | WS_VISIBLE | CBRS_TOP, id));
        ASSERT_TRUE(bar.GetBmpMgr()->AddStrip(MAKEINTRESOURCEA(IDB_MENU_STRIP), kImageIds, 3));
    }
    CToolFrame* frame_ = nullptr;
};

TEST_F(CustomToolBarTest, LaysOutButtonsAndSeparatorsInARow) {
    SECCustomToolBar bar;
    MakeBar(bar, SEC_IDW_USERBAR_FIRST);
    const UINT ids[] = {ID_MENU_NEW, 0, ID_MENU_OPEN, ID_MENU_SAVE, ID_MENU_METRIC};
    ASSERT_TRUE(bar.SetButtons(ids, 5));
    frame_->RecalcLayout();
    ASSERT_EQ(bar.GetButtonCount(), 5);
    const int expectedX[] = {0, 23, 31, 54, 77};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bar.GetButton(i)->m_x, expectedX[i]);
        EXPECT_EQ(bar.GetButton(i)->m_cy, 22);
    }
    EXPECT_EQ(bar.GetButton(1)->m_cx, 8);
    EXPECT_EQ(bar.GetButton(2)->m_nImage, 1);
    EXPECT_EQ(bar.CommandToIndex(ID_MENU_SAVE), 3);
    CRect client;
    bar.GetClientRect(&client);
    EXPECT_EQ(client.Height(), 22);
    EXPECT_EQ(bar.HitTest(CPoint(60, 10)), 3);
    EXPECT_EQ(bar.HitTest(CPoint(200, 10)), -1);
    testing_harness::PumpPending();
    testing_harness::Pixels::FromWindow(frame_->m_hWnd).SavePng("customtoolbar-frame.png");

    // Vertically docked: one button per row.
    bar.CalcDynamicLayout(0, LM_VERTDOCK);
    EXPECT_EQ(bar.GetButton(2)->m_x, 0);
    EXPECT_TRUE(bar.GetButton(0)->m_nStyle & SEC_TBBS_WRAPPED);
    EXPECT_GT(bar.GetButton(4)->m_y, bar.GetButton(3)->m_y);
}

TEST_F(CustomToolBarTest, ButtonsFollowCommandUpdateAndClicksPostTheirCommands) {
    SECCustomToolBar bar;
    MakeBar(bar, SEC_IDW_USERBAR_FIRST);
    const UINT ids[] = {ID_MENU_NEW, ID_MENU_OPEN, ID_MENU_SAVE, ID_MENU_METRIC};
    ASSERT_TRUE(bar.SetButtons(ids, 4));
    frame_->RecalcLayout();
    CWinThread::SendIdleUpdates(frame_);
    EXPECT_FALSE(bar.GetButton(0)->m_nStyle & SEC_TBBS_DISABLED);
    EXPECT_TRUE(bar.GetButton(1)->m_nStyle & SEC_TBBS_DISABLED);  // no handler
    EXPECT_TRUE(bar.GetButton(3)->HasStyle(SEC_TBBS_CHECKBOX | SEC_TBBS_CHECKED));
    frame_->metric = FALSE;
    CWinThread::SendIdleUpdates(frame_);
    EXPECT_FALSE(bar.GetButton(3)->m_nStyle & SEC_TBBS_CHECKED);

    const RECT save = bar.GetButton(2)->GetRect();
    testing_harness::MouseClickAt(bar.m_hWnd, (save.left + save.right) / 2, (save.top + save.bottom) / 2);
    EXPECT_TRUE(testing_harness::PumpUntil([&] { return frame_->saves == 1; }, 3000));
    EXPECT_FALSE(bar.GetButton(2)->m_nStyle & SEC_TBBS_PRESSED);
    EXPECT_EQ(::GetCapture(), nullptr);
    // A click on the disabled button does nothing.
    const RECT open = bar.GetButton(1)->GetRect();
    testing_harness::MouseClickAt(bar.m_hWnd, (open.left + open.right) / 2, (open.top + open.bottom) / 2);
    // Only time can show that the click does nothing.
    testing_harness::PumpUntil([] { return false; }, 200);
    EXPECT_EQ(frame_->saves, 1);
}

// Buttons added through the emulated TB_ADDBUTTONS keep their state: the
// control's "enabled" bit means enabled, not disabled.
TEST_F(CustomToolBarTest, AddedButtonsStartEnabledUnlessTheirStateSaysOtherwise) {
    SECCustomToolBar bar;
    MakeBar(bar, SEC_IDW_USERBAR_FIRST);
    TBBUTTON added[3] = {};
    added[0].idCommand = ID_MENU_NEW;
    added[0].fsState = TBSTATE_ENABLED;
    added[1].idCommand = ID_MENU_OPEN;
    added[1].fsState = 0;
    added[2].idCommand = ID_MENU_SAVE;
    added[2].fsState = TBSTATE_ENABLED | TBSTATE_CHECKED;
    added[2].fsStyle = TBSTYLE_CHECK;
    EXPECT_EQ(bar.SendMessage(TB_ADDBUTTONSA, 3, reinterpret_cast<LPARAM>(added)), TRUE);
    ASSERT_EQ(bar.GetButtonCount(), 3);
    EXPECT_FALSE(bar.GetButton(0)->m_nStyle & SEC_TBBS_DISABLED);
    EXPECT_TRUE(bar.GetButton(1)->m_nStyle & SEC_TBBS_DISABLED);
    EXPECT_FALSE(bar.GetButton(2)->m_nStyle & SEC_TBBS_DISABLED);
    EXPECT_TRUE(bar.GetButton(2)->HasStyle(SEC_TBBS_CHECKBOX | SEC_TBBS_CHECKED));
}

TEST_F(CustomToolBarTest, RemovingButtonsTidiesSeparators) {
    SECCustomToolBar bar;
    MakeBar(bar, AFX_IDW_TOOLBAR);
    const UINT ids[] = {ID_MENU_NEW, 0, ID_MENU_OPEN, 0, ID_MENU_SAVE};
    ASSERT_TRUE(bar.SetButtons(ids, 5));
    // The only button between two separators: one separator goes with it.
    EXPECT_TRUE(bar.RemoveButton(2));
    ASSERT_EQ(bar.GetButtonCount(), 3);
    EXPECT_TRUE(bar.GetButton(1)->IsSeparator());
    EXPECT_EQ(bar.GetButton(2)->m_nID, static_cast<UINT>(ID_MENU_SAVE));
    // A separator left first goes too.
    EXPECT_TRUE(bar.RemoveButton(0));
    ASSERT_EQ(bar.GetButtonCount(), 1);
    EXPECT_EQ(bar.GetButton(0)->m_nID, static_cast<UINT>(ID_MENU_SAVE));
    EXPECT_FALSE(bar.RemoveButton(5));
    // The application's own bar stays when emptied, one button in size.
    EXPECT_EQ(bar.SendMessage(TB_DELETEBUTTON, 0), TRUE);
    EXPECT_EQ(bar.GetButtonCount(), 0);
    // Only time can show that nothing posted takes the bar away.
    testing_harness::PumpUntil([] { return false; }, 100);
    ASSERT_TRUE(::IsWindow(bar.m_hWnd));
    const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
    CRect inside(0, 0, 0, 0);
    bar.CalcInsideRect(inside, TRUE);
    EXPECT_EQ(size.cx, 23 - inside.Width());
}

// Emptying a user toolbar from inside its own processing (as dragging its
// last button away does) leaves the bar usable until that processing is
// over; then the bar goes.
TEST_F(CustomToolBarTest, AnEmptiedUserToolBarGoesAwayAfterTheCall) {
    SECCustomToolBar bar;
    MakeBar(bar, SEC_IDW_USERBAR_FIRST + 3);
    const UINT ids[] = {ID_MENU_SAVE};
    ASSERT_TRUE(bar.SetButtons(ids, 1));
    const HWND window = bar.m_hWnd;
    EXPECT_FALSE(bar.RemoveButton(0));
    EXPECT_TRUE(::IsWindow(window));  // still there for the caller
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_EQ(bar.GetButtonCount(), 0);
    EXPECT_TRUE(testing_harness::PumpUntil([&] { return !::IsWindow(window); }, 2000));
    EXPECT_EQ(bar.m_hWnd, nullptr);
}

// The real mouse: presses at one screen point, moves in steps to another
// and releases there; the drag is over once the bar has let the capture go.
void DragWithMouse(POINT from, POINT to) {
    testing_harness::MouseDrag(from, to, false, false, 8);
    testing_harness::PumpUntil([] { return ::GetCapture() == nullptr; }, 4000);
}

POINT ScreenCentre(CWnd& bar, const SECStdBtn* button) {
    const RECT r = button->GetRect();
    POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    bar.ClientToScreen(&centre);
    return centre;
}

// A user toolbar customised by dragging with the real mouse: a button moved
// within its bar, the only button of another user toolbar dragged onto it
// (that bar goes once the drag is over), then the bar saved and restored.
TEST_F(CustomToolBarTest, ButtonsDraggedInCustomiseModeAreSavedAndRestored) {
    auto* target = new SECCustomToolBar;
    auto* donor = new SECCustomToolBar;
    MakeBar(*target, SEC_IDW_USERBAR_FIRST);
    MakeBar(*donor, SEC_IDW_USERBAR_FIRST + 1);
    target->SetAutoDelete(TRUE);
    donor->SetAutoDelete(TRUE);
    target->SetWindowText("Target");
    const UINT targetIds[] = {ID_MENU_NEW, ID_MENU_OPEN};
    const UINT donorIds[] = {ID_MENU_SAVE};
    target->SetButtons(targetIds, 2);
    donor->SetButtons(donorIds, 1);
    frame_->RecalcLayout();
    target->SetCustomizing(TRUE);
    donor->SetCustomizing(TRUE);
    frame_->SetForegroundWindow();
    testing_harness::PumpUntil([&] { return ::GetForegroundWindow() == frame_->m_hWnd; }, 2000);

    // Open goes in front of New.
    POINT from = ScreenCentre(*target, target->GetButton(1));
    POINT to = ScreenCentre(*target, target->GetButton(0));
    to.x -= 8;
    DragWithMouse(from, to);
    ASSERT_EQ(target->GetButtonCount(), 2);
    EXPECT_EQ(target->GetButton(0)->m_nID, static_cast<UINT>(ID_MENU_OPEN));
    EXPECT_EQ(target->GetButton(1)->m_nID, static_cast<UINT>(ID_MENU_NEW));

    // The donor's only button onto the end of the target.
    const HWND donorWindow = donor->m_hWnd;
    from = ScreenCentre(*donor, donor->GetButton(0));
    to = ScreenCentre(*target, target->GetButton(1));
    to.x += 20;
    DragWithMouse(from, to);
    testing_harness::PumpUntil([&] { return !::IsWindow(donorWindow); }, 4000);
    EXPECT_FALSE(::IsWindow(donorWindow));  // the emptied user toolbar went, after the drag
    ASSERT_EQ(target->GetButtonCount(), 3);
    EXPECT_EQ(target->GetButton(2)->m_nID, static_cast<UINT>(ID_MENU_SAVE));
    EXPECT_EQ(target->GetSelectedButton(), 2);
    testing_harness::Pixels::FromWindow(frame_->m_hWnd).SavePng("customtoolbar-dragged.png");

    // Saved in a tree and restored as a new bar in another frame.
    SECDockState saved;
    auto* info = static_cast<SECControlBarInfo*>(saved.NewBarInfo());
    info->m_nBarID = target->GetBarId();
    info->m_dwStyle = target->GetBarStyle();
    info->m_strClassName = "SECCustomToolBar";
    target->GetWindowText(info->m_strWindowName);
    info->CreateExtension();
    info->m_pInfoEx->GetFrom(target);
    saved.Add(info);
    SECPersistentTreeNode root;
    ASSERT_EQ(root.Create("Layout"), PTN_SUCCESS);
    ASSERT_TRUE(saved.SaveState(&root));
    SECDockState restored;
    ASSERT_TRUE(restored.LoadState(&root));
    ASSERT_EQ(restored.GetCount(), 1);
    auto* other = new CToolFrame;
    ASSERT_TRUE(other->Create(nullptr, "Restored", WS_OVERLAPPEDWINDOW, CRect(140, 140, 600, 400)));
    std::unique_ptr<SECControlBar> bar(restored.CreateControlBar("SECCustomToolBar", other, restored.GetInfo(0)));
    ASSERT_NE(bar, nullptr);
    auto* copy = static_cast<SECCustomToolBar*>(bar.get());
    ASSERT_EQ(copy->GetButtonCount(), 3);
    EXPECT_EQ(copy->GetButton(0)->m_nID, static_cast<UINT>(ID_MENU_OPEN));
    EXPECT_EQ(copy->GetButton(1)->m_nID, static_cast<UINT>(ID_MENU_NEW));
    EXPECT_EQ(copy->GetButton(2)->m_nID, static_cast<UINT>(ID_MENU_SAVE));
    CString title;
    copy->GetWindowText(title);
    EXPECT_STREQ(title, "Target");
    bar.reset();
    other->DestroyWindow();
}

// Dragged with the mouse from the top onto the left side, a toolbar stands
// as high as the frame's side dock bar, in as many columns as its buttons
// need, rather than one button a row.
TEST_F(CustomToolBarTest, AnUprightToolBarFillsTheHeightOfTheSideDockBar) {
    frame_->EnableDocking(CBRS_ALIGN_ANY);
    SECCustomToolBar bar;
    ASSERT_TRUE(bar.Create(frame_, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, SEC_IDW_USERBAR_FIRST));
    ASSERT_TRUE(bar.GetBmpMgr()->AddStrip(MAKEINTRESOURCEA(IDB_MENU_STRIP), kImageIds, 3));
    std::vector<UINT> ids;
    for (int i = 0; i < 15; ++i) ids.push_back(kImageIds[i % 3]);
    bar.SetButtons(ids.data(), static_cast<int>(ids.size()));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame_->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    frame_->RecalcLayout();
    ::SetWindowPos(frame_->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    frame_->SetForegroundWindow();
    testing_harness::PumpPending();
    // Pressed left of its first button (where no button is), let go over
    // the left side.
    CRect docked, client;
    bar.GetWindowRect(&docked);
    frame_->GetClientRect(&client);
    frame_->ClientToScreen(&client);
    testing_harness::MouseDrag(CPoint(docked.left + 2, docked.CenterPoint().y), CPoint(client.left + 1, client.top + 120));
    frame_->RecalcLayout();
    ASSERT_EQ(::GetDlgCtrlID(::GetParent(bar.m_hWnd)), AFX_IDW_DOCKBAR_LEFT);
    CRect side, placed;
    frame_->GetControlBar(AFX_IDW_DOCKBAR_LEFT)->GetWindowRect(&side);
    bar.GetWindowRect(&placed);
    // 15 buttons 23 by 22 would stand 330 high one a row: they take the
    // fewest columns of 23 that fit the side's height.
    CRect borders(0, 0, 0, 0);
    bar.CalcInsideRect(borders, FALSE);
    const int rowsThatFit = (side.Height() + borders.Height()) / 22;
    const int columns = (15 + rowsThatFit - 1) / rowsThatFit;
    int widest = 0;
    for (int i = 0; i < bar.GetButtonCount(); ++i) widest = std::max(widest, bar.GetButton(i)->m_x + 23);
    EXPECT_GT(columns, 1);
    EXPECT_EQ(columns * 23, widest);
    EXPECT_LE(placed.Height(), side.Height());
    testing_harness::PumpPending();
    testing_harness::Pixels::FromWindow(frame_->m_hWnd).SavePng("customtoolbar-upright.png");
}

// With the stretch bit a docked toolbar spans its dock row, following the
// frame's width, its caption buttons at the far end.
TEST_F(CustomToolBarTest, AStretchedToolBarSpansItsDockRow) {
    frame_->EnableDocking(CBRS_ALIGN_ANY);
    SECCustomToolBar bar;
    MakeBar(bar, SEC_IDW_USERBAR_FIRST);
    bar.ModifyExBarStyle(0, SEC_BAR_STRETCH, FALSE);
    const UINT captions = 0xE7F0;
    bar.AddButtonClass(&SECBtnCaption::buttonClass, captions);
    const UINT ids[] = {ID_MENU_NEW, ID_MENU_SAVE, captions};
    bar.SetButtons(ids, 3);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame_->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    for (int width : {460, 560}) {
        frame_->SetWindowPos(nullptr, 0, 0, width, 280, SWP_NOMOVE | SWP_NOZORDER);
        frame_->RecalcLayout();
        CRect top, placed, client;
        frame_->GetControlBar(AFX_IDW_DOCKBAR_TOP)->GetClientRect(&top);
        bar.GetWindowRect(&placed);
        bar.GetClientRect(&client);
        EXPECT_EQ(top.Width(), placed.Width()) << width;
        const SECStdBtn* last = bar.GetButton(2);
        EXPECT_EQ(client.right - 2, last->m_x + last->m_cx) << width;
    }
}

// Asked for its width upright (without LM_LENGTHY), a flat toolbar
// stretched along its dock row is twice its row height wide; a bar that is
// not flat, or not stretched, is as wide as its buttons.
TEST_F(CustomToolBarTest, AFlatStretchedToolBarStandsTwoRowsWideUpright) {
    frame_->EnableDocking(CBRS_ALIGN_ANY);
    struct Case {
        DWORD exStyle;
        bool twoRows;
    } cases[] = {{SEC_BAR_STRETCH | SEC_BAR_FLAT, true}, {SEC_BAR_STRETCH, false}, {SEC_BAR_FLAT, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exStyle);
        SECCustomToolBar bar;
        ASSERT_TRUE(bar.Create(frame_, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, SEC_IDW_USERBAR_FIRST));
        ASSERT_TRUE(bar.GetBmpMgr()->AddStrip(MAKEINTRESOURCEA(IDB_MENU_STRIP), kImageIds, 3));
        bar.SetExBarStyle(c.exStyle, FALSE);
        bar.SetButtons(kImageIds, 3);
        bar.EnableDocking(CBRS_ALIGN_ANY);
        frame_->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
        frame_->RecalcLayout();
        CRect borders(0, 0, 0, 0);
        bar.CalcInsideRect(borders, FALSE);
        const CSize across = bar.CalcDynamicLayout(0, LM_VERTDOCK);
        EXPECT_EQ(c.twoRows ? 2 * bar.GetButtonHeight() : bar.GetButtonWidth() - borders.Width(), across.cx);
        // Asked for its length, it is as wide as its buttons.
        const CSize along = bar.CalcDynamicLayout(0, LM_VERTDOCK | LM_LENGTHY);
        EXPECT_EQ(bar.GetButtonWidth() - borders.Width(), along.cx);
        bar.DestroyWindow();
    }
}

// A floating user toolbar hidden while the customise dialog runs (no idle
// time) goes at once.
TEST_F(CustomToolBarTest, AFloatingBarHiddenWhileCustomisingGoesAtOnce) {
    SECToolBarManager manager(frame_);
    SECCustomToolBar* bar = manager.CreateUserToolBar("Floating");
    ASSERT_NE(bar, nullptr);
    const UINT ids[] = {ID_MENU_SAVE};
    bar->SetButtons(ids, 1);
    manager.FloatNewToolBar(bar);
    ASSERT_TRUE(bar->IsFloating());
    manager.EnterCustomise();
    manager.SetCustomiseMode(TRUE);
    frame_->ShowControlBar(bar, FALSE, TRUE);
    testing_harness::PumpPending();
    EXPECT_FALSE(bar->IsWindowVisible());
    manager.SetCustomiseMode(FALSE);
    manager.LeaveCustomise();
    frame_->EnableWindow(TRUE);
}

// A button nudged a few pixels over its own edge in customise mode opens a
// gap before it, and nudged back closes it; a one-pixel nudge does nothing.
TEST_F(CustomToolBarTest, NudgingAButtonOverItsEdgeAddsThenRemovesASeparator) {
    SECCustomToolBar bar;
    MakeBar(bar, AFX_IDW_TOOLBAR);
    const UINT ids[] = {ID_MENU_NEW, ID_MENU_OPEN, ID_MENU_SAVE};
    bar.SetButtons(ids, 3);
    frame_->RecalcLayout();
    bar.SetCustomizing(TRUE);
    ::SetWindowPos(frame_->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    frame_->SetForegroundWindow();
    testing_harness::PumpPending();
    auto nudge = [&](int dx) {
        testing_harness::WaitOutDoubleClickTime();
        const POINT from = ScreenCentre(bar, bar.GetButton(bar.CommandToIndex(ID_MENU_OPEN)));
        DragWithMouse(from, POINT{from.x + dx, from.y});
        testing_harness::PumpPending();
        std::vector<UINT> now;
        for (int i = 0; i < bar.GetButtonCount(); ++i) now.push_back(bar.GetButton(i)->m_nID);
        return now;
    };
    EXPECT_EQ(nudge(1), (std::vector<UINT>{ID_MENU_NEW, ID_MENU_OPEN, ID_MENU_SAVE}));
    EXPECT_EQ(nudge(5), (std::vector<UINT>{ID_MENU_NEW, 0, ID_MENU_OPEN, ID_MENU_SAVE}));
    EXPECT_EQ(bar.GetSelectedButton(), 2);
    EXPECT_EQ(nudge(-5), (std::vector<UINT>{ID_MENU_NEW, ID_MENU_OPEN, ID_MENU_SAVE}));
}

// Dropping the last button of a user toolbar onto another bar succeeds,
// and the emptied bar is still there while the drop runs.
TEST_F(CustomToolBarTest, DroppingTheLastButtonOfAUserToolBarSucceeds) {
    SECCustomToolBar target;
    MakeBar(target, SEC_IDW_USERBAR_FIRST);
    auto* donor = new SECCustomToolBar;
    MakeBar(*donor, SEC_IDW_USERBAR_FIRST + 2);
    donor->SetAutoDelete(TRUE);
    const UINT ids[] = {ID_MENU_NEW};
    target.SetButtons(ids, 1);
    const UINT donorIds[] = {ID_MENU_SAVE};
    donor->SetButtons(donorIds, 1);
    frame_->RecalcLayout();
    const HWND donorWindow = donor->m_hWnd;
    const RECT first = target.GetButton(0)->GetRect();
    EXPECT_TRUE(target.DropButton(CRect(first.right + 2, first.top, first.right + 25, first.bottom), donor->GetButton(0),
                                  FALSE));
    EXPECT_TRUE(::IsWindow(donorWindow));
    ASSERT_EQ(target.GetButtonCount(), 2);
    EXPECT_EQ(target.GetButton(1)->m_nID, static_cast<UINT>(ID_MENU_SAVE));
    EXPECT_TRUE(testing_harness::PumpUntil([&] { return !::IsWindow(donorWindow); }, 2000));
}

}  // namespace
