// The best N results of a sweep. A Result has the fields `marked`,
// `runNumber` and `score`, and whatever the run left in it; which of two
// scores is better is the ranking's.
//
// While fewer than N are kept, a run goes into the next slot of a ring; then
// it replaces the worst result when strictly better and is refused
// otherwise. After each kept run the worst and best are found again from
// slot 0 upward: a later result becomes the best only when strictly better;
// whether it becomes the worst on a tie is the tie rule.
#pragma once

#include "common/Assertion.h"

enum class SweepTie {
    kEarlierIsWorst,  // the worst moves only to a strictly worse result
    kLaterIsWorst,    // of equal scores the later one is the worst
};

// How a sweep ranks its scores.
struct SweepRanking {
    bool lowerIsBetter;  // elapsed times; otherwise the highest score is the best
    SweepTie tie;
    // `score` strictly better than `than`.
    bool IsBetter(float score, float than) const { return lowerIsBetter ? score < than : score > than; }
};

template <typename Result, int N>
class CSweepBest {
public:
    // Every result unmarked, with run number and score 0, and what the run
    // left in it cleared by `clear(result)`; none kept; worst and best 0 with
    // no index.
    template <typename ClearRun>
    void Clear(ClearRun clear) {
        for (Result& result : results_) {
            clear(result);
            result.marked = false;
            result.runNumber = 0;
            result.score = 0.0f;
        }
        count_ = 0;
        ringPosition_ = -1;
        worstScore_ = bestScore_ = 0.0f;
        worstIndex_ = bestIndex_ = -1;
    }

    // Every result and the ranking state of `other`; what a run left in a
    // result is copied by `copy(from, to)`.
    template <typename CopyRun>
    void CopyFrom(const CSweepBest& other, CopyRun copy) {
        for (int i = 0; i < N; ++i) {
            copy(other.results_[i], results_[i]);
            results_[i].marked = other.results_[i].marked;
            results_[i].runNumber = other.results_[i].runNumber;
            results_[i].score = other.results_[i].score;
        }
        count_ = other.count_;
        ringPosition_ = other.ringPosition_;
        worstScore_ = other.worstScore_;
        worstIndex_ = other.worstIndex_;
        bestScore_ = other.bestScore_;
        bestIndex_ = other.bestIndex_;
    }

    // Keeps a run of `score` when it is among the best by `ranking`:
    // `store(result)` copies the run into its slot's result, whose run number
    // and score are set here (its marked flag is left as it was). True when
    // kept.
    template <typename Store>
    bool Keep(float score, int runNumber, const SweepRanking& ranking, Store store) {
        int slot = 0;
        if (count_ < N) {
            ringPosition_ = (ringPosition_ + 1) % N;
            slot = ringPosition_;
            ++count_;
        } else if (ranking.IsBetter(score, worstScore_)) {
            slot = worstIndex_;
        } else {
            return false;
        }
        Result& result = results_[slot];
        store(result);
        result.runNumber = runNumber;
        result.score = score;
        Rank(ranking);
        return true;
    }

    int GetCount() const { return count_; }
    // A kept result, i below the count.
    Result& Get(int i) {
        APP_ASSERT(i >= 0 && i < count_);
        return results_[i];
    }
    const Result& Get(int i) const {
        APP_ASSERT(i >= 0 && i < count_);
        return results_[i];
    }
    // Any of the N slots, kept or not.
    const Result& GetSlot(int i) const {
        APP_ASSERT(i >= 0 && i < N);
        return results_[i];
    }
    // The best result; one must be kept.
    Result& GetBest() {
        APP_ASSERT(bestIndex_ >= 0);
        return results_[bestIndex_];
    }
    // Marks the best result, when there is one.
    void MarkBest() {
        if (bestIndex_ >= 0) results_[bestIndex_].marked = true;
    }
    float GetBestScore() const { return bestScore_; }
    float GetWorstScore() const { return worstScore_; }

private:
    static constexpr char kAssertModule[] = "SweepBest.h";

    void Rank(const SweepRanking& ranking) {
        worstIndex_ = bestIndex_ = 0;
        worstScore_ = bestScore_ = results_[0].score;
        for (int i = 1; i < count_; ++i) {
            const float score = results_[i].score;
            const bool worst = ranking.tie == SweepTie::kLaterIsWorst ? !ranking.IsBetter(score, worstScore_)
                                                                      : ranking.IsBetter(worstScore_, score);
            if (worst) {
                worstScore_ = score;
                worstIndex_ = i;
            }
            if (ranking.IsBetter(score, bestScore_)) {
                bestScore_ = score;
                bestIndex_ = i;
            }
        }
    }

    Result results_[N];
    int count_ = 0;
    int ringPosition_ = -1;  // the slot filled last while fewer than N are kept
    float worstScore_ = 0.0f;
    int worstIndex_ = -1;
    float bestScore_ = 0.0f;
    int bestIndex_ = -1;
};
