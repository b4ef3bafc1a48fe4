// The sweep's worker threads: a job that throws, on the calling thread or on
// a pool thread, is a failed job and nothing more; the other jobs run, the
// pool goes on, and the batch hands each failed job back on the calling
// thread in odometer order.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "common/sweep/SweepBatch.h"
#include "common/sweep/SweepWorkerPool.h"

namespace {

constexpr int kWorkers = 4;
constexpr int kJobs = 60;

bool ThrowsAt(int index) {
    return index % 7 == 3;
}

// Holds a job of the calling thread until a job has thrown on a pool
// thread, which the pool threads' jobs meanwhile make sure of, however the
// threads are scheduled. False when none did within 10 s.
bool AwaitAThrowOnAPoolThread(const std::atomic<bool>& thrown) {
    for (const DWORD start = GetTickCount(); !thrown; Sleep(1))
        if (GetTickCount() - start > 10000) return false;
    return true;
}

std::vector<int> IndexesThatThrow() {
    std::vector<int> indexes;
    for (int i = 0; i < kJobs; ++i)
        if (ThrowsAt(i)) indexes.push_back(i);
    return indexes;
}

TEST(SweepWorkerPoolTest, AJobThatThrowsFailsAloneAndThePoolGoesOn) {
    CSweepWorkerPool pool(kWorkers);
    std::vector<std::atomic<int>> runs(kJobs);
    std::atomic<bool> threwOnAPoolThread{false};
    const auto job = [&](int worker, int index) {
        ++runs[index];
        if (worker == 0) {
            EXPECT_TRUE(AwaitAThrowOnAPoolThread(threwOnAPoolThread));
        }
        if (!ThrowsAt(index)) return;
        if (worker != 0) threwOnAPoolThread = true;
        // Both kinds: a standard exception and anything else.
        if (index % 2) throw std::runtime_error("run failed");
        throw 42;
    };
    EXPECT_EQ(IndexesThatThrow(), pool.Run(kJobs, job));
    EXPECT_TRUE(threwOnAPoolThread);
    for (int i = 0; i < kJobs; ++i) EXPECT_EQ(1, runs[i]) << "job " << i;

    // The same pool runs the next batch in full.
    std::atomic<int> done{0};
    EXPECT_TRUE(pool.Run(kJobs, [&](int, int) { ++done; }).empty());
    EXPECT_EQ(kJobs, done);
}

struct Lane {
    int runs = 0;
};

struct Job {
    bool threw = false;
    bool failed = false;
    DWORD failedOnThread = 0;
    int failedOrder = -1;
};

TEST(SweepWorkerPoolTest, ABatchHandsEachThrownJobBackOnTheCallingThreadInOrder) {
    CSweepWorkers<Lane, Job> workers;
    workers.Prepare(kWorkers, [] { return std::make_unique<Lane>(); });
    int index = 0;
    bool endMet = false;
    const int count = workers.Collect(
        kJobs, endMet, [&] { return index < kJobs; },
        [&](Job& job) { job.threw = ThrowsAt(index++); });
    ASSERT_EQ(kJobs, count);

    int failures = 0;
    const DWORD caller = GetCurrentThreadId();
    std::atomic<bool> threwOnAPoolThread{false};
    workers.Run(
        count,
        [&](Lane& lane, Job& job) {
            ++lane.runs;
            const bool onAPoolThread = GetCurrentThreadId() != caller;
            if (!onAPoolThread) {
                EXPECT_TRUE(AwaitAThrowOnAPoolThread(threwOnAPoolThread));
            }
            if (!job.threw) return;
            if (onAPoolThread) threwOnAPoolThread = true;
            throw std::bad_alloc();
        },
        [&failures](Job& job) {
            job.failed = true;
            job.failedOnThread = GetCurrentThreadId();
            job.failedOrder = failures++;
        });

    int order = 0;
    for (int i = 0; i < count; ++i) {
        const Job& job = workers.GetJob(i);
        EXPECT_EQ(ThrowsAt(i), job.failed) << "job " << i;
        if (!job.failed) continue;
        EXPECT_EQ(GetCurrentThreadId(), job.failedOnThread) << "job " << i;
        EXPECT_EQ(order++, job.failedOrder) << "job " << i;
    }
    EXPECT_EQ(static_cast<int>(IndexesThatThrow().size()), failures);
    EXPECT_TRUE(threwOnAPoolThread);
}

}  // namespace
