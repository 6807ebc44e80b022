// Starts that cannot happen: WinStartApp gives 0 at once, WinGetLastError the
// reason, and no end is ever reported.
#include "session_fixture.h"

#include <fstream>
#include <sys/stat.h>

namespace {

using namespace shelltest;

// Runs WinStartApp on a table of starts that must fail and checks that each gives 0, leaves the
// expected STARTERR code and is followed by no end notice. A row holds the category, program,
// parameters and startup directory; the fixture makes the files that the "@" paths point to, and
// the test sets the terminal, helper and drive variables alike for every row. A second fixture
// covers a details record that is itself missing or of the wrong length.
struct FailureCase {
    const char* name;
    PROGCATEGORY category;
    std::string executable; // "@/x" is a path inside the scratch directory
    std::string parameters;
    std::string directory;
    ERRORID expected;
};

// SessionTest is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StartFailure : public SessionTest, public ::testing::WithParamInterface<FailureCase> {
  protected:
    // Done while the test runs, because the table is built before any scratch directory exists:
    // "@/gone" becomes dir_ followed by "/gone".
    std::string resolve(const std::string& s) const {
        return s.starts_with("@") ? dir_ + s.substr(1) : s;
    }
    void makeFiles() const {
        std::ofstream(path("plain.exe")) << "data\n"; // not executable
        // This one gets the execute bit, so permission is no obstacle and only its content can be
        // the reason for the failure.
        std::ofstream(path("garbage")) << "\x01\x02 not a program\n";
        ::chmod(path("garbage").c_str(), 0755);
        ::mkdir(path("adir").c_str(), 0755);
    }
};

TEST_P(StartFailure, GivesZeroAndTheReason) {
    makeFiles();
    // The terminal is missing for every row, yet the rows with a bad program expect the program's
    // error: the program is judged before the terminal.
    ScopedEnv terminal("TAVREL_TERMINAL", "/nonexistent/terminal");
    ScopedEnv dos("TAVREL_DOS", "'dosbox");
    ScopedEnv driveD("TAVREL_DRIVE_D", "");
    const FailureCase& c = GetParam();
    // The details only point into these strings, so both must live until the start has returned.
    const std::string exe = resolve(c.executable);
    const std::string dir = resolve(c.directory);
    PROGDETAILS d =
        details(c.category, exe.empty() ? nullptr : exe.c_str(), c.parameters.c_str(), hwnd_);
    d.pszStartupDir = const_cast<PSZ>(dir.c_str());
    WinGetLastError(hab_); // start from a clean slate

    EXPECT_EQ(WinStartApp(NULLHANDLE, &d, nullptr, nullptr, SAF_INSTALLEDCMDLINE), 0u);
    EXPECT_EQ(WinGetLastError(hab_), c.expected) << std::hex << c.expected;
    // The condition is never true, so this waits the full 50 ms and gives a wrongly sent notice
    // time to arrive.
    waitFor([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(endNotices().empty());
}

// GoogleTest finds this by its name and prints the case's name instead of its raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

// The name becomes part of the test's name, so it must be unique in the table and use only letters
// and digits.
std::string caseName(const ::testing::TestParamInfo<FailureCase>& c) {
    return c.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, StartFailure,
    ::testing::Values(
        FailureCase{"MissingProgram", PROG_PM, "@/missing", "", "", STARTERR_FILE_NOT_FOUND},
        FailureCase{"NotOnPath", PROG_PM, "no-such-command-here", "", "", STARTERR_FILE_NOT_FOUND},
        FailureCase{"NotExecutable", PROG_PM, "@/plain.exe", "", "", STARTERR_ACCESS_DENIED},
        FailureCase{"Directory", PROG_PM, "@/adir", "", "", STARTERR_ACCESS_DENIED},
        FailureCase{"NotAProgram", PROG_PM, "@/garbage", "", "", STARTERR_BAD_EXE_FORMAT},
        FailureCase{"MissingStartupDirectory", PROG_PM, "/bin/true", "", "@/gone",
                    STARTERR_PATH_NOT_FOUND},
        FailureCase{"StartupDirectoryIsAFile", PROG_PM, "/bin/true", "", "@/plain.exe",
                    STARTERR_PATH_NOT_FOUND},
        FailureCase{"UnbalancedQuote", PROG_PM, "/bin/true", "a \"b", "",
                    STARTERR_UNBALANCED_QUOTE},
        FailureCase{"UnmappedDrive", PROG_PM, "D:\\APPS\\X.EXE", "", "", STARTERR_INVALID_DRIVE},
        FailureCase{"UnknownCategory", 9, "/bin/true", "", "", STARTERR_INVALID_PARAMETER},
        FailureCase{"TerminalMissing", PROG_WINDOWABLEVIO, "/bin/true", "", "",
                    STARTERR_SESSION_PROGRAM},
        FailureCase{"TerminalProgramMissing", PROG_FULLSCREEN, "@/missing", "", "",
                    STARTERR_FILE_NOT_FOUND},
        FailureCase{"TerminalProgramNotExecutable", PROG_WINDOWABLEVIO, "@/plain.exe", "", "",
                    STARTERR_ACCESS_DENIED},
        FailureCase{"HelperVariableOpenQuote", PROG_WINDOWEDVDM, "@/plain.exe", "", "",
                    STARTERR_SESSION_PROGRAM}),
    caseName);

class StartRecordChecks : public SessionTest {};

TEST_F(StartRecordChecks, RefusesAMissingOrMisSizedRecord) {
    PROGDETAILS d = details(PROG_PM, "/bin/true", "", hwnd_);
    d.Length = 72; // the size of the record on the 32-bit system
    EXPECT_EQ(WinStartApp(NULLHANDLE, &d, nullptr, nullptr, SAF_INSTALLEDCMDLINE), 0u);
    EXPECT_EQ(WinGetLastError(hab_), STARTERR_INVALID_PARAMETER);
    // A valid window does not make up for missing details. The error was read just before, so this
    // call has to set it anew.
    EXPECT_EQ(WinStartApp(hwnd_, nullptr, nullptr, nullptr, SAF_INSTALLEDCMDLINE), 0u);
    EXPECT_EQ(WinGetLastError(hab_), STARTERR_INVALID_PARAMETER);
}

} // namespace
