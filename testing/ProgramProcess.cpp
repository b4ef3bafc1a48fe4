#include "ProgramProcess.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <utility>

#include "InputRetry.h"

namespace testing_harness {

namespace {

const DWORD kReplyTimeoutMs = 5000;

struct EnumState {
    std::vector<HWND>* found;
    DWORD processId;
};

BOOL CALLBACK CollectChild(HWND wnd, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(wnd);
    return TRUE;
}

BOOL CALLBACK CollectTopLevelOfProcess(HWND wnd, LPARAM param) {
    EnumState* state = reinterpret_cast<EnumState*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(wnd, &owner);
    if (owner == state->processId && IsWindowVisible(wnd)) state->found->push_back(wnd);
    return TRUE;
}

std::vector<HWND> VisibleTopLevelOf(DWORD processId) {
    std::vector<HWND> found;
    EnumState state = {&found, processId};
    EnumWindows(CollectTopLevelOfProcess, reinterpret_cast<LPARAM>(&state));
    return found;
}

bool ShowsPushed(HWND button) {
    DWORD_PTR state = 0;
    return SendMessageTimeoutA(button, BM_GETSTATE, 0, 0, SMTO_ABORTIFHUNG, kReplyTimeoutMs, &state) &&
           (state & BST_PUSHED) != 0;
}

// Errors CreateProcess gives for the program file itself, before any process
// exists: starting again changes nothing.
bool FileItselfRefused(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_ACCESS_DENIED ||
           error == ERROR_BAD_EXE_FORMAT || error == ERROR_EXE_MACHINE_TYPE_MISMATCH;
}

}  // namespace

std::string ShownBox::Describe() const {
    std::string all = "\"" + caption + "\"";
    if (!text.empty()) all += ": " + text;
    if (!buttons.empty()) {
        all += " [";
        for (size_t i = 0; i < buttons.size(); ++i) all += (i ? ", " : "") + buttons[i];
        all += "]";
    }
    return all;
}

std::string WindowTextOf(HWND wnd) {
    char text[4096] = "";
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(wnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                             kReplyTimeoutMs, &copied))
        return "";
    return std::string(text, static_cast<size_t>(copied));
}

