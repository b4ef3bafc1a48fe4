// A seeded random walk over a shipped program, used as a person uses it:
// the program starts as its own process, opens a sample through the real
// File Open dialog, then takes random actions through the system's input
// queue (menus by Alt and their letters, accelerators, toolbar buttons, the
// form's field editors and buttons, tabs, graph menus, print preview, every
// dialog's controls, typed values good and bad, Save As onto new files, onto
// files there and onto the file of a document in another window, and
// reopening). Each action is logged with its seed and the exact input it
// sent (WalkLog.h).
//
// The walk counts these kinds of fault, and ends the program's run (an
// episode) at the first: the program ended; a box it should not show (an
// assertion box always; a message box after an action that asks nothing; a
// box of the framework's failures); a hang (the main window does not answer
// within kHangLimitMs while the program idles, or while it has used
// kHangLimitMs of processor time on it); a document that, saved, reopened,
// shown in a new window, one of its two windows closed and saved again,
// differs from what was saved; a save dialog that takes a file there
// without asking whether to replace it. A dialog that the walk cannot close
// by Escape, Cancel or Close counts too.
#pragma once

#include <windows.h>

#include "WalkedProgram.h"

namespace testing_harness {

// The main window must answer a message within this time. The programs
// pump messages during their sweeps and searches; a simulation run, a
// printout or a preview page takes a few seconds at most in the debug build.
// On a machine busy with other work the program may get a small share of a
// processor: while it works on (it used a thirtieth of the wait's time or
// more) the wait goes on, until it has used this much processor time on the
// one answer, or kHangWallLimitMs have passed.
const DWORD kHangLimitMs = 30000;
const DWORD kHangWallLimitMs = 150000;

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
