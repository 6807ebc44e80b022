// DosFindFirst for one named file: found when it exists and is a regular
// file; the result record carries its name, size and time stamps.
#include "test_files.h"

#include "pm/dos.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace pm::dos::test {
namespace {

class FindFirst : public testing::Test {
  protected:
    APIRET find(const std::string& layout, ULONG attributes = FILE_NORMAL) {
        // The count goes in as the number of entries wanted and comes back as the number found, so
        // it is set anew for each search. hdir and buf keep their values between calls, which lets
        // a test search again with the same handle.
        count = 1;
        return DosFindFirst(layout.c_str(), &hdir, attributes, &buf, sizeof buf, &count,
                            FIL_STANDARD);
    }

    TempDir dir;
    // The system handle is the default, so only the test that asks for a created handle has to
    // close one.
    HDIR hdir = HDIR_SYSTEM;
    FILEFINDBUF3 buf{};
    ULONG count = 1;
};

TEST_F(FindFirst, RegularFileIsFoundWithNameAndSize) {
    writeFile(dir / "BOOT.DOS", std::string(1234, 'x'));
    ASSERT_EQ(find(dir / "BOOT.DOS"), NO_ERROR);
    EXPECT_EQ(count, 1U);
    EXPECT_EQ(buf.cbFile, 1234U);
    EXPECT_EQ(buf.cchName, 8);
    EXPECT_STREQ(buf.achName, "BOOT.DOS");
    EXPECT_EQ(buf.attrFile & FILE_DIRECTORY, 0U);
}

TEST_F(FindFirst, LastWriteTimeIsPackedAsTheFileSystemRecordsKeepIt) {
    writeFile(dir / "f", std::string("x"));
    std::tm when{};
    when.tm_year = 2001 - 1900;
    when.tm_mon = 1; // February
    when.tm_mday = 3;
    when.tm_hour = 4;
    when.tm_min = 5;
    when.tm_sec = 7;
    // A negative value lets mktime work out whether daylight saving applies. The fields are local
    // time, and the packed stamp is expected to show the same local time.
    when.tm_isdst = -1;
    // utimensat takes the access time first and the modification time second; the second is the
    // one checked here.
    const timespec times[2] = {{std::mktime(&when), 0}, {std::mktime(&when), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "f").c_str(), times, 0), 0);
    ASSERT_EQ(find(dir / "f"), NO_ERROR);
    // The day is in bits 0 to 4, the month from bit 5 and the years since 1980 from bit 9: 3 + 64
    // + 21 * 512 = 10819.
    EXPECT_EQ(buf.fdateLastWrite.packed, 3 | 2 << 5 | (2001 - 1980) << 9);
    // Seconds are kept in units of two, so 7 is stored as 3 and the odd second is lost. Minutes
    // start at bit 5 and hours at bit 11: 3 + 160 + 8192 = 8355.
    EXPECT_EQ(buf.ftimeLastWrite.packed, 7 / 2 | 5 << 5 | 4 << 11);
}

