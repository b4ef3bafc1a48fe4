// The fuzz program: a supervisor that runs workers of this same program over
// ranges of input numbers and sums up what they report, and the worker that
// reads the inputs. A worker that dies (a crash, an assertion, the watchdog's
// time limit or memory ceiling) is counted against the input it was reading,
// which is kept in the findings folder, and a new worker goes on after it.
// A read that ends is judged by the worker (ReadVerdict.h): what it changed
// and what it told the user; the first input of each fault a worker finds is
// kept in the findings folder too.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fuzz/BoxAnswerer.h"
#include "fuzz/FuzzReader.h"
#include "fuzz/InputWatchdog.h"
#include "fuzz/Mutator.h"
#include "fuzz/ReadVerdict.h"
#include "testing/LauncherNotes.h"

namespace {

// Command-line settings. The supervisor forwards its reader, seed, limits, folder and findings to
// each worker. from and to are only set on a worker's command line; `inputs` is split into those
// ranges.
struct Options {
    std::string reader = "all";
    bool worker = false;
    bool list = false;
    uint64_t inputs = 2000;
    uint64_t from = 0, to = 0;
    uint64_t seed = 1;
    unsigned jobs = 1;
    unsigned hangMilliseconds = 2000;
    size_t memoryMegabytes = 64;
    std::string folder;
    std::string findings = "fuzz-findings";
};

// Flags without a value are matched first. Any other flag that has nothing after it, or an unknown
// flag, fails the parse. Numbers are read with strtoull/atoi, so non-numeric text reads as 0, and
// jobs, hang-ms and memory-mb are raised to at least 1: "--jobs 0" gives 1.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // Moves i onto the value, so the loop's own ++i then lands on the next flag.
        auto value = [&]() { return std::string(argv[++i]); };
        if (arg == "--worker") {
            options.worker = true;
        } else if (arg == "--list") {
            options.list = true;
        } else if (!hasValue) {
            return false;
        } else if (arg == "--reader") {
            options.reader = value();
        } else if (arg == "--inputs") {
            options.inputs = std::strtoull(value().c_str(), nullptr, 10);
        } else if (arg == "--from") {
            options.from = std::strtoull(value().c_str(), nullptr, 10);
        } else if (arg == "--to") {
            options.to = std::strtoull(value().c_str(), nullptr, 10);
        } else if (arg == "--seed") {
            options.seed = std::strtoull(value().c_str(), nullptr, 10);
        } else if (arg == "--jobs") {
            options.jobs = std::max(1, std::atoi(value().c_str()));
        } else if (arg == "--hang-ms") {
            options.hangMilliseconds = unsigned(std::max(1, std::atoi(value().c_str())));
        } else if (arg == "--memory-mb") {
            options.memoryMegabytes = size_t(std::max(1, std::atoi(value().c_str())));
        } else if (arg == "--folder") {
            options.folder = value();
        } else if (arg == "--findings") {
            options.findings = value();
        } else {
            return false;
        }
    }
    return true;
}

const ReaderEntry* FindReader(const std::vector<ReaderEntry>& readers, const std::string& name) {
    for (const ReaderEntry& entry : readers)
        if (name == entry.name) return &entry;
    return nullptr;
}

