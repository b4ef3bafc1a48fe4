// What the running program gives the engine documents: the one field editor
// of the form, so that a choice made in its menu commits it; the airflow,
// cam and camshaft-type dialogs; the two sweep dialogs; and the sweep whose
// marked results the application opens as new documents, one on each tick
// of the main frame's timer.
#pragma once

#include "torvane/document/TorvaneDocHost.h"

namespace torvane {

class CProgramDocHost : public CTorvaneDocHost {
public:
    bool IsEditorOpen() override;
    void PostCommitToOpenEditor() override;
    bool EditAirflow(CylHeadFlow& flow, CFileSpec& airflowFile) override;
    bool ChooseCamTypeName(const char* currentName, CString& enteredName) override;
    bool ManageCam(CTorvaneDoc& doc) override;
    bool CalculateCamEvents(CTorvaneDoc& doc) override;
    bool RunQuickIterator(CIterator& coarse, CIterator& fine) override;
    bool RunProIterator(CIterator& coarse, CIterator& fine) override;
    bool HasQuickIterator() override { return true; }
    // Hands the sweep to the application (none may be pending) and arms the
    // main frame's timer.
    void SetBestResultsIterator(CIterator& iterator) override;
    void DropBestResultsIterator(CIterator& iterator) override;
};

// The host the program installs at start-up.
CProgramDocHost& ProgramDocHost();

}  // namespace torvane
