// A seeded random walk over a shipped program, used as a person uses it:
// the program starts as its own process, opens a sample through the real
// File Open dialog, then takes random actions through the system's input
// queue (menus by Alt and their letters, accelerators, toolbar buttons, the
// form's field editors and buttons, tabs, graph menus, print preview, every
// dialog's controls, typed values good and bad, Save As and reopening). Each
// action is logged with its seed and the exact input it sent (WalkLog.h).
//
// The walk counts four kinds of fault, and ends the program's run (an
// episode) at the first: the program ended; a box it should not show (an
// assertion box always; a message box after an action that asks nothing; a
// box of the framework's failures); a hang (the main window does not answer
// within kHangLimitMs); a document that, saved, reopened and saved again,
// differs from what was saved. A dialog that the walk cannot close by
// Escape, Cancel or Close counts too.
#pragma once

#include <windows.h>

#include "WalkedProgram.h"

namespace testing_harness {

// The main window must answer a message within this time. The programs
// pump messages during their sweeps and searches; a simulation run, a
// printout or a preview page takes a few seconds at most in the debug build.
const DWORD kHangLimitMs = 30000;

// The walk program's main: parses the options, walks or replays, prints
// the summary; the exit code is 0 when no fault was found.
//   --minutes M     how long to walk (default 3)
//   --seed S        the walk's seed (default 1); each run of the program
//                   (episode) and each action derive theirs from it
//   --log-dir DIR   where the logs of failed episodes are kept
//   --replay LOG    re-sends the input of a log and makes its checks
//   --no-print      answers the print dialog with Cancel
//   --keep-logs     keeps the logs of runs without a fault too
int RunWalkProgram(int argc, char** argv, const WalkedProgram& program);

}  // namespace testing_harness
