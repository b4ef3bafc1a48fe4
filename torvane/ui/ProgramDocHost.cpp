#include "torvane/ui/ProgramDocHost.h"

#include "common/ui/SimSpecEditDlg.h"
#include "torvane/ui/AirFlowDlg.h"
#include "torvane/ui/CamDlg.h"
#include "torvane/ui/CamMathDlg.h"
#include "torvane/ui/CamTypeDlg.h"
#include "torvane/ui/TorvaneApp.h"
#include "torvane/ui/sweep/ItrProDlg.h"
#include "torvane/ui/sweep/ItrQuickDlg.h"

namespace torvane {

bool CProgramDocHost::IsEditorOpen() { return CSimSpecEditDlg::IsEditorOpen(); }

void CProgramDocHost::PostCommitToOpenEditor() { CSimSpecEditDlg::PostCommitToOpenEditor(); }

bool CProgramDocHost::EditAirflow(CylHeadFlow& flow, CFileSpec& airflowFile) {
    CAirFlowDlg dialog(&flow, &airflowFile, AfxGetMainWnd());
    return dialog.DoModal() == IDOK;
}

bool CProgramDocHost::ChooseCamTypeName(const char* currentName, CString& enteredName) {
    CCamTypeDlg dialog(currentName, nullptr);
    if (dialog.DoModal() != IDOK) return false;
    const char* name = dialog.GetCamTypeName();
    enteredName = name != nullptr ? name : "";
    return true;
}

bool CProgramDocHost::ManageCam(CTorvaneDoc& doc) {
    CCamDlg dialog(&doc, AfxGetMainWnd());
    return dialog.DoModal() == IDOK;
}

bool CProgramDocHost::CalculateCamEvents(CTorvaneDoc& doc) {
    CCamMathDlg dialog(&doc, nullptr);
    return dialog.DoModal() == IDOK;
}

bool CProgramDocHost::RunQuickIterator(CIterator& coarse, CIterator& fine) {
    CItrQuickDlg dialog(&coarse, &fine, AfxGetMainWnd());
    return dialog.DoModal() == IDOK;
}

bool CProgramDocHost::RunProIterator(CIterator& coarse, CIterator& fine) {
    CItrProDlg dialog(&coarse, &fine, AfxGetMainWnd());
    return dialog.DoModal() == IDOK;
}

void CProgramDocHost::SetBestResultsIterator(CIterator& iterator) { HandOverBestResults(TorvaneApp(), iterator); }

void CProgramDocHost::DropBestResultsIterator(CIterator& iterator) { DropBestResults(TorvaneApp(), iterator); }

CProgramDocHost& ProgramDocHost() {
    static CProgramDocHost host;
    return host;
}

}  // namespace torvane