// Deletes each plain file, first clearing attributes such as read-only that would block
// DeleteFileA, then removes the folder. Directory entries are not entered.
void RemoveFolder(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                const std::string file = folder + "\\" + found.cFileName;
                SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(file.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

// ------------------------------------------------------------------ worker

LONG WINAPI EndOnCrash(EXCEPTION_POINTERS* exception) {
    // No debugger, no crash box: the supervisor reads the code.
    TerminateProcess(GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
    // Not reached once TerminateProcess succeeds. The worker's exit code becomes the exception
    // code, for example 0xC0000005 for an access violation, which KeepFinding counts as a crash.
    return EXCEPTION_EXECUTE_HANDLER;
}

// The single file each input is written to before it is read. KeepFinding later finds it by its
// "input" prefix.
std::string InputPath(const std::string& folder, const FuzzReader& reader) {
    return folder + "\\input" + reader.Extension();
}

// Where input `index` of `reader` is kept as a finding of `kind`.
std::string FindingPath(const Options& options, const std::string& reader, const char* kind,
                        uint64_t index, const std::string& extension) {
    // For example fuzz-findings\data-sets-crash-17.dat for input 17 of reader data-sets.
    return options.findings + "\\" + reader + "-" + kind + "-" + std::to_string(index) + extension;
}

// The input at `path` showed `faults` (ReadVerdict bits): kept, and named
// with what the read told.
void KeepFaultyInput(const Options& options, const FuzzReader& reader, const std::string& path,
                     uint64_t index, unsigned faults, const ReadOutcome& outcome) {
    // Each told text is cut to 160 characters with newlines turned into blanks, and the texts are
    // joined with " | " into one log line.
    CreateDirectoryA(options.findings.c_str(), nullptr);
    std::string told;
    for (const std::string& text : outcome.told) {
        std::string line = text.substr(0, 160);
        std::replace(line.begin(), line.end(), '\n', ' ');
        told += (told.empty() ? "" : " | ") + line;
    }
    // One copy and one log line per set bit. Faults 0b101 keep the input twice, under the names of
    // kinds 0 and 2.
    for (unsigned kind = 0; kind < kReadFaultKinds; ++kind) {
        if (!(faults & (1u << kind))) continue;
        const std::string kept =
            FindingPath(options, options.reader, ReadFaultName(kind), index, reader.Extension());
        CopyFileA(path.c_str(), kept.c_str(), FALSE);
        fprintf(stderr, "fuzz: %s: %s on input %llu (%s, told: %s), kept as %s\n",
                options.reader.c_str(), ReadFaultName(kind), static_cast<unsigned long long>(index),
                outcome.accepted ? "accepted" : "refused", told.empty() ? "nothing" : told.c_str(),
                kept.c_str());
    }
}

// Crash handling and the box answerer go in before any reader code runs. The "S" line reports the
// seed count so the supervisor can tell refused seeds. Each index is then written, read under the
// watchdog and judged, and reported as one "E" line: index, accepted, milliseconds, peak bytes,
// fault bits.
int RunWorker(const Options& options, const ReaderEntry& entry) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(&EndOnCrash);
    InstallBoxAnswerer();
    CreateDirectoryA(options.folder.c_str(), nullptr);
    std::unique_ptr<FuzzReader> reader = entry.make();
    const Mutator mutator(reader->MakeSeeds(options.folder), options.seed);
    // Boxes raised while the seeds were made are dropped, so they are not charged to the first
    // input.
    TakeAnsweredBoxes();
    printf("S %u\n", unsigned(mutator.SeedCount()));
    fflush(stdout);
    const std::string path = InputPath(options.folder, *reader);
    InputWatchdog watchdog(options.hangMilliseconds, options.memoryMegabytes << 20);
    unsigned keptFaults = 0;  // the kinds of fault whose first input is kept
    for (uint64_t index = options.from; index < options.to; ++index) {
        WriteFileBytes(path, mutator.Input(index));
        watchdog.Begin();
        ReadOutcome outcome = reader->Read(path, options.folder);
        double milliseconds = 0.0;
        size_t peak = 0;
        watchdog.End(&milliseconds, &peak);
        for (std::string& box : TakeAnsweredBoxes()) outcome.told.push_back(std::move(box));
        const unsigned faults = JudgeRead(*reader, outcome);
        // Only kinds not yet kept by this worker are saved. Each worker keeps the first input of
        // each kind, and a replacement worker starts with none kept.
        if (faults & ~keptFaults) {
            KeepFaultyInput(options, *reader, path, index, faults & ~keptFaults, outcome);
            keptFaults |= faults;
        }
        // Flushed at once so the supervisor has each finished index before the next read can kill
        // the worker. The last index received decides where a replacement resumes.
        printf("E %llu %d %.1f %llu %u\n", static_cast<unsigned long long>(index),
               outcome.accepted ? 1 : 0, milliseconds, static_cast<unsigned long long>(peak), faults);
        fflush(stdout);
    }
    return 0;
}

// -------------------------------------------------------------- supervisor

struct Tally {
    uint64_t inputs = 0, accepted = 0, crashes = 0, hangs = 0, overMemory = 0;
    uint64_t faults[kReadFaultKinds] = {};  // inputs with each ReadVerdict fault
    uint64_t seedsRefused = 0;
    double slowest = 0.0;
    size_t peak = 0;

    // Accepted counts, timings and peak memory do not matter here. Any read fault, crash, hang,
    // over-memory exit or refused seed makes the tally unclean.
    bool Clean() const {
        for (uint64_t count : faults)
            if (count != 0) return false;
        return crashes == 0 && hangs == 0 && overMemory == 0 && seedsRefused == 0;
    }
};

class Supervisor {
public:
    Supervisor(const Options& options, const std::string& reader)
        : options_(options), reader_(reader) {}

    Tally Run();

private:
    void RunRange(unsigned job, uint64_t from, uint64_t to);
    // Runs one worker from `from`; returns the next input to read.
    uint64_t RunWorkerProcess(const std::string& folder, uint64_t from, uint64_t to);
    void Record(const char* line);
    void KeepFinding(const std::string& folder, uint64_t index, DWORD code);

    const Options& options_;
    const std::string reader_;
    std::mutex mutex_;
    Tally tally_;
    uint64_t seedCount_ = 0;
    std::string extension_;
};

Tally Supervisor::Run() {
    std::vector<std::thread> threads;
    // No more jobs than inputs and at least one. Eight jobs over 3 inputs run 3, and 0 inputs run
    // one job with an empty range.
    const unsigned jobs =
        unsigned(std::min<uint64_t>(options_.jobs, std::max<uint64_t>(options_.inputs, 1)));
    for (unsigned job = 0; job < jobs; ++job) {
        // Splits [0, inputs) into near-equal ranges: 10 inputs over 3 jobs give 0–3, 3–6 and 6–10.
        const uint64_t from = options_.inputs * job / jobs;
        const uint64_t to = options_.inputs * (job + 1) / jobs;
        threads.emplace_back([this, job, from, to] { RunRange(job, from, to); });
    }
    for (std::thread& thread : threads) thread.join();
    return tally_;
}

void Supervisor::RunRange(unsigned job, uint64_t from, uint64_t to) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // Named by reader, supervisor process id and job, so parallel workers never share an input
    // file.
    const std::string folder = std::string(temp) + "fuzz-" + reader_ + "-" +
                               std::to_string(GetCurrentProcessId()) + "-" + std::to_string(job);
    // Each worker that dies is followed by a new one starting after the input it died on, until
    // the range is done.
    for (uint64_t next = from; next < to;) next = RunWorkerProcess(folder, next, to);
    RemoveFolder(folder);
}

uint64_t Supervisor::RunWorkerProcess(const std::string& folder, uint64_t from, uint64_t to) {
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    const std::string command =
        std::string("\"") + program + "\" --worker --reader " + reader_ + " --from " +
        std::to_string(from) + " --to " + std::to_string(to) + " --seed " +
        std::to_string(options_.seed) + " --hang-ms " + std::to_string(options_.hangMilliseconds) +
        " --memory-mb " + std::to_string(options_.memoryMegabytes) + " --folder \"" + folder + "\"" +
        " --findings \"" + options_.findings + "\"";
    // Both pipe ends are created inheritable. The read end is then made private, so only the write
    // end passes to the worker as its stdout.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return to;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process = {};
    std::string commandLine = command;
    const BOOL started = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    // The parent's write end is closed so ReadFile ends once the worker exits. While the parent
    // holds it, the read loop would never see end of pipe.
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        fprintf(stderr, "fuzz: cannot start a worker\n");
        return to;
    }
    uint64_t next = from;
    std::string pending;
    char buffer[4096];
    DWORD got = 0;
    // A read may end mid-line. `pending` keeps the partial line until its newline arrives.
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        pending.append(buffer, got);
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line.rfind("E ", 0) == 0) {
                Record(line.c_str());
                // After the worker reports index 41, next is 42: the input it is reading if it
                // dies now.
                next = std::strtoull(line.c_str() + 2, nullptr, 10) + 1;
            } else if (line.rfind("S ", 0) == 0) {
                std::lock_guard<std::mutex> lock(mutex_);
                seedCount_ = std::strtoull(line.c_str() + 2, nullptr, 10);
            }
        }
    }
    CloseHandle(readEnd);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    // Done only when the whole range was reported and the exit code is 0. Otherwise input `next`
    // is blamed: after "E 41" and an exception exit, input 42 is kept and the next worker starts
    // at 43.
    if (next >= to && code == 0) return to;
    // The worker died on input `next`.
    KeepFinding(folder, next, code);
    return next + 1;
}

