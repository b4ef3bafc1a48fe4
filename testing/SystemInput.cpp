#include "SystemInput.h"

#include <algorithm>

namespace testing_harness {

namespace {

InputObserver* inputObserver = nullptr;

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
    Sleep(20);
}

// The point goes with the buttons: a pointer move the program saw earlier and reports only now (its
// display's events come late under load) would otherwise put the pointer
// back there, and the click with it.
void SendMouseButtonsAt(POINT at, DWORD flags) {
    if (inputObserver != nullptr) inputObserver->MouseButtons(flags);
    INPUT input = MouseInputAt(at, flags);
    SendInput(1, &input, sizeof input);
    Sleep(20);
}

void SetPointer(POINT at) {
    if (inputObserver != nullptr) inputObserver->PointerMoved(at);
    SetCursorPos(at.x, at.y);
}

// The pointer moved to a screen point, waited for until it is there: the
// buttons act where the pointer is.
void PlacePointer(POINT at) {
    SetPointer(at);
    for (DWORD start = GetTickCount(); GetTickCount() - start < 2000; Sleep(10)) {
        POINT now;
        if (GetCursorPos(&now) && now.x == at.x && now.y == at.y) break;
    }
}

namespace {

// A click of a mouse button (its down and up flags) at a screen point.
void ClickButtonAt(POINT at, DWORD down, DWORD up) {
    PlacePointer(at);
    SendMouseButtonsAt(at, down);
    SendMouseButtonsAt(at, up);
}

}  // namespace

void TapKey(WORD vk) {
    SendKeyInput(vk, false);
    SendKeyInput(vk, true);
}

void TapChord(const std::vector<WORD>& modifiers, WORD vk) {
    for (WORD modifier : modifiers) SendKeyInput(modifier, false);
    TapKey(vk);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) SendKeyInput(*it, true);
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

void ClickScreen(POINT at) { ClickButtonAt(at, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP); }

void ClickWindow(HWND wnd) { ClickScreen(MiddleOf(wnd)); }

void RightClickWindow(HWND wnd) { ClickButtonAt(MiddleOf(wnd), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP); }

void SendKeyEvent(WORD vk, bool up) { SendKeyInput(vk, up); }

void MovePointerInTurn(POINT at) {
    if (inputObserver != nullptr) inputObserver->PointerMoved(at);
    INPUT input = MouseInputAt(at, 0);
    SendInput(1, &input, sizeof input);
}

void MouseDoubleClick(POINT at) {
    SetPointer(at);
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
}

void WaitOutDoubleClickTime() { Sleep(GetDoubleClickTime() + 50); }

void SendDrag(POINT from, POINT to, DWORD captureThread, bool ctrl, bool escape, int steps,
              const std::function<void()>& midway) {
    PlacePointer(from);
    SendMouseButtonsAt(from, MOUSEEVENTF_LEFTDOWN);
    // Input goes to the window under the mouse unless one holds the capture
    // when it is sent, so the moves wait until the press has captured it.
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    for (int i = 0; i < 200; ++i) {
        if (GetGUIThreadInfo(captureThread, &info) && info.hwndCapture != nullptr) break;
        Sleep(10);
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
}

}  // namespace testing_harness
