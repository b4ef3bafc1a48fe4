// The drag-race program's application object: start-up (the program
// profile, the chart catalogue and the document host, then the shared
// start-up steps with the vehicle document template and the drag-race main
// frame), the program's about box, low-colour notice, manual and error
// numbers, and the opening of a sweep's marked result as a vehicle
// document.
#pragma once

#include "common/ui/BestResultsApp.h"
#include "quillet/document/Iterator.h"

namespace quillet {

class CQuilletApp : public CBestResultsApp<CIterator> {
public:
    CQuilletApp();

    BOOL InitInstance() override;

protected:
    // The new document takes the result's vehicle, and its barometer
    // follows its elevation.
    void OpenBestResult(CIterator& sweep, int slot) override;

    DECLARE_MESSAGE_MAP()
};

// The running program's application object; null when the process runs
// another one (tests of single windows).
CQuilletApp* QuilletApp();

}  // namespace quillet
