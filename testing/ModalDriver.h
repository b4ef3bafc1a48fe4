// Answers the message boxes and dialogs that code under test opens.
//
// A WH_CBT hook on the test thread sees every dialog-class window as it is
// activated, records its caption, text, icon and buttons, and then runs what
// the test scripted for it from a message it posts to itself, i.e. from
// inside the box's own message loop (the first message the loop takes; a
// box still hidden then is acted on from a thread timer once shown; one
// that stays hidden while its loop runs for the hidden-box limit, 30 s,
// fails the running test). A box nobody scripted is
// recorded, answered with its cancel (or only) button and fails the running
// test.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_harness {

enum class BoxIcon { None, Error, Warning, Information, Question, Other };

struct BoxButton {
    int id;
    std::string text;
};

struct BoxRecord {
    std::string caption;
    std::string text;  // the message text of a message box, empty for dialogs
    BoxIcon icon = BoxIcon::None;
    std::vector<BoxButton> buttons;
    bool scripted = false;

    bool HasButton(int id) const;
};

class ModalDriver {
public:
    using Action = std::function<void(HWND box)>;

    static ModalDriver& Instance();

    // Hooks the calling thread; the test main calls it once.
    void Install();
    void Uninstall();

    // The next box whose caption contains `caption` (every box when empty)
    // gets `button` pressed. Scripts are used in the order they were given.
    void Answer(const std::string& caption, int button);
    // The next matching box is handed to `action`, which must close it.
    void Handle(const std::string& caption, Action action);
    // The next matching box, a common file dialog, gets `path` as its file
    // name and OK.
    void AnswerFileDialog(const std::string& caption, const std::string& path);

    // Boxes seen since the last Reset().
    const std::vector<BoxRecord>& Boxes() const { return boxes_; }
    // Scripts that no box has used yet.
    size_t PendingScripts() const { return scripts_.size(); }
    // Forgets records and scripts; the test listener calls it between tests.
    void Reset();
    // How long a box may stay hidden while its loop runs; the harness's own
    // tests shorten it.
    void SetHiddenBoxLimit(DWORD ms) { hiddenBoxLimitMs_ = ms; }
    DWORD HiddenBoxLimit() const { return hiddenBoxLimitMs_; }

    // Presses a button of a dialog as a user would (BN_CLICKED to its owner).
    static void PressButton(HWND box, int id);
    // Gives the common file dialog `dialog` `path` as its file name and
    // presses OK.
    static void ChooseFile(HWND dialog, const std::string& path);
    static BoxRecord Describe(HWND box);

private:
    struct Script {
        std::string caption;
        Action action;
    };
    struct Pending {
        HWND box;
        Action action;
        // Tick count when the box's loop first ran with the box hidden;
        // none before that (the box's own initialisation does not count).
        std::optional<DWORD> hiddenSince;
    };

    static LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);
    void OnBoxActivated(HWND box);
    void RunPending();

    HHOOK hook_ = nullptr;
    HWND messages_ = nullptr;  // a message-only window of the test thread
    std::vector<Script> scripts_;
    std::vector<BoxRecord> boxes_;
    std::vector<HWND> seen_;     // boxes already handled, so re-activation is ignored
    std::vector<Pending> pending_;
    DWORD hiddenBoxLimitMs_ = 30000;
};

}  // namespace testing_harness
