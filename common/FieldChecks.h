// Field helpers: validation in a fixed order (the code of the first field
// that is not valid), and storing a value only within a field's limits.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "common/SimSpec.h"

struct FieldCode {
    const CSimSpec* field;
    unsigned short code;
};

// True when every field is valid; else false with the first invalid one's code.
inline bool FirstInvalidField(const FieldCode* checks, size_t count, unsigned short& code) {
    for (size_t i = 0; i < count; ++i) {
        if (!checks[i].field->IsValid()) {
            code = checks[i].code;
            return false;
        }
    }
    return true;
}

// The code of the first field that is not valid; 0 when every one is.
inline unsigned short FirstInvalidCode(std::initializer_list<FieldCode> checks) {
    unsigned short code = 0;
    FirstInvalidField(checks.begin(), checks.size(), code);
    return code;
}

template <size_t N>
bool FirstInvalidField(const FieldCode (&checks)[N], unsigned short& code) {
    return FirstInvalidField(checks, N, code);
}

// Stores a value of the current unit when it lies within the limits;
// otherwise the field is left as it was. True when stored.
inline bool StoreIfInRange(CFloatPtSpec& field, float value) {
    if (!field.IsInRange(value)) return false;
    field.SetValue(value);
    return true;
}
