// What the tests of both programs' sweeps do alike: a batch with a job that
// throws, and a stand-in for the program's sweep dialogs and its opening of
// marked results.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "testing/ModalDriver.h"

// What became of a batch with a throwing job.
struct ThrowingJobStep {
    bool went = true;      // what StepMany returned
    bool threw = false;    // the job was run, and threw
    DWORD boxThread = 0;   // the thread that showed the run-failure box
};

// `sweep.StepMany(runs)` with job `throwingJob` of the batch throwing, and
// the run-failure box ("Simulation Run Time Error", both programs' title)
// answered with OK.
template <class Sweep>
ThrowingJobStep StepManyWithAThrowingJob(Sweep& sweep, int runs, int throwingJob) {
    auto boxThread = std::make_shared<DWORD>(0);
    testing_harness::ModalDriver::Instance().Handle("Simulation Run Time Error", [boxThread](HWND box) {
        *boxThread = ::GetWindowThreadProcessId(box, nullptr);
        testing_harness::ModalDriver::PressButton(box, IDOK);
    });
    std::atomic<bool> threw{false};
    ThrowingJobStep step;
    {
        typename Sweep::ScopedJobProbe probe(sweep, [&threw, throwingJob](int index) {
            if (index != throwingJob) return;
            threw = true;
            throw std::runtime_error("a run that never ends");
        });
        bool kept = false;
        step.went = sweep.StepMany(runs, &kept);
    }
    step.threw = threw;
    step.boxThread = *boxThread;
    return step;
}

// A two-phase sweep run as the dialogs run it, in batches of seven runs
// until its done flag is set: the coarse sweep to its end, then the fine
// one attached to the best coarse document, re-centred round it, reset and
// run to its end; then a user's marks: the fourth coarse result and the
// best fine one. The coarse sweep must be reset and keep four results.
template <class Sweep>
void RunBothPhases(Sweep& coarse, Sweep& fine) {
    bool kept = false;
    while (!GetLeadFlag(coarse)) coarse.StepMany(7, &kept);
    auto* best = coarse.GetBestResultDoc();
    fine.AttachDocument(best);
    fine.RecentreOn(*best);
    fine.Reset();
    while (!GetLeadFlag(fine)) fine.StepMany(7, &kept);
    coarse.SetResultMarked(3, true);
    fine.MarkBestResult();
}

// The program around a document, as far as the document's sweep commands and
// field editing reach: each sweep dialog runs its script (none answers
// Cancel), every sweep handed over is recorded, and the field editor's state
// is the test's. `Host` is the program's document host, `Iterator` its sweep.
template <class Host, class Iterator>
class CTestSweepHostOf : public Host {
public:
    bool IsEditorOpen() override { return editorOpen; }
    void PostCommitToOpenEditor() override { ++commitsPosted; }
    bool RunQuickIterator(Iterator& coarse, Iterator& fine) override { return quickDialog && quickDialog(coarse, fine); }
    bool RunProIterator(Iterator& coarse, Iterator& fine) override { return proDialog && proDialog(coarse, fine); }
    void SetBestResultsIterator(Iterator& iterator) override {
        opened.push_back(&iterator);
        bestResults = &iterator;
    }
    void DropBestResultsIterator(Iterator& iterator) override {
        if (bestResults == &iterator) bestResults = nullptr;
    }

    bool editorOpen = false;
    int commitsPosted = 0;
    std::function<bool(Iterator&, Iterator&)> quickDialog;
    std::function<bool(Iterator&, Iterator&)> proDialog;
    // Every sweep handed over, in order, and the one still pending.
    std::vector<Iterator*> opened;
    Iterator* bestResults = nullptr;
};
