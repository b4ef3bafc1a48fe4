/*
 * Turns the path picked in the system's save dialog into the path an export writes, and turns each
 * refusal into an error code. ExportChooseTarget runs the dialog, passes the chosen path to
 * ExportTargetPath, shows any error itself, and then checks that no open document owns the file
 * that will be written.
 */
#include "torvane/exports/ExportFile.h"

#include "common/UtilPaths.h"
#include "torvane/services/ErrCode.h"

namespace torvane {

unsigned short ExportTargetPath(const char* chosenPath, const char* extension, CString& target) {
    // Each outcome of UtilMakeExportTarget maps to one code, with 0 meaning the target can be
    // written.
    switch (UtilMakeExportTarget(chosenPath, extension, target)) {
        case ExportTarget::kReady:
            return 0;
        case ExportTarget::kNoName:
            return kErrFileOpen;
        case ExportTarget::kNameTaken:
            return kErrExportNameClash;
    }
    // This is reached only by a value outside the three cases above; it is refused as a file-open
    // error.
    return kErrFileOpen;
}

bool ExportChooseTarget(const ExportFileKind& kind, const CDocument& document, CString& target) {
    // Emptying the target first means that every false return leaves it empty.
    target.Empty();
    CString defaultName;
    UtilMakeShortFileName(document.GetTitle(), defaultName, kind.extension);
    CFileDialog dialog(FALSE, kind.defaultExtension,
                       defaultName.IsEmpty() ? nullptr : defaultName.GetString(),
                       OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, kind.filter);
    dialog.m_ofn.lpstrTitle = kind.title;
    // A cancelled dialog returns false without showing any error.
    if (dialog.DoModal() != IDOK) return false;
    CString written;
    const unsigned short code = ExportTargetPath(dialog.GetPathName(), kind.extension, written);
    if (code != 0) {
        // The error is shown here, so callers only see false.
        ErrCodeShowError(code);
        return false;
    }
    // The file written, not only the one chosen, may be an open document's.
    if (!AfxFileIsFreeToWrite(written, &document)) return false;
    // The target is set only after every check has passed.
    target = written;
    return true;
}

}  // namespace torvane
