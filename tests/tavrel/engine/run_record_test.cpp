// The record of a run and `tavrel --last-run`: a whole STARTUP run of real
// programs played through the entry point, read back as the table a person
// sees; the record of a real process killed mid-run; and the same run against
// a stand-in system journal.
#include "common/app_globals.h"
#include "engine/run_record.h"
#include "engine/run_state.h"
#include "events/event_data.h"
#include "events/event_record.h"
#include "events/pref_record.h"
#include "events/preferences.h"
#include "launcher/launcher.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"
#include "shell/app_state.h"
#include "shell/last_run.h"
#include "shell/run_mode.h"

#include "pm/folders.h"
#include "pm/run_log.h"
#include "pm/testing/driver.h"
#include "pm/win.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

EVENTDATA Event(const std::string& title, const std::string& program, bool enabled = true) {
    EVENTDATA event{};
    std::strncpy(event.Description, title.c_str(), sizeof event.Description - 1);
    std::strncpy(event.PathAndFile, program.c_str(), sizeof event.PathAndFile - 1);
    event.ProgCat = 3; // the program itself, not in a terminal
    event.ItemStart = ITEMSTART_WAIT;
    event.EnabledEvent = enabled ? 0 : 1;
    return event;
}

bool ProgramEndReachedThePanel() {
    pm::testing::pumpMessages();
    return PrevEventEnded == TRUE;
}

// The layer has taken the end of the most recently started program and posted
// it to the panel, which handles it in its own loop, where what follows from
// it (a dialog) opens, rather than inside the test's wait.
bool LastEndPosted() {
    const auto started = pm::startedProgram(PrevEventHandle);
    return PrevEventHandle != 0 && started && started->end;
}

// The lines of `text` that hold `part`.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.find(part) != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

// The line after the first that holds `part`.
std::string LineAfter(const std::string& text, const std::string& part) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.find(part) != std::string::npos) {
            std::getline(in, line);
            return line;
        }
    }
    return {};
}

// Runs a program to its end and answers its exit status and standard output.
std::pair<int, std::string> Capture(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {-1, out};
    }
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
        out.append(chunk, n);
    }
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Each test runs in an empty folder of its own, with the four programs of the
// run: one that ends well, one that prints and crashes, one that is missing,
// and a disabled one.
class RunRecord : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        home_ = fs::current_path();
        // Short: the programs' paths must fit an event's program field.
        static int serial = 0;
        dir_ = fs::temp_directory_path() /
               ("tavrel-rec-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
        driver.setScreenSize(1024, 768);
        Script("fine.sh", "echo all is well\nexit 0\n");
        // No core file: the crash is the point, not its image.
        Script("crash.sh", "ulimit -c 0\necho first words\necho about to crash\nkill -SEGV $$\n");
    }
    void TearDown() override {
        fs::remove_all(pm::runLogFolder(false));
        fs::current_path(home_);
        fs::remove_all(dir_);
        ResetAppState();
    }

    void Script(const std::string& name, const std::string& body) {
        const fs::path path = dir_ / name;
        std::ofstream(path) << "#!/bin/sh\n" << body;
        fs::permissions(path, fs::perms::owner_all);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    void WriteList(const std::vector<EVENTDATA>& events) {
        std::ofstream out("STARTUP.DAT", std::ios::binary);
        for (const EVENTDATA& event : events) {
            BYTE record[EVENT_RECORD_SIZE];
            EncodeEventRecord(event, record, TitleBreaks::Translate);
            out.write(reinterpret_cast<const char*>(record), sizeof record);
        }
    }
    void WriteFourEvents() {
        WriteList({Event("Fine", Path("fine.sh")), Event("Crash", Path("crash.sh")),
                   Event("Missing", Path("no-such-program")),
                   Event("Off", "/usr/bin/true", false)});
    }

    int Main(std::vector<std::string> args) {
        args.insert(args.begin(), "tavrel");
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        return TavrelMain(static_cast<int>(argv.size() - 1), argv.data());
    }

    // The run of the four events on the test clock: a start each second, each
    // waiting for the end of the one before; the missing program's failure is
    // shown in a box the user closes; the panel then closes by itself.
    void RunFourEvents() {
        WriteFourEvents();
        driver.advance(1000ms)
            .waitReal(ProgramEndReachedThePanel, 20s)
            .advance(1000ms)
            .waitReal(ProgramEndReachedThePanel, 20s)
            .advance(1000ms)
            .answerMessageBox(MBID_OK)
            .advance(1000ms);
        ASSERT_EQ(Main({"-STARTUP"}), 0);
        ASSERT_FALSE(driver.starved());
    }

    std::string RecordText() const {
        return pm::dos::readWholeFile(RunRecordPath("STARTUP", false)).value_or("");
    }

    pm::testing::Driver driver;
    pm::ResourceModule module{tavrel::resources()};
    fs::path home_;
    fs::path dir_;
};

