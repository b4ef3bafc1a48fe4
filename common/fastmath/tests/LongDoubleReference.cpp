/*
 * Computes float sine, cosine, arctangent and power in long double and says whether its error
 * bound still fixes the rounding to float. Sine and cosine sum Taylor series directly for small
 * arguments. Larger ones are reduced exactly by integer multiplication with the bits of 1/(2 pi),
 * then a quadrant is picked and the series run on the remainder. RoundWithin is the last step of
 * every function. UseFullLongDoublePrecision must run first in each thread, or the extra long
 * double bits are lost.
 */
#include "common/fastmath/tests/LongDoubleReference.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/fastmath/FastMathTables.h"

namespace fastmath_reference {
namespace {

// pi/2 as two long doubles.
constexpr long double kHalfPiHi = 0xc.90fdaa22168c235p-3L;
constexpr long double kHalfPiLo = -0xe.ce675d1fc8f8cbbp-69L;

// The table as 32-bit words: 64 zero bits, then 1/(2 pi).
struct TableWords {
    uint32_t words[10];
    // Splits each 64-bit table entry into its high word, then its low word, so words[0..9] keep
    // the entries in order, most significant first.
    TableWords() {
        for (int i = 0; i < 5; ++i) {
            words[2 * i] = static_cast<uint32_t>(fastmath::tables::kInvTwoPiBits[i] >> 32);
            words[2 * i + 1] = static_cast<uint32_t>(fastmath::tables::kInvTwoPiBits[i]);
        }
    }
    // 32 bits from bit `position` on (0 = first table bit; zeros outside).
    uint32_t At(int position) const {
        const auto word = [this](int i) -> uint64_t { return i >= 0 && i < 10 ? words[i] : 0; };
        // The word index rounds toward minus infinity, so negative positions read the zero words
        // before the table; e.g. position -1 gives i = -1 and shift = 31, which is a zero bit
        // followed by the top 31 bits of word 0.
        const int i = position >= 0 ? position / 32 : -((31 - position) / 32);
        const int shift = position - 32 * i;
        const uint64_t pair = (word(i) << 32) | word(i + 1);
        // With shift 0 the pair is shifted by 32, which returns word(i) exactly.
        return static_cast<uint32_t>(pair >> (32 - shift));
    }
};

// |x| / (2 pi) mod 1 as four 32-bit words, most significant first: the
// mantissa times 160 bits of 1/(2 pi) from bit s + 1 on, for |x| = m 2^s.
void TurnFraction(float x, uint32_t out[4]) {
    static const TableWords table;
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    // The sign is dropped because the fraction is of |x|; SinOrCos puts it back for sine.
    bits &= 0x7FFFFFFFu;
    const uint64_t mantissa =
        (bits >> 23) ? ((bits & 0x7FFFFFu) | 0x800000u) : (bits & 0x7FFFFFu);
    // Subnormals have no hidden bit and a fixed exponent of -149, so |x| = mantissa * 2^exponent
    // in both cases; e.g. 1.0f gives mantissa 2^23 and exponent -23.
    const int exponent = (bits >> 23) ? static_cast<int>(bits >> 23) - 150 : -149;
    uint32_t window[5];
    for (int i = 0; i < 5; ++i) window[i] = table.At(exponent + 64 + 32 * i);
    uint64_t carry = 0;
    uint32_t product[5];
    // Schoolbook multiply from the least significant word up; a 24-bit mantissa times a 32-bit
    // word, plus the carry, stays below 2^57.
    for (int i = 4; i >= 0; --i) {
        const uint64_t v = mantissa * window[i] + carry;
        product[i] = static_cast<uint32_t>(v);
        carry = v >> 32;
    }
    // The lowest word is dropped, and so is the carry out of product[0], which would count only
    // whole turns.
    for (int i = 0; i < 4; ++i) out[i] = product[i];
}

struct InverseFactorials {
    long double values[30];
    // values[n] = 1/n! for n up to 29, each got by dividing the one before.
    InverseFactorials() {
        values[0] = 1;
        for (int n = 1; n < 30; ++n) values[n] = values[n - 1] / n;
    }
};

long double SinSeries(long double r) {
    static const InverseFactorials f;
    const long double r2 = r * r;
    long double sum = f.values[27];
    // Horner form in r^2 of the odd terms up to r^27/27!, with the subtraction making the signs
    // alternate.
    for (int n = 25; n >= 1; n -= 2) sum = f.values[n] - r2 * sum;
    return r * sum;
}

long double CosSeries(long double r) {
    static const InverseFactorials f;
    const long double r2 = r * r;
    long double sum = f.values[28];
    // Even terms up to r^28/28!, ending at 1/0! = 1.
    for (int n = 26; n >= 0; n -= 2) sum = f.values[n] - r2 * sum;
    return sum;
}

Rounded RoundWithin(long double v, long double relError) {
    const float f = static_cast<float>(v);
    const long double fd = f;
    if (fd == v) return {f, true};
    // g is the float neighbour on v's side of f, so mid is the rounding boundary between them.
    float g = std::nextafter(f, v > fd ? INFINITY : -INFINITY);
    const long double mid = (fd + static_cast<long double>(g)) / 2;
    // Decided only when v lies farther from that boundary than relError times |v|.
    const bool decided = std::fabs(v - mid) > relError * std::fabs(v);
    return {f, decided};
}

// sin (wantSine) or cos of x.
Rounded SinOrCos(float x, bool wantSine) {
    // Infinities give NaN too, and count as decided.
    if (std::isnan(x) || std::isinf(x)) return {NAN, true};
    if (std::fabs(x) < 0.75f) {  // no reduction: the series of x itself
        const long double v = wantSine ? SinSeries(x) : CosSeries(x);
        return RoundWithin(v, 0x1p-58L);
    }
    uint32_t f[4];
    TurnFraction(x, f);
    // Quarter turns: the top two bits pick the quadrant, the rest is centred.
    unsigned quadrant = f[0] >> 30;
    uint64_t restHi = (static_cast<uint64_t>(f[0]) << 34) | (static_cast<uint64_t>(f[1]) << 2) |
                      (f[2] >> 30);
    // Dropping the two quadrant bits leaves a 126-bit fraction of a quarter turn: the low 30 bits
    // of f[0], then f[1] and f[2], then f[3] shifted left by 2.
    uint64_t restLo = (static_cast<uint64_t>(f[2]) << 34) | (static_cast<uint64_t>(f[3]) << 2);
    bool negative = false;
    // A fraction of one half or more becomes fraction - 1 by negating the 128-bit pair, and the
    // quadrant moves up one, so |r| stays at most pi/4.
    if (restHi >> 63) {  // past half a quadrant: negate in integers, no cancellation
        negative = true;
        ++quadrant;
        restLo = ~restLo + 1;
        restHi = ~restHi + (restLo == 0 ? 1 : 0);
    }
    long double rest = static_cast<long double>(restHi) * 0x1p-64L +
                       static_cast<long double>(restLo) * 0x1p-128L;
    if (negative) rest = -rest;
    // pi/2 is split into two parts so the product keeps bits beyond one long double.
    const long double r = rest * kHalfPiHi + rest * kHalfPiLo;
    const long double s = SinSeries(r), c = CosSeries(r);
    long double v;
    if (wantSine) {
        // sin(q pi/2 + r) cycles through s, c, -s, -c; sine is odd, so the sign of x is applied
        // after the quadrant is chosen.
        const long double values[4] = {s, c, -s, -c};
        v = values[quadrant & 3];
        if (std::signbit(x)) v = -v;
    } else {
        // Cosine is even, so the sign of x does not matter.
        const long double values[4] = {c, -s, -c, s};
        v = values[quadrant & 3];
    }
    return RoundWithin(v, 0x1p-58L);
}

}  // namespace

void UseFullLongDoublePrecision() {
#if defined(__i386__) || defined(__x86_64__)
    unsigned short control;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    // Sets both precision-control bits of the x87 control word, which selects the 64-bit mantissa;
    // other processors are left as they are.
    control |= 0x300;
    __asm__ volatile("fldcw %0" : : "m"(control));
#endif
}

Rounded Sin(float x) {
    return SinOrCos(x, true);
}

Rounded Cos(float x) {
    return SinOrCos(x, false);
}

Rounded Atan(float x) {
    const long double v = atanl(static_cast<long double>(x));
    // Zero and NaN come back exactly, so they need no rounding check.
    if (std::isnan(v) || v == 0) return {static_cast<float>(v), true};
    return RoundWithin(v, 0x1p-60L);
}

Rounded Pow(float x, float y) {
    const long double v = powl(static_cast<long double>(x), static_cast<long double>(y));
    // Infinities and zeros from powl are likewise taken as decided; finite results get the looser
    // 2^-52 bound.
    if (std::isnan(v) || std::isinf(v) || v == 0) return {static_cast<float>(v), true};
    return RoundWithin(v, 0x1p-52L);
}

}  // namespace fastmath_reference
