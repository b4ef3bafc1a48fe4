/*
 * Implements the specification fields. Each parses user text, formats itself for display and
 * prompts, and writes and reads its own text lines, with an is-set flag kept apart from the value.
 * A float field holds its value in one of two units, each with its own limits and with formats
 * looked up in the installed profile; its range tests allow a small slack so that converted values
 * pass. Reads throw the profile's file error codes and check a value against the field's limits
 * before storing it.
 */
#include "common/SimSpec.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/Assertion.h"
#include "common/ProgramProfile.h"
#include "common/UtilNumbers.h"
#include "common/UtilTextFile.h"

static const char kAssertModule[] = "SimSpec.cpp";

namespace {

const char kNotSetText[] = "***";
// Slack of the range test, so that values converted between units still pass.
const double kRangeSlack = 0.00001;
// A text that converts to 0 must look like a number and be at most this long.
const size_t kMaxZeroTextLength = 100;

// The format of a unit: the last row of the table with that id.
const char* FindUnitFormat(int unit) {
    const ProgramProfile& profile = CurrentProgramProfile();
    const char* format = nullptr;
    for (int i = 0; i < profile.unitCount; ++i) {
        if (profile.units[i].id == unit) format = profile.units[i].format;
    }
    // Null when no row has that id; the field's AssertValid then fails on the missing format.
    return format;
}

}  // namespace

// ---------------------------------------------------------------- CSimSpec

CSimSpec::CSimSpec(const char* name) : name_(name) {
    APP_ASSERT(name != nullptr);
}

void CSimSpec::SetName(const char* name) {
    APP_ASSERT(name != nullptr);
    name_ = name;
}

void CSimSpec::AssertValid() const {
    APP_ASSERT(name_ != nullptr);
}

// ------------------------------------------------------------ CFloatPtSpec

CFloatPtSpec::CFloatPtSpec(const char* name, int baseUnit, float min, float max, int altUnit,
                           float factor)
    : CSimSpec(name),
      min_(min),
      max_(max),
      baseUnit_(baseUnit),
      altUnit_(altUnit),
      factor_(factor) {
    // InitUnits derives the alternate limits and both formats, and starts in the base unit at its
    // minimum, not set.
    InitUnits();
}

CFloatPtSpec::CFloatPtSpec(const CFloatPtSpec& other) : CSimSpec(other) {
    *this = other;
    // The assignment copies the is-set flag along with everything else, so the flag of an invalid
    // source is cleared here; the value is still copied.
    if (!other.IsValid()) Clear();
}

CFloatPtSpec& CFloatPtSpec::operator=(const CFloatPtSpec& other) {
    CSimSpec::operator=(other);
    value_ = other.value_;
    min_ = other.min_;
    max_ = other.max_;
    minAlt_ = other.minAlt_;
    maxAlt_ = other.maxAlt_;
    currentUnit_ = other.currentUnit_;
    baseUnit_ = other.baseUnit_;
    altUnit_ = other.altUnit_;
    factor_ = other.factor_;
    baseFormat_ = other.baseFormat_;
    altFormat_ = other.altFormat_;
    AssertValid();
    return *this;
}

void CFloatPtSpec::Redefine(const char* name, int baseUnit, float min, float max, int altUnit,
                            float factor) {
    SetName(name);
    baseUnit_ = baseUnit;
    min_ = min;
    max_ = max;
    altUnit_ = altUnit;
    factor_ = factor;
    // Unlike the constructor, this keeps the is-set flag, but InitUnits still moves the value to
    // the new minimum and the unit back to base.
    InitUnits();
}

void CFloatPtSpec::InitUnits() {
    // Both products in float, exactly as ToAltUnit converts values, so that a
    // value at a limit stays at the limit in the other unit.
    minAlt_ = min_ * factor_;
    maxAlt_ = max_ * factor_;
    currentUnit_ = baseUnit_;
    value_ = min_;
    baseFormat_ = FindUnitFormat(baseUnit_);
    altFormat_ = FindUnitFormat(altUnit_);
    AssertValid();
}

void CFloatPtSpec::SetLimits(float min, float max) {
    min_ = min;
    max_ = max;
    // The alternate limits follow the new base limits through the same factor.
    minAlt_ = min * factor_;
    maxAlt_ = max * factor_;
    // The test uses the current unit's limits, so a value shown in the alternate unit is checked
    // against the alternate limits.
    if (!IsInRange(value_)) ResetToMin();
    AssertValid();
}

void CFloatPtSpec::ResetToMin() {
    // LowerLimit is the limit of the current unit, so a field shown in the alternate unit resets
    // to minAlt_.
    value_ = LowerLimit();
    Clear();
}

