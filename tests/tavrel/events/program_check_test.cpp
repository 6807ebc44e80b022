// ValidateFile against real files: executables made by the test in a
// directory that drive C stands for, so the paths look as the program's
// users write them and carry no "." but the extension's.
#include "event_state_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

using Bytes = std::vector<unsigned char>;

// A DOS header whose pointer at 3Ch names a header at 40h, when one follows.
Bytes DosHeader(bool withNewHeader) {
    // Exactly 40h bytes, so whatever is appended starts at the offset the pointer names. Without a
    // new header the pointer stays zero, which is how a plain DOS program is told from a newer
    // one.
    Bytes b(0x40, 0);
    b[0] = 'M';
    b[1] = 'Z';
    if (withNewHeader) {
        b[0x3C] = 0x40;
    }
    return b;
}

// A 16-bit new-executable header: flag word at 0Ch, target system at 36h,
// Windows version at 3Eh.
Bytes NewExe(std::uint16_t flags, std::uint8_t target, std::uint8_t windowsMajor = 0) {
    Bytes b = DosHeader(true);
    Bytes ne(0x40, 0);
    ne[0] = 'N';
    ne[1] = 'E';
    // Low byte first: flags 0x0300 become 00 at 0Ch and 03 at 0Dh.
    ne[0x0C] = static_cast<unsigned char>(flags);
    ne[0x0D] = static_cast<unsigned char>(flags >> 8);
    ne[0x36] = target;
    // High byte of the version word, the major number; the minor one at 3Eh stays zero.
    ne[0x3F] = windowsMajor;
    b.insert(b.end(), ne.begin(), ne.end());
    return b;
}

