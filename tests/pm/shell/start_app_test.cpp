// WinStartApp with real child processes: what the child gets, and the end
// notification that comes back through the loop.
#include "session_fixture.h"

#include "shell/start_record.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace shelltest;

// Starts real programs with WinStartApp and judges them by what they leave behind: a report from
// the program at selfPath(), a file written by a shell, or the end notices the fixture collects.
// Each test fills a PROGDETAILS, starts it, and then uses the returned HAPP to find the end, the
// start record or, as a process id, the child itself. Environment changes come before the start,
// so that the child sees them. Where a program has to be looked at while it runs, it blocks on a
// gate that the test opens afterwards.
class StartApp : public SessionTest {};

// Collects the "key=value" lines of a child's report; "arg" repeats.
struct Report {
    std::map<std::string, std::string> values;
    std::vector<std::string> args;
};

Report parseReport(const std::vector<std::string>& lines) {
    Report r;
    for (const std::string& line : lines) {
        // Only the first '=' splits the line, so a value may contain more of them, and "arg="
        // gives an empty argument rather than none.
        const auto eq = line.find('=');
        const std::string key = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        if (key == "arg") {
            r.args.push_back(value);
        } else {
            r.values[key] = value;
        }
    }
    return r;
}

TEST_F(StartApp, ChildGetsItsArgumentsDirectoryOwnSessionAndNothingElse) {
    const std::string report = path("report");
    ScopedEnv reportTo("TAVREL_TEST_REPORT", report);
    const std::string workDir = path("work dir");
    ASSERT_EQ(::mkdir(workDir.c_str(), 0700), 0);

    // What the starter holds must not reach the child: a descriptor without
    // close-on-exec, an ignored and a blocked signal.
    const int leaked = ::open("/dev/null", O_RDONLY);
    // Descriptors 0 to 2 are expected in the child anyway, so a leak could only be noticed on a
    // higher number.
    ASSERT_GE(leaked, 3);
    struct sigaction ignore {};
    // Ignored signals and the blocked mask both survive fork and exec, so the child has them
    // unless the start resets them.
    struct sigaction oldUsr1 {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGUSR1, &ignore, &oldUsr1);
    sigset_t usr2;
    sigset_t oldMask;
    sigemptyset(&usr2);
    sigaddset(&usr2, SIGUSR2);
    ::sigprocmask(SIG_BLOCK, &usr2, &oldMask);

    const std::string exe = selfPath();
    PROGDETAILS d =
        details(PROG_PM, exe.c_str(), "one \"two words\" 'it''s' \\\"q\\\" C:\\DIR\\ ''", hwnd_);
    d.pszStartupDir = const_cast<PSZ>(workDir.c_str());
    // The written \0 and the literal's own terminator make the two zeros that end an environment
    // block.
    d.pszEnvironment = const_cast<PSZ>("TAVREL_TEST_EXTRA=from block\0");
    const HAPP happ = WinStartApp(NULLHANDLE, &d, nullptr, nullptr, SAF_INSTALLEDCMDLINE);

    ::sigprocmask(SIG_SETMASK, &oldMask, nullptr);
    ::sigaction(SIGUSR1, &oldUsr1, nullptr);
    ::close(leaked);

    // Checked only once the mask, the signal action and the descriptor are restored: a failed
    // ASSERT leaves the test at once and would pass the changes on to later tests.
    ASSERT_NE(happ, 0u) << std::hex << WinGetLastError(hab_);
    ASSERT_TRUE(waitForEnd(happ));
    const Report r = parseReport(readLines(report));
    EXPECT_EQ(r.values.at("own_session"), "1");
    EXPECT_EQ(r.values.at("fds"), "0,1,2,");
    EXPECT_EQ(r.values.at("cwd"), workDir);
    EXPECT_EQ(r.values.at("usr1_ignored"), "0");
    EXPECT_EQ(r.values.at("usr2_blocked"), "0");
    EXPECT_EQ(r.values.at("extra"), "from block");
    EXPECT_EQ(r.args,
              (std::vector<std::string>{exe, "one", "two words", "its", "\"q\"", "C:\\DIR\\", ""}));
}

TEST_F(StartApp, EachEndReachesItsWindowWithItsHandleOnceAndLeavesNoZombie) {
    const HWND other = makeWindow();
    const std::string gate = makeGate("gate");
    PROGDETAILS waiting = details(PROG_PM, "/bin/sh", nullptr, hwnd_);
    // With sh -c the first word after the script becomes $0, so the gate's path needs no quoting
    // inside the script. The read blocks until the gate is opened.
    const std::string params = "-c 'read line < \"$0\"' '" + gate + "'";
    waiting.pszParameters = const_cast<PSZ>(params.c_str());
    PROGDETAILS quick = details(PROG_PM, "/bin/sh", "-c 'exit 7'", NULLHANDLE);

    const HAPP first = WinStartApp(NULLHANDLE, &waiting, nullptr, nullptr, SAF_INSTALLEDCMDLINE);
    // The notification window comes from the first argument when it is given.
    const HAPP second = WinStartApp(other, &quick, nullptr, nullptr, SAF_INSTALLEDCMDLINE);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);

    // The program started second ends first, so an end credited to the wrong start would show up
    // here.
    ASSERT_TRUE(waitForEnd(second));
    EXPECT_TRUE(endsOf(first).empty()) << "reported before the program ended";
    EXPECT_TRUE(processGone(static_cast<pid_t>(second)));

    openGate(gate);
    ASSERT_TRUE(waitForEnd(first));
    waitFor([] { return false; }, std::chrono::milliseconds(100)); // let any stray post arrive

    const auto firstEnds = endsOf(first);
    const auto secondEnds = endsOf(second);
    ASSERT_EQ(firstEnds.size(), 1u);
    ASSERT_EQ(secondEnds.size(), 1u);
    // The first start passed no window as its first argument, so the one in its details is used.
    EXPECT_EQ(firstEnds[0].hwnd, hwnd_);
    EXPECT_EQ(secondEnds[0].hwnd, other);
    EXPECT_EQ(firstEnds[0].mp2, 0u);
    // The records are still found after the end, now marked as ended.
    for (HAPP happ : {first, second}) {
        EXPECT_FALSE(isOurZombie(static_cast<pid_t>(happ)));
        EXPECT_TRUE(processGone(static_cast<pid_t>(happ)));
        EXPECT_TRUE(pm::shell::startRecord(happ)->ended);
    }
}

