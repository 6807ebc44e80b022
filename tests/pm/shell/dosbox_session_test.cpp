// DOSBox's arguments for a DOS session, and the WIN-OS/2 batch form whose
// parameters go through cmd: what the user typed must reach the program as
// its parameters and never as commands of the emulator's shell.
#include "shell/dosbox_session.h"
#include "shell/session_command.h"

#include <gtest/gtest.h>

namespace {

using namespace pm::shell;
using Words = std::vector<std::string>;

// A request without a program asks for the DOS command processor itself.
SessionRequest dosRequest(std::optional<std::string> program, Words arguments = {},
                          std::string directory = "") {
    SessionRequest r;
    r.category = PROG_WINDOWEDVDM;
    r.title = "DOS";
    r.program = std::move(program);
    r.arguments = std::move(arguments);
    r.directory = std::move(directory);
    return r;
}

TEST(DosboxSession, WorkingDirectoryIsItsOwnDriveAndTheProgramRunsFromC) {
    const DosboxArguments a = dosboxArguments(
        dosRequest("/home/me/My Games/KEEN.EXE", {"hello", "world"}, "/tmp/work dir/"));
    ASSERT_EQ(a.error, 0U);
    // The program's folder becomes C and the working directory, being another folder, becomes D. D
    // is made the current drive and the program is started by its full path on C, so it is found
    // and still works in its directory. Each -c carries one command, and EXIT closes the emulator
    // once the program ends.
    EXPECT_EQ(a.words, (Words{"-noautoexec", "-c", "MOUNT C \"/home/me/My Games\"", "-c",
                              "MOUNT D \"/tmp/work dir\"", "-c", "D:", "-c",
                              "C:\\KEEN.EXE hello world", "-c", "EXIT"}));
}

TEST(DosboxSession, AWorkingDirectoryThatIsTheProgramsFolderIsMountedOnce) {
    const DosboxArguments a = dosboxArguments(dosRequest("/g/./sub/../RUN.BAT", {}, "/g//"));
    ASSERT_EQ(a.error, 0U);
    // Paths are compared after tidying: /g/./sub/../RUN.BAT lies in /g, and /g// is /g too, so one
    // drive serves for both. CALL is needed for batch files because DOS does not come back from
    // one started without it, and EXIT would not be reached.
    EXPECT_EQ(a.words, (Words{"-noautoexec", "-c", "MOUNT C \"/g\"", "-c", "C:", "-c",
                              "CALL C:\\RUN.BAT", "-c", "EXIT"}));
}

TEST(DosboxSession, CommandProcessorWithParametersEndsWhenTheUserLeavesIt) {
    const DosboxArguments a = dosboxArguments(dosRequest(std::nullopt, {"/C", "DIR"}, "/w"));
    ASSERT_EQ(a.error, 0U);
    // With no program to find, the working directory itself is mounted as C.
    EXPECT_EQ(a.words, (Words{"-noautoexec", "-c", "MOUNT C \"/w\"", "-c", "C:", "-c",
                              "COMMAND /C DIR", "-c", "EXIT"}));
}

// The batch reader of AUTOEXEC.BAT expands %1 and %PATH%; doubling keeps
// the text as typed, in parameters and in paths alike.
TEST(DosboxSession, PercentSignsReachDosAsTyped) {
    const DosboxArguments a =
        dosboxArguments(dosRequest("/100%/A%1.COM", {"50%", "%PATH%"}, "/w%d"));
    ASSERT_EQ(a.error, 0U);
    EXPECT_EQ(a.words, (Words{"-noautoexec", "-c", "MOUNT C \"/100%%\"", "-c", "MOUNT D \"/w%%d\"",
                              "-c", "D:", "-c", "C:\\A%%1.COM 50%% %%PATH%%", "-c", "EXIT"}));
}

// No tail means that the arguments were refused, while an empty tail means that there are none.
struct TailCase {
    Words arguments;
    std::optional<std::string> tail;
};

TEST(DosCommandTail, QuotesBlanksAndRefusesWhatTheDosShellWouldRead) {
    const std::string longest(kDosMaxTail, 'x');
    // Words that are empty or hold blanks are put in double quotes, and a word with a double quote
    // of its own is refused. The limit is inclusive: kDosMaxTail characters pass and one more does
    // not. Percent signs stay single here; dosboxArguments doubles them later, so 50% becomes 50%%
    // only in its words.
    const TailCase cases[] = {
        {{}, ""},
        {{"a", "b"}, "a b"},
        {{"two words", "x"}, "\"two words\" x"},
        {{""}, "\"\""},
        {{"C:\\DATA\\", "/Q", "50%", "(x)", "^"}, "C:\\DATA\\ /Q 50% (x) ^"},
        {{longest}, longest},
        {{longest + "x"}, std::nullopt},
        {{"a>b"}, std::nullopt},
        {{"a<b"}, std::nullopt},
        {{"a|b"}, std::nullopt},
        {{"R&D"}, std::nullopt},
        {{"say \"hi\""}, std::nullopt},
        {{"line\nEXIT"}, std::nullopt},
        {{"tab\there"}, std::nullopt},
    };
    for (const TailCase& c : cases) {
        EXPECT_EQ(dosCommandTail(c.arguments), c.tail) << ::testing::PrintToString(c.arguments);
    }
}

TEST(DosFileName, AcceptsEightDotThreeNamesOnly) {
    // Eight characters before the dot are the most allowed. A bare X is a valid name here,
    // although dosboxArguments refuses a program without an extension.
    for (const char* name : {"A.COM", "game.exe", "12345678.BAT", "X", "$_~!-1.C", "A'B.EXE"}) {
        EXPECT_TRUE(isDosFileName(name)) << name;
    }
    // ABC.EXEC fails by one letter in its extension, and A. by having a dot with nothing after it.
    for (const char* name : {"", ".COM", "LongProgramName.com", "ABC.EXEC", "A.", "my game.exe",
                             "A.B.C", "R&D.EXE", "A+B.COM", "\xC3\xA9T\xC3\xA9.COM"}) {
        EXPECT_FALSE(isDosFileName(name)) << name;
    }
}

struct RefusalCase {
    const char* name;
    SessionRequest request;
    ERRORID error;
};

TEST(DosboxSession, RefusesWhatDosboxCannotBeGiven) {
    // The slash counts as well, so this folder is one character longer than kDosboxMaxFolder. The
    // one at the end of the test has one d less and fits exactly.
    const std::string deep = "/" + std::string(kDosboxMaxFolder, 'd');
    const RefusalCase cases[] = {
        {"long file name", dosRequest("/g/LongProgramName.com"), STARTERR_SESSION_PATH},
        {"no DOS extension", dosRequest("/g/GAME"), STARTERR_SESSION_PATH},
        {"not a program", dosRequest("/g/README.TXT"), STARTERR_SESSION_PATH},
        {"quote in a folder", dosRequest("/g\"x/A.COM"), STARTERR_SESSION_PATH},
        {"line break in the directory", dosRequest("/g/A.COM", {}, "/w\nEXIT"),
         STARTERR_SESSION_PATH},
        {"folder too long", dosRequest(deep + "/A.COM"), STARTERR_SESSION_PATH},
        {"prompt in a folder too long", dosRequest(std::nullopt, {}, deep), STARTERR_SESSION_PATH},
        {"redirection", dosRequest("/g/A.COM", {">", "NUL"}), STARTERR_SESSION_PARAMETERS},
        {"prompt given a pipe", dosRequest(std::nullopt, {"/C", "DIR|MORE"}, "/w"),
         STARTERR_SESSION_PARAMETERS},
    };
    for (const RefusalCase& c : cases) {
        const DosboxArguments a = dosboxArguments(c.request);
        EXPECT_EQ(a.error, c.error) << c.name;
        // A refusal leaves no words, so a caller cannot start a half-built command.
        EXPECT_TRUE(a.words.empty()) << c.name;
    }
    // The longest folder still fits.
    const std::string longest = "/" + std::string(kDosboxMaxFolder - 1, 'd');
    EXPECT_EQ(dosboxArguments(dosRequest(longest + "/A.COM")).error, 0U);
}

TEST(DosboxSession, DosboxVariantsAreRecognisedByName) {
    for (const char* helper :
         {"dosbox", "/usr/bin/dosbox", "dosbox-x", "/opt/bin/dosbox-staging"}) {
        EXPECT_TRUE(isDosbox({helper})) << helper;
    }
    // Only the last part of the path counts, and it must be dosbox alone or dosbox followed by a
    // hyphen. So /opt/dosbox/run fails by its file name and dosboxer by its missing hyphen.
    for (const char* helper : {"dosemu", "/opt/dosbox/run", "mydosbox", "dosboxer"}) {
        EXPECT_FALSE(isDosbox({helper})) << helper;
    }
    // An empty helper has no first word to look at and must simply give false.
    EXPECT_FALSE(isDosbox({}));
}

// A session command refused by DOSBox's rules is refused as a whole, and
// other emulators are not held to them.
TEST(DosboxSession, SessionCommandCarriesTheRefusal) {
    SessionHelpers helpers;
    helpers.dos = {"/usr/bin/dosbox", "-conf", "/home/me/game.conf"};
    const SessionCommand refused = sessionCommand(dosRequest("/g/A.COM", {"a|b"}), helpers);
    EXPECT_EQ(refused.error, STARTERR_SESSION_PARAMETERS);
    EXPECT_TRUE(refused.words.empty());
    const SessionCommand kept = sessionCommand(dosRequest("/g/A.COM", {"x"}), helpers);
    // Guards the range below, which would run past the end of a shorter list. The helper's own
    // options must stay in front of the arguments made for the session.
    ASSERT_GE(kept.words.size(), 4U);
    EXPECT_EQ((Words{kept.words.begin(), kept.words.begin() + 4}),
              (Words{"/usr/bin/dosbox", "-conf", "/home/me/game.conf", "-noautoexec"}));
}

SessionRequest winRequest(std::string program, Words arguments = {}) {
    SessionRequest r;
    r.category = PROG_31_ENHSEAMLESSVDM;
    r.program = std::move(program);
    r.arguments = std::move(arguments);
    return r;
}

TEST(WinOs2Session, BatchFilesGoThroughCmdByTheirWindowsPathWhateverTheirExecuteBit) {
    SessionHelpers helpers;
    const SessionCommand batch = sessionCommand(winRequest("/a b/RUN.cmd", {"x y", "/q"}), helpers);
    EXPECT_EQ(batch.error, 0U);
    // Wine shows the root folder as drive Z, so /a b/RUN.cmd becomes Z:\a b\RUN.cmd. The blank
    // makes that path quoted, and cmd /c can strip the outer quotes from a line that begins with
    // one; the leading call prevents it. The path /ab/RUN.BAT below needs no quotes and so no
    // call. The extension counts in either case of letters.
    EXPECT_EQ(batch.words, (Words{"wine", "cmd", "/c", "call", "Z:\\a b\\RUN.cmd", "x y", "/q"}));
    EXPECT_EQ(sessionCommand(winRequest("/ab/RUN.BAT", {"x y"}), helpers).words,
              (Words{"wine", "cmd", "/c", "Z:\\ab\\RUN.BAT", "x y"}));
    // A Windows program takes its words from Wine, which quotes them itself.
    const SessionCommand exe = sessionCommand(winRequest("/w/calc.exe", {"a&b", "50%"}), helpers);
    EXPECT_EQ(exe.words, (Words{"wine", "/w/calc.exe", "a&b", "50%"}));
}

TEST(WinOs2Session, BatchFileRefusesWhatCmdWouldRead) {
    SessionHelpers helpers;
    for (const char* word : {"a&b", "a|b", "a>b", "a<b", "a^b", "%PATH%", "\"q\"", "a\nb"}) {
        // The harmless "ok" comes first, so the check must reach beyond the first word.
        const SessionCommand c = sessionCommand(winRequest("/w/RUN.BAT", {"ok", word}), helpers);
        EXPECT_EQ(c.error, STARTERR_SESSION_PARAMETERS) << word;
        EXPECT_TRUE(c.words.empty()) << word;
    }
    // The same character in the path is reported as a path error, which tells it apart from a bad
    // parameter.
    EXPECT_EQ(sessionCommand(winRequest("/R&D/RUN.BAT"), helpers).error, STARTERR_SESSION_PATH);
}

} // namespace
