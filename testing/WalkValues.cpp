/*
 * Supplies the walk's reproducible randomness. Mix hashes a seed and an index into a new seed, Rng
 * mixes its own state over and over to produce numbers and derives bounded and weighted picks from
 * them, and TypedValue uses an Rng to pick the text typed into a field. The same seed always
 * yields the same sequence of choices.
 */
#include "WalkValues.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace testing_harness {

uint64_t Mix(uint64_t seed, uint64_t index) {
    // One step of splitmix64 from a state made of both.
    uint64_t z = seed + 0x9E3779B97F4A7C15ull * (index + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rng::Next() {
    // Each number is the mix of the one before, so the sequence follows from the seed alone.
    state_ = Mix(state_, 0);
    return state_;
}

// Takes the 64-bit number modulo n. For n of 0 or less it returns 0 without advancing the state.
int Rng::Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }

int Rng::Weighted(const int* weights, int count) {
    int total = 0;
    // Weights of 0 or less count as nothing here and are skipped below. Worked example: weights
    // {3, 0, 1} give a total of 4; left 0 to 2 returns 0, while left 3 passes index 0, skips index
    // 1 and returns 2.
    for (int i = 0; i < count; ++i) total += weights[i] > 0 ? weights[i] : 0;
    int left = Below(total);
    for (int i = 0; i < count; ++i) {
        if (weights[i] <= 0) continue;
        if (left < weights[i]) return i;
        left -= weights[i];
    }
    return 0;
}

namespace {

std::string Repeated(Rng& rng, const char* alphabet, int length) {
    std::string text;
    const int letters = static_cast<int>(strlen(alphabet));
    for (int i = 0; i < length; ++i) text += alphabet[rng.Below(letters)];
    return text;
}

// A number near the one `current` starts with, with as many decimals.
std::string NearValue(Rng& rng, const std::string& current) {
    const char* start = current.c_str();
    char* end = nullptr;
    const double value = strtod(start, &end);
    // Text that does not start with a number gets a whole number from 0 to 19 instead.
    if (end == start) return std::to_string(rng.Below(20));
    const char* point = strchr(start, '.');
    const int decimals = point != nullptr && point < end ? static_cast<int>(end - point - 1) : 0;
    char text[64];
    // Scales the value by 0.5 to 1.5 in steps of 0.01 and keeps the text's number of decimals.
    // "12.50" has 2 decimals, and a draw of 20 gives 12.5 × 0.7 = "8.75".
    snprintf(text, sizeof text, "%.*f", decimals, value * (0.5 + rng.Below(101) / 100.0));
    return text;
}

}  // namespace

std::string TypedValue(Rng& rng, const std::string& current) {
    enum { kNear, kSame, kSmall, kEmpty, kMinus, kHuge, kComma, kNegative, kZero, kLongDigits, kLongLetters, kWord,
           kManyNines, kTwoPoints, kBlanks, kKinds };
    // The weights add up to 100, so each is its kind's chance in percent; a near value comes 30
    // times in 100. The long texts run from 64 to 160 characters.
    static const int kWeights[kKinds] = {30, 6, 8, 6, 6, 6, 6, 5, 5, 3, 3, 6, 4, 3, 3};
    switch (rng.Weighted(kWeights, kKinds)) {
        case kNear: return NearValue(rng, current);
        case kSame: return current;
        case kSmall: return std::to_string(rng.Below(20));
        case kEmpty: return "";
        case kMinus: return "-";
        case kHuge: return "1e308";
        case kComma: return "1,5";
        case kNegative: return "-" + std::to_string(1 + rng.Below(100));
        case kZero: return "0";
        case kLongDigits: return Repeated(rng, "0123456789", 64 + rng.Below(97));
        case kLongLetters: return Repeated(rng, "abcdefghijklmnopqrstuvwxyz", 64 + rng.Below(97));
        case kWord: return rng.Chance(50) ? "abc" : "Test";
        case kManyNines: return "99999999";
        case kTwoPoints: return "1.2.3";
        default: return " 7 ";
    }
}

}  // namespace testing_harness
