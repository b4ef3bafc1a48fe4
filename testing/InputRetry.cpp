/*
 * Sends input by the retry rule: the one-argument form counts retries with CountRetry.
 */
#include "InputRetry.h"

namespace testing_harness {

std::string SendUntilActed(const RetriedInput& input) { return SendUntilActed(input, CountRetry); }

std::string SendUntilActed(const RetriedInput& input, const RetryCounter& count) {
    std::string lost;
    // A retry is counted before each resend, with the previous reason. With sends at 3, at most
    // two retries are counted. With sends at 0 or less, nothing is sent and the lost message ends
    // the call.
    for (int sent = 1; sent <= input.sends; ++sent) {
        if (sent > 1) count(input.kind, input.what + ": " + lost);
        const std::string unsent = input.send();
        if (!unsent.empty()) return input.what + " could not be sent: " + unsent;
        if (input.acted()) return "";
        lost = input.whyNotTaken();
        if (lost.empty()) return "the program took " + input.what + ", and it did not act";
    }
    return input.what + " was lost " + std::to_string(input.sends) + " times (the last time: " + lost + ")";
}

}  // namespace testing_harness
