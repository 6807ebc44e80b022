// The dual-boot facility on the drive map: the marker file, and the start of
// the dual-boot program through a recording terminal.
#include "common/app_globals.h"
#include "engine/exit_methods.h"
#include "engine/run_state.h"
#include "events/event_data.h"
#include "shell/app_state.h"

#include "shell/start_record.h"
#include "support/private_logind.h"

#include "pm/testing/driver.h"
#include "pm/win.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Overrides one environment variable for the life of the object; a null value unsets it. Overrides
// of the same name must end in the reverse order of their start, because each one puts back what
// it found.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv runs, since that call may change the storage
        // getenv points to. had_ is kept apart from old_ so that a variable that was set but empty
        // comes back empty, not unset.
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (had_) {
            ::setenv(name_.c_str(), old_.c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    // A copy would restore the variable a second time, at a moment of its own.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    bool had_ = false;
    std::string old_;
};

// A file that can't be opened gives an empty list, just as an empty file does. A closing newline
// adds no entry: "a\nb\n" gives two lines.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The stream is a temporary that ends with its statement, so the script is written out and closed
// before it is made executable. Linux can refuse to execute a file that is still open for writing.
void WriteScript(const fs::path& file, const std::string& body) {
    std::ofstream(file) << "#!/bin/sh\n" << body;
    fs::permissions(file, fs::perms::owner_all);
}

// The process id keeps parallel runs apart, and remove_all clears what an earlier process with the
// same id may have left. The name of a parameterised test holds a slash, as in "Name/0", so its
// root lies one level deeper; create_directories makes the levels in between.
fs::path MakeRoot() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path root = fs::temp_directory_path() /
                          ("tavrel-dualboot-" + std::to_string(::getpid()) + "-" + test->name());
    fs::remove_all(root);
    fs::create_directories(root / "c" / "OS2" / "SYSTEM");
    fs::create_directories(root / "d" / "OS2" / "SYSTEM");
    return root;
}

// Two drives, C and D, each a directory of its own.
class DualBoot : public ::testing::Test {
  protected:
    void SetUp() override { ResetAppState(); }
    void TearDown() override {
        ResetAppState();
        fs::remove_all(root_);
    }
    // Takes the directory name, "c" or "d". Opening the stream already creates the empty marker,
    // but only because MakeRoot has made the directories above it.
    void Mark(const char* drive) { std::ofstream(root_ / drive / "OS2" / "SYSTEM" / "BOOT.DOS"); }

    // Must stay declared before the two drive maps: members are initialised in this order, and
    // both maps are built from root_.
    fs::path root_ = MakeRoot();
    ScopedEnv mapC_{"TAVREL_DRIVE_C", (root_ / "c").c_str()};
    ScopedEnv mapD_{"TAVREL_DRIVE_D", (root_ / "d").c_str()};
};

} // namespace

TEST_F(DualBoot, NotAvailableWithoutOS2Shell) {
    ScopedEnv shell("OS2_SHELL", nullptr);
    Mark("c");
    EXPECT_EQ(IsDualBootAvail(), FALSE);
}

TEST_F(DualBoot, NotAvailableWithAnEmptyOS2Shell) {
    ScopedEnv shell("OS2_SHELL", "");
    // With C marked, falling back to drive C for an empty value would show as TRUE.
    Mark("c");
    EXPECT_EQ(IsDualBootAvail(), FALSE);
}

// The marker is looked for on the drive that OS2_SHELL names, and only there.
struct MarkerCase {
    const char* shell;
    const char* markedDrive; // nullptr: no marker anywhere
    BOOL available;
};

class DualBootMarker : public DualBoot, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(DualBootMarker, FollowsTheMarkerFileOnTheSystemDrive) {
    const MarkerCase c = GetParam();
    ScopedEnv shell("OS2_SHELL", c.shell);
    if (c.markedDrive != nullptr) {
        Mark(c.markedDrive);
    }
    EXPECT_EQ(IsDualBootAvail(), c.available);
}

