// A test program for scripts/test-program: its tests pass, fail, skip or
// never end, and with --hang-on-exit it writes its results and then hangs
// instead of ending, as a Wine process can on its way out.
#include <windows.h>

#include <cstring>

#include <gtest/gtest.h>

TEST(Probe, Passes) { SUCCEED(); }
TEST(Probe, Fails) { FAIL() << "on purpose"; }
TEST(Probe, Skips) { GTEST_SKIP() << "on purpose"; }
TEST(Probe, NeverEnds) { ::Sleep(INFINITE); }

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const bool hang = argc > 1 && std::strcmp(argv[1], "--hang-on-exit") == 0;
    const int result = RUN_ALL_TESTS();
    if (hang) ::Sleep(INFINITE);
    return result;
}
