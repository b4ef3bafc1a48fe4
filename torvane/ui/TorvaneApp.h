// The engine program's application object: start-up (the program folder,
// the field resources, then the shared start-up steps with the engine
// document template and main frame) and the documents made from a sweep's
// marked results; the rest is the shared application's.
#pragma once

#include "common/DocumentHost.h"
#include "common/ui/SimulatorApp.h"

namespace torvane {

class CIterator;

class CTorvaneApp : public CSimulatorApp, public CBestResultsApp<CIterator> {
public:
    CTorvaneApp();

    BOOL InitInstance() override;

    // CBestResultsApp
    void SetBestResultsIterator(CIterator* sweep) override;
    void DropBestResultsIterator(CIterator* sweep) override;
    // The sweep whose marked results are still to be opened; null when none.
    CIterator* GetBestResultsIterator() const { return bestResults_; }

    afx_msg void OnCreateBestResultDocs();

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Opens the next marked result of the pending sweep as a document.
    void OpenBestResult(CIterator& sweep, int slot);

    CIterator* bestResults_ = nullptr;
    // A sweep was handed over and its ticks have not found it done yet.
    bool sweepHandedOver_ = false;
};

// The running program's application object; null when the process runs
// another one (tests of single windows).
CTorvaneApp* TorvaneApp();

}  // namespace torvane
