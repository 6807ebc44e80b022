/*
 * Compares the exact word lists that sessionCommand builds from a request and a set of helper
 * programs. The small builders below make requests with fixed title, notifier and directory, and
 * put together the expected words, so each table row shows only what is special to its category.
 * Two further tests cover helpers other than the usual ones and the mapping from category number
 * to session kind.
 */
#include "shell/session_command.h"

#include <gtest/gtest.h>

namespace {

using namespace pm::shell;
using Words = std::vector<std::string>;

// The helper names matter: xterm and dosbox get their own switches, while the other helpers tried
// further down get fewer.
SessionHelpers helpers() {
    SessionHelpers h;
    h.terminal = {"xterm"};
    h.dos = {"dosbox"};
    h.winos2 = {"wine"};
    h.commandProcessor = "/bin/bash";
    return h;
}

SessionRequest request(PROGCATEGORY category, std::optional<std::string> program,
                       Words arguments = {}) {
    SessionRequest r;
    r.category = category;
    r.title = "My Title";
    r.program = std::move(program);
    r.arguments = std::move(arguments);
    // Every request carries the notifier, but it shows up only in the expected words of terminal
    // sessions, through wrapped().
    r.endNotifier = "/run/fifo";
    // A directory is set only when there is no program. DOS rows with a program therefore prove
    // that the mounted folder comes from the program's path: /d for /d/GAME.EXE, but /work for the
    // bare prompt.
    r.directory = r.program ? "" : "/work";
    return r;
}

// The words a terminal runs after -e. With sh -c, the word after the script becomes $0, so the
// script sees /run/fifo as $1 and the program with its arguments from $2 on.
Words wrapped(Words program) {
    Words w{"-e", "/bin/sh", "-c", terminalWrapperScript, "tavrel-session", "/run/fifo"};
    w.insert(w.end(), program.begin(), program.end());
    return w;
}

Words concat(Words a, const Words& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct CommandCase {
    const char* name;
    SessionRequest request;
    Words expected;
};

class SessionCommands : public ::testing::TestWithParam<CommandCase> {};

// GoogleTest adds this to the test's name, so each name in the table must be unique and made of
// letters, digits or underscores.
std::string caseName(const ::testing::TestParamInfo<CommandCase>& c) {
    return c.param.name;
}

TEST_P(SessionCommands, RunsTheProgramAsItsCategorySays) {
    const SessionCommand command = sessionCommand(GetParam().request, helpers());
    EXPECT_EQ(command.error, 0U);
    EXPECT_EQ(command.words, GetParam().expected);
}

SessionRequest script(SessionRequest r) {
    r.script = true;
    return r;
}
SessionRequest minimized(SessionRequest r) {
    r.minimized = true;
    return r;
}

// For DOS the program's folder becomes drive C, so /d/GAME.EXE runs as C:\GAME.EXE and EXIT closes
// the emulator afterwards. A batch file needs CALL, or control would not come back to reach EXIT.
// The bare prompt has no EXIT, as it is meant to stay open. The Windows batch file goes through
// cmd with its path on Z:, which stands for the root folder.
INSTANTIATE_TEST_SUITE_P(
    Categories, SessionCommands,
    ::testing::Values(
        CommandCase{"PmProgramItself",
                    request(PROG_PM, "/usr/bin/gedit", {"a b", "c"}),
                    {"/usr/bin/gedit", "a b", "c"}},
        CommandCase{"PmCommandProcessorTakesTheParameters",
                    request(PROG_PM, std::nullopt, {"-c", "echo hi"}),
                    {"/bin/bash", "-c", "echo hi"}},
        CommandCase{"PmScriptThroughCommandProcessor",
                    script(request(PROG_PM, "/x/RUN.CMD", {"p"})),
                    {"/bin/bash", "/x/RUN.CMD", "p"}},
        CommandCase{"WindowedTextInTerminal", request(PROG_WINDOWABLEVIO, "/bin/top", {"-d", "1"}),
                    concat({"xterm", "-T", "My Title"}, wrapped({"/bin/top", "-d", "1"}))},
        CommandCase{"FullScreenTextMaximised", request(PROG_FULLSCREEN, "/bin/top"),
                    concat({"xterm", "-T", "My Title", "-maximized"}, wrapped({"/bin/top"}))},
        CommandCase{"MinimisedTextIconic", minimized(request(PROG_WINDOWABLEVIO, "/bin/top")),
                    concat({"xterm", "-T", "My Title", "-iconic"}, wrapped({"/bin/top"}))},
        CommandCase{"TextCommandProcessor", request(PROG_WINDOWABLEVIO, std::nullopt, {"-l"}),
                    concat({"xterm", "-T", "My Title"}, wrapped({"/bin/bash", "-l"}))},
        CommandCase{"TextScript", script(request(PROG_WINDOWABLEVIO, "/x/GO.CMD")),
                    concat({"xterm", "-T", "My Title"}, wrapped({"/bin/bash", "/x/GO.CMD"}))},
        CommandCase{"DosWindowInItsOwnFolder",
                    request(PROG_WINDOWEDVDM, "/d/GAME.EXE", {"/X"}),
                    {"dosbox", "-noautoexec", "-c", "MOUNT C \"/d\"", "-c", "C:", "-c",
                     "C:\\GAME.EXE /X", "-c", "EXIT"}},
        CommandCase{"DosFullScreen",
                    request(PROG_VDM, "/d/GAME.EXE"),
                    {"dosbox", "-noautoexec", "-fullscreen", "-c", "MOUNT C \"/d\"", "-c",
                     "C:", "-c", "C:\\GAME.EXE", "-c", "EXIT"}},
        CommandCase{"DosBatchIsCalledSoThatExitFollows",
                    script(request(PROG_WINDOWEDVDM, "/d/A.BAT")),
                    {"dosbox", "-noautoexec", "-c", "MOUNT C \"/d\"", "-c", "C:", "-c",
                     "CALL C:\\A.BAT", "-c", "EXIT"}},
        CommandCase{"DosCommandProcessorIsAPromptInTheDirectory",
                    request(PROG_WINDOWEDVDM, std::nullopt),
                    {"dosbox", "-noautoexec", "-c", "MOUNT C \"/work\"", "-c", "C:"}},
        CommandCase{"WinProgram",
                    request(PROG_31_ENHSEAMLESSVDM, "/w/calc.exe", {"1"}),
                    {"wine", "/w/calc.exe", "1"}},
        CommandCase{"WinFullScreenSameAsWindow",
                    request(PROG_31_STD, "/w/calc.exe"),
                    {"wine", "/w/calc.exe"}},
        CommandCase{"WinBatchThroughCmd",
                    script(request(PROG_31_ENH, "/w/A.BAT")),
                    {"wine", "cmd", "/c", "Z:\\w\\A.BAT"}},
        CommandCase{"WinCommandProcessorIsTheHelper",
                    request(PROG_31_STDSEAMLESSVDM, std::nullopt),
                    {"wine"}}),
    caseName);

TEST(SessionCommandHelpers, OtherTerminalsGetOnlyXtermStyleWordsAndKeepTheirOwn) {
    SessionHelpers h = helpers();
    h.terminal = {"/opt/konsole", "--separate"};
    h.dos = {"/opt/dosemu"};
    // Full screen and minimised at once, yet neither -maximized nor -iconic may appear: an
    // unfamiliar terminal gets only -T and -e, after its own --separate.
    SessionRequest r = minimized(request(PROG_FULLSCREEN, "/bin/top"));
    EXPECT_EQ(sessionCommand(r, h).words,
              concat({"/opt/konsole", "--separate", "-T", "My Title"}, wrapped({"/bin/top"})));
    // Another DOS emulator gets the program and its parameters as words,
    // the batch file and its working directory as they are.
    EXPECT_EQ(sessionCommand(request(PROG_VDM, "/d/G.EXE", {"a b", "x>y"}), h).words,
              (Words{"/opt/dosemu", "/d/G.EXE", "a b", "x>y"}));
    EXPECT_EQ(sessionCommand(script(request(PROG_WINDOWEDVDM, "/d/Long Name.bat")), h).words,
              (Words{"/opt/dosemu", "/d/Long Name.bat"}));
}

TEST(SessionKind, KnowsEveryCategoryAndNoOther) {
    // The loop runs past both ends of the known numbers, 1 to 4, 7 and 15 to 20, so that 0, the
    // gaps and 21 to 25 are seen to give no kind.
    for (PROGCATEGORY c = 0; c <= 25; ++c) {
        const bool known = c == 1 || c == 2 || c == 3 || c == 4 || c == 7 || (c >= 15 && c <= 20);
        EXPECT_EQ(sessionKindOf(c).has_value(), known) << c;
    }
    EXPECT_EQ(sessionKindOf(PROG_PM), SessionKind::Direct);
    EXPECT_EQ(sessionKindOf(PROG_WINDOWEDVDM), SessionKind::Dos);
    EXPECT_EQ(sessionKindOf(PROG_31_STD), SessionKind::WinOs2);
}

} // namespace
