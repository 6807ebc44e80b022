// The exit methods of a SHUTDOWN run on a Linux machine, with the real
// programs and a stand-in logind on a private bus. The events' programs, the
// stand-ins for the power-off and the restart, and the stand-in logind all
// write into one log, so its lines are the order in which things happened.
// The events and the stand-ins ask the stand-in logind on their way, so that
// its lines say whether Tavrel's inhibitor lock was held at that moment.
#include "e2e/list_files.h"
#include "e2e/tavrel_test.h"
#include "events/event_data.h"
#include "events/event_record.h"
#include "events/pref_record.h"
#include "events/preferences.h"
#include "support/private_logind.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

constexpr ULONG kDesktop = 3;
constexpr const char* kLock = "Inhibit 'shutdown:sleep' 'Tavrel' 'Running the programs of the "
                              "SHUTDOWN list before the system is shut down' 'block'";

class ExitMethods : public e2e::TavrelTest {
  protected:
    void SetUp() override {
        TavrelTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        testsupport::LogindSetup setup;
        setup.entries = Lines{"arch.conf", "auto-windows", "auto-efi-shell"};
        logind.emplace(setup);
        ASSERT_FALSE(logind->address().empty()) << logind->why();
    }
    void TearDown() override {
        for (const pid_t pid : strays) {
            ::kill(pid, SIGKILL);
        }
        logind.reset();
        TavrelTest::TearDown();
    }

    // A line for the log, then a question to the stand-in logind (its
    // answer is written by the stand-in, before the script goes on).
    std::string Ask(const std::string& line, const std::string& method,
                    const std::string& argument = "") const {
        return "echo \"" + line + "\" >>'" + logind->logPath() + "'\n" + "dbus-send --bus='" +
               logind->address() +
               "' --print-reply --dest=org.freedesktop.login1 /org/freedesktop/login1 "
               "org.freedesktop.login1.Manager." +
               method + " " + argument + " >/dev/null\n";
    }
    fs::path Script(const std::string& file, const std::string& body) const {
        const fs::path path = dir / file;
        std::ofstream(path) << "#!/bin/sh\n" << body;
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }
    EVENTDATA Event(const char* title) const {
        EVENTDATA e{};
        std::strncpy(e.Description, title, sizeof e.Description - 1);
        const fs::path program =
            Script(std::string(title) + ".sh",
                   Ask(std::string("start ") + title, "ListInhibitors") + "echo \"end " + title +
                       "\" >>'" + logind->logPath() + "'\n");
        std::strncpy(e.PathAndFile, program.c_str(), sizeof e.PathAndFile - 1);
        e.ProgCat = kDesktop;
        e.ItemStart = ITEMSTART_WAIT;
        e.StartDelay = STARTDELAY_FROM_END;
        return e;
    }
    void WriteRun(USHORT sdMethod) const {
        e2e::writeList(dir / "SHUTDOWN.DAT", {Event("A"), Event("B")});
        e2e::writePrefs(dir / "PREF.DAT", PREFERENCE{FALSE, sdMethod, FALSE, 1, 0});
    }
    // Starts the SHUTDOWN run and confirms it with the Enter key.
    // The stand-in restart asks the stand-in logind for it; `refused` makes
    // it fail afterwards, as a restart that polkit refused.
    pid_t ConfirmedRun(bool refused = false) {
        const pid_t tavrel = startTavrel(
            {"-SHUTDOWN"},
            {{"DBUS_SYSTEM_BUS_ADDRESS", logind->address()},
             {"TAVREL_SHUTDOWN_COMMAND",
              Script("poweroff.sh", Ask("power-off command", "PowerOff", "boolean:true"))},
             {"TAVREL_REBOOT_COMMAND",
              Script("reboot.sh", Ask("restart command $PPID", "Reboot", "boolean:true") +
                                      (refused ? "exit 1\n" : ""))}});
        const auto box = x.waitWindow("Tavrel : Desktop", 20s);
        EXPECT_TRUE(box) << "no confirmation box";
        if (box) {
            x.key(*box, "Return");
        }
        return tavrel;
    }
    // Waits until the log's last line is `last`; the limit is a safety net.
    Lines WaitForLast(const std::string& last) const {
        Lines lines;
        e2e::waitUntil(
            [&] {
                lines = logind->calls();
                return !lines.empty() && lines.back().rfind(last, 0) == 0;
            },
            60s);
        return lines;
    }

    std::optional<testsupport::PrivateLogind> logind;
    std::vector<pid_t> strays;
};

// The run's programs end, then the boot loader is asked for auto-windows
// once and the machine for a restart, with no lock held; the power-off
// never comes, and the panel waits for the restart to end it.
TEST_F(ExitMethods, DualBootAsksForTheOtherSystemOnceThenARestart) {
    WriteRun(SDMETHOD_DUAL_BOOT);
    const pid_t tavrel = ConfirmedRun();
    Lines lines = WaitForLast("Reboot");
    // The stand-in restart names the dual-boot program, which outlives the
    // test's own children.
    std::string restart;
    for (std::string& line : lines) {
        if (line.rfind("restart command ", 0) == 0) {
            strays.push_back(std::stoi(line.substr(std::strlen("restart command "))));
            line = "restart command";
        }
    }
    EXPECT_EQ(lines,
              (Lines{kLock, "start A", "ListInhibitors held=1", "end A", "start B",
                     "ListInhibitors held=1", "end B", "CanRebootToBootLoaderEntry",
                     "Get BootLoaderEntries", "SetRebootToBootLoaderEntry 'auto-windows' held=0",
                     "restart command", "Reboot interactive=1 held=0"}));
    // Given time to go wrong, nothing powers the machine off.
    EXPECT_EQ(x.waitExit(tavrel, 3s), std::nullopt) << "the panel ended during the restart";
    EXPECT_EQ(logind->calls().size(), lines.size());
}

// A refused restart is shown by the dual-boot program in its error box, and
// the one-shot entry is withdrawn, so that a later boot starts this system.
TEST_F(ExitMethods, RefusedRestartShowsTheErrorBox) {
    WriteRun(SDMETHOD_DUAL_BOOT);
    ConfirmedRun(true);
    const auto box = x.waitWindow("ATTENTION", 60s);
    ASSERT_TRUE(box) << "no error box";
    Lines lines = logind->calls();
    ASSERT_GE(lines.size(), 3u);
    lines.erase(lines.begin(), lines.end() - 3);
    if (lines[0].rfind("restart command ", 0) == 0) {
        lines[0] = "restart command";
    }
    EXPECT_EQ(lines, (Lines{"restart command", "Reboot interactive=1 held=0",
                            "SetRebootToBootLoaderEntry '' held=0"}));
    x.key(*box, "Return");
    EXPECT_TRUE(x.waitGone(*box, 20s));
}

// The lock is taken at the confirmation, before the first program starts,
// held until the last one has ended, and given back before the power-off.
TEST_F(ExitMethods, ShutdownHoldsTheLockWhileTheProgramsRun) {
    WriteRun(SDMETHOD_SHUTDOWN);
    const pid_t tavrel = ConfirmedRun();
    EXPECT_EQ(x.waitExit(tavrel, 60s), std::optional<int>(0));
    EXPECT_EQ(WaitForLast("PowerOff"),
              (Lines{kLock, "start A", "ListInhibitors held=1", "end A", "start B",
                     "ListInhibitors held=1", "end B", "power-off command",
                     "PowerOff interactive=1 held=0"}));
}

} // namespace
