// The dual boot through the boot loader, asked of a stand-in logind on a
// private bus: which entry is the other system, and the restart into it.
#include "session_fixture.h"

#include "pm/program.h"
#include "pm/system.h"
#include "shell/logind.h"
#include "support/private_logind.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace shelltest;
using testsupport::LogindSetup;
using testsupport::PrivateLogind;
using Entries = std::vector<std::string>;
namespace fs = std::filesystem;

// The boot loader's LoaderEntrySelected variable as the firmware keeps it:
// four bytes of attributes, then UTF-16LE with a closing NUL.
void writeSelected(const fs::path& folder, const std::string& entry) {
    fs::create_directories(folder);
    std::ofstream out(folder / "LoaderEntrySelected-4a67b082-0a4c-41cf-b6c7-440b29bb8c4f",
                      std::ios::binary);
    // The length is given because the bytes hold NULs, at which a plain string write would stop.
    out.write("\x06\x00\x00\x00", 4);
    // Each character becomes two bytes, low byte first with a zero high byte, which is right for
    // ASCII names only. The added NUL goes through the same loop, so an entry "ab" makes a file of
    // 4 + 6 = 10 bytes.
    for (const char c : entry + '\0') {
        out.put(c);
        out.put('\0');
    }
}

class BootLoader : public SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Keeps the tests off the machine's own firmware variables. Until writeSelected makes the
        // folder and the file, the running system's entry is unknown.
        pm::shell::setFirmwareVariablesFolder(path("efivars"));
    }
    void TearDown() override {
        pm::shell::setFirmwareVariablesFolder("");
        SessionTest::TearDown();
    }
};

struct EntryCase {
    const char* name;
    LogindSetup setup;
    std::optional<std::string> named;    // TAVREL_DUAL_BOOT_ENTRY
    std::optional<std::string> selected; // the running system's entry
    std::optional<std::string> expected;
};

// A null canReboot leaves that answer out altogether, as the OldLogind case needs. Entries without
// a value mean that the list is unknown, which is not the same as an empty list.
LogindSetup answering(const char* canReboot, std::optional<Entries> entries) {
    LogindSetup s;
    s.canReboot = canReboot ? std::optional<std::string>(canReboot) : std::nullopt;
    s.entries = std::move(entries);
    return s;
}

// The first list has Windows for the choice to find. The second has one Linux besides arch.conf,
// and an automatic entry that must not count as another system.
const Entries kWithWindows{"arch.conf", "auto-windows", "auto-efi-shell"};
const Entries kTwoLinux{"arch.conf", "fedora.conf", "auto-reboot-to-firmware-setup"};

class OtherSystemEntry : public BootLoader, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(OtherSystemEntry, FollowsLogindAndTheNamedEntry) {
    const EntryCase& c = GetParam();
    // Declared before the environment variable that points to it, so it is destroyed after that
    // variable has been put back.
    PrivateLogind logind(c.setup);
    ASSERT_FALSE(logind.address().empty()) << logind.why();
    ScopedEnv bus("DBUS_SYSTEM_BUS_ADDRESS", logind.address());
    // Optional, so that a name set inside the branch below stays set until the test ends. An empty
    // name is still set here, unlike no name at all.
    std::optional<ScopedEnv> named;
    if (c.named) {
        named.emplace("TAVREL_DUAL_BOOT_ENTRY", *c.named);
    } else {
        ::unsetenv("TAVREL_DUAL_BOOT_ENTRY");
    }
    if (c.selected) {
        writeSelected(path("efivars"), *c.selected);
    }
    EXPECT_EQ(pm::otherSystemBootEntry(), c.expected);
}

// The private bus still runs but nobody on it answers as logind, which differs from having no bus
// to reach.
LogindSetup noLogind() {
    LogindSetup s;
    s.logind = false;
    return s;
}

// A restart that is not plainly allowed gives no entry, even for a named one. A name wins next but
// must be in the list. Without a name Windows is taken, even when the running system is unknown.
// Otherwise the running entry must be listed and leave exactly one other system: arch.conf and
// fedora.conf give fedora.conf, but with debian.conf as well two remain and none is chosen.
INSTANTIATE_TEST_SUITE_P(
    BootLoader, OtherSystemEntry,
    ::testing::Values(
        EntryCase{"BusWithoutLogind", noLogind(), {}, {}, {}},
        EntryCase{"NotAvailable", answering("na", kWithWindows), {}, "arch.conf", {}},
        EntryCase{"OnlyWithAuthentication", answering("challenge", kWithWindows), {}, {}, {}},
        EntryCase{"OldLogind", answering(nullptr, kWithWindows), {}, {}, {}},
        EntryCase{"EntriesUnknown", answering("yes", std::nullopt), {}, "arch.conf", {}},
        EntryCase{"Windows", answering("yes", kWithWindows), {}, {}, "auto-windows"},
        EntryCase{"TheOneOtherSystem", answering("yes", kTwoLinux), {}, "arch.conf", "fedora.conf"},
        EntryCase{"RunningSystemUnknown", answering("yes", kTwoLinux), {}, {}, {}},
        EntryCase{"RunningSystemNotListed", answering("yes", kTwoLinux), {}, "gentoo.conf", {}},
        EntryCase{"TwoOtherSystems",
                  answering("yes", Entries{"arch.conf", "fedora.conf", "debian.conf"}),
                  {},
                  "arch.conf",
                  {}},
        EntryCase{
            "OnlyTheRunningSystem", answering("yes", Entries{"arch.conf"}), {}, "arch.conf", {}},
        EntryCase{"NamedEntryWins", answering("yes", kWithWindows), "arch.conf", {}, "arch.conf"},
        EntryCase{"NamedEntryNotListed", answering("yes", kWithWindows), "win11", {}, {}},
        EntryCase{"EmptyNameIsNoName", answering("yes", kWithWindows), "", {}, "auto-windows"},
        EntryCase{"NamedButNotAvailable", answering("na", kWithWindows), "auto-windows", {}, {}}),
    [](const ::testing::TestParamInfo<EntryCase>& param) { return std::string(param.param.name); });

