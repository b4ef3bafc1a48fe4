/*
 * Default program host for the vehicle document: the power-curve editor and traction calculator
 * return false without showing anything, while import and export file names come from standard
 * file dialogs; `QuilletDocHost` returns whichever host was installed last.
 */
#include "quillet/document/QuilletDocHost.h"

namespace quillet {

namespace {

const char kImportFilter[] = "Torvane Files (*.tvn)|*.tvn|All Files (*.*)|*.*||";
const char kExportFilter[] = "Quillet DOS 2.8.7 Files (*.qlt)|*.qlt|All Files (*.*)|*.*||";
const char kExportTitle[] = "Export for the Quillet DOS 2.8.7 Program";

CQuilletDocHost g_defaultHost;
// Starts at the default host, so `QuilletDocHost` always has a host to dereference, even before
// one is installed.
CQuilletDocHost* g_host = &g_defaultHost;

}  // namespace

bool CQuilletDocHost::EditPowerCurve(CPowerCurve&, CString&) { return false; }

bool CQuilletDocHost::RunTractionCalculator(CQuilletDoc&) { return false; }

bool CQuilletDocHost::AskImportFileName(CString& path) {
    CFileDialog dialog(TRUE, "tvn", "*.tvn", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kImportFilter);
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    return true;
}

bool CQuilletDocHost::AskExportFileName(const CString& defaultName, CString& path) {
    CFileDialog dialog(FALSE, "qlt", defaultName,
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, kExportFilter);
    dialog.m_ofn.lpstrTitle = kExportTitle;
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    return true;
}

CQuilletDocHost& QuilletDocHost() { return *g_host; }

// Null restores the default host rather than leaving `g_host` empty.
void QuilletSetDocHost(CQuilletDocHost* host) { g_host = host != nullptr ? host : &g_defaultHost; }

}  // namespace quillet
