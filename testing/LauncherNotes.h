// What a test program tells scripts/test-program, its launcher, through files
// the launcher names in the environment (nothing when they are unset):
// - that its own code runs: a program that got this far is never run again
//   (the launcher's one rerun, for a program Wine ended before its code ran,
//   is written in the header of scripts/test-program);
// - that it still makes progress inside a long test: the launcher ends a
//   program that shows no progress (no output, no note) for minutes, as hung,
//   and names the test and the last note.
#pragma once

#include <windows.h>

#include <string>

namespace testing_harness {

// Makes the file TEST_PROGRAM_STARTED_FILE names. First thing in main.
void NoteProgramStarted();

// Writes `where` (one line: the test and its step) over the file
// TEST_PROGRESS_FILE names.
void NoteProgress(const std::string& where);

}  // namespace testing_harness
