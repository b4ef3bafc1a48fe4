// The random choices of the walk: a small generator whose numbers depend on
// its seed alone, and the values the walk types into fields.
#pragma once

#include <cstdint>
#include <string>

namespace testing_harness {

// A seed made from another and an index (an episode's from the walk's, an
// action's from its episode's), well spread for neighbouring indexes.
uint64_t Mix(uint64_t seed, uint64_t index);

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    // 0 .. n-1 (0 when n is 0 or less).
    int Below(int n);
    // True in `percent` of the calls.
    bool Chance(int percent) { return Below(100) < percent; }
    // An index into `weights` (0 .. count-1), each as often as its weight;
    // 0 when every weight is 0.
    int Weighted(const int* weights, int count);

private:
    uint64_t state_;
};

// A text to type over a field that shows `current`: a valid value near the
// current one most often, else the current text, an empty text, "-",
// "1e308", "1,5", a negative, zero, a huge number, a long string of digits
// or letters, a word, a number with two points or with blanks around it.
std::string TypedValue(Rng& rng, const std::string& current);

}  // namespace testing_harness
