// The shutdown inhibitor, held from a stand-in logind on a private bus.
#include "session_fixture.h"

#include "pm/system.h"
#include "support/private_logind.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using namespace shelltest;
using testsupport::LogindSetup;
using testsupport::PrivateLogind;
using Locks = std::vector<std::string>;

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
    EXPECT_EQ(logind.heldLocks()->size(), 1u);

    pm::releaseShutdownInhibitor();
    EXPECT_FALSE(pm::shutdownInhibitorHeld());
    EXPECT_EQ(logind.heldLocks(), Locks{});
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
    const auto held = logind.heldLocks();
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
