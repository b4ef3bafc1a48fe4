// The toolbar manager in a real frame: user toolbars with the lowest free
// id and their titles, large buttons, check boxes kept alike on every bar,
// the place of a new toolbar kept on the screen, and the customise dialogs
// opened and driven as a user would (hide a bar, make a new one, delete
// it, switch the cool look).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BmpMgr.h"
#include "CustomToolBar.h"
#include "DockBar.h"
#include "FrameWnd.h"
#include "MenuTestResources.h"
#include "ModalDriver.h"
#include "PropertySheet.h"
#include "ToolBarManager.h"
#include "ToolBarsDialog.h"
#include "ToolkitResources.h"
#include "WindowHelpers.h"

namespace {

using testing_harness::ModalDriver;

const UINT kImageIds[3] = {ID_MENU_NEW, ID_MENU_OPEN, ID_MENU_SAVE};

// Clicks a dialog's button and returns once its handler is done.
void ClickNow(HWND box, int id) {
    ::SendMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(box, id)));
}

class ToolBarManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame_ = new CFrameWnd;
        ASSERT_TRUE(frame_->Create(nullptr, "Managed", WS_OVERLAPPEDWINDOW, CRect(120, 120, 620, 420)));
        frame_->ShowWindow(SW_SHOW);
        manager_ = std::make_unique<SECToolBarManager>(frame_);
        ASSERT_TRUE(manager_->GetBmpMgr()->AddStrip(MAKEINTRESOURCEA(IDB_MENU_STRIP), kImageIds, 3));
        ASSERT_TRUE(standard_.Create(frame_, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR, "Standard"));
        manager_->AttachBar(&standard_);
        const UINT ids[] = {ID_MENU_NEW, 0, ID_MENU_SAVE};
        standard_.SetButtons(ids, 3);
        manager_->SetDefaultButtons(AFX_IDW_TOOLBAR, ids, 3);
        frame_->RecalcLayout();
    }
    void TearDown() override {
        if (::IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
        manager_.reset();
    }
    // A customise dialog or sheet beside the frame, above every window.
    void BesideTheFrame(HWND box) {
        CRect frame;
        frame_->GetWindowRect(&frame);
        ::SetWindowPos(box, HWND_TOPMOST, frame.right + 20, frame.top, 0, 0, SWP_NOSIZE);
        testing_harness::PumpPending();
    }
    static CString Title(CWnd* bar) {
        CString title;
        bar->GetWindowText(title);
        return title;
    }

    CFrameWnd* frame_ = nullptr;
    std::unique_ptr<SECToolBarManager> manager_;
    SECCustomToolBar standard_;
};

TEST_F(ToolBarManagerTest, UserToolBarsTakeTheLowestFreeIdAndNumber) {
    SECCustomToolBar* first = manager_->CreateUserToolBar();
    SECCustomToolBar* second = manager_->CreateUserToolBar();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetBarId(), 0xE820u);
    EXPECT_EQ(second->GetBarId(), 0xE821u);
    EXPECT_STREQ(Title(first), "ToolBar1");
    EXPECT_STREQ(Title(second), "ToolBar2");
    EXPECT_EQ(first->GetBmpMgr(), manager_->GetBmpMgr());
    EXPECT_EQ(manager_->GetBmpMgr()->GetRefCount(), 4);  // the manager and three bars
    first->DestroyWindow();  // the bar deletes itself
    EXPECT_EQ(manager_->GetBmpMgr()->GetRefCount(), 3);
    SECCustomToolBar* again = manager_->CreateUserToolBar(std::string(200, 'n').c_str());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetBarId(), 0xE820u);
    EXPECT_EQ(Title(again).GetLength(), SECToolBarManager::kMaxTitle);
}

