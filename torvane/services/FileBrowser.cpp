/*
 * Fills the caller's name and path only after the dialog returns OK and, for a save, the chosen
 * file passes the open-document check; every other path returns false with both strings left
 * empty. The dialog opens in the kind's folder joined under the program folder.
 */
#include "torvane/services/FileBrowser.h"

#include "common/ProgramFolder.h"
#include "common/UtilPaths.h"

namespace torvane {

bool BrowseComponentFile(const ComponentFileKind& kind, bool save, const char* initialName,
                         CString& fileName, CString& fullPath) {
    // Emptied first so that each false return leaves both strings empty.
    fileName.Empty();
    fullPath.Empty();
    CString programFolder, folder;
    ProgramFolderGet(programFolder);
    UtilJoinPath(programFolder, kind.folder, folder);

    const DWORD flags = save ? OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY : OFN_FILEMUSTEXIST;
    const bool named = initialName != nullptr && *initialName != '\0';
    CFileDialog dialog(!save, kind.defaultExtension, named ? initialName : nullptr, flags,
                       kind.filter);
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return false;
    // A component file is never written over an open document's file,
    // which "All Files" lets the user name.
    if (save && !AfxFileIsFreeToWrite(dialog.GetPathName(), nullptr)) return false;
    fileName = dialog.GetFileName();
    fullPath = dialog.GetPathName();
    return true;
}

}  // namespace torvane
