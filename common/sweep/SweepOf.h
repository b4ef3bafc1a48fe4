// The sweep engine both programs share, over the program's document. A
// sweep works on a copy of one attached document: each step moves an
// odometer over the swept variables, writes their values into a copy, runs
// it, scores the run by a criterion over a window and keeps it when it is
// among the ten best. It holds the two phases' common ground: the ranges
// and their steps, batches of runs on worker threads taken in odometer
// order, the best results and their marks, the baseline score, attaching a
// document, and the fine phase's re-centring round a best result. The
// iterator dialogs set the sweep up and call Step or StepMany in their
// loops.
//
// The program's CIterator derives from CSweepOf<Document, Lane, N> and
// gives what differs: its variables (which field each kind writes, and
// anything else a value brings with it), its presets, its scoring and how
// it makes a run; its SweepRules say the rest. Lane is a worker thread's
// own simulation record, N the number of variables. Beside the document,
// the program's namespace gives CopySweptDocument(from, to*) and
// ClearSweptDocument(doc), found by argument-dependent lookup.
//
// A job that throws, on a worker thread, is no result of the model but a
// fault of the program or the machine: the step stops at it with the
// program's run-failure message, shown on the calling thread, as a sweep
// stops at a failed run; the results kept so far stay, and the next step
// goes on after it.
//
// The member functions are in SweepOfMembers.h, which only the source file
// that instantiates a program's sweep includes (its Lane is complete
// there); the program's header declares that instantiation extern.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "common/sweep/SweepBest.h"
#include "common/sweep/SweepOdometer.h"
#include "common/sweep/SweepVariable.h"
#include "framework/Framework.h"

constexpr int kIterResultCount = 10;
constexpr int kIterMaxCombinations = 300000000;

// The program's numbered errors of a sweep.
struct SweepCodes {
    unsigned short noBaseline;    // Validate: nothing attached
    unsigned short tooFewTests;   // Validate: fewer than 2 combinations
    unsigned short tooManyTests;  // Validate: kIterMaxCombinations or more
    unsigned short runFailed;     // a job that threw
};

// What differs between the programs' sweeps beside their code.
struct SweepRules {
    int criterionCount;  // criteria 0 .. count - 1
    int defaultCriterion;
    float windowFrom, windowTo;  // the scoring window after Clear
    SweepTie tie;                // which of equal scores is the worst
    // A failed run ends the step that met it with its error shown (the
    // next step goes on); otherwise it counts as a run without a score.
    bool failedRunStopsSweep;
    SweepCodes codes;
    const CRuntimeClass* documentClass;
    void (*showError)(unsigned short code);  // a numbered message
};

// One kept result: the document of its run, with the run's results.
template <class Document>
struct CSweepResult {
    CSweepResult() { Clear(); }
    CSweepResult(const CSweepResult& other) : CSweepResult() { *this = other; }
    CSweepResult& operator=(const CSweepResult& other) {
        if (this == &other) return *this;
        CopySweptDocument(other.doc, &doc);
        marked = other.marked;
        runNumber = other.runNumber;
        score = other.score;
        return *this;
    }
    void Clear() {
        ClearSweptDocument(doc);
        marked = false;
        runNumber = 0;
        score = 0.0f;
    }

    Document doc;
    bool marked = false;
    int runNumber = 0;
    float score = 0.0f;
};

template <class Document, class Lane, int VariableCount>
class CSweepOf {
public:
    CSweepOf(const CSweepOf&) = delete;
    // Copies the sweep as it stands: it goes on where `other` stands.
    CSweepOf& operator=(const CSweepOf& other);

