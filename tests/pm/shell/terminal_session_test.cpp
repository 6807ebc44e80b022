// Text sessions run in a terminal. The terminal here is a recorder script
// set through TAVREL_TERMINAL; the end reported must be the program's, even
// when the terminal's launcher returns at once or fails.
#include "session_fixture.h"

#include "shell/start_record.h"

#include <algorithm>
#include <fstream>

namespace {

using namespace shelltest;

class TerminalSession : public SessionTest {
  protected:
    // Records its arguments one per line, then does `then` with "$@" set to
    // the command after -e.
    std::string terminal(const std::string& name, const std::string& then) const {
        return writeScript(name, "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                     path("terminal-args") +
                                     "'\n"
                                     "while [ \"$1\" != -e ]; do shift; done; shift\n" +
                                     then);
    }
    std::vector<std::string> terminalArgs() const { return readLines(path("terminal-args")); }
    static bool contains(const std::vector<std::string>& words, const std::string& w) {
        return std::find(words.begin(), words.end(), w) != words.end();
    }
};

TEST_F(TerminalSession, TerminalGetsTitleAndProgramAndTheProgramEndIsReported) {
    ScopedEnv term("TAVREL_TERMINAL", terminal("term", "exec \"$@\"\n"));
    const std::string out = path("out");
    const std::string params = "-c 'echo ran \"$0\" > \"$1\"' 'x y' '" + out + "'";
    PROGDETAILS d = details(PROG_WINDOWABLEVIO, "/bin/sh", params.c_str(), hwnd_);
    d.pszTitle = const_cast<PSZ>("My Text Session");
    const HAPP happ = WinStartApp(NULLHANDLE, &d, nullptr, nullptr, SAF_INSTALLEDCMDLINE);
    ASSERT_NE(happ, 0u) << std::hex << WinGetLastError(hab_);
    ASSERT_TRUE(waitForEnd(happ));

    EXPECT_EQ(readFile(out), "ran x y\n");
    const auto args = terminalArgs();
    ASSERT_GE(args.size(), 4u);
    EXPECT_EQ(args[0], "-T");
    EXPECT_EQ(args[1], "My Text Session");
    EXPECT_EQ(args[2], "-e");
    EXPECT_FALSE(contains(args, "-maximized")) << "only for xterm itself";
    // The program and its parameters come last, as separate words.
    const std::vector<std::string> tail(args.end() - 5, args.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"/bin/sh", "-c", "echo ran \"$0\" > \"$1\"", "x y", out}));
    EXPECT_EQ(endsOf(happ).size(), 1u);
}

TEST_F(TerminalSession, LauncherThatReturnsAtOnceDoesNotEndTheSession) {
    // Like a terminal that hands the command to a server and exits.
    ScopedEnv term("TAVREL_TERMINAL",
                   terminal("term", "(\"$@\") </dev/null >/dev/null 2>&1 &\nexit 0\n"));
    const std::string gate = makeGate("gate");
    const std::string params = "-c 'read line < \"$0\"' '" + gate + "'";
    PROGDETAILS d = details(PROG_WINDOWABLEVIO, "/bin/sh", params.c_str(), hwnd_);
    const HAPP happ = WinStartApp(NULLHANDLE, &d, nullptr, nullptr, SAF_INSTALLEDCMDLINE);
    ASSERT_NE(happ, 0u) << std::hex << WinGetLastError(hab_);

    // The launcher is gone and reaped, the program still waits at its gate.
    ASSERT_TRUE(waitFor([&] { return processGone(static_cast<pid_t>(happ)); }));
    waitFor([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(endsOf(happ).empty()) << "the launcher's end was taken for the program's";

    openGate(gate);
    ASSERT_TRUE(waitForEnd(happ));
    EXPECT_EQ(endsOf(happ).size(), 1u);
}

TEST_F(TerminalSession, TerminalThatFailsBeforeTheProgramRunsEndsTheSession) {
    ScopedEnv term("TAVREL_TERMINAL", terminal("term", "exit 1\n"));
    const std::string out = path("out");
    const std::string params = "-c 'echo ran > \"$0\"' '" + out + "'";
    PROGDETAILS d = details(PROG_FULLSCREEN, "/bin/sh", params.c_str(), hwnd_);
    const HAPP happ = WinStartApp(NULLHANDLE, &d, nullptr, nullptr, SAF_INSTALLEDCMDLINE);
    ASSERT_NE(happ, 0u);
    ASSERT_TRUE(waitForEnd(happ));
    EXPECT_EQ(readFile(out), "") << "the program never ran";
}

TEST_F(TerminalSession, XtermIsMaximisedForFullScreenAndIconicWhenMinimised) {
    // The recorder is named xterm, so it is called with xterm's own options.
    ScopedEnv term("TAVREL_TERMINAL", terminal("xterm", "exec \"$@\"\n"));
    ScopedEnv shell("SHELL", "/bin/sh");
    PROGDETAILS d = details(PROG_FULLSCREEN, nullptr, "-c 'exit 0'", hwnd_);
    d.swpInitial.fl = SWP_ACTIVATE | SWP_MINIMIZE;
    const HAPP happ = WinStartApp(NULLHANDLE, &d, nullptr, nullptr, SAF_INSTALLEDCMDLINE);
    ASSERT_NE(happ, 0u);
    ASSERT_TRUE(waitForEnd(happ));
    const auto args = terminalArgs();
    EXPECT_TRUE(contains(args, "-maximized"));
    EXPECT_TRUE(contains(args, "-iconic"));
    // "*": the command processor runs in the terminal with the parameters.
    const std::vector<std::string> tail(args.end() - 3, args.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"/bin/sh", "-c", "exit 0"}));
    EXPECT_TRUE(pm::shell::startRecord(happ)->minimized);
}

