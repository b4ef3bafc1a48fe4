// A document's two sweeps, coarse and fine (the fine one restarts round the
// best coarse result), which its first sweep command makes and the document
// owns, and what the documents' two sweep commands do with them. The host is
// the program around the document: it shows the sweep dialogs
// (RunProIterator, RunQuickIterator: true on OK) and takes a sweep whose
// marked results are to become new documents (SetBestResultsIterator).
//
// The baseline flag tells that the document has changed since the sweeps
// kept their results (or that there are none): the next Zuv Oradizov then
// starts them anew.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>

#include "common/Assertion.h"

template <class Iterator>
class CDocumentSweeps {
public:
    // Null until a sweep command made them.
    Iterator* GetCoarse() const { return coarse_.get(); }
    Iterator* GetFine() const { return fine_.get(); }
    // Makes both when there are none.
    void Create() {
        if (coarse_ != nullptr) return;
        coarse_ = std::make_unique<Iterator>();
        fine_ = std::make_unique<Iterator>();
        baselineChanged_ = true;
    }
    // Both gone.
    void Delete() {
        coarse_.reset();
        fine_.reset();
        baselineChanged_ = true;
    }

    bool IsBaselineChanged() const { return baselineChanged_; }
    void SetBaselineChanged(bool changed) { baselineChanged_ = changed; }
    // The sweeps keep results for the user of the document as it is: a
    // change of its baseline asks first.
    bool KeepResultsOfBaseline() const { return coarse_ != nullptr && coarse_->HasResults() && !baselineChanged_; }

    // The Zuv Oradizov command on `doc`, validated and its baseline run:
    // the sweeps start anew on the document when it changed since they kept
    // results or they keep none; on OK of the dialog the sweep the user
    // chose from goes to the host when one of its results is marked.
    template <class Document, class Host>
    void RunPro(Document* doc, Host& host) {
        Create();
        if (baselineChanged_ || !coarse_->HasResults()) Restart(doc, false);
        if (!host.RunProIterator(*coarse_, *fine_)) return;
        Iterator& chosen = Chosen();
        if (CountMarks(chosen) > 0) host.SetBestResultsIterator(chosen);
    }

    // The Quick Iterator command on `doc`, validated: kept results are
    // cleared only when `confirmClear()` agrees, and the sweeps start anew,
    // their settings cleared, once `runBaseline()` ran; on OK of the dialog
    // the sweep the user chose from, with its one result marked, goes to
    // the host.
    template <class Document, class Host>
    void RunQuick(Document* doc, Host& host, const std::function<bool()>& confirmClear,
                  const std::function<bool()>& runBaseline) {
        Create();
        if (coarse_->HasResults() && !confirmClear()) return;
        if (!runBaseline()) return;
        Restart(doc, true);
        if (!host.RunQuickIterator(*coarse_, *fine_)) return;
        Iterator& chosen = Chosen();
        APP_ASSERT(CountMarks(chosen) == 1);
        host.SetBestResultsIterator(chosen);
    }

private:
    static constexpr char kAssertModule[] = "DocumentSweeps.h";

    // Both attached to `doc` as it is now and reset; `clearSettings`: what
    // they sweep is forgotten first.
    template <class Document>
    void Restart(Document* doc, bool clearSettings) {
        for (Iterator* sweep : {coarse_.get(), fine_.get()}) {
            if (clearSettings) sweep->Clear();
            sweep->AttachDocument(doc);
            sweep->Reset();
        }
        baselineChanged_ = false;
    }

    // The fine sweep when it kept results, else the coarse one.
    Iterator& Chosen() const { return fine_->GetResultCount() > 0 ? *fine_ : *coarse_; }

    static int CountMarks(const Iterator& sweep) {
        int marks = 0;
        for (int i = 0; i < sweep.GetResultCount(); ++i) marks += sweep.IsResultMarked(i) ? 1 : 0;
        return marks;
    }

    std::unique_ptr<Iterator> coarse_;
    std::unique_ptr<Iterator> fine_;
    bool baselineChanged_ = true;
};
