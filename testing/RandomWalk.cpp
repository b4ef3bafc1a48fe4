#include "RandomWalk.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "HostCommand.h"
#include "ProgramDriver.h"
#include "ProgramSettings.h"
#include "WalkLog.h"
#include "WalkScene.h"
#include "WalkValues.h"
#include "WindowHelpers.h"

namespace testing_harness {

namespace {

// A run of the program ends after this many actions, and starts afresh
// with the sample opened again.
const int kActionsPerEpisode = 200;
// How long after an action that may ask a box that comes late is still its.
const DWORD kLateBoxMs = 5000;
// After this many actions in one dialog the walk closes it.
const int kActionsPerDialog = 30;
// How long a dialog may take to close (a sweep to stop) before it counts.
const DWORD kDialogCloseLimitMs = 180000;

enum FaultKind { kEnded, kUnexpectedBox, kHang, kRoundTrip, kStuckDialog, kKnown, kFaultKinds };
const char* const kFaultNames[kFaultKinds] = {"ended",          "unexpected boxes",     "hangs",
                                              "round-trip differences", "dialogs not closed", "known faults"};

struct Options {
    double minutes = 3;
    uint64_t seed = 1;
    std::string logDir;
    std::string replay;
    bool print = true;
    bool keepLogs = false;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--no-print") {
            options.print = false;
            continue;
        }
        if (arg == "--keep-logs") {
            options.keepLogs = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (arg == "--minutes") options.minutes = std::atof(value.c_str());
        else if (arg == "--seed") options.seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (arg == "--log-dir") options.logDir = value;
        else if (arg == "--replay") options.replay = value;
        else return false;
    }
    return options.minutes > 0;
}

std::string Hex(uint64_t value) {
    char text[24];
    snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The files of `folder` whose names match `pattern`, by name.
std::vector<std::string> FilesIn(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> files;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\" + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return files;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(folder + "\\" + found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(files.begin(), files.end());
    return files;
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The first line at which two texts differ, both shown, for a report.
std::string FirstDifference(const std::string& first, const std::string& second) {
    size_t line = 1, start = 0;
    for (size_t i = 0; i < first.size() && i < second.size() && first[i] == second[i]; ++i)
        if (first[i] == '\n') ++line, start = i + 1;
    const auto lineAt = [&](const std::string& text) {
        const size_t end = text.find('\n', start);
        return start >= text.size() ? std::string("(end of file)") : text.substr(start, end - start);
    };
    return "line " + std::to_string(line) + ": \"" + lineAt(first) + "\" then \"" + lineAt(second) + "\"";
}

// Marks the actions that end the program, so that a replay expects the end.
const char kExitMark[] = " [ends the program]";
std::string ExitMark(const WalkCommand& command) { return command.exits ? kExitMark : ""; }

struct Fault {
    FaultKind kind;
    std::string what;
    int action;
    std::string actionLine;
    uint64_t episodeSeed;
    std::string log;
    std::vector<std::string> actions;  // the episode's actions up to the fault
};

class Walker {
public:
    Walker(const WalkedProgram& program, const Options& options);
    ~Walker() { ObserveInput(nullptr); }

    void Walk();
    // Re-sends the input of a log and makes the checks of a walk.
    void Replay(const std::string& logPath);
    void PrintSummary() const;
    bool Clean() const { return faults_.empty() && counts_[kKnown] == 0; }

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
    void ActInMenu(Rng& rng);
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
    void SaveReopenAndCompare();
    void AnswerMessageBox(HWND box, Rng& rng);
    void AnswerFileDialog(HWND dialog, Rng& rng);
    void AnswerPrintDialog(HWND dialog, Rng& rng);
    void UseFieldEditor(HWND editor, Rng& rng);
    void UseDialogControl(HWND dialog, Rng& rng);
    void CloseDialog(HWND dialog);

    // Input, as a person gives it.
    bool Menu(const std::string& keys);
    void TypeInto(HWND edit, const std::string& text);
    bool TypePathIntoFileDialog(HWND dialog, const std::string& path);
    void ChooseFromPopupMenu(Rng& rng);
    void ClickControl(HWND control);
    void Front(HWND wnd);
    void ReplayInput(const WalkLogLine& line);
    void SaveScreenAfterAction();

    // The checks after each action; false when the episode ends.
    bool Check();
    void JudgeBoxes();
    void Count(FaultKind kind, const std::string& what);
    void Settle();

    std::string NewScratchFile(const std::string& stem, const std::string& extension);
    std::string ScratchFileToOpen(const std::string& extension, Rng& rng);
    bool PrintingAllowed() const;
    void RemovePrintedFiles();

    const WalkedProgram& program_;
    Options options_;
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
    int actions_ = 0;
    int episodes_ = 0;
    DWORD started_ = 0;
    DWORD walked_ = 0;
    std::vector<Fault> faults_;
    std::vector<std::string> knownSeen_;
};

Walker::Walker(const WalkedProgram& program, const Options& options) : program_(program), options_(options) {
    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder = self;
    folder.erase(folder.find_last_of('\\'));
    logDir_ = options.logDir.empty() ? folder + "\\walk-" + Lower(program.name) : options.logDir;
    CreateDirectoryA(logDir_.c_str(), nullptr);
    ObserveInput(&log_);
}

// ---------------------------------------------------------------------------
// Episodes

void Walker::Walk() {
    started_ = GetTickCount();
    const DWORD deadline = started_ + static_cast<DWORD>(options_.minutes * 60000);
    // Each program walks other runs for the same seed, so that their tags,
    // and so their scratch folders, differ.
    uint64_t programSeed = options_.seed;
    for (char c : program_.name) programSeed = Mix(programSeed, static_cast<unsigned char>(c));
    for (uint64_t episode = 0; static_cast<LONG>(deadline - GetTickCount()) > 0; ++episode)
        Episode(Mix(programSeed, episode), deadline);
    walked_ = GetTickCount() - started_;
}

void Walker::PrepareScratch() {
    // Every folder of the path, the ones before the last too.
    for (size_t at = scratch_.find('\\', 3); at != std::string::npos; at = scratch_.find('\\', at + 1))
        CreateDirectoryA(scratch_.substr(0, at).c_str(), nullptr);
    CreateDirectoryA(scratch_.c_str(), nullptr);
    // A replay finds the folder as the walk left it: empty it first.
    for (const std::string& file : FilesIn(scratch_, "*")) DeleteFileA(file.c_str());
    for (const std::string& data : program_.dataFiles) {
        const std::string name = data.substr(data.find_last_of("/\\") + 1);
        std::ofstream(scratch_ + "\\" + tag_ + "-" + name, std::ios::binary) << FileBytes(data);
    }
    scratchFiles_ = 0;
}

bool Walker::StartProgram(std::string* why) {
    // Every run meets the program as a first start does.
    ProgramSettings(program_.name).Forget();
    process_ = std::make_unique<ProgramProcess>(program_.name + ".exe", program_.name);
    judgedBoxes_.clear();
    exitChosen_ = episodeOver_ = faultInEpisode_ = assertionShown_ = false;
    lastDialog_ = nullptr;
    actionsInDialog_ = 0;
    return process_->Start(why);
}

void Walker::Episode(uint64_t seed, DWORD deadline) {
    episodeSeed_ = seed;
    ++episodes_;
    // Short names: the walk types them into file dialogs. The tag is in
    // every name, and so in every document's title and print job.
    tag_ = Hex(seed).substr(8);
    scratch_ = "C:\\walk\\" + tag_;
    PrepareScratch();
    const std::string logPath = logDir_ + "\\" + Lower(program_.name) + "-" + Hex(seed) + ".log";
    if (!log_.Open(logPath)) {
        fprintf(stderr, "walk: the log %s cannot be written\n", logPath.c_str());
        return;
    }
    log_.Setting("program", program_.name);
    log_.Setting("seed", Hex(seed));
    log_.Setting("scratch", scratch_);
    log_.Setting("tag", tag_);
    actionNumber_ = 0;
    actionSeed_ = seed;
    Begin(BoxPolicy::MayAsk, "start " + program_.name + ".exe");
    std::string why;
    if (!StartProgram(&why)) {
        Count(kEnded, "the program did not start: " + why);
        EndEpisode();
        return;
    }
    OpenSample();
    for (int action = 1; Check() && action <= kActionsPerEpisode && static_cast<LONG>(deadline - GetTickCount()) > 0;
         ++action) {
        actionNumber_ = action;
        actionSeed_ = Mix(seed, static_cast<uint64_t>(action));
        Rng rng(actionSeed_);
        Act(rng);
    }
    EndEpisode();
}

void Walker::EndEpisode() {
    if (process_ && process_->Running()) process_->Kill();
    process_.reset();
    log_.Close();
    RemovePrintedFiles();
    // The log and the scratch files of a clean run are of no further use.
    if (!faultInEpisode_ && !options_.keepLogs) {
        DeleteFileA(log_.Path().c_str());
        for (const std::string& file : FilesIn(scratch_, "*")) DeleteFileA(file.c_str());
        RemoveDirectoryA(scratch_.c_str());
    }
}

// ---------------------------------------------------------------------------
// Checks

void Walker::Begin(BoxPolicy boxes, const std::string& what) {
    previousPolicy_ = policy_;
    previousEnded_ = GetTickCount();
    policy_ = boxes;
    ++actions_;
    log_.Action(actionNumber_, actionSeed_, boxes == BoxPolicy::MayAsk, what);
}

void Walker::Count(FaultKind kind, const std::string& what) {
    ++counts_[kind];
    faultInEpisode_ = true;
    episodeOver_ = true;
    log_.Note(std::string("FAULT (") + kFaultNames[kind] + "): " + what);
    const std::string picture = log_.Path().substr(0, log_.Path().size() - 4) + ".png";
    if (kind != kEnded) CaptureScreen().SavePng(picture);
    if (kind == kKnown) {
        if (std::find(knownSeen_.begin(), knownSeen_.end(), what) == knownSeen_.end()) knownSeen_.push_back(what);
        return;
    }
    const std::vector<std::string>& lines = log_.ActionLines();
    faults_.push_back({kind, what, actionNumber_, lines.empty() ? "" : lines.back(), episodeSeed_, log_.Path(),
                       lines});
}

void Walker::Settle() {
    if (!process_ || !process_->Running()) return;
    // Twice, a moment apart: what the first input brought (a dialog, a
    // box) may post more work.
    process_->Settle();
    Sleep(100);
    process_->Settle();
}

void Walker::JudgeBoxes() {
    for (HWND wnd : process_->OtherWindows()) {
        if (!IsMessageBoxWindow(wnd)) continue;
        if (std::find(judgedBoxes_.begin(), judgedBoxes_.end(), wnd) != judgedBoxes_.end()) continue;
        const ShownBox box = DescribeShownBox(wnd);
        // A box of another text in a reused window is a new box.
        judgedBoxes_.push_back(wnd);
        // A box can come some time after the action that brought it (a
        // printer's list filled, a file read): one that may ask counts for
        // the quiet action after it for a while.
        const bool askedJustBefore =
            previousPolicy_ == BoxPolicy::MayAsk && GetTickCount() - previousEnded_ < kLateBoxMs;
        const BoxVerdict verdict =
            JudgeBox(box, program_.name, askedJustBefore ? BoxPolicy::MayAsk : policy_);
        log_.Note("box " + box.Describe() + ": " + BoxVerdictName(verdict));
        if (verdict == BoxVerdict::Assertion) {
            assertionShown_ = true;
            for (const KnownFault& known : program_.knownFaults) {
                if (box.text.find(std::string("File: ") + known.module + " ") != std::string::npos &&
                    box.text.find("Line#: " + std::to_string(known.line) + " ") != std::string::npos) {
                    Count(kKnown, known.name);
                    return;
                }
            }
        }
        if (verdict != BoxVerdict::Expected) {
            std::string text = box.Describe();
            std::replace(text.begin(), text.end(), '\n', ' ');
            Count(kUnexpectedBox, text);
            return;
        }
    }
}

bool Walker::Check() {
    if (episodeOver_) return false;
    if (!process_->Running()) {
        const DWORD code = process_->WaitForExit(0);
        if (exitChosen_ && code == 0) {
            log_.Note("the program ended as asked");
        } else if (!assertionShown_) {
            Count(kEnded, "the program ended with exit code " + std::to_string(code));
        }
        episodeOver_ = true;
        return false;
    }
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutA(process_->Frame(), WM_NULL, 0, 0, SMTO_NORMAL, kHangLimitMs, &ignored) &&
        process_->Running() && IsWindow(process_->Frame())) {
        Count(kHang, "the main window did not answer within " + std::to_string(kHangLimitMs / 1000) + " s");
        return false;
    }
    JudgeBoxes();
    return !episodeOver_;
}

// ---------------------------------------------------------------------------
// Input

void Walker::Front(HWND wnd) {
    process_->BringToFront(wnd);
}

bool Walker::Menu(const std::string& keys) {
    HWND frame = process_->Frame();
    Front(frame);
    Settle();
    if (keys.empty()) return false;
    TapChord({VK_MENU}, KeyOfCharacter(keys[0]));
    if (!process_->WaitFor([&] { return process_->MenuShown(); }, 2000)) {
        // Alt alone may have entered the menu bar: leave it.
        TapKey(VK_ESCAPE);
        log_.Note("no pop-up opened");
        Settle();
        return false;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        const size_t shown = process_->ShownMenuCount();
        if (keys[i] == '#') {
            const int item = std::atoi(keys.c_str() + i + 1);
            while (i + 1 < keys.size() && std::isdigit(static_cast<unsigned char>(keys[i + 1]))) ++i;
            for (int down = 0; down < item; ++down) TapKey(VK_DOWN);
            TapKey(VK_RETURN);
        } else {
            TapKey(KeyOfCharacter(keys[i]));
        }
        process_->WaitFor([&] { return process_->ShownMenuCount() != shown; }, 2000);
    }
    // A letter that no item has, or a greyed item, leaves the menu open.
    const bool chosen = process_->WaitFor([&] { return !process_->MenuShown(); }, 3000);
    for (int escape = 0; escape < 4 && process_->MenuShown(); ++escape) TapKey(VK_ESCAPE);
    if (!chosen) log_.Note("the menu stayed open: nothing chosen");
    Settle();
    return chosen;
}

void Walker::ClickControl(HWND control) {
    // A window seen a moment ago may have gone (a progress box that closed):
    // its last place on the screen belongs to another window now.
    if (!IsWindow(control) || !IsWindowVisible(control)) {
        log_.Note("the window to click has gone");
        return;
    }
    ClickWindow(control);
}

void Walker::TypeInto(HWND edit, const std::string& text) {
    const bool multiLine = (GetWindowLongPtrA(edit, GWL_STYLE) & ES_MULTILINE) != 0;
    if (multiLine) {
        TapChord({VK_CONTROL}, VK_HOME);
        TapChord({VK_CONTROL, VK_SHIFT}, VK_END);
    } else {
        TapKey(VK_END);
        TapChord({VK_SHIFT}, VK_HOME);
    }
    TypeKeys(text);
}

bool Walker::TypePathIntoFileDialog(HWND dialog, const std::string& path) {
    HWND nameBox = FileNameBox(dialog);
    Front(dialog);
    // A key can be lost on a loaded machine: the box is read back and typed
    // again, after Alt+N, its label's key.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0) TapChord({VK_MENU}, 'N');
        TapKey(VK_END);
        TapChord({VK_SHIFT}, VK_HOME);
        TypeKeys(path);
        if (process_->WaitFor([&] { return nameBox == nullptr || WindowTextOf(nameBox) == path; }, 3000)) break;
    }
    TapKey(VK_RETURN);
    Settle();
    return true;
}

void Walker::ChooseFromPopupMenu(Rng& rng) {
    if (!process_->WaitFor([&] { return process_->MenuShown(); }, 2000)) return;
    if (rng.Chance(15)) {
        TapKey(VK_ESCAPE);
    } else {
        // Down to an item, into its sub-menu when it has one, and Enter.
        const int downs = rng.Below(12);
        for (int i = 0; i < downs; ++i) TapKey(VK_DOWN);
        if (rng.Chance(30)) {
            TapKey(VK_RIGHT);
            const int more = rng.Below(8);
            for (int i = 0; i < more; ++i) TapKey(VK_DOWN);
        }
        TapKey(VK_RETURN);
    }
    process_->WaitFor([&] { return !process_->MenuShown(); }, 3000);
    for (int escape = 0; escape < 4 && process_->MenuShown(); ++escape) TapKey(VK_ESCAPE);
    Settle();
}

// ---------------------------------------------------------------------------
// Actions

void Walker::OpenSample() {
    const std::string& data = program_.dataFiles.front();
    const std::string sample = scratch_ + "\\" + tag_ + "-" + data.substr(data.find_last_of("/\\") + 1);
    Begin(BoxPolicy::Quiet, "File > Open of the sample " + sample);
    if (!Menu("fo")) return;
    HWND dialog = process_->WaitForWindow("Open", 20000);
    if (dialog == nullptr) {
        log_.Note("no Open dialog");
        return;
    }
    Settle();
    TypePathIntoFileDialog(dialog, sample);
    const std::string name = sample.substr(sample.find_last_of('\\') + 1);
    if (!process_->WaitFor([&] { return process_->Title().find(name) != std::string::npos; }, 20000))
        log_.Note("the sample's name is not in the title");
}

void Walker::Act(Rng& rng) {
    if (process_->MenuShown()) {
        Begin(BoxPolicy::MayAsk, "a menu is open: choose from it");
        ChooseFromPopupMenu(rng);
        return;
    }
    HWND dialog = ActiveDialogOf(*process_);
    if (dialog == nullptr) {
        lastDialog_ = nullptr;
        actionsInDialog_ = 0;
        ActInMainWindow(rng);
        return;
    }
    actionsInDialog_ = dialog == lastDialog_ ? actionsInDialog_ + 1 : 0;
    lastDialog_ = dialog;
    if (actionsInDialog_ >= kActionsPerDialog) {
        CloseDialog(dialog);
        return;
    }
    ActInDialog(dialog, rng);
}

void Walker::ActInMainWindow(Rng& rng) {
    // The boxes and dialogs an exit brought are behind.
    exitChosen_ = false;
    const MainWindowScene scene = LookAtMainWindow(*process_);
    // How often each kind of action is taken, by what the window shows.
    enum { kMenu, kAccelerator, kToolbar, kField, kFormButton, kTab, kGraphMenu, kPreview, kRoundTrip, kMoveBar,
           kCloseBox, kKinds };
    int weights[kKinds] = {};
    weights[kMenu] = 34;
    weights[kAccelerator] = 6;
    weights[kToolbar] = scene.toolbar != nullptr ? 8 : 0;
    weights[kField] = scene.fields.empty() ? 0 : 16;
    weights[kFormButton] = scene.formButtons.empty() ? 0 : 4;
    weights[kTab] = scene.tabStrips.empty() ? 0 : 8;
    weights[kGraphMenu] = scene.charts.empty() ? 0 : 6;
    weights[kPreview] = scene.previewButtons.empty() ? 0 : 40;
    weights[kRoundTrip] = scene.activeChild != nullptr && scene.previewButtons.empty() ? 3 : 0;
    weights[kMoveBar] = scene.toolbar != nullptr ? 2 : 0;
    // The main window's close box ends the program: it is taken seldom.
    weights[kCloseBox] = scene.closeBoxes.size() > 1 ? 3 : 1;
    switch (rng.Weighted(weights, kKinds)) {
        case kMenu: ChooseMenuCommand(rng); break;
        case kAccelerator: PressAccelerator(rng); break;
        case kToolbar: ClickToolbarButton(rng); break;
        case kField: OpenFieldEditor(rng); break;
        case kFormButton: ClickFormButton(rng); break;
        case kTab: ClickTab(rng); break;
        case kGraphMenu: UseGraphMenu(rng); break;
        case kPreview: ClickPreviewButton(rng); break;
        case kRoundTrip: SaveReopenAndCompare(); break;
        case kMoveBar: MoveToolbar(rng); break;
        case kCloseBox: CloseWindowByItsBox(rng); break;
    }
}

void Walker::ChooseMenuCommand(Rng& rng) {
    const bool document = LookAtMainWindow(*process_).activeChild != nullptr;
    std::vector<const WalkCommand*> commands;
    std::vector<int> weights;
    for (const WalkCommand& command : program_.menuCommands) {
        if (!document && !command.withoutDocument) continue;
        commands.push_back(&command);
        weights.push_back(command.weight);
    }
    if (commands.empty()) return;
    const WalkCommand& command = *commands[rng.Weighted(weights.data(), static_cast<int>(weights.size()))];
    Begin(command.boxes, std::string("menu ") + command.name + " (Alt+" + command.keys + ")" + ExitMark(command));
    exitChosen_ = command.exits;
    Menu(command.keys);
}

void Walker::PressAccelerator(Rng& rng) {
    std::vector<int> weights;
    for (const WalkCommand& command : program_.accelerators) weights.push_back(command.weight);
    if (weights.empty()) return;
    const WalkCommand& command =
        program_.accelerators[rng.Weighted(weights.data(), static_cast<int>(weights.size()))];
    Begin(command.boxes, std::string("accelerator ") + command.name + " (" + command.keys + ")" + ExitMark(command));
    exitChosen_ = command.exits;
    const KeyChord chord = ParseKeyChord(command.keys);
    Front(process_->Frame());
    TapChord(chord.modifiers, chord.key);
    Settle();
}

void Walker::ClickToolbarButton(Rng& rng) {
    const MainWindowScene scene = LookAtMainWindow(*process_);
    const std::vector<ToolbarButton> buttons = ToolbarButtonsOf(scene.toolbar, program_.toolbarButtons);
    if (buttons.empty()) return;
    const ToolbarButton& button = buttons[rng.Below(static_cast<int>(buttons.size()))];
    Begin(button.command->boxes, std::string("toolbar button ") + button.command->name + ExitMark(*button.command));
    exitChosen_ = button.command->exits;
    Front(GetAncestor(scene.toolbar, GA_ROOT));
    ClickScreen(button.at);
    Settle();
}

void Walker::OpenFieldEditor(Rng& rng) {
    const MainWindowScene scene = LookAtMainWindow(*process_);
    HWND field = scene.fields[rng.Below(static_cast<int>(scene.fields.size()))];
    Begin(BoxPolicy::MayAsk, "the form's field " + std::to_string(GetDlgCtrlID(field)) + " \"" +
                                 WindowTextOf(field) + "\": pointer over it, then Enter");
    Front(process_->Frame());
    const auto focused = [&] { return process_->FocusedWindow() == field; };
    PointAt(field);
    if (!process_->WaitFor(focused, 2000)) ClickControl(field);
    if (!process_->WaitFor(focused, 2000)) {
        log_.Note("the field did not take the focus");
        return;
    }
    // Enter opens the editor; a click on the focused field does too.
    if (rng.Chance(80)) TapKey(VK_RETURN);
    else ClickControl(field);
    process_->WaitFor([&] { return ActiveDialogOf(*process_) != nullptr; }, 3000);
    Settle();
}

void Walker::ClickFormButton(Rng& rng) {
    const MainWindowScene scene = LookAtMainWindow(*process_);
    HWND button = scene.formButtons[rng.Below(static_cast<int>(scene.formButtons.size()))];
    Begin(BoxPolicy::MayAsk, "the form's button \"" + WindowTextOf(button) + "\"");
    Front(process_->Frame());
    ClickControl(button);
    Settle();
}

void Walker::ClickTab(Rng& rng) {
    const MainWindowScene scene = LookAtMainWindow(*process_);
    HWND strip = scene.tabStrips[rng.Below(static_cast<int>(scene.tabStrips.size()))];
    RECT at;
    GetWindowRect(strip, &at);
    // The tabs start after the strip's four square scroll buttons.
    const int height = at.bottom - at.top;
    const int first = at.left + 4 * (height + 1) + 3;
    const int x = first + rng.Below(std::max(1, std::min<int>(at.right - first, 360)));
    Begin(BoxPolicy::Quiet, "a click on a tab strip at x " + std::to_string(x));
    Front(process_->Frame());
    ClickScreen({x, (at.top + at.bottom) / 2});
    Settle();
}

void Walker::UseGraphMenu(Rng& rng) {
    const MainWindowScene scene = LookAtMainWindow(*process_);
    HWND chart = scene.charts[rng.Below(static_cast<int>(scene.charts.size()))];
    RECT at;
    GetWindowRect(chart, &at);
    const POINT point = {at.left + 10 + rng.Below(std::max(1, static_cast<int>(at.right - at.left - 20))),
                         at.top + 10 + rng.Below(std::max(1, static_cast<int>(at.bottom - at.top - 20)))};
    Begin(BoxPolicy::MayAsk, "a right click on a graph, then its menu");
    Front(process_->Frame());
    SetPointer(point);
    SendMouseButtons(MOUSEEVENTF_RIGHTDOWN);
    SendMouseButtons(MOUSEEVENTF_RIGHTUP);
    ChooseFromPopupMenu(rng);
}

void Walker::ClickPreviewButton(Rng& rng) {
    const MainWindowScene scene = LookAtMainWindow(*process_);
    HWND button = scene.previewButtons[rng.Below(static_cast<int>(scene.previewButtons.size()))];
    const std::string text = WindowTextOf(button);
    // "Print" opens the print dialog; the others page and zoom.
    Begin(text == "Print" ? BoxPolicy::MayAsk : BoxPolicy::Quiet, "print preview's button \"" + text + "\"");
    Front(process_->Frame());
    ClickControl(button);
    Settle();
}

void Walker::MoveToolbar(Rng& rng) {
    const MainWindowScene scene = LookAtMainWindow(*process_);
    RECT bar;
    GetWindowRect(scene.toolbar, &bar);
    const bool floating = GetAncestor(scene.toolbar, GA_ROOT) != process_->Frame();
    const bool across = bar.right - bar.left >= bar.bottom - bar.top;
    // A docked bar is taken by its gripper, at its left or top end; a
    // floating one by its frame's caption, just above the bar. A floating
    // bar goes to an edge of the main window, where it docks, or its
    // caption is double-clicked, which docks it where it was; a docked one
    // goes to the middle of the screen, where it floats.
    const POINT from = floating ? POINT{(bar.left + bar.right) / 2, bar.top - 6}
                       : across ? POINT{bar.left + 3, (bar.top + bar.bottom) / 2}
                                : POINT{(bar.left + bar.right) / 2, bar.top + 3};
    static const char* const kEdges[] = {"top", "left", "right", "bottom"};
    const int edge = rng.Below(5);
    if (floating && edge == 4) {
        Begin(BoxPolicy::Quiet, "the floating toolbar's caption double-clicked");
        Front(GetAncestor(scene.toolbar, GA_ROOT));
        SetPointer(from);
        for (int click = 0; click < 2; ++click) {
            SendMouseButtons(MOUSEEVENTF_LEFTDOWN);
            SendMouseButtons(MOUSEEVENTF_LEFTUP);
        }
        Settle();
        return;
    }
    RECT frame;
    GetWindowRect(process_->Frame(), &frame);
    const POINT edges[] = {{(frame.left + frame.right) / 2, frame.top + 45},
                           {frame.left + 12, (frame.top + frame.bottom) / 2},
                           {frame.right - 12, (frame.top + frame.bottom) / 2},
                           {(frame.left + frame.right) / 2, frame.bottom - 40}};
    const POINT to = floating ? edges[edge] : POINT{200 + rng.Below(800), 250 + rng.Below(500)};
    Begin(BoxPolicy::Quiet, floating ? std::string("the floating toolbar dragged to the ") + kEdges[edge] + " edge"
                                     : "the toolbar dragged off its dock");
    Front(GetAncestor(scene.toolbar, GA_ROOT));
    SetPointer(from);
    SendMouseButtons(MOUSEEVENTF_LEFTDOWN);
    for (int step = 1; step <= 8; ++step) {
        SetPointer({from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8});
        Sleep(30);
    }
    SendMouseButtons(MOUSEEVENTF_LEFTUP);
    Settle();
}

void Walker::CloseWindowByItsBox(Rng& rng) {
    const MainWindowScene scene = LookAtMainWindow(*process_);
    std::vector<const CloseBox*> others;
    const CloseBox* main = nullptr;
    for (const CloseBox& box : scene.closeBoxes) {
        if (box.exits) main = &box;
        else others.push_back(&box);
    }
    if (main == nullptr && others.empty()) return;
    const CloseBox& box =
        others.empty() || (main != nullptr && rng.Chance(15)) ? *main : *others[rng.Below(static_cast<int>(others.size()))];
    Begin(box.mayAsk ? BoxPolicy::MayAsk : BoxPolicy::Quiet,
          "the close box of " + box.what + (box.exits ? kExitMark : ""));
    exitChosen_ = box.exits;
    Front(process_->Frame());
    ClickScreen(box.at);
    Settle();
}

void Walker::SaveReopenAndCompare() {
    const std::string saved = NewScratchFile("rt", program_.extension);
    const std::string again = saved.substr(0, saved.size() - program_.extension.size()) + "-again" +
                              program_.extension;
    // The files hold the results of the last run, which a document opened
    // from a file does not have until it runs: both sides are run first.
    Begin(BoxPolicy::MayAsk,
          "Run, Save As " + saved + ", Close, Open it, Run, Save As " + again + ", compare the files");
    const std::string name = saved.substr(saved.find_last_of('\\') + 1);
    const std::string nameAgain = again.substr(again.find_last_of('\\') + 1);
    const auto titled = [&](const std::string& shown) {
        return process_->Title().find(shown) != std::string::npos;
    };
    // The boxes a step brings (a refused run, the warning that a save has
    // no results) are answered with their default button, OK.
    const auto answerBoxes = [&](const std::function<bool()>& done, DWORD waitMs) {
        for (int box = 0; box < 3 && !done(); ++box) {
            HWND shownBox = nullptr;
            process_->WaitFor(
                [&] {
                    shownBox = ActiveDialogOf(*process_);
                    return done() || shownBox != nullptr;
                },
                waitMs);
            if (!Check()) return false;
            if (shownBox == nullptr || !IsMessageBoxWindow(shownBox)) break;
            Front(shownBox);
            TapKey(VK_RETURN);
            Settle();
        }
        return true;
    };
    // A run's boxes come while its command runs, so before the menu closed.
    const auto run = [&] { return Menu("sr") && answerBoxes([] { return false; }, 500); };
    // Each step goes on only when the one before did what it should; a
    // refusal the program explains (a numbered message) ends the round trip.
    const auto saveAs = [&](const std::string& path, const std::string& shown) {
        if (!Menu("fa")) return false;
        HWND dialog = process_->WaitForWindow("Save As", 10000);
        if (dialog == nullptr) return false;
        Settle();
        TypePathIntoFileDialog(dialog, path);
        if (!answerBoxes([&] { return titled(shown); }, 3000)) return false;
        return process_->WaitFor([&] { return titled(shown) && FileExists(path); }, 10000);
    };
    if (!run() || !saveAs(saved, name)) {
        log_.Note("the first save did not happen: no round trip");
        return;
    }
    if (!Menu("fc") || !process_->WaitFor([&] { return !titled(name); }, 10000)) {
        log_.Note("the saved document did not close: no round trip");
        return;
    }
    if (!Check()) return;
    if (!Menu("fo")) return;
    HWND open = process_->WaitForWindow("Open", 10000);
    if (open == nullptr) return;
    Settle();
    TypePathIntoFileDialog(open, saved);
    if (!process_->WaitFor([&] { return titled(name); }, 20000)) {
        if (Check()) Count(kRoundTrip, "the saved file " + saved + " did not open again");
        return;
    }
    if (!Check() || !run()) return;
    if (!saveAs(again, nameAgain)) {
        if (Check()) Count(kRoundTrip, "the reopened file " + saved + " could not be saved again");
        return;
    }
    log_.SameFileCheck(saved, again);
    const std::string first = FileBytes(saved), second = FileBytes(again);
    if (first != second)
        Count(kRoundTrip, "saved, reopened and saved again, the file differs at " + FirstDifference(first, second) +
                              "; the files: " + UnixPathOf(saved) + " and " + UnixPathOf(again));
}

void Walker::ActInDialog(HWND dialog, Rng& rng) {
    switch (KindOfDialog(dialog)) {
        case DialogKind::MessageBox: AnswerMessageBox(dialog, rng); break;
        case DialogKind::FileDialog: AnswerFileDialog(dialog, rng); break;
        case DialogKind::PrintDialog: AnswerPrintDialog(dialog, rng); break;
        case DialogKind::FolderBrowser:
            Begin(BoxPolicy::MayAsk, "the folder browser: Escape");
            Front(dialog);
            TapKey(VK_ESCAPE);
            Settle();
            break;
        case DialogKind::FieldEditor: UseFieldEditor(dialog, rng); break;
        case DialogKind::Other: UseDialogControl(dialog, rng); break;
    }
}

void Walker::AnswerMessageBox(HWND box, Rng& rng) {
    const ShownBox shown = DescribeShownBox(box);
    if (shown.buttons.empty()) return;
    // An assertion box has OK only; the program then ends.
    const std::string& button = shown.buttons[rng.Below(static_cast<int>(shown.buttons.size()))];
    Begin(BoxPolicy::MayAsk, "answer " + shown.caption + " with \"" + button + "\"");
    HWND control = FindDescendant(box, "Button", button);
    Front(box);
    if (control != nullptr) ClickControl(control);
    else TapKey(VK_RETURN);
    Settle();
}

void Walker::AnswerFileDialog(HWND dialog, Rng& rng) {
    const bool saving = IsSaveDialog(dialog);
    const std::string extension = FileDialogExtension(dialog);
    Front(dialog);
    if (rng.Chance(15)) {
        Begin(BoxPolicy::MayAsk, std::string(saving ? "save" : "open") + " dialog: Cancel");
        TapKey(VK_ESCAPE);
        Settle();
        return;
    }
    // Saving: a new file, or over one there. Opening: a file there of the
    // dialog's type, or one that is missing.
    std::string path = rng.Chance(saving ? 25 : 85) ? ScratchFileToOpen(extension, rng) : "";
    if (path.empty()) path = saving ? NewScratchFile("s", extension) : scratch_ + "\\" + tag_ + "-missing" + extension;
    Begin(BoxPolicy::MayAsk, std::string(saving ? "save" : "open") + " dialog: " + path);
    TypePathIntoFileDialog(dialog, path);
}

void Walker::AnswerPrintDialog(HWND dialog, Rng& rng) {
    const std::string caption = WindowTextOf(dialog);
    Front(dialog);
    if (caption == "Print Setup") {
        static const struct { const char* what; int radio; } kChoices[] = {
            {"OK", 0}, {"Cancel", 0}, {"Landscape, OK", 0x421}, {"Portrait, OK", 0x420}};
        const auto& choice = kChoices[rng.Below(4)];
        Begin(BoxPolicy::MayAsk, "Print Setup: " + std::string(choice.what));
        if (choice.radio != 0) {
            if (HWND radio = GetDlgItem(dialog, choice.radio)) ClickControl(radio);
        }
        TapKey(std::string(choice.what) == "Cancel" ? VK_ESCAPE : VK_RETURN);
        Settle();
        return;
    }
    const bool print = PrintingAllowed() && rng.Chance(70);
    Begin(BoxPolicy::MayAsk, std::string("Print: ") + (print ? "OK, on the PDF printer" : "Cancel"));
    TapKey(print ? VK_RETURN : VK_ESCAPE);
    Settle();
}

void Walker::UseFieldEditor(HWND editor, Rng& rng) {
    HWND edit = EditorEditBox(editor);
    HWND choices = EditorChoiceButton(editor);
    const int kind = rng.Below(100);
    Front(editor);
    if (kind < 60 && edit != nullptr && !(GetWindowLongPtrA(edit, GWL_STYLE) & ES_READONLY)) {
        const std::string value = TypedValue(rng, WindowTextOf(edit));
        Begin(BoxPolicy::MayAsk, "field editor: type \"" + value + "\" and Enter");
        process_->WaitFor([&] { return process_->FocusedWindow() == edit; }, 2000);
        TypeInto(edit, value);
        TapKey(VK_RETURN);
    } else if (kind < 85 && choices != nullptr && IsWindowEnabled(choices)) {
        Begin(BoxPolicy::MayAsk, "field editor: its choice menu");
        ClickControl(choices);
        ChooseFromPopupMenu(rng);
    } else if (kind < 92) {
        Begin(BoxPolicy::MayAsk, "field editor: OK");
        if (HWND ok = GetDlgItem(editor, kEditorOkButton)) ClickControl(ok);
    } else {
        Begin(BoxPolicy::MayAsk, "field editor: Escape");
        TapKey(VK_ESCAPE);
    }
    Settle();
}

void Walker::UseDialogControl(HWND dialog, Rng& rng) {
    const DialogScene scene = LookAtDialog(dialog);
    const std::string caption = WindowTextOf(dialog);
    enum { kEdit, kButton, kCheck, kCombo, kTab, kList, kOther, kClose, kEscape, kEnter, kKinds };
    int weights[kKinds] = {};
    weights[kEdit] = scene.edits.empty() ? 0 : 30;
    weights[kButton] = scene.buttons.empty() ? 0 : 22;
    weights[kCheck] = scene.checks.empty() ? 0 : 10;
    weights[kCombo] = scene.combos.empty() ? 0 : 10;
    weights[kTab] = scene.tabs.empty() ? 0 : 10;
    weights[kList] = scene.lists.empty() ? 0 : 4;
    weights[kOther] = scene.others.empty() ? 0 : 4;
    weights[kClose] = scene.closers.empty() ? 0 : 6;
    weights[kEscape] = 2;
    weights[kEnter] = 2;
    const auto pick = [&](const std::vector<HWND>& from) { return from[rng.Below(static_cast<int>(from.size()))]; };
    const auto named = [&](HWND control) {
        return "\"" + caption + "\": " + ClassNameOf(control) + " " + std::to_string(GetDlgCtrlID(control)) +
               " \"" + WindowTextOf(control) + "\"";
    };
    Front(dialog);
    const int kind = rng.Weighted(weights, kKinds);
    if (kind == kEdit) {
        HWND edit = pick(scene.edits);
        const std::string value = TypedValue(rng, WindowTextOf(edit));
        const bool tab = rng.Chance(70);
        Begin(BoxPolicy::MayAsk, named(edit) + ": type \"" + value + "\"" + (tab ? ", Tab" : ""));
        ClickControl(edit);
        process_->WaitFor([&] { return process_->FocusedWindow() == edit; }, 2000);
        TypeInto(edit, value);
        if (tab) TapKey(VK_TAB);
    } else if (kind == kCombo) {
        HWND combo = pick(scene.combos);
        const int downs = rng.Below(8);
        Begin(BoxPolicy::MayAsk, named(combo) + ": opened, " + std::to_string(downs) + " down, Enter");
        ClickControl(combo);
        for (int i = 0; i < downs; ++i) TapKey(VK_DOWN);
        TapKey(VK_RETURN);
    } else if (kind == kTab) {
        HWND tabs = pick(scene.tabs);
        RECT at;
        GetWindowRect(tabs, &at);
        const int x = at.left + 8 + rng.Below(std::max(1, std::min<int>(at.right - at.left - 16, 480)));
        Begin(BoxPolicy::MayAsk, named(tabs) + ": a click on its tabs at x " + std::to_string(x));
        ClickScreen({x, at.top + 10});
    } else if (kind == kList) {
        HWND list = pick(scene.lists);
        RECT at;
        GetWindowRect(list, &at);
        const POINT point = {at.left + 4 + rng.Below(std::max(1, static_cast<int>(at.right - at.left - 8))),
                             at.top + 4 + rng.Below(std::max(1, static_cast<int>(at.bottom - at.top - 8)))};
        Begin(BoxPolicy::MayAsk, named(list) + ": a click at " + std::to_string(point.x) + "," + std::to_string(point.y));
        ClickScreen(point);
    } else if (kind == kEscape || kind == kEnter) {
        Begin(BoxPolicy::MayAsk, "\"" + caption + "\": " + (kind == kEscape ? "Escape" : "Enter"));
        TapKey(kind == kEscape ? VK_ESCAPE : VK_RETURN);
    } else {
        HWND control = pick(kind == kButton  ? scene.buttons
                            : kind == kCheck ? scene.checks
                            : kind == kOther ? scene.others
                                             : scene.closers);
        Begin(BoxPolicy::MayAsk, named(control) + ": a click");
        ClickControl(control);
    }
    Settle();
}

void Walker::CloseDialog(HWND dialog) {
    Begin(BoxPolicy::MayAsk, "close the dialog \"" + WindowTextOf(dialog) + "\" after " +
                                 std::to_string(kActionsPerDialog) + " actions in it");
    actionsInDialog_ = 0;
    const auto gone = [&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); };
    Front(dialog);
    TapKey(VK_ESCAPE);
    if (process_->WaitFor(gone, 3000)) return;
    // A sweep keeps its dialog until it has stopped.
    const DWORD start = GetTickCount();
    while (!gone() && GetTickCount() - start < kDialogCloseLimitMs && process_->Running()) {
        if (!Check()) return;
        HWND active = ActiveDialogOf(*process_);
        if (active != dialog && active != nullptr) {
            // A box the closing brought: answered as a person would.
            Rng rng(actionSeed_);
            ActInDialog(active, rng);
            continue;
        }
        Front(dialog);
        for (const char* text : {"Stop", "Cancel", "Close", "OK"}) {
            HWND button = FindDescendant(dialog, "Button", text);
            if (button != nullptr && IsWindowVisible(button) && IsWindowEnabled(button)) {
                ClickControl(button);
                break;
            }
        }
        process_->WaitFor(gone, 5000);
    }
    if (!gone() && process_->Running()) Count(kStuckDialog, "the dialog \"" + WindowTextOf(dialog) + "\" did not close");
}

