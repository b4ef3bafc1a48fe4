// The line input and output of the programs' text files. A failure throws
// the installed program's write or read code as ErrCodeException.
#pragma once

#include <cstdio>

#include "framework/TextString.h"

// Prints to the file; no output throws the write code.
void UtilWriteFormat(FILE* file, const char* format, ...);

// Writes one text as one line ("***" when empty). Line breaks inside the text
// travel as control characters, so the text never shifts the lines after it.
void UtilWriteLine(FILE* file, const char* text);

// The longest line the text files hold, without its line end: far beyond
// any field's line.
const int kMaxTextLineLength = 4096;

// Reads one line, trims white space on the right and undoes UtilWriteLine
// ("***" reads as empty). End of file, and a line longer than
// kMaxTextLineLength, throw the read code.
CString UtilReadLine(FILE* file);

// A line holding one integer ("%d"); a line that does not scan throws the
// read code.
int UtilReadInt(FILE* file);
void UtilWriteInt(FILE* file, int value);
