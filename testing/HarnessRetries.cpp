/*
 * Keeps one atomic counter per retry kind, indexed by the enum's value. CountRetry adds one and
 * logs the reason on the standard error, and RetryCount reads a count. PrintRetryCounts writes the
 * summary lines, and ReportRetryCounts writes them to the standard output and to the file named by
 * HARNESS_RETRIES_FILE.
 */
#include "HarnessRetries.h"

#include <windows.h>

#include <atomic>

namespace testing_harness {

namespace {

// Count is the enum's last member, so its value is the number of kinds.
constexpr int kKinds = static_cast<int>(RetryKind::Count);
// Static storage, so every counter starts at zero.
std::atomic<int> counts[kKinds];

}  // namespace

const char* RetryKindName(RetryKind kind) {
    // Names in the enum's order: a new kind needs its name at the same place.
    static const char* const kNames[kKinds] = {"push-button-click", "menu-highlight", "menu-bar-letter",
                                               "preview-page",      "typed-text",     "list-arrow",
                                               "run-command",       "file-name",      "pointer-move",
                                               "field-focus",       "tab-click",      "window-focus",
                                               "shipped-start"};
    return kNames[static_cast<int>(kind)];
}

void CountRetry(RetryKind kind, const std::string& reason) {
    ++counts[static_cast<int>(kind)];
    // Flushed at once so the line survives a program that dies soon after.
    fprintf(stderr, "harness retry (%s): %s\n", RetryKindName(kind), reason.c_str());
    fflush(stderr);
}

int RetryCount(RetryKind kind) { return counts[static_cast<int>(kind)]; }

void PrintRetryCounts(FILE* out) {
    bool any = false;
    for (int kind = 0; kind < kKinds; ++kind) {
        if (counts[kind] == 0) continue;
        fprintf(out, "harness retries: %s %d\n", RetryKindName(static_cast<RetryKind>(kind)), counts[kind].load());
        any = true;
    }
    if (!any) fprintf(out, "harness retries: none\n");
    fflush(out);
}

void ReportRetryCounts() {
    PrintRetryCounts(stdout);
    char path[MAX_PATH] = "";
    const DWORD length = GetEnvironmentVariableA("HARNESS_RETRIES_FILE", path, sizeof path);
    // Skipped when unset (0) or too long for the buffer, since GetEnvironmentVariableA then
    // returns the size it needs.
    if (length == 0 || length >= sizeof path) return;
    if (FILE* file = fopen(path, "w")) {
        PrintRetryCounts(file);
        fclose(file);
    }
}

}  // namespace testing_harness