TEST_F(StartApp, CommandProcessorRunsWithTheParametersWhenNoProgramIsNamed) {
    const std::string report = path("report");
    ScopedEnv reportTo("TAVREL_TEST_REPORT", report);
    const std::string exe = selfPath();
    ScopedEnv shell("SHELL", exe);
    // A null name and an empty one mean the same. The old report is removed each round, so the
    // second cannot pass on the first one's output.
    for (const char* empty : {static_cast<const char*>(nullptr), ""}) {
        ::unlink(report.c_str());
        PROGDETAILS d = details(PROG_PM, empty, "-x \"a b\"", hwnd_);
        const HAPP happ = WinStartApp(NULLHANDLE, &d, nullptr, nullptr, SAF_INSTALLEDCMDLINE);
        ASSERT_NE(happ, 0u);
        ASSERT_TRUE(waitForEnd(happ));
        EXPECT_EQ(parseReport(readLines(report)).args,
                  (std::vector<std::string>{exe, "-x", "a b"}));
    }
}

TEST_F(StartApp, ScriptWithoutExecutePermissionRunsThroughTheCommandProcessor) {
    const std::string out = path("out");
    const std::string script = path("RUN.CMD");
    { std::ofstream(script) << "printf '%s|' \"$@\" > '" << out << "'\n"; }
    // The stream created the script without an execute bit, so it can only run by being handed to
    // this shell.
    ScopedEnv shell("SHELL", "/bin/sh");
    PROGDETAILS d = details(PROG_PM, script.c_str(), "x 'y z'", hwnd_);
    const HAPP happ = WinStartApp(NULLHANDLE, &d, nullptr, nullptr, SAF_INSTALLEDCMDLINE);
    ASSERT_NE(happ, 0u) << std::hex << WinGetLastError(hab_);
    ASSERT_TRUE(waitForEnd(happ));
    // printf repeats its format for each argument, so "y z" between two bars shows that it arrived
    // as one word.
    EXPECT_EQ(readFile(out), "x|y z|");
}

TEST_F(StartApp, ProgramOutlivesTheProcessThatStartedIt) {
    const std::string gate = makeGate("gate");
    const std::string done = path("done");
    const std::string handleFile = path("handle");
    const std::string params =
        "-c 'read line < \"$0\"; echo finished > \"$1\"' '" + gate + "' '" + done + "'";
    // The starter is a separate process, so that it can end while the program it started is still
    // waiting at the gate.
    const pid_t starter = ::fork();
    ASSERT_GE(starter, 0);
    if (starter == 0) {
        PROGDETAILS d = details(PROG_PM, "/bin/sh", params.c_str(), hwnd_);
        const HAPP happ = WinStartApp(NULLHANDLE, &d, nullptr, nullptr, SAF_INSTALLEDCMDLINE);
        // The temporary stream is closed at the end of this statement; _Exit would not flush it.
        std::ofstream(handleFile) << happ << '\n';
        std::_Exit(happ != 0 ? 0 : 1); // ends without any clean-up of its sessions
    }
    int status = 0;
    ASSERT_EQ(::waitpid(starter, &status, 0), starter);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The starter has been waited for, so the file is complete; the handle in it is the program's
    // process id.
    const pid_t program = std::stoi(readFile(handleFile));

    EXPECT_FALSE(processGone(program)) << "the program ended with its starter";
    // A session leader's session id is its own process id.
    EXPECT_EQ(::getsid(program), program);
    openGate(gate);
    // The program is not a child of this process, so the file it writes last is what shows that it
    // ran on to its end.
    ASSERT_TRUE(waitFor([&] { return readFile(done) == "finished\n"; }));
}

TEST_F(StartApp, MinimisedStartAndSwitchAreRecorded) {
    PROGDETAILS d = details(PROG_PM, "/bin/true", nullptr, hwnd_);
    d.swpInitial.fl = SWP_ACTIVATE | SWP_MINIMIZE;
    const HAPP happ = WinStartApp(NULLHANDLE, &d, nullptr, nullptr, SAF_INSTALLEDCMDLINE);
    ASSERT_NE(happ, 0u);
    EXPECT_EQ(WinSwitchToProgram(happ), TRUE);
    // The pointer is used again after the program has ended, so the record must stay in place
    // until then.
    const pm::shell::StartRecord* record = pm::shell::startRecord(happ);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->minimized);
    // SWP_ACTIVATE (0x80) and SWP_MINIMIZE (0x400) together: the flags are recorded unchanged.
    EXPECT_EQ(record->swpFlags, 0x480u);
    EXPECT_EQ(record->switchRequests, 1);
    EXPECT_EQ(record->title, "Test Session");
    ASSERT_TRUE(waitForEnd(happ));
    EXPECT_EQ(WinSwitchToProgram(happ), FALSE) << "the program has ended";
    // The refused request is counted too, which takes the count from 1 to 2.
    EXPECT_EQ(record->switchRequests, 2);
}

} // namespace