TEST_F(ToolBarManagerTest, LargeButtonsAndCheckBoxesApplyToEveryBar) {
    SECCustomToolBar* user = manager_->CreateUserToolBar("Mine");
    ASSERT_NE(user, nullptr);
    const UINT ids[] = {ID_MENU_SAVE};
    user->SetButtons(ids, 1);
    manager_->SetLargeButtons(TRUE);
    EXPECT_EQ(user->GetButton(0)->m_cx, 22 + 7);
    EXPECT_EQ(user->GetButton(0)->m_cy, 24 + 7);
    EXPECT_EQ(standard_.GetButton(2)->m_cy, 24 + 7);
    manager_->SetLargeButtons(FALSE);
    EXPECT_EQ(user->GetButton(0)->m_cx, 23);

    // A check box pressed on one bar changes the same command on the other.
    standard_.GetButton(2)->m_nStyle |= SEC_TBBS_CHECKBOX;
    user->GetButton(0)->m_nStyle |= SEC_TBBS_CHECKBOX;
    const RECT r = user->GetButton(0)->GetRect();
    const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ASSERT_TRUE(user->GetButton(0)->BtnPressDown(centre));
    EXPECT_EQ(user->GetButton(0)->BtnPressUp(centre), static_cast<UINT>(ID_MENU_SAVE));
    EXPECT_TRUE(standard_.GetButton(2)->m_nStyle & SEC_TBBS_CHECKED);

    manager_->SetCoolLook(TRUE);
    EXPECT_TRUE(standard_.IsFlat());
    EXPECT_TRUE(user->IsFlat());
    manager_->SetToolTips(FALSE);
    EXPECT_FALSE(user->GetBarStyle() & CBRS_TOOLTIPS);
}

// A new toolbar placed right of and below the frame's bottom-right corner
// stays on the screen even when that corner is the screen's.
TEST(ToolBarPlacement, ANewToolBarStaysOnTheScreen) {
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const CPoint corner = SECToolBarManager::NewToolBarPoint(CPoint(work.right, work.bottom), CSize(120, 40));
    EXPECT_LE(corner.x + 120, work.right);
    EXPECT_LE(corner.y + 40, work.bottom);
    const CPoint inside = SECToolBarManager::NewToolBarPoint(CPoint(100, 100), CSize(120, 40));
    EXPECT_EQ(inside, CPoint(105, 105));
}

// A new toolbar of a maximised frame floats on the screen, below the
// start of the top dock bar when the frame has one.
TEST_F(ToolBarManagerTest, NewToolBarsFloatOnTheScreen) {
    frame_->ShowWindow(SW_MAXIMIZE);
    frame_->RecalcLayout();
    SECCustomToolBar* first = manager_->CreateUserToolBar("Maximised");
    ASSERT_NE(first, nullptr);
    manager_->FloatNewToolBar(first);
    ASSERT_TRUE(first->IsFloating());
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    CRect outer;
    first->GetParentFrame()->GetWindowRect(&outer);
    EXPECT_GE(outer.left, work.left);
    EXPECT_GE(outer.top, work.top);
    EXPECT_LE(outer.right, work.right);
    EXPECT_LE(outer.bottom, work.bottom);
    EXPECT_TRUE(::IsWindowVisible(first->GetParentFrame()->m_hWnd));

    frame_->ShowWindow(SW_RESTORE);
    frame_->EnableDocking(CBRS_ALIGN_ANY);
    frame_->RecalcLayout();
    SECCustomToolBar* second = manager_->CreateUserToolBar("Docked frame");
    ASSERT_NE(second, nullptr);
    manager_->FloatNewToolBar(second);
    ASSERT_TRUE(second->IsFloating());
    CRect top;
    frame_->GetControlBar(AFX_IDW_DOCKBAR_TOP)->GetWindowRect(&top);
    second->GetParentFrame()->GetWindowRect(&outer);
    EXPECT_EQ(outer.TopLeft(), CPoint(top.left + 5, top.bottom + 5));
}

// The screen centre of a bar's button.
CPoint CentreOf(SECCustomToolBar& bar, int index) {
    const RECT r = bar.GetButton(index)->GetRect();
    CPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    bar.ClientToScreen(&centre);
    return centre;
}

