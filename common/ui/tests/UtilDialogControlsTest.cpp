/*
 * Tests the Util dialog helpers on a plain test window holding two edit controls. It checks how a
 * spec's value, unit and prompt are written into a control, reading text back trimmed, selecting
 * all, setting focus, and the consecutive-id check, whose failing case runs as a death test with
 * the assertion box answered.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/SimSpec.h"
#include "common/tests/TestProfile.h"
#include "common/ui/UtilDialogControls.h"
#include "framework/Framework.h"
#include "testing/ModalDriver.h"
#include "testing/WindowHelpers.h"

namespace {

// The two edit controls of the test window.
const int kValueEdit = 1201;
const int kPromptEdit = 1202;

class UtilControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallTestProfile();
        window_ = testing_harness::CreateTestWindow(300, 100);
        for (int id : {kValueEdit, kPromptEdit}) {
            // The ids differ by one, so the value edit sits at y 0 and the prompt edit at y 30.
            CreateWindowA("EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0,
                          (id - kValueEdit) * 30, 280, 24, window_,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                          GetModuleHandleA(nullptr), nullptr);
        }
        // The Util helpers take a CWnd, so the raw window is wrapped once here.
        wnd_ = CWnd::FromHandle(window_);
    }
    void TearDown() override { DestroyWindow(window_); }

    std::string Text(int id) { return testing_harness::ControlText(GetDlgItem(window_, id)); }

    HWND window_ = nullptr;
    CWnd* wnd_ = nullptr;
};

TEST_F(UtilControlsTest, FieldsShowTheirValueOnlyWhenValid) {
    CFloatPtSpec length("Length", kTestInch, 1.0f, 10.0f, kTestMm, 25.4f);
    UtilSetItemSpecTextWithUnits(wnd_, kValueEdit, length);
    // A spec with no value set writes an empty text.
    EXPECT_EQ(Text(kValueEdit), "");
    length.SetValue(4.0f);
    UtilSetItemSpecTextWithUnits(wnd_, kValueEdit, length);
    EXPECT_EQ(Text(kValueEdit), "4.000 in");
    UtilSetItemSpecText(wnd_, kValueEdit, length);
    EXPECT_EQ(Text(kValueEdit), "4.000");
    UtilSetItemUnitText(wnd_, kValueEdit, length);
    EXPECT_EQ(Text(kValueEdit), "in");
    UtilSetItemPrompt(wnd_, kPromptEdit, length);
    EXPECT_EQ(Text(kPromptEdit), "Enter Length Value Within Range: 1.000 to 10.000 in");

    CIntegerSpec count("Count", 1, 3);
    UtilSetItemSpecText(wnd_, kValueEdit, count);
    EXPECT_EQ(Text(kValueEdit), "");
    count.SetValue(3);
    UtilSetItemSpecText(wnd_, kValueEdit, count);
    EXPECT_EQ(Text(kValueEdit), "3");
}

TEST_F(UtilControlsTest, TrimmedTextSelectionAndFocus) {
    UtilSetItemText(wnd_, kValueEdit, "  4.030 ");
    CString text;
    EXPECT_TRUE(UtilGetItemTextTrimmed(wnd_, kValueEdit, text));
    EXPECT_STREQ(text, "4.030");
    UtilSetItemTextString(wnd_, kPromptEdit, CString("   "));
    EXPECT_FALSE(UtilGetItemTextTrimmed(wnd_, kPromptEdit, text));

    UtilSelectAllText(wnd_, kValueEdit);
    DWORD start = 0, end = 0;
    SendDlgItemMessageA(window_, kValueEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                        reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    // 8 is the length of "  4.030 ": trimming changed only the copy that was read, never the
    // control's text.
    EXPECT_EQ(end, 8u);

    UtilBeepAndFocus(wnd_, kPromptEdit);
    EXPECT_EQ(GetFocus(), GetDlgItem(window_, kPromptEdit));
}

TEST(UtilIds, ConsecutiveIdsGiveTheLast) {
    const int ids[] = {1601, 1602, 1603};
    EXPECT_EQ(UtilAssertConsecutiveIds(ids, 3), 1603);
}

TEST(UtilIdsDeathTest, AGapInTheIdsIsAnAssertion) {
    const int ids[] = {1601, 1603};
    // The block runs in a child process; the assertion box is answered so the child can exit
    // instead of waiting on it.
    EXPECT_EXIT(
        {
            testing_harness::ModalDriver::Instance().Answer("ASSERTION FAILURE", IDOK);
            UtilAssertConsecutiveIds(ids, 2);
        },
        ::testing::ExitedWithCode(9999), "");
}

}  // namespace
