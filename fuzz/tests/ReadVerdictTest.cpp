// How a read that ended is judged: a refusal tells one cause and changes
// nothing; an accepted read tells nothing but its notices; the causes of a
// program's reader are the boxes its own error box shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuzz/BoxAnswerer.h"
#include "fuzz/ReadVerdict.h"

namespace {

// A reader that refuses with "cause A" or "cause B" (when it tells at all)
// and may tell "notice" when it accepts.
class StubReader : public FuzzReader {
public:
    explicit StubReader(bool tellsRefusals) : tellsRefusals_(tellsRefusals) {}
    const char* Extension() const override { return ".x"; }
    std::vector<std::string> MakeSeeds(const std::string&) override { return {}; }
    ReadOutcome Read(const std::string&, const std::string&) override { return {}; }
    bool NamesCause(const std::string& told) const override { return told == "cause A" || told == "cause B"; }
    bool TellsRefusals() const override { return tellsRefusals_; }
    bool MayTellWhenAccepted(const std::string& told) const override { return told == "notice"; }

private:
    bool tellsRefusals_;
};

TEST(ReadVerdict, EachFaultOfARead) {
    const struct {
        bool tellsRefusals, accepted, changed;
        std::vector<std::string> told;
        unsigned faults;
    } cases[] = {
        {true, false, false, {"cause A"}, 0},
        {true, false, false, {}, kFaultSilent},
        {true, false, false, {"cause A", "cause B"}, kFaultExtra},
        {true, false, false, {"something else"}, kFaultUnnamed},
        {true, false, false, {"cause B", ""}, kFaultExtra | kFaultUnnamed},
        {true, false, true, {"cause A"}, kFaultChanged},
        {true, false, true, {}, kFaultChanged | kFaultSilent},
        {true, true, false, {}, 0},
        {true, true, false, {"notice"}, 0},
        {true, true, false, {"cause A"}, kFaultExtra},
        {true, true, true, {}, 0},  // an accepted read changes the document
        {false, false, false, {}, 0},
        {false, false, false, {"cause A"}, kFaultExtra},
        {false, false, true, {}, kFaultChanged},
    };
    for (size_t k = 0; k < sizeof cases / sizeof *cases; ++k) {
        const StubReader reader(cases[k].tellsRefusals);
        ReadOutcome outcome;
        outcome.accepted = cases[k].accepted;
        outcome.changed = cases[k].changed;
        outcome.told = cases[k].told;
        EXPECT_EQ(cases[k].faults, JudgeRead(reader, outcome)) << "case " << k;
    }
}

void ShowNumberedError(unsigned short code) {
    MessageBoxA(nullptr, ("error " + std::to_string(code)).c_str(), "Error", MB_OK | MB_ICONERROR);
}

// A program's reader with the program's error box for codes 45 and 47 as
// its causes, and 64 as its notice.
class ProgramReader : public ProgramFileReader {
public:
    ProgramReader() {
        SetCauses(ShowNumberedError, {45, 47});
        SetAcceptedNotices(ShowNumberedError, {64});
    }
    const char* Extension() const override { return ".x"; }
    std::vector<std::string> MakeSeeds(const std::string&) override { return {}; }
    ReadOutcome Read(const std::string&, const std::string&) override { return {}; }
};

TEST(ReadVerdict, AProgramsCausesAreTheBoxesItsErrorBoxShows) {
    ASSERT_TRUE(InstallBoxAnswerer());
    const ProgramReader reader;
    EXPECT_TRUE(TakeAnsweredBoxes().empty());  // recording them leaves no box behind
    EXPECT_TRUE(reader.NamesCause("Error: error 45"));
    EXPECT_TRUE(reader.NamesCause("Error: error 47"));
    EXPECT_FALSE(reader.NamesCause("Error: error 46"));
    EXPECT_FALSE(reader.NamesCause("error 45"));
    EXPECT_TRUE(reader.MayTellWhenAccepted("Error: error 64"));
    EXPECT_FALSE(reader.MayTellWhenAccepted("Error: error 45"));
}

}  // namespace
