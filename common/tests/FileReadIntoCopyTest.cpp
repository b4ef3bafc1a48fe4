/*
 * Checks ReadFileIntoCopy and ReadFileIntoCopySilently against a two-line scratch file. The body
 * lambda is handed the open FILE*. An ErrCodeException it throws turns into a failure: the shown
 * read passes the code once to the kErrors callback, and the silent read returns the code. Any
 * other exception passes through. Each test ends by checking, through a delete, that the file was
 * closed.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/ErrCodeException.h"
#include "common/FileReadIntoCopy.h"
#include "common/tests/ScratchFile.h"

namespace {

// RecordShown captures nothing, so the codes it is handed collect in this global, which SetUp
// clears before each test.
std::vector<unsigned short> g_shown;
void RecordShown(unsigned short code) { g_shown.push_back(code); }
constexpr FileReadErrors kErrors = {21, 24, RecordShown};

// Windows refuses to delete a file that is still open.
bool IsClosed(const ScratchFile& file) {
    if (!DeleteFileA(file.Path())) return false;
    // The file is made again, empty, so a later check (each pass of the silent test's loop) still
    // finds a file to delete and a read of it still succeeds.
    file.WriteLines({});
    return true;
}

class FileReadIntoCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_shown.clear();
        file_.WriteLines({"first", "second"});
    }
    ScratchFile file_{"read_into_copy.txt"};
};

TEST_F(FileReadIntoCopyTest, AWholeReadShowsNothingAndClosesTheFile) {
    std::string copy;
    EXPECT_TRUE(ReadFileIntoCopy(file_.Path(), kErrors, [&copy](FILE* file) {
        // The 16-byte buffer holds each short line whole, so fgets returns every line with its
        // '\n' and the copy matches the file as text mode reads it.
        char line[16] = "";
        while (fgets(line, sizeof line, file) != nullptr) copy += line;
    }));
    EXPECT_EQ(copy, "first\nsecond\n");
    EXPECT_TRUE(g_shown.empty());
    EXPECT_TRUE(IsClosed(file_));
}

TEST_F(FileReadIntoCopyTest, AReadErrorIsShownOnceAndTheFileClosed) {
    EXPECT_FALSE(ReadFileIntoCopy(file_.Path(), kErrors, [](FILE*) { throw ErrCodeException(47); }));
    EXPECT_EQ(g_shown, std::vector<unsigned short>{47});
    EXPECT_TRUE(IsClosed(file_));
}

TEST_F(FileReadIntoCopyTest, AMissingFileShowsTheOpenCodeWithoutReading) {
    bool ran = false;
    // The folder does not exist, so the open fails; the body must not run and only kErrors.open is
    // recorded.
    EXPECT_FALSE(ReadFileIntoCopy("no_such_folder\\file.txt", kErrors, [&ran](FILE*) { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(g_shown, std::vector<unsigned short>{kErrors.open});
}

// Anything but an error code is a fault for the caller to see; the file is
// closed all the same.
TEST_F(FileReadIntoCopyTest, AnotherExceptionPassesOnAndTheFileIsClosed) {
    EXPECT_THROW(ReadFileIntoCopy(file_.Path(), kErrors, [](FILE*) { throw std::runtime_error("fault"); }),
                 std::runtime_error);
    EXPECT_TRUE(g_shown.empty());
    EXPECT_TRUE(IsClosed(file_));
}

// The silent read gives the code a shown read would show, and shows nothing.
TEST_F(FileReadIntoCopyTest, ASilentReadGivesTheCodeAndShowsNothing) {
    struct Case {
        const char* path;
        unsigned short thrown;  // 0: the read succeeds
        unsigned short code;
    };
    const Case cases[] = {
        {file_.Path(), 0, 0},
        {file_.Path(), 47, 47},
        {"no_such_folder\\file.txt", 0, kErrors.open},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Once the first pass has deleted the file and made it again empty, the later pass that
        // names it reads an empty file, which this body ignores.
        EXPECT_EQ(c.code, ReadFileIntoCopySilently(c.path, kErrors, [&c](FILE*) {
                      if (c.thrown != 0) throw ErrCodeException(c.thrown);
                  }));
        EXPECT_TRUE(g_shown.empty());
        EXPECT_TRUE(IsClosed(file_));
    }
    EXPECT_THROW(ReadFileIntoCopySilently(file_.Path(), kErrors,
                                          [](FILE*) { throw std::runtime_error("fault"); }),
                 std::runtime_error);
    EXPECT_TRUE(IsClosed(file_));
}

}  // namespace
