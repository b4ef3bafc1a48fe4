// The random walk's own parts: its log reads back as the input it recorded
// (a replay depends on it), its judgement of boxes, its accelerator keys and
// its weighted choices, and its comparison of a document saved twice.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "HostCommand.h"
#include "WalkLog.h"
#include "WalkScene.h"
#include "WalkValues.h"
#include "Walker.h"

using namespace testing_harness;

namespace {

// Reads the log back one line per entry, parsing each with ParseWalkLogLine; if the file cannot be
// opened, getline fails at once and the vector comes back empty.
std::vector<WalkLogLine> ReadLog(const std::string& path) {
    std::vector<WalkLogLine> lines;
    std::ifstream in(path);
    for (std::string text; std::getline(in, text);) lines.push_back(ParseWalkLogLine(text));
    return lines;
}

}  // namespace

// Writes one entry of each kind, ends the log, then reads it back, so each call must come back as
// exactly one line with its kind and fields, and quotes, backslashes and spaces in texts must
// survive.
TEST(WalkLog, ReadsBackEveryInputAsRecorded) {
    const std::string path = WindowsPathOf(HostScratchDir()) + "\\walk-log-test.log";
    {
        // The inner braces end the log's lifetime before ReadLog opens the file, so whatever
        // finishing the log does happens before the read.
        WalkLog log;
        ASSERT_TRUE(log.Open(path));
        log.Setting("scratch", "Z:\\tmp\\walk \"x\" 1");
        // The seed must come back as sixteen lowercase hex digits, 0x0123456789ABCDEF as
        // "0123456789abcdef", and the true flag as "may-ask:", as the check on lines[1] requires.
        log.Action(7, 0x0123456789ABCDEFull, true, "File > Save As \"a\"");
        log.KeyEvent(VK_MENU, false);
        log.KeyEvent(0xBD, true);
        log.MouseButtons(MOUSEEVENTF_RIGHTDOWN);
        log.PointerMoved({-3, 1023});
        log.Note("a note the replay skips");
        log.SameFileCheck("Z:\\a b.tvn", "Z:\\c.tvn");
        log.Action(8, 1, false, "View > Toolbar");
    }
    const std::vector<WalkLogLine> lines = ReadLog(path);
    // Deleting before the first ASSERT means a failed count check, which returns from the test,
    // still leaves no scratch file behind.
    DeleteFileA(path.c_str());
    // Nine calls after Open give nine lines, so Open itself must write no line the parser counts.
    ASSERT_EQ(9u, lines.size());
    EXPECT_EQ(WalkLogLine::Setting, lines[0].kind);
    EXPECT_EQ("scratch", lines[0].key);
    EXPECT_EQ("Z:\\tmp\\walk \"x\" 1", lines[0].text);
    EXPECT_EQ(WalkLogLine::Action, lines[1].kind);
    EXPECT_TRUE(lines[1].mayAsk);
    EXPECT_NE(std::string::npos, lines[1].text.find("action 7 seed 0123456789abcdef may-ask: File > Save As"));
    EXPECT_EQ(WalkLogLine::Key, lines[2].kind);
    EXPECT_EQ(VK_MENU, lines[2].vk);
    EXPECT_FALSE(lines[2].up);
    EXPECT_EQ(WalkLogLine::Key, lines[3].kind);
    EXPECT_EQ(0xBD, lines[3].vk);
    EXPECT_TRUE(lines[3].up);
    EXPECT_EQ(WalkLogLine::Buttons, lines[4].kind);
    EXPECT_EQ(static_cast<DWORD>(MOUSEEVENTF_RIGHTDOWN), lines[4].flags);
    EXPECT_EQ(WalkLogLine::Pointer, lines[5].kind);
    EXPECT_EQ(-3, lines[5].at.x);
    EXPECT_EQ(1023, lines[5].at.y);
    EXPECT_EQ(WalkLogLine::Other, lines[6].kind);
    EXPECT_EQ(WalkLogLine::SameFile, lines[7].kind);
    EXPECT_EQ("Z:\\a b.tvn", lines[7].text);
    EXPECT_EQ("Z:\\c.tvn", lines[7].second);
    EXPECT_EQ(WalkLogLine::Action, lines[8].kind);
    EXPECT_FALSE(lines[8].mayAsk);
}

