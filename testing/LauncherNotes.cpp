/*
 * Writes the notes the launcher asks for into files named by environment variables, and does
 * nothing when a variable is unset. NoteProgramStarted leaves an empty file, and NoteProgress
 * writes one line over the progress file on each call.
 */
#include "LauncherNotes.h"

namespace testing_harness {

namespace {

// The file the environment variable `name` names; empty when it is unset.
std::string NotedFile(const char* name) {
    char path[MAX_PATH] = "";
    const DWORD length = GetEnvironmentVariableA(name, path, sizeof path);
    // Unset, or too long for the buffer, both give "".
    return length == 0 || length >= sizeof path ? std::string() : std::string(path);
}

void WriteFile(const std::string& path, const std::string& text) {
    // CREATE_ALWAYS empties an existing file. FILE_SHARE_READ lets the launcher read it while it
    // is open.
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

}  // namespace

void NoteProgramStarted() {
    const std::string path = NotedFile("TEST_PROGRAM_STARTED_FILE");
    if (!path.empty()) WriteFile(path, "");
}

void NoteProgress(const std::string& where) {
    // The variable is read on the first call only.
    static const std::string path = NotedFile("TEST_PROGRESS_FILE");
    if (!path.empty()) WriteFile(path, where + "\n");
}

}  // namespace testing_harness
