#include "SystemInput.h"

#include <algorithm>
#include <cstdio>

#include "InputRetry.h"

namespace testing_harness {

namespace {

InputObserver* inputObserver = nullptr;
InputFailureReport inputFailureReport = nullptr;

void ReportInputFailure(const std::string& what) {
    if (inputFailureReport != nullptr) {
        inputFailureReport(what);
    } else {
        fprintf(stderr, "input not given: %s\n", what.c_str());
        fflush(stderr);
    }
}

std::string PointText(POINT at) { return std::to_string(at.x) + "," + std::to_string(at.y); }

// A window as a failure message names it: its class and its text.
std::string WindowNamed(HWND wnd) {
    if (wnd == nullptr) return "none";
    char name[128] = "", text[128] = "";
    GetClassNameA(wnd, name, sizeof name);
    GetWindowTextA(wnd, text, sizeof text);
    return std::string(name) + " \"" + text + "\"";
}

// Where a thread's input stood: the window under a point, the thread's
// active, focus and capture windows, and the foreground window.
std::string InputStateOf(DWORD thread, POINT at) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(thread, &info);
    char flags[16];
    snprintf(flags, sizeof flags, "0x%lx", static_cast<unsigned long>(info.flags));
    return "under the point " + WindowNamed(WindowFromPoint(at)) + "; the thread's active window " +
           WindowNamed(info.hwndActive) + ", focus " + WindowNamed(info.hwndFocus) + ", capture " +
           WindowNamed(info.hwndCapture) + ", flags " + flags + "; the foreground " +
           WindowNamed(GetForegroundWindow());
}

// Waits until `holds` or `timeoutMs` pass, checking every 10 ms.
template <class Condition>
bool PollUntil(Condition holds, DWORD timeoutMs) {
    for (const DWORD start = GetTickCount();; Sleep(10)) {
        if (holds()) return true;
        if (GetTickCount() - start >= timeoutMs) return false;
    }
}

// The keys of the navigation block, whose scan codes are those of the
// number pad's keys with the extended flag: without it Home is the pad's 7,
// which types "7" while Num Lock is on and drops the Shift held with it.
bool IsExtendedKey(WORD vk) {
    switch (vk) {
        case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT: case VK_INSERT: case VK_DELETE:
        case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
            return true;
        default:
            return false;
    }
}

void SendKeyInput(WORD vk, bool up) {
    if (inputObserver != nullptr) inputObserver->KeyEvent(vk, up);
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
    SendInput(1, &input, sizeof input);
    // A person's keys come some milliseconds apart; so do these, so that a
    // menu or dialog opened by one key is there for the next.
    Sleep(20);
}

// Mouse input that carries its screen point. The system reads an absolute
// position d as d * (screen size) / 65536 pixels: rounded up here, d gives
// back the point exactly.
INPUT MouseInputAt(POINT at, DWORD flags) {
    const LONGLONG width = std::max(GetSystemMetrics(SM_CXSCREEN), 1);
    const LONGLONG height = std::max(GetSystemMetrics(SM_CYSCREEN), 1);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((std::max<LONGLONG>(at.x, 0) * 65536 + width - 1) / width);
    input.mi.dy = static_cast<LONG>((std::max<LONGLONG>(at.y, 0) * 65536 + height - 1) / height);
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return input;
}

}  // namespace

void ObserveInput(InputObserver* observer) { inputObserver = observer; }

void ReportInputFailuresTo(InputFailureReport report) { inputFailureReport = report; }

void MakeForeground(HWND wnd) {
    if (inputObserver != nullptr) inputObserver->ForegroundSet(wnd);
    SetForegroundWindow(wnd);
}

void SendMouseButtons(DWORD flags) {
    if (inputObserver != nullptr) inputObserver->MouseButtons(flags);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
    // A person's presses, too, come some milliseconds apart.
    Sleep(20);
}

// The point goes with the buttons: a pointer move the program saw earlier
// and reports only now (its display's events come late under load) would
// otherwise put the pointer back there, and the click with it.
void SendMouseButtonsAt(POINT at, DWORD flags) {
    if (inputObserver != nullptr) inputObserver->MouseButtons(flags);
    INPUT input = MouseInputAt(at, flags);
    SendInput(1, &input, sizeof input);
    // A person's presses, too, come some milliseconds apart.
    Sleep(20);
}

void SetPointer(POINT at) {
    if (inputObserver != nullptr) inputObserver->PointerMoved(at);
    SetCursorPos(at.x, at.y);
}

// The pointer moved to a screen point, waited for until it is there: the
// buttons act where the pointer is.
bool PlacePointer(POINT at) {
    POINT now = {};
    const auto there = [&] { return GetCursorPos(&now) && now.x == at.x && now.y == at.y; };
    // A pointer the system did not move is no input the program took.
    const std::string failed = SendUntilActed({RetryKind::PointerMove, "the pointer's move to " + PointText(at),
                                               [&] {
                                                   SetPointer(at);
                                                   return std::string();
                                               },
                                               [&] { return PollUntil(there, 2000); },
                                               [&] { return "the pointer stayed at " + PointText(now) + " for 2 s"; },
                                               2});
    if (failed.empty()) return true;
    ReportInputFailure(failed);
    return false;
}

namespace {

// A click of a mouse button (its down and up flags) at a screen point.
bool ClickButtonAt(POINT at, DWORD down, DWORD up) {
    if (!PlacePointer(at)) return false;
    SendMouseButtonsAt(at, down);
    SendMouseButtonsAt(at, up);
    return true;
}

}  // namespace