// The same box text is Expected under MayAsk but NotAsked under Quiet, so the policy, not the text
// alone, decides the verdict; "Torvane" is the caption JudgeBox is given to compare against.
TEST(WalkScene, JudgesEachBoxByWhatTheActionMayBring) {
    struct Case {
        const char* caption;
        const char* text;
        BoxPolicy policy;
        BoxVerdict verdict;
    };
    const Case cases[] = {
        {"ASSERTION FAILURE", "File: Doc.cpp \nLine#: 5 ", BoxPolicy::MayAsk, BoxVerdict::Assertion},
        {"Torvane", "Save changes to a.tvn?", BoxPolicy::MayAsk, BoxVerdict::Expected},
        {"Torvane", "Save changes to a.tvn?", BoxPolicy::Quiet, BoxVerdict::NotAsked},
        {"Torvane", "The print preview could not be shown.", BoxPolicy::MayAsk, BoxVerdict::FrameworkFailure},
        {"Torvane", "C:\\w\\a.tvn is open in another window.\nSave this document under another name.",
         BoxPolicy::MayAsk, BoxVerdict::Expected},
        {"Torvane", "C:\\w\\a.tvn is open in another window.", BoxPolicy::Quiet, BoxVerdict::NotAsked},
        {"Incomplete Engine", "Valid Bore value Required", BoxPolicy::MayAsk, BoxVerdict::Expected},
        {"Incomplete Engine", "Valid Bore value Required", BoxPolicy::Quiet, BoxVerdict::NotAsked},
    };
    for (const Case& c : cases) {
        ShownBox box;
        box.caption = c.caption;
        box.text = c.text;
        // Caption and text are streamed so a failure names the row that failed.
        EXPECT_EQ(c.verdict, JudgeBox(box, "Torvane", c.policy)) << c.caption << ": " << c.text;
    }
}

// In these strings ^ stands for Control, + for Shift and % for Alt (VK_MENU), braces name a key
// such as {BACK}, {DEL} or {INS}, and a key with no prefix carries no modifiers.
TEST(WalkScene, ReadsAcceleratorKeys) {
    struct Case {
        const char* keys;
        std::vector<WORD> modifiers;
        WORD key;
    };
    const Case cases[] = {
        {"^S", {VK_CONTROL}, 'S'},          {"+F6", {VK_SHIFT}, VK_F6},        {"^F4", {VK_CONTROL}, VK_F4},
        {"%F4", {VK_MENU}, VK_F4},          {"%{BACK}", {VK_MENU}, VK_BACK},   {"+{DEL}", {VK_SHIFT}, VK_DELETE},
        {"F6", {}, VK_F6},                  {"^{INS}", {VK_CONTROL}, VK_INSERT},
    };
    for (const Case& c : cases) {
        const KeyChord chord = ParseKeyChord(c.keys);
        EXPECT_EQ(c.modifiers, chord.modifiers) << c.keys;
        EXPECT_EQ(c.key, chord.key) << c.keys;
    }
}

// Weights 0,3,0,1: zero weights must never be drawn, and over 4000 draws index 1 should come up
// about three times as often as index 3, roughly 3000 against 1000, within 0.4 of that ratio.
TEST(WalkValues, ChoicesFollowTheirWeightsAndSeeds) {
    const int weights[] = {0, 3, 0, 1};
    int chosen[4] = {};
    Rng rng(42);
    for (int i = 0; i < 4000; ++i) ++chosen[rng.Weighted(weights, 4)];
    EXPECT_EQ(0, chosen[0]);
    EXPECT_EQ(0, chosen[2]);
    EXPECT_NEAR(3.0, static_cast<double>(chosen[1]) / chosen[3], 0.4);
    // The same seed gives the same values; neighbouring seeds differ.
    Rng again(42), other(43);
    // first and again share seed 42, so their first values must match; a fresh Rng(42) against
    // seed 43 must not.
    Rng first(42);
    EXPECT_EQ(first.Next(), again.Next());
    EXPECT_NE(Rng(42).Next(), other.Next());
    EXPECT_NE(Mix(1, 0), Mix(1, 1));
}

