// A shipped program started as its own process, driven from the test
// process as a person uses it (RunningProgram.h is the other kind: a
// program run inside the test process). Keys and clicks go through the
// system's input queue (SystemInput.h), and what the program shows is read
// back from its windows (titles, box texts, control texts) and from the
// screen. Nothing of the test harness is inside the program.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "HarnessRetries.h"
#include "SystemInput.h"
#include "WindowHelpers.h"

namespace testing_harness {

// What a box or dialog shows: its caption, its texts and its buttons.
struct ShownBox {
    HWND wnd = nullptr;
    std::string caption;
    std::string text;  // every static text, one per line
    std::vector<std::string> buttons;

    std::string Describe() const;
};

// The text of another process's window or control (WM_GETTEXT).
std::string WindowTextOf(HWND wnd);
ShownBox DescribeShownBox(HWND box);
// The children of a window, all levels, in Z order.
std::vector<HWND> DescendantsOf(HWND parent);
// The first descendant of `parent` of class `className` (any when empty)
// whose text is `text`; null when none.
HWND FindDescendant(HWND parent, const std::string& className, const std::string& text);

// The document windows of the main window `frame` (its MDI client's
// children, without the titles of minimised ones), in Z order.
std::vector<HWND> DocumentWindowsOf(HWND frame);
// The number a document window has in the Window menu (1 the first), which
// follows its id.
int WindowMenuNumberOf(HWND documentWindow);

// The visible specification form of the active document inside `frame`
// (the form view made from a dialog template), or null.
HWND ShownForm(HWND frame);
// The controls of `form` that lie (partly) outside its client area left or
// right, described by id, text and screen rectangle; empty when all fit.
// Its panel frames count too, hidden as they are (the form paints them,
// with a shadow 3 pixels wide to their right).
std::vector<std::string> ControlsCutAtTheSides(HWND form);

// The texts the specification form of the active document shows: its
// labels, values and panel captions (the static and group-box controls of
// the visible form view inside `frame`), in Z order.
std::vector<std::string> ShownFormTexts(HWND frame);

// Whether `control` is a push button, which acts on the release.
bool IsPushButton(HWND control);
// The file name box of a common file dialog: the combo box of the
// Explorer-style dialog, or the older one's edit box; null when none shows.
HWND FileNameBox(HWND dialog);
// An edit box, or the edit box inside a combo box; null when there is none.
HWND EditBoxOf(HWND box);

class ProgramProcess {
public:
    // `exeName` beside this test program; its main window's title starts
    // with `titlePrefix`.
    ProgramProcess(std::string exeName, std::string titlePrefix);
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Starts the program and waits until its main window shows and its
    // splash window has gone, then until it answers; false (with the
    // reason) when it does not.
    bool Start(std::string* why);
    // The same without waiting for an answer: it returns the moment the
    // main window shows, for a person who types at once.
    bool StartUntilShown(std::string* why);
    bool Running() const;
    // The processor time the program has used so far, in milliseconds.
    ULONGLONG ProcessorMilliseconds() const;
    HWND Frame() const { return frame_; }
    std::string Title() const { return WindowTextOf(frame_); }
    DWORD ProcessId() const { return processId_; }

    // The program's visible top-level windows other than its main window.
    std::vector<HWND> OtherWindows() const;
    // Waits for a visible top-level window of the program whose caption is
    // `caption`; null after `timeoutMs`.
    HWND WaitForWindow(const std::string& caption, DWORD timeoutMs = 20000) const;
    // Waits until `done` holds, checking every 50 ms; false after the
    // timeout, or at once when the program has ended.
    template <class Condition>
    bool WaitFor(Condition done, DWORD timeoutMs = 20000) const {
        for (DWORD start = GetTickCount();;) {
            if (done()) return true;
            if (!Running() || GetTickCount() - start > timeoutMs) return false;
            Sleep(50);
        }
    }
    // Waits until `done` shows the effect of input just sent: `timeoutMs`,
    // and when it does not show by then, until the program has ended what
    // it was busy with (a command such as a run, which takes the input only
    // once it is done) and `timeoutMs` more. False when the effect still
    // does not show: only then may the input be sent again, as a person
    // does; sent again while still on its way, it would act twice (a
    // second Alt closes the menu the first one opened).
    template <class Condition>
    bool WaitForInputToAct(Condition done, DWORD timeoutMs = 3000) const {
        if (WaitFor(done, timeoutMs)) return true;
        return AnswersWithin(kBusyProgramMs) && WaitFor(done, timeoutMs);
    }
    // Whether the program's main window answers a message sent now within
    // `timeoutMs`: its thread has ended the message it was running.
    bool AnswersWithin(DWORD timeoutMs) const;
    // Waits until the program has ended the message it was running and
    // answered one sent now. Input and commands that a menu or a key posted
    // may still be on their way (the program answers a sent message before
    // it takes them): a step waits for what they show, not for this.
    void Settle() const;
    // Makes `wnd` (the main window by default) the foreground window; false
    // when it did not become it.
    bool BringToFront(HWND wnd = nullptr) const;
    // Whether `wnd` (the main window by default) is in front for the system
    // and active for its own thread: keys go to it, and clicks on it are
    // not taken as its activation.
    bool InFrontAndActive(HWND wnd = nullptr) const;
    // Why input sent to `wnd` (the main window by default) may not have
    // reached it: it was not in front and active when the input went
    // (`inFrontWhenSent`) or is no longer; "" when it was and is.
    std::string WhyInputMissed(bool inFrontWhenSent, HWND wnd = nullptr) const;
    // The window of the program that has the keyboard focus, or null.
    HWND FocusedWindow() const;
    // Why a click at the screen point `at` would not reach `control` now;
    // empty when it would: the control and its top-level window are
    // visible and enabled, that window is in front, and no other top-level
    // window covers the point.
    std::string WhyClickWouldMiss(HWND control, POINT at) const;
    // Waits until a click at `at` would reach `control`, bringing its
    // window to the front while it is enabled; "" once it would, else why
    // it still would not after `timeoutMs`. The point keeps its place on
    // the control should the control move meanwhile (its window laying
    // itself out): `at` is where that place is now.
    std::string WaitUntilClickable(HWND control, POINT& at, DWORD timeoutMs) const;
    // What a click on a push button came to.
    enum class PushOutcome {
        Clicked,  // shown pushed, and still pushed at the release
        Unseen,   // not shown pushed: the press, maybe still on its way, is left to act
        Dropped,  // shown pushed and no longer pushed at the release
        NotSent,  // the pointer did not get to the button (reported): no press
    };
    // A left click at `at` on a push button that can take it (see
    // WaitUntilClickable), its release sent only once the press has shown
    // the button pushed. A press the program took and then dropped before
    // the release is not sent again: the program took it.
    PushOutcome ClickPushButton(HWND button, POINT at) const;
    // Gives `control` the keyboard focus with a click (once it can take
    // one) unless it, or its child (the edit box of a combo box), has it;
    // "" once it has it, else why not.
    std::string FocusWithClick(HWND control) const;
    // Replaces the text of an edit box as a person does: the box focused,
    // its old text selected from its end to its start (checked), `text`
    // typed, and the box read back until it shows `shown` (the typed text
    // unless a key filter changes it). Keys lost on the way (the selection
    // not made, the box showing neither) go again by the input rule
    // (InputRetry.h), counted as `kind`; a box that shows the text as typed
    // took every key. "" once the box shows `shown`, else what went wrong
    // and what the box shows.
    std::string TypeOver(HWND edit, const std::string& text, const std::string& shown,
                         RetryKind kind = RetryKind::TypedText) const;
    // Types `path` over the file name of the open file dialog `dialog`
    // (TypeOver, a retry counted as a file name's), then Enter; the dialog
    // may stay (to ask, or to refuse). "" once Enter went, else why the name
    // could not be typed (no Enter).
    std::string EnterFileName(HWND dialog, const std::string& path) const;