    // The state after construction.
    void Clear();
    // Takes `doc` as the document to sweep when it validates, and works on a
    // copy of it; otherwise shows its error and changes nothing.
    void AttachDocument(Document* doc);
    Document* GetAttachedDocument() const { return attached_; }
    int GetAttachedSerial() const { return attachedSerial_; }
    // A new sweep over the variables: results cleared, the active variables
    // collected and rewound, the attached document's results scored as the
    // baseline.
    void Reset();
    // First failure wins: no document attached; the program's checks of
    // its working copy; fewer than 2 combinations (or none active);
    // kIterMaxCombinations or more; the program's checks of its settings.
    bool Validate(unsigned short& code) const;
    // Runs the next combination. False at the end, and when the run failed
    // (a failed run that stops the sweep shows its error). A combination
    // the program cannot build counts as run, without a result. `kept`: the
    // run became a result.
    bool Step(bool* kept);
    // Up to `maxRuns` steps at once, their runs on worker threads (each with
    // its own document copy and simulation record), taken in odometer order:
    // counts, scores, kept results and the working copy are those of as many
    // Step calls, and a stop (shown here, on the calling thread) leaves the
    // odometer where Step would. Returns false when the sweep is finished or
    // stopped; `kept`: any of the runs became a result.
    bool StepMany(int maxRuns, bool* kept);
    // Worker threads of StepMany: the machine's by default; 1 runs on the
    // calling thread alone. Takes effect at the next StepMany.
    void SetWorkerCount(int workers);

    // Every combination has run.
    bool IsFinished() const { return done_; }
    // A step stopped at a run that failed or threw (until the next Reset).
    bool IsRunFailed() const { return runFailed_; }
    int GetTotal() const { return total_; }
    int GetRunsDone() const { return runsDone_; }
    // Runs done / total x 100, truncated; 0 without a total.
    int GetProgressPercent() const;

    int GetCriterion() const { return criterion_; }
    void SetCriterion(int criterion);
    // The window the criteria score over (speeds, distances).
    void GetWindow(float* from, float* to) const;
    CSweepVariable& GetVariable(int i);
    const CSweepVariable& GetVariable(int i) const;
    // The fine phase's start: every range variable that is on moves round
    // `best`'s value of its field, keeping its tolerance and step.
    void RecentreOn(const Document& best);

    // Results, 0..count-1.
    int GetResultCount() const { return results_.GetCount(); }
    Document* GetResultDoc(int i) { return &results_.Get(i).doc; }
    const Document* GetResultDoc(int i) const { return &results_.Get(i).doc; }
    float GetResultScore(int i) const { return results_.Get(i).score; }
    void SetResultMarked(int i, bool marked) { results_.Get(i).marked = marked; }
    bool IsResultMarked(int i) const { return results_.GetSlot(i).marked; }  // i in 0..9
    // Marks the best result (nothing when none is kept).
    void MarkBestResult() { results_.MarkBest(); }
    Document* GetBestResultDoc() { return &results_.GetBest().doc; }  // one must be kept
    float GetLastScore() const { return lastScore_; }
    float GetBestScore() const { return results_.GetBestScore(); }
    float GetWorstScore() const { return results_.GetWorstScore(); }
    float GetBaselineScore() const { return baselineScore_; }
    // Set by the dialogs while results are kept for the user.
    void SetHasResults(bool hasResults) { hasResults_ = hasResults; }
    bool HasResults() const { return hasResults_; }

    // For tests: while it lives, `probe(index)` runs at the start of every
    // job of the sweep's batches, on the thread that runs the job, and what
    // it throws is the job's.
    class ScopedJobProbe {
    public:
        ScopedJobProbe(CSweepOf& sweep, std::function<void(int index)> probe) : sweep_(sweep) {
            sweep_.SetJobProbe(std::move(probe));
        }
        ~ScopedJobProbe() { sweep_.SetJobProbe(nullptr); }
        ScopedJobProbe(const ScopedJobProbe&) = delete;
        ScopedJobProbe& operator=(const ScopedJobProbe&) = delete;

    private:
        CSweepOf& sweep_;
    };

protected:
    // `rules` lives as long as the program.
    explicit CSweepOf(const SweepRules& rules);
    virtual ~CSweepOf();