// DocumentDifference returns empty when two saves read alike, and otherwise names the first
// differing line, counted from 1, quoting both texts, with "(end of file)" for a side that ran out
// and a kept "\r" showing line ends count.
TEST(WalkRoundTrip, FindsWhatAPersonWouldSeeInADocumentSavedAgain) {
    struct Case {
        const char* name;
        const char* saved;
        const char* again;
        const char* difference;
    };
    // A change in the seventh significant digit passes (139.998871 against 139.998795) but one in
    // the fifth fails (3.011358 against 3.011658). In a five-line table whose first numbers rise,
    // 1.112318 against 1.112259 passes while 1.142318 fails; the same small change fails with only
    // three lines, or when the first numbers do not rise.
    const Case cases[] = {
        {"the same bytes", "4.05\r\n1 4.300000\r\n", "4.05\r\n1 4.300000\r\n", ""},
        {"a result in its seventh digit", "2000 139.998871 367.497040\r\n", "2000 139.998795 367.496857\r\n", ""},
        {"a small value in the last decimal", "0 0.000001\n", "0 0.000002\n", ""},
        {"a value in its fifth digit", "1 3.011358\n", "1 3.011658\n", "line 1: \"1 3.011358\" then \"1 3.011658\""},
        {"a flag", "4.05\n1 4.300000\n", "4.05\n0 4.300000\n", "line 2: \"1 4.300000\" then \"0 4.300000\""},
        {"a name", "Chevy 350\n", "Chevy 305\n", "line 1: \"Chevy 350\" then \"Chevy 305\""},
        {"a name's spaces", "Chevy 350\n", "Chevy  350\n", "line 1: \"Chevy 350\" then \"Chevy  350\""},
        {"a line's end", "0\r\n1\n", "0\n1\n", "line 1: \"0\r\" then \"0\""},
        {"a number become text", "1 nan\n", "1 0.000000\n", "line 1: \"1 nan\" then \"1 0.000000\""},
        {"a line lost", "***\n0\n", "***\n", "line 2: \"0\" then \"(end of file)\""},
        // A run's table: a value near zero moves with the inputs' last
        // decimal as much as the column's largest value does.
        {"a table's value near zero, in the fifth digit of its column",
         "2000 141.748856\n4000 258.368774\n6000 190.540146\n8000 60.126541\n8500 1.112318\n",
         "2000 141.748856\n4000 258.368774\n6000 190.540146\n8000 60.126541\n8500 1.112259\n", ""},
        {"a table's value in the fourth digit of its column",
         "2000 141.748856\n4000 258.368774\n6000 190.540146\n8000 60.126541\n8500 1.112318\n",
         "2000 141.748856\n4000 258.368774\n6000 190.540146\n8000 60.126541\n8500 1.142318\n",
         "line 5: \"8500 1.112318\" then \"8500 1.142318\""},
        {"lines too few for a table",
         "2000 141.748856\n4000 258.368774\n8500 1.112318\n",
         "2000 141.748856\n4000 258.368774\n8500 1.112259\n",
         "line 3: \"8500 1.112318\" then \"8500 1.112259\""},
        {"field lines, whose first numbers do not rise",
         "1 4.000000\n1 3.480000\n1 8.000000\n1 716.620000\n1 0.011358\n",
         "1 4.000000\n1 3.480000\n1 8.000000\n1 716.620000\n1 0.011558\n",
         "line 5: \"1 0.011358\" then \"1 0.011558\""},
    };
    // Each row's name is streamed so a failure says which case broke.
    for (const Case& c : cases) EXPECT_EQ(c.difference, DocumentDifference(c.saved, c.again)) << c.name;
}