// ---------------------------------------------------------------------------
// Scratch files and the printer

std::string Walker::NewScratchFile(const std::string& stem, const std::string& extension) {
    return scratch_ + "\\" + tag_ + "-" + stem + std::to_string(++scratchFiles_) + extension;
}

std::string Walker::ScratchFileToOpen(const std::string& extension, Rng& rng) {
    const std::vector<std::string> files = FilesIn(scratch_, "*" + extension);
    return files.empty() ? "" : files[rng.Below(static_cast<int>(files.size()))];
}

bool Walker::PrintingAllowed() const {
    // Only documents named after the walk print, so that every PDF it makes
    // carries its tag and is removed again.
    return options_.print && !EnvironmentValue("TEST_PRINTER_OUTPUT_DIR").empty() &&
           process_->Title().find(tag_) != std::string::npos;
}

void Walker::RemovePrintedFiles() {
    const std::string printer = EnvironmentValue("TEST_PRINTER_OUTPUT_DIR");
    if (printer.empty() || tag_.empty()) return;
    for (const std::string& file : FilesIn(WindowsPathOf(printer), "*" + tag_ + "*")) DeleteFileA(file.c_str());
}

// ---------------------------------------------------------------------------
// Replay

void Walker::ReplayInput(const WalkLogLine& line) {
    // Where the walk waited (for a menu, a dialog, a box), the replay waits
    // as long and until the program is idle; keys typed in a row go as fast.
    Sleep(std::min<DWORD>(line.delayMs, 1000));
    if (line.delayMs > 100) process_->Settle();
    // The input goes once the window that had it then has it again.
    const auto sameWindow = [&] { return WindowTextOf(GetForegroundWindow()) == line.foreground; };
    if (!sameWindow()) process_->WaitFor(sameWindow, 5000);
    switch (line.kind) {
        case WalkLogLine::Key: SendKeyEvent(line.vk, line.up); break;
        case WalkLogLine::Buttons: SendMouseButtons(line.flags); break;
        case WalkLogLine::Pointer: SetPointer(line.at); break;
        case WalkLogLine::Front: {
            HWND target = process_->Frame();
            for (HWND wnd : process_->OtherWindows())
                if (WindowTextOf(wnd) == line.caption) target = wnd;
            MakeForeground(target);
            break;
        }
        default: break;
    }
}

