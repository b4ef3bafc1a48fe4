/*
 * Runs host commands from under Wine by starting /bin/sh from the Z: drive with a script that
 * sends the command's output, and then its exit status, into files in a scratch folder the host
 * shares. Completion is found by polling for the status file. Paths cross sides through
 * WindowsPathOf ("Z:" prefix) and UnixPathOf (Wine's own export, looked up at run time). Each
 * call's files are named with ProcessTag and a counter so that processes sharing the folder keep
 * apart. The script is quoted twice: words for the shell by ShellQuoted, then the whole for the
 * Windows command line by QuotedArgument.
 */
#include "HostCommand.h"

#include <cstdio>
#include <cstdlib>

#include "WindowHelpers.h"

namespace testing_harness {

namespace {

bool FileExists(const std::string& windowsPath) {
    return GetFileAttributesA(windowsPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadWholeFile(const std::string& windowsPath) {
    std::string bytes;
    // Empty when the file cannot be opened; read in 4096-byte chunks until fread returns 0.
    if (FILE* file = fopen(windowsPath.c_str(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
        fclose(file);
    }
    return bytes;
}

// One argument of a Windows command line, quoted so that the program gets
// it back unchanged (backslashes before a quote doubled, quotes escaped).
std::string QuotedArgument(const std::string& argument) {
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') quoted.append(backslashes * 2 + 1, '\\');
        else quoted.append(backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

}  // namespace

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        // A quote ends the quoted word, adds an escaped quote, and reopens: it's becomes
        // 'it'\''s'.
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    return quoted + "'";
}

std::string WindowsPathOf(const std::string& unixPath) {
    // "/a/b" gives "Z:\a\b", taking Z: as the host's root as the header says.
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

std::string UnixPathOf(const std::string& windowsPath) {
    // Wine's own translation, absent on Windows.
    using ToUnix = char*(CDECL*)(LPCWSTR);
    auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    // The export is absent outside Wine, which yields "".
    if (!toUnix) return "";
    wchar_t wide[MAX_PATH] = {};
    if (!MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH)) return "";
    char* unixPath = toUnix(wide);
    if (!unixPath) return "";
    std::string result = unixPath;
    // The returned buffer is released from the process heap after it is copied.
    HeapFree(GetProcessHeap(), 0, unixPath);
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

std::string EnvironmentValue(const char* name) {
    char value[MAX_PATH * 2] = "";
    DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    // Empty both when unset and when the value does not fit the buffer.
    return length > 0 && length < sizeof value ? value : "";
}

std::string HostScratchDir() {
    std::string dir = EnvironmentValue("TEST_SCRATCH_DIR");
    if (dir.empty()) {
        char temp[MAX_PATH] = "";
        // GetTempPathA gives a Windows path, which is translated to its Unix one.
        if (GetTempPathA(MAX_PATH, temp)) dir = UnixPathOf(temp);
    }
    // Making a folder that exists fails without harm; the result is ignored.
    if (!dir.empty()) CreateDirectoryA(WindowsPathOf(dir).c_str(), nullptr);
    return dir;
}

const std::string& ProcessTag() {
    // Computed once per process: the performance counter's reading tells apart processes given the
    // same id by different Wine servers.
    static const std::string tag = [] {
        LARGE_INTEGER now = {};
        QueryPerformanceCounter(&now);
        return std::to_string(GetCurrentProcessId()) + "-" + std::to_string(now.QuadPart);
    }();
    return tag;
}

HostCommandResult RunHostCommand(const std::string& command, DWORD timeoutMs) {
    HostCommandResult result;
    std::string scratch = HostScratchDir();
    if (scratch.empty()) {
        result.output = "no scratch folder shared with the host";
        return result;
    }
    // The status file appears, by a rename, only once the command has ended.
    static unsigned counter = 0;
    std::string base = scratch + "/host-command-" + ProcessTag() + "-" + std::to_string(++counter);
    std::string outputFile = base + ".out", statusFile = base + ".status";
    // The command runs in a subshell with both output streams sent to .out. Its status goes to
    // .tmp and is then renamed to .status, so the status file is never seen half written.
    std::string script = "(" + command + ") >" + ShellQuoted(outputFile) + " 2>&1; echo $? >" +
                         ShellQuoted(base + ".tmp") + "; mv " + ShellQuoted(base + ".tmp") + " " +
                         ShellQuoted(statusFile);
    std::string line = "/bin/sh -c " + QuotedArgument(script);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // CreateProcessA may write to the command line, hence the mutable buffer.
    if (!CreateProcessA("Z:\\bin\\sh", &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        result.output = "the host's shell could not be started";
        return result;
    }
    // Wine gives no handle to wait on for a Unix program.
    if (process.hProcess) CloseHandle(process.hProcess);
    if (process.hThread) CloseHandle(process.hThread);
    result.finished = PumpUntil([&] { return FileExists(WindowsPathOf(statusFile)); }, timeoutMs);
    // Read even after a timeout, so a failure message shows what the command wrote so far.
    result.output = ReadWholeFile(WindowsPathOf(outputFile));
    if (result.finished) {
        // The status text, such as "0\n", reads as its number.
        result.exitCode = std::atoi(ReadWholeFile(WindowsPathOf(statusFile)).c_str());
        DeleteFileA(WindowsPathOf(statusFile).c_str());
    }
    DeleteFileA(WindowsPathOf(outputFile).c_str());
    return result;
}

}  // namespace testing_harness