std::vector<HWND> DescendantsOf(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

HWND FindDescendant(HWND parent, const std::string& className, const std::string& text) {
    for (HWND child : DescendantsOf(parent)) {
        if (!className.empty() && !HasClass(child, className.c_str())) continue;
        if (WindowTextOf(child) == text) return child;
    }
    return nullptr;
}

ShownBox DescribeShownBox(HWND box) {
    ShownBox shown;
    shown.wnd = box;
    shown.caption = WindowTextOf(box);
    for (HWND child : DescendantsOf(box)) {
        if (!IsWindowVisible(child)) continue;
        const std::string cls = ClassNameOf(child);
        const std::string text = WindowTextOf(child);
        if (text.empty()) continue;
        const LONG_PTR style = GetWindowLongPtrA(child, GWL_STYLE);
        const LONG_PTR kind = style & BS_TYPEMASK;
        if (_stricmp(cls.c_str(), "Static") == 0) {
            shown.text += (shown.text.empty() ? "" : "\n") + text;
        } else if (_stricmp(cls.c_str(), "Button") == 0 &&
                   (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON)) {
            shown.buttons.push_back(text);
        }
    }
    return shown;
}

std::vector<HWND> DocumentWindowsOf(HWND frame) {
    std::vector<HWND> windows;
    HWND client = FindDescendant(frame, "MDIClient", "");
    for (HWND child = client ? GetWindow(client, GW_CHILD) : nullptr; child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetWindow(child, GW_OWNER) == nullptr && ClassNameOf(child) != "#32772") windows.push_back(child);
    return windows;
}

int WindowMenuNumberOf(HWND documentWindow) {
    // The first document window's id; the menu numbers them in id order.
    const int kFirstWindowId = 0xFF00;
    return GetDlgCtrlID(documentWindow) - kFirstWindowId + 1;
}

HWND ShownForm(HWND frame) {
    for (HWND form : DescendantsOf(frame))
        if (IsDialog(form) && IsWindowVisible(form)) return form;
    return nullptr;
}

std::vector<std::string> ControlsCutAtTheSides(HWND form) {
    RECT client;
    GetClientRect(form, &client);
    MapWindowPoints(form, nullptr, reinterpret_cast<POINT*>(&client), 2);
    std::vector<std::string> cut;
    for (HWND control : DescendantsOf(form)) {
        const bool panel = HasClass(control, "Button") &&
                           (GetWindowLongPtrA(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
        if (!panel && !IsWindowVisible(control)) continue;
        RECT at;
        GetWindowRect(control, &at);
        if (panel) at.right += 3;
        if (at.left >= client.left && at.right <= client.right) continue;
        cut.push_back("control " + std::to_string(GetDlgCtrlID(control)) + " \"" + WindowTextOf(control) +
                      "\" at x " + std::to_string(at.left) + ".." + std::to_string(at.right) + ", the form's client x " +
                      std::to_string(client.left) + ".." + std::to_string(client.right));
    }
    return cut;
}

std::vector<std::string> ShownFormTexts(HWND frame) {
    std::vector<std::string> texts;
    if (HWND form = ShownForm(frame)) {
        for (HWND control : DescendantsOf(form)) {
            if (!IsWindowVisible(control)) continue;
            const std::string cls = ClassNameOf(control);
            const LONG_PTR style = GetWindowLongPtrA(control, GWL_STYLE);
            const bool text = _stricmp(cls.c_str(), "Static") == 0 && (style & SS_TYPEMASK) <= SS_RIGHT;
            const bool panel = _stricmp(cls.c_str(), "Button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX;
            if (!text && !panel) continue;
            const std::string shown = WindowTextOf(control);
            if (shown.find_first_not_of(" ") != std::string::npos) texts.push_back(shown);
        }
    }
    return texts;
}

ProgramProcess::ProgramProcess(std::string exeName, std::string titlePrefix)
    : exeName_(std::move(exeName)), titlePrefix_(std::move(titlePrefix)) {}

ProgramProcess::~ProgramProcess() {
    if (Running()) Kill();
    if (process_.hProcess) CloseHandle(process_.hProcess);
    if (process_.hThread) CloseHandle(process_.hThread);
}

bool ProgramProcess::Start(std::string* why) {
    if (!StartUntilShown(why)) return false;
    Settle();
    return true;
}

bool ProgramProcess::StartUntilShown(std::string* why) {
    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder = self;
    folder.erase(folder.find_last_of('\\') + 1);
    const std::string exe = folder + exeName_;
    std::string commandLine = "\"" + exe + "\"";
    if (GetFileAttributesA(exe.c_str()) == INVALID_FILE_ATTRIBUTES) {
        *why = "there is no program " + exe;
        return false;
    }
    // Wine reports a start as failed only when the new process ended before
    // any of its code ran (e.g. "failed to map the shared user data" when the
    // address it needs was taken): that start is tried again, counted.
    constexpr int kStarts = 3;
    for (int start = 1;; ++start) {
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        if (CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                           &startup, &process_))
            break;
        const DWORD error = GetLastError();
        const std::string failure = "Wine could not start " + exe + " (error " + std::to_string(error) + ")";
        if (FileItselfRefused(error) || start == kStarts) {
            *why = start == 1 ? failure : failure + ", " + std::to_string(start) + " times";
            return false;
        }
        CountRetry(RetryKind::ShippedStart, failure + ": none of its code ran; starting it again");
    }
    processId_ = process_.dwProcessId;
    // The splash window shows first; the main window appears maximised once
    // it has gone.
    // A box shown at start ends the wait too; the caller sees it.
    const bool shown = WaitFor(
        [&] {
            frame_ = FindFrame();
            if (frame_ == nullptr || !IsZoomed(frame_)) return false;
            for (HWND other : OtherWindows())
                if (!IsDialog(other)) return false;
            return true;
        },
        60000);
    if (!shown) {
        *why = Running() ? "the main window did not show within a minute, or the splash window stayed"
                         : "the program ended at start";
        return false;
    }
    return true;
}

bool ProgramProcess::Running() const {
    return process_.hProcess != nullptr && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

ULONGLONG ProgramProcess::ProcessorMilliseconds() const {
    FILETIME created, exited, kernel, user;
    if (process_.hProcess == nullptr || !GetProcessTimes(process_.hProcess, &created, &exited, &kernel, &user))
        return 0;
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return (ticks(kernel) + ticks(user)) / 10000;  // 100 ns ticks
}

HWND ProgramProcess::FindFrame() const {
    for (HWND wnd : VisibleTopLevelOf(processId_))
        if (!IsDialog(wnd) && WindowTextOf(wnd).compare(0, titlePrefix_.size(), titlePrefix_) == 0)
            return wnd;
    return nullptr;
}

std::vector<HWND> ProgramProcess::OtherWindows() const {
    std::vector<HWND> others;
    for (HWND wnd : VisibleTopLevelOf(processId_))
        if (wnd != frame_ && ClassNameOf(wnd) != "IME") others.push_back(wnd);
    return others;
}

HWND ProgramProcess::WaitForWindow(const std::string& caption, DWORD timeoutMs) const {
    HWND found = nullptr;
    WaitFor(
        [&] {
            for (HWND wnd : OtherWindows())
                if (WindowTextOf(wnd) == caption) found = wnd;
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

void ProgramProcess::Settle() const {
    // WaitForInputIdle answers once the program waits for input with none
    // queued (on Windows; Wine answers at once); a message sent answers once
    // the program has ended the message it was running.
    WaitForInputIdle(process_.hProcess, 10000);
    AnswersWithin(10000);
}

bool ProgramProcess::AnswersWithin(DWORD timeoutMs) const {
    DWORD_PTR ignored = 0;
    return frame_ != nullptr && SendMessageTimeoutA(frame_, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &ignored) != 0;
}

bool ProgramProcess::BringToFront(HWND wnd) const {
    HWND target = wnd != nullptr ? wnd : frame_;
    if (GetForegroundWindow() != target) MakeForeground(target);
    return WaitFor([&] { return GetForegroundWindow() == target; }, 5000);
}

std::string ProgramProcess::WhyClickWouldMiss(HWND control, POINT at) const {
    if (!IsWindow(control)) return "the window has gone";
    HWND top = GetAncestor(control, GA_ROOT);
    if (!IsWindowVisible(control)) return "it is hidden";
    if (!IsWindowEnabled(control)) return "it is disabled";
    if (!IsWindowEnabled(top)) return "its window \"" + WindowTextOf(top) + "\" is disabled";
    if (GetForegroundWindow() != top)
        return "its window \"" + WindowTextOf(top) + "\" is not in front (\"" + WindowTextOf(GetForegroundWindow()) +
               "\" is)";
    // In front for the system, and active for its own thread too.
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(top, nullptr), &info) && info.hwndActive != top)
        return "its window \"" + WindowTextOf(top) + "\" is not active";
    // A control that moved since the point was taken (its window still
    // laying itself out) would leave the click to whatever is there now.
    RECT now;
    if (!GetWindowRect(control, &now) || !PtInRect(&now, at)) return "the point is not on it";
    // The window under the point may be a group box or a label over the
    // control; what counts is that no other top-level window covers it.
    HWND under = WindowFromPoint(at);
    if (under == nullptr || GetAncestor(under, GA_ROOT) != top)
        return "\"" + WindowTextOf(GetAncestor(under, GA_ROOT)) + "\" (" + ClassNameOf(under) + ") covers it";
    return "";
}

bool IsPushButton(HWND control) {
    if (ClassNameOf(control) != "Button") return false;
    const LONG type = GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

HWND FileNameBox(HWND dialog) {
    for (int id : {0x47c, 0x480})
        if (HWND box = GetDlgItem(dialog, id); box != nullptr && IsWindowVisible(box)) return box;
    return nullptr;
}

HWND EditBoxOf(HWND box) {
    if (HasClass(box, "Edit")) return box;
    for (HWND child : DescendantsOf(box))
        if (HasClass(child, "Edit") && IsWindowVisible(child)) return child;
    return nullptr;
}

ProgramProcess::PushOutcome ProgramProcess::ClickPushButton(HWND button, POINT at) const {
    if (!PlacePointer(at)) return PushOutcome::NotSent;
    SendMouseButtonsAt(at, MOUSEEVENTF_LEFTDOWN);
    // The press is taken once the button shows pushed; whatever came with
    // it (its window's activation) is then let run before the release, and
    // the button must still be pushed.
    const bool taken = WaitFor([&] { return ShowsPushed(button); }, 10000);
    if (taken) Settle();
    const bool held = taken && ShowsPushed(button);
    SendMouseButtonsAt(at, MOUSEEVENTF_LEFTUP);
    if (held) return PushOutcome::Clicked;
    return taken ? PushOutcome::Dropped : PushOutcome::Unseen;
}

std::string ProgramProcess::FocusWithClick(HWND control) const {
    const auto focused = [&] {
        HWND focus = FocusedWindow();
        return focus != nullptr && (focus == control || IsChild(control, focus));
    };
    HWND top = GetAncestor(control, GA_ROOT);
    if (focused() && BringToFront(top)) return "";
    POINT at = MiddleOf(control);
    const std::string why = WaitUntilClickable(control, at, 10000);
    if (!why.empty()) return "it cannot take a click: " + why;
    ClickScreen(at);
    if (WaitFor(focused, 5000)) return "";
    return "it did not take the focus after a click";
}

std::string ProgramProcess::TypeOver(HWND edit, const std::string& text, const std::string& shown,
                                     RetryKind kind) const {
    const auto allSelected = [&] {
        DWORD_PTR selection = 0;
        return SendMessageTimeoutA(edit, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, kReplyTimeoutMs, &selection) &&
               LOWORD(selection) == 0 && static_cast<size_t>(HIWORD(selection)) == WindowTextOf(edit).size();
    };
    // The old text selected from its end to its start, then typed over, as
    // a person does. Wine takes the state of Shift from the X server when
    // an X event comes in (the window's activation, a pointer move), which
    // can drop a Shift sent just before: as a person who sees it, the test
    // selects and types again.
    std::string before;
    bool selected = false;
    const std::string failed = SendUntilActed(
        {kind, "typing \"" + text + "\"",
         [&]() -> std::string {
             const std::string unfocused = FocusWithClick(edit);
             if (!unfocused.empty()) return "the edit box could not be focused: " + unfocused;
             before = WindowTextOf(edit);
             TapKey(VK_END);
             TapChord({VK_SHIFT}, VK_HOME);
             selected = WaitFor(allSelected, 3000);
             if (selected) TypeKeys(text);
             return std::string();
         },
         [&] { return selected && WaitFor([&] { return WindowTextOf(edit) == shown; }, 5000); },
         [&]() -> std::string {
             if (!selected) return "\"" + before + "\" not all selected by End and Shift+Home";
             // Every key taken as typed: what the box made of them is its own.
             const std::string now = WindowTextOf(edit);
             return now == text ? std::string() : "the box shows \"" + now + "\"";
         }});
    return failed.empty() ? "" : failed + "; it shows \"" + WindowTextOf(edit) + "\"";
}

std::string ProgramProcess::EnterFileName(HWND dialog, const std::string& path) const {
    // A file dialog takes a path of fewer than MAX_PATH characters; a longer
    // one shows in its name box but is then "File does not exist".
    if (path.size() >= MAX_PATH)
        return "the path " + path + " is " + std::to_string(path.size()) + " characters long, longer than a file "
               "dialog takes (" + std::to_string(MAX_PATH - 1) + ")";
    Settle();
    HWND nameBox = FileNameBox(dialog);
    HWND edit = nameBox != nullptr ? EditBoxOf(nameBox) : nullptr;
    if (edit == nullptr) return "no file name box in " + DescribeShownBox(dialog).Describe();
    const std::string failed = TypeOver(edit, path, path, RetryKind::FileName);
    if (!failed.empty()) return "the file name box: " + failed;
    TapKey(VK_RETURN);
    return "";
}

std::string ProgramProcess::WaitUntilClickable(HWND control, POINT& at, DWORD timeoutMs) const {
    HWND top = GetAncestor(control, GA_ROOT);
    RECT was = {};
    GetWindowRect(control, &was);
    const POINT onControl = {at.x - was.left, at.y - was.top};
    std::string why;
    WaitFor(
        [&] {
            RECT now;
            if (GetWindowRect(control, &now)) at = {now.left + onControl.x, now.top + onControl.y};
            why = WhyClickWouldMiss(control, at);
            if (!why.empty() && IsWindowEnabled(top) && GetForegroundWindow() != top) MakeForeground(top);
            return why.empty();
        },
        timeoutMs);
    return why;
}

HWND ProgramProcess::FocusedWindow() const {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(process_.dwThreadId, &info) ? info.hwndFocus : nullptr;
}

bool ProgramProcess::MenuShown() const { return ShownMenuCount() > 0; }

void ProgramProcess::MovePointerOffMenus() const {
    // Left of and above every menu: a submenu opens to the right.
    POINT away = {LONG_MAX, LONG_MAX};
    for (HWND wnd : OtherWindows()) {
        RECT at;
        if (!IsPopupMenu(wnd) || !GetWindowRect(wnd, &at)) continue;
        away.x = std::min(away.x, at.left - 20);
        away.y = std::min(away.y, at.top - 20);
    }
    if (away.x == LONG_MAX) return;
    away.x = std::max<LONG>(away.x, 0);
    away.y = std::max<LONG>(away.y, 0);
    Settle();
    MovePointerInTurn(away);
}

HWND ProgramProcess::NewestMenu() const {
    // In Z order: a submenu opens above the menu it belongs to.
    for (HWND wnd : OtherWindows())
        if (IsPopupMenu(wnd)) return wnd;
    return nullptr;
}

bool ProgramProcess::HighlightMenuItem(int place) const {
    HWND menu = NewestMenu();
    RECT at;
    if (menu == nullptr || !GetWindowRect(menu, &at)) return false;
    // The band of the highlighted item once the key sent last has moved it
    // as `moved` expects; false when it does not.
    bool shown = false;
    LONG top = 0;
    const auto keyMoves = [&](WORD key, auto moved) {
        TapKey(key);
        return WaitForInputToAct([&] {
            LONG nowTop = 0, nowBottom = 0;
            const bool nowShown = MenuHighlightBand(menu, nowTop, nowBottom);
            if (!moved(nowShown, nowTop, nowBottom)) return false;
            shown = nowShown;
            top = nowTop;
            return true;
        });
    };
    int reached = -1;
    const std::string failed = SendUntilActed(
        {RetryKind::MenuHighlight, "the walk to item " + std::to_string(place) + " of a menu",
         [&]() -> std::string {
             if (!IsWindow(menu)) return "the menu has closed";
             // Home highlights the first item: its band starts within one
             // item's height of the menu's top.
             reached = -1;
             if (!keyMoves(VK_HOME, [&](bool s, LONG t, LONG b) { return s && t - at.top < b - t; }))
                 return std::string();
             // Each down arrow moves the band down; a band gone or back at
             // the top means the highlight was lost.
             for (reached = 0; reached < place; ++reached) {
                 const LONG before = top;
                 if (!keyMoves(VK_DOWN, [&](bool s, LONG t, LONG) { return !s || t != before; }) || !shown ||
                     top < before)
                     break;
             }
             return std::string();
         },
         [&] { return reached == place; },
         // A key the menu took moves its highlight as asked: a highlight
         // elsewhere was taken by the pointer.
         [&]() -> std::string {
             return reached < 0 ? "Home did not highlight the first item"
                                : "the highlight was lost after item " + std::to_string(reached);
         }});
    return failed.empty();
}

size_t ProgramProcess::ShownMenuCount() const {
    size_t shown = 0;
    for (HWND wnd : OtherWindows())
        if (IsPopupMenu(wnd)) ++shown;
    return shown;
}

bool ProgramProcess::OpenMenuBarPopup(char letter) const {
    const WORD key = static_cast<WORD>(std::toupper(static_cast<unsigned char>(letter)));
    bool inFrontWhenSent = false;
    bool altHeld = false;
    const std::string failed = SendUntilActed(
        {RetryKind::MenuBarLetter, std::string("Alt+") + static_cast<char>(key) + " in \"" + Title() + "\"",
         [&]() -> std::string {
             if (!BringToFront()) return "the main window did not come to the front";
             WaitFor([&] { return InFrontAndActive(); }, 5000);
             Settle();
             inFrontWhenSent = InFrontAndActive();
             altHeld = TapChord({VK_MENU}, key);
             return "";
         },
         [&] { return WaitForInputToAct([&] { return MenuShown(); }); },
         [&]() -> std::string {
             if (!altHeld)
                 return std::string("Alt was no longer down when ") + static_cast<char>(key) +
                        " went: the system let it go";
             return WhyInputMissed(inFrontWhenSent);
         }});
    if (!failed.empty()) fprintf(stderr, "no menu-bar pop-up: %s\n", failed.c_str());
    return failed.empty();
}

void ProgramProcess::LeaveMenus() const {
    // Escape once a pop-up, and once for the menu bar.
    for (size_t open = ShownMenuCount() + 1; open > 0; --open) TapKey(VK_ESCAPE);
    WaitForMenuToClose();
}

bool ProgramProcess::WaitForMenuToClose() const {
    const bool closed = WaitFor([&] { return !MenuShown(); }, 5000);
    Settle();
    return closed;
}

bool ProgramProcess::InFrontAndActive(HWND wnd) const {
    HWND target = wnd != nullptr ? wnd : frame_;
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetForegroundWindow() == target &&
           GetGUIThreadInfo(GetWindowThreadProcessId(target, nullptr), &info) && info.hwndActive == target;
}

std::string ProgramProcess::WhyInputMissed(bool inFrontWhenSent, HWND wnd) const {
    HWND target = wnd != nullptr ? wnd : frame_;
    const std::string name = "\"" + WindowTextOf(target) + "\"";
    if (!inFrontWhenSent) return name + " was not in front and active when the input went";
    if (!InFrontAndActive(target))
        return name + " lost the activation (\"" + WindowTextOf(GetForegroundWindow()) + "\" is in front)";
    return "";
}

bool ProgramProcess::Menu(const std::string& letters, bool* closedByItsKey) const {
    if (closedByItsKey != nullptr) *closedByItsKey = false;
    if (letters.empty() || !OpenMenuBarPopup(letters[0])) return false;
    for (size_t i = 1; i < letters.size(); ++i) {
        const size_t shown = ShownMenuCount();
        const bool takenWhenSent = shown > 0 && InFrontAndActive();
        TapKey(static_cast<WORD>(std::toupper(static_cast<unsigned char>(letters[i]))));
        // The letter opens a submenu (one pop-up more) or chooses its item
        // (the pop-ups close): the next letter waits for either.
        if (!WaitFor([&] { return ShownMenuCount() != shown; }, 5000)) {
            LeaveMenus();  // a letter no item has
            return false;
        }
        if (closedByItsKey != nullptr && i + 1 == letters.size())
            *closedByItsKey = takenWhenSent && !MenuShown() && InFrontAndActive();
    }
    return WaitForMenuToClose();
}

bool ProgramProcess::MenuItem(char letter, int index) const {
    if (!OpenMenuBarPopup(letter)) return false;
    if (!HighlightMenuItem(index)) {
        LeaveMenus();
        return false;
    }
    TapKey(VK_RETURN);
    return WaitForMenuToClose();
}

DWORD ProgramProcess::WaitForExit(DWORD timeoutMs) {
    if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

void ProgramProcess::Kill() {
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, 10000);
}

Pixels CaptureScreen(const RECT* area) {
    // The screen's DC reads the display itself (under Wine, the X root
    // window), so every process's windows show as a person sees them; no
    // other process is started for it.
    RECT at = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (area != nullptr && !IntersectRect(&at, &at, area)) return Pixels();
    const int width = at.right - at.left, height = at.bottom - at.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const bool copied = BitBlt(memory, 0, 0, width, height, screen, at.left, at.top, SRCCOPY | CAPTUREBLT) != 0;
    const DWORD error = copied ? 0 : GetLastError();
    Pixels pixels = copied ? Pixels::FromDC(memory, width, height) : Pixels();
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (!copied) fprintf(stderr, "the screen could not be read (error %lu)\n", error);
    return pixels;
}

bool MenuHighlightBand(HWND menu, LONG& top, LONG& bottom) {
    RECT at;
    if (!GetWindowRect(menu, &at) || at.right - at.left < 8 || at.bottom - at.top < 8) return false;
    const Pixels shown = CaptureScreen(&at);
    if (shown.width() != at.right - at.left || shown.height() != at.bottom - at.top) return false;
    const unsigned highlights[] = {Rgb(GetSysColor(COLOR_HIGHLIGHT)),
                                   Rgb(GetSysColor(COLOR_MENUHILIGHT))};
    // A highlighted row shows the highlight colour between its ink.
    const auto lit = [&](int y) {
        for (int x = 0; x < shown.width(); ++x)
            for (unsigned colour : highlights)
                if (shown.At(x, y) == colour) return true;
        return false;
    };
    int first = -1, last = -1;
    for (int y = 0; y < shown.height(); ++y) {
        if (!lit(y)) continue;
        if (first < 0)
            first = y;
        else if (y != last + 1)
            break;  // one band: the highlighted item
        last = y;
    }
    if (first < 0) return false;
    top = at.top + first;
    bottom = at.top + last + 1;
    return true;
}

std::string SaveScreen(const std::string& name) {
    const std::string path = TestOutputPath(name);
    CaptureScreen().SavePng(path);
    return path;
}

}  // namespace testing_harness
