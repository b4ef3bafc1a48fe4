// The member functions of CSweepOf (SweepOf.h). Only the source file that
// instantiates a program's sweep includes this, after the definition of the
// model's Lane:
//
//   #include "common/sweep/SweepOfMembers.h"
//   template class CSweepOf<Document, Lane, VariableCount>;
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>

#include "common/Assertion.h"
#include "common/sweep/SweepBatch.h"
#include "common/sweep/SweepOf.h"

// A batch's job: a combination, the document copy it runs in and what came
// of it.
template <class Document, class Lane, int VariableCount>
struct CSweepOf<Document, Lane, VariableCount>::Job {
    // kThrew: failed, its copy perhaps half made or half run.
    enum Outcome { kSkipped, kRan, kFailed, kThrew };
    Combination combination;
    Document doc;  // the working copy since `baseGeneration`, with its last run
    int baseGeneration = -1;
    Outcome outcome = kSkipped;
    unsigned short failure = 0;
};

template <class Document, class Lane, int VariableCount>
struct CSweepOf<Document, Lane, VariableCount>::Workers : CSweepWorkers<Lane, Job> {};

// Only a pointer to `rules` is kept, so the rules must outlive the sweep. ClearSweep then sets the
// criterion and the window from them.
template <class Document, class Lane, int VariableCount>
CSweepOf<Document, Lane, VariableCount>::CSweepOf(const SweepRules& rules) : rules_(&rules), results_(rules.tie) {
    ClearSweep();
}

template <class Document, class Lane, int VariableCount>
CSweepOf<Document, Lane, VariableCount>::~CSweepOf() = default;

template <class Document, class Lane, int VariableCount>
void CSweepOf<Document, Lane, VariableCount>::ClearSweep() {
    // Raising the generation marks every job's document copy as stale, so the next StepMany copies
    // `working_` afresh into each job before running it.
    ++baseGeneration_;
    done_ = false;
    endPending_ = false;
    total_ = runsDone_ = 0;
    attached_ = nullptr;
    attachedSerial_ = 0;
    ClearSweptDocument(working_);
    for (CSweepVariable& variable : variables_) variable.FreeList();
    active_.Clear();
    results_.Clear();
    // The criterion and the window go back to the rules' defaults, not to values set earlier.
    criterion_ = rules_->defaultCriterion;
    windowFrom_ = rules_->windowFrom;
    windowTo_ = rules_->windowTo;
    lastScore_ = baselineScore_ = 0.0f;
    hasResults_ = runFailed_ = false;
}

template <class Document, class Lane, int VariableCount>
void CSweepOf<Document, Lane, VariableCount>::Clear() {
    ClearSweep();
    ClearOwnState();
}

template <class Document, class Lane, int VariableCount>
CSweepOf<Document, Lane, VariableCount>& CSweepOf<Document, Lane, VariableCount>::operator=(const CSweepOf& other) {
    if (this == &other) return *this;
    // The generation is raised rather than taken from `other`, because the jobs' copies were made
    // from this object's old `working_` and must be made again. `workers_` and `workerCount_` keep
    // their own values.
    ++baseGeneration_;
    done_ = other.done_;
    endPending_ = other.endPending_;
    total_ = other.total_;
    runsDone_ = other.runsDone_;
    attached_ = other.attached_;
    attachedSerial_ = other.attachedSerial_;
    CopySweptDocument(other.working_, &working_);
    for (int i = 0; i < VariableCount; ++i) variables_[i] = other.variables_[i];
    // The active list is rebuilt from this object's own `variables_`, not copied from `other`.
    active_.Collect(variables_);
    results_ = other.results_;
    criterion_ = other.criterion_;
    windowFrom_ = other.windowFrom_;
    windowTo_ = other.windowTo_;
    lastScore_ = other.lastScore_;
    baselineScore_ = other.baselineScore_;
    hasResults_ = other.hasResults_;
    runFailed_ = other.runFailed_;
    return *this;
}

