// Where a started program's output goes and how its end is told: real child
// processes writing to the files the capture names, the tail of such a file
// read back, and the run-log folder of the current folder.
#include "session_fixture.h"

#include "pm/run_log.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace shelltest;
namespace fs = std::filesystem;
using Kind = pm::OutputDestination::Kind;

// Adds the capture setting to the session fixture. That setting is held outside the fixture, so it
// is cleared in TearDown too, where it is reached even when an assertion ends a test early.
class OutputCapture : public SessionTest {
  protected:
    void TearDown() override {
        pm::clearOutputCapture();
        SessionTest::TearDown();
    }
    // Starts a program with the fixture's window as the one to notify and returns only after its
    // end notice has come or the wait has run out, so callers can read the output file and the end
    // record at once. The checks are EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    HAPP start(PROGCATEGORY category, PCSZ program, PCSZ parameters) {
        PROGDETAILS d = details(category, program, parameters, hwnd_);
        const HAPP happ = WinStartApp(NULLHANDLE, &d, nullptr, nullptr, SAF_INSTALLEDCMDLINE);
        EXPECT_NE(happ, 0u) << std::hex << WinGetLastError(hab_);
        EXPECT_TRUE(waitForEnd(happ));
        return happ;
    }
};

TEST_F(OutputCapture, OutputAndErrorGoToTheFileMadeAfreshAndTheEndIsTold) {
    struct Case {
        const char* script;
        const char* output;
        pm::ProgramEnd::Kind end;
        int status;
        const char* signal;
    };
    // In the first case both streams land in one file in the order written, and status is the exit
    // code 7. In the others $$ is the shell's own process id, so the shell kills itself and status
    // holds the signal number. The core limit of 0 keeps the SEGV case from leaving a core file.
    const Case cases[] = {
        {"-c 'echo out; echo err >&2; exit 7'", "out\nerr\n", pm::ProgramEnd::Kind::Exited, 7, ""},
        {"-c 'echo last words; kill -TERM $$'", "last words\n", pm::ProgramEnd::Kind::Killed,
         SIGTERM, "SIGTERM"},
        {"-c 'ulimit -c 0; kill -SEGV $$'", "", pm::ProgramEnd::Kind::Killed, SIGSEGV, "SIGSEGV"},
    };
    // Its folders are made as needed; an old file of that name is replaced.
    const std::string file = path("state/list/RUN.1.out");
    fs::create_directories(path("state/list"));
    std::ofstream(file) << "the last run's output, longer than this run's\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        fs::remove_all(path("state"));
        pm::setOutputCapture("Test Session", file);
        // Clock readings before the start and after the end bracket endMs, so its value can be
        // checked without knowing how long the child ran.
        const long long before = pm::wallClockMs();
        const HAPP happ = start(PROG_PM, "/bin/sh", c.script);
        pm::clearOutputCapture();
        EXPECT_EQ(readFile(file), c.output);
        // The capture has already been cleared, yet the record must still name the file: the
        // destination is kept with each start and not looked up later.
        const auto started = pm::startedProgram(happ);
        ASSERT_TRUE(started.has_value());
        EXPECT_EQ(started->output.kind, Kind::File);
        EXPECT_EQ(started->output.name, file);
        ASSERT_TRUE(started->end.has_value());
        EXPECT_EQ(started->end->kind, c.end);
        EXPECT_EQ(started->end->status, c.status);
        EXPECT_EQ(started->end->signalName, c.signal);
        EXPECT_GE(started->end->endMs, before);
        EXPECT_LE(started->end->endMs, pm::wallClockMs());
    }
}

TEST_F(OutputCapture, WithoutACaptureTheOutputIsOursAndNothingIsWritten) {
    const std::string file = path("RUN.1.out");
    pm::setOutputCapture("Test Session", file);
    // Clearing right after setting must undo it fully: the start below makes no file and is
    // recorded as Shared.
    pm::clearOutputCapture();
    const HAPP happ = start(PROG_PM, "/bin/sh", "-c 'exit 0'");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(pm::startedProgram(happ)->output.kind, Kind::Shared);
    EXPECT_FALSE(pm::startedProgram(12345678).has_value()) << "a handle never returned";
}

TEST_F(OutputCapture, AProgramInATerminalKeepsItsTerminalAndItsEndHasNoStatus) {
    // The script plays the terminal: it drops words until it meets -e, drops that too, and runs
    // the rest with output sent to terminal-screen. Called as "term -T Title -e /bin/sh -c ...",
    // it runs "/bin/sh -c ...".
    ScopedEnv term("TAVREL_TERMINAL",
                   writeScript("term", "while [ \"$1\" != -e ]; do shift; done; shift\n"
                                       "exec \"$@\" > '" +
                                           path("terminal-screen") + "'\n"));
    const std::string file = path("RUN.1.out");
    // A capture is in force here, but a text session must leave it unused, so the file never
    // appears.
    pm::setOutputCapture("Test Session", file);
    const HAPP happ = start(PROG_WINDOWABLEVIO, "/bin/sh", "-c 'echo on the screen; exit 3'");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(readFile(path("terminal-screen")), "on the screen\n");
    const auto started = pm::startedProgram(happ);
    EXPECT_EQ(started->output.kind, Kind::Shared);
    ASSERT_TRUE(started->end.has_value());
    // The child exits with 3, but that status is not passed on: the end is known to have happened
    // and its kind is Unknown.
    EXPECT_EQ(started->end->kind, pm::ProgramEnd::Kind::Unknown);
}

