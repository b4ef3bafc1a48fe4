#include "RandomWalk.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>

#include "HarnessRetries.h"
#include "HostCommand.h"
#include "ProgramProcess.h"
#include "ProgramSettings.h"
#include "LauncherNotes.h"
#include "WalkScene.h"
#include "Walker.h"
#include "WindowHelpers.h"

namespace testing_harness {

const char* const kFaultNames[kFaultKinds] = {"ended",
                                              "unexpected boxes",
                                              "hangs",
                                              "round-trip differences",
                                              "dialogs not closed",
                                              "files replaced without the question",
                                              "input not given"};
const char kExitMark[] = " [ends the program]";
std::string ExitMark(const WalkCommand& command) { return command.exits ? kExitMark : ""; }


std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

namespace {

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

bool ParseNumber(const std::string& token, double* value) {
    char* end = nullptr;
    *value = strtod(token.c_str(), &end);
    return !token.empty() && *end == '\0';
}

std::vector<std::string> WordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream stream(line);
    for (std::string word; std::getline(stream, word, ' ');) words.push_back(word);
    return words;
}

// The numbers of a line whose words are all numbers, else none.
std::vector<double> NumbersOf(const std::string& line) {
    std::vector<double> numbers;
    for (const std::string& word : WordsOf(line)) {
        double value = 0;
        if (!ParseNumber(word, &value)) return {};
        numbers.push_back(value);
    }
    return numbers;
}

// Two numbers no person would tell apart, on a scale: they agree to five
// digits of it, or to the file's last decimal.
bool SameNumber(double x, double y, double scale) { return std::fabs(x - y) <= 1e-5 * scale + 1e-6; }

// Whether two lines show the same: the same words between the same spaces,
// and numbers no person would tell apart, each on the scale of its column
// (`scales`, where the line stands in a table) or else of itself.
bool SameToAPerson(std::string first, std::string second, const std::vector<double>& scales) {
    const bool returnEnds = !first.empty() && first.back() == '\r';
    if (returnEnds != (!second.empty() && second.back() == '\r')) return false;
    if (returnEnds) first.pop_back(), second.pop_back();
    const std::vector<std::string> a = WordsOf(first), b = WordsOf(second);
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        double x = 0, y = 0;
        if (!ParseNumber(a[i], &x) || !ParseNumber(b[i], &y)) return false;
        const double own = std::max(std::fabs(x), std::fabs(y));
        if (!SameNumber(x, y, i < scales.size() ? std::max(scales[i], own) : own)) return false;
    }
    return true;
}

// A table of results: at least this many lines of numbers alike.
const size_t kTableRows = 5;

// The scale of each line's columns where it stands in a table of results in
// both files, else none. Such a table is a run of lines of as many numbers
// each, whose first numbers (the rpm, time or distance of a row) are the
// same in both files and rise down the run; its other numbers are computed
// from the document, so a value near zero moves with the inputs' last
// decimal as much as the column's largest one does: each counts on the
// scale of its column's largest magnitude.
std::vector<std::vector<double>> TableScales(const std::vector<std::string>& first,
                                             const std::vector<std::string>& second) {
    const size_t count = std::min(first.size(), second.size());
    std::vector<std::vector<double>> scales(count);
    for (size_t start = 0; start < count;) {
        const std::vector<double> head = NumbersOf(first[start]);
        size_t end = start;
        double previousX = 0;
        for (; end < count; ++end) {
            const std::vector<double> a = NumbersOf(first[end]), b = NumbersOf(second[end]);
            if (a.size() < 2 || a.size() != head.size() || b.size() != a.size() || a[0] != b[0] ||
                (end > start && !(a[0] > previousX)))
                break;
            previousX = a[0];
        }
        if (end - start >= kTableRows) {
            std::vector<double> largest(head.size(), 0.0);
            for (size_t row = start; row < end; ++row)
                for (const std::vector<double>& numbers : {NumbersOf(first[row]), NumbersOf(second[row])})
                    for (size_t column = 0; column < numbers.size(); ++column)
                        largest[column] = std::max(largest[column], std::fabs(numbers[column]));
            for (size_t row = start; row < end; ++row) scales[row] = largest;
        }
        start = std::max(end, start + 1);
    }
    return scales;
}

}  // namespace

std::string DocumentDifference(const std::string& saved, const std::string& savedAgain) {
    if (saved == savedAgain) return "";
    const std::vector<std::string> first = LinesOf(saved), second = LinesOf(savedAgain);
    const std::vector<std::vector<double>> scales = TableScales(first, second);
    for (size_t i = 0; i < std::max(first.size(), second.size()); ++i) {
        const std::string a = i < first.size() ? first[i] : "(end of file)";
        const std::string b = i < second.size() ? second[i] : "(end of file)";
        if (a != b && (i >= first.size() || i >= second.size() || !SameToAPerson(a, b, scales[i])))
            return "line " + std::to_string(i + 1) + ": \"" + a + "\" then \"" + b + "\"";
    }
    return "";
}

