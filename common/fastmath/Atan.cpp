// Correctly rounded arctangent of a float.
//
// For a = |x| <= 1 take c = k / 64 nearest a; then
//   atan a = atan c + atan t,  t = (a - c) / (1 + a c),
// and for a > 1 take c = k / 64 nearest 1 / a; then
//   atan a = (pi/2 - atan c) - atan t,  t = (1 - a c) / (a + c).
// The numerator and denominator are exact in double (a has 24 bits, c at
// most 7), so t has one rounding and |t| <= 1/128; atan t is a short odd
// series. The double evaluation is within 2^-50 of the exact value
// (relative); the result is rounded from it unless it lies within 2^-44 of
// a point halfway between floats, when t and its series are taken in
// double-double arithmetic (error below 2^-100, far below the closest
// approach of any float's arctangent to such a point, which the all-floats
// check program measures).
#include <cstdint>

#include "common/fastmath/DoubleDouble.h"
#include "common/fastmath/FastMath.h"
#include "common/fastmath/FastMathTables.h"
#include "common/fastmath/FloatRounding.h"

namespace fastmath {
namespace {

// Below this, atan x rounds to x: x - atan x < x^3 / 3 < half an ulp.
constexpr uint32_t kTinyExponentBits = (127u - 12u) << 23;
// 2^-44 relative, in double ulps of the result.
constexpr uint32_t kMidpointTolerance = 512;

// atan a = base + sign atan(numerator / denominator), numerator and
// denominator exact.
struct Reduced {
    DoublePair base;
    double sign;
    double numerator;
    double denominator;
};

Reduced Reduce(double a) {
    if (a <= 1.0) {
        const double k = static_cast<double>(static_cast<int>(a * 64.0 + 0.5));
        const double c = k * (1.0 / 64);
        return {tables::kAtanSixtyFourths[static_cast<int>(k)], 1.0, a - c, 1.0 + a * c};
    }
    const double k = static_cast<double>(static_cast<int>(64.0 / a + 0.5));
    const double c = k * (1.0 / 64);
    return {tables::kHalfPiMinusAtanSixtyFourths[static_cast<int>(k)], -1.0, 1.0 - a * c, a + c};
}

// atan t in double for |t| <= 1/128: the series to t^9 (the rest below
// 2^-70 |t|).
double AtanOfSmall(double t) {
    const double t2 = t * t;
    return t + t * t2 * (-1.0 / 3 + t2 * (1.0 / 5 + t2 * (-1.0 / 7 + t2 * (1.0 / 9))));
}

// numerator / denominator in double-double.
DoublePair Divide(double numerator, double denominator) {
    const double q1 = numerator / denominator;
    const DoublePair product = TwoProduct(q1, denominator);
    const double remainder = (numerator - product.hi) - product.lo;
    return FastTwoSum(q1, remainder / denominator);
}

// atan t in double-double for |t| <= 1/128: the series to t^19 (the rest
// below 2^-125 |t|).
DoublePair AtanOfSmallPair(DoublePair t) {
    const DoublePair t2 = Mul(t, t);
    DoublePair acc = Negate(tables::kInverse[19]);
    for (int n = 17; n >= 1; n -= 2) {
        const DoublePair c = ((n / 2) % 2 == 0) ? tables::kInverse[n] : Negate(tables::kInverse[n]);
        acc = Add(Mul(acc, t2), c);
    }
    return Mul(acc, t);
}

float AtanOfPositive(double a) {
    const Reduced r = Reduce(a);
    const double fast = r.base.hi + (r.base.lo + r.sign * AtanOfSmall(r.numerator / r.denominator));
    if (!NearFloatMidpointNormal(fast, kMidpointTolerance)) return static_cast<float>(fast);
    DoublePair tail = AtanOfSmallPair(Divide(r.numerator, r.denominator));
    if (r.sign < 0) tail = Negate(tail);
    return RoundToFloat(Add(r.base, tail));
}

}  // namespace

float Atan(float x) {
    const uint32_t bits = BitsOf(x);
    const uint32_t absBits = bits & 0x7FFFFFFFu;
    if (absBits < kTinyExponentBits) return x;
    if (absBits > 0x7F800000u) return x + x;  // NaN
    const float a = absBits == 0x7F800000u
                        ? RoundToFloat(tables::kHalfPi)
                        : AtanOfPositive(static_cast<double>(FloatFromBits(absBits)));
    return (bits >> 31) ? -a : a;
}

}  // namespace fastmath
