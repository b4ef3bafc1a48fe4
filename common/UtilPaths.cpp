/*
 * Builds file names, paths and titles from names. Short names keep a name up to its first '.', cut
 * to 8 characters, plus the extension. UtilMakeExportTarget puts the short name in the chosen
 * folder and refuses it when it names another existing file. The other helpers join a folder and a
 * name, read the Windows folder, replace characters that file names cannot hold, and title a
 * sweep's kept result.
 */
#include "common/UtilPaths.h"

#include <windows.h>

#include "common/Assertion.h"
#include "framework/Files.h"

static const char kAssertModule[] = "UtilPaths.cpp";

bool UtilMakeShortFileName(const char* name, CString& out, const char* extension) {
    APP_ASSERT(name != nullptr && extension != nullptr);
    out.Empty();
    // A typed name such as ".gme" has no base to shorten: refused, not fatal.
    const CString base = CString(name).SpanExcluding(".").Left(8);
    // For example, "LongProjectName.v2" with ".gme" becomes "LongProj.gme".
    if (base.IsEmpty()) return false;
    out = base + extension;
    return true;
}

ExportTarget UtilMakeExportTarget(const char* chosenPath, const char* extension, CString& target) {
    APP_ASSERT(chosenPath != nullptr && extension != nullptr);
    target.Empty();
    const CString chosen(chosenPath);
    const CString name = FileNamePart(chosen);
    CString shortName;
    if (!UtilMakeShortFileName(name, shortName, extension)) return ExportTarget::kNoName;
    // The chosen path with the name cut off keeps the folder and its trailing separator, so the
    // short name is appended directly.
    const CString shortPath = chosen.Left(chosen.GetLength() - name.GetLength()) + shortName;
    // IsSameFile lets the export replace the chosen file itself when its name was already short.
    if (GetFileAttributesA(shortPath) != INVALID_FILE_ATTRIBUTES && !IsSameFile(shortPath, chosen))
        return ExportTarget::kNameTaken;
    target = shortPath;
    return ExportTarget::kReady;
}

void UtilJoinPath(const char* folder, const char* name, CString& out) {
    APP_ASSERT(folder != nullptr && name != nullptr && *folder != '\0' && *name != '\0');
    out = folder;
    // Reading the last character relies on the folder being non-empty, as asserted.
    if (out[out.GetLength() - 1] != '\\') out += '\\';
    out += name;
}

void UtilGetWindowsDir(CString& out) {
    char folder[MAX_PATH] = "";
    GetWindowsDirectoryA(folder, MAX_PATH);
    out = folder;
}

void UtilSanitizeFileName(CString& name) {
    APP_ASSERT(!name.IsEmpty());
    for (const char* bad = "\\/:*?<>|"; *bad != '\0'; ++bad) name.Replace(*bad, '_');
}

CString UtilBestResultTitle(int slot, const CString& sourceTitle) {
    CString title;
    // The slot counts from 0 and the title from 1. Slot 2 with "Run.gme" gives "Best3-Run".
    title.Format("Best%d-", slot + 1);
    const int dot = sourceTitle.Find('.');
    return title + (dot >= 0 ? sourceTitle.Left(dot) : sourceTitle);
}
