// STARTUP and SHUTDOWN runs of the real program on a real X server, with
// small shell scripts as the events' programs. Each script appends a line to
// a log when it runs: its clock time, its name, its directory and its
// arguments. The tests read the order of the lines and the whole seconds
// between them; the system shutdown is a recorder script as well.
#include "e2e/list_files.h"
#include "e2e/tavrel_test.h"
#include "events/event_data.h"
#include "events/event_record.h"
#include "events/pref_record.h"
#include "events/preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Session categories of the events: a desktop program, an OS/2 text
// session in a window.
constexpr ULONG kDesktop = 3;
constexpr ULONG kOs2Window = 2;

struct LogLine {
    double time = 0;
    std::string name;
    std::string dir;
    std::string args; // "<count>:<args joined by blanks>"
};

std::vector<LogLine> ReadLog(const fs::path& log) {
    std::vector<LogLine> lines;
    std::ifstream in(log);
    for (std::string text; std::getline(in, text);) {
        std::istringstream fields(text);
        LogLine line;
        fields >> line.time >> line.name >> line.dir;
        std::getline(fields >> std::ws, line.args);
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Names(const std::vector<LogLine>& lines) {
    std::vector<std::string> names;
    for (const LogLine& l : lines) {
        names.push_back(l.name);
    }
    return names;
}

class EngineRuns : public e2e::TavrelTest {
  protected:
    void SetUp() override {
        TavrelTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        log = dir / "runs.log";
        // A terminal that writes down its title and runs what follows -e.
        Script("term.sh", "TERMINAL",
               "while [ $# -gt 0 ] && [ \"$1\" != -e ]; do\n"
               "  [ \"$1\" = -T ] && printf '%s\\n' \"$2\" >>'" +
                   (dir / "titles.log").string() +
                   "'\n"
                   "  shift\n"
                   "done\n"
                   "shift\n"
                   "exec \"$@\"\n",
               true, false);
        Script("shutdown.sh", "SHUTDOWN", "", true);
    }
    // A script that logs its run (unless `logs` is false) and then does `body`.
    fs::path Script(const std::string& file, const std::string& name, const std::string& body,
                    bool executable = true, bool logs = true) {
        const fs::path path = dir / file;
        std::ofstream out(path);
        out << "#!/bin/sh\n";
        if (logs) {
            out << "printf '%s %s %s %s\\n' \"$(date +%s.%N)\" " << name
                << " \"$(pwd)\" \"$#:$*\" >>'" << log.string() << "'\n";
        }
        out << body;
        out.close();
        fs::permissions(path, executable ? fs::perms::owner_all
                                         : fs::perms::owner_read | fs::perms::owner_write);
        return path;
    }

    static EVENTDATA Event(const char* title, const fs::path& program, ULONG category) {
        EVENTDATA e{};
        std::strncpy(e.Description, title, sizeof e.Description - 1);
        std::strncpy(e.PathAndFile, program.c_str(), sizeof e.PathAndFile - 1);
        e.ProgCat = category;
        e.ItemStart = ITEMSTART_WAIT;
        e.StartDelay = STARTDELAY_FROM_END;
        return e;
    }
    static EVENTDATA Delayed(EVENTDATA e, USHORT from, ULONG seconds) {
        e.ItemStart = ITEMSTART_DELAY;
        e.StartDelay = from;
        e.Delay = seconds;
        return e;
    }

    void WriteList(const char* file, const std::vector<EVENTDATA>& events) const {
        e2e::writeList(dir / file, events);
    }
    void WritePrefs(USHORT sdMethod) const {
        e2e::writePrefs(dir / "PREF.DAT", PREFERENCE{FALSE, sdMethod, FALSE, 1, 0});
    }

    pid_t StartTavrel(const std::string& mode, std::map<std::string, std::string> env = {}) {
        env["TAVREL_SHUTDOWN_COMMAND"] = (dir / "shutdown.sh").string();
        env["TAVREL_TERMINAL"] = (dir / "term.sh").string();
        env["TAVREL_DOS"] = "/bin/false";
        env["TAVREL_WINOS2"] = "/bin/false";
        env["SHELL"] = "/bin/sh";
        return startTavrel({mode}, env);
    }

    // Waits until the log holds `count` lines; the limit is a safety net.
    std::vector<LogLine> WaitForLines(std::size_t count) const {
        std::vector<LogLine> lines;
        e2e::waitUntil(
            [&] {
                lines = ReadLog(log);
                return lines.size() >= count;
            },
            30s);
        return lines;
    }

    // The shutdown process is detached, so its end cannot be awaited, and a
    // second shutdown is something that must not happen: no condition can
    // be waited for. The pause is the time a second one would have had to
    // show up before counting.
    std::vector<LogLine> SettledLog(std::size_t count) const {
        WaitForLines(count);
        std::this_thread::sleep_for(2s);
        return ReadLog(log);
    }

    fs::path log;
};

TEST_F(EngineRuns, StartupRunStartsEachEventAtItsSecondAndClosesItself) {
    const fs::path wa = dir / "wa";
    const fs::path wb = dir / "wb";
    fs::create_directories(wa);
    fs::create_directories(wb);

    // A desktop program, an OS/2 script in a terminal, a script as a
    // desktop program, and the command processor of "*" running a script.
    EVENTDATA alpha = Delayed(Event("Alpha", Script("ALPHA.EXE", "Alpha", ""), kDesktop),
                              STARTDELAY_FROM_START, 0);
    std::strcpy(alpha.Parms, "one 'two words'");
    std::strcpy(alpha.WorkDir, wa.c_str());
    EVENTDATA beta = Event("Beta", Script("BETA.CMD", "Beta", "", false), kOs2Window);
    std::strcpy(beta.WorkDir, wb.c_str());
    EVENTDATA skipped = Event("Skipped", Script("SKIPPED.EXE", "Skipped", ""), kDesktop);
    skipped.EnabledEvent = 1;
    const EVENTDATA gamma =
        Delayed(Event("Gamma", Script("GAMMA.CMD", "Gamma", "", false), kDesktop),
                STARTDELAY_FROM_START, 2);
    Script("DELTA.CMD", "Delta", "", false);
    EVENTDATA delta = Delayed(Event("Delta", "*", kDesktop), STARTDELAY_FROM_END, 1);
    delta.DetectedProgType = PROGTYPE_COMMAND_PROCESSOR;
    std::strcpy(delta.Parms, "DELTA.CMD x");
    std::strcpy(delta.WorkDir, dir.c_str());
    WriteList("STARTUP.DAT", {alpha, beta, skipped, gamma, delta});
    WritePrefs(SDMETHOD_SHUTDOWN);

    const pid_t tavrel = StartTavrel("-STARTUP");
    // CloseSUPOnExit: the panel closes right after the last start.
    EXPECT_EQ(x.waitExit(tavrel, 60s), std::optional<int>(0));
    const std::vector<LogLine> lines = WaitForLines(4);
    ASSERT_EQ(Names(lines), (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Delta"}));

    EXPECT_EQ(lines[0].dir, wa.string());
    EXPECT_EQ(lines[0].args, "2:one two words");
    EXPECT_EQ(lines[1].dir, wb.string());
    EXPECT_EQ(lines[1].args, "0:");
    EXPECT_EQ(lines[3].dir, dir.string());
    EXPECT_EQ(lines[3].args, "1:x");

    // Seconds after Alpha: Beta on the first tick after Alpha ended, Gamma
    // two seconds after Beta's start, Delta one second after Gamma's end.
    const double expected[] = {0, 1, 3, 4};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_NEAR(lines[i].time - lines[0].time, expected[i], 0.5) << lines[i].name;
    }
    std::ifstream titles(dir / "titles.log");
    std::string title;
    std::getline(titles, title);
    EXPECT_EQ(title, "Beta") << "the terminal session carries the event's title";
}

class ShutdownRun : public EngineRuns {
  protected:
    void SetUp() override {
        EngineRuns::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Saver takes a second to end; Closer waits for it.
        const EVENTDATA saver = Event(
            "Saver",
            Script("SAVER.EXE", "Saver",
                   "sleep 1\necho \"$(date +%s.%N) SaverEnd - 0:\" >>'" + log.string() + "'\n"),
            kDesktop);
        const EVENTDATA closer = Event("Closer", Script("CLOSER.EXE", "Closer", ""), kDesktop);
        WriteList("SHUTDOWN.DAT", {saver, closer});
        WritePrefs(SDMETHOD_SHUTDOWN);
    }
};

TEST_F(ShutdownRun, ConfirmedRunWaitsForItsProgramsThenShutsDownOnce) {
    const pid_t tavrel = StartTavrel("-SHUTDOWN");
    const auto box = x.waitWindow("Tavrel : Desktop", 20s);
    ASSERT_TRUE(box) << "no confirmation box";
    x.key(*box, "Return");
    EXPECT_EQ(x.waitExit(tavrel, 60s), std::optional<int>(0));
    const std::vector<LogLine> lines = SettledLog(4);
    EXPECT_EQ(Names(lines), (std::vector<std::string>{"Saver", "SaverEnd", "Closer", "SHUTDOWN"}));
}

TEST_F(ShutdownRun, CancelledRunStartsNothingAndDoesNotShutDown) {
    const pid_t tavrel = StartTavrel("-SHUTDOWN");
    const auto box = x.waitWindow("Tavrel : Desktop", 20s);
    ASSERT_TRUE(box) << "no confirmation box";
    // A key sent while a loaded server is still mapping the box can miss it;
    // Escape again is harmless, the first one that arrives cancels.
    std::optional<int> status;
    for (int attempt = 0; attempt < 3 && !status; ++attempt) {
        x.key(*box, "Escape");
        status = x.waitExit(tavrel, 10s);
    }
    EXPECT_EQ(status, std::optional<int>(0));
    EXPECT_TRUE(SettledLog(0).empty()) << "something ran after the cancel";
}

// With the marker file on the system drive and the dual-boot method, the
// dual-boot program is started in its own directory with "/DOS". Its end
// closes the panel, and the confirmed shutdown then follows as after any
// end of the run.
TEST_F(EngineRuns, DualBootStartsTheDualBootProgramOfTheSystemDrive) {
    const fs::path drive = dir / "d";
    fs::create_directories(drive / "OS2" / "SYSTEM");
    std::ofstream(drive / "OS2" / "SYSTEM" / "BOOT.DOS");
    Script("d/OS2/BOOT.COM", "BOOT.COM", "");
    WritePrefs(SDMETHOD_DUAL_BOOT);

    const pid_t tavrel = StartTavrel(
        "-SHUTDOWN", {{"OS2_SHELL", "D:\\OS2\\CMD.EXE"}, {"TAVREL_DRIVE_D", drive.string()}});
    const auto box = x.waitWindow("Tavrel : Desktop", 20s);
    ASSERT_TRUE(box) << "no confirmation box";
    x.key(*box, "Return");
    EXPECT_EQ(x.waitExit(tavrel, 60s), std::optional<int>(0));
    const std::vector<LogLine> lines = SettledLog(2);
    ASSERT_EQ(Names(lines), (std::vector<std::string>{"BOOT.COM", "SHUTDOWN"}));
    EXPECT_EQ(lines[0].dir, (drive / "OS2").string());
    EXPECT_EQ(lines[0].args, "1:/DOS");
    std::ifstream titles(dir / "titles.log");
    std::string title;
    std::getline(titles, title);
    EXPECT_EQ(title, "Tavrel : Dual Boot");
}

} // namespace
