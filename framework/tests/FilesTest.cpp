/*
 * Exercises the framework's file layer on real files in a scratch folder: raw and text-mode file
 * I/O, wildcard search, little-endian archives, the exception objects raised on failure, and
 * IsSameFile's judgement of whether two paths name one file. Every test builds its paths through
 * the FilesTest fixture's TempFolder. HostFilesTest also makes a folder on the host through shell
 * commands, so it can set up names that differ only in case, hard links and paths through other
 * drive letters. ExpectSameFileCases checks each IsSameFile case in both argument orders.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DriveLink.h"
#include "Framework.h"
#include "HostCommand.h"
#include "TempFolder.h"

namespace {

class FilesTest : public ::testing::Test {
protected:
    // Resolves a bare name inside the fixture's scratch folder, so every file a test makes lands
    // under folder_.
    CString PathOf(LPCSTR name) const { return folder_.PathOf(name); }

    // gtest builds a new fixture object for each test, so each test gets its own TempFolder
    // object.
    TempFolder folder_{"framework_files"};
};

}  // namespace

TEST_F(FilesTest, WriteReadSeekAndLength) {
    CString path = PathOf("data.bin");
    {
        // The enclosing block closes this writer through its destructor before the file is
        // reopened below.
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        file.Write("hello world", 11);
        EXPECT_EQ(11u, file.GetLength());
        EXPECT_EQ(path, file.GetFilePath());
        EXPECT_STREQ("data.bin", file.GetFileName());
        EXPECT_STREQ("data", file.GetFileTitle());
    }
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeReadWrite));
    // Seek returns the new offset from the start; 6 skips "hello ".
    EXPECT_EQ(6u, file.Seek(6, CFile::begin));
    char buffer[16] = {};
    // The file holds 11 bytes and the position is 6, so 5 remain; reading at most 15 into the
    // zeroed 16-byte buffer keeps a terminator after them.
    EXPECT_EQ(5u, file.Read(buffer, 15));  // only what is left
    EXPECT_STREQ("world", buffer);
    // At end of file Read returns 0 rather than failing.
    EXPECT_EQ(0u, file.Read(buffer, 15));
    // Cuts "hello world" down to "hello".
    file.SetLength(5);
    EXPECT_EQ(5u, file.GetLength());
    file.Close();
    EXPECT_FALSE(file.IsOpen());

    // modeNoTruncate keeps the contents.
    CFile again(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeRead);
    EXPECT_EQ(5u, again.GetLength());
}

TEST_F(FilesTest, FailuresReportTheirCause) {
    CString missing = PathOf("missing.txt");
    CFile file;
    CFileException error;
    // Given an error object, Open reports failure by returning FALSE and fills the object instead
    // of throwing.
    EXPECT_FALSE(file.Open(missing, CFile::modeRead, &error));
    EXPECT_EQ(CFileException::fileNotFound, error.m_cause);
    // m_lOsError holds the Windows error code beside the framework's own cause.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, error.m_lOsError);
    char message[200];
    EXPECT_TRUE(error.GetErrorMessage(message, sizeof message));
    // The message text must name the file, so the test looks for the name in it.
    EXPECT_NE(nullptr, strstr(message, "missing.txt"));

    int cause = -1;
    try {
        // The constructor has no error parameter, so it throws; a path through a folder that does
        // not exist gives badPath, not fileNotFound.
        CFile thrower(PathOf("nowhere\\x.txt"), CFile::modeRead);
    } catch (CFileException* e) {
        cause = e->m_cause;
        // The catcher owns the thrown pointer and must release it with Delete.
        e->Delete();
    }
    EXPECT_EQ(CFileException::badPath, cause);

    cause = -1;
    // The macro form of the same failure; the cause is copied out because e does not outlive the
    // block.
    TRY {
        CFile::Remove(missing);
    }
    CATCH(CFileException, e) {
        cause = e->m_cause;  // deleted at the end of the block
    }
    END_CATCH
    EXPECT_EQ(CFileException::fileNotFound, cause);
}

TEST_F(FilesTest, ExceptionsAreKindsOfCException) {
    // Each case pairs a throwing helper with the runtime class the caught object should report, so
    // one loop checks every kind through the CException base.
    const struct {
        void (*thrower)();
        CRuntimeClass* kind;
    } cases[] = {
        {[] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException)},
        {[] { AfxThrowResourceException(); }, RUNTIME_CLASS(CResourceException)},
        {[] { AfxThrowUserException(); }, RUNTIME_CLASS(CUserException)},
        {[] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException)},
        {[] { AfxThrowArchiveException(CArchiveException::endOfFile); },
         RUNTIME_CLASS(CArchiveException)},
    };
    for (const auto& c : cases) {
        CRuntimeClass* caught = nullptr;
        try {
            c.thrower();
        } catch (CException* e) {
            // GetRuntimeClass reports the most-derived class, so the pointer comparison checks the
            // exact kind and not merely derivation.
            caught = e->GetRuntimeClass();
            e->Delete();
        }
        EXPECT_EQ(c.kind, caught);
    }
}

TEST_F(FilesTest, ThrowLastPassesTheExceptionOnAlive) {
    CResourceException* outer = nullptr;
    // THROW_LAST rethrows the caught object; the outer catch must receive that same pointer, still
    // undeleted, from END_CATCH.
    try {
        TRY {
            AfxThrowResourceException();
        }
        CATCH(CResourceException, e) {
            THROW_LAST();
        }
        END_CATCH
    } catch (CResourceException* e) {
        outer = e;
    }
    ASSERT_NE(nullptr, outer);
    // A virtual call on the object shows it was not freed on the way out; the test then deletes it
    // once.
    EXPECT_TRUE(outer->IsKindOf(RUNTIME_CLASS(CException)));  // still alive
    outer->Delete();
}

TEST_F(FilesTest, StdioFileReadsAndWritesLines) {
    CString path = PathOf("lines.txt");
    {
        // typeText turns each "\n" written into CR LF on disk.
        CStdioFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString("first line\n");
        // A 600-character line, which ReadString must return whole.
        file.WriteString(CString('x', 600) + "\n");
        file.WriteString("last without end");
    }
    CStdioFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead | CFile::typeText));
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_STREQ("first line", line);
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(600, line.GetLength());
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_STREQ("last without end", line);
    // Past the last line ReadString returns FALSE and leaves the string empty.
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_TRUE(line.IsEmpty());
    file.Close();

    // Text mode writes CR LF line ends to the disk.
    CFile raw(path, CFile::modeRead);
    char start[12] = {};
    // Eleven bytes are "first line" (10) plus the CR, read into a zeroed 12-byte buffer so the
    // text stays terminated.
    raw.Read(start, 11);
    EXPECT_STREQ("first line\r", start);
}

TEST_F(FilesTest, FileFindWalksEveryMatch) {
    // Three 5-byte files, two of which match *.cam.
    for (const char* name : {"a.cam", "b.cam", "c.flw"}) {
        CFile file(PathOf(name), CFile::modeCreate | CFile::modeWrite);
        file.Write("12345", 5);
    }
    CFileFind finder;
    // A pattern with no match makes FindFile return FALSE.
    EXPECT_FALSE(finder.FindFile(PathOf("*.none")));
    ASSERT_TRUE(finder.FindFile(PathOf("*.cam")));
    EXPECT_EQ(folder_.Path(), finder.GetRoot());
    int found = 0;
    BOOL more = TRUE;
    // FindNextFile must run before a match can be read, and it returns FALSE after loading the
    // last one, so the body runs once per match, the final one included.
    while (more) {
        more = finder.FindNextFile();
        ++found;
        EXPECT_EQ(PathOf(finder.GetFileName()), finder.GetFilePath());
        EXPECT_EQ(5u, finder.GetLength());
        EXPECT_FALSE(finder.IsDirectory());
        EXPECT_EQ(".cam", finder.GetFileName().Right(4));
    }
    EXPECT_EQ(2, found);

    int dots = 0, files = 0;
    // *.* also yields "." and "..", which IsDots separates from the three files.
    more = finder.FindFile(PathOf("*.*"));
    while (more) {
        more = finder.FindNextFile();
        (finder.IsDots() ? dots : files)++;
    }
    EXPECT_EQ(2, dots);
    EXPECT_EQ(3, files);
}

// One IsSameFile expectation: a label for failure output, two paths and the expected answer.
struct SameFileCase {
    const char* what;
    CString first, second;
    BOOL same;
};

void ExpectSameFileCases(const std::vector<SameFileCase>& cases) {
    for (const SameFileCase& c : cases) {
        EXPECT_EQ(c.same, IsSameFile(c.first, c.second))
            << c.what << ": " << c.first << " and " << c.second;
        // The reversed call catches an answer that depends on argument order.
        EXPECT_EQ(c.same, IsSameFile(c.second, c.first)) << c.what << ", the other way round";
    }
}

// A file is itself under each of its names; another file, even of the same
// bytes or of a name that differs in case only, is not. A file that cannot
// be opened to ask is known by its path, without case.
TEST_F(FilesTest, IsSameFileKnowsAFileUnderEachOfItsNames) {
    // A long name with spaces, so the file system can give it a separate short name.
    const CString file = PathOf("engine with a long name.tvn");
    const CString copy = PathOf("copy.tvn");
    for (const CString& path : {file, copy}) {
        CFile made(path, CFile::modeCreate | CFile::modeWrite);
        // The copy gets identical bytes, so a comparison by content would wrongly call it the same
        // file.
        made.Write("4.05\r\n", 6);
    }
    char shortName[MAX_PATH] = "";
    ASSERT_NE(0u, GetShortPathNameA(file, shortName, MAX_PATH));
    // Without short names the short-name case would compare the path with itself and prove
    // nothing.
    ASSERT_STRCASENE(file, shortName) << "the file system gives no short names";
    const CString link = PathOf("hard link.tvn");
    // A hard link is a second name for the same file.
    ASSERT_TRUE(CreateHardLinkA(link, file, nullptr));
    CString shouted = file;
    shouted.MakeUpper();
    const CString missing = PathOf("missing.tvn");
    CString missingShouted = missing;
    missingShouted.MakeUpper();

    ExpectSameFileCases({
        {"its own path", file, file, TRUE},
        {"its path in capitals", file, shouted, TRUE},
        {"its short name", file, shortName, TRUE},
        {"a hard link to it", file, link, TRUE},
        {"its path after \\\\?\\", file, "\\\\?\\" + file, TRUE},
        {"a copy of it", file, copy, FALSE},
        {"a missing file, in capitals", missing, missingShouted, TRUE},
        {"a missing file, after \\\\?\\", missing, "\\\\?\\" + missing, FALSE},
        {"a missing file and one that exists", missing, file, FALSE},
    });
    // No file stays open: both can go.
    EXPECT_TRUE(DeleteFileA(link));
    EXPECT_TRUE(DeleteFileA(file));
}

// What only the host can make under Wine: two files whose names differ in
// case only (Wine opens a name by any case), and names of the file in
// folders that other drive letters show.
class HostFilesTest : public FilesTest {
protected:
    // An ASSERT failure in SetUp stops the test before its body; an empty Unix path means the
    // process is not under Wine.
    void SetUp() override {
        unixFolder_ = testing_harness::UnixPathOf(folder_.Path().GetString());
        ASSERT_FALSE(unixFolder_.empty()) << "not under Wine";
        hostFolder_ = testing_harness::HostScratchDir() + "/files-" + testing_harness::ProcessTag();
        ASSERT_TRUE(Host("mkdir -p " + testing_harness::ShellQuoted(hostFolder_)));
    }
    // Removes the host folder whether or not the test passed.
    void TearDown() override { Host("rm -rf " + testing_harness::ShellQuoted(hostFolder_)); }

    // Records a non-fatal failure with the command's output and returns the success flag, so
    // callers can ASSERT on it.
    bool Host(const std::string& command) {
        const testing_harness::HostCommandResult result = testing_harness::RunHostCommand(command);
        EXPECT_TRUE(result.Succeeded()) << command << ": " << result.output;
        return result.Succeeded();
    }
    // `name` in the test's folder, as the host names it.
    std::string UnixPathOf(const char* name) const { return unixFolder_ + "/" + name; }
    // `name` in a host folder that no drive but Z: shows, as this program names it.
    CString HostPathOf(const char* name) const {
        return testing_harness::WindowsPathOf(hostFolder_ + "/" + name).c_str();
    }

    std::string unixFolder_, hostFolder_;
};

TEST_F(HostFilesTest, NamesThatDifferInCaseOnlyAreTwoFilesWhenBothAreThere) {
    const CString lower = PathOf("case.tvn"), upper = PathOf("CASE.tvn");
    // Made on the host because Wine opens a name by any case: creating CASE.tvn from this program
    // would reopen case.tvn.
    ASSERT_TRUE(Host("printf one > " + testing_harness::ShellQuoted(UnixPathOf("case.tvn")) +
                     " && printf two > " + testing_harness::ShellQuoted(UnixPathOf("CASE.tvn"))));
    // Different contents prove that two separate files exist.
    ASSERT_EQ("one", TempFolder::FileText(lower));
    ASSERT_EQ("two", TempFolder::FileText(upper));
    ExpectSameFileCases({{"two files, names in other case", lower, upper, FALSE}});
    // A list of at most 4 entries; adding both names must keep both, not merge them as one file.
    CRecentFileList recent(0, "Recent File List", "File%d", 4);
    recent.Add(lower);
    recent.Add(upper);
    EXPECT_EQ(2, recent.GetCount()) << "the recent-file list lost one of the two";
    Host("rm -f " + testing_harness::ShellQuoted(UnixPathOf("CASE.tvn")));
    // With CASE.tvn gone, either spelling opens case.tvn, so the answer turns TRUE.
    EXPECT_TRUE(IsSameFile(lower, upper)) << "with one file left, either spelling opens it";
}

// One file is one under any drive letter that reaches it, also while
// another program holds it open for itself alone; no two files are taken
// for one because their drives show the same serial (Wine gives 0 to the
// folders outside its drives) or index.
TEST_F(HostFilesTest, AFileIsItselfUnderEveryDriveLetterThatReachesIt) {
    const CString file = PathOf("held.tvn");
    {
        CFile made(file, CFile::modeCreate | CFile::modeWrite);
        made.Write("4.05\r\n", 6);
    }
    // The same file as the host names it, converted back into a path through Z:.
    const CString throughZ = testing_harness::WindowsPathOf(UnixPathOf("held.tvn")).c_str();
    // The two spellings must differ, so only the file's identity can match them.
    ASSERT_STRCASENE(file, throughZ);
    testing_harness::DriveLink drive;
    std::string why;
    // Maps drive X: onto the test folder; on failure `why` holds the reason.
    ASSERT_TRUE(drive.Make('X', folder_.Path().GetString(), why)) << why;
    const CString throughX = drive.PathThrough(file.GetString()).c_str();
    ASSERT_FALSE(throughX.IsEmpty());
    // Makes on the host a hard link to the file and two copies with its bytes, all in a folder
    // outside the test folder.
    ASSERT_TRUE(Host(
        "ln " + testing_harness::ShellQuoted(UnixPathOf("held.tvn")) + " " +
        testing_harness::ShellQuoted(hostFolder_ + "/link.tvn") + " && printf '4.05\\r\\n' > " +
        testing_harness::ShellQuoted(hostFolder_ + "/copy.tvn") + " && printf '4.05\\r\\n' > " +
        testing_harness::ShellQuoted(hostFolder_ + "/other copy.tvn")));
    const CString hostLink = HostPathOf("link.tvn"), hostCopy = HostPathOf("copy.tvn");

    // Checked once with the file closed and again while it is held exclusively.
    const std::vector<SameFileCase> byIdentity = {
        {"its path through Z:", file, throughZ, TRUE},
        {"its path through a drive linked to its folder", file, throughX, TRUE},
        {"a copy in a folder of Z:", file, hostCopy, FALSE},
        {"two copies in a folder of Z:", hostCopy, HostPathOf("other copy.tvn"), FALSE},
    };
    ExpectSameFileCases(byIdentity);
    ExpectSameFileCases(
        {{"a hard link to it in a folder of Z:", file, hostLink, TRUE},
         {"a hard link to it, through the linked drive", throughX, hostLink, TRUE}});
    {
        SCOPED_TRACE("the file held open for one program alone");
        // shareExclusive refuses other opens of the file, yet the byIdentity answers must not
        // change.
        CFile held(file, CFile::modeRead | CFile::shareExclusive);
        ExpectSameFileCases(byIdentity);
        // Its name under another serial cannot be proved one with it:
        // refused to be taken for one rather than guessed.
        EXPECT_FALSE(IsSameFile(file, hostLink));
    }
}

TEST_F(FilesTest, ArchiveRoundTripsInLittleEndian) {
    CString path = PathOf("archive.bin");
    // Longer than 255 characters, so a length above one byte's range is stored beside a short one.
    CString longText('L', 300);
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive archive(&file, CArchive::store);
        EXPECT_TRUE(archive.IsStoring());
        // Values are written in this order; the load below must read them back in the same order
        // and types.
        archive << DWORD(0x01020304) << WORD(0xA0B0) << BYTE(7) << -2 << 1.5 << 0.25f
                << CString("short") << longText << CString();
    }
    {
        CFile file(path, CFile::modeRead);
        BYTE head[6];
        ASSERT_EQ(6u, file.Read(head, 6));
        // Lowest byte first: 0x01020304 becomes 04 03 02 01 and 0xA0B0 becomes B0 A0.
        const BYTE expected[6] = {0x04, 0x03, 0x02, 0x01, 0xB0, 0xA0};
        EXPECT_EQ(0, memcmp(expected, head, 6));
    }
    CFile file(path, CFile::modeRead);
    CArchive archive(&file, CArchive::load);
    DWORD dword;
    WORD word;
    BYTE byte;
    int number;
    double real;
    float single;
    // `empty` starts as "x", so the check below proves the stored empty string replaced it.
    CString text, text2, empty("x");
    archive >> dword >> word >> byte >> number >> real >> single >> text >> text2 >> empty;
    EXPECT_EQ(0x01020304u, dword);
    EXPECT_EQ(0xA0B0, word);
    EXPECT_EQ(7, byte);
    EXPECT_EQ(-2, number);
    EXPECT_EQ(1.5, real);
    EXPECT_EQ(0.25f, single);
    EXPECT_STREQ("short", text);
    EXPECT_EQ(longText, text2);
    EXPECT_TRUE(empty.IsEmpty());

    int cause = -1;
    try {
        // Nothing follows the empty string, so reading another int throws endOfFile.
        archive >> number;
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(CArchiveException::endOfFile, cause);
}
