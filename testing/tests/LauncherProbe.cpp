// A test program for scripts/test-program: its tests pass, fail, skip or
// never end. With --hang-on-exit it writes its results and then hangs
// instead of ending, as a Wine process can on its way out. With
// --unstarted it ends at once with status 3 before it notes that it started,
// as when Wine ends a program before its own code runs; --unstarted-once
// FILE does so only when FILE is missing, and makes it. --ended-after-start
// notes that it started and then ends with status 3, writing no results.
#include <windows.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "testing/ProgramStart.h"

TEST(Probe, Passes) { SUCCEED(); }
TEST(Probe, Fails) { FAIL() << "on purpose"; }
TEST(Probe, Skips) { GTEST_SKIP() << "on purpose"; }
TEST(Probe, NeverEnds) { ::Sleep(INFINITE); }

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--unstarted") return 3;
    if (mode == "--unstarted-once" && argc > 2 && GetFileAttributesA(argv[2]) == INVALID_FILE_ATTRIBUTES) {
        CloseHandle(CreateFileA(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        return 3;
    }
    testing_harness::NoteProgramStarted();
    if (mode == "--ended-after-start") return 3;
    const int result = RUN_ALL_TESTS();
    if (mode == "--hang-on-exit") ::Sleep(INFINITE);
    return result;
}