void Walker::SaveScreenAfterAction() {
    char name[32];
    snprintf(name, sizeof name, "-after-%03d.png", actionNumber_);
    CaptureScreen().SavePng(log_.Path().substr(0, log_.Path().size() - 4) + name);
}

void Walker::Replay(const std::string& logPath) {
    std::ifstream in(logPath);
    if (!in) {
        fprintf(stderr, "walk: cannot read the log %s\n", logPath.c_str());
        Count(kEnded, "no log to replay");
        return;
    }
    std::vector<WalkLogLine> lines;
    for (std::string text; std::getline(in, text);) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const WalkLogLine line = ParseWalkLogLine(text);
        if (line.kind == WalkLogLine::Setting) {
            if (line.key == "seed") episodeSeed_ = std::strtoull(line.text.c_str(), nullptr, 16);
            else if (line.key == "scratch") scratch_ = line.text;
            else if (line.key == "tag") tag_ = line.text;
        } else if (line.kind != WalkLogLine::Other) {
            lines.push_back(line);
        }
    }
    started_ = GetTickCount();
    ++episodes_;
    PrepareScratch();
    log_.Open(logDir_ + "\\" + Lower(program_.name) + "-" + Hex(episodeSeed_) + "-replay.log");
    log_.Setting("replay of", logPath);
    bool startLine = true;
    for (const WalkLogLine& line : lines) {
        if (line.kind == WalkLogLine::Action) {
            // The checks of the action before and a picture of the screen
            // after it, for a person to follow; then this action.
            if (!startLine && !Check()) break;
            if (!startLine) SaveScreenAfterAction();
            const size_t colon = line.text.find(": ");
            actionNumber_ = std::atoi(line.text.c_str() + 7);
            actionSeed_ = std::strtoull(line.text.c_str() + line.text.find(" seed ") + 6, nullptr, 16);
            const std::string what = colon == std::string::npos ? line.text : line.text.substr(colon + 2);
            printf("%s\n", line.text.c_str());
            fflush(stdout);
            Begin(line.mayAsk ? BoxPolicy::MayAsk : BoxPolicy::Quiet, what);
            if (startLine) {
                std::string why;
                if (!StartProgram(&why)) {
                    Count(kEnded, "the program did not start: " + why);
                    break;
                }
                startLine = false;
            } else {
                exitChosen_ = exitChosen_ && line.mayAsk;
                if (what.find(kExitMark) != std::string::npos) exitChosen_ = true;
            }
        } else if (line.kind == WalkLogLine::SameFile) {
            Settle();
            log_.SameFileCheck(line.text, line.second);
            const std::string first = FileBytes(line.text), second = FileBytes(line.second);
            if (first != second)
                Count(kRoundTrip, "saved, reopened and saved again, the file differs: " + FirstDifference(first, second));
        } else if (process_ && process_->Running()) {
            ReplayInput(line);
        }
    }
    if (process_ && !episodeOver_ && Check()) SaveScreenAfterAction();
    walked_ = GetTickCount() - started_;
    faultInEpisode_ = true;  // the replay's log is kept
    EndEpisode();
}

