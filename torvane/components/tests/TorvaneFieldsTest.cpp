// The shared field classes with the engine program's units: parsing,
// formatting, prompts, limits and unit switching in both unit systems.
#include <gtest/gtest.h>

#include <string>

#include "common/SimSpec.h"
#include "common/tests/FieldTestSupport.h"
#include "testing/ModalDriver.h"
#include "torvane/components/EngineMath.h"
#include "torvane/services/tests/TorvaneTestProfile.h"

namespace torvane {

namespace {

// Each test gets a fresh fixture, so unit switches or limit changes made in one test never carry
// into another.
class TorvaneFieldsTest : public WithTorvaneProfile, public ::testing::Test {
protected:
    // Fields as the engine document builds them.
    CFloatPtSpec bore_{"Bore", kUnitInch, 2.0f, 7.0f, kUnitMm, 25.4f};
    // Degrees in both unit systems with factor 1, so switching units leaves its value and its text
    // ("-4.0 Deg") unchanged.
    CFloatPtSpec advance_{"Camshaft Advance/Retard", kUnitDegree, -15.0f, 15.0f, kUnitDegree, 1.0f};
    // 16.38706 cc per cubic inch: the limits 1..5000 ci become 16.39..81935.30 cc once switched.
    CFloatPtSpec volume_{"Total Block Volume", kUnitCubicInch, 1.0f, 5000.0f, kUnitCc, 16.38706f};
    CFloatPtSpec ratio_{"Compression Ratio", kUnitRatio, 6.0f, 18.0f, kUnitRatio, 1.0f};
    // Factor 2.54, so 28.0 inH2O shows as 71.12 cmH2O.
    CFloatPtSpec pressureDrop_{
        "Intake Test Pressure Drop", kUnitInH2O, 1.0f, 75.0f, kUnitCmH2O, 2.54f};
    CIntegerSpec cylinders_{"Number of Cylinders", 1, 12};
    // 205 is both the upper limit and the value a typed custom name selects.
    CPartTypeSpec block_{"Short Block Type", 1, 205};
};

// Copies the text into a std::string so that EXPECT_EQ compares contents rather than pointers.
std::string Text(const CString& text) {
    return std::string(text);
}

// Reads the prompt through the base class, so any field kind can be passed.
std::string Prompt(const CSimSpec& field) {
    CString out;
    field.GetPrompt(out);
    return Text(out);
}

TEST_F(TorvaneFieldsTest, FormatsWithTheCurrentUnitsFormat) {
    bore_.SetValue(4.0f);
    advance_.SetValue(-4.0f);
    // Total Block Volume of the notes' 350: 8 cylinders of 4.0 x 3.48 in.
    volume_.SetValue(8 * EngineMathSweptVolume(4.0f, 3.48f) / 16.38706f);
    ratio_.SetValue(10.0f);
    pressureDrop_.SetValue(28.0f);
    cylinders_.SetValue(8);
    block_.SetType(36, "Chevy 350");
    // Expected English-unit text for each field. The ratio's expected text ends in two spaces,
    // which the comparison matches exactly.
    const struct {
        const CSimSpec* field;
        const char* english;
    } cases[] = {{&bore_, "4.000 in"},  {&advance_, "-4.0 Deg"},        {&volume_, "349.8 ci"},
                 {&ratio_, "10.00  "},  {&pressureDrop_, "28.0 inH2O"}, {&cylinders_, "8"},
                 {&block_, "Chevy 350"}};
    // The field's name is streamed on failure, so the failing row can be seen.
    for (const auto& c : cases) EXPECT_EQ(Shown(*c.field), c.english) << c.field->GetName();

    // Only the floating-point fields have a second unit. The cylinder and block fields stay as
    // they were.
    CFloatPtSpec* metric[] = {&bore_, &advance_, &volume_, &ratio_, &pressureDrop_};
    for (CFloatPtSpec* field : metric) field->ToAltUnit();
    EXPECT_EQ(Shown(bore_), "101.60 mm");
    EXPECT_EQ(Shown(advance_), "-4.0 Deg");
    // Converted from the unrounded value: 349.85 ci times 16.38706 is 5732.98 cc, though the
    // English text rounds it to 349.8.
    EXPECT_EQ(Shown(volume_), "5732.98 cc");
    EXPECT_EQ(Shown(pressureDrop_), "71.12 cmH2O");
}

// A field that was never set formats as "***", whatever its kind.
TEST_F(TorvaneFieldsTest, UnsetFieldsShowStars) {
    CString out;
    bore_.FormatValue(out);
    EXPECT_STREQ(out, "***");
    cylinders_.FormatValue(out);
    EXPECT_STREQ(out, "***");
    block_.FormatValue(out);
    EXPECT_STREQ(out, "***");
}

TEST_F(TorvaneFieldsTest, PromptsNameTheRangeInTheCurrentUnit) {
    CFileSpec camFile("Cam Data File");
    CNotesSpec notes("Notes");
    EXPECT_EQ(Prompt(bore_), "Enter Bore Value Within Range: 2.000 to 7.000 in");
    EXPECT_EQ(Prompt(cylinders_), "Enter Number of Cylinders Value Within Range: 1 to 12");
    EXPECT_EQ(Prompt(block_), "Select or Enter Short Block Type");
    EXPECT_EQ(Prompt(camFile), "Open or Save Cam Data File");
    EXPECT_EQ(Prompt(notes), "Enter or Modify Notes Text");
    bore_.ToAltUnit();
    // 2.0 and 7.0 in times 25.4 give 50.80 and 177.80 mm.
    EXPECT_EQ(Prompt(bore_), "Enter Bore Value Within Range: 50.80 to 177.80 mm");
    volume_.ToAltUnit();
    EXPECT_EQ(Prompt(volume_), "Enter Total Block Volume Value Within Range: 16.39 to 81935.30 cc");
}

struct ParseCase {
    const char* text;
    bool accepted;
    float value;
};

TEST_F(TorvaneFieldsTest, ParsesNumbersByTheFieldRules) {
    const std::string zeros100(100, '0');
    const std::string zeros101(101, '0');
    // These cases show that 100 characters are accepted and 101 refused, that "16" lies above the
    // maximum of 15, that a trailing space is allowed but a leading one is not, and that "1e1"
    // reads as 10.
    const ParseCase cases[] = {
        {"0.000", true, 0.0f},       {"abc", false, 0.0f},         {"12abc", false, 0.0f},
        {zeros100.c_str(), true, 0}, {zeros101.c_str(), false, 0}, {"", false, 0.0f},
        {"-3.5", true, -3.5f},       {"16", false, 0.0f},          {"1e1", true, 10.0f},
        {"-0", true, 0.0f},          {" 0", false, 0.0f},          {"1e9", false, 0.0f},
        {"nan", false, 0.0f},        {"4.1xyz", false, 0.0f},      {"4.1 ", true, 4.1f},
        {"4.1 x", false, 0.0f},
    };
    for (const ParseCase& c : cases) {
        // A new copy for each case, so the IsSet check after the validate-only call sees a field
        // that was never set.
        CFloatPtSpec field(advance_);
        // With true, the text is only checked. The same text is then parsed again with false to
        // store it.
        EXPECT_EQ(field.ParseAndSet(c.text, true), c.accepted) << '"' << c.text << '"';
        EXPECT_FALSE(field.IsSet()) << "validate-only leaves the field alone";
        EXPECT_EQ(field.ParseAndSet(c.text, false), c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(field.IsSet(), c.accepted);
        if (c.accepted) {
            EXPECT_FLOAT_EQ(field.GetValue(), c.value) << '"' << c.text << '"';
        }
    }
}

TEST_F(TorvaneFieldsTest, RangeTestAllowsASlackOfOneHundredThousandth) {
    // 0.000005 past a limit still passes and 0.00002 does not, which puts the slack between them.
    EXPECT_TRUE(bore_.IsInRange(2.0f - 0.000005f));
    EXPECT_FALSE(bore_.IsInRange(2.0f - 0.00002f));
    EXPECT_TRUE(bore_.IsInRange(7.0f + 0.000005f));
    EXPECT_FALSE(bore_.IsInRange(7.0f + 0.00002f));
    bore_.ToAltUnit();
    EXPECT_TRUE(bore_.IsInRange(50.8f));
    // After the switch the limits are 50.8..177.8 mm, and 50.79 lies 0.01 below, far beyond the
    // slack.
    EXPECT_FALSE(bore_.IsInRange(50.79f));
}

TEST_F(TorvaneFieldsTest, RoundedEntryTestsTheRoundedValue) {
    EXPECT_TRUE(ratio_.ParseAndSetRounded("10.456", 2));
    EXPECT_FLOAT_EQ(ratio_.GetValue(), 10.46f);
    // 18.004 rounds to 18.00 at 2 places and is tested after rounding, so it passes at the
    // maximum.
    EXPECT_TRUE(ratio_.ParseAndSetRounded("18.004", 2));  // rounds into range
    EXPECT_FLOAT_EQ(ratio_.GetValue(), 18.0f);
    // Too large to round: refused like any value out of range.
    EXPECT_FALSE(ratio_.ParseAndSetRounded("1e9", 2));
    EXPECT_FALSE(ratio_.ParseAndSetRounded("x", 2));
    // The failed entries left the earlier 18.0 in place.
    EXPECT_FLOAT_EQ(ratio_.GetValue(), 18.0f);
}

TEST_F(TorvaneFieldsTest, IntegerTextThatIsNoNumberReadsAsZero) {
    // Text that is no number reads as 0, which lies below this field's minimum of 1 but is allowed
    // in 0..5.
    EXPECT_FALSE(cylinders_.ParseAndSet("abc", false));
    CIntegerSpec zeroAllowed("Count", 0, 5);
    EXPECT_TRUE(zeroAllowed.ParseAndSet("abc", false));
    EXPECT_EQ(zeroAllowed.GetValue(), 0);
    EXPECT_TRUE(cylinders_.ParseAndSet("8", false));
    // Too large for the field, so it is refused and the earlier 8 is kept.
    EXPECT_FALSE(cylinders_.ParseAndSet("99999999999999", false));
    EXPECT_EQ(cylinders_.GetValue(), 8);
}

TEST_F(TorvaneFieldsTest, TypedPartNameSelectsTheCustomType) {
    // A name that is not in the list selects type 205 and keeps the typed name.
    EXPECT_TRUE(block_.ParseAndSet("My Stroker", false));
    EXPECT_EQ(block_.GetValue(), 205);
    EXPECT_STREQ(block_.GetTypeName(), "My Stroker");
    // Type 0 lies below the minimum of 1 and an empty name is refused. Neither call changes the
    // value.
    EXPECT_FALSE(block_.SetType(0, "Nothing"));
    EXPECT_FALSE(block_.SetType(3, ""));
    EXPECT_EQ(block_.GetValue(), 205);
}

TEST_F(TorvaneFieldsTest, SwitchingUnitsConvertsAndClampsBackIntoTheLimits) {
    bore_.SetValue(4.0f);
    // false selects the metric system: 4.0 in becomes 101.6 mm, and switching back gives 4.0 with
    // the field still set.
    bore_.SetUnitSystem(false);
    EXPECT_TRUE(bore_.IsAltUnit());
    EXPECT_FLOAT_EQ(bore_.GetValue(), 101.6f);
    EXPECT_STREQ(bore_.GetUnitText(), "mm");
    bore_.SetUnitSystem(true);
    EXPECT_FLOAT_EQ(bore_.GetValue(), 4.0f);
    EXPECT_TRUE(bore_.IsSet());

    // A limit stays a limit through both conversions, even for large factors.
    volume_.SetValue(5000.0f);
    volume_.ToAltUnit();
    volume_.AssertValid();
    volume_.ToBaseUnit();
    // An exact comparison, because the maximum must come back as exactly 5000 and not merely near
    // it.
    EXPECT_EQ(volume_.GetValue(), 5000.0f);

    // The largest metric value converts back no higher than the maximum.
    bore_.SetValueInUnit(177.80001f, false);
    bore_.ToBaseUnit();
    EXPECT_LE(bore_.GetValue(), 7.0f);
}

TEST_F(TorvaneFieldsTest, LimitsChangeAndValuesStepWithinThem) {
    CFloatPtSpec distance("Piston Distance", kUnitInch, 0.1f, 2.0f, kUnitMm, 25.4f);
    distance.SetValue(0.5f);
    // Widening the limits keeps 0.5 valid. Narrowing them to 1..2 moves the value to the new
    // minimum and unsets the field.
    distance.SetLimits(-0.5f, 2.0f);
    EXPECT_TRUE(distance.IsValid());
    distance.SetLimits(1.0f, 2.0f);
    EXPECT_FALSE(distance.IsSet());
    EXPECT_FLOAT_EQ(distance.GetValue(), 1.0f);

    bore_.SetValue(6.5f);
    // 6.5 + 1 stops at 7.0, 7.0 - 0.25 gives 6.75, and -10 stops at the minimum of 2.0.
    bore_.AddClamped(1.0f);
    EXPECT_FLOAT_EQ(bore_.GetValue(), 7.0f);
    bore_.AddClamped(-0.25f);
    EXPECT_FLOAT_EQ(bore_.GetValue(), 6.75f);
    bore_.AddClamped(-10.0f);
    EXPECT_FLOAT_EQ(bore_.GetValue(), 2.0f);

    bore_.ResetToMin();
    EXPECT_FALSE(bore_.IsSet());
    // After a reset, redefining with a minimum of 2.5 leaves the value at that new minimum.
    bore_.Redefine("Bore", kUnitInch, 2.5f, 7.0f, kUnitMm, 25.4f);
    EXPECT_FLOAT_EQ(bore_.GetValue(), 2.5f);
}

TEST_F(TorvaneFieldsTest, SetValueRoundedStoresTheRoundedValue) {
    CFloatPtSpec cylinderVolume("Cylinder Volume", kUnitCc, 1.0f, 5000.0f, kUnitCc, 1.0f);
    // 716.6234 at 2 places is stored as 716.62.
    cylinderVolume.SetValueRounded(716.6234f, 2);
    EXPECT_FLOAT_EQ(cylinderVolume.GetValue(), 716.62f);
}

TEST_F(TorvaneFieldsTest, OutOfRangeValuesByCodeAreAssertions) {
    // A value set by code outside 2..7 in trips the field's assertion. Its message box is answered
    // and the child process exits with code 9999.
    EXPECT_EXIT(
        {
            testing_harness::ModalDriver::Instance().Answer("ASSERTION FAILURE", IDOK);
            bore_.SetValue(7.5f);
        },
        ::testing::ExitedWithCode(9999), "");
}

}  // namespace

}  // namespace torvane
