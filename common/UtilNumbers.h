// Number helpers of both programs: rounding as the forms show values, and
// the area under a sampled curve.
#pragma once

// Rounds half away from zero, in single precision. A value too large to have
// digits at that many decimals comes back as it is.
float UtilRoundToDecimals(float value, int decimals);

// Trapezoid area under y over x between the samples first and last
// (0 <= first < last < count). A segment whose left value is not above 0
// adds only its slope triangle.
float UtilCurveArea(const float* x, const float* y, int count, int first, int last);
