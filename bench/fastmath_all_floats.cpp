// Checks the correctly rounded sine and cosine, or the arctangent, over every
// one of the 2^32 floats against the long-double reference, on several
// threads. Prints the number of wrong roundings (must be 0), the floats the
// reference itself cannot decide (to be settled with more precise
// arithmetic), and the time.
// Usage: fastmath_all_floats [threads] [atan]   (default 4 threads, sine and
// cosine; run it niced)
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "common/fastmath/FastMath.h"
#include "common/fastmath/tests/LongDoubleReference.h"

namespace {

// Each thread keeps its own Findings, merged under the mutex when it finishes. The bit lists are
// capped per thread, so the merged lists hold up to 20 and 200 entries from each thread.
struct Findings {
    uint64_t checked = 0;
    uint64_t wrong = 0;
    uint64_t undecided = 0;
    std::vector<uint32_t> wrongBits;
    std::vector<uint32_t> undecidedBits;
};

// Compares bit patterns, so +0 and -0 differ and the result must match exactly; any two NaNs count
// as equal, whatever their payload.
bool Same(float a, float b) {
    uint32_t ua, ub;
    std::memcpy(&ua, &a, 4);
    std::memcpy(&ub, &b, 4);
    return ua == ub || (std::isnan(a) && std::isnan(b));
}

// Set in main before the threads start, then only read.
bool g_checkAtan = false;

// Infinities and NaNs are skipped and not counted. Each finite float counts once in checked even
// when two functions are tested, so wrong and undecided can each reach twice checked.
void Check(uint32_t bits, Findings& f) {
    float x;
    std::memcpy(&x, &bits, 4);
    if (!std::isfinite(x)) return;
    ++f.checked;
    fastmath_reference::Rounded refs[2];
    float ours[2];
    int functions = 1;
    if (g_checkAtan) {
        refs[0] = fastmath_reference::Atan(x);
        ours[0] = fastmath::Atan(x);
    } else {
        refs[0] = fastmath_reference::Sin(x);
        refs[1] = fastmath_reference::Cos(x);
        ours[0] = fastmath::Sin(x);
        ours[1] = fastmath::Cos(x);
        functions = 2;
    }
    for (int k = 0; k < functions; ++k) {
        // When the reference cannot decide, our value is judged neither right nor wrong.
        if (!refs[k].decided) {
            ++f.undecided;
            if (f.undecidedBits.size() < 200) f.undecidedBits.push_back(bits);
        } else if (!Same(refs[k].value, ours[k])) {
            ++f.wrong;
            if (f.wrongBits.size() < 20) f.wrongBits.push_back(bits);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A count of 0 or less, or text that atoi reads as 0, becomes one thread.
    const int threads = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
    g_checkAtan = argc > 2 && std::strcmp(argv[2], "atan") == 0;
    // Chunks of 2^20 floats: 4096 chunks cover the 2^32 patterns, and no chunk runs past the end.
    constexpr uint64_t kChunk = 1u << 20;
    std::atomic<uint64_t> next{0};
    std::mutex mutex;
    Findings total;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            // The long-double precision setting belongs to each thread, so each worker sets it
            // before any reference call.
            fastmath_reference::UseFullLongDoublePrecision();
            Findings f;
            // The counter is 64-bit, so claims past 2^32 end the loop instead of wrapping.
            for (uint64_t begin; (begin = next.fetch_add(kChunk)) < (uint64_t{1} << 32);)
                for (uint64_t b = begin; b < begin + kChunk; ++b) Check(static_cast<uint32_t>(b), f);
            std::lock_guard<std::mutex> lock(mutex);
            total.checked += f.checked;
            total.wrong += f.wrong;
            total.undecided += f.undecided;
            total.wrongBits.insert(total.wrongBits.end(), f.wrongBits.begin(), f.wrongBits.end());
            total.undecidedBits.insert(total.undecidedBits.end(), f.undecidedBits.begin(),
                                       f.undecidedBits.end());
        });
    }
    for (std::thread& t : pool) t.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The 2^24 patterns with an all-ones exponent are left out, so a full run reports 4294967296 -
    // 16777216 = 4278190080.
    std::printf("fastmath_all_floats: %" PRIu64 " finite floats, %s, %d threads, %.0f s\n",
                total.checked, g_checkAtan ? "atan" : "sin and cos each", threads, seconds);
    std::printf("wrong roundings: %" PRIu64 "\n", total.wrong);
    for (uint32_t b : total.wrongBits) std::printf("  wrong: 0x%08" PRIx32 "\n", b);
    std::printf("undecided by the reference: %" PRIu64 "\n", total.undecided);
    // Our own results are printed as hex floats so that each undecided case can be settled with
    // more precise arithmetic.
    for (uint32_t b : total.undecidedBits) {
        float x;
        std::memcpy(&x, &b, 4);
        if (g_checkAtan)
            std::printf("  undecided: 0x%08" PRIx32 " atan %a\n", b, static_cast<double>(fastmath::Atan(x)));
        else
            std::printf("  undecided: 0x%08" PRIx32 " sin %a cos %a\n", b,
                        static_cast<double>(fastmath::Sin(x)), static_cast<double>(fastmath::Cos(x)));
    }
    // Undecided floats do not fail the run; only a wrong rounding gives exit code 1.
    return total.wrong == 0 ? 0 : 1;
}