namespace {

// A run of the program ends after this many actions, and starts afresh
// with the sample opened again.
const int kActionsPerEpisode = 200;
// How long after an action that may ask a box that comes late is still its.
const DWORD kLateBoxMs = 5000;

bool ParseOptions(int argc, char** argv, WalkOptions& options) {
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

}  // namespace

Walker::Walker(const WalkedProgram& program, const WalkOptions& options) : program_(program), options_(options) {
    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder = self;
    folder.erase(folder.find_last_of('\\'));
    logDir_ = options.logDir.empty() ? folder + "\\walk-" + Lower(program.name) : options.logDir;
    CreateDirectoryA(logDir_.c_str(), nullptr);
    ObserveInput(&log_);
    walking_ = this;
    ReportInputFailuresTo([](const std::string& what) {
        if (walking_ != nullptr) walking_->Count(kInputNotGiven, what);
    });
}

Walker::~Walker() {
    ObserveInput(nullptr);
    ReportInputFailuresTo(nullptr);
    walking_ = nullptr;
}

Walker* Walker::walking_ = nullptr;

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
    NoteProgress("walk action " + std::to_string(actionNumber_) + ": " + what);
}

void Walker::Count(FaultKind kind, const std::string& what) {
    ++counts_[kind];
    faultInEpisode_ = true;
    episodeOver_ = true;
    log_.Note(std::string("FAULT (") + kFaultNames[kind] + "): " + what);
    const std::string picture = log_.Path().substr(0, log_.Path().size() - 4) + ".png";
    if (kind != kEnded) CaptureScreen().SavePng(picture);
    const std::vector<std::string>& lines = log_.ActionLines();
    faults_.push_back({kind, what, actionNumber_, episodeSeed_, log_.Path(), lines});
}

void Walker::Settle() {
    if (!process_ || !process_->Running()) return;
    // What the input brought (a dialog, a box) may post more work, which
    // may bring more: the program is settled again until a round shows the
    // same windows, foreground and focus as the round before.
    const auto shown = [&] {
        std::vector<HWND> windows = process_->OtherWindows();
        windows.push_back(GetForegroundWindow());
        windows.push_back(process_->FocusedWindow());
        return windows;
    };
    process_->Settle();
    std::vector<HWND> before = shown();
    for (int round = 0; round < 10 && process_->Running(); ++round) {
        process_->Settle();
        std::vector<HWND> now = shown();
        if (now == before) return;
        before = std::move(now);
    }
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
        if (verdict == BoxVerdict::Assertion) assertionShown_ = true;
        if (verdict != BoxVerdict::Expected) {
            std::string text = box.Describe();
            std::replace(text.begin(), text.end(), '\n', ' ');
            Count(kUnexpectedBox, text);
            return;
        }
    }
}

bool Walker::MainWindowAnswers(std::string* why) {
    const ULONGLONG usedBefore = process_->ProcessorMilliseconds();
    for (DWORD waited = 0; waited < kHangWallLimitMs; waited += kHangLimitMs) {
        const ULONGLONG sliceStart = process_->ProcessorMilliseconds();
        DWORD_PTR ignored = 0;
        if (SendMessageTimeoutA(process_->Frame(), WM_NULL, 0, 0, SMTO_NORMAL, kHangLimitMs, &ignored) ||
            !process_->Running() || !IsWindow(process_->Frame()))
            return true;
        const ULONGLONG used = process_->ProcessorMilliseconds();
        if (used - sliceStart < kHangLimitMs / 30) {
            *why = "the main window did not answer within " + std::to_string((waited + kHangLimitMs) / 1000) +
                   " s, the program idle";
            return false;
        }
        if (used - usedBefore >= kHangLimitMs) {
            *why = "the main window did not answer while the program used " +
                   std::to_string((used - usedBefore) / 1000) + " s of processor time";
            return false;
        }
        log_.Note("the main window did not answer within " + std::to_string((waited + kHangLimitMs) / 1000) +
                  " s while the program works: waiting on");
    }
    *why = "the main window did not answer within " + std::to_string(kHangWallLimitMs / 1000) +
           " s while the program worked";
    return false;
}