template <class Document, class Lane, int VariableCount>
void CSweepOf<Document, Lane, VariableCount>::AttachDocument(Document* doc) {
    APP_ASSERT(doc != nullptr && doc->IsKindOf(rules_->documentClass));
    unsigned short code = 0;
    // An invalid document shows its error and is not attached. The previously attached document,
    // the working copy and the generation stay as they were.
    if (!doc->Validate(code)) {
        rules_->showError(code);
        return;
    }
    // The generation changes because `working_` is about to be replaced, so job copies from the
    // old one must not be reused.
    ++baseGeneration_;
    attached_ = doc;
    attachedSerial_ = doc->GetSerial();
    CopySweptDocument(*doc, &working_);
    TakeAttached(*doc, working_);
    // The working copy must still be valid after TakeAttached has changed it.
    APP_ASSERT(working_.Validate(code));
}

template <class Document, class Lane, int VariableCount>
int CSweepOf<Document, Lane, VariableCount>::CountCombinations() const {
    // The count is capped at kIterMaxCombinations, and Validate treats reaching that cap as too
    // many tests.
    return CountSweepCombinations(variables_, kIterMaxCombinations);
}

template <class Document, class Lane, int VariableCount>
void CSweepOf<Document, Lane, VariableCount>::Reset() {
    ++baseGeneration_;
    done_ = false;
    endPending_ = false;
    total_ = runsDone_ = 0;
    runFailed_ = false;
    results_.Clear();
    lastScore_ = 0.0f;
    // Step counts are recomputed before the active list is collected and the combinations are
    // counted, because both read the variables' current ranges.
    for (CSweepVariable& variable : variables_) variable.ComputeStepCount();
    active_.Collect(variables_);
    total_ = CountCombinations();
    active_.Rewind();
    // ResetRuns comes after the odometer is rewound, and the baseline score is taken last.
    ResetRuns();
    // The baseline is the score of the attached original, not of the working copy; it is 0 when
    // nothing is attached.
    baselineScore_ = attached_ != nullptr ? Score(*attached_) : 0.0f;
}

template <class Document, class Lane, int VariableCount>
bool CSweepOf<Document, Lane, VariableCount>::Validate(unsigned short& code) const {
    // The checks run in a fixed order, and the first one to fail sets `code`.
    if (attached_ == nullptr) {
        code = rules_->codes.noBaseline;
        return false;
    }
    if (!ValidateWorking(code)) return false;
    const int total = CountCombinations();
    if (total < 2) {
        code = rules_->codes.tooFewTests;
        return false;
    }
    if (total >= kIterMaxCombinations) {
        code = rules_->codes.tooManyTests;
        return false;
    }
    return ValidateSettings(code);
}

template <class Document, class Lane, int VariableCount>
int CSweepOf<Document, Lane, VariableCount>::GetProgressPercent() const {
    if (total_ <= 0) return 0;
    // The product is widened to 64 bits so that `runsDone_ * 100` cannot overflow. For example, 37
    // runs of 200 gives 3700 / 200 = 18, truncated.
    return static_cast<int>(static_cast<int64_t>(runsDone_) * 100 / total_);
}

template <class Document, class Lane, int VariableCount>
void CSweepOf<Document, Lane, VariableCount>::SetCriterion(int criterion) {
    APP_ASSERT(criterion >= 0 && criterion < rules_->criterionCount);
    criterion_ = criterion;
}

template <class Document, class Lane, int VariableCount>
void CSweepOf<Document, Lane, VariableCount>::GetWindow(float* from, float* to) const {
    APP_ASSERT(from != nullptr && to != nullptr);
    *from = windowFrom_;
    *to = windowTo_;
}

template <class Document, class Lane, int VariableCount>
void CSweepOf<Document, Lane, VariableCount>::SetWindow(float from, float to) {
    // Nothing checks that `from` is at most `to`.
    windowFrom_ = from;
    windowTo_ = to;
}

template <class Document, class Lane, int VariableCount>
CSweepVariable& CSweepOf<Document, Lane, VariableCount>::GetVariable(int i) {
    APP_ASSERT(i >= 0 && i < VariableCount);
    return variables_[i];
}

template <class Document, class Lane, int VariableCount>
const CSweepVariable& CSweepOf<Document, Lane, VariableCount>::GetVariable(int i) const {
    APP_ASSERT(i >= 0 && i < VariableCount);
    return variables_[i];
}

template <class Document, class Lane, int VariableCount>
void CSweepOf<Document, Lane, VariableCount>::RecentreOn(const Document& best) {
    // Only variables that are on and in range mode are recentred, each on the value of its field
    // of the same kind in `best`.
    for (CSweepVariable& variable : variables_)
        if (variable.IsOn() && variable.GetMode() == kIterRange)
            variable.Recentre(FieldOfKind(best, variable.GetKind()));
}

