/*
 * Tests the shared number, path and text-file helpers, each with the test profile installed in
 * SetUp. The rounding and curve-area tests are tables of values checked with float tolerance. The
 * file tests write with UtilWriteLine and UtilWriteInt through a ScratchFile and read back with
 * UtilReadLine and UtilReadInt. A failed read shows up as an ErrCodeException carrying
 * kTestReadError.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/ErrCodeException.h"
#include "common/SimSpec.h"
#include "common/UtilNumbers.h"
#include "common/UtilPaths.h"
#include "common/UtilTextFile.h"
#include "common/tests/ScratchFile.h"
#include "common/tests/TestProfile.h"

namespace {

class UtilTest : public ::testing::Test {
protected:
    void SetUp() override { InstallTestProfile(); }
};

struct RoundCase {
    float value;
    int decimals;
    float expected;
};

TEST_F(UtilTest, RoundsHalfAwayFromZero) {
    // 349.8499 to one decimal must give 349.8, not 349.9, so a value just under a half rounds
    // down.
    const RoundCase cases[] = {
        {2.346f, 2, 2.35f}, {-2.346f, 2, -2.35f}, {7.5f, 0, 8.0f},     {7.4f, 0, 7.0f},
        {-7.5f, 0, -8.0f},  {0.0f, 3, 0.0f},      {101.6f, 2, 101.6f}, {349.8499f, 1, 349.8f},
    };
    for (const RoundCase& c : cases) {
        EXPECT_FLOAT_EQ(UtilRoundToDecimals(c.value, c.decimals), c.expected)
            << c.value << " to " << c.decimals;
    }
}

TEST_F(UtilTest, RoundingAValueTooLargeForItsDecimalsKeepsIt) {
    // Typed values like "1e9" in a two-decimal field once ended the program.
    EXPECT_EQ(UtilRoundToDecimals(1e9f, 2), 1e9f);
    EXPECT_EQ(UtilRoundToDecimals(-3e12f, 0), -3e12f);
    EXPECT_EQ(UtilRoundToDecimals(5.25f, 255), 5.25f);
}

TEST_F(UtilTest, CurveAreaAddsTrapezoidsAndOnlySlopesOverNonPositiveValues) {
    const float x[] = {2000, 2500, 3000, 3500};
    const float rising[] = {100, 200, 300, 400};
    const float fromZero[] = {0, 200, 300, 400};
    // Indices 0 to 2 add two trapezoids: (100+200)/2*500 + (200+300)/2*500 = 75000 + 125000 =
    // 200000.
    EXPECT_FLOAT_EQ(UtilCurveArea(x, rising, 4, 0, 2), 200000.0f);
    // Starting at 0, the first piece is 200*500/2 = 50000, giving 50000 + 125000 = 175000.
    EXPECT_FLOAT_EQ(UtilCurveArea(x, fromZero, 4, 0, 2), 175000.0f);
    EXPECT_FLOAT_EQ(UtilCurveArea(x, rising, 4, 1, 3), 300000.0f);
}

TEST_F(UtilTest, CurveAreaOverUnevenSamplesAddsOnlySlopesFromNegativeValues) {
    const float x[] = {0.0f, 2.0f, 3.0f, 5.0f};
    const float y[] = {-1.0f, 1.0f, 1.0f, 3.0f};
    // The expected values read each piece as a rectangle at its left value plus a triangle. Here
    // the left value is -1, so only the triangle (1 - -1) * 2 / 2 = 2 counts.
    EXPECT_FLOAT_EQ(UtilCurveArea(x, y, 4, 0, 1), 2.0f);  // slope part only
    EXPECT_FLOAT_EQ(UtilCurveArea(x, y, 4, 1, 2), 1.0f);
    // From index 1 to 3: 1 for the flat piece, then the rectangle 1*2 plus the triangle (3-1)*2/2.
    EXPECT_FLOAT_EQ(UtilCurveArea(x, y, 4, 1, 3), 1.0f + 2.0f + 2.0f);
    const float flat[] = {1.0f, 1.0f};
    EXPECT_FLOAT_EQ(UtilCurveArea(x, flat, 2, 0, 1), 2.0f);
}

TEST_F(UtilTest, ShortFileNames) {
    CString out;
    // The name is cut at its first dot and to eight characters before the new extension is added.
    EXPECT_TRUE(UtilMakeShortFileName("MyLongEngineName.tvn", out, ".gme"));
    EXPECT_STREQ(out, "MyLongEn.gme");
    EXPECT_TRUE(UtilMakeShortFileName("abc", out, ".gme"));
    EXPECT_STREQ(out, "abc.gme");
    EXPECT_TRUE(UtilMakeShortFileName("a.b.c", out, ".tvn"));
    EXPECT_STREQ(out, "a.tvn");
    // A name typed as only an extension is refused, not fatal.
    EXPECT_FALSE(UtilMakeShortFileName(".gme", out, ".gme"));
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_FALSE(UtilMakeShortFileName("", out, ".gme"));
}

TEST_F(UtilTest, JoinPathAddsOneBackslash) {
    CString out;
    UtilJoinPath("D:\\Engines", "a.tvn", out);
    EXPECT_STREQ(out, "D:\\Engines\\a.tvn");
    UtilJoinPath("D:\\Engines\\", "a.tvn", out);
    EXPECT_STREQ(out, "D:\\Engines\\a.tvn");
}

TEST_F(UtilTest, SanitizedNamesHaveNoPathCharacters) {
    CString name = "Heads: A/B \\ C*?<>|.";
    UtilSanitizeFileName(name);
    EXPECT_STREQ(name, "Heads_ A_B _ C_____.");
}

TEST_F(UtilTest, BestResultTitlesKeepTheSourceTitleUpToItsFirstDot) {
    const struct {
        int slot;
        const char* source;
        const char* title;
    } cases[] = {
        {0, "Chevy350.tvn", "Best1-Chevy350"},
        {9, "Street car", "Best10-Street car"},
        {1, "a.b.c", "Best2-a"},
        {2, ".hidden", "Best3-"},
    };
    // The slot is counted from 0 and shown from 1. A source that starts with a dot leaves nothing
    // after the dash.
    for (const auto& c : cases) EXPECT_STREQ(UtilBestResultTitle(c.slot, c.source), c.title) << c.source;
}

TEST_F(UtilTest, WindowsFolderIsKnown) {
    CString folder;
    UtilGetWindowsDir(folder);
    EXPECT_FALSE(folder.IsEmpty());
}

// Writes each text with UtilWriteLine, then a marker line, and reads them back.
TEST_F(UtilTest, EveryTextComesBackOnItsOwnLine) {
    const std::string longText(300, 'x');
    const char* texts[] = {
        "plain",       "", "two\r\nlines", "ends with break\n", "  lead blank", longText.c_str(),
        "lone\rreturn"};
    ScratchFile scratch("util_lines.txt");
    FILE* file = fopen(scratch.Path(), "wt");
    ASSERT_NE(file, nullptr);
    // Texts holding "\r\n", "\n" or a lone '\r' must still take one line each, so the seven texts
    // and the number make 8 lines.
    for (const char* text : texts) UtilWriteLine(file, text);
    UtilWriteInt(file, 42);
    fclose(file);
    EXPECT_EQ(scratch.Lines().size(), 8u);  // one line a text: nothing shifts

    file = fopen(scratch.Path(), "rt");
    for (const char* text : texts) EXPECT_STREQ(UtilReadLine(file), text);
    EXPECT_EQ(UtilReadInt(file), 42);
    // Only the 8 written lines exist, so one more read must fail with the test profile's read
    // error.
    try {
        UtilReadLine(file);
        ADD_FAILURE() << "read past the end";
    } catch (const ErrCodeException& error) {
        EXPECT_EQ(error.Code(), kTestReadError);
    }
    fclose(file);
}

TEST_F(UtilTest, ReadLineTrimsTheRightOnly) {
    ScratchFile scratch("util_trim.txt");
    scratch.WriteLines({"  value \t ", "abc"});
    FILE* file = fopen(scratch.Path(), "rt");
    // The trailing spaces and tab go, while the two leading spaces stay.
    EXPECT_STREQ(UtilReadLine(file), "  value");
    try {
        // The next line is a word, so reading it as a number must throw the read error.
        UtilReadInt(file);
        ADD_FAILURE() << "a word read as a number";
    } catch (const ErrCodeException& error) {
        EXPECT_EQ(error.Code(), kTestReadError);
    }
    fclose(file);
}

// A line longer than any field's line is refused as soon as it passes the
// longest line; the longest is still read.
TEST_F(UtilTest, OverlongLinesAreRefused) {
    ScratchFile scratch("util_long.txt");
    const std::string longest(kMaxTextLineLength, '7');
    scratch.WriteLines({longest, std::string(400000, '7'), "after"});
    FILE* file = fopen(scratch.Path(), "rt");
    ASSERT_NE(file, nullptr);
    // A line of exactly kMaxTextLineLength characters is still accepted.
    EXPECT_EQ(std::string(UtilReadLine(file)), longest);
    try {
        UtilReadLine(file);
        ADD_FAILURE() << "an overlong line was read";
    } catch (const ErrCodeException& error) {
        EXPECT_EQ(error.Code(), kTestReadError);
    }
    // Refused without reading the rest of it.
    EXPECT_LE(ftell(file), static_cast<long>(2 * kMaxTextLineLength + 8));
    fclose(file);
}

}  // namespace
