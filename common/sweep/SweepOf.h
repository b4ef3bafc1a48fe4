// The sweep engine both programs share, over the program's document. A
// sweep works on a copy of one attached document: each step moves an
// odometer over the swept variables, writes their values into a copy, runs
// it, scores the run by a criterion over a window and keeps it when it is
// among the ten best. It holds the two phases' common ground: the ranges
// and their steps, batches of runs on worker threads taken in odometer
// order, the best results and their marks, the baseline score, attaching a
// document, and the fine phase's re-centring round a best result. The
// iterator dialogs set the sweep up and call StepMany (tests and benchmarks
// also Step) in their loops, until its done flag is set.
//
// A program's sweep is its CIterator, derived from
// CSweepOf<Document, VariableCount>: the document it sweeps and the number
// of its variables are the two template arguments, and everything else the
// program gives is one of the hooks under "The program's part" below, which
// the CIterator overrides; its constructor ends with Clear(). The dialogs
// ask the sweep what they show (which way its scores count, its window, its
// numbered errors) and restate none of it.
//
// A job that throws, on a worker thread, is no result of the model but a
// fault of the program or the machine: the step stops at it with the
// program's run-failure message, shown on the calling thread, as a step
// stops at a failed run; the results kept so far stay, and the next step
// goes on after it.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "common/Assertion.h"
#include "common/sweep/IterVariable.h"
#include "common/sweep/SweepBatch.h"
#include "common/sweep/SweepBest.h"
#include "common/sweep/SweepOdometer.h"

constexpr int kIterResultCount = 10;
constexpr int kIterMaxCombinations = 300000000;

// What a failed run does to the step that met it. Either way the step
// returns false, the run counts as done, and the next step goes on after it.
enum class SweepFailedRun {
    kEndsStep,        // the step ends at it, with its error shown
    kCountsUnscored,  // it is a run without a score, and the step goes on
};

// The program's constants of its sweep (its hook Rules()), set by name.
struct SweepRules {
    int criterionCount = 0;  // criteria 0 .. count - 1
    int defaultCriterion = 0;
    float windowFrom = 0.0f;  // the scoring window after Clear
    float windowTo = 0.0f;
    SweepTie tie = SweepTie::kEarlierIsWorst;  // which of equal scores is the worst
    SweepFailedRun failedRun = SweepFailedRun::kEndsStep;
    // The numbered errors: Validate's (nothing attached; fewer than 2
    // combinations; kIterMaxCombinations or more), and a job that threw.
    unsigned short noBaselineCode = 0;
    unsigned short tooFewTestsCode = 0;
    unsigned short tooManyTestsCode = 0;
    unsigned short runFailedCode = 0;
    void (*showError)(unsigned short code) = nullptr;  // shows a numbered message
};

// A worker thread's own state for the runs it makes: the program's
// simulation record, made by its hook MakeLane().
class CSweepLane {
public:
    virtual ~CSweepLane() = default;
};

// One kept result: the document of its run, with the run's results. The
// sweep copies and clears the document through its hooks.
template <class Document>
struct CIterResult {
    Document doc;
    bool marked = false;
    int runNumber = 0;
    float score = 0.0f;
};

template <class SweptDocument, int VariableCount>
class CSweepOf {
public:
    using Document = SweptDocument;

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
    // Runs the next combination, on this thread. False at the end of the
    // sweep and when the run failed (SweepFailedRun). A combination the
    // program cannot build counts as run, without a result. `kept`: the run
    // became a result.
    bool Step(bool* kept);
    // Up to `maxRuns` steps at once, their runs on worker threads (each with
    // its own document copy and simulation record), taken in odometer order:
    // counts, scores, kept results, the working copy and the result are
    // those of as many Step calls (a step that ends at a failed run, shown
    // here on the calling thread, ends the batch there). False at the end
    // of the sweep and when one of its runs failed; `kept`: any of the runs
    // became a result.
    bool StepMany(int maxRuns, bool* kept);
    // Worker threads of StepMany: the machine's by default; 1 runs on the
    // calling thread alone. Takes effect at the next StepMany.
    void SetWorkerCount(int workers);

    // The done flag, the sweep record's leading flag: every combination has
    // run.
    friend bool GetLeadFlag(const CSweepOf& sweep) { return sweep.done_; }
    friend void SetLeadFlag(CSweepOf& sweep, bool done) { sweep.done_ = done; }
    // A step ended at a run that failed or threw (until the next Reset).
    bool IsRunFailed() const { return runFailed_; }
    int GetTotal() const { return total_; }
    int GetRunsDone() const { return runsDone_; }
    // Runs done / total x 100, truncated; 0 without a total.
    int GetProgressPercent() const;