// A real program of the machine the test runs on. If it cannot be opened the result is empty, and
// the rows that expect a program of this system fail.
Bytes HostProgram() {
    std::ifstream in("/bin/true", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProgramCheck : public events_test::InTempDir {
  protected:
    void SetUp() override {
        InTempDir::SetUp();
        // Copied into a string because setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("TAVREL_DRIVE_C")) {
            oldDrive_ = old;
        }
        // Needs dir_, so it follows the base SetUp. From here C:\UTIL\X and the relative name
        // UTIL/X mean the same file, which lets the tests create a file by one name and ask for it
        // by the other.
        setenv("TAVREL_DRIVE_C", dir_.c_str(), 1);
        std::filesystem::create_directory("UTIL");
        // A record that every accepted path must visibly change.
        std::strcpy(CurEventData.PathAndFile, "C:\\OLD\\PREVIOUS.EXE");
        std::strcpy(CurEventData.Description, "Kept");
        // No accepted row expects category 7 or type 55, and StartMin and CloseOnExit must fall
        // from 1 to 0, so a field that ValidateFile forgets to set is noticed.
        CurEventData.ProgCat = 7;
        CurEventData.DetectedProgType = 55;
        CurEventData.StartMin = 1;
        CurEventData.CloseOnExit = 1;
        CurEventData.ItemStart = 907;
    }
    void TearDown() override {
        if (oldDrive_) {
            setenv("TAVREL_DRIVE_C", oldDrive_->c_str(), 1);
        } else {
            unsetenv("TAVREL_DRIVE_C");
        }
        InTempDir::TearDown();
    }
    // Empty when the variable was not set at all, which TearDown must restore by unsetting it, not
    // by setting it to an empty string.
    std::optional<std::string> oldDrive_;
};

// One call of ValidateFile and its outcome. progCat and detected are compared only when result is
// 0, so refused rows carry zeros there.
struct Case {
    const char* label;
    const char* file; // created under the drive's directory, or null
    Bytes content;
    const char* path; // given to ValidateFile
    SHORT result;
    ULONG progCat; // when accepted
    ULONG detected;
};

TEST_F(ProgramCheck, ResultsAndSessionTypes) {
    // Results: 0 accepted, -1 no usable file, -2 no recognised program header, -3 a program of a
    // kind that is refused, -4 neither a program extension nor an executable file. A missing file
    // with a wrong extension gives -1, so existence is decided before the extension. In the flag
    // word 0x0100, 0x0200 and 0x0300 are full-screen, windowable and PM; 0x0A00 adds the bound bit
    // 0x0800 to windowable, and 0x8300 adds the library bit 0x8000 to PM.
    const Case cases[] = {
        {"DOS program", "UTIL/DOSPROG.EXE", DosHeader(false), "C:\\UTIL\\DOSPROG.EXE", 0, 4, 32},
        {"16-bit windowable", "UTIL/VIO.EXE", NewExe(0x0200, 1), "C:\\UTIL\\VIO.EXE", 0, 1, 2},
        {"16-bit PM", "UTIL/PM.EXE", NewExe(0x0300, 1), "C:\\UTIL\\PM.EXE", 0, 3, 3},
        {"type not given", "UTIL/OLD.EXE", NewExe(0x0000, 0), "C:\\UTIL\\OLD.EXE", 0, 1, 0},
        {"Windows 3.1", "UTIL/WIN.EXE", NewExe(0x0300, 2, 3), "C:\\UTIL\\WIN.EXE", 0, 19, 4096},
        {"host program", "UTIL/HOST.EXE", HostProgram(), "C:\\UTIL\\HOST.EXE", 0, 1, 16386},
        {"lower-case extension", "UTIL/host.exe", HostProgram(), "C:\\UTIL\\host.exe", 0, 1, 16386},
        {"full-screen text only", "UTIL/FS.EXE", NewExe(0x0100, 1), "C:\\UTIL\\FS.EXE", -3, 0, 0},
        {"bound program", "UTIL/BOUND.EXE", NewExe(0x0A00, 1), "C:\\UTIL\\BOUND.EXE", -3, 0, 0},
        {"library", "UTIL/LIB.EXE", NewExe(0x8300, 1), "C:\\UTIL\\LIB.EXE", -3, 0, 0},
        {"Windows 2 real mode", "UTIL/W2.EXE", NewExe(0x0300, 2, 2), "C:\\UTIL\\W2.EXE", -3, 0, 0},
        {"not an executable", "UTIL/TEXT.EXE", Bytes{'h', 'i', '\n'}, "C:\\UTIL\\TEXT.EXE", -2, 0,
         0},
        {"command file", "UTIL/RUN.CMD", Bytes{}, "C:\\UTIL\\RUN.CMD", 0, 1, 2},
        {"batch file", "UTIL/RUN.bat", Bytes{}, "C:\\UTIL\\RUN.bat", 0, 4, 32},
        {"COM file", "UTIL/TOOL.com", Bytes{}, "C:\\UTIL\\TOOL.com", 0, 4, 32},
        {"text file", "UTIL/README.TXT", Bytes{}, "C:\\UTIL\\README.TXT", -4, 0, 0},
        {"no extension", "UTIL/README", Bytes{}, "C:\\UTIL\\README", -4, 0, 0},
        {"missing, wrong extension", nullptr, {}, "C:\\UTIL\\GONE.TXT", -1, 0, 0},
        {"missing program", nullptr, {}, "C:\\UTIL\\GONE.EXE", -1, 0, 0},
        {"directory", nullptr, {}, "C:\\UTIL", -1, 0, 0},
        {"two asterisks", nullptr, {}, "**", -1, 0, 0},
        {"asterisk and more", nullptr, {}, "*.EXE", -1, 0, 0},
        // The second part is the extension: "BAK" is not looked at, and the
        // program asked about is the name before ".EXE", which is missing.
        {"extension then more", "UTIL/SAVED.EXE.BAK", DosHeader(false), "C:\\UTIL\\SAVED.EXE.BAK",
         -2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.file != nullptr) {
            // Files stay for the rest of the loop, so a row that expects a missing file needs a
            // name no earlier row created.
            WriteFile(c.file, c.content);
        }
        // Serves twice: to compare a refused record byte for byte, and to undo an accepted one.
        EVENTDATA before = CurEventData;
        SHORT result = ValidateFile(c.path);
        EXPECT_EQ(result, c.result);
        if (c.result != 0) {
            EXPECT_EQ(std::memcmp(&CurEventData, &before, sizeof before), 0);
            continue;
        }
        // The path is kept as the user wrote it, with drive and backslashes, not as the host path
        // it stands for.
        EXPECT_STREQ(CurEventData.PathAndFile, c.path);
        EXPECT_EQ(CurEventData.ProgCat, c.progCat);
        EXPECT_EQ(CurEventData.DetectedProgType, c.detected);
        EXPECT_EQ(CurEventData.StartMin, 0u);
        EXPECT_EQ(CurEventData.CloseOnExit, 0);
        // Nothing but the path, session type and options changes.
        EXPECT_STREQ(CurEventData.Description, "Kept");
        EXPECT_EQ(CurEventData.ItemStart, 907);
        // Without this the next row would start with StartMin and CloseOnExit already 0, and a
        // missing reset would go unseen.
        CurEventData = before;
    }
}

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Programs of this system carry no program extension: any regular file the
// user may execute is one, typed by its header.
TEST_F(ProgramCheck, ExecutableFilesOfThisSystem) {
    using std::filesystem::perms;
    // Like Case, with the file's permissions added, since here the execute bit decides whether a
    // file without a program extension is looked into.
    struct HostCase {
        const char* label;
        const char* file; // created under the drive's directory, or null
        Bytes content;
        perms mode;
        const char* path;
        SHORT result;
        ULONG progCat;
        ULONG detected;
    };
    // The same host program is accepted with exec and gives -4 with plain, so the two modes
    // isolate the effect of the permission.
    const perms exec = perms::owner_all | perms::group_read | perms::group_exec;
    const perms plain = perms::owner_read | perms::owner_write;
    // Once a file is executable its first bytes decide: a DOS header gives category 4 even without
    // an extension, and a #! line counts with a space before the interpreter but gives -2 when
    // only blanks follow. The last row passes a host path with no drive.
    const HostCase cases[] = {
        {"script with an extension", "UTIL/backup.sh", Text("#!/bin/sh\necho\n"), exec,
         "C:\\UTIL\\backup.sh", 0, 1, 16386},
        {"script without an extension", "UTIL/backup", Text("#! /usr/bin/env bash\n"), exec,
         "C:\\UTIL\\backup", 0, 1, 16386},
        {"program of this system", "UTIL/host", HostProgram(), exec, "C:\\UTIL\\host", 0, 1, 16386},
        {"DOS program without extension", "UTIL/dosprog", DosHeader(false), exec,
         "C:\\UTIL\\dosprog", 0, 4, 32},
        {"script not executable", "UTIL/notes.txt", Text("#!/bin/sh\n"), plain,
         "C:\\UTIL\\notes.txt", -4, 0, 0},
        {"program not executable", "UTIL/copied", HostProgram(), plain, "C:\\UTIL\\copied", -4, 0,
         0},
        {"executable text without #! line", "UTIL/run.sh", Text("echo hi\n"), exec,
         "C:\\UTIL\\run.sh", -2, 0, 0},
        {"#! naming no interpreter", "UTIL/empty.sh", Text("#!  \necho\n"), exec,
         "C:\\UTIL\\empty.sh", -2, 0, 0},
        {"executable library", "UTIL/LIB.DLL", NewExe(0x8300, 1), exec, "C:\\UTIL\\LIB.DLL", -3, 0,
         0},
        {"directory", nullptr, {}, exec, "C:\\UTIL", -1, 0, 0},
        {"missing", nullptr, {}, exec, "C:\\UTIL\\gone.sh", -1, 0, 0},
        {"system program", nullptr, {}, exec, "/usr/bin/env", 0, 1, 16386},
    };
    for (const HostCase& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.file != nullptr) {
            WriteFile(c.file, c.content);
            // Set after writing, as the file must exist; otherwise the mode would depend on the
            // umask.
            std::filesystem::permissions(c.file, c.mode);
        }
        EVENTDATA before = CurEventData;
        EXPECT_EQ(ValidateFile(c.path), c.result);
        if (c.result != 0) {
            EXPECT_EQ(std::memcmp(&CurEventData, &before, sizeof before), 0);
            continue;
        }
        EXPECT_STREQ(CurEventData.PathAndFile, c.path);
        EXPECT_EQ(CurEventData.ProgCat, c.progCat);
        EXPECT_EQ(CurEventData.DetectedProgType, c.detected);
        EXPECT_EQ(CurEventData.StartMin, 0u);
        EXPECT_EQ(CurEventData.CloseOnExit, 0);
        CurEventData = before;
    }
}

