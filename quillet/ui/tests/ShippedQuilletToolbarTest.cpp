// Quillet.exe as it ships, its toolbar dragged with the mouse: docked on a
// side it stands upright and shows every button, as a person finds by
// pointing at each (the status bar shows the button's prompt).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ProgramDriver.h"
#include "ShippedProgramTest.h"

namespace {

using namespace testing_harness;

const int kLeftDockBar = 0xE81C;

HWND DescendantOfClass(HWND parent, const std::string& className) {
    for (HWND wnd : DescendantsOf(parent))
        if (ClassNameOf(wnd) == className) return wnd;
    return nullptr;
}

RECT ScreenRect(HWND wnd) {
    RECT rect = {};
    GetWindowRect(wnd, &rect);
    return rect;
}

class ShippedQuilletToolbarTest : public ShippedProgramTest {
protected:
    ShippedQuilletToolbarTest() : ShippedProgramTest("Quillet") {}

    // The texts the status bar shows while the pointer moves along the
    // middle of the toolbar from end to end: each button's prompt (empty
    // for a button without one) and the idle text between buttons.
    std::set<std::string> PromptsAlong(HWND toolBar, HWND statusBar) {
        const RECT bar = ScreenRect(toolBar);
        const bool upright = bar.bottom - bar.top > bar.right - bar.left;
        auto pointAt = [&](int along) {
            if (upright) SetCursorPos((bar.left + bar.right) / 2, along);
            else SetCursorPos(along, (bar.top + bar.bottom) / 2);
            // The pointer's move reaches the program after a moment.
            Sleep(20);
            Program().Settle();
        };
        const int start = upright ? bar.top : bar.left;
        const int end = upright ? bar.bottom : bar.right;
        // The text left from where the pointer was before (the bar's end has
        // no button) stays until the first button answers.
        pointAt(start);
        const std::string before = WindowTextOf(statusBar);
        std::set<std::string> prompts;
        bool answered = false;
        for (int along = start; along < end; along += 4) {
            pointAt(along);
            const std::string text = WindowTextOf(statusBar);
            answered = answered || text != before;
            if (answered) prompts.insert(text);
        }
        return prompts;
    }

    // The pixels of the toolbar on the screen that are not of the face
    // colour: the buttons' pictures and the separators' lines. The pointer
    // is kept off the bar, so that no button is lit and no tip shows, and
    // the count is taken once it no longer changes.
    int InkOf(HWND toolBar) {
        PointAt(DescendantOfClass(Program().Frame(), "MDIClient"));
        Program().WaitFor([&] {
            for (HWND wnd : Program().OtherWindows())
                if (ClassNameOf(wnd) == "tooltips_class32") return false;
            return true;
        });
        const RECT bar = ScreenRect(toolBar);
        const int area = (bar.right - bar.left) * (bar.bottom - bar.top);
        int ink = -1;
        for (int i = 0; i < 30; ++i) {
            Sleep(100);
            const int now = area - CaptureScreen().Count(Rgb(GetSysColor(COLOR_BTNFACE)), &bar);
            if (now == ink) break;
            ink = now;
        }
        return ink;
    }
};

// Dragged by its end onto the left edge of the frame, the toolbar docks
// there upright, and every button it showed at the top answers the pointer
// there too.
TEST_F(ShippedQuilletToolbarTest, TheToolbarDockedLeftShowsAllItsButtons) {
    HWND frame = Program().Frame();
    HWND toolBar = DescendantOfClass(frame, "ToolbarWindow32");
    HWND statusBar = DescendantOfClass(frame, "msctls_statusbar32");
    ASSERT_NE(nullptr, toolBar);
    ASSERT_NE(nullptr, statusBar);
    Program().BringToFront();
    const int inkAtTheTop = InkOf(toolBar);
    const std::set<std::string> atTheTop = PromptsAlong(toolBar, statusBar);

    // Pressed in the void at its right end, let go at the frame's left edge.
    const RECT top = ScreenRect(toolBar);
    RECT client = {};
    GetClientRect(frame, &client);
    MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&client), 2);
    SendDrag({top.right - 4, (top.top + top.bottom) / 2}, {client.left + 2, client.top + 200},
             GetWindowThreadProcessId(frame, nullptr));
    ASSERT_TRUE(WaitUntil([&] { return GetDlgCtrlID(GetParent(toolBar)) == kLeftDockBar; }, "the toolbar docked left"));
    Program().Settle();
    Step("toolbar docked left");

    const RECT left = ScreenRect(toolBar);
    EXPECT_GT(left.bottom - left.top, left.right - left.left);
    EXPECT_LE(left.left, client.left + 2);
    // Every button's picture shows (the separators, turned, differ a little).
    EXPECT_NEAR(inkAtTheTop, InkOf(toolBar), inkAtTheTop / 10);
    EXPECT_EQ(atTheTop, PromptsAlong(toolBar, statusBar));
}

}  // namespace