TEST_F(RunRecord, LastRunTellsEachEventsOutcomeOnItsLineAndTheCrashedProgramsLastOutput) {
    RunFourEvents();
    const std::string table = LastRunTable(RecordText());
    SCOPED_TRACE(table);

    const auto fine = LinesWith(table, "Fine ");
    ASSERT_EQ(fine.size(), 1u);
    EXPECT_NE(fine[0].find("exited with status 0"), std::string::npos);
    const auto crash = LinesWith(table, "Crash ");
    ASSERT_EQ(crash.size(), 1u);
    EXPECT_NE(crash[0].find("killed by SIGSEGV"), std::string::npos);
    // Under it, the last lines it printed, the last one last.
    EXPECT_EQ(LineAfter(table, "killed by SIGSEGV"), "      | first words");
    EXPECT_EQ(LinesWith(table, "      | about to crash").size(), 1u);
    const auto missing = LinesWith(table, "Missing ");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("not started: the program file was not found (rc = 0x0002)"),
              std::string::npos);
    const auto off = LinesWith(table, "Off ");
    ASSERT_EQ(off.size(), 1u);
    EXPECT_NE(off[0].find("passed over (disabled)"), std::string::npos);
    // A program that ended well shows no output.
    EXPECT_TRUE(LinesWith(table, "all is well").empty());
    EXPECT_NE(table.find("how it ended: every enabled event was started"), std::string::npos);
    EXPECT_NE(table.find("exit method: none"), std::string::npos);
}

TEST_F(RunRecord, TheRecordKeepsListOrderTimesProcessesAndWhereTheOutputWent) {
    RunFourEvents();
    const RUNRECORD& record = CurrentRunRecord();
    ASSERT_EQ(record.Events.size(), 4u);
    EXPECT_EQ(record.List, "STARTUP");
    EXPECT_EQ(record.Folder, fs::current_path().string());
    const std::vector<std::string> titles = {"Fine", "Crash", "Missing", "Off"};
    for (std::size_t i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(record.Events[i].Title, titles[i]);
    }
    const EVENTOUTCOME& fine = record.Events[0];
    const EVENTOUTCOME& crash = record.Events[1];
    EXPECT_EQ(fine.Program, Path("fine.sh"));
    EXPECT_GT(fine.Pid, 0);
    EXPECT_GT(crash.Pid, 0);
    EXPECT_NE(fine.Pid, crash.Pid);
    // "YYYY-MM-DD hh:mm:ss.mmm", and a program ends after it starts.
    EXPECT_EQ(fine.Started.size(), 23u);
    EXPECT_LE(fine.Started, fine.Ended);
    EXPECT_LE(fine.Ended, crash.Started);
    EXPECT_TRUE(record.Events[2].Ended.empty());
    EXPECT_EQ(record.Events[2].Pid, 0);
    EXPECT_TRUE(record.Events[3].Started.empty());

    // Without a journal each program's output is a file of its own.
    ASSERT_FALSE(pm::journalAvailable());
    ASSERT_EQ(fine.Output.kind, pm::OutputDestination::Kind::File);
    EXPECT_EQ(pm::dos::readWholeFile(fine.Output.name).value_or(""), "all is well\n");
    EXPECT_EQ(pm::dos::readWholeFile(crash.Output.name).value_or(""),
              "first words\nabout to crash\n");

    // The file read back is the record in hand, and a person reads it as is.
    const std::string text = RecordText();
    const auto parsed = ParseRunRecord(text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(FormatRunRecord(*parsed), FormatRunRecord(record));
    EXPECT_NE(text.find("title: Crash\nprogram: " + Path("crash.sh")), std::string::npos);
    EXPECT_NE(text.find("outcome: killed by SIGSEGV"), std::string::npos);
}

TEST_F(RunRecord, ANewRunStartsItsRecordAndOutputFilesAfresh) {
    RunFourEvents();
    ResetAppState();
    // The second run has one event, at the place of the first run's Fine.
    Script("second.sh", "echo second run\n");
    WriteList({Event("Second", Path("second.sh"))});
    driver.advance(1000ms);
    ASSERT_EQ(Main({"-STARTUP"}), 0);
    const RUNRECORD& record = CurrentRunRecord();
    ASSERT_EQ(record.Events.size(), 1u);
    EXPECT_EQ(record.Events[0].Title, "Second");
    const std::string folder = pm::runLogFolder(false);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"STARTUP.1.out", "STARTUP.record"}));
    // The panel closed right after the start; the file was made afresh for
    // the program, which may still be writing.
    std::string output;
    for (auto until = std::chrono::steady_clock::now() + 20s;
         output != "second run\n" && std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(10ms)) {
        output = pm::dos::readWholeFile(folder + "/STARTUP.1.out").value_or("");
    }
    EXPECT_EQ(output, "second run\n");
}

