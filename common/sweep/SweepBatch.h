// The parts of a sweep's many-at-once step that both programs share: a
// worker pool with a lane of per-worker state each (the program's
// simulation record),
// jobs for a batch of combinations (each with the document copy it runs
// in), and taking a batch from the odometer. The sweep merges the jobs'
// outcomes in odometer order itself.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "common/sweep/SweepWorkerPool.h"

template <typename Lane, typename Job>
class CSweepWorkers {
public:
    // Jobs a batch can hold per worker: with 16 runs each, a worker seldom
    // waits long for the batch's slowest run before the next batch starts.
    static constexpr int kJobsPerWorker = 16;

    // Pool, lanes (each made by `makeLane()`) and jobs for `workers` threads
    // (0: the machine's), made anew only when the count changes. On the
    // calling thread: documents take serial numbers when made.
    template <typename MakeLane>
    void Prepare(int workers, MakeLane makeLane) {
        const int count = workers > 0 ? workers : CSweepWorkerPool::MachineThreads();
        if (pool_ && pool_->GetWorkerCount() == count) return;
        pool_ = std::make_unique<CSweepWorkerPool>(count);
        lanes_.clear();
        jobs_.clear();
        for (int i = 0; i < count; ++i) lanes_.push_back(makeLane());
        for (int i = 0; i < kJobsPerWorker * count; ++i) jobs_.push_back(std::make_unique<Job>());
    }

    // The start of a batch. An end met by the last batch ends the sweep now
    // (a one-thread sweep learns of it one step after its last run);
    // otherwise the workers are readied (Prepare) and jobs collected.
    // Returns how many jobs, 0 when the sweep is done (`done` then set).
    template <typename MakeLane, typename Advance, typename Take>
    int StartBatch(int workers, MakeLane makeLane, int maxRuns, bool& endPending, bool& done,
                   Advance advance, Take take) {
        if (endPending) {
            endPending = false;
            done = true;
        }
        if (done) return 0;
        Prepare(workers, makeLane);
        const int count = Collect(maxRuns, endPending, advance, take);
        if (count == 0) {
            endPending = false;
            done = true;
        }
        return count;
    }

    // Fills jobs from the odometer: `advance()` moves it on (false at the
    // end of the sweep, which sets `endMet`), `take(job)` records its
    // values. Returns how many jobs, at most `maxRuns`.
    template <typename Advance, typename Take>
    int Collect(int maxRuns, bool& endMet, Advance advance, Take take) {
        const int capacity = std::min(maxRuns, static_cast<int>(jobs_.size()));
        int count = 0;
        while (count < capacity) {
            if (!advance()) {
                endMet = true;
                break;
            }
            take(*jobs_[count++]);
        }
        return count;
    }

    // work(lane, job) for jobs 0..count-1, spread over the workers. A job
    // whose work threw is handed to failed(job) afterwards, on the calling
    // thread and in odometer order, to be taken as a failed run.
    template <typename Work, typename Failed>
    void Run(int count, Work work, Failed failed) {
        const std::vector<int> threw = pool_->Run(count, [this, &work](int worker, int index) {
            if (probe_) probe_(index);
            work(*lanes_[worker], *jobs_[index]);
        });
        for (int index : threw) failed(*jobs_[index]);
    }

    Job& GetJob(int i) { return *jobs_[i]; }

    // For tests: `probe(index)` runs at the start of every job, on the
    // thread that runs it, and what it throws is the job's; empty (the
    // default) does nothing. Set while no batch runs.
    void SetJobProbe(std::function<void(int index)> probe) { probe_ = std::move(probe); }

private:
    std::function<void(int index)> probe_;
    std::unique_ptr<CSweepWorkerPool> pool_;
    std::vector<std::unique_ptr<Lane>> lanes_;
    std::vector<std::unique_ptr<Job>> jobs_;
};