// ---------------------------------------------------------------- running

template <class Document, class Lane, int VariableCount>
typename CSweepOf<Document, Lane, VariableCount>::Combination CSweepOf<Document, Lane, VariableCount>::CurrentCombination() const {
    Combination combination;
    combination.count = active_.GetCount();
    // One setting is taken per active variable, in active-list order, from each variable's current
    // odometer position.
    for (int i = 0; i < combination.count; ++i) combination.settings[i] = active_.Get(i).GetCurrentSetting();
    return combination;
}

template <class Document, class Lane, int VariableCount>
bool CSweepOf<Document, Lane, VariableCount>::ApplyCombination(Document& doc, const Combination& combination) const {
    // The first setting that fails stops the loop, and the settings before it stay written into
    // `doc`.
    for (int i = 0; i < combination.count; ++i)
        if (!ApplySetting(doc, combination.settings[i])) return false;
    return true;
}

template <class Document, class Lane, int VariableCount>
bool CSweepOf<Document, Lane, VariableCount>::ApplySetting(Document& doc, const CSweepSetting& setting) const {
    // The field of `doc` itself, which is not const.
    CFloatPtSpec& field = const_cast<CFloatPtSpec&>(FieldOfKind(doc, setting.kind));
    field.SetUnitSystem(true);
    // A non-finite or out-of-range value is rejected before SetValue, so the field keeps its old
    // value.
    if (!std::isfinite(setting.value) || !field.IsInRange(setting.value)) return false;
    field.SetValue(setting.value);
    return true;
}

template <class Document, class Lane, int VariableCount>
bool CSweepOf<Document, Lane, VariableCount>::KeepResultOf(const Document& doc) {
    const float score = Score(doc);
    // `lastScore_` is updated for every run that reaches here, whether or not the result is kept.
    lastScore_ = score;
    // Keep receives the score, the run number, the ordering used to rank scores, and the callback
    // that copies `doc` into a result's document.
    return results_.Keep(score, runsDone_, [this](float a, float than) { return IsBetter(a, than); },
                         [this, &doc](CSweepResult<Document>& result) { StoreResult(doc, result.doc); });
}

template <class Document, class Lane, int VariableCount>
bool CSweepOf<Document, Lane, VariableCount>::Step(bool* kept) {
    APP_ASSERT(kept != nullptr);
    *kept = false;
    APP_ASSERT(total_ > 1 && active_.GetCount() > 0);
    // Before the first run, every active variable must be active, rewound to step 0 and not yet at
    // its end.
    if (runsDone_ == 0) {
        for (int i = 0; i < active_.GetCount(); ++i) {
            const CSweepVariable& variable = active_.Get(i);
            APP_ASSERT(variable.IsActive() && variable.GetStepIndex() == 0 && !variable.IsAtEnd());
        }
    }
    // Once the odometer has run out, further calls return false without advancing it.
    if (done_) return false;
    if (!active_.Advance()) {
        done_ = true;
        return false;
    }
    // The run is counted before the combination is applied, so a combination with an invalid
    // setting still advances progress and returns true, letting the sweep go on.
    ++runsDone_;
    if (!ApplyCombination(working_, CurrentCombination())) {
        RunCounted(false);
        return true;
    }
    unsigned short failure = 0;
    // The serial path passes no lane; only worker runs get a lane of their own.
    const bool ran = Run(working_, nullptr, failure);
    if (ran) *kept = KeepResultOf(working_);
    RunCounted(ran);
    if (ran) return true;
    // A failed run returns false in both cases. Only when `failedRunStopsSweep` is set is
    // `runFailed_` raised and the error shown.
    if (rules_->failedRunStopsSweep) {
        runFailed_ = true;
        rules_->showError(failure);
    }
    return false;
}

template <class Document, class Lane, int VariableCount>
void CSweepOf<Document, Lane, VariableCount>::SetWorkerCount(int workers) {
    APP_ASSERT(workers >= 0);
    workerCount_ = workers;
}

template <class Document, class Lane, int VariableCount>
void CSweepOf<Document, Lane, VariableCount>::SetJobProbe(std::function<void(int index)> probe) {
    // The Workers object is created on first use here or in StepMany, so a probe can be set before
    // any batch runs.
    if (!workers_) workers_ = std::make_unique<Workers>();
    workers_->SetJobProbe(std::move(probe));
}

