/*
 * Numeric helpers: rounding a float to a given number of decimals, and the area under a
 * piecewise-linear curve between two sample indices.
 */
#include "common/UtilNumbers.h"

#include <cmath>

#include "common/Assertion.h"

static const char kAssertModule[] = "UtilNumbers.cpp";

float UtilRoundToDecimals(float value, int decimals) {
    APP_ASSERT(decimals >= 0 && decimals <= 255);
    float scale = 1.0f;
    for (int i = 0; i < decimals; ++i) scale *= 10.0f;
    // Rounds half away from zero on the magnitude and restores the sign afterwards: 2.345 to two
    // decimals gives 234.5 + 0.5 = 235, then 2.35, and -2.345 gives -2.35.
    const float scaled = scale * std::fabs(value) + 0.5f;
    // From 2^31 up a float holds no digits below that scale (this also
    // catches infinities and NaN): nothing to round.
    if (!(scaled < 2147483648.0f)) return value;
    const float rounded = static_cast<float>(static_cast<long>(scaled)) / scale;
    return value < 0.0f ? -rounded : rounded;
}

float UtilCurveArea(const float* x, const float* y, int count, int first, int last) {
    APP_ASSERT(x != nullptr && y != nullptr);
    APP_ASSERT(count >= 2 && first >= 0 && first < last && last < count);
    float area = 0.0f;
    for (int i = first; i < last; ++i) {
        const float dx = x[i + 1] - x[i];
        // Each step adds the triangle over the change in y and, only when y[i] is positive, the
        // rectangle under y[i]. With x 0,2 and y 1,3 the step adds 0.5·2·2 + 1·2 = 4.
        area += 0.5f * (y[i + 1] - y[i]) * dx;
        if (y[i] > 0.0f) area += y[i] * dx;
    }
    return area;
}
