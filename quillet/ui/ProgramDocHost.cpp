/*
 * Runs the drag-race host's two dialogs as modal boxes over the main window, and keeps the single
 * host instance.
 */
#include "quillet/ui/ProgramDocHost.h"

#include "quillet/ui/PowerCurveDlg.h"
#include "quillet/ui/TractionDlg.h"

namespace quillet {

bool CProgramDocHost::EditPowerCurve(CPowerCurve& curve, CString& description) {
    CPowerCurveDlg dialog(&curve, description, AfxGetMainWnd());
    // The dialog itself writes the curve on OK; the description is copied back only then.
    if (dialog.DoModal() != IDOK) return false;
    dialog.GetDescription(description);
    return true;
}

bool CProgramDocHost::RunTractionCalculator(CQuilletDoc& doc) {
    CTractionDlg dialog(&doc, AfxGetMainWnd());
    return dialog.DoModal() == IDOK;
}

CProgramDocHost& ProgramDocHost() {
    // Made on the first call and kept until the process ends.
    static CProgramDocHost host;
    return host;
}

}  // namespace quillet