template <class Document, class Lane, int VariableCount>
bool CSweepOf<Document, Lane, VariableCount>::StepMany(int maxRuns, bool* kept) {
    APP_ASSERT(kept != nullptr && maxRuns > 0);
    *kept = false;
    APP_ASSERT(total_ > 1 && active_.GetCount() > 0);
    if (!workers_) workers_ = std::make_unique<Workers>();
    // The combinations come from the odometer through these two callbacks. `count` is the number
    // of jobs filled, and 0 means nothing is left to run.
    const int count = workers_->StartBatch(
        workerCount_, maxRuns, endPending_, done_, [this] { return active_.Advance(); },
        [this](Job& job) { job.combination = CurrentCombination(); });
    if (count == 0) return false;

    // Each job: the working copy (once per sweep: a combination writes every
    // swept value, so the copy's earlier runs leave nothing behind), the
    // combination, the run.
    const Document& base = working_;
    // The generation is captured by value at the start of the batch, so every job compares against
    // the same value.
    const int generation = baseGeneration_;
    workers_->Run(
        count,
        [this, &base, generation](Lane& lane, Job& job) {
            // `job.doc` lives on across batches. It is copied only when it predates the latest
            // ClearSweep, AttachDocument, Reset or assignment, or when its earlier run threw.
            if (job.baseGeneration != generation) {
                CopySweptDocument(base, &job.doc);
                job.baseGeneration = generation;
            }
            job.failure = 0;
            // A combination with an invalid setting is not run. Otherwise the run uses the
            // worker's own lane, so workers need no locking.
            if (!ApplyCombination(job.doc, job.combination))
                job.outcome = Job::kSkipped;
            else
                job.outcome = Run(job.doc, &lane, job.failure) ? Job::kRan : Job::kFailed;
        },
        [this](Job& job) {
            // This callback runs in place of the job when the job threw.
            job.outcome = Job::kThrew;
            job.failure = rules_->codes.runFailed;
            job.baseGeneration = -1;  // its copy is made afresh next time
        });

    // In odometer order, as Step would have taken them.
    const Document* lastRun = nullptr;
    // Results are folded in on this thread in job order, so `results_`, `runsDone_` and the
    // odometer are touched by only one thread.
    for (int index = 0; index < count; ++index) {
        const Job& job = workers_->GetJob(index);
        ++runsDone_;
        const bool ran = job.outcome == Job::kRan;
        if (ran && KeepResultOf(job.doc)) *kept = true;
        RunCounted(ran);
        // For example, if job 3 of 8 throws, `runsDone_` has grown by 4. StopAt replays the
        // odometer to that count and drops the results of jobs 4 to 7.
        if (job.outcome == Job::kThrew) return StopAt(lastRun, job.failure);
        // A skipped job never becomes `lastRun`, because its copy may hold a partly applied
        // combination.
        if (job.outcome == Job::kSkipped) continue;
        lastRun = &job.doc;
        // A failed run still becomes the last run, so its document is taken as the working copy
        // before stopping.
        if (job.outcome == Job::kFailed && rules_->failedRunStopsSweep) return StopAt(lastRun, job.failure);
    }
    // `working_` ends holding the same document the serial Step would have left behind.
    TakeLastRun(lastRun);
    return true;
}

template <class Document, class Lane, int VariableCount>
void CSweepOf<Document, Lane, VariableCount>::TakeLastRun(const Document* lastRun) {
    // When no job in the batch ran, `lastRun` is null and the working copy is left unchanged.
    if (lastRun != nullptr) CopySweptDocument(*lastRun, &working_);
}

template <class Document, class Lane, int VariableCount>
bool CSweepOf<Document, Lane, VariableCount>::StopAt(const Document* lastRun, unsigned short code) {
    TakeLastRun(lastRun);
    runFailed_ = true;
    endPending_ = false;
    // The batch advanced the odometer past the stopping job, so it is rewound and advanced
    // `runsDone_` times to land back on that job.
    ReplayOdometer(runsDone_);
    rules_->showError(code);
    return false;
}

template <class Document, class Lane, int VariableCount>
void CSweepOf<Document, Lane, VariableCount>::ReplayOdometer(int runs) {
    active_.Rewind();
    // Replaying costs one Advance per run done so far.
    for (int i = 0; i < runs; ++i) active_.Advance();
}
