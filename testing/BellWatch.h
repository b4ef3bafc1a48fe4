// The bells of the test display, as a person hears them: while a watch
// lives, the host's XKB event daemon (xkbevd, of the X keyboard utilities
// that come with Xvfb) writes a line for every bell any program rings on
// the display (under Wine, MessageBeep rings the X bell).
#pragma once

#include <windows.h>

#include <string>

namespace testing_harness {

class BellWatch {
public:
    // Starts the daemon and waits until it hears its own first bell.
    BellWatch();
    ~BellWatch();
    BellWatch(const BellWatch&) = delete;
    BellWatch& operator=(const BellWatch&) = delete;

    // Why the watch does not run; empty when it does.
    const std::string& Failure() const { return failure_; }
    // The bells rung since the watch started.
    int Count() const;
    // Waits until at least `count` bells have rung; the count then (less
    // than `count` after the timeout).
    int WaitFor(int count, DWORD timeoutMs = 10000) const;

private:
    int Lines() const;

    std::string log_;            // Windows path of the daemon's log, a line a bell
    std::string configuration_;  // and of its configuration
    std::string pid_;
    int heardAtStart_ = 0;
    std::string failure_;
};

}  // namespace testing_harness
