/*
 * Runs a modal dialog for each engine-document hook. Every method builds one dialog on the data or
 * document it is given and returns true only when the user closes it with OK. The host itself is a
 * single function-local static.
 */
#include "torvane/ui/ProgramDocHost.h"

#include "torvane/ui/AirFlowDlg.h"
#include "torvane/ui/CamDlg.h"
#include "torvane/ui/CamMathDlg.h"
#include "torvane/ui/CamTypeDlg.h"

namespace torvane {

bool CProgramDocHost::EditAirflow(CylHeadFlow& flow, CFileSpec& airflowFile) {
    CAirFlowDlg dialog(&flow, &airflowFile, AfxGetMainWnd());
    return dialog.DoModal() == IDOK;
}

bool CProgramDocHost::ChooseCamTypeName(const char* currentName, CString& enteredName) {
    CCamTypeDlg dialog(currentName, nullptr);
    if (dialog.DoModal() != IDOK) return false;
    const char* name = dialog.GetCamTypeName();
    // A null name from the dialog becomes an empty string; enteredName changes only when the
    // dialog ends with OK.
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

CProgramDocHost& ProgramDocHost() {
    static CProgramDocHost host;
    return host;
}

}  // namespace torvane
