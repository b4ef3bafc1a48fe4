/*
 * Runs a batch of indexed jobs on the calling thread together with a fixed set of pool threads.
 * Run publishes the job, its count and a fresh throw array under the mutex, then raises the
 * generation to wake the pool threads and takes jobs itself. Every thread claims indexes from an
 * atomic counter until it passes the count. Run then waits until `busy_` shows that each pool
 * thread has finished.
 */
#include "common/sweep/SweepWorkerPool.h"

CSweepWorkerPool::CSweepWorkerPool(int workers) {
    // Pool threads are numbered from 1 because worker 0 is the calling thread; a count of 1 or
    // less creates no threads.
    for (int worker = 1; worker < workers; ++worker)
        threads_.emplace_back([this, worker] { WorkerLoop(worker); });
}

CSweepWorkerPool::~CSweepWorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The flag is set under the mutex so that a thread about to wait cannot miss it.
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

int CSweepWorkerPool::MachineThreads() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

std::vector<int> CSweepWorkerPool::Run(int count, const std::function<void(int, int)>& job) {
    std::vector<int> failed;
    if (count <= 0) return failed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = &job;
        count_ = count;
        threw_.assign(static_cast<size_t>(count), 0);
        next_.store(0);
        // `busy_` counts only pool threads; the calling thread's own share ends when its TakeJobs
        // returns.
        busy_ = static_cast<int>(threads_.size());
        ++generation_;
    }
    wake_.notify_all();
    TakeJobs(0);
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return busy_ == 0; });
    job_ = nullptr;
    for (int index = 0; index < count; ++index)
        if (threw_[index]) failed.push_back(index);
    return failed;
}

void CSweepWorkerPool::TakeJobs(int worker) {
    // Each fetch_add hands out one index to exactly one thread, and an index at or past the count
    // ends that thread's loop.
    for (int index; (index = next_.fetch_add(1)) < count_;) {
        try {
            (*job_)(worker, index);
        } catch (...) {
            threw_[index] = 1;
        }
    }
}

void CSweepWorkerPool::WorkerLoop(int worker) {
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Comparing against the last generation seen makes each thread join each batch exactly
            // once and ignore spurious wakeups.
            wake_.wait(lock, [this, seen] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
        }
        TakeJobs(worker);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (--busy_ == 0) finished_.notify_one();
        }
    }
}
