/*
 * Starts the host's xkbevd daemon through host shell commands, set up to append one line to a log
 * in the folder shared with the host for each bell, and counts the log's newlines to report bells.
 * The constructor stops at its first failing step and records why in failure_, after which Count
 * reports zero. Count subtracts the lines already logged once the daemon heard itself. The
 * destructor kills the daemon by its pid and deletes the log and configuration.
 */
#include "BellWatch.h"

#include <cstdio>

#include "HostCommand.h"

namespace testing_harness {

namespace {

// The daemon's configuration: every bell appends an empty line to `logUnix`.
bool WriteConfiguration(const std::string& configWindows, const std::string& logUnix) {
    FILE* file = fopen(configWindows.c_str(), "w");
    if (file == nullptr) return false;
    // The path is the host's Unix one, since the host's shell runs the echo.
    fprintf(file, "Bell() shell \"echo >> '%s'\"\n", logUnix.c_str());
    return fclose(file) == 0;
}

template <class Condition>
bool PollUntil(Condition done, DWORD timeoutMs) {
    for (const DWORD start = GetTickCount();; Sleep(20)) {
        if (done()) return true;
        // Unsigned DWORD subtraction stays right across GetTickCount's wraparound.
        if (GetTickCount() - start > timeoutMs) return false;
    }
}

}  // namespace

BellWatch::BellWatch() {
    const std::string scratch = HostScratchDir();
    if (scratch.empty()) {
        failure_ = "no folder shared with the host";
        return;
    }
    static unsigned counter = 0;
    const std::string base = scratch + "/bells-" + ProcessTag() + "-" + std::to_string(++counter);
    log_ = WindowsPathOf(base + ".log");
    configuration_ = WindowsPathOf(base + ".cf");
    // Clears a leftover log so its lines do not count as bells.
    DeleteFileA(log_.c_str());
    if (!WriteConfiguration(configuration_, base + ".log")) {
        failure_ = "cannot write " + base + ".cf";
        return;
    }
    const HostCommandResult started =
        RunHostCommand("xkbevd -cfg '" + base + ".cf' </dev/null >/dev/null 2>&1 & echo $!", 20000);
    if (!started.Succeeded() || started.output.empty()) {
        failure_ = "xkbevd did not start: " + started.output;
        return;
    }
    // Keeps the leading digits only: "4321\n" gives "4321".
    pid_ = started.output.substr(0, started.output.find_first_not_of("0123456789"));
    // The daemon rings a bell of its own once it listens.
    if (!PollUntil([&] { return Lines() > 0; }, 20000)) {
        failure_ = "xkbevd did not hear its own first bell";
        return;
    }
    heardAtStart_ = Lines();
}

BellWatch::~BellWatch() {
    if (!pid_.empty()) RunHostCommand("kill " + pid_, 20000);
    DeleteFileA(log_.c_str());
    DeleteFileA(configuration_.c_str());
}

int BellWatch::Lines() const {
    int lines = 0;
    if (FILE* file = fopen(log_.c_str(), "rb")) {
        for (int c; (c = fgetc(file)) != EOF;)
            if (c == '\n') ++lines;
        fclose(file);
    }
    return lines;
}

int BellWatch::Count() const {
    return failure_.empty() ? Lines() - heardAtStart_ : 0;
}

int BellWatch::WaitFor(int count, DWORD timeoutMs) const {
    // Reaching the count or not, the caller reads the outcome from the returned count.
    PollUntil([&] { return Count() >= count; }, timeoutMs);
    return Count();
}

}  // namespace testing_harness
