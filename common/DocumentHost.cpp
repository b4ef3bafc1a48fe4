#include "common/DocumentHost.h"

void CDocumentHost::ArmBestResultsTimer() {
    CWnd* mainFrame = AfxGetMainWnd();
    if (mainFrame != nullptr && mainFrame->GetSafeHwnd() != nullptr)
        mainFrame->SetTimer(kTimerBestResults, kBestResultsTimerMs, nullptr);
}

void CDocumentHost::PostToMainFrame(UINT message, WPARAM wParam) {
    CWnd* mainFrame = AfxGetMainWnd();
    if (mainFrame != nullptr && mainFrame->GetSafeHwnd() != nullptr) mainFrame->PostMessage(message, wParam);
}
