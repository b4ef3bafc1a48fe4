// Field helpers for the tests of the shared code and of both programs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/SimSpec.h"

// A field as the user sees it: its value with its unit.
inline std::string Shown(const CSimSpec& field) {
    CString text;
    field.FormatWithUnits(text);
    return text.GetString();
}

// A unit-less field (unit 0 in every program's table) with limits 0..100,
// holding `value`.
inline CFloatPtSpec UnitlessSpec(float value) {
    CFloatPtSpec spec("Value", 0, 0.0f, 100.0f, 0, 1.0f);
    spec.SetValue(value);
    return spec;
}

// The bits of a float in hexadecimal, to compare results to the last bit.
inline std::string FloatBits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(bits));
    return text;
}