TEST_F(RunRecord, LastRunCommandNeedsNoDisplayAndAnswersOneWithoutARecord) {
    const std::string tavrel = std::string(std::getenv("TAVREL_BIN_DIR")) + "/tavrel";
    // No display of any kind: the command must not ask for one.
    const std::string env = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb ";
    auto [status, out] = Capture(env + tavrel + " --last-run STARTUP 2>&1");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "tavrel: no STARTUP run has been recorded for this folder.\n");

    RunFourEvents();
    std::tie(status, out) = Capture(env + tavrel + " --last-run startup");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, LastRunTable(RecordText()));
    EXPECT_EQ(Capture(env + tavrel + " --last-run").second, out);
    std::tie(status, out) = Capture(env + tavrel + " --last-run SHUTDOWN 2>&1");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "tavrel: no SHUTDOWN run has been recorded for this folder.\n");
    std::tie(status, out) = Capture(env + tavrel + " --last-run EDIT 2>&1");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "tavrel: --last-run takes STARTUP or SHUTDOWN, not 'EDIT'.\n");
}

TEST_F(RunRecord, ARunKilledMidwayLeavesARecordThatLastRunReads) {
    Script("sleeper.sh", "exec sleep 60\n");
    WriteList({Event("Sleeper", Path("sleeper.sh")), Event("Next", "/usr/bin/true")});
    const std::string tavrel = std::string(std::getenv("TAVREL_BIN_DIR")) + "/tavrel";
    const pid_t run = ::fork();
    ASSERT_GE(run, 0);
    if (run == 0) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execl(tavrel.c_str(), "tavrel", "-STARTUP", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The record says the sleeper runs once it has started.
    std::optional<RUNRECORD> record;
    for (auto until = std::chrono::steady_clock::now() + 20s;
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(20ms)) {
        record = ParseRunRecord(RecordText());
        if (record && !record->Events.empty() && record->Events[0].Pid != 0) {
            break;
        }
    }
    ::kill(run, SIGKILL);
    int status = 0;
    ::waitpid(run, &status, 0);
    ASSERT_TRUE(record && !record->Events.empty() && record->Events[0].Pid != 0);
    ::kill(static_cast<pid_t>(record->Events[0].Pid), SIGKILL);

    const auto [code, out] = Capture(tavrel + " --last-run STARTUP");
    SCOPED_TRACE(out);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(LinesWith(out, "(the run did not finish its record)").size(), 1u);
    const auto sleeper = LinesWith(out, "Sleeper ");
    ASSERT_EQ(sleeper.size(), 1u);
    EXPECT_NE(sleeper[0].find(std::to_string(record->Events[0].Pid)), std::string::npos);
    EXPECT_NE(sleeper[0].find("running"), std::string::npos);
    EXPECT_EQ(LinesWith(out, "Next ").size(), 1u);
}

// The record as the run leaves it: written whole at the start, then added to.
// The last block of each event holds, and a last line cut short (the system
// went down while it was written) is passed over.
TEST(RunRecordText, ChangesAddedAtTheEndAreReadBackAndACutShortLineIsPassedOver) {
    RUNRECORD record;
    record.List = "STARTUP";
    record.Folder = "/home/ann/lists";
    record.Started = "2026-12-17 08:02:11.402";
    record.ExitMethod = "none";
    record.Events.resize(2);
    record.Events[0].Title = "Mail";
    record.Events[0].Outcome = "waiting";
    record.Events[1].Title = "Off";
    record.Events[1].Now = EVENTOUTCOME::State::Disabled;
    record.Events[1].Outcome = "passed over (disabled)";
    std::string text = FormatRunRecord(record);

    record.Events[0].Now = EVENTOUTCOME::State::Running;
    record.Events[0].Pid = 4120;
    record.Events[0].Started = "2026-12-17 08:02:12.405";
    record.Events[0].Outcome = "running";
    text += FormatEventUpdate(record.Events[0], 1);
    const std::string running = text;

    record.Events[0].Now = EVENTOUTCOME::State::Ended;
    record.Events[0].Ended = "2026-12-17 08:02:12.433";
    record.Events[0].Outcome = "killed by SIGSEGV";
    record.Events[0].Failed = true;
    record.Events[0].Output = {pm::OutputDestination::Kind::File, "/state/STARTUP.1.out", 0};
    text += FormatEventUpdate(record.Events[0], 1);
    record.Ended = "2026-12-17 08:02:15.911";
    record.HowEnded = "every enabled event was started";
    text += FormatRunUpdate(record);

    const auto whole = ParseRunRecord(text);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(FormatRunRecord(*whole), FormatRunRecord(record));

    // Cut inside the last change: what came before it holds.
    const std::string cut = text.substr(0, text.find("killed by") + 4);
    const auto partial = ParseRunRecord(cut);
    ASSERT_TRUE(partial.has_value());
    ASSERT_EQ(partial->Events.size(), 2u);
    EXPECT_EQ(partial->Events[0].Pid, 4120);
    EXPECT_EQ(partial->Events[0].Outcome, "") << "the cut line is not taken";
    EXPECT_EQ(partial->Events[1].Outcome, "passed over (disabled)");
    EXPECT_EQ(partial->Ended, "");
    EXPECT_EQ(ParseRunRecord(running)->Events[0].Outcome, "running");

    EXPECT_FALSE(ParseRunRecord("").has_value());
    EXPECT_FALSE(ParseRunRecord("list: STARTUP\n").has_value());
}

// A SHUTDOWN run's record tells how it ended and what its exit method did, up
// to the start of the shutdown process after the panel has gone.
TEST_F(RunRecord, AShutdownRunRecordsItsExitMethodAndItsResult) {
    struct Case {
        const char* name;
        bool choose; // the system shutdown; otherwise the dialog is closed, then Exit
        const char* howEnded;
        const char* exitMethod;
    };
    const Case cases[] = {
        {"shutdown chosen", true, "every program had ended",
         "system shutdown: the shutdown program was started"},
        {"withdrawn", false, "ended with Exit", "withdrawn: the user chose no exit method"},
    };
    // The shutdown process is found beside the program, here on PATH; it runs
    // the test's stand-in for powering off.
    const std::string path = std::string(std::getenv("TAVREL_BIN_DIR")) + ":" + std::getenv("PATH");
    const std::string oldPath = std::getenv("PATH");
    ::setenv("PATH", path.c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAppState();
        PREFERENCE prefs = DEFAULT_PREFERENCES;
        prefs.ChooseSDMethod = 1;
        prefs.PanelMin = 0;
        BYTE bytes[PREF_RECORD_SIZE];
        EncodePrefRecord(prefs, bytes);
        std::ofstream("PREF.DAT", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes), sizeof bytes);
        driver.answerMessageBox(MBID_OK).advance(1000ms).waitReal(LastEndPosted, 20s).then([&] {
            const HWND dialog = pm::testing::Driver::activeModal();
            ASSERT_EQ(WinQueryWindowUShort(dialog, QWS_ID), DLG_SDMETHOD);
            if (c.choose) {
                WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(ID_SD_SYSTEM), MPVOID);
            } else {
                WinPostMsg(dialog, WM_CLOSE, MPVOID, MPVOID);
            }
        });
        if (!c.choose) {
            driver.click(ID_ENGINE_EXIT).answerMessageBox(MBID_YES);
        }
        WriteList({Event("Fine", Path("fine.sh"))});
        fs::rename("STARTUP.DAT", "SHUTDOWN.DAT");
        EXPECT_EQ(Main({"-SHUTDOWN"}), 0);
        EXPECT_FALSE(driver.starved());
        const auto record =
            ParseRunRecord(pm::dos::readWholeFile(RunRecordPath("SHUTDOWN", false)).value_or(""));
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->List, "SHUTDOWN");
        EXPECT_EQ(record->HowEnded, c.howEnded);
        EXPECT_EQ(record->ExitMethod, c.exitMethod);
        ASSERT_EQ(record->Events.size(), 1u);
        EXPECT_EQ(record->Events[0].Outcome, "exited with status 0");
    }
    ::setenv("PATH", oldPath.c_str(), 1);
}