TEST(OutputTail, TheLastLinesOfAFileComeBackOldestFirst) {
    // The process id in the name keeps test runs at the same time from sharing a file.
    const std::string file =
        fs::temp_directory_path() / ("tavrel-tail-" + std::to_string(::getpid()));
    const std::string longLine(1000, 'x');
    struct Case {
        std::string text;
        std::size_t count;
        std::vector<std::string> lines;
    };
    std::string big;
    for (int i = 0; i < 200; ++i) {
        big += std::to_string(i) + longLine + "\n";
    }
    const std::vector<Case> cases = {
        {"one\ntwo\nthree\n", 5, {"one", "two", "three"}},
        {"one\ntwo\nthree\n", 2, {"two", "three"}},
        {"no end of line", 3, {"no end of line"}},
        {"", 3, {}},
        // Only the end of a big file is read; its lines are whole.
        {big, 3, {"197" + longLine, "198" + longLine, "199" + longLine}},
        {big, 100, {}},
    };
    for (const Case& c : cases) {
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before it is read back.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        const auto lines = pm::lastOutputLines({Kind::File, file, 0}, c.count);
        // The count 100 marks the case whose empty line list is not compared. 65536 / 1004 gives
        // about 65 lines, all from the three-digit range, so each must be 1003 characters long; a
        // first line cut by the read limit would be shorter.
        if (c.count == 100) {
            // 64 KiB of 1004-byte lines: fewer than asked, each one whole.
            ASSERT_FALSE(lines.empty());
            EXPECT_LT(lines.size(), 100u);
            for (const std::string& line : lines) {
                EXPECT_EQ(line.size(), longLine.size() + std::to_string(199).size());
            }
            EXPECT_EQ(lines.back(), "199" + longLine);
        } else {
            EXPECT_EQ(lines, c.lines) << c.text.substr(0, 40);
        }
    }
    fs::remove(file);
    EXPECT_TRUE(pm::lastOutputLines({Kind::File, file, 0}, 3).empty()) << "a missing file";
    EXPECT_TRUE(pm::lastOutputLines({Kind::Shared, "", 0}, 3).empty());
}

TEST(RunLogFolder, EachFolderHasItsOwnUnderTheStateFolder) {
    // The current folder belongs to the whole process, so it is saved here and put back before the
    // checks.
    const fs::path home = fs::current_path();
    const fs::path base =
        fs::temp_directory_path() / ("tavrel-runlog-" + std::to_string(::getpid()));
    // These two paths would get the same name if slashes simply became dashes. The dash inside a
    // folder name is therefore written as \x2d, its character code, and the names end in -a\x2db
    // and -a-b.
    fs::create_directories(base / "a-b");
    fs::create_directories(base / "a" / "b");
    ScopedEnv state("XDG_STATE_HOME", (base / "state").string());
    fs::current_path(base / "a-b");
    const std::string dashed = pm::runLogFolder(true);
    fs::current_path(base / "a" / "b");
    const std::string nested = pm::runLogFolder(false);
    fs::current_path(home);
    EXPECT_NE(dashed, nested);
    EXPECT_TRUE(dashed.starts_with((base / "state" / "tavrel").string() + "/")) << dashed;
    EXPECT_TRUE(fs::is_directory(dashed)) << "made on request";
    EXPECT_FALSE(fs::exists(nested)) << "not made when not asked";
    EXPECT_EQ(nested.substr(nested.rfind('/') + 1).find('/'), std::string::npos);
    EXPECT_TRUE(nested.ends_with("-a-b")) << nested;
    EXPECT_TRUE(dashed.ends_with("-a\\x2db")) << dashed;

    // A state folder that is not absolute is not used.
    ScopedEnv relative("XDG_STATE_HOME", "relative/state");
    // Two guards now hold XDG_STATE_HOME. They are destroyed in reverse order, so the inner one
    // puts back the value set by the outer, which then puts back the original. HOME points into
    // the scratch folder so that the fallback path stays there as well.
    ScopedEnv homeVariable("HOME", base.string());
    fs::current_path(base / "a-b");
    EXPECT_TRUE(pm::runLogFolder(false).starts_with((base / ".local/state/tavrel/").string()));
    // The test steps out of the scratch folder before deleting it; otherwise the process would be
    // left in a folder that no longer exists.
    fs::current_path(home);
    fs::remove_all(base);
}

} // namespace