bool Walker::Check() {
    if (episodeOver_) return false;
    // A program asked to end takes a moment, unless it asks first.
    if (exitChosen_) process_->WaitFor([&] { return ActiveDialogOf(*process_) != nullptr; }, 10000);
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
    std::string hang;
    if (!MainWindowAnswers(&hang)) {
        Count(kHang, hang);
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
    if (!process_->WaitForInputToAct([&] { return process_->MenuShown(); })) {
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
    // The click goes once its window is in front and enabled and nothing
    // covers the control; one that cannot take it is left out.
    POINT at = MiddleOf(control);
    const std::string why = process_->WaitUntilClickable(control, at, 2000);
    if (!why.empty()) {
        log_.Note("no click: " + why);
        return;
    }
    ClickScreen(at);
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

void Walker::ExpectReplaceQuestion(HWND dialog, const std::string& path) {
    // The question is the dialog's own box; the dialog stays until it is
    // answered.
    HWND question = nullptr;
    process_->WaitFor(
        [&] {
            question = nullptr;
            for (HWND wnd : process_->OtherWindows())
                if (IsMessageBoxWindow(wnd) && GetWindow(wnd, GW_OWNER) == dialog) question = wnd;
            return question != nullptr || !IsWindow(dialog) || !IsWindowVisible(dialog);
        },
        10000);
    if (question != nullptr) {
        log_.Note("the dialog asks whether to replace " + path);
    } else if (!IsWindow(dialog) || !IsWindowVisible(dialog)) {
        Count(kReplacedUnasked,
              "the save dialog took " + path + ", which exists, without asking whether to replace it");
    } else {
        log_.Note("the dialog neither asked nor closed");
    }
}

bool Walker::TypePathIntoFileDialog(HWND dialog, const std::string& path) {
    Front(dialog);
    const std::string failed = process_->EnterFileName(dialog, path);
    Settle();
    if (failed.empty()) return true;
    log_.Note("the file name " + path + " could not be entered: " + failed);
    return false;
}

void Walker::ChooseFromPopupMenu(Rng& rng) {
    // A menu that came after the walk went on would take the next action's
    // press or keys: the program is given the time a busy one needs.
    if (!process_->WaitForInputToAct([&] { return process_->MenuShown(); })) {
        log_.Note("no pop-up opened");
        return;
    }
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
// Scratch files and the printer

std::string Walker::NewScratchFile(const std::string& stem, const std::string& extension) {
    return scratch_ + "\\" + tag_ + "-" + stem + std::to_string(++scratchFiles_) + extension;
}

std::string Walker::ScratchFileToOpen(const std::string& extension, Rng& rng) {
    const std::vector<std::string> files = FilesIn(scratch_, "*" + extension);
    return files.empty() ? "" : files[rng.Below(static_cast<int>(files.size()))];
}

std::string Walker::ScratchFileOfAnotherWindow(const std::string& extension, Rng& rng) {
    // A document window's title is its document's name, ":n" after it when
    // the document has several windows.
    const auto documentName = [](HWND window) {
        std::string title = WindowTextOf(window);
        const size_t colon = title.find_last_of(':');
        const bool numbered = colon != std::string::npos && colon + 1 < title.size() &&
                              title.find_first_not_of("0123456789", colon + 1) == std::string::npos;
        if (numbered) title.erase(colon);
        return Lower(title);
    };
    HWND active = LookAtMainWindow(*process_).activeChild;
    const std::string activeName = active != nullptr ? documentName(active) : "";
    std::vector<std::string> held;
    for (const std::string& file : FilesIn(scratch_, "*" + extension)) {
        const std::string name = Lower(file.substr(file.find_last_of('\\') + 1));
        if (name == activeName) continue;
        for (HWND window : DocumentWindowsOf(process_->Frame()))
            if (documentName(window) == name) {
                held.push_back(file);
                break;
            }
    }
    return held.empty() ? "" : held[rng.Below(static_cast<int>(held.size()))];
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
            const std::string difference = DocumentDifference(FileBytes(line.text), FileBytes(line.second));
            if (!difference.empty())
                Count(kRoundTrip, "saved, reopened and saved again, the file differs at " + difference);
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
    // What the walk reached: the actions in each dialog, for scripts/walk
    // to sum.
    for (const auto& used : dialogsUsed_) printf("walk-dialog %d %s\n", used.second, used.first.c_str());
    printf("walk-counts program=%s actions=%d milliseconds=%lu", program_.name.c_str(), actions_,
           static_cast<unsigned long>(walked_));
    static const char* const kKeys[kFaultKinds] = {"ended", "boxes", "hangs", "round-trips", "dialogs", "replaced"};
    for (int kind = 0; kind < kFaultKinds; ++kind) printf(" %s=%d", kKeys[kind], counts_[kind]);
    printf("\n");
    ReportRetryCounts();
}

int RunWalkProgram(int argc, char** argv, const WalkedProgram& program) {
    NoteProgramStarted();
    WalkOptions options;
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
