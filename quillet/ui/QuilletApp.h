// The drag-race program's application object: the shared start-up steps
// with the vehicle document template and the drag-race main frame, the
// program's about box, low-colour notice, manual and error numbers; and the
// documents made from a sweep's marked results.
#pragma once

#include "common/DocumentHost.h"
#include "common/ui/SimulatorApp.h"

namespace quillet {

class CIterator;

class CQuilletApp : public CSimulatorApp, public CBestResultsApp<CIterator> {
public:
    CQuilletApp();

    BOOL InitInstance() override;

    // CBestResultsApp
    void SetBestResultsIterator(CIterator* sweep) override;
    void DropBestResultsIterator(CIterator* sweep) override;
    // The sweep whose marked results are still to be opened; null when none.
    CIterator* GetBestResultsIterator() const { return bestResults_; }

private:
    void OpenBestResult(CIterator& sweep, int slot);

    CIterator* bestResults_ = nullptr;

protected:
    // Opens the next marked result of the pending sweep as a new document
    // titled "Best%d-" and re-arms the timer; the tick after the last one
    // lets the sweep go.
    afx_msg void OnCreateBestResultDocs();
    DECLARE_MESSAGE_MAP()
};

// The running program's application object; null when the process runs
// another one (tests of single windows).
CQuilletApp* QuilletApp();

}  // namespace quillet
