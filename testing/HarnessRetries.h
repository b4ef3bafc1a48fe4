// Input the harness sends again because the system seems to have lost it
// (Wine or the X server dropped a key or a click, or a late focus event
// closed a menu before its key came). Each retry is logged with its reason
// and counted by kind, so that a command the program ignores now and then
// cannot pass unseen: a test program prints the counts as it ends
// ("harness retries: <kind> <n>", one line a kind, or "harness retries:
// none"), and scripts/test-program and scripts/soak collect them.
// A retry after the program took the first input is no retry but a
// failure: input is sent again only through SendUntilActed (InputRetry.h),
// which holds that rule.
#pragma once

#include <cstdio>
#include <string>

namespace testing_harness {

enum class RetryKind {
    PushButtonClick,  // a press a button never showed pushed, nothing else come of it
    MenuHighlight,    // a menu's highlight lost on its way to an item
    MenuBarLetter,    // Alt and a letter that opened no pop-up
    PreviewPage,      // Next Page not seen pushed, the page not turned
    TypedText,        // a box that does not show what was typed over it
    ListArrow,        // an arrow key that did not move a list's selection
    RunCommand,       // a Run whose menu closed before its letter reached it
    FileName,         // a file dialog's name box that does not show the path typed
    PointerMove,      // a pointer move the program or the system did not take
    FieldFocus,       // a field the pointer over it did not focus, clicked
    TabClick,         // a click on a tab that went while its window was not active
    WindowFocus,      // a window that lost the activation while the focus moved in it
    ShippedStart,     // a shipped program Wine failed to start before any of its code ran
    Count
};

// The kind's name in the logs: one word.
const char* RetryKindName(RetryKind kind);
// Counts a retry of `kind` and logs it with `reason` on the standard error.
void CountRetry(RetryKind kind, const std::string& reason);
int RetryCount(RetryKind kind);
// The counts so far, as the summary lines above.
void PrintRetryCounts(FILE* out);
// The same on the standard output, and in the file HARNESS_RETRIES_FILE
// names when it is set (scripts/test-program reads it): a test program's
// last words.
void ReportRetryCounts();

}  // namespace testing_harness
