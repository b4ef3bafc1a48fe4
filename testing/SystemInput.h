// Keyboard and mouse input through the system's input queue, as the devices
// give it: the one place the harness sends real input from, whether to a
// window of the test process or of a program started as its own process.
// It goes to the foreground window, or to the window under the pointer
// (or holding the capture).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_harness {

// Told of every input the functions below send, just before it is sent,
// and of every window they bring to the front; the random walk logs it so
// that a walk can be replayed.
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void KeyEvent(WORD vk, bool up) = 0;
    virtual void MouseButtons(DWORD flags) = 0;
    virtual void PointerMoved(POINT at) = 0;
    virtual void ForegroundSet(HWND wnd) = 0;
};
// The one observer (none when null).
void ObserveInput(InputObserver* observer);

// How long a command may keep a program from taking input: a wait for what
// input shows that has not shown yet waits this long for a busy program to
// end what it was doing before it gives up.
constexpr DWORD kBusyProgramMs = 60000;

// Where input that could not be given is reported (the pointer that did not
// reach its point, a press that got no capture for its drag): a test
// program fails the running test with it (TestMain.cpp), the walk counts it
// as a fault. Without a reporter it goes to the standard error.
using InputFailureReport = void (*)(const std::string& what);
void ReportInputFailuresTo(InputFailureReport report);

// One key going down or up.
void SendKeyEvent(WORD vk, bool up);
// Mouse buttons going down or up (MOUSEEVENTF_ flags) where the pointer is.
void SendMouseButtons(DWORD flags);
// Mouse buttons going down or up at a screen point, the point sent with
// them.
void SendMouseButtonsAt(POINT at, DWORD flags);
// The pointer moved to a screen point.
void SetPointer(POINT at);
// The same, waited for until the pointer is there: buttons act where it is.
// A move the system did not take goes once more, counted as a retry; false
// (reported) when the pointer still is elsewhere.
bool PlacePointer(POINT at);
// The pointer moved by an input event, which the program takes in turn
// with the input sent before and after it.
void MovePointerInTurn(POINT at);
// Makes `wnd` the foreground window, as a click on it does.
void MakeForeground(HWND wnd);
void TapKey(WORD vk);
// A key pressed while the modifiers (VK_MENU, VK_CONTROL, VK_SHIFT) are held.
// Whether the system still had every modifier down when the key went down:
// Wine takes the keys' state from the X server at times (on a focus event),
// which lets go a modifier that came only as input.
bool TapChord(const std::vector<WORD>& modifiers, WORD vk);
// Types characters as keystrokes.
void TypeKeys(const std::string& text);
// The middle of a window on the screen.
POINT MiddleOf(HWND wnd);
// The mouse pointer moved to the middle of a window.
void PointAt(HWND wnd);
// A left click at a screen point, once the pointer is there; false (and no
// click) when the pointer did not get there (PlacePointer).
bool ClickScreen(POINT at);
// A left click in the middle of a window.
bool ClickWindow(HWND wnd);
// A right click in the middle of a window (a context menu's click).
bool RightClickWindow(HWND wnd);
// A double click of the left button at a screen point, once the pointer is
// there: both presses carry one time stamp, so they make a double click
// however late they are sent. False as ClickScreen.
bool MouseDoubleClick(POINT at);
// Lets the system's double-click time pass, so that the next press makes
// no double click with the one before: only time tells the two apart.
void WaitOutDoubleClickTime();
// A drag with the left button, sent from this thread for a window of thread
// `captureThread` (whose loop must run meanwhile: another thread's or
// process's): the button goes down at `from`, the moves wait until that
// thread has captured the mouse after the press, then go in `steps` steps
// to `to`, and the button is released there. With `ctrl` Ctrl goes down at
// `to` before the release, and `escape` presses Escape before the release.
// `midway`, when given, runs while the button is still down at `to`.
// The capture is waited for 2 s, and when the program is busy until it has
// ended that work and 2 s more. False (reported) when the pointer did not
// get to `from`, or the press got no capture (the button is then released
// where it went down).
bool SendDrag(POINT from, POINT to, DWORD captureThread, bool ctrl = false, bool escape = false, int steps = 6,
              const std::function<void()>& midway = nullptr);

}  // namespace testing_harness