// A stand-in for the system journal: its two sockets where libsystemd looks
// for them, on a tmpfs mounted in the test process's own mount namespace, so
// that the real library talks to it and nothing else sees it.
class StandInJournal {
  public:
    // Empty when it is ready, else why not.
    std::string Open() {
        const char* top = fs::exists("/run/systemd") ? "/run/systemd" : "/run";
        if (::mount("tmpfs", top, "tmpfs", 0, "mode=0755") != 0) {
            return std::string("mount: ") + std::strerror(errno);
        }
        fs::create_directories("/run/systemd/journal");
        entries_ = Bind(SOCK_DGRAM, "/run/systemd/journal/socket");
        streams_ = Bind(SOCK_STREAM, "/run/systemd/journal/stdout");
        if (entries_ < 0 || streams_ < 0 || ::listen(streams_, 32) != 0) {
            return std::string("sockets: ") + std::strerror(errno);
        }
        return {};
    }

    // Every entry sent so far, as its fields.
    std::vector<std::map<std::string, std::string>> Entries() {
        std::vector<std::map<std::string, std::string>> entries;
        std::vector<char> datagram(65536);
        for (ssize_t n;
             (n = ::recv(entries_, datagram.data(), datagram.size(), MSG_DONTWAIT)) > 0;) {
            std::map<std::string, std::string> fields;
            std::istringstream in(std::string(datagram.data(), static_cast<std::size_t>(n)));
            for (std::string line; std::getline(in, line);) {
                const auto eq = line.find('=');
                if (eq != std::string::npos) {
                    fields[line.substr(0, eq)] = line.substr(eq + 1);
                }
            }
            entries.push_back(fields);
        }
        return entries;
    }