// The second row marks C while the shell is on D, so a search of every drive would wrongly give
// TRUE. The last row names drive E, for which the fixture sets no directory.
INSTANTIATE_TEST_SUITE_P(DualBoot, DualBootMarker,
                         ::testing::Values(MarkerCase{"D:\\OS2\\CMD.EXE", "d", TRUE},
                                           MarkerCase{"D:\\OS2\\CMD.EXE", "c", FALSE},
                                           MarkerCase{"D:\\OS2\\CMD.EXE", nullptr, FALSE},
                                           MarkerCase{"C:\\OS2\\CMD.EXE", "c", TRUE},
                                           MarkerCase{"E:\\OS2\\CMD.EXE", "d", FALSE}));

TEST_F(DualBoot, DirectoryInPlaceOfTheMarkerIsNoMarker) {
    ScopedEnv shell("OS2_SHELL", "D:\\OS2\\CMD.EXE");
    // Something does exist at the marker's path here, so a check for mere existence would not
    // pass.
    fs::create_directory(root_ / "d" / "OS2" / "SYSTEM" / "BOOT.DOS");
    EXPECT_EQ(IsDualBootAvail(), FALSE);
}

TEST_F(DualBoot, StartWithoutOS2ShellStartsNothing) {
    ScopedEnv shell("OS2_SHELL", nullptr);
    // 77 is a value no start has set. It must survive, because no start is attempted; a start that
    // is attempted and fails sets hApp to 0 instead.
    hApp = 77;
    EXPECT_EQ(StartDualBoot(NULLHANDLE), FALSE);
    EXPECT_EQ(hApp, 77u);
}

// A layer session whose one window records the program ends it is told of.
class DualBootStart : public DualBoot {
  protected:
    // The base class goes first because it resets the application state, which must not happen
    // once hAB and hMQ hold this session's handles.
    void SetUp() override {
        DualBoot::SetUp();
        hAB = WinInitialize(0);
        hMQ = WinCreateMsgQueue(hAB, 0);
        window_ = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Panel", 0, 0, 0, 200, 100, NULLHANDLE,
                                  HWND_TOP, 300, nullptr, nullptr);
        ASSERT_NE(window_, NULLHANDLE);
        // The list is static and still holds the handles of the test before, which would satisfy
        // RunUntilAnEnd at once.
        ends_.clear();
        frameProc_ = WinSubclassWindow(window_, RecordEnds);
    }
    // Undoes SetUp in reverse. The state is reset only after hMQ and hAB have been used for the
    // last time.
    void TearDown() override {
        WinDestroyWindow(window_);
        WinDestroyMsgQueue(hMQ);
        WinTerminate(hAB);
        ResetAppState();
        DualBoot::TearDown();
    }

    // Keeps the program end to itself and passes everything else to the frame's own procedure. It
    // can run only after SetUp has stored frameProc_.
    static MRESULT RecordEnds(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
        if (msg == WM_APPTERMINATENOTIFY) {
            ends_.push_back(LONGFROMMP(mp1));
            return nullptr;
        }
        return frameProc_(hwnd, msg, mp1, mp2);
    }

    // Runs the loop until `done` holds, as the panel's loop would run
    // meanwhile. The program is a real child process, so the driver waits on
    // the operating system; its limit is a safety net, not a measurement.
    // The loop goes on until the driver has used that wait, even when `done`
    // holds at once: a wait left in the script would be the next one taken.
    void RunUntil(std::function<bool()> done) {
        const HWND window = window_;
        driver_.waitReal(
            [done, window] {
                // Dispatching here is what lets RecordEnds see a waiting notification, so that
                // done can turn true within the wait.
                pm::testing::pumpMessages();
                if (!done()) {
                    return false;
                }
                // Done here; one more message lets the loop below see it.
                WinPostMsg(window, WM_NULL, nullptr, nullptr);
                return true;
            },
            std::chrono::seconds(20));
        QMSG qmsg{};
        // WinGetMsg stands last because it blocks: once the script is used up and done holds, no
        // further message may be waited for. A WM_QUIT also ends the loop, whether or not done
        // holds.
        while ((driver_.pendingActions() > 0 || !done()) &&
               WinGetMsg(hAB, &qmsg, NULLHANDLE, 0, 0)) {
            WinDispatchMsg(hAB, &qmsg);
        }
    }
    // Runs the loop until the program's end has reached the window.
    void RunUntilAnEnd() {
        RunUntil([] { return !ends_.empty(); });
    }

    // Static because a window procedure is a plain function and gets no pointer to the fixture.
    inline static std::vector<HAPP> ends_;
    inline static PFNWP frameProc_ = nullptr;
    pm::testing::Driver driver_;
    HWND window_ = NULLHANDLE;
};

