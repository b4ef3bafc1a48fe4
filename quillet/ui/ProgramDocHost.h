// What the running program gives the vehicle documents: besides what both
// programs give alike (common/ui/ProgramDocHostOf.h), the power-curve
// editor and the traction calculator. The file dialogs and the main frame
// are the document layer's own.
#pragma once

#include "common/ui/ProgramDocHostOf.h"
#include "quillet/document/Iterator.h"
#include "quillet/document/QuilletDocHost.h"
#include "quillet/ui/sweep/ItrProDlg.h"
#include "quillet/ui/sweep/ItrQuickDlg.h"

namespace quillet {

class CProgramDocHost : public CProgramDocHostOf<CQuilletDocHost, CIterator, CItrQuickDlg, CItrProDlg> {
public:
    bool EditPowerCurve(CPowerCurve& curve, CString& description) override;
    bool RunTractionCalculator(CQuilletDoc& doc) override;
};

// The host the program installs at start-up.
CProgramDocHost& ProgramDocHost();

}  // namespace quillet
