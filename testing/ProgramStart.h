// A program run by scripts/test-program says, first thing in its main, that
// its own code is running: the launcher runs a program once more only when
// Wine ended it before that (no output, no results, a fraction of a second
// after its start), and never one that got this far.
#pragma once

#include <windows.h>

namespace testing_harness {

// Makes the file TEST_PROGRAM_STARTED_FILE names; nothing when it is unset.
inline void NoteProgramStarted() {
    char path[MAX_PATH] = "";
    const DWORD length = GetEnvironmentVariableA("TEST_PROGRAM_STARTED_FILE", path, sizeof path);
    if (length == 0 || length >= sizeof path) return;
    const HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

}  // namespace testing_harness