    int GetCriterion() const { return criterion_; }
    void SetCriterion(int criterion);
    // The criterion's best score is its lowest (elapsed times); otherwise
    // its highest.
    bool IsLowerBetter() const { return IsLowerBetterBy(criterion_); }
    // The window the criteria score over (speeds, distances): one the
    // program allows.
    void GetWindow(float* from, float* to) const;
    void SetWindow(float from, float to);
    // Shows the program's numbered message `code` (an error of Validate,
    // or one the dialogs refuse a setting with).
    void ShowError(unsigned short code) const { Rules().showError(code); }
    CIterVariable& GetVariable(int i);
    const CIterVariable& GetVariable(int i) const;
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
    // The program's constructor ends with Clear(), which its hooks serve.
    CSweepOf() = default;
    virtual ~CSweepOf() = default;

    // The copy the sweep runs on (in Step; StepMany leaves its last run there).
    const Document& Working() const { return working_; }

    // ------------------------------------------------- The program's part
    // Everything a program's sweep differs by.

    // Its constants: criteria, default window, ties, failed runs, errors.
    virtual const SweepRules& Rules() const = 0;
    // `criterion`'s best score is its lowest; otherwise its highest.
    virtual bool IsLowerBetterBy(int criterion) const = 0;
    // A scoring window it allows (SetWindow asserts it).
    virtual bool IsWindowAllowed(float from, float to) const = 0;

    // How it copies and clears a document: the swept values, the settings
    // a run reads and the run's results (on any thread).
    virtual void CopyDocument(const Document& from, Document* to) const = 0;
    virtual void ClearDocument(Document& doc) const = 0;
    // A worker thread's simulation record, for Run.
    virtual std::unique_ptr<CSweepLane> MakeLane() const = 0;

    // Its own state back to what it was after construction (in Clear).
    virtual void ClearOwnState() = 0;
    // Attaching: `doc` has just been copied into `working`.
    virtual void TakeAttached(const Document& /*doc*/, Document& /*working*/) {}
    // Its checks, in Validate: of the working copy, after the attached
    // document's; of the settings, last.
    virtual bool ValidateWorking(unsigned short& /*code*/) const { return true; }
    virtual bool ValidateSettings(unsigned short& /*code*/) const { return true; }

    // The field a range of `kind` sweeps.
    virtual const CFloatPtSpec& FieldOfKind(const Document& doc, int kind) const = 0;
    // Writes one variable's setting into `doc`, touching nothing but `doc`
    // (on any thread); false when the combination cannot be built. This one
    // stores a range's value in its field's base unit when the field's
    // limits allow it.
    virtual bool ApplySetting(Document& doc, const CSweepSetting& setting) const;
    // Runs `doc` on `lane` (made by MakeLane, on a worker thread), or on the
    // program's own simulation record when `lane` is null (on this thread);
    // false with the error code when the run failed. Shows nothing.
    virtual bool Run(Document& doc, CSweepLane* lane, unsigned short& failure) const = 0;
    // The score of a run by the criterion, over the window.
    virtual float Score(const Document& doc) const = 0;
    // A kept run into its result's document.
    virtual void StoreResult(const Document& run, Document& result) const { CopyDocument(run, &result); }
    // Each run counted, in odometer order: `scored` when it ran and was
    // scored (a failed run or a combination not built was not).
    virtual void RunCounted(bool /*scored*/) {}
    // The start of a new sweep, in Reset.
    virtual void ResetRuns() {}

private:
    static constexpr char kAssertModule[] = "SweepOf.h";

    struct Combination {
        int count = 0;
        CSweepSetting settings[VariableCount];
    };
    // A batch's job: a combination, the document copy it runs in and what
    // came of it.
    struct Job {
        // kThrew: failed, its copy perhaps half made or half run.
        enum Outcome { kSkipped, kRan, kFailed, kThrew };
        Combination combination;
        Document doc;  // the working copy since `baseGeneration`, with its last run
        int baseGeneration = -1;
        Outcome outcome = kSkipped;
        unsigned short failure = 0;
    };
    using Workers = CSweepWorkers<CSweepLane, Job>;

