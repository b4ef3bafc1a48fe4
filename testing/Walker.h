// The walker behind RandomWalk.h, shared by its two sources: the runs of
// the program with their checks, the input, the replay and the summary
// (RandomWalk.cpp), and the actions (WalkActions.cpp).
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ProgramProcess.h"
#include "WalkLog.h"
#include "WalkValues.h"
#include "WalkedProgram.h"

namespace testing_harness {

// What the walk program was asked (RunWalkProgram).
struct WalkOptions {
    double minutes = 3;
    uint64_t seed = 1;
    std::string logDir;
    std::string replay;
    bool print = true;
    bool keepLogs = false;
};

enum FaultKind {
    kEnded,
    kUnexpectedBox,
    kHang,
    kRoundTrip,
    kStuckDialog,
    kReplacedUnasked,
    kInputNotGiven,  // input the harness could not give (SystemInput.h)
    kFaultKinds
};
extern const char* const kFaultNames[kFaultKinds];

// A fault the walk found, with what a person needs to see it again.
struct Fault {
    FaultKind kind;
    std::string what;
    int action;            // its number in its run
    uint64_t episodeSeed;  // the run's seed
    std::string log;       // the run's log, which replays it
    std::vector<std::string> actions;  // the run's actions up to the fault
};

// The bytes of a file, empty when it cannot be read; whether it exists.
std::string FileBytes(const std::string& path);
bool FileExists(const std::string& path);
// How a document saved again after reopening differs from the one saved
// first, as a person would see it; empty when it does not. The files carry
// six decimals, so a computed value (an iterator's best, a metric entry
// kept in inches) is stored rounded, and what a run computes from it after
// reopening may differ in the seventh digit: numbers that agree to five
// digits, or to the file's last decimal, are the same; in a table of
// results (rows of numbers alike, led by the same rising rpm, time or
// distance) five digits of their column's largest value; all else must match.
// Otherwise the first line that differs, both shown, for a report.
std::string DocumentDifference(const std::string& saved, const std::string& savedAgain);

// Marks the actions that end the program, so that a replay expects the end.
extern const char kExitMark[];
std::string ExitMark(const WalkCommand& command);

// Walks a program (or replays a log) and keeps the counts of what it found.
class Walker {
public:
    Walker(const WalkedProgram& program, const WalkOptions& options);
    ~Walker();

    void Walk();
    // Re-sends the input of a log and makes the checks of a walk.
    void Replay(const std::string& logPath);
    void PrintSummary() const;
    bool Clean() const { return faults_.empty(); }

private:
    // One run of the program, from its start to a fault, its exit or the
    // end of its actions.
    void Episode(uint64_t seed, DWORD deadline);
    bool StartProgram(std::string* why);
    void PrepareScratch();
    void EndEpisode();

    // The actions, each chosen with the generator of its own seed.
    void Act(Rng& rng);
    void Begin(BoxPolicy boxes, const std::string& what);
    void OpenSample();
    void ActInMainWindow(Rng& rng);
    void ActInDialog(HWND dialog, Rng& rng);
    void ChooseMenuCommand(Rng& rng);
    void PressAccelerator(Rng& rng);
    void ClickToolbarButton(Rng& rng);
    void OpenFieldEditor(Rng& rng);
    void ClickFormButton(Rng& rng);
    void ClickTab(Rng& rng);
    void UseGraphMenu(Rng& rng);
    void ClickPreviewButton(Rng& rng);
    void MoveToolbar(Rng& rng);
    void CloseWindowByItsBox(Rng& rng);
    void SaveReopenAndCompare(Rng& rng);
    void AnswerMessageBox(HWND box, Rng& rng);
    void AnswerFileDialog(HWND dialog, Rng& rng);
    void AnswerPrintDialog(HWND dialog, Rng& rng);
    void UseFieldEditor(HWND editor, Rng& rng);
    void UseDialogControl(HWND dialog, Rng& rng);
    void CloseDialog(HWND dialog);

    // Input, as a person gives it.
    bool Menu(const std::string& keys);
    void TypeInto(HWND edit, const std::string& text);
    // Enters `path` as the file dialog's file name (ProgramProcess::
    // EnterFileName); false, with the reason in the log, when the name box
    // would not show it (the dialog is then left open).
    bool TypePathIntoFileDialog(HWND dialog, const std::string& path);
    // After a save dialog was given `path`, which exists: the dialog must
    // ask whether to replace it (the walk answers the question as its next
    // action); one that closes without asking counts.
    void ExpectReplaceQuestion(HWND dialog, const std::string& path);
    // Window > New Window on the document `name`, then its window `closed`
    // (1 the first) closed by the Window menu and Ctrl+F4; false when a
    // step did not take.
    bool NewWindowThenCloseOne(const std::string& name, int closed);
    void ChooseFromPopupMenu(Rng& rng);
    void ClickControl(HWND control);
    void Front(HWND wnd);
    void ReplayInput(const WalkLogLine& line);
    void SaveScreenAfterAction();

    // The checks after each action; false when the episode ends.
    bool Check();
    // Whether the main window answers a message (kHangLimitMs); if not,
    // how it failed.
    bool MainWindowAnswers(std::string* why);
    void JudgeBoxes();
    void Count(FaultKind kind, const std::string& what);
    void Settle();

    std::string NewScratchFile(const std::string& stem, const std::string& extension);
    std::string ScratchFileToOpen(const std::string& extension, Rng& rng);
    // A scratch file of `extension` that a document of another window than
    // the active one holds (its name in that window's title), or empty.
    std::string ScratchFileOfAnotherWindow(const std::string& extension, Rng& rng);
    bool PrintingAllowed() const;
    void RemovePrintedFiles();

    const WalkedProgram& program_;
    WalkOptions options_;
    std::unique_ptr<ProgramProcess> process_;
    WalkLog log_;
    std::string logDir_;
    std::string scratch_;
    std::string tag_;
    uint64_t episodeSeed_ = 0;
    int actionNumber_ = 0;
    uint64_t actionSeed_ = 0;
    BoxPolicy policy_ = BoxPolicy::MayAsk;
    BoxPolicy previousPolicy_ = BoxPolicy::MayAsk;
    DWORD previousEnded_ = 0;
    bool exitChosen_ = false;
    bool episodeOver_ = false;
    bool faultInEpisode_ = false;
    bool assertionShown_ = false;
    std::vector<HWND> judgedBoxes_;
    HWND lastDialog_ = nullptr;
    int actionsInDialog_ = 0;
    int scratchFiles_ = 0;

    int counts_[kFaultKinds] = {};
    // The walker that input failures are counted for.
    static Walker* walking_;
    int actions_ = 0;
    int episodes_ = 0;
    DWORD started_ = 0;
    DWORD walked_ = 0;
    std::vector<Fault> faults_;
    // How many actions were taken in each dialog, by its caption: what the
    // walk reached.
    std::map<std::string, int> dialogsUsed_;
};

}  // namespace testing_harness
