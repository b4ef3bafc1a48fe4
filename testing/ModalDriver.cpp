#include "ModalDriver.h"

#include <commdlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "WindowHelpers.h"

namespace testing_harness {

namespace {

BoxIcon IconOf(HICON icon) {
    struct Known {
        LPCSTR id;
        BoxIcon kind;
    };
    static const Known known[] = {{IDI_HAND, BoxIcon::Error},
                                  {IDI_EXCLAMATION, BoxIcon::Warning},
                                  {IDI_ASTERISK, BoxIcon::Information},
                                  {IDI_QUESTION, BoxIcon::Question}};
    if (!icon) return BoxIcon::None;
    for (const Known& k : known)
        if (LoadIconA(nullptr, k.id) == icon) return k.kind;
    return BoxIcon::Other;
}

// The control ids a message box gives its text.
constexpr int kMessageTextId = 0xFFFF;

// Posted to the driver's window: run the actions of the boxes seen.
constexpr UINT kRunPending = WM_APP + 0x4D44;

}  // namespace

bool BoxRecord::HasButton(int id) const {
    return std::any_of(buttons.begin(), buttons.end(),
                       [id](const BoxButton& b) { return b.id == id; });
}

ModalDriver& ModalDriver::Instance() {
    static ModalDriver driver;
    return driver;
}

void ModalDriver::Install() {
    if (!messages_) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = MessageProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "ModalDriverMessages";
        RegisterClassA(&windowClass);
        messages_ = CreateWindowA(windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
    }
    if (!hook_)
        hook_ = SetWindowsHookExA(WH_CBT, CbtHook, nullptr, GetCurrentThreadId());
}

void ModalDriver::Uninstall() {
    if (hook_) UnhookWindowsHookEx(hook_);
    hook_ = nullptr;
    if (messages_) DestroyWindow(messages_);
    messages_ = nullptr;
}

void ModalDriver::Answer(const std::string& caption, int button) {
    Handle(caption, [button](HWND box) { PressButton(box, button); });
}

void ModalDriver::Handle(const std::string& caption, Action action) {
    scripts_.push_back({caption, std::move(action)});
}

void ModalDriver::Reset() {
    scripts_.clear();
    boxes_.clear();
    seen_.clear();
    pending_.clear();
}

void ModalDriver::AnswerFileDialog(const std::string& caption, const std::string& path) {
    Handle(caption, [path](HWND box) { ChooseFile(box, path); });
}

void ModalDriver::ChooseFile(HWND dialog, const std::string& path) {
    SendMessageA(dialog, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(path.c_str()));
    PressButton(dialog, IDOK);
}

void ModalDriver::PressButton(HWND box, int id) {
    HWND button = GetDlgItem(box, id);
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

BoxRecord ModalDriver::Describe(HWND box) {
    BoxRecord record;
    record.caption = ControlText(box);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        LONG style = GetWindowLongA(child, GWL_STYLE);
        int id = GetDlgCtrlID(child);
        if (HasClass(child, "Button")) {
            LONG kind = style & BS_TYPEMASK;
            if ((kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON) && (style & WS_VISIBLE))
                record.buttons.push_back({id, ControlText(child)});
        } else if (HasClass(child, "Static")) {
            if ((style & SS_TYPEMASK) == SS_ICON)
                record.icon = IconOf(reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0)));
            else if (id == kMessageTextId)
                record.text = ControlText(child);
        }
    }
    return record;
}

LRESULT CALLBACK ModalDriver::CbtHook(int code, WPARAM wParam, LPARAM lParam) {
    ModalDriver& self = Instance();
    if (code == HCBT_ACTIVATE) {
        HWND wnd = reinterpret_cast<HWND>(wParam);
        // Wine may report the activation of another process's window here.
        if (GetWindowThreadProcessId(wnd, nullptr) == GetCurrentThreadId() && IsDialog(wnd) &&
            std::find(self.seen_.begin(), self.seen_.end(), wnd) == self.seen_.end())
            self.OnBoxActivated(wnd);
    } else if (code == HCBT_DESTROYWND) {
        HWND wnd = reinterpret_cast<HWND>(wParam);
        self.seen_.erase(std::remove(self.seen_.begin(), self.seen_.end(), wnd), self.seen_.end());
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void ModalDriver::OnBoxActivated(HWND box) {
    seen_.push_back(box);
    BoxRecord record = Describe(box);
    auto script = std::find_if(scripts_.begin(), scripts_.end(), [&](const Script& s) {
        return s.caption.empty() || record.caption.find(s.caption) != std::string::npos;
    });
    Action action;
    if (script != scripts_.end()) {
        record.scripted = true;
        action = script->action;
        scripts_.erase(script);
    } else {
        ADD_FAILURE() << "Unexpected box \"" << record.caption << "\": " << record.text;
        int button = record.HasButton(IDCANCEL) ? IDCANCEL
                     : record.buttons.empty()   ? IDCANCEL
                                                : record.buttons.front().id;
        if (record.HasButton(IDNO) && !record.HasButton(IDCANCEL)) button = IDNO;
        action = [button](HWND wnd) { PressButton(wnd, button); };
    }
    boxes_.push_back(record);
    // The box is not ready for input until its loop runs: act from there.
    // A posted message waits in the queue until the loop takes it, however
    // soon the box goes again (a timer's message is made only once it is
    // due, and only when no other message waits).
    pending_.push_back({box, std::move(action), std::nullopt});
    PostMessageA(messages_, kRunPending, 0, 0);
}

LRESULT CALLBACK ModalDriver::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kRunPending) return DefWindowProcA(wnd, message, wParam, lParam);
    Instance().RunPending();
    return 0;
}

void CALLBACK ModalDriver::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    Instance().RunPending();
}

void ModalDriver::RunPending() {
    // A modal loop shows its box once the queue is first empty; on a loaded
    // machine the timer can come first. A person acts on a box they see, so
    // a hidden box is acted on only once shown. The time counts from the
    // first pass of the box's loop (a box is activated before its
    // initialisation ends, which a loaded machine or a debug build can make
    // long); one that stays hidden while its loop runs fails the test, and
    // is answered all the same, so that its loop ends.
    auto pending = std::move(pending_);
    pending_.clear();
    for (Pending& entry : pending) {
        if (!IsWindow(entry.box)) continue;
        if (!IsWindowVisible(entry.box)) {
            const DWORD now = GetTickCount();
            if (!entry.hiddenSince) entry.hiddenSince = now;
            if (now - *entry.hiddenSince < hiddenBoxLimitMs_) {
                pending_.push_back(std::move(entry));
                continue;
            }
            ADD_FAILURE() << "the box \"" << ControlText(entry.box) << "\" stayed hidden for " << hiddenBoxLimitMs_
                          << " ms while its loop ran; answered unseen";
        }
        entry.action(entry.box);
    }
    if (!pending_.empty()) SetTimer(nullptr, 0, 20, OnTimer);
}

}  // namespace testing_harness
