// A test program for scripts/test-program: its tests pass, fail, skip, never
// end, or run longer than the launcher's no-progress limit while they print
// or note their steps. With --hang-on-exit it writes its results and then hangs
// instead of ending, as a Wine process can on its way out. With
// --unstarted it ends at once with status 3 before it notes that it started,
// as when Wine ends a program before its own code runs; --unstarted-once
// FILE does so only when FILE is missing, and makes it. --loader-error-once
// FILE, only when FILE is missing, prints a loader's error and ends with
// status 3 three seconds later, before it notes that it started, as a DLL
// that fails its start-up ends a program. --wine-start-failure-once FILE,
// only when FILE is missing, prints the line Wine prints when it could not
// map a new process's shared user data and ends at once with status 1, as
// Wine ends such a process. --silent-slow-once FILE, only when FILE is
// missing, ends with status 3 three seconds later without a line of output,
// before it notes that it started: silent, but not at once.
// --loader-line-once FILE, only when FILE is missing, prints a loader's
// error and ends at once with status 3: at once, but not silent.
// --ended-after-start
// notes that it started and then ends with status 3, writing no results.
// --leave-child leaves a child behind that holds its output for a minute.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "testing/LauncherNotes.h"

TEST(Probe, Passes) { SUCCEED(); }
TEST(Probe, Fails) { FAIL() << "on purpose"; }
TEST(Probe, Skips) { GTEST_SKIP() << "on purpose"; }
TEST(Probe, NeverEnds) {
    testing_harness::NoteProgress("waiting for nothing");
    ::Sleep(INFINITE);
}

// Thirty seconds, a line or a note each second.
TEST(Probe, PrintsSlowly) {
    for (int second = 0; second < 30; ++second, ::Sleep(1000)) printf("second %d\n", second), fflush(stdout);
}
TEST(Probe, NotesSlowly) {
    for (int second = 0; second < 30; ++second, ::Sleep(1000))
        testing_harness::NoteProgress("second " + std::to_string(second));
}

// Starts this program again as a child that outlives it by a minute and
// holds its output, as a program a test drives can be left behind.
void LeaveChildBehind(const char* self) {
    std::string command = std::string("\"") + self + "\" --child";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--unstarted") return 3;
    const bool once = argc > 2 && (mode == "--unstarted-once" || mode == "--loader-error-once" ||
                                   mode == "--wine-start-failure-once" || mode == "--silent-slow-once" ||
                                   mode == "--loader-line-once");
    if (once && GetFileAttributesA(argv[2]) == INVALID_FILE_ATTRIBUTES) {
        CloseHandle(CreateFileA(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (mode == "--loader-error-once" || mode == "--loader-line-once")
            fprintf(stderr, "err:module:attach_dlls \"zelplot3d.dll\" failed to initialize, aborting\n");
        if (mode == "--loader-error-once" || mode == "--silent-slow-once") ::Sleep(3000);
        if (mode == "--wine-start-failure-once") {
            fprintf(stderr, "err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018\n");
            return 1;
        }
        return 3;
    }
    if (mode == "--child") {
        ::Sleep(60000);
        return 0;
    }
    testing_harness::NoteProgramStarted();
    if (mode == "--ended-after-start") return 3;
    if (mode == "--leave-child") LeaveChildBehind(argv[0]);
    const int result = RUN_ALL_TESTS();
    if (mode == "--hang-on-exit") ::Sleep(INFINITE);
    return result;
}