TEST_F(BootLoader, NoEntryWithoutASystemBus) {
    ScopedEnv bus("DBUS_SYSTEM_BUS_ADDRESS", testsupport::noBusAddress());
    EXPECT_EQ(pm::otherSystemBootEntry(), std::nullopt);
}

// The restart, with TAVREL_REBOOT_COMMAND standing in for logind's Reboot.
class Restart : public BootLoader {
  protected:
    void SetUp() override {
        BootLoader::SetUp();
        LogindSetup setup = answering("yes", kWithWindows);
        // Asked in SetUp and not in a constructor, where the override of a derived fixture would
        // not yet be in force.
        setup.refuseSetEntry = refuseSetEntry();
        logind_.emplace(setup);
        ASSERT_FALSE(logind_->address().empty()) << logind_->why();
        bus_.emplace("DBUS_SYSTEM_BUS_ADDRESS", logind_->address());
    }
    void TearDown() override {
        bus_.reset();
        logind_.reset();
        BootLoader::TearDown();
    }
    virtual bool refuseSetEntry() const { return false; }
    // A stand-in restart that writes itself into the stand-in logind's log,
    // so that the log holds every step in the order taken.
    std::string recorder(int status) const {
        // The arguments follow the text "reboot command ", so a call without any leaves the blank
        // at its end. The status decides whether the restart counts as carried out or refused.
        return writeScript("reboot", "echo \"reboot command $*\" >> '" + logind_->logPath() +
                                         "'\nexit " + std::to_string(status) + "\n");
    }

    std::optional<PrivateLogind> logind_;
    std::optional<ScopedEnv> bus_;
};

TEST_F(Restart, SetsTheOneShotEntryThenRestarts) {
    // The command is split into words like a typed one. The single quotes keep the script's path
    // whole even with blanks in it, and "now" arrives as its argument.
    ScopedEnv reboot("TAVREL_REBOOT_COMMAND", "'" + recorder(0) + "' now");
    // An empty string means success; otherwise the result is the reason for the failure.
    EXPECT_EQ(pm::restartIntoBootEntry("auto-windows"), "");
    EXPECT_EQ(logind_->calls(),
              (Entries{"SetRebootToBootLoaderEntry 'auto-windows' held=0", "reboot command now"}));
}

TEST_F(Restart, RefusedRestartWithdrawsTheOneShotEntry) {
    ScopedEnv reboot("TAVREL_REBOOT_COMMAND", recorder(1));
    const std::string why = pm::restartIntoBootEntry("auto-windows");
    EXPECT_NE(why.find("TAVREL_REBOOT_COMMAND failed"), std::string::npos) << why;
    // The entry is set before the restart is tried, so a failed restart must set it back to an
    // empty name. Left in place, it would send the next ordinary restart into the other system.
    EXPECT_EQ(logind_->calls(),
              (Entries{"SetRebootToBootLoaderEntry 'auto-windows' held=0", "reboot command ",
                       "SetRebootToBootLoaderEntry '' held=0"}));
}

// Whoever stood in for the power-off alone does not want a restart either:
// logind is not even asked for the entry.
TEST_F(Restart, ShutdownCommandAloneRestartsNothing) {
    ::unsetenv("TAVREL_REBOOT_COMMAND");
    ScopedEnv shutdown("TAVREL_SHUTDOWN_COMMAND", "/bin/true");
    const std::string why = pm::restartIntoBootEntry("auto-windows");
    ::setenv("TAVREL_REBOOT_COMMAND", "/bin/true", 1);
    EXPECT_NE(why.find("TAVREL_SHUTDOWN_COMMAND is set"), std::string::npos) << why;
    EXPECT_EQ(logind_->calls(), Entries{});
}

TEST_F(Restart, WithoutLogindNothingIsAsked) {
    ScopedEnv bus("DBUS_SYSTEM_BUS_ADDRESS", testsupport::noBusAddress());
    ScopedEnv reboot("TAVREL_REBOOT_COMMAND", recorder(0));
    EXPECT_NE(pm::restartIntoBootEntry("auto-windows"), "");
    // The recorder writes to the same log, so an empty log shows that the restart command did not
    // run either.
    EXPECT_EQ(logind_->calls(), Entries{});
}

class RefusedEntry : public Restart {
  protected:
    bool refuseSetEntry() const override { return true; }
};

TEST_F(RefusedEntry, RefusalSaysWhyAndNothingRestarts) {
    ScopedEnv reboot("TAVREL_REBOOT_COMMAND", recorder(0));
    const std::string why = pm::restartIntoBootEntry("auto-windows");
    EXPECT_NE(why.find("Access denied by the stand-in"), std::string::npos) << why;
    // The reboot command would have succeeded and left its line, so a log with only the refused
    // call proves that the restart was not tried.
    EXPECT_EQ(logind_->calls(), (Entries{"SetRebootToBootLoaderEntry 'auto-windows' held=0"}));
}

} // namespace