    // Every stream opened so far: its identifier and all it carried. The
    // streams' writers must have gone.
    std::map<std::string, std::string> Streams() {
        std::map<std::string, std::string> streams;
        for (int fd; (fd = ::accept4(streams_, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;) {
            std::string text;
            char chunk[4096];
            for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) {
                text.append(chunk, static_cast<std::size_t>(n));
            }
            ::close(fd);
            // The header: identifier, unit, priority, level prefix and three
            // forwarding flags, a line each.
            std::size_t at = 0;
            for (int line = 0; line < 7 && at != std::string::npos; ++line) {
                at = text.find('\n', at);
                at = at == std::string::npos ? at : at + 1;
            }
            streams[text.substr(0, text.find('\n'))] =
                at == std::string::npos ? std::string() : text.substr(at);
        }
        return streams;
    }

  private:
    static int Bind(int type, const char* path) {
        const int fd = ::socket(AF_UNIX, type | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            return -1;
        }
        return fd;
    }
    int entries_ = -1;
    int streams_ = -1;
};

// Runs in a new user and mount namespace, as the test program run again by
// unshare; outside it the test starts that run and checks that it passed.
TEST_F(RunRecord, WithAJournalEachOutputIsTheEventsStreamAndEachOutcomeAnEntry) {
    if (std::getenv("TAVREL_TEST_STAND_IN_JOURNAL") == nullptr) {
        const std::string self = fs::read_symlink("/proc/self/exe").string();
        const auto [status, out] =
            Capture("TAVREL_TEST_STAND_IN_JOURNAL=1 unshare --user --map-root-user --mount " +
                    self + " --gtest_filter=RunRecord.WithAJournal* 2>&1");
        if (out.find("unshare failed") != std::string::npos) {
            GTEST_SKIP() << "no user and mount namespaces here: " << out;
        }
        EXPECT_EQ(status, 0) << out;
        EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
        return;
    }
    StandInJournal journal;
    const std::string why = journal.Open();
    ASSERT_EQ(why, "");
    ASSERT_TRUE(pm::journalAvailable());

    RunFourEvents();
    const RUNRECORD& record = CurrentRunRecord();
    ASSERT_EQ(record.Events.size(), 4u);
    const EVENTOUTCOME& crash = record.Events[1];
    ASSERT_EQ(crash.Output.kind, pm::OutputDestination::Kind::Journal);
    EXPECT_EQ(crash.Output.name, "Crash");
    EXPECT_EQ(crash.Output.streamPid, ::getpid());

    const auto streams = journal.Streams();
    // The missing program's stream was opened before its start failed, and
    // carried nothing.
    EXPECT_EQ(streams,
              (std::map<std::string, std::string>{{"Fine", "all is well\n"},
                                                  {"Crash", "first words\nabout to crash\n"},
                                                  {"Missing", ""}}));
    // No output file was made.
    EXPECT_FALSE(fs::exists(pm::runLogFolder(false) + "/STARTUP.2.out"));

    std::map<std::string, std::map<std::string, std::string>> outcomes;
    std::string runEnd;
    for (const auto& entry : journal.Entries()) {
        EXPECT_EQ(entry.at("TAVREL_LIST"), "STARTUP");
        EXPECT_EQ(entry.at("SYSLOG_IDENTIFIER"), "tavrel");
        if (entry.contains("TAVREL_RUN_ENDED")) {
            runEnd = entry.at("TAVREL_RUN_ENDED");
        } else {
            outcomes[entry.at("TAVREL_EVENT")] = entry;
        }
    }
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_EQ(outcomes["Fine"]["TAVREL_OUTCOME"], "exited with status 0");
    EXPECT_EQ(outcomes["Crash"]["TAVREL_OUTCOME"], "killed by SIGSEGV");
    EXPECT_EQ(outcomes["Crash"]["TAVREL_PID"], std::to_string(crash.Pid));
    EXPECT_EQ(outcomes["Crash"]["TAVREL_PROGRAM"], Path("crash.sh"));
    EXPECT_EQ(outcomes["Crash"]["MESSAGE"], "STARTUP event 'Crash': killed by SIGSEGV");
    EXPECT_EQ(outcomes["Missing"]["TAVREL_OUTCOME"],
              "not started: the program file was not found (rc = 0x0002)");
    EXPECT_EQ(outcomes["Off"]["TAVREL_OUTCOME"], "passed over (disabled)");
    EXPECT_EQ(runEnd, "every enabled event was started");

    // The record tells how to read the output with journalctl, and so does
    // the table when it cannot read the journal itself (a stand-in keeps
    // nothing).
    EXPECT_NE(RecordText().find("output read with: journalctl -t 'Crash' _PID=" +
                                std::to_string(::getpid())),
              std::string::npos);
    const std::string table = LastRunTable(RecordText());
    EXPECT_EQ(LineAfter(table, "killed by SIGSEGV"),
              "      | (its output is in the journal: journalctl -t 'Crash' _PID=" +
                  std::to_string(::getpid()) + ")");
}

} // namespace