TEST_F(FindFirst, DirectoryIsNotANormalFile) {
    ASSERT_EQ(::mkdir((dir / "OS2").c_str(), 0755), 0);
    EXPECT_EQ(find(dir / "OS2"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(count, 0U);
    // The same directory is found once the attribute mask asks for directories.
    ASSERT_EQ(find(dir / "OS2", FILE_DIRECTORY), NO_ERROR);
    EXPECT_NE(buf.attrFile & FILE_DIRECTORY, 0U);
    EXPECT_STREQ(buf.achName, "OS2");
}

TEST_F(FindFirst, MissingFileAndMissingDirectoryAreTold) {
    EXPECT_EQ(find(dir / "BOOT.DOS"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(find(dir / "SYSTEM/BOOT.DOS"), ERROR_PATH_NOT_FOUND);
    writeFile(dir / "file", std::string("x"));
    // A regular file in the middle of a path counts as a missing path, not as a missing file.
    EXPECT_EQ(find(dir / "file/BOOT.DOS"), ERROR_PATH_NOT_FOUND);
}

TEST_F(FindFirst, DrivePathWithBackslashesIsFoundThroughItsDrive) {
    ASSERT_EQ(::mkdir((dir / "OS2").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "OS2/SYSTEM").c_str(), 0755), 0);
    writeFile(dir / "OS2/SYSTEM/BOOT.DOS", std::string("x"));
    // The variable maps drive D: to dir, so D:\OS2 leads to the OS2 directory made above.
    const ScopedEnv driveD("TAVREL_DRIVE_D", dir.path());
    EXPECT_EQ(find("D:\\OS2\\SYSTEM\\BOOT.DOS"), NO_ERROR);
    EXPECT_EQ(find("D:\\OS2\\SYSTEM\\BOOT.COM"), ERROR_FILE_NOT_FOUND);
}

TEST_F(FindFirst, DriveWithoutMappingFindsNothing) {
    // nullopt unsets the variable, so a mapping in the environment of the test run cannot change
    // the result.
    const ScopedEnv driveE("TAVREL_DRIVE_E", std::nullopt);
    EXPECT_EQ(find("E:\\OS2\\SYSTEM\\BOOT.DOS"), ERROR_PATH_NOT_FOUND);
}

TEST_F(FindFirst, ReadOnlyFileIsMarked) {
    writeFile(dir / "ro", std::string("x"), 0444);
    ASSERT_EQ(find(dir / "ro"), NO_ERROR);
    // The whole attribute value is compared, so no other bit may be set beside the read-only one.
    EXPECT_EQ(buf.attrFile, FILE_READONLY);
}

TEST_F(FindFirst, BufferTooSmallForTheNameIsRefused) {
    writeFile(dir / "A-LONGER-NAME.TXT", std::string("x"));
    ULONG n = 1;
    // The name has 17 characters and needs 18 bytes with its NUL. Space for 5 is refused, while
    // exactly 18 is enough, although that is less than the full size of FILEFINDBUF3.
    const ULONG tooSmall = offsetof(FILEFINDBUF3, achName) + 5;
    EXPECT_EQ(DosFindFirst((dir / "A-LONGER-NAME.TXT").c_str(), &hdir, FILE_NORMAL, &buf, tooSmall,
                           &n, FIL_STANDARD),
              ERROR_BUFFER_OVERFLOW);
    const ULONG justEnough = offsetof(FILEFINDBUF3, achName) + 18;
    n = 1;
    EXPECT_EQ(DosFindFirst((dir / "A-LONGER-NAME.TXT").c_str(), &hdir, FILE_NORMAL, &buf,
                           justEnough, &n, FIL_STANDARD),
              NO_ERROR);
}

TEST_F(FindFirst, BadRequestsAreRefused) {
    writeFile(dir / "f", std::string("x"));
    ULONG n = 1;
    EXPECT_EQ(DosFindFirst((dir / "f").c_str(), &hdir, FILE_NORMAL, &buf, sizeof buf, &n, 2),
              ERROR_INVALID_PARAMETER);
    // A request for zero entries is refused as well.
    n = 0;
    EXPECT_EQ(
        DosFindFirst((dir / "f").c_str(), &hdir, FILE_NORMAL, &buf, sizeof buf, &n, FIL_STANDARD),
        ERROR_INVALID_PARAMETER);
    // No such file exists, yet the error is about the length and not about a missing file.
    EXPECT_EQ(find(std::string(CCHMAXPATH, 'a')), ERROR_FILENAME_EXCED_RANGE);
}

TEST_F(FindFirst, CreatedHandleIsNewAndClosesOnce) {
    writeFile(dir / "f", std::string("x"));
    // HDIR_CREATE asks for a new handle, which the call writes back into hdir. It has to be set
    // again before the second search, or the first handle would be reused.
    hdir = HDIR_CREATE;
    ASSERT_EQ(find(dir / "f"), NO_ERROR);
    const HDIR first = hdir;
    EXPECT_NE(first, HDIR_CREATE);
    EXPECT_NE(first, HDIR_SYSTEM);
    hdir = HDIR_CREATE;
    ASSERT_EQ(find(dir / "f"), NO_ERROR);
    EXPECT_NE(hdir, first);
    // An open handle can be searched with again.
    const HDIR second = hdir;
    ASSERT_EQ(find(dir / "f"), NO_ERROR);
    EXPECT_EQ(hdir, second);
    EXPECT_EQ(DosFindClose(first), NO_ERROR);
    EXPECT_EQ(DosFindClose(first), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosFindClose(second), NO_ERROR);
    // A closed handle is refused for searching too, not only for a second close.
    hdir = first;
    EXPECT_EQ(find(dir / "f"), ERROR_INVALID_HANDLE);
    // Closing the system handle succeeds even though this test never searched with it.
    EXPECT_EQ(DosFindClose(HDIR_SYSTEM), NO_ERROR);
}

} // namespace
} // namespace pm::dos::test