    // The state after construction, but the program's own.
    void ClearSweep();
    int CountCombinations() const { return CountSweepCombinations(variables_, kIterMaxCombinations); }
    Combination CurrentCombination() const;
    bool ApplyCombination(Document& doc, const Combination& combination) const;
    bool KeepResultOf(const Document& doc);
    // A failed run that ends the step shows its error.
    bool EndsStep() const { return Rules().failedRun == SweepFailedRun::kEndsStep; }
    // The working copy takes the last run of a batch (none: it stays).
    void TakeLastRun(const Document* lastRun);
    // A batch stops at a failed run: the working copy takes the last run,
    // the odometer stands after the failed one, and `code` is shown.
    bool StopAt(const Document* lastRun, unsigned short code);
    // The odometer back at run `runs`.
    void ReplayOdometer(int runs);
    void SetJobProbe(std::function<void(int index)> probe);

    bool done_ = false;
    int total_ = 0;
    int runsDone_ = 0;
    Document* attached_ = nullptr;
    int attachedSerial_ = 0;
    Document working_;
    CIterVariable variables_[VariableCount];
    CSweepOdometer<CIterVariable, VariableCount> active_;
    CSweepBest<CIterResult<Document>, kIterResultCount> results_;
    int criterion_ = -1;  // none until Clear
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

// ------------------------------------------------------------------ set-up

template <class Document, int VariableCount>
void CSweepOf<Document, VariableCount>::ClearSweep() {
    ++baseGeneration_;
    SetLeadFlag(*this, false);
    endPending_ = false;
    total_ = runsDone_ = 0;
    attached_ = nullptr;
    attachedSerial_ = 0;
    ClearDocument(working_);
    for (CIterVariable& variable : variables_) variable.FreeList();
    active_.Clear();
    results_.Clear([this](CIterResult<Document>& result) { ClearDocument(result.doc); });
    const SweepRules& rules = Rules();
    criterion_ = rules.defaultCriterion;
    windowFrom_ = rules.windowFrom;
    windowTo_ = rules.windowTo;
    lastScore_ = baselineScore_ = 0.0f;
    hasResults_ = runFailed_ = false;
}

template <class Document, int VariableCount>
void CSweepOf<Document, VariableCount>::Clear() {
    ClearSweep();
    ClearOwnState();
}

template <class Document, int VariableCount>
CSweepOf<Document, VariableCount>& CSweepOf<Document, VariableCount>::operator=(const CSweepOf& other) {
    if (this == &other) return *this;
    ++baseGeneration_;
    done_ = other.done_;
    endPending_ = other.endPending_;
    total_ = other.total_;
    runsDone_ = other.runsDone_;
    attached_ = other.attached_;
    attachedSerial_ = other.attachedSerial_;
    CopyDocument(other.working_, &working_);
    for (int i = 0; i < VariableCount; ++i) variables_[i] = other.variables_[i];
    active_.Collect(variables_);
    results_.CopyFrom(other.results_, [this](const CIterResult<Document>& from, CIterResult<Document>& to) {
        CopyDocument(from.doc, &to.doc);
    });
    criterion_ = other.criterion_;
    windowFrom_ = other.windowFrom_;
    windowTo_ = other.windowTo_;
    lastScore_ = other.lastScore_;
    baselineScore_ = other.baselineScore_;
    hasResults_ = other.hasResults_;
    runFailed_ = other.runFailed_;
    return *this;
}

template <class Document, int VariableCount>
void CSweepOf<Document, VariableCount>::AttachDocument(Document* doc) {
    APP_ASSERT(doc != nullptr);
    unsigned short code = 0;
    if (!doc->Validate(code)) {
        ShowError(code);
        return;
    }
    ++baseGeneration_;
    attached_ = doc;
    attachedSerial_ = doc->GetSerial();
    CopyDocument(*doc, &working_);
    TakeAttached(*doc, working_);
    APP_ASSERT(working_.Validate(code));
}

template <class Document, int VariableCount>
void CSweepOf<Document, VariableCount>::Reset() {
    // The program's constructor calls Clear, which sets the criterion.
    APP_ASSERT(criterion_ >= 0);
    ++baseGeneration_;
    SetLeadFlag(*this, false);
    endPending_ = false;
    total_ = runsDone_ = 0;
    runFailed_ = false;
    results_.Clear([this](CIterResult<Document>& result) { ClearDocument(result.doc); });
    lastScore_ = 0.0f;
    for (CIterVariable& variable : variables_) variable.ComputeStepCount();
    active_.Collect(variables_);
    total_ = CountCombinations();
    active_.Rewind();
    ResetRuns();
    baselineScore_ = attached_ != nullptr ? Score(*attached_) : 0.0f;
}

template <class Document, int VariableCount>
bool CSweepOf<Document, VariableCount>::Validate(unsigned short& code) const {
    const SweepRules& rules = Rules();
    if (attached_ == nullptr) {
        code = rules.noBaselineCode;
        return false;
    }
    if (!ValidateWorking(code)) return false;
    const int total = CountCombinations();
    if (total < 2) {
        code = rules.tooFewTestsCode;
        return false;
    }
    if (total >= kIterMaxCombinations) {
        code = rules.tooManyTestsCode;
        return false;
    }
    return ValidateSettings(code);
}

template <class Document, int VariableCount>
int CSweepOf<Document, VariableCount>::GetProgressPercent() const {
    if (total_ <= 0) return 0;
    return static_cast<int>(static_cast<int64_t>(runsDone_) * 100 / total_);
}

template <class Document, int VariableCount>
void CSweepOf<Document, VariableCount>::SetCriterion(int criterion) {
    APP_ASSERT(criterion >= 0 && criterion < Rules().criterionCount);
    criterion_ = criterion;
}

template <class Document, int VariableCount>
void CSweepOf<Document, VariableCount>::GetWindow(float* from, float* to) const {
    APP_ASSERT(from != nullptr && to != nullptr);
    *from = windowFrom_;
    *to = windowTo_;
}

template <class Document, int VariableCount>
void CSweepOf<Document, VariableCount>::SetWindow(float from, float to) {
    APP_ASSERT(IsWindowAllowed(from, to));
    windowFrom_ = from;
    windowTo_ = to;
}

template <class Document, int VariableCount>
CIterVariable& CSweepOf<Document, VariableCount>::GetVariable(int i) {
    APP_ASSERT(i >= 0 && i < VariableCount);
    return variables_[i];
}

template <class Document, int VariableCount>
const CIterVariable& CSweepOf<Document, VariableCount>::GetVariable(int i) const {
    APP_ASSERT(i >= 0 && i < VariableCount);
    return variables_[i];
}

template <class Document, int VariableCount>
void CSweepOf<Document, VariableCount>::RecentreOn(const Document& best) {
    for (CIterVariable& variable : variables_)
        if (variable.IsOn() && variable.GetMode() == kIterRange)
            variable.Recentre(FieldOfKind(best, variable.GetKind()));
}

// ----------------------------------------------------------------- running

template <class Document, int VariableCount>
typename CSweepOf<Document, VariableCount>::Combination CSweepOf<Document, VariableCount>::CurrentCombination()
    const {
    Combination combination;
    combination.count = active_.GetCount();
    for (int i = 0; i < combination.count; ++i) combination.settings[i] = active_.Get(i).GetCurrentSetting();
    return combination;
}

template <class Document, int VariableCount>
bool CSweepOf<Document, VariableCount>::ApplyCombination(Document& doc, const Combination& combination) const {
    for (int i = 0; i < combination.count; ++i)
        if (!ApplySetting(doc, combination.settings[i])) return false;
    return true;
}

template <class Document, int VariableCount>
bool CSweepOf<Document, VariableCount>::ApplySetting(Document& doc, const CSweepSetting& setting) const {
    // The field of `doc` itself, which is not const.
    CFloatPtSpec& field = const_cast<CFloatPtSpec&>(FieldOfKind(doc, setting.kind));
    field.SetUnitSystem(true);
    if (!std::isfinite(setting.value)) return false;
    // The value a saved file holds: a kept result, saved and opened again,
    // runs as it ran here (a derived stroke has more digits than a file's).
    const float value = CFloatPtSpec::AsSavedInFile(setting.value);
    if (!field.IsInRange(value)) return false;
    field.SetValue(value);
    return true;
}

template <class Document, int VariableCount>
bool CSweepOf<Document, VariableCount>::KeepResultOf(const Document& doc) {
    const float score = Score(doc);
    lastScore_ = score;
    const SweepRanking ranking = {IsLowerBetter(), Rules().tie};
    return results_.Keep(score, runsDone_, ranking,
                         [this, &doc](CIterResult<Document>& result) { StoreResult(doc, result.doc); });
}

template <class Document, int VariableCount>
bool CSweepOf<Document, VariableCount>::Step(bool* kept) {
    APP_ASSERT(kept != nullptr);
    *kept = false;
    APP_ASSERT(total_ > 1 && active_.GetCount() > 0);
    if (runsDone_ == 0) {
        for (int i = 0; i < active_.GetCount(); ++i) {
            const CIterVariable& variable = active_.Get(i);
            APP_ASSERT(variable.IsActive() && variable.GetStepIndex() == 0 && !variable.IsAtEnd());
        }
    }
    if (done_) return false;
    if (!active_.Advance()) {
        SetLeadFlag(*this, true);
        return false;
    }
    ++runsDone_;
    if (!ApplyCombination(working_, CurrentCombination())) {
        RunCounted(false);
        return true;
    }
    unsigned short failure = 0;
    const bool ran = Run(working_, nullptr, failure);
    if (ran) *kept = KeepResultOf(working_);
    RunCounted(ran);
    if (!ran && EndsStep()) {
        runFailed_ = true;
        ShowError(failure);
    }
    return ran;
}

template <class Document, int VariableCount>
void CSweepOf<Document, VariableCount>::SetWorkerCount(int workers) {
    APP_ASSERT(workers >= 0);
    workerCount_ = workers;
}

template <class Document, int VariableCount>
void CSweepOf<Document, VariableCount>::SetJobProbe(std::function<void(int index)> probe) {
    if (!workers_) workers_ = std::make_unique<Workers>();
    workers_->SetJobProbe(std::move(probe));
}

template <class Document, int VariableCount>
bool CSweepOf<Document, VariableCount>::StepMany(int maxRuns, bool* kept) {
    APP_ASSERT(kept != nullptr && maxRuns > 0);
    *kept = false;
    APP_ASSERT(total_ > 1 && active_.GetCount() > 0);
    if (!workers_) workers_ = std::make_unique<Workers>();
    const int count = workers_->StartBatch(
        workerCount_, [this] { return MakeLane(); }, maxRuns, endPending_, done_,
        [this] { return active_.Advance(); }, [this](Job& job) { job.combination = CurrentCombination(); });
    if (count == 0) return false;

    // Each job: the working copy (once per sweep: a combination writes every
    // swept value, so the copy's earlier runs leave nothing behind), the
    // combination, the run.
    const Document& base = working_;
    const int generation = baseGeneration_;
    workers_->Run(
        count,
        [this, &base, generation](CSweepLane& lane, Job& job) {
            if (job.baseGeneration != generation) {
                CopyDocument(base, &job.doc);
                job.baseGeneration = generation;
            }
            job.failure = 0;
            if (!ApplyCombination(job.doc, job.combination))
                job.outcome = Job::kSkipped;
            else
                job.outcome = Run(job.doc, &lane, job.failure) ? Job::kRan : Job::kFailed;
        },
        [this](Job& job) {
            job.outcome = Job::kThrew;
            job.failure = Rules().runFailedCode;
            job.baseGeneration = -1;  // its copy is made afresh next time
        });

    // In odometer order, as Step would have taken them.
    const Document* lastRun = nullptr;
    bool allRan = true;
    for (int index = 0; index < count; ++index) {
        const Job& job = workers_->GetJob(index);
        ++runsDone_;
        const bool ran = job.outcome == Job::kRan;
        if (ran && KeepResultOf(job.doc)) *kept = true;
        RunCounted(ran);
        if (job.outcome == Job::kThrew) return StopAt(lastRun, job.failure);
        if (job.outcome == Job::kSkipped) continue;
        lastRun = &job.doc;
        if (job.outcome == Job::kFailed) {
            if (EndsStep()) return StopAt(lastRun, job.failure);
            allRan = false;
        }
    }
    TakeLastRun(lastRun);
    return allRan;
}

template <class Document, int VariableCount>
void CSweepOf<Document, VariableCount>::TakeLastRun(const Document* lastRun) {
    if (lastRun != nullptr) CopyDocument(*lastRun, &working_);
}

template <class Document, int VariableCount>
bool CSweepOf<Document, VariableCount>::StopAt(const Document* lastRun, unsigned short code) {
    TakeLastRun(lastRun);
    runFailed_ = true;
    endPending_ = false;
    ReplayOdometer(runsDone_);
    ShowError(code);
    return false;
}

template <class Document, int VariableCount>
void CSweepOf<Document, VariableCount>::ReplayOdometer(int runs) {
    active_.Rewind();
    for (int i = 0; i < runs; ++i) active_.Advance();
}