// Ctrl held over empty client area: the button is copied onto a new user
// toolbar floating where it was dropped, the copy cursor showing meanwhile.
TEST_F(ToolBarManagerTest, ACtrlDropAwayFromEveryBarMakesANewFloatingToolBarWithACopy) {
    ::SetWindowPos(frame_->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    frame_->SetForegroundWindow();
    manager_->SetCustomiseMode(TRUE);
    testing_harness::PumpPending();
    CRect client;
    frame_->GetClientRect(&client);
    frame_->ClientToScreen(&client);
    const CPoint from = CentreOf(standard_, 2);
    const CPoint to = client.CenterPoint();
    CRect dropped = standard_.GetButton(2)->GetRect();
    standard_.ClientToScreen(&dropped);
    dropped.OffsetRect(to - from);
    HCURSOR shown = nullptr;
    testing_harness::MouseDrag(from, to, true, false, 6, [&] {
        CURSORINFO info{sizeof info, 0, nullptr, {0, 0}};
        ::GetCursorInfo(&info);
        shown = info.hCursor;
    });
    testing_harness::PumpPending();
    EXPECT_EQ(::LoadCursorA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_SEC_COPYBUTTON)), shown);
    EXPECT_EQ(standard_.GetButtonCount(), 3);
    auto* copy = dynamic_cast<SECCustomToolBar*>(frame_->GetControlBar(SEC_IDW_USERBAR_FIRST));
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(Title(copy), "ToolBar1");
    EXPECT_TRUE(copy->IsFloating());
    EXPECT_TRUE(copy->IsWindowVisible());
    ASSERT_EQ(copy->GetButtonCount(), 1);
    EXPECT_EQ(copy->GetButton(0)->m_nID, static_cast<UINT>(ID_MENU_SAVE));
    EXPECT_EQ(copy->GetSelectedButton(), 0);
    EXPECT_EQ(standard_.GetSelectedButton(), -1);
    // The floating frame's client area starts where the button was let go
    // (give or take the pixel its border differs from a plain tool window's).
    CPoint origin(0, 0);
    copy->GetParentFrame()->ClientToScreen(&origin);
    EXPECT_LE(std::abs(origin.x - dropped.left), 1) << origin.x << " " << dropped.left;
    EXPECT_LE(std::abs(origin.y - dropped.top), 1) << origin.y << " " << dropped.top;
    testing_harness::Pixels::FromWindow(::GetDesktopWindow()).SavePng("customtoolbar-ctrl-drop.png");
}

