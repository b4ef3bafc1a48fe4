/*
 * Counts the program's MessageBeep calls by pointing its import slot for MessageBeep at a counting
 * function for the life of a BeepCounter, then putting the saved pointer back. Each checked edit
 * is emptied, typed into with "1,5x" while a counter lives, and its text and beep count compared
 * before its old text returns. The count and the saved pointer are file-level globals that every
 * BeepCounter shares.
 */
#include "NumericKeyFilter.h"

#include <gtest/gtest.h>

#include <string>

#include "WindowHelpers.h"

// The import slot through which the program calls MessageBeep.
extern "C" BOOL(WINAPI* __imp_MessageBeep)(UINT);

namespace testing_harness {

namespace {

int g_beeps = 0;
BOOL(WINAPI* g_original)(UINT) = nullptr;

BOOL WINAPI CountBeep(UINT) {
    ++g_beeps;
    return TRUE;
}

void PatchMessageBeep(BOOL(WINAPI* proc)(UINT)) {
    DWORD old = 0;
    ::VirtualProtect(&__imp_MessageBeep, sizeof proc, PAGE_READWRITE, &old);
    __imp_MessageBeep = proc;
    ::VirtualProtect(&__imp_MessageBeep, sizeof proc, old, &old);
}

void ExpectFiltered(HWND dialog, int id) {
    HWND edit = FindControl(dialog, id);
    // ASSERT_NE returns only from this helper, so the caller's loop still goes on to the next id.
    ASSERT_NE(nullptr, edit) << "no control " << id;
    const std::string before = ControlText(edit);
    ::SetWindowTextA(edit, "");
    // Made after the edit is emptied, so only beeps caused by TypeText are counted.
    BeepCounter beeps;
    TypeText(edit, "1,5x");
    EXPECT_EQ("1.5", ControlText(edit)) << "control " << id;
    EXPECT_EQ(1, beeps.Count()) << "control " << id;
    ::SetWindowTextA(edit, before.c_str());
}

}  // namespace

BeepCounter::BeepCounter() {
    g_beeps = 0;
    g_original = __imp_MessageBeep;
    // The slot's pointer is saved before patching, so the destructor can restore it.
    PatchMessageBeep(&CountBeep);
}

BeepCounter::~BeepCounter() { PatchMessageBeep(g_original); }

int BeepCounter::Count() const { return g_beeps; }

void ExpectNumericKeyFilter(HWND dialog, std::initializer_list<int> ids) {
    for (int id : ids) ExpectFiltered(dialog, id);
}

void ExpectNumericKeyFilterRange(HWND dialog, int first, int last) {
    for (int id = first; id <= last; ++id) ExpectFiltered(dialog, id);
}

}  // namespace testing_harness