TEST_F(TerminalSession, DefaultCategoryOfAPlainProgramIsATextWindow) {
    // Named without a directory: found on PATH first, then judged by its file.
    ScopedEnv term("TAVREL_TERMINAL", terminal("term", "exec \"$@\"\n"));
    PROGDETAILS d = details(PROG_DEFAULT, "true", nullptr, hwnd_);
    const HAPP happ = WinStartApp(NULLHANDLE, &d, nullptr, nullptr, SAF_INSTALLEDCMDLINE);
    ASSERT_NE(happ, 0u) << std::hex << WinGetLastError(hab_);
    ASSERT_TRUE(waitForEnd(happ));
    EXPECT_EQ(pm::shell::startRecord(happ)->category, PROG_WINDOWABLEVIO);
    const std::string program = terminalArgs().back();
    EXPECT_TRUE(program.starts_with("/") && program.ends_with("/true")) << program;
}

} // namespace

namespace {

using namespace shelltest;

struct EmulatorCase {
    const char* variable;
    PROGCATEGORY category;
    const char* file;
    // "@" stands for the program's path, "Z:@" for it as Wine's Windows path.
    std::vector<std::string> expectedAfterHelper;
};

class EmulatorSession : public SessionTest, public ::testing::WithParamInterface<EmulatorCase> {};

// The helper is the session: its end is the program's end.
TEST_P(EmulatorSession, HelperRunsTheProgramFileWithTheParameters) {
    const EmulatorCase& c = GetParam();
    const std::string args = path("helper-args");
    ScopedEnv helper(c.variable, writeScript("helper", "printf '%s\\n' \"$@\" > '" + args + "'\n"));
    const std::string program = path(c.file);
    std::ofstream(program) << "not for this system\n"; // an emulator needs no execute bit
    PROGDETAILS d = details(c.category, program.c_str(), "/X \"a b\"", hwnd_);
    const HAPP happ = WinStartApp(NULLHANDLE, &d, nullptr, nullptr, SAF_INSTALLEDCMDLINE);
    ASSERT_NE(happ, 0u) << std::hex << WinGetLastError(hab_);
    ASSERT_TRUE(waitForEnd(happ));
    std::vector<std::string> expected;
    std::string windowsPath = "Z:" + program;
    std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
    for (const std::string& w : c.expectedAfterHelper) {
        expected.push_back(w == "@" ? program : w == "Z:@" ? windowsPath : w);
    }
    EXPECT_EQ(readLines(args), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Helpers, EmulatorSession,
    ::testing::Values(EmulatorCase{"TAVREL_DOS", PROG_WINDOWEDVDM, "GAME.EXE", {"@", "/X", "a b"}},
                      EmulatorCase{"TAVREL_DOS", PROG_VDM, "RUN.BAT", {"@", "/X", "a b"}},
                      EmulatorCase{"TAVREL_WINOS2", PROG_31_ENH, "CALC.EXE", {"@", "/X", "a b"}},
                      EmulatorCase{"TAVREL_WINOS2",
                                   PROG_31_STDSEAMLESSVDM,
                                   "GO.BAT",
                                   {"cmd", "/c", "Z:@", "/X", "a b"}}));

} // namespace
