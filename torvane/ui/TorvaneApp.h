// The engine program's application object: start-up (the program profile,
// the chart catalogue and the document host, then the shared start-up steps
// with the engine document template and main frame) and the opening of a
// sweep's marked result as an engine document; the rest is the shared
// application's.
#pragma once

#include "common/ui/BestResultsApp.h"
#include "torvane/document/Iterator.h"

namespace torvane {

class CTorvaneApp : public CBestResultsApp<CIterator> {
public:
    CTorvaneApp();

    BOOL InitInstance() override;

protected:
    // The new document takes the result's engine, with the cam limits of
    // its timing method.
    void OpenBestResult(CIterator& sweep, int slot) override;

    DECLARE_MESSAGE_MAP()
};

// The running program's application object; null when the process runs
// another one (tests of single windows).
CTorvaneApp* TorvaneApp();

}  // namespace torvane