// ---------------------------------------------------------------------------
// Summary

void Walker::PrintSummary() const {
    const double minutes = walked_ / 60000.0;
    printf("walk of %s: %d actions in %.1f minutes (%.1f a minute), %d runs of the program\n", program_.name.c_str(),
           actions_, minutes, minutes > 0 ? actions_ / minutes : 0.0, episodes_);
    for (int kind = 0; kind < kFaultKinds; ++kind) printf("  %s: %d\n", kFaultNames[kind], counts_[kind]);
    for (const std::string& known : knownSeen_) printf("  known fault met: %s\n", known.c_str());
    for (const Fault& fault : faults_) {
        const std::string log = UnixPathOf(fault.log);
        printf("FAULT (%s): %s\n  at action %d of the run with seed %s:\n", kFaultNames[fault.kind],
               fault.what.c_str(), fault.action, Hex(fault.episodeSeed).c_str());
        const size_t shown = std::min<size_t>(fault.actions.size(), 25);
        if (shown < fault.actions.size()) printf("    ... %u actions before\n", unsigned(fault.actions.size() - shown));
        for (size_t i = fault.actions.size() - shown; i < fault.actions.size(); ++i)
            printf("    %s\n", fault.actions[i].c_str());
        printf("  log of its input: %s\n  replay: scripts/walk --program %s --replay %s\n", log.c_str(),
               Lower(program_.name).c_str(), log.c_str());
    }
    printf("walk-counts program=%s actions=%d milliseconds=%lu", program_.name.c_str(), actions_,
           static_cast<unsigned long>(walked_));
    static const char* const kKeys[kFaultKinds] = {"ended", "boxes", "hangs", "round-trips", "dialogs", "known"};
    for (int kind = 0; kind < kFaultKinds; ++kind) printf(" %s=%d", kKeys[kind], counts_[kind]);
    printf("\n");
    fflush(stdout);
}

}  // namespace

int RunWalkProgram(int argc, char** argv, const WalkedProgram& program) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        fprintf(stderr,
                "usage: %s [--minutes M] [--seed S] [--log-dir DIR] [--no-print] [--keep-logs] [--replay LOG]\n",
                argv[0]);
        return 2;
    }
    int status;
    {
        Walker walker(program, options);
        if (options.replay.empty()) walker.Walk();
        else walker.Replay(options.replay);
        walker.PrintSummary();
        status = walker.Clean() ? 0 : 1;
    }
    // Leave at once: a Wine process can hang in its exit-time clean-up.
    fflush(stdout);
    fflush(stderr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
    return status;
}

}  // namespace testing_harness
