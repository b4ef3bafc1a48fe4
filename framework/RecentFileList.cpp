/*
 * Keeps a fixed number of recently used file paths, newest first, with empty strings filling the
 * unused slots at the end. Add puts a path on top through FullPathName and IsSameFile, and Remove
 * closes a gap; both keep every empty slot after every used one, which GetCount, UpdateMenu and
 * WriteList rely on. ReadList and WriteList move the list to and from one profile section of the
 * application, one entry per slot. UpdateMenu rebuilds the menu items with ids from firstId_ on,
 * and GetDisplayName and AbbreviatePath shorten each path for the menu.
 */
#include "RecentFileList.h"

#include "CmdUI.h"
#include "Files.h"
#include "Menu.h"
#include "WinApp.h"

namespace {

// "C:\a\b\c\file.ext" shortened to "C:\...\c\file.ext": the root, then as
// many trailing folders as fit, always the file name.
CString AbbreviatePath(const CString& path, int maxLength) {
    if (path.GetLength() <= maxLength) return path;
    int nameStart = path.ReverseFind('\\') + 1;
    CString name = path.Mid(nameStart);
    // rootEnd is the backslash that ends the root: for "\\server\share\x" the search starts past
    // the server's backslash, so the root is "\\server\share\"; otherwise it is the first
    // backslash, as in "C:\".
    int rootEnd = path.Find('\\', path.Left(2) == "\\\\" ? path.Find('\\', 2) + 1 : 0);
    // With no root, or with the file directly in the root, no folder can be dropped, so only the
    // name is returned.
    if (rootEnd < 0 || nameStart <= rootEnd + 1) return name;
    CString root = path.Left(rootEnd + 1);
    CString tail = name;
    int cut = nameStart - 1;
    // Walks back from the name one folder at a time while root, "...\" (4 characters) and the tail
    // still fit. For "C:\a\b\c\file.ext" (17) with maxLength 16, adding "c\" would need 3 + 4 + 10
    // = 17, so the walk stops and "C:\...\file.ext" (15) is returned.
    while (cut > rootEnd) {
        int previous = path.Left(cut).ReverseFind('\\');
        CString longer = path.Mid(previous + 1, cut - previous) + tail;
        if (root.GetLength() + 4 + longer.GetLength() > maxLength) break;
        tail = longer;
        cut = previous;
    }
    // Reaching the root means no folder was dropped, so no ellipsis is needed.
    if (cut <= rootEnd) return root + tail;
    CString shortened = root + "...\\" + tail;
    // Even root, ellipsis and name can be too long; the name alone is the fallback.
    return shortened.GetLength() <= maxLength ? shortened : name;
}

}  // namespace

CRecentFileList::CRecentFileList(UINT firstId, LPCSTR section, LPCSTR entryFormat, int size,
                                 int maxDisplayLength)
    : firstId_(firstId), section_(section), entryFormat_(entryFormat), size_(size),
      maxDisplayLength_(maxDisplayLength) {
    ASSERT(size > 0);
    // Every slot starts empty, meaning unused.
    names_.SetSize(size);
}

int CRecentFileList::GetCount() const {
    int count = 0;
    while (count < size_ && !names_[count].IsEmpty()) ++count;
    return count;
}

void CRecentFileList::Add(LPCSTR pathName) {
    CString path = FullPathName(pathName);
    int at = 0;
    // The file's entry under any of its names moves to the top.
    while (at < size_ - 1 && !names_[at].IsEmpty() && !IsSameFile(names_[at], path)) ++at;
    for (; at > 0; --at) names_[at] = names_[at - 1];
    names_[0] = path;
}

void CRecentFileList::Remove(int index) {
    ASSERT(index >= 0 && index < size_);
    for (int at = index; at < size_ - 1; ++at) names_[at] = names_[at + 1];
    // The slot freed at the end is emptied, which keeps the empty slots last.
    names_[size_ - 1].Empty();
}

BOOL CRecentFileList::GetDisplayName(CString& name, int index, LPCSTR currentDir, int currentDirLength,
                                     BOOL atLeastName) const {
    const CString& path = names_[index];
    if (path.IsEmpty()) return FALSE;
    // A file in the current folder shows by name alone.
    int nameStart = path.ReverseFind('\\') + 1;
    // The name alone is used only when the path is the current folder plus one backslash and the
    // name, compared without case. With "C:\work" (7), "C:\work\a.txt" has nameStart 8 = 7 + 1. A
    // zero length means there is no current folder to compare with.
    if (currentDir && currentDirLength > 0 && nameStart == currentDirLength + 1 &&
        path.Left(currentDirLength).CompareNoCase(CString(currentDir, currentDirLength)) == 0) {
        name = path.Mid(nameStart);
        return TRUE;
    }
    // With atLeastName false the full path is shown unshortened.
    name = atLeastName ? AbbreviatePath(path, maxDisplayLength_) : path;
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* cmdUI) {
    CMenu* menu = cmdUI->m_pMenu;
    if (!menu) return;
    // An empty list leaves the menu's existing item in place and greys it.
    if (GetCount() == 0) {
        cmdUI->Enable(FALSE);
        return;
    }
    // Items of an earlier build are removed by id first, so each update does not add the list
    // again.
    for (int i = 0; i < size_; ++i) menu->DeleteMenu(firstId_ + i, MF_BYCOMMAND);

    char currentDir[MAX_PATH] = {};
    int currentDirLength = static_cast<int>(::GetCurrentDirectoryA(MAX_PATH, currentDir));
    UINT position = cmdUI->m_nIndex;
    for (int i = 0; i < size_; ++i) {
        CString name;
        if (!GetDisplayName(name, i, currentDir, currentDirLength)) break;
        // Doubling '&' shows ampersands in file names literally instead of making them mnemonics.
        name.Replace("&", "&&");
        CString text;
        // The mnemonic is the position modulo 10: entries 1 to 9 get 1 to 9, and the tenth gets 0.
        text.Format("&%d %s", (i + 1) % 10, static_cast<LPCSTR>(name));
        menu->InsertMenu(position++, MF_STRING | MF_BYPOSITION, firstId_ + i, text);
    }
    // The items now take the places from m_nIndex on; the update loop goes
    // on after the last one.
    cmdUI->m_nIndex = position - 1;
    // The menu grew, so the update loop's bound is recounted.
    cmdUI->m_nIndexMax = menu->GetMenuItemCount();
    cmdUI->m_bEnableChanged = TRUE;
}

CString CRecentFileList::EntryName(int index) const {
    CString entry;
    // Entries are numbered from 1: "File%d" gives "File1" for slot 0.
    entry.Format(entryFormat_, index + 1);
    return entry;
}

void CRecentFileList::ReadList() {
    CWinApp* app = AfxGetApp();
    // Missing entries read as empty, so they become unused slots.
    for (int i = 0; i < size_; ++i) names_[i] = app->GetProfileString(section_, EntryName(i), "");
}

void CRecentFileList::WriteList() {
    CWinApp* app = AfxGetApp();
    app->WriteProfileString(section_, nullptr, nullptr);  // drops entries of a longer list
    // Writing stops at the first empty slot, so only used entries are stored.
    for (int i = 0; i < size_ && !names_[i].IsEmpty(); ++i)
        app->WriteProfileString(section_, EntryName(i), names_[i]);
}