void Supervisor::Record(const char* line) {
    unsigned long long index = 0, peak = 0;
    int accepted = 0;
    unsigned faults = 0;
    double milliseconds = 0.0;
    // Lines not matching all five fields are ignored.
    if (sscanf(line, "E %llu %d %lf %llu %u", &index, &accepted, &milliseconds, &peak, &faults) != 5)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    ++tally_.inputs;
    if (accepted) ++tally_.accepted;
    for (unsigned kind = 0; kind < kReadFaultKinds; ++kind)
        if (faults & (1u << kind)) ++tally_.faults[kind];
    // Uses the seed count reported on a worker's "S" line. A refused input whose index is below
    // that count is tallied as a refused seed.
    if (index < seedCount_ && !accepted) ++tally_.seedsRefused;
    tally_.slowest = std::max(tally_.slowest, milliseconds);
    tally_.peak = std::max(tally_.peak, size_t(peak));
    // A progress note for every hundredth input recorded across all jobs.
    if (tally_.inputs % 100 == 0)
        testing_harness::NoteProgress(reader_ + ": " + std::to_string(tally_.inputs) + " inputs read");
}

void Supervisor::KeepFinding(const std::string& folder, uint64_t index, DWORD code) {
    // The watchdog's two exit codes name hangs and over-memory; any other nonzero exit counts as a
    // crash.
    const char* kind = code == kExitHang ? "hang" : code == kExitMemory ? "memory" : "crash";
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++tally_.inputs;
        if (code == kExitHang) {
            ++tally_.hangs;
        } else if (code == kExitMemory) {
            ++tally_.overMemory;
        } else {
            ++tally_.crashes;
        }
    }
    CreateDirectoryA(options_.findings.c_str(), nullptr);
    // The worker left the input it died on in its folder.
    WIN32_FIND_DATAA found;
    // The input file's extension comes from the first '.' in its name and is reused for the kept
    // copy.
    HANDLE search = FindFirstFileA((folder + "\\input*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    FindClose(search);
    const std::string name = found.cFileName;
    const std::string kept = FindingPath(options_, reader_, kind, index, name.substr(name.find('.')));
    CopyFileA((folder + "\\" + name).c_str(), kept.c_str(), FALSE);
    fprintf(stderr, "fuzz: %s: %s on input %llu (code 0x%lX), kept as %s\n", reader_.c_str(), kind,
            static_cast<unsigned long long>(index), static_cast<unsigned long>(code), kept.c_str());
}

int RunSupervisor(const Options& options, const std::vector<ReaderEntry>& readers) {
    std::vector<std::string> names;
    for (const ReaderEntry& entry : readers)
        if (options.reader == "all" || options.reader == entry.name) names.push_back(entry.name);
    if (names.empty()) {
        fprintf(stderr, "fuzz: no reader called %s\n", options.reader.c_str());
        return 2;
    }
    bool clean = true;
    for (const std::string& name : names) {
        const DWORD started = GetTickCount();
        Tally tally = Supervisor(options, name).Run();
        // Floored at one millisecond so the rate never divides by zero. The unsigned tick
        // difference still holds across one counter wrap.
        const double seconds = std::max(0.001, (GetTickCount() - started) / 1000.0);
        printf("%-22s inputs %7llu  inputs/s %6.0f  accepted %6llu  crashes %llu  hangs %llu  "
               "over-memory %llu",
               name.c_str(), static_cast<unsigned long long>(tally.inputs), tally.inputs / seconds,
               static_cast<unsigned long long>(tally.accepted),
               static_cast<unsigned long long>(tally.crashes),
               static_cast<unsigned long long>(tally.hangs),
               static_cast<unsigned long long>(tally.overMemory));
        for (unsigned kind = 0; kind < kReadFaultKinds; ++kind)
            printf("  %s %llu", ReadFaultName(kind), static_cast<unsigned long long>(tally.faults[kind]));
        printf("  seeds-refused %llu  slowest %.0f ms  peak %.1f MB\n",
               static_cast<unsigned long long>(tally.seedsRefused), tally.slowest, tally.peak / 1048576.0);
        fflush(stdout);
        // Also requires every requested input to be recorded. A worker that could not start skips
        // its range, so the run is reported unclean.
        clean = clean && tally.Clean() && tally.inputs == options.inputs;
    }
    return clean ? 0 : 1;
}

}  // namespace

// Three modes: --list prints the reader names, --worker reads one range for one reader, and
// otherwise the supervisor runs all selected readers.
int FuzzMain(int argc, char** argv, const std::vector<ReaderEntry>& readers) {
    testing_harness::NoteProgramStarted();
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        fprintf(stderr,
                "usage: %s [--reader NAME|all] [--inputs N] [--seed S] [--jobs J] [--hang-ms MS] "
                "[--memory-mb MB] [--findings FOLDER] | --list\n",
                argv[0]);
        return 2;
    }
    if (options.list) {
        for (const ReaderEntry& entry : readers) printf("%s\n", entry.name);
        return 0;
    }
    if (options.worker) {
        // A worker given an unknown reader exits with 2, which the supervisor counts as a crash.
        const ReaderEntry* entry = FindReader(readers, options.reader);
        return entry != nullptr ? RunWorker(options, *entry) : 2;
    }
    return RunSupervisor(options, readers);
}