TEST_F(DualBootStart, RunsBootComFromTheSystemDrivesOS2DirectoryWithDos) {
    const fs::path terminalLog = root_ / "terminal.log";
    const fs::path report = root_ / "boot.report";
    WriteScript(root_ / "terminal",
                "printf '%s\\n' \"$@\" > '" + terminalLog.string() +
                    "'\nwhile [ \"$1\" != -e ]; do shift; done\nshift\nexec \"$@\"\n");
    // Writes the working directory first and then each argument, which gives the two lines
    // compared below.
    WriteScript(root_ / "d" / "OS2" / "BOOT.COM",
                "{ pwd; printf '%s\\n' \"$@\"; } > '" + report.string() + "'\n");
    ScopedEnv terminal("TAVREL_TERMINAL", (root_ / "terminal").c_str());
    ScopedEnv shell("OS2_SHELL", "D:\\OS2\\CMD.EXE");

    ASSERT_EQ(StartDualBoot(window_), TRUE);
    EXPECT_NE(hApp, 0u);
    RunUntilAnEnd();
    EXPECT_EQ(ends_, (std::vector<HAPP>{hApp}));
    EXPECT_EQ(ReadLines(report),
              (std::vector<std::string>{(root_ / "d" / "OS2").string(), "/DOS"}));
    const std::vector<std::string> words = ReadLines(terminalLog);
    ASSERT_GE(words.size(), 2u);
    EXPECT_EQ(words[0], "-T");
    EXPECT_EQ(words[1], "Tavrel : Dual Boot");
    EXPECT_TRUE(driver_.messageBoxes().empty());
}

TEST_F(DualBootStart, FailedStartIsReportedWithTheWholeErrorId) {
    ScopedEnv shell("OS2_SHELL", "D:\\OS2\\CMD.EXE");
    ScopedEnv terminal("TAVREL_TERMINAL", (root_ / "no-terminal").c_str());
    // Queued before the call, because the box opens and must be answered inside StartDualBoot.
    driver_.answerMessageBox(MBID_OK);
    hApp = 77;
    EXPECT_EQ(StartDualBoot(window_), FALSE);
    EXPECT_EQ(hApp, 0u);
    ASSERT_EQ(driver_.messageBoxes().size(), 1u);
    const auto& box = driver_.messageBoxes()[0];
    EXPECT_EQ(box.caption, "ATTENTION");
    EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
    // All eight digits matter: an error cut to its low 16 bits would lose the 0008.
    EXPECT_EQ(box.text, "Error Starting Dual Boot\nrc = 0x00080002");
}

// Without OS2_SHELL the facility is the machine's boot loader, as a stand-in
// logind on a private bus describes it.
class BootLoaderDualBoot : public DualBootStart {
  protected:
    // emplace ends an override still in place before it makes the new one, so the address saved is
    // the one from before the test.
    void Use(const testsupport::PrivateLogind& logind) {
        ASSERT_FALSE(logind.address().empty()) << logind.why();
        bus_.emplace("DBUS_SYSTEM_BUS_ADDRESS", logind.address().c_str());
    }
    void TearDown() override {
        bus_.reset();
        DualBootStart::TearDown();
    }
    // Optional because the address is known only once the private bus is running.
    std::optional<ScopedEnv> bus_;
};

