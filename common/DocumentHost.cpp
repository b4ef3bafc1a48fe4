/*
 * Posts only when the framework has a main window with a live handle.
 */
#include "common/DocumentHost.h"

void CDocumentHost::PostToMainFrame(UINT message, WPARAM wParam) {
    CWnd* mainFrame = AfxGetMainWnd();
    if (mainFrame != nullptr && mainFrame->GetSafeHwnd() != nullptr) mainFrame->PostMessage(message, wParam);
}
