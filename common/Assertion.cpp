/*
 * Shows the assertion box, built from the module, the line and the program name set beforehand,
 * then ends the process at once.
 */
#include "common/Assertion.h"

#include <windows.h>

#include <cstdio>

namespace {
const char* g_programName = "program";
}

void SetAssertionProgramName(const char* name) { g_programName = name; }

void AssertionFailure(const char* module, int line) {
    // Both buffers are fixed in size: snprintf cuts a name or module too long for them rather than
    // overrunning.
    char terminateLine[96];
    snprintf(terminateLine, sizeof terminateLine, "Press OK to terminate the %s.", g_programName);
    char text[512];
    // A null module prints as an empty file name.
    snprintf(text, sizeof text, "File: %s \nLine#: %d \n\n%s\n%s\n%s\n%s", module ? module : "",
             line, "Write down all of this error information and a short",
             "description of the events that lead up to this error and",
             "send it to Halvern. Sorry for the inconvenience.", terminateLine);
    MessageBoxA(nullptr, text, "ASSERTION FAILURE", MB_OK | MB_ICONERROR);
    // No normal shutdown: nothing may run on state that just proved broken.
    ExitProcess(kAssertionExitCode);
}