bool CFloatPtSpec::IsInRange(float value) const {
    // The slack is in the unit's own numbers: with limits 0..10, 10.000005 passes and 10.00002
    // does not.
    return value >= LowerLimit() - kRangeSlack && value <= UpperLimit() + kRangeSlack;
}

void CFloatPtSpec::SetValue(float value) {
    APP_ASSERT(IsInRange(value));
    value_ = value;
    // Storing always sets the field; a caller that wants it unset calls Clear afterwards, as
    // ReadFromFile does.
    MarkSet();
}

void CFloatPtSpec::SetValueRounded(float value, int decimals) {
    SetValue(UtilRoundToDecimals(value, decimals));
}

void CFloatPtSpec::SetValueInUnit(float value, bool inBaseUnit) {
    // The unit is switched first, so the value is tested against the limits of the unit it is
    // given in.
    SetUnitSystem(inBaseUnit);
    SetValue(value);
}

void CFloatPtSpec::AddClamped(float delta) {
    float value = value_ + delta;
    // Past either limit, the sign of delta picks the limit: with 0..10 and value 9, adding 3 gives
    // 10 and adding -12 gives 0. A result that is only inside the slack is kept as it is.
    if (!IsInRange(value)) value = delta > 0.0f ? UpperLimit() : LowerLimit();
    SetValue(value);
}

const char* CFloatPtSpec::GetUnitText() const {
    const ProgramProfile& profile = CurrentProgramProfile();
    // currentUnit_ serves directly as a row index here, so unit ids must equal their table
    // positions, while FindUnitFormat searches by id.
    APP_ASSERT(currentUnit_ >= 0 && currentUnit_ < profile.unitCount);
    return profile.units[currentUnit_].text;
}

void CFloatPtSpec::SetUnitSystem(bool base) {
    if (base) {
        ToBaseUnit();
    } else {
        ToAltUnit();
    }
}

void CFloatPtSpec::ToBaseUnit() {
    if (IsBaseUnit()) return;
    // Dividing back by the factor can land a little outside the base limits through float
    // rounding; the clamps keep the value within min_..max_.
    float value = value_ / factor_;
    if (value < min_) value = min_;
    if (value > max_) value = max_;
    value_ = value;
    currentUnit_ = baseUnit_;
}

void CFloatPtSpec::ToAltUnit() {
    if (IsAltUnit()) return;
    value_ = value_ * factor_;
    currentUnit_ = altUnit_;
}

