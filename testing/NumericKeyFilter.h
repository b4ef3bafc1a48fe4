// Checks of numeric edit controls that filter their keys: MessageBeep calls
// counted, and keys typed into each edit of a dialog.
#pragma once

#include <windows.h>

#include <initializer_list>

namespace testing_harness {

// Counts the program's MessageBeep calls (silently) while it lives.
class BeepCounter {
public:
    BeepCounter();
    ~BeepCounter();
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;
    int Count() const;
};

// Each edit of `dialog` with these ids, emptied, takes "1,5x" as "1.5" with
// one beep (the comma enters a point, the letter is refused); its text is
// put back afterwards. A failure names the control.
void ExpectNumericKeyFilter(HWND dialog, std::initializer_list<int> ids);
// The same over the ids first..last.
void ExpectNumericKeyFilterRange(HWND dialog, int first, int last);

}  // namespace testing_harness