    void SetFinished(bool done) { done_ = done; }
    // The scoring window; the program checks it first.
    void SetWindow(float from, float to);
    // The copy the sweep runs on (in Step; StepMany leaves its last run there).
    const Document& Working() const { return working_; }

    // The program's own state back to what it was after construction.
    virtual void ClearOwnState() = 0;
    // Attaching: `doc` has just been copied into `working`.
    virtual void TakeAttached(const Document& /*doc*/, Document& /*working*/) {}
    // The program's checks, in Validate: of the working copy, after the
    // attached document's; of the settings, last.
    virtual bool ValidateWorking(unsigned short& /*code*/) const { return true; }
    virtual bool ValidateSettings(unsigned short& /*code*/) const { return true; }
    // The field a range of `kind` sweeps.
    virtual const CFloatPtSpec& FieldOfKind(const Document& doc, int kind) const = 0;
    // Writes one variable's setting into `doc`, touching nothing but `doc`
    // (on any thread); false when the combination cannot be built. This one
    // stores a range's value in its field's base unit when the field's
    // limits allow it.
    virtual bool ApplySetting(Document& doc, const CSweepSetting& setting) const;
    // Runs `doc` on `lane` (on a worker thread), or on the program's own
    // simulation record when `lane` is null (on this thread); false with
    // the error code when the run failed. Shows nothing.
    virtual bool Run(Document& doc, Lane* lane, unsigned short& failure) const = 0;
    virtual float Score(const Document& doc) const = 0;
    // `score` strictly better than `than`.
    virtual bool IsBetter(float score, float than) const = 0;
    // A kept run into its result's document.
    virtual void StoreResult(const Document& run, Document& result) const { CopySweptDocument(run, &result); }
    // Each run counted, in odometer order: `scored` when it ran and was
    // scored (a failed run or a combination not built was not).
    virtual void RunCounted(bool /*scored*/) {}
    // The start of a new sweep, in Reset.
    virtual void ResetRuns() {}

private:
    static constexpr char kAssertModule[] = "SweepOfMembers.h";

    struct Combination {
        int count = 0;
        CSweepSetting settings[VariableCount];
    };
    struct Job;
    struct Workers;

    // The state after construction, but the program's own.
    void ClearSweep();
    int CountCombinations() const;
    Combination CurrentCombination() const;
    bool ApplyCombination(Document& doc, const Combination& combination) const;
    bool KeepResultOf(const Document& doc);
    // The working copy takes the last run of a batch (none: it stays).
    void TakeLastRun(const Document* lastRun);
    // A batch stops at a failed run: the working copy takes the last run,
    // the odometer stands after the failed one, and `code` is shown.
    bool StopAt(const Document* lastRun, unsigned short code);
    // The odometer back at run `runs`.
    void ReplayOdometer(int runs);
    void SetJobProbe(std::function<void(int index)> probe);

    const SweepRules* rules_;
    bool done_ = false;
    int total_ = 0;
    int runsDone_ = 0;
    Document* attached_ = nullptr;
    int attachedSerial_ = 0;
    Document working_;
    CSweepVariable variables_[VariableCount];
    CSweepOdometer<CSweepVariable, VariableCount> active_;
    CSweepBest<CSweepResult<Document>, kIterResultCount> results_;
    int criterion_ = 0;
    float windowFrom_ = 0.0f;
    float windowTo_ = 0.0f;
    float lastScore_ = 0.0f;
    float baselineScore_ = 0.0f;
    bool hasResults_ = false;
    bool runFailed_ = false;
    bool endPending_ = false;  // StepMany met the end: the next call reports it
    int workerCount_ = 0;      // 0: the machine's threads
    int baseGeneration_ = 0;   // a new working copy: the jobs copy it again
    std::unique_ptr<Workers> workers_;
};