TEST_F(ProgramCheck, DanglingLinkIsNoFile) {
    // The target is absolute because a relative one is resolved from the link's own directory:
    // UTIL/gone would mean UTIL/UTIL/gone.
    std::filesystem::create_symlink(dir_ / "UTIL" / "gone", "UTIL/link");
    EVENTDATA before = CurEventData;
    EXPECT_EQ(ValidateFile("C:\\UTIL\\link"), -1);
    EXPECT_EQ(std::memcmp(&CurEventData, &before, sizeof before), 0);

    // A link to an executable is the executable.
    WriteFile("UTIL/target", Text("#!/bin/sh\n"));
    std::filesystem::permissions("UTIL/target", std::filesystem::perms::owner_all);
    std::filesystem::create_symlink(dir_ / "UTIL" / "target", "UTIL/alias");
    EXPECT_EQ(ValidateFile("C:\\UTIL\\alias"), 0);
    EXPECT_EQ(CurEventData.DetectedProgType, 16386u);
}

// A name without a directory is the program a start finds on PATH, never a
// file of the current directory.
TEST_F(ProgramCheck, BareNamesAreLookedForOnPath) {
    std::filesystem::create_directory("bin");
    WriteFile("bin/mytool", Text("#!/bin/sh\n"));
    std::filesystem::permissions("bin/mytool", std::filesystem::perms::owner_all);
    // Executable and in the current directory, so its refusal below can only come from the lookup
    // going through PATH.
    WriteFile("elsewhere", Text("#!/bin/sh\n"));
    std::filesystem::permissions("elsewhere", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // The first entry does not exist, so the search has to go on to the second.
    setenv("PATH", ("/nonexistent:" + (dir_ / "bin").string()).c_str(), 1);

    const SHORT onPath = ValidateFile("mytool");
    // Copied before the second call, so that the two outcomes can be checked apart once PATH is
    // back.
    const EVENTDATA afterFound = CurEventData;
    const SHORT inCurrentDir = ValidateFile("elsewhere");
    setenv("PATH", oldPath.c_str(), 1);

    EXPECT_EQ(onPath, 0);
    EXPECT_STREQ(afterFound.PathAndFile, "mytool");
    EXPECT_EQ(afterFound.ProgCat, 1u);
    EXPECT_EQ(inCurrentDir, -1);
    // The refused second name left the record of the first in place.
    EXPECT_STREQ(CurEventData.PathAndFile, "mytool");
}

TEST_F(ProgramCheck, UnchangedPathIsNotLookedAtAgain) {
    // The event's file has gone, and its session choices stay.
    std::strcpy(CurEventData.PathAndFile, "C:\\UTIL\\GONE.TXT");
    EVENTDATA before = CurEventData;
    EXPECT_EQ(ValidateFile("C:\\UTIL\\GONE.TXT"), 0);
    EXPECT_EQ(std::memcmp(&CurEventData, &before, sizeof before), 0);

    CurEventData.PathAndFile[0] = 0;
    before = CurEventData;
    EXPECT_EQ(ValidateFile(""), 0);
    EXPECT_EQ(std::memcmp(&CurEventData, &before, sizeof before), 0);
    // Only the first byte was cleared above, so this makes the stored path X:\UTIL\GONE.TXT again.
    // The empty path now differs from it and is refused.
    CurEventData.PathAndFile[0] = 'X';
    EXPECT_EQ(ValidateFile(""), -1);
}

TEST_F(ProgramCheck, AsteriskIsTheCommandProcessor) {
    // Fills the field so that a "*" stored without its terminating zero would read back as
    // "*zzz...".
    std::memset(CurEventData.PathAndFile, 'z', sizeof CurEventData.PathAndFile - 1);
    EXPECT_EQ(ValidateFile("*"), 0);
    EXPECT_STREQ(CurEventData.PathAndFile, "*");
    EXPECT_EQ(CurEventData.ProgCat, 1u);
    EXPECT_EQ(CurEventData.DetectedProgType, 39321u);
    EXPECT_EQ(CurEventData.StartMin, 0u);
    EXPECT_EQ(CurEventData.CloseOnExit, 0);
}

TEST_F(ProgramCheck, PathsLongerThanTheFieldAreRefused) {
    // Existing files whose paths are 99 and 100 characters long.
    std::string dirPart = "C:\\UTIL\\" + std::string(80, 'd');
    std::filesystem::create_directory("UTIL/" + std::string(80, 'd'));
    // The 5 is the backslash and ".CMD". dirPart has 8 + 80 = 88 characters, so this name gets 6
    // letters and 88 + 1 + 6 + 4 = 99; the next gets 7 and comes to 100. A .CMD file is accepted
    // even when empty, so no content is needed.
    std::string fits = dirPart + "\\" + std::string(99 - dirPart.size() - 5, 'f') + ".CMD";
    std::string tooLong = dirPart + "\\" + std::string(100 - dirPart.size() - 5, 'f') + ".CMD";
    ASSERT_EQ(fits.size(), 99u);
    ASSERT_EQ(tooLong.size(), 100u);
    for (const std::string& p : {fits, tooLong}) {
        // Drops "C:\" and turns the backslashes round, giving the file's name relative to the
        // directory of drive C. Both files are created, so the longer path is refused for its
        // length and not for being missing.
        std::string host = p.substr(3);
        std::replace(host.begin(), host.end(), '\\', '/');
        WriteFile(host, {});
    }

    EVENTDATA before = CurEventData;
    // The refusal comes first, while the record still equals the copy. A path one character too
    // long must be refused whole, not cut to fit.
    EXPECT_EQ(ValidateFile(tooLong.c_str()), -1);
    EXPECT_EQ(std::memcmp(&CurEventData, &before, sizeof before), 0);
    EXPECT_EQ(ValidateFile(fits.c_str()), 0);
    EXPECT_EQ(std::string(CurEventData.PathAndFile), fits);
}

} // namespace
