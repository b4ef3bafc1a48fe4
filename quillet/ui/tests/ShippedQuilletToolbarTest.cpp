// Quillet.exe as it ships, its toolbar dragged with the mouse: docked on a
// side it stands upright and shows every button, as a person finds by
// pointing at each (the status bar shows the button's prompt). Its main
// window restored and maximised again with the caption's button: the
// toolbar still shows every button, and the status bar its panes clear of
// the size grip.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ProgramProcess.h"
#include "ScreenText.h"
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

    // The program started, its main window in front with its two bars.
    void SetUp() override {
        ShippedProgramTest::SetUp();
        toolBar_ = DescendantOfClass(Program().Frame(), "ToolbarWindow32");
        statusBar_ = DescendantOfClass(Program().Frame(), "msctls_statusbar32");
        ASSERT_NE(nullptr, toolBar_);
        ASSERT_NE(nullptr, statusBar_);
        Program().BringToFront();
    }

    // The texts the status bar shows while the pointer moves along the
    // middle of the toolbar from end to end: each button's prompt (empty
    // for a button without one) and the idle text between buttons.
    std::set<std::string> PromptsAlong(HWND toolBar, HWND statusBar) {
        const RECT bar = ScreenRect(toolBar);
        const bool upright = bar.bottom - bar.top > bar.right - bar.left;
        auto pointAt = [&](int along) {
            SetPointer(upright ? POINT{(bar.left + bar.right) / 2, along} : POINT{along, (bar.top + bar.bottom) / 2});
            // The pointer's move reaches the program after a moment, and no
            // state of the program shows it taken where no button lights:
            // only time can let it arrive.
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
            // Only time shows that the bar has stopped changing.
            Sleep(100);
            const int now = area - CaptureScreen().Count(Rgb(GetSysColor(COLOR_BTNFACE)), &bar);
            if (now == ink) break;
            ink = now;
        }
        return ink;
    }

    // The caption's maximise or restore button of the main window, as the
    // window itself tells it (its hit test), in screen coordinates.
    POINT MaximizeButton() {
        HWND frame = Program().Frame();
        RECT window = ScreenRect(frame);
        const int captionY = window.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
        for (int x = window.right - 1; x > window.left; --x) {
            DWORD_PTR hit = HTNOWHERE;
            SendMessageTimeoutA(frame, WM_NCHITTEST, 0, MAKELPARAM(x, captionY), SMTO_ABORTIFHUNG, 5000, &hit);
            if (hit == HTMAXBUTTON) return {x - GetSystemMetrics(SM_CXSIZE) / 4, captionY};
        }
        ADD_FAILURE() << "the main window's caption shows no maximise button";
        return {window.right - 1, captionY};
    }

    // Clicks the caption's maximise or restore button and waits until the
    // main window is maximised (or not).
    void ClickMaximizeButton(bool maximized, const std::string& step) {
        ASSERT_TRUE(Program().BringToFront());
        ClickScreen(MaximizeButton());
        ASSERT_TRUE(WaitUntil([&] { return (IsZoomed(Program().Frame()) != FALSE) == maximized; }, step));
        ScreenOnceStill(ScreenRect(Program().Frame()));
        Step(step);
    }

    // Whether the status bar shows `text` whole in its font, left of its
    // size grip (the grip's width at its right end) when it has one.
    bool StatusBarShows(HWND statusBar, const std::string& text) {
        RECT bar = ScreenRect(statusBar);
        if (!IsZoomed(Program().Frame())) bar.right -= GetSystemMetrics(SM_CXVSCROLL);
        // A maximised frame's edges lie off the screen.
        const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        IntersectRect(&bar, &bar, &screen);
        NONCLIENTMETRICSA metrics = {};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        const HFONT font = CreateFontIndirectA(&metrics.lfStatusFont);
        const TextInk ink(text, font);
        DeleteObject(font);
        return !FindText(ScreenOnceStill(bar), bar, ink).empty();
    }

    HWND toolBar_ = nullptr;
    HWND statusBar_ = nullptr;
};

// Dragged by its end onto the left edge of the frame, the toolbar docks
// there upright, and every button it showed at the top answers the pointer
// there too.
TEST_F(ShippedQuilletToolbarTest, TheToolbarDockedLeftShowsAllItsButtons) {
    HWND frame = Program().Frame();
    const int inkAtTheTop = InkOf(toolBar_);
    const std::set<std::string> atTheTop = PromptsAlong(toolBar_, statusBar_);

    // Pressed in the void at its right end, let go at the frame's left edge.
    const RECT top = ScreenRect(toolBar_);
    RECT client = {};
    GetClientRect(frame, &client);
    MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&client), 2);
    ASSERT_TRUE(SendDrag({top.right - 4, (top.top + top.bottom) / 2}, {client.left + 2, client.top + 200},
                         GetWindowThreadProcessId(frame, nullptr)));
    ASSERT_TRUE(WaitUntil([&] { return GetDlgCtrlID(GetParent(toolBar_)) == kLeftDockBar; }, "the toolbar docked left"));
    Program().Settle();
    Step("toolbar docked left");

    const RECT left = ScreenRect(toolBar_);
    EXPECT_GT(left.bottom - left.top, left.right - left.left);
    EXPECT_LE(left.left, client.left + 2);
    // Every button's picture shows (the separators, turned, differ a little).
    EXPECT_NEAR(inkAtTheTop, InkOf(toolBar_), inkAtTheTop / 10);
    EXPECT_EQ(atTheTop, PromptsAlong(toolBar_, statusBar_));
}

// The caption's restore button, then its maximise button: after each, the
// toolbar shows every button it showed at the start (read from the screen,
// the pointer off the bar), and the status bar its "SCRL" pane whole, clear
// of the size grip the restored window shows.
TEST_F(ShippedQuilletToolbarTest, RestoredAndMaximisedAgainTheBarsShowWhole) {
    const int inkMaximized = InkOf(toolBar_);
    ASSERT_GT(inkMaximized, 0);
    EXPECT_TRUE(StatusBarShows(statusBar_, "SCRL"));

    ClickMaximizeButton(false, "main window restored");
    EXPECT_NEAR(inkMaximized, InkOf(toolBar_), inkMaximized / 20) << "the restored window's toolbar";
    EXPECT_TRUE(StatusBarShows(statusBar_, "SCRL")) << "the restored window's status bar";

    ClickMaximizeButton(true, "main window maximised again");
    EXPECT_NEAR(inkMaximized, InkOf(toolBar_), inkMaximized / 20) << "the maximised window's toolbar";
    EXPECT_TRUE(StatusBarShows(statusBar_, "SCRL")) << "the maximised window's status bar";
}

}  // namespace