bool CFloatPtSpec::ParseNumber(const char* text, float& out) const {
    APP_ASSERT(text != nullptr);
    // Empty text is refused before strtod, which would read it as 0.
    if (*text == '\0') return false;
    char* end = nullptr;
    const double number = strtod(text, &end);
    // Text left over after the number (other than blanks) means a typing slip such as
    // "4.1xyz": refuse it like text that is no number at all.
    end += strspn(end, " \t");
    if (*end != '\0') return false;
    // strtod gives 0 for text that is no number at all: only a written zero counts.
    if (number == 0.0 &&
        (strlen(text) > kMaxZeroTextLength || strspn(text, "0123456789.-") != strlen(text))) {
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

bool CFloatPtSpec::ParseAndSetRounded(const char* text, int decimals) {
    float value = 0.0f;
    if (!ParseNumber(text, value)) return false;
    value = UtilRoundToDecimals(value, decimals);
    // The range is tested after rounding: 9.996 rounded to two decimals is 10.0, which must still
    // fit the limits.
    if (!IsInRange(value)) return false;
    SetValue(value);
    return true;
}

bool CFloatPtSpec::ParseAndSet(const char* text, bool validateOnly) {
    float value = 0.0f;
    // With validateOnly the full parse and range test still run; only the store is skipped.
    if (!ParseNumber(text, value) || !IsInRange(value)) return false;
    if (!validateOnly) SetValue(value);
    return true;
}

void CFloatPtSpec::FormatValue(CString& out) const {
    if (!IsSet()) {
        out = kNotSetText;
        return;
    }
    // The current unit's printf format is used, so 2.5 under "%.3f" shows as 2.500.
    out.Format(CurrentFormat(), value_);
}

void CFloatPtSpec::FormatWithUnits(CString& out) const {
    FormatValue(out);
    out += ' ';
    out += GetUnitText();
}

bool CFloatPtSpec::IsValid() const {
    return IsSet() && IsInRange(value_);
}

void CFloatPtSpec::GetPrompt(CString& out) const {
    CString format;
    // This takes two passes. With "%.3f" the first builds "Enter %s Value Within Range: %.3f to
    // %.3f %s", and the second fills in the name, the current unit's limits and the unit text.
    format.Format("Enter %%s Value Within Range: %s to %s %%s", CurrentFormat(), CurrentFormat());
    out.Format(format, GetName(), LowerLimit(), UpperLimit(), GetUnitText());
}

void CFloatPtSpec::WriteToFile(FILE* file) const {
    // The unit is not written, so the value must be read back while the field is in the same unit
    // for the range test to hold.
    UtilWriteFormat(file, "%d %f\n", IsSet() ? 1 : 0, value_);
}

float CFloatPtSpec::AsSavedInFile(float value) {
    char text[64];
    // Runs the value through the same "%f" text a file holds: 1.23456789 comes back as about
    // 1.234568.
    snprintf(text, sizeof text, "%f", value);
    return strtof(text, nullptr);
}

void CFloatPtSpec::ReadFromFile(FILE* file) {
    int flag = 0;
    float value = 0.0f;
    // Both numbers must scan, or the read error code is thrown.
    if (sscanf(UtilReadLine(file), "%d %f", &flag, &value) != 2) ThrowFileReadError();
    if (!IsInRange(value)) ThrowFileValueError();
    // A value within the slack but past a limit is stored as the limit: past
    // it, the value would leave the range once converted to the other unit.
    SetValue(std::min(std::max(value, LowerLimit()), UpperLimit()));
    // A saved not-set flag is applied after SetValue has set the field, so the value of a not-set
    // field must still be in range.
    if (flag == 0) Clear();
}

void CFloatPtSpec::AssertValid() const {
    CSimSpec::AssertValid();
    APP_ASSERT(min_ <= max_ && minAlt_ <= maxAlt_);
    APP_ASSERT(currentUnit_ == baseUnit_ || currentUnit_ == altUnit_);
    // The value must be in range even when the field is not set, so Clear keeps a value that
    // passes and ResetToMin stores one.
    APP_ASSERT(IsInRange(value_));
    APP_ASSERT(baseFormat_ != nullptr && altFormat_ != nullptr);
}

void CFloatPtSpec::SetAlternateLimits(float minAlt, float maxAlt) {
    // No assertion runs here, so the current value is not checked against the new alternate
    // limits.
    minAlt_ = minAlt;
    maxAlt_ = maxAlt;
}

void CFloatPtSpec::StoreInUnit(int unit, float value) {
    APP_ASSERT(unit == baseUnit_ || unit == altUnit_);
    // No conversion and no range test: the caller supplies a value already in that unit.
    currentUnit_ = unit;
    value_ = value;
}

// ------------------------------------------------------------ CIntegerSpec

CIntegerSpec::CIntegerSpec(const char* name, int min, int max)
    : CSimSpec(name), value_(min), min_(min), max_(max) {
    // The value starts at the minimum, not set.
    AssertValid();
}

CIntegerSpec& CIntegerSpec::operator=(const CIntegerSpec& other) {
    CSimSpec::operator=(other);
    value_ = other.value_;
    min_ = other.min_;
    max_ = other.max_;
    AssertValid();
    return *this;
}

void CIntegerSpec::SetValue(int value) {
    APP_ASSERT(IsInRange(value));
    value_ = value;
    MarkSet();
}

bool CIntegerSpec::ParseAndSet(const char* text, bool validateOnly) {
    APP_ASSERT(text != nullptr);
    if (*text == '\0') return false;
    // strtol rather than atoi: an overlong number saturates instead of wrapping.
    const long value = strtol(text, nullptr, 10);
    // Trailing text is ignored, unlike in float fields: "12abc" reads as 12, and text with no
    // digits reads as 0, which passes whenever 0 is in range.
    if (value < min_ || value > max_) return false;
    if (!validateOnly) SetValue(static_cast<int>(value));
    return true;
}

void CIntegerSpec::FormatValue(CString& out) const {
    if (!IsSet()) {
        out = kNotSetText;
        return;
    }
    out.Format("%d", value_);
}

bool CIntegerSpec::IsValid() const {
    return IsSet() && IsInRange(value_);
}

void CIntegerSpec::GetPrompt(CString& out) const {
    out.Format("Enter %s Value Within Range: %d to %d", GetName(), min_, max_);
}

void CIntegerSpec::WriteToFile(FILE* file) const {
    // The is-set flag is not written; an unset field writes the value it holds, which reads back
    // as set.
    UtilWriteInt(file, value_);
}

void CIntegerSpec::ReadFromFile(FILE* file) {
    SetValue(ReadValueInRange(file));
}

int CIntegerSpec::ReadValueInRange(FILE* file) const {
    const int value = UtilReadInt(file);
    // ThrowFileValueError does not return, so only an in-range value comes back.
    if (!IsInRange(value)) ThrowFileValueError();
    return value;
}

void CIntegerSpec::AssertValid() const {
    CSimSpec::AssertValid();
    APP_ASSERT(min_ <= value_ && value_ <= max_);
}

// ----------------------------------------------------------- CPartTypeSpec

CPartTypeSpec::CPartTypeSpec(const char* name, int min, int max) : CIntegerSpec(name, min, max) {
    AssertValid();
}

CPartTypeSpec& CPartTypeSpec::operator=(const CPartTypeSpec& other) {
    CIntegerSpec::operator=(other);
    partName_ = other.partName_;
    AssertValid();
    return *this;
}

bool CPartTypeSpec::SetType(int index, const char* partName, bool validateOnly) {
    APP_ASSERT(partName != nullptr);
    // Both checks come before storing, so SetValue's assertion cannot fire here.
    if (*partName == '\0' || !IsInRange(index)) return false;
    if (!validateOnly) {
        SetValue(index);
        partName_ = partName;
    }
    return true;
}

bool CPartTypeSpec::ParseAndSet(const char* text, bool validateOnly) {
    // Typed text becomes the name of the highest index: with types 1..5, typing a name stores type
    // 5 under that name.
    return SetType(GetMaximum(), text, validateOnly);
}

void CPartTypeSpec::FormatValue(CString& out) const {
    out = IsSet() ? partName_ : CString(kNotSetText);
}

void CPartTypeSpec::GetPrompt(CString& out) const {
    out.Format("Select or Enter %s", GetName());
}

void CPartTypeSpec::WriteToFile(FILE* file) const {
    UtilWriteLine(file, partName_);
    // The name goes first and the index second, the order ReadFromFile reads them in.
    UtilWriteInt(file, GetValue());
}

void CPartTypeSpec::ReadFromFile(FILE* file) {
    const CString partName = UtilReadLine(file);
    // An index out of range has already thrown the value error; an empty name line makes SetType
    // refuse it, and the field is then cleared.
    if (!SetType(ReadValueInRange(file), partName)) Clear();
}

void CPartTypeSpec::AssertValid() const {
    CIntegerSpec::AssertValid();
    APP_ASSERT(GetMinimum() > 0);
}

// --------------------------------------------------------------- CTextSpec

bool CTextSpec::ParseAndSet(const char* text, bool validateOnly) {
    APP_ASSERT(text != nullptr);
    // Empty text is refused, so a set text field never holds an empty string.
    if (*text == '\0') return false;
    if (!validateOnly) {
        text_ = text;
        MarkSet();
    }
    return true;
}

void CTextSpec::FormatValue(CString& out) const {
    out = IsSet() ? text_ : CString(kNotSetText);
}

bool CTextSpec::IsValid() const {
    return IsSet() && !text_.IsEmpty();
}

// --------------------------------------------------------------- CFileSpec

void CFileSpec::GetPrompt(CString& out) const {
    out.Format("Open or Save %s", GetName());
}

void CFileSpec::WriteToFile(FILE* file) const {
    CString path;
    // FormatValue gives "***" for an unset field, so the path line is never empty.
    FormatValue(path);
    UtilWriteInt(file, IsSet() ? 1 : 0);
    UtilWriteLine(file, path);
}

void CFileSpec::ReadFromFile(FILE* file) {
    // Both lines are read before the flag is tested, so the file moves past the field even when it
    // is not set.
    const int flag = UtilReadInt(file);
    const CString path = UtilReadLine(file);
    // The line reads as the state that was written: a path, or not set.
    if (flag == 0 || !ParseAndSet(path, false)) Clear();
}

// -------------------------------------------------------------- CNotesSpec

void CNotesSpec::GetPrompt(CString& out) const {
    out = "Enter or Modify Notes Text";
}

void CNotesSpec::WriteToFile(FILE* file) const {
    CString text;
    FormatValue(text);
    // The length lets the reader take the text byte by byte, line breaks included; an unset field
    // writes "***" with length 3.
    UtilWriteFormat(file, "%d %d\n", IsSet() ? 1 : 0, text.GetLength());
    UtilWriteFormat(file, "%s\n", static_cast<const char*>(text));
}

void CNotesSpec::ReadFromFile(FILE* file) {
    int flag = 0;
    int length = 0;
    if (sscanf(UtilReadLine(file), "%d %d", &flag, &length) != 2) ThrowFileReadError();
    if (length < 0) ThrowFileValueError();
    // Read character by character: the length comes from the file and
    // reserves nothing before the characters are really there.
    CString text;
    for (int i = 0; i < length; ++i) {
        const int ch = fgetc(file);
        // A file that ends before the stated count of characters throws the read error.
        if (ch == EOF) ThrowFileReadError();
        text += static_cast<char>(ch);
    }
    // The text must be followed by the newline WriteToFile put after it; anything else means the
    // length and the text disagree.
    if (fgetc(file) != '\n') ThrowFileReadError();
    // Text read back empty under a set flag is refused by ParseAndSet, so the field reads back as
    // not set.
    if (flag == 0 || !ParseAndSet(text, false)) Clear();
}
