// File names, paths and titles made from names, for both programs.
#pragma once

#include "framework/TextString.h"

// `name` up to its first '.', cut to 8 characters, plus `extension` (".gme").
// False, and `out` empty, when nothing of the name is left to use.
bool UtilMakeShortFileName(const char* name, CString& out, const char* extension);

// folder + "\" + name, with no second backslash when the folder ends with one.
void UtilJoinPath(const char* folder, const char* name, CString& out);

void UtilGetWindowsDir(CString& out);

// Replaces each of \ / : * ? < > | in a (non-empty) name by '_'.
void UtilSanitizeFileName(CString& name);

// The title of a sweep's kept result `slot` (0..9) opened as a document:
// "Best<slot + 1>-" and the source document's title up to its first '.'.
CString UtilBestResultTitle(int slot, const CString& sourceTitle);