// A button let go over the open customise dialog goes back where it was,
// copied or not.
TEST_F(ToolBarManagerTest, AButtonDroppedOnTheCustomiseDialogStaysWhereItWas) {
    ::SetWindowPos(frame_->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    int copies = -1, kept = -1;
    ModalDriver::Instance().Handle("Toolbars", [&](HWND box) {
        // Beside the frame, clear of its bar.
        CRect frame;
        frame_->GetWindowRect(&frame);
        ::SetWindowPos(box, HWND_TOPMOST, frame.right + 20, frame.top, 0, 0, SWP_NOSIZE);
        testing_harness::PumpPending();
        CRect dialog;
        ::GetWindowRect(box, &dialog);
        testing_harness::MouseDrag(CentreOf(standard_, 2), dialog.CenterPoint());
        kept = standard_.GetButtonCount();
        // A press where the last one was, soon after, is a double click.
        testing_harness::WaitOutDoubleClickTime();
        testing_harness::MouseDrag(CentreOf(standard_, 2), dialog.CenterPoint(), true);
        copies = frame_->GetControlBar(SEC_IDW_USERBAR_FIRST) != nullptr ? 1 : 0;
        ModalDriver::PressButton(box, IDC_SEC_TOOLBAR_CLOSE);
    });
    EXPECT_EQ(manager_->RunCustomiseDialog(), IDOK);
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(kept, 3);
    EXPECT_EQ(manager_->GetCurrentDialog(), nullptr);
}

TEST_F(ToolBarManagerTest, TheCustomiseDialogsAreDrivenAsAUserWould) {
    SECCustomToolBar* user = manager_->CreateUserToolBar("Extra");
    ASSERT_NE(user, nullptr);
    CWnd edit;
    ASSERT_TRUE(edit.Create("EDIT", "", WS_CHILD | WS_VISIBLE, CRect(10, 80, 100, 100), frame_, 0x7001));
    std::vector<std::string> seen;
    std::vector<std::string> failures;
    auto expect = [&](bool ok, const char* what) {
        if (!ok) failures.push_back(what);
    };

    ModalDriver::Instance().Handle("Toolbars", [&](HWND box) {
        HWND list = ::GetDlgItem(box, IDC_SEC_TOOLBAR_LIST);
        const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[200] = {};
            ::SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            seen.push_back(text);
        }
        expect(manager_->IsInCustomizeMode() && manager_->IsCustomising(), "customise mode while the dialog is up");
        expect(!::IsWindowEnabled(edit.m_hWnd), "the frame's other windows are disabled");
        expect(standard_.IsCustomizing(), "bars are in customise mode");

        // The user toolbar is second (by id); its check hides it.
        ::SendMessageA(list, LB_SETCURSEL, 1, 0);
        ::SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDC_SEC_TOOLBAR_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        char caption[32] = {};
        ::GetDlgItemTextA(box, IDC_SEC_TOOLBAR_RESET, caption, sizeof caption);
        expect(std::string(caption) == "&Delete", "user toolbars are deleted, not reset");
        RECT item{};
        ::SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
        ::SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, (item.top + item.bottom) / 2));
        ::SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(4, (item.top + item.bottom) / 2));
        expect(!user->IsWindowVisible(), "unchecking hides the bar");

        // Delete it.
        ClickNow(box, IDC_SEC_TOOLBAR_RESET);
        expect(::SendMessageA(list, LB_GETCOUNT, 0, 0) == count - 1, "the deleted bar leaves the list");

        // Reset the application's bar to its default buttons.
        standard_.RemoveButton(0);
        ::SendMessageA(list, LB_SETCURSEL, 0, 0);
        ::SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDC_SEC_TOOLBAR_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        ::GetDlgItemTextA(box, IDC_SEC_TOOLBAR_RESET, caption, sizeof caption);
        expect(std::string(caption) == "&Reset", "the application's bar is reset");
        ClickNow(box, IDC_SEC_TOOLBAR_RESET);
        expect(standard_.GetButtonCount() == 3, "reset brings the default buttons back");

        ::CheckDlgButton(box, IDC_SEC_TOOLBAR_COOLLOOK, BST_CHECKED);
        ::UpdateWindow(box);
        testing_harness::Pixels::FromWindow(box).SavePng("toolbars-dialog.png");

        // New...: the New Toolbar dialog names a new bar; the dialog then
        // closes as Close does.
        ModalDriver::Instance().Handle("New Toolbar", [&](HWND newBox) {
            expect(!::IsWindowEnabled(::GetDlgItem(newBox, IDOK)), "OK waits for a name");
            ::SetDlgItemTextA(newBox, IDC_SEC_NEWTOOLBAR_NAME, "Favourites");
            expect(::IsWindowEnabled(::GetDlgItem(newBox, IDOK)) != FALSE, "a name enables OK");
            ModalDriver::PressButton(newBox, IDOK);
        });
        ClickNow(box, IDC_SEC_TOOLBAR_NEW);
    });
    EXPECT_EQ(manager_->RunCustomiseDialog(), IDOK);
    for (const std::string& failure : failures) ADD_FAILURE() << failure;
    EXPECT_EQ(seen, (std::vector<std::string>{"Standard", "Extra"}));
    // The new bar takes the deleted one's id and floats just beyond the
    // frame's client area (the frame has no top dock bar).
    CControlBar* favourites = frame_->GetControlBar(SEC_IDW_USERBAR_FIRST);
    ASSERT_NE(favourites, nullptr);
    EXPECT_STREQ(Title(favourites), "Favourites");
    ASSERT_TRUE(favourites->IsFloating());
    CRect client, outer;
    frame_->GetClientRect(&client);
    frame_->ClientToScreen(&client);
    favourites->GetParentFrame()->GetWindowRect(&outer);
    EXPECT_EQ(outer.TopLeft(), client.BottomRight() + CPoint(5, 5));
    EXPECT_FALSE(manager_->IsInCustomizeMode());
    EXPECT_TRUE(::IsWindowEnabled(edit.m_hWnd));
    EXPECT_TRUE(manager_->GetCoolLook());
    EXPECT_TRUE(standard_.IsFlat());
    EXPECT_EQ(ModalDriver::Instance().PendingScripts(), 0u);
}

