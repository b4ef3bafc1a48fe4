// What the running program gives its documents alike in both programs, on
// the program's document host `DocHost`: the one field editor of the form,
// so that a choice made in its menu commits it; the Quick and the Zuv
// Oradizov sweep dialogs `QuickDlg` and `ProDlg` on the document's coarse
// and fine `Sweep`; and the hand-over of a sweep whose marked results the
// application opens as new documents, one on each tick of the main
// frame's timer. Each program's host adds its own document's dialogs.
#pragma once

#include "common/ui/BestResultsApp.h"
#include "common/ui/SimSpecEditDlg.h"

template <class DocHost, class Sweep, class QuickDlg, class ProDlg>
class CProgramDocHostOf : public DocHost {
public:
    bool IsEditorOpen() override { return CSimSpecEditDlg::IsEditorOpen(); }
    void PostCommitToOpenEditor() override { CSimSpecEditDlg::PostCommitToOpenEditor(); }

    bool RunQuickIterator(Sweep& coarse, Sweep& fine) override {
        QuickDlg dialog(&coarse, &fine, AfxGetMainWnd());
        return dialog.DoModal() == IDOK;
    }
    bool RunProIterator(Sweep& coarse, Sweep& fine) override {
        ProDlg dialog(&coarse, &fine, AfxGetMainWnd());
        return dialog.DoModal() == IDOK;
    }

    // Hands the sweep to the application (none may be pending) and arms the
    // main frame's timer.
    void SetBestResultsIterator(Sweep& sweep) override { HandOverBestResults(RunningApp(), sweep); }
    void DropBestResultsIterator(Sweep& sweep) override { DropBestResults(RunningApp(), sweep); }

private:
    // The running program's application; null when the process runs
    // another one (tests of single windows).
    static CBestResultsApp<Sweep>* RunningApp() { return dynamic_cast<CBestResultsApp<Sweep>*>(AfxGetApp()); }
};
