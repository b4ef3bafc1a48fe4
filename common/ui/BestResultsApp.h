// The documents made from a sweep's marked results ("Best%d-" documents),
// the same in both programs. When a sweep dialog closes with marked
// results, the sweep's document hands the sweep over and arms the main
// frame's best-results timer; each tick posts command 33329, whose handler
// opens the next marked result as a new document and arms the timer again;
// the tick after the last one lets the sweep go. A sweep deleted with its
// document before that is let go at once, and the next tick ends quietly;
// a tick with no sweep ever handed over is an assertion. Each program
// opens one result as its own document (`OpenBestResult`), in a new
// document that File New makes (`NewBestResultDocument`).
#pragma once

#include "common/Assertion.h"
#include "common/sweep/SweepOf.h"
#include "common/ui/SimulatorApp.h"
#include "common/ui/SimulatorMainFrame.h"

// How a program's documents let the new best-result document be caught: the
// document their OnNewDocument made last (cleared on request), whether a
// document is one of the application's, and the error shown when no new
// document was made.
template <class Document>
struct NewDocumentCatch {
    Document* (*lastCreated)();
    void (*clearLastCreated)();
    bool (*isOpen)(const Document* doc);
    unsigned short failure;
};

template <class Sweep>
class CBestResultsApp : public CSimulatorApp {
public:
    // Keeps the sweep; null, or a sweep while another is pending, is an
    // assertion.
    void SetBestResultsIterator(Sweep* sweep) {
        if (sweep == nullptr || pending_ != nullptr) AssertionFailure("BestResultsApp.h", __LINE__);
        pending_ = sweep;
        handedOver_ = true;
    }
    // The sweep is about to be deleted with its document: it is let go.
    void DropBestResultsIterator(Sweep* sweep) {
        if (pending_ == sweep) pending_ = nullptr;
    }
    // The sweep whose marked results are still to be opened; null when none.
    Sweep* GetBestResultsIterator() const { return pending_; }

    // Opens the first marked result, its mark cleared, and arms the timer
    // for the next; when none is left the sweep is let go.
    void OnCreateBestResultDocs() override {
        CWaitCursor wait;
        Sweep* sweep = pending_;
        if (sweep == nullptr) {
            if (!handedOver_) AssertionFailure("BestResultsApp.h", __LINE__);
            handedOver_ = false;  // its document was closed and took it
            return;
        }
        int slot = 0;
        while (slot < kIterResultCount && !sweep->IsResultMarked(slot)) ++slot;
        if (slot == kIterResultCount) {
            pending_ = nullptr;
            handedOver_ = false;
            return;
        }
        sweep->SetResultMarked(slot, false);
        OpenBestResult(*sweep, slot);
        ArmBestResultsTimer();
    }

protected:
    using CSimulatorApp::CSimulatorApp;

    // Opens result `slot` of `sweep` as a new document titled "Best%d-" and
    // the result's title, marked modified; shows the program's error when
    // no document could be made.
    virtual void OpenBestResult(Sweep& sweep, int slot) = 0;

    // A new document made by File New to take a best result; null, after
    // the error of `documents`, when none was made.
    template <class Document>
    Document* NewBestResultDocument(const NewDocumentCatch<Document>& documents) {
        // Only a document this command makes may take the result: when the
        // new frame cannot be made, the template deletes the new document
        // before it is registered, and the pointer must not still name an
        // older one.
        documents.clearLastCreated();
        OnFileNew();
        Document* made = documents.lastCreated();
        documents.clearLastCreated();
        if (made == nullptr || !documents.isOpen(made)) {
            ShowError(documents.failure);
            return nullptr;
        }
        return made;
    }

private:
    Sweep* pending_ = nullptr;
    // A sweep was handed over and the ticks have not found it done yet.
    bool handedOver_ = false;
};

// What the running program's document host does with a sweep that kept
// marked results: hands it to the application `app` (asserted) and arms
// the best-results timer.
template <class Sweep>
void HandOverBestResults(CBestResultsApp<Sweep>* app, Sweep& sweep) {
    if (app == nullptr) AssertionFailure("BestResultsApp.h", __LINE__);
    app->SetBestResultsIterator(&sweep);
    ArmBestResultsTimer();
}

// Has the application, when there is one, let go of `sweep`.
template <class Sweep>
void DropBestResults(CBestResultsApp<Sweep>* app, Sweep& sweep) {
    if (app != nullptr) app->DropBestResultsIterator(&sweep);
}
