// The engine document's sweep commands: the Zuv Oradizov and the Quick
// Iterator. Each sweeps copies of this engine in the document's coarse and
// fine sweeps, and the results the user marks become new documents.
#include "torvane/document/Iterator.h"
#include "torvane/document/TorvaneDoc.h"
#include "torvane/document/TorvaneDocHost.h"
#include "torvane/services/ErrCode.h"

namespace torvane {

void CTorvaneDoc::CreateIterators() { sweeps_.Create(); }

bool CTorvaneDoc::RunSweepBaseline() {
    // The baseline score, the Quick Iterator's rpm window round the peak and
    // the baseline curves all come from these results.
    const bool ran = RunSimulation(false, true);
    UpdateAllViews(nullptr);
    return ran;
}

void CTorvaneDoc::OnSweep() {
    unsigned short code = 0;
    if (!Validate(code)) {
        ErrCodeShowError(code);
        return;
    }
    if (RunSweepBaseline()) sweeps_.RunPro(this, TorvaneDocHost());
}

void CTorvaneDoc::OnQuickIterator() {
    unsigned short code = 0;
    if (!Validate(code)) {
        ErrCodeShowError(code);
        return;
    }
    sweeps_.RunQuick(
        this, TorvaneDocHost(), [] { return ErrCodeAskConfirm(kConfirmClearSweepForQuick) == IDOK; },
        [this] { return RunSweepBaseline(); });
}

void CTorvaneDoc::OnUpdateQuickIterator(CCmdUI* cmdUI) { cmdUI->Enable(TorvaneDocHost().HasQuickIterator()); }

}  // namespace torvane
