// The shutdown inhibitor, held from a stand-in logind on a private bus.
#include "session_fixture.h"

#include "pm/system.h"
#include "support/private_logind.h"

#include <chrono>
#include <csignal>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

using namespace shelltest;
using testsupport::LogindSetup;
using testsupport::PrivateLogind;
using Locks = std::vector<std::string>;

// The locks the stand-in holds once a released lock has left it: the bus
// daemon and the stand-in may hold a copy of the lock's descriptor for a
// moment after handing it out. The limit is a safety net.
std::optional<Locks> LocksAfterRelease(const PrivateLogind& logind) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::optional<Locks> locks = logind.heldLocks();
    while (locks && !locks->empty() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        locks = logind.heldLocks();
    }
    return locks;
}

class ShutdownInhibitor : public SessionTest {
  protected:
    void TearDown() override {
        pm::releaseShutdownInhibitor();
        SessionTest::TearDown();
    }
};

TEST_F(ShutdownInhibitor, HeldUntilReleased) {
    PrivateLogind logind(LogindSetup{});
    ASSERT_FALSE(logind.address().empty()) << logind.why();
    ScopedEnv bus("DBUS_SYSTEM_BUS_ADDRESS", logind.address());

    EXPECT_TRUE(pm::holdShutdownInhibitor("Tavrel", "Running the list"));
    EXPECT_TRUE(pm::shutdownInhibitorHeld());
    EXPECT_EQ(logind.heldLocks(), Locks{"shutdown:sleep|Tavrel|Running the list|block"});
    // A second hold keeps the one lock.
    EXPECT_TRUE(pm::holdShutdownInhibitor("Tavrel", "Running the list"));
    EXPECT_EQ(logind.heldLocks(), Locks{"shutdown:sleep|Tavrel|Running the list|block"});

    pm::releaseShutdownInhibitor();
    EXPECT_FALSE(pm::shutdownInhibitorHeld());
    EXPECT_EQ(LocksAfterRelease(logind), Locks{});
}

// A program started while the lock is held must not keep it after the
// release: the lock would outlive the run by as long as that program runs.
TEST_F(ShutdownInhibitor, ProgramsStartedMeanwhileDoNotKeepIt) {
    PrivateLogind logind(LogindSetup{});
    ASSERT_FALSE(logind.address().empty()) << logind.why();
    ScopedEnv bus("DBUS_SYSTEM_BUS_ADDRESS", logind.address());
    ASSERT_TRUE(pm::holdShutdownInhibitor("Tavrel", "Running the list"));

    // Started the plain way, keeping every descriptor that may be kept.
    pid_t child = -1;
    char sleepName[] = "sleep";
    char seconds[] = "30";
    char* argv[] = {sleepName, seconds, nullptr};
    ASSERT_EQ(posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
    pm::releaseShutdownInhibitor();
    const auto held = LocksAfterRelease(logind);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(held, Locks{});
}

TEST_F(ShutdownInhibitor, WithoutLogindTheProgramGoesOn) {
    ScopedEnv bus("DBUS_SYSTEM_BUS_ADDRESS", testsupport::noBusAddress());
    EXPECT_FALSE(pm::holdShutdownInhibitor("Tavrel", "Running the list"));
    EXPECT_FALSE(pm::shutdownInhibitorHeld());
    pm::releaseShutdownInhibitor();
}

TEST_F(ShutdownInhibitor, RefusedLockIsNotHeld) {
    LogindSetup setup;
    setup.refuseInhibit = true;
    PrivateLogind logind(setup);
    ASSERT_FALSE(logind.address().empty()) << logind.why();
    ScopedEnv bus("DBUS_SYSTEM_BUS_ADDRESS", logind.address());
    EXPECT_FALSE(pm::holdShutdownInhibitor("Tavrel", "Running the list"));
    EXPECT_FALSE(pm::shutdownInhibitorHeld());
    EXPECT_EQ(logind.heldLocks(), Locks{});
}

} // namespace
