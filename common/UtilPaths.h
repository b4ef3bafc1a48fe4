// File names, paths and titles made from names, for both programs.
#pragma once

#include "framework/TextString.h"

// `name` up to its first '.', cut to 8 characters, plus `extension` (".gme").
// False, and `out` empty, when nothing of the name is left to use.
bool UtilMakeShortFileName(const char* name, CString& out, const char* extension);

// Where an export whose file was chosen in a save dialog writes: the chosen
// folder plus the chosen name in 8.3 form with `extension`, the form the
// older programs read.
enum class ExportTarget {
    kReady,
    kNoName,     // nothing of the chosen name is left to shorten (".gme")
    kNameTaken,  // the short name is another file than the chosen one and
                 // exists: the dialog asked before replacing the chosen one only
};
ExportTarget UtilMakeExportTarget(const char* chosenPath, const char* extension, CString& target);

// folder + "\" + name, with no second backslash when the folder ends with one.
void UtilJoinPath(const char* folder, const char* name, CString& out);

void UtilGetWindowsDir(CString& out);

// Replaces each of \ / : * ? < > | in a (non-empty) name by '_'.
void UtilSanitizeFileName(CString& name);

// The title of a sweep's kept result `slot` (0..9) opened as a document:
// "Best<slot + 1>-" and the source document's title up to its first '.'.
CString UtilBestResultTitle(int slot, const CString& sourceTitle);
