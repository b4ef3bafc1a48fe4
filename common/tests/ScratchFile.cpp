/*
 * Implements the scratch file and folder helpers. Every path is taken against the current working
 * folder, except TestDataPath, which uses the folder captured before any test ran. ScratchFile and
 * ScratchFolder remove what they name when destroyed. RefuseFurtherWrites breaks a stream so that
 * tests can see a failed flush.
 */
#include "common/tests/ScratchFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Taken as the program starts, before any test runs.
const std::string g_startFolder = [] {
    char folder[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, folder);
    return std::string(folder);
}();

}  // namespace

std::string TestDataPath(const char* name) {
    return g_startFolder + "\\data\\" + name;
}

std::string SourceTreePath(const std::string& relative) {
    return std::string(PROJECT_SOURCE_ROOT) + "/" + relative;
}

ScratchFile::ScratchFile(const char* name) : path_(name) {
    // Removes any file left by an earlier run, so each test starts without it.
    remove(name);
}

ScratchFile::~ScratchFile() {
    remove(path_.c_str());
}

std::vector<std::string> ScratchFile::Lines() const {
    std::vector<std::string> lines;
    FILE* file = fopen(path_.c_str(), "rt");
    if (file == nullptr) return lines;
    std::string line;
    bool open = false;
    // open marks a line that has begun but not yet ended, so a last line without '\n' is still
    // returned; an empty or missing file gives no lines.
    for (int ch = fgetc(file); ch != EOF; ch = fgetc(file)) {
        open = true;
        if (ch == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
        } else {
            line += static_cast<char>(ch);
        }
    }
    if (open) lines.push_back(line);
    fclose(file);
    return lines;
}

void ScratchFile::WriteLines(const std::vector<std::string>& lines) const {
    FILE* file = fopen(path_.c_str(), "wt");
    for (const std::string& line : lines) fprintf(file, "%s\n", line.c_str());
    fclose(file);
}

ScratchFolder::ScratchFolder() {
    static int made = 0;
    // The process id keeps apart the folders of test programs running at once, and the counter
    // keeps apart the folders of one process.
    folder_ = "scratch-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++made);
    CreateDirectoryA(folder_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(Path("*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                // The attributes are cleared first because DeleteFileA refuses a read-only file.
                // Only files are deleted; entries marked as folders are passed over.
                SetFileAttributesA(Path(found.cFileName).c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(Path(found.cFileName).c_str());
            }
        while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder_.c_str());
}

std::string ScratchFolder::Path(const char* name) const { return folder_ + "\\" + name; }

int ScratchFolder::Count(const char* pattern) const {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(Path(pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int count = 0;
    // Every entry matching the pattern counts, folders included.
    do ++count;
    while (FindNextFileA(search, &found));
    FindClose(search);
    return count;
}

void RefuseFurtherWrites(FILE* file) {
    // The test program itself is a file that is always there.
    char program[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, program, MAX_PATH), 0u);
    const int readOnly = _open(program, _O_RDONLY);
    ASSERT_GE(readOnly, 0);
    // _dup2 makes the stream's descriptor refer to the read-only file. The extra descriptor is
    // closed because the stream's descriptor now holds its own reference.
    ASSERT_EQ(_dup2(readOnly, _fileno(file)), 0);
    _close(readOnly);
}