// A page beside the Toolbars page of a customise sheet: it notes the style
// changes it is told of.
class COtherPage : public CPropertyPage {
public:
    COtherPage() : CPropertyPage(IDD_MENU_OTHER_PAGE) {}
    std::vector<WPARAM> heard;
    afx_msg LRESULT OnStyleChanging(WPARAM what, LPARAM) {
        heard.push_back(what);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(COtherPage, CPropertyPage)
    ON_REGISTERED_MESSAGE(SECToolBarsPage::WM_TOOLBARSTYLECHANGING, OnStyleChanging)
END_MESSAGE_MAP()

// Clicks a check box of a page with the real mouse and waits for `heard`.
bool ClickCheckBox(HWND page, int id, const std::function<bool()>& heard) {
    HWND box = ::GetDlgItem(page, id);
    RECT r{};
    ::GetClientRect(box, &r);
    testing_harness::MouseClickAt(box, 6, r.bottom / 2);
    return testing_harness::PumpUntil(heard, 5000);
}

// The Toolbars page in a customise sheet: Cool Look and Large Buttons
// clicked with the mouse apply at once and tell the page beside it
// "WM_TOOLBARSTYLECHANGING" 2 and 1; told so itself, the page shows the
// manager's look again. OK applies the check boxes and ends customising.
TEST_F(ToolBarManagerTest, TheToolbarsPageAndTheOtherPagesOfItsSheetTellEachOtherOfStyleChanges) {
    SECToolBarsPage toolbars(manager_.get());
    COtherPage other;
    CPropertySheet sheet("Customize", frame_);
    sheet.AddPage(&other);
    sheet.AddPage(&toolbars);
    std::vector<std::string> failures;
    auto expect = [&](bool ok, const char* what) {
        if (!ok) failures.push_back(what);
    };
    ModalDriver::Instance().Handle("Customize", [&](HWND box) {
        BesideTheFrame(box);
        HWND page = testing_harness::ShowSheetPage(box, 1);
        expect(page == toolbars.m_hWnd, "the Toolbars page is the sheet's second");
        expect(manager_->IsCustomising() && standard_.IsCustomizing(), "the page customises the bars");
        expect(manager_->GetCurrentDialog() == box, "a drop over the sheet is taken back");
        expect(!::IsWindowVisible(::GetDlgItem(page, IDC_SEC_TOOLBAR_CLOSE)), "the sheet's buttons end it");
        expect(ClickCheckBox(page, IDC_SEC_TOOLBAR_COOLLOOK, [&] { return other.heard.size() == 1; }),
               "the page beside it hears of the cool look");
        expect(manager_->GetCoolLook() && standard_.IsFlat(), "the cool look applies at once");
        expect(ClickCheckBox(page, IDC_SEC_TOOLBAR_LARGE, [&] { return other.heard.size() == 2; }),
               "the page beside it hears of the large buttons");
        expect(manager_->GetLargeButtons() && standard_.GetButton(0)->m_cy == 24 + 7, "large buttons apply at once");
        ::UpdateWindow(box);
        testing_harness::Pixels::FromWindow(box).SavePng("toolbars-page.png");
        // Another page turned the large buttons off and says so.
        manager_->SetLargeButtons(FALSE);
        ::SendMessageA(page, SECToolBarsPage::WM_TOOLBARSTYLECHANGING, SECToolBarsPage::kLargeButtonsChanging, 0);
        expect(::IsDlgButtonChecked(page, IDC_SEC_TOOLBAR_LARGE) == BST_UNCHECKED, "the page shows the new look");
        ModalDriver::PressButton(box, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    for (const std::string& failure : failures) ADD_FAILURE() << failure;
    EXPECT_EQ(other.heard, (std::vector<WPARAM>{SECToolBarsPage::kCoolLookChanging,
                                                SECToolBarsPage::kLargeButtonsChanging}));
    EXPECT_FALSE(manager_->IsCustomising());
    EXPECT_FALSE(manager_->IsInCustomizeMode());
    EXPECT_EQ(manager_->GetCurrentDialog(), nullptr);
    EXPECT_TRUE(manager_->GetCoolLook());
    EXPECT_FALSE(manager_->GetLargeButtons());
    EXPECT_EQ(ModalDriver::Instance().PendingScripts(), 0u);
}

// The dialog form clicked with the mouse applies Cool Look at once, and told
// by another customise page that the look changed, shows it.
TEST_F(ToolBarManagerTest, TheToolbarsDialogAppliesItsCheckBoxesAtOnceAndHearsOfStyleChanges) {
    std::vector<std::string> failures;
    auto expect = [&](bool ok, const char* what) {
        if (!ok) failures.push_back(what);
    };
    ModalDriver::Instance().Handle("Toolbars", [&](HWND box) {
        BesideTheFrame(box);
        expect(ClickCheckBox(box, IDC_SEC_TOOLBAR_COOLLOOK, [&] { return manager_->GetCoolLook() != FALSE; }),
               "Cool Look applies at once");
        expect(standard_.IsFlat(), "the bars are flat");
        manager_->SetLargeButtons(TRUE);
        ::SendMessageA(box, SECToolBarsPage::WM_TOOLBARSTYLECHANGING, SECToolBarsPage::kLargeButtonsChanging, 0);
        expect(::IsDlgButtonChecked(box, IDC_SEC_TOOLBAR_LARGE) == BST_CHECKED, "the dialog shows the new look");
        ModalDriver::PressButton(box, IDC_SEC_TOOLBAR_CLOSE);
    });
    EXPECT_EQ(manager_->RunCustomiseDialog(), IDOK);
    for (const std::string& failure : failures) ADD_FAILURE() << failure;
    EXPECT_TRUE(manager_->GetCoolLook());
    EXPECT_TRUE(manager_->GetLargeButtons());
}

// While the customise dialog is up, the frame's floating bars keep active
// captions, through clicks on a bar's button and back on the dialog (each
// moving the activation); once it is closed they are drawn inactive again.
TEST_F(ToolBarManagerTest, FloatingBarsKeepActiveCaptionsWhileTheCustomiseDialogIsUp) {
    SECCustomToolBar* user = manager_->CreateUserToolBar("Floating");
    ASSERT_NE(user, nullptr);
    const UINT ids[] = {ID_MENU_NEW, ID_MENU_OPEN, ID_MENU_SAVE, ID_MENU_NEW, ID_MENU_OPEN, ID_MENU_SAVE};
    user->SetButtons(ids, 6);
    manager_->FloatNewToolBar(user);
    ASSERT_TRUE(user->IsFloating());
    HWND floating = ::GetAncestor(user->m_hWnd, GA_ROOT);
    frame_->SetForegroundWindow();
    testing_harness::PumpPending();
    // The caption's colour just left of its close button: is it nearer the
    // active caption colours than the inactive ones?
    auto looksActive = [&] {
        ::RedrawWindow(floating, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        CRect window;
        ::GetWindowRect(floating, &window);
        const int x = window.right - ::GetSystemMetrics(SM_CXFRAME) - ::GetSystemMetrics(SM_CXSMSIZE) - 6;
        const int y = window.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYSMCAPTION) / 2;
        const unsigned pixel = testing_harness::Pixels::FromWindow(::GetDesktopWindow()).At(x, y);
        auto distance = [pixel](int colour) {
            const unsigned c = testing_harness::Rgb(::GetSysColor(colour));
            int sum = 0;
            for (int shift : {0, 8, 16}) sum += std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((c >> shift) & 0xFF));
            return sum;
        };
        return std::min(distance(COLOR_ACTIVECAPTION), distance(COLOR_GRADIENTACTIVECAPTION)) <
               std::min(distance(COLOR_INACTIVECAPTION), distance(COLOR_GRADIENTINACTIVECAPTION));
    };
    std::vector<std::string> failures;
    ModalDriver::Instance().Handle("Toolbars", [&](HWND box) {
        // Clear of the floating bar.
        BesideTheFrame(box);
        if (!looksActive()) failures.push_back("the caption is inactive once the dialog is up");
        // A click on the floating bar's second button activates its frame.
        const RECT button = user->GetButton(1)->GetRect();
        testing_harness::MouseClickAt(user->m_hWnd, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
        if (!testing_harness::PumpUntil([&] { return ::GetActiveWindow() == floating; }, 5000))
            failures.push_back("the click on the bar did not activate its frame");
        if (!looksActive()) failures.push_back("the caption is inactive after the click on the bar");
        // A click on the dialog takes the activation back.
        testing_harness::MouseClickAt(box, 4, 4);
        if (!testing_harness::PumpUntil([&] { return ::GetActiveWindow() == box; }, 5000))
            failures.push_back("the click on the dialog did not activate it");
        if (!looksActive()) failures.push_back("the caption is inactive after the click on the dialog");
        testing_harness::Pixels::FromWindow(::GetDesktopWindow()).SavePng("toolbars-active-captions.png");
        ModalDriver::PressButton(box, IDC_SEC_TOOLBAR_CLOSE);
    });
    EXPECT_EQ(manager_->RunCustomiseDialog(), IDOK);
    testing_harness::PumpPending();
    for (const std::string& failure : failures) ADD_FAILURE() << failure;
    EXPECT_FALSE(looksActive());
}

}  // namespace
