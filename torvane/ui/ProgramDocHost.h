// What the running program gives the engine documents: besides what both
// programs give alike (common/ui/ProgramDocHostOf.h), the airflow, cam and
// camshaft-type dialogs and the Quick Iterator command.
#pragma once

#include "common/ui/ProgramDocHostOf.h"
#include "torvane/document/Iterator.h"
#include "torvane/document/TorvaneDocHost.h"
#include "torvane/ui/sweep/ItrProDlg.h"
#include "torvane/ui/sweep/ItrQuickDlg.h"

namespace torvane {

class CProgramDocHost : public CProgramDocHostOf<CTorvaneDocHost, CIterator, CItrQuickDlg, CItrProDlg> {
public:
    bool EditAirflow(CylHeadFlow& flow, CFileSpec& airflowFile) override;
    bool ChooseCamTypeName(const char* currentName, CString& enteredName) override;
    bool ManageCam(CTorvaneDoc& doc) override;
    bool CalculateCamEvents(CTorvaneDoc& doc) override;
    bool HasQuickIterator() override { return true; }
};

// The host the program installs at start-up.
CProgramDocHost& ProgramDocHost();

}  // namespace torvane
