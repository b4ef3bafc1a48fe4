// The one rule for input the harness sends again (HarnessRetries.h): the
// input goes once and its effect is waited for; when the effect does not
// come, the input goes again only if the program did not take it (what
// shows that depends on the input: a button shown pushed, a menu closed by
// its key, the focus moved, the window that should get it still in front
// and active), each time logged with the reason and counted by kind. Input
// the program took without the effect is a failure, never sent again.
#pragma once

#include <functional>
#include <string>

#include "HarnessRetries.h"

namespace testing_harness {

struct RetriedInput {
    RetryKind kind;
    // The input as a log names it: "Ctrl+F6 in \"Torvane\"".
    std::string what;
    // Sends the input once: "" when it went, else why it could not go.
    std::function<std::string()> send;
    // Waits for the input's effect; true once it shows.
    std::function<bool()> acted;
    // Asked when the effect did not come: why the program did not take the
    // input (the reason a retry is logged with), or "" when it took it.
    std::function<std::string()> whyNotTaken;
    // How often the input may go in all.
    int sends = 3;
};

// Sends `input` by the rule above, each retry counted by CountRetry. "" once
// it acted; else what went wrong, for a failure message: it could not be
// sent, the program took it without the effect, or it was lost every time.
std::string SendUntilActed(const RetriedInput& input);
// The same, each retry counted by `count`.
using RetryCounter = std::function<void(RetryKind kind, const std::string& reason)>;
std::string SendUntilActed(const RetriedInput& input, const RetryCounter& count);

}  // namespace testing_harness