TEST_F(BootLoaderDualBoot, AvailableWhereTheBootLoaderCanStartTheOtherSystem) {
    struct Case {
        const char* shell; // OS2_SHELL
        const char* canReboot;
        std::vector<std::string> entries;
        BOOL available;
    };
    const std::vector<std::string> windows{"arch.conf", "auto-windows"};
    // Each later row changes one thing from the first, which gives TRUE: the reboot answer, the
    // missing auto-windows entry, or a shell on D, where no marker was made.
    for (const Case& c : {Case{nullptr, "yes", windows, TRUE}, Case{nullptr, "na", windows, FALSE},
                          Case{nullptr, "yes", {"arch.conf"}, FALSE},
                          // Where OS2_SHELL names a system drive, its marker alone counts.
                          Case{"D:\\OS2\\CMD.EXE", "yes", windows, FALSE}}) {
        testsupport::LogindSetup setup;
        setup.canReboot = c.canReboot;
        setup.entries = c.entries;
        testsupport::PrivateLogind logind(setup);
        Use(logind);
        ScopedEnv shell("OS2_SHELL", c.shell);
        EXPECT_EQ(IsDualBootAvail(), c.available)
            << (c.shell ? c.shell : "no OS2_SHELL") << ", " << c.canReboot;
        // bus_ outlives the pass but logind does not, so the old address is put back before this
        // bus goes away.
        bus_.reset();
    }
}

TEST_F(BootLoaderDualBoot, StartsTheDualBootProgramWithTheOtherSystemsEntry) {
    testsupport::LogindSetup setup;
    setup.entries = std::vector<std::string>{"arch.conf", "auto-windows"};
    testsupport::PrivateLogind logind(setup);
    Use(logind);
    ScopedEnv shell("OS2_SHELL", nullptr);
    // TAVREL_BIN_DIR must be set for the test, as a std::string can't be built from null. It comes
    // first in the path so that its tavreldb is found before any other.
    const std::string path = std::string(std::getenv("TAVREL_BIN_DIR")) + ":" + std::getenv("PATH");
    ScopedEnv searchPath("PATH", path.c_str());
    const fs::path restart = root_ / "restart";
    // The restart command appends to logind's own log, so the order of the bus calls and the
    // restart can be checked in one list.
    WriteScript(restart, "echo restart >> '" + logind.logPath() + "'\n");
    ScopedEnv reboot("TAVREL_REBOOT_COMMAND", restart.c_str());

    ASSERT_EQ(StartDualBoot(window_), TRUE);
    // hApp is used as a process id below, and kill with 0 would signal the test's own process
    // group.
    ASSERT_NE(hApp, 0u);
    const pm::shell::StartRecord* record = pm::shell::startRecord(hApp);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->title, "Tavrel : Dual Boot");
    EXPECT_EQ(record->command,
              (std::vector<std::string>{std::string(std::getenv("TAVREL_BIN_DIR")) + "/tavreldb",
                                        "auto-windows"}));
    RunUntil([&logind] {
        // One copy serves both checks, as the log may grow between two reads.
        const auto calls = logind.calls();
        return !calls.empty() && calls.back() == "restart";
    });
    EXPECT_EQ(logind.calls(), (std::vector<std::string>{
                                  "CanRebootToBootLoaderEntry", "Get BootLoaderEntries",
                                  "SetRebootToBootLoaderEntry 'auto-windows' held=0", "restart"}));
    // The program waits for the restart to end it; the panel hears of that end.
    EXPECT_TRUE(ends_.empty());
    ::kill(static_cast<pid_t>(hApp), SIGTERM);
    RunUntilAnEnd();
    EXPECT_EQ(ends_, (std::vector<HAPP>{hApp}));
    EXPECT_TRUE(driver_.messageBoxes().empty());
}