    // Opens menu-bar pop-ups and chooses items by their underlined letters,
    // e.g. "fo" for File > Open; the main window comes to the front first.
    // Each letter waits until the pop-ups have opened or closed. False when
    // the main window did not come to the front, a pop-up did not open, a
    // letter did nothing (the menus are then left) or the pop-ups did not
    // close on the last letter. `closedByItsKey`, when given, tells whether
    // the program took the last letter: the pop-ups showed, the main window
    // in front and active, when it went, and closed after it with the main
    // window still so (a late focus event from the display closes them too,
    // taking the activation away; the letter then goes nowhere).
    bool Menu(const std::string& letters, bool* closedByItsKey = nullptr) const;
    // Opens a menu-bar pop-up by its letter and chooses its item `index`
    // (0 the first, separators not counted) with the arrow keys, for items
    // without an underlined letter.
    bool MenuItem(char letter, int index) const;
    // Opens the menu-bar pop-up with this letter (Alt and the letter, once
    // the main window is in front and active) and leaves it shown; false
    // when it did not open. Keys that went while the main window was not in
    // front and active go again, counted as a retry; keys it took without
    // a pop-up are a failure.
    bool OpenMenuBarPopup(char letter) const;
    // The pop-up menu opened last, or null.
    HWND NewestMenu() const;
    // Closes every shown pop-up and leaves the menu bar, by Escape.
    void LeaveMenus() const;
    // Whether a pop-up menu of the program shows; how many do.
    bool MenuShown() const;
    size_t ShownMenuCount() const;
    // Takes the pointer off the shown pop-up menus, so that the keys sent
    // next count from no highlighted item. A menu that comes up under the
    // pointer highlights the item there once the program sees the pointer,
    // which may be after the first keys: the program is waited for until it
    // has seen where the pointer was, and the move goes in turn with the
    // input that follows.
    void MovePointerOffMenus() const;
    // Highlights item `place` (0 the first, separators not counted) of the
    // pop-up menu opened last, by Home and then the down arrow, each key
    // checked on the screen to have moved the highlight before the next.
    // A highlight lost on the way (a pointer move the program took late)
    // starts the walk again, counted as a retry. False when the item could
    // not be highlighted.
    bool HighlightMenuItem(int place) const;

    // Waits for the program to end; its exit code, or STILL_ACTIVE after
    // the timeout.
    DWORD WaitForExit(DWORD timeoutMs);
    void Kill();

private:
    HWND FindFrame() const;
    bool WaitForMenuToClose() const;

    std::string exeName_;
    std::string titlePrefix_;
    PROCESS_INFORMATION process_ = {};
    DWORD processId_ = 0;
    HWND frame_ = nullptr;
};

// The screen as a person sees it now (the display's root window), or the
// part of it in `area` that lies on the screen.
Pixels CaptureScreen(const RECT* area = nullptr);
// The highlighted item's band in a shown pop-up menu, read from the screen:
// its top and bottom in screen coordinates; false when no item shows
// highlighted.
bool MenuHighlightBand(HWND menu, LONG& top, LONG& bottom);
// Saves the screen as a PNG beside the test program, for a person to look
// at; returns its path.
std::string SaveScreen(const std::string& name);

}  // namespace testing_harness
