// The input log of a random walk: every key, button and pointer move the
// walk sends and every window it brings to the front, under the action (and
// the action's seed) that sent it, and the checks the walk made. A log
// replays exactly: the replay re-sends the logged input in order, each once
// the program has taken what came before and shows the window that had the
// input then, so it follows even where the walk's choices depended on timing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "SystemInput.h"

namespace testing_harness {

class WalkLog : public InputObserver {
public:
    WalkLog() = default;
    ~WalkLog() override;
    WalkLog(const WalkLog&) = delete;
    WalkLog& operator=(const WalkLog&) = delete;

    // Starts a log at `path` (a Windows path); false when the file cannot
    // be written.
    bool Open(const std::string& path);
    // A setting of the walk the replay needs ("program", "scratch", ...),
    // written before the first action.
    void Setting(const std::string& key, const std::string& value);
    void Close();
    const std::string& Path() const { return path_; }

    // A new action: its number in the walk, its seed, whether it may bring
    // a question or message box ("may-ask") or none ("quiet"), and what it is.
    void Action(int number, uint64_t seed, bool mayAsk, const std::string& what);
    // A line about what the walk saw or decided ("note ..."), and a check
    // the replay makes again ("check same-file <a> <b>").
    void Note(const std::string& text);
    void SameFileCheck(const std::string& first, const std::string& second);
    // The actions logged so far, one line each, for a report.
    const std::vector<std::string>& ActionLines() const { return actions_; }

    void KeyEvent(WORD vk, bool up) override;
    void MouseButtons(DWORD flags) override;
    void PointerMoved(POINT at) override;
    void ForegroundSet(HWND wnd) override;

private:
    void Input(const std::string& what);

    FILE* file_ = nullptr;
    std::string path_;
    DWORD last_ = 0;
    std::vector<std::string> actions_;
};

// One line of a log as the replay reads it.
struct WalkLogLine {
    enum Kind { Setting, Action, Key, Buttons, Pointer, Front, SameFile, Other } kind = Other;
    DWORD delayMs = 0;      // since the input before
    std::string foreground; // the caption of the window that had the input
    WORD vk = 0;
    bool up = false;
    DWORD flags = 0;
    POINT at = {};
    std::string caption;     // Front: the window brought to the front
    std::string key;         // Setting
    std::string text;        // Setting: its value; Action: the line; SameFile: the first file
    std::string second;      // SameFile: the second file
    bool mayAsk = false;     // Action
};

// Reads one line of a log; Other for lines the replay does not use.
WalkLogLine ParseWalkLogLine(const std::string& line);

}  // namespace testing_harness