void TapKey(WORD vk) {
    SendKeyInput(vk, false);
    SendKeyInput(vk, true);
}

bool TapChord(const std::vector<WORD>& modifiers, WORD vk) {
    for (WORD modifier : modifiers) SendKeyInput(modifier, false);
    SendKeyInput(vk, false);
    const bool held = std::all_of(modifiers.begin(), modifiers.end(),
                                  [](WORD modifier) { return (GetAsyncKeyState(modifier) & 0x8000) != 0; });
    SendKeyInput(vk, true);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) SendKeyInput(*it, true);
    return held;
}

void TypeKeys(const std::string& text) {
    for (char c : text) {
        // The key of the character on this keyboard, with Shift when it
        // needs it (high byte bit 0).
        const SHORT key = VkKeyScanA(c);
        if (key == -1) continue;
        if (key & 0x100) TapChord({VK_SHIFT}, static_cast<WORD>(key & 0xFF));
        else TapKey(static_cast<WORD>(key & 0xFF));
    }
}

POINT MiddleOf(HWND wnd) {
    RECT r;
    GetWindowRect(wnd, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void PointAt(HWND wnd) { SetPointer(MiddleOf(wnd)); }

bool ClickScreen(POINT at) { return ClickButtonAt(at, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP); }

bool ClickWindow(HWND wnd) { return ClickScreen(MiddleOf(wnd)); }

bool RightClickWindow(HWND wnd) { return ClickButtonAt(MiddleOf(wnd), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP); }

void SendKeyEvent(WORD vk, bool up) { SendKeyInput(vk, up); }

void MovePointerInTurn(POINT at) {
    if (inputObserver != nullptr) inputObserver->PointerMoved(at);
    INPUT input = MouseInputAt(at, 0);
    SendInput(1, &input, sizeof input);
}

bool MouseDoubleClick(POINT at) {
    if (!PlacePointer(at)) return false;
    // The presses carry one time stamp. What makes them a double click is
    // the time between them, which must not be how long a loaded machine
    // took to send the second.
    const DWORD now = GetTickCount();
    INPUT clicks[4] = {};
    for (int i = 0; i < 4; ++i) {
        clicks[i].type = INPUT_MOUSE;
        clicks[i].mi.dwFlags = i % 2 == 0 ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
        clicks[i].mi.time = now;
    }
    if (inputObserver != nullptr)
        for (const INPUT& click : clicks) inputObserver->MouseButtons(click.mi.dwFlags);
    SendInput(4, clicks, sizeof(INPUT));
    return true;
}

void WaitOutDoubleClickTime() { Sleep(GetDoubleClickTime() + 50); }

bool SendDrag(POINT from, POINT to, DWORD captureThread, bool ctrl, bool escape, int steps,
              const std::function<void()>& midway) {
    if (!PlacePointer(from)) return false;
    const std::string beforePress = InputStateOf(captureThread, from);
    SendMouseButtonsAt(from, MOUSEEVENTF_LEFTDOWN);
    // Input goes to the window under the mouse unless one holds the capture
    // when it is sent, so the moves wait until the press has captured it.
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    const auto captured = [&] { return GetGUIThreadInfo(captureThread, &info) && info.hwndCapture != nullptr; };
    // A thread busy with other work (a debug build painting a chart on a
    // loaded machine) takes the press late: when the capture is not there
    // within 2 s, the thread is waited for until it has ended that work
    // (it answers a message sent to the window under the press only then),
    // and 2 s more.
    bool taken = PollUntil(captured, 2000);
    std::string state;
    if (!taken) {
        DWORD_PTR ignored = 0;
        HWND under = WindowFromPoint(from);
        if (under == nullptr || GetWindowThreadProcessId(under, nullptr) != captureThread)
            state = "no window of its thread under it";
        else if (!SendMessageTimeoutA(under, WM_NULL, 0, 0, SMTO_NORMAL, kBusyProgramMs, &ignored))
            state = "the program busy for " + std::to_string(kBusyProgramMs / 1000) + " s";
        else
            state = "the program idle";
        taken = PollUntil(captured, 2000);
    }
    if (!taken) {
        SendMouseButtonsAt(from, MOUSEEVENTF_LEFTUP);
        ReportInputFailure("the press at " + PointText(from) + " got no capture, " + state + ": no drag to " +
                           PointText(to) + " (before the press: " + beforePress +
                           "; after it: " + InputStateOf(captureThread, from) + ")");
        return false;
    }
    // The moves come some milliseconds apart, as a hand's do.
    for (int i = 1; i <= steps; ++i) {
        SetPointer({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        Sleep(15);
    }
    // Ctrl goes down once the pointer rests: Wine's X driver takes the
    // modifiers of each pointer move from the X server, which never saw it.
    if (ctrl) {
        SendKeyEvent(VK_CONTROL, false);
        // A hand holds the key a moment before it lets the button go.
        Sleep(30);
    }
    if (midway) midway();
    if (escape) TapKey(VK_ESCAPE);
    // The release carries its point (where `midway` may have moved the
    // pointer): a late report of an earlier move would put it elsewhere.
    POINT at = to;
    GetCursorPos(&at);
    SendMouseButtonsAt(at, MOUSEEVENTF_LEFTUP);
    if (ctrl) SendKeyEvent(VK_CONTROL, true);
    return true;
}

}  // namespace testing_harness
