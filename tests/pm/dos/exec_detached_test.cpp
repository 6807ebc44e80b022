// A detached start (EXEC_BACKGROUND): what the started process gets. The
// started program is this test program itself in its probe role, which
// records its arguments, session, descriptors, signals and environment.
#include "exec_probe.h"
#include "test_files.h"

#include "pm/dos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pm::dos::test {
namespace {

// Resolving the kernel's link names the running binary, so the tests start the same executable
// again. With kProbeOutVariable in its environment that copy turns into the probe before main is
// reached.
std::string selfPath() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

class DetachedStart : public testing::Test {
  protected:
    // Starts the probe, waits for it to end and reads what it recorded.
    ProbeRecord runProbe(const char* arg, const char* env) {
        RESULTCODES res{0xFFFFFFFF, 0xFFFFFFFF};
        char failed[100] = "";
        const std::string self = selfPath();
        const APIRET rc =
            DosExecPgm(failed, sizeof failed, EXEC_BACKGROUND, arg, env, &res, self.c_str());
        EXPECT_EQ(rc, NO_ERROR) << failed;
        ProbeRecord record;
        if (rc != NO_ERROR) {
            return record;
        }
        // After a successful background start codeTerminate holds the process id. It is kept so
        // that a test can compare it with the pid the probe recorded about itself.
        startedPid = static_cast<pid_t>(res.codeTerminate);
        int status = 0;
        // The record is read only after the probe has ended. By then it has been renamed into
        // place, so no polling is needed.
        EXPECT_EQ(::waitpid(startedPid, &status, 0), startedPid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_TRUE(readProbeRecord(out, record)) << "the probe wrote no complete record";
        return record;
    }

    TempDir dir;
    // The initializer uses dir, so dir has to stay declared before this member.
    std::string out = dir / "record";
    pid_t startedPid = 0;
};

TEST_F(DetachedStart, ArgumentStringIsSplitIntoArguments) {
    const ScopedEnv probe(kProbeOutVariable, out);
    // The first NUL ends the program name, which becomes args[0]. The rest is one string split at
    // blanks and tabs: double quotes keep "two words" together, a backslash before a quote gives a
    // literal quote, and an empty pair gives an empty argument.
    const char arg[] = "tavrelsd\0one \"two words\"\tthree \\\"quoted\\\" \"\"\0";
    const ProbeRecord r = runProbe(arg, nullptr);
    EXPECT_EQ(r.args, (std::vector<std::string>{"tavrelsd", "one", "two words", "three",
                                                "\"quoted\"", ""}));
}

TEST_F(DetachedStart, NoArgumentStringGivesOnlyTheProgramName) {
    const ScopedEnv probe(kProbeOutVariable, out);
    const ProbeRecord r = runProbe(nullptr, nullptr);
    EXPECT_EQ(r.args, (std::vector<std::string>{selfPath()}));
}

TEST_F(DetachedStart, ProgramLeadsASessionOfItsOwn) {
    const ScopedEnv probe(kProbeOutVariable, out);
    const ProbeRecord r = runProbe(nullptr, nullptr);
    EXPECT_EQ(r.pid, startedPid);
    // A session leader has a session id equal to its own pid. Together with the check above, this
    // shows that the very process reported to the caller leads the session, not a child of it.
    EXPECT_EQ(r.sid, r.pid);
    EXPECT_NE(r.sid, static_cast<long>(::getsid(0)));
}

TEST_F(DetachedStart, OnlyTheStandardDescriptorsAreInherited) {
    const ScopedEnv probe(kProbeOutVariable, out);
    // Descriptors the starter holds without close-on-exec, low and high.
    const int leaked = ::open("/dev/null", O_RDONLY);
    // open returns the lowest free number, so 3 or more also proves that 0 to 2 are in use.
    ASSERT_GE(leaked, 3);
    // A descriptor made by dup2 has close-on-exec cleared, so 200 would survive the exec unless
    // the start deals with it. The high number catches a start that handles only the first few
    // descriptors.
    const int high = ::dup2(leaked, 200);
    ASSERT_EQ(high, 200);
    std::set<int> standard;
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1) {
            standard.insert(fd);
        }
    }
    const ProbeRecord r = runProbe(nullptr, nullptr);
    ::close(leaked);
    ::close(high);
    EXPECT_EQ(r.fds, standard);
}

TEST_F(DetachedStart, SignalMaskAndIgnoredSignalsAreReset) {
    const ScopedEnv probe(kProbeOutVariable, out);
    // Blocked and ignored signals both pass through fork and exec. Without a reset the probe would
    // report SIGUSR1 as blocked and SIGUSR2 as ignored.
    sigset_t block;
    sigset_t old;
    sigemptyset(&block);
    sigaddset(&block, SIGUSR1);
    ASSERT_EQ(::sigprocmask(SIG_BLOCK, &block, &old), 0);
    struct sigaction ignore {};
    struct sigaction oldAction {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGUSR2, &ignore, &oldAction), 0);

    // The start has to happen while both settings are in force. They are restored before the
    // expectations, so later tests see the old state.
    const ProbeRecord r = runProbe(nullptr, nullptr);

    ::sigaction(SIGUSR2, &oldAction, nullptr);
    ::sigprocmask(SIG_SETMASK, &old, nullptr);
    EXPECT_EQ(r.blocked.count(SIGUSR1), 0U);
    EXPECT_EQ(r.ignored.count(SIGUSR2), 0U);
    EXPECT_TRUE(r.blocked.empty());
}

TEST_F(DetachedStart, NoEnvironmentBlockPassesTheCallersEnvironment) {
    const ScopedEnv probe(kProbeOutVariable, out);
    const ScopedEnv mark("TAVREL_DOS_MARK", "from the caller");
    const ProbeRecord r = runProbe(nullptr, nullptr);
    EXPECT_NE(std::find(r.env.begin(), r.env.end(), "TAVREL_DOS_MARK=from the caller"),
              r.env.end());
}

TEST_F(DetachedStart, EnvironmentBlockIsTheWholeEnvironment) {
    const ScopedEnv mark("TAVREL_DOS_MARK", "from the caller");
    // Each entry ends with a NUL and an empty entry ends the block. The probe variable has to be
    // in the block itself because the caller's environment is not passed on; TAVREL_DOS_MARK must
    // therefore be missing from the record.
    const std::string block =
        std::string(kProbeOutVariable) + "=" + out + '\0' + "ONLY=this one" + '\0' + '\0';
    const ProbeRecord r = runProbe(nullptr, block.c_str());
    EXPECT_EQ(r.env, (std::vector<std::string>{std::string(kProbeOutVariable) + "=" + out,
                                               "ONLY=this one"}));
}

TEST_F(DetachedStart, ReturnsWhileTheProgramStillRuns) {
    // Opening a FIFO for reading blocks until a writer opens it, so the script stays alive as long
    // as the test wants, without any sleeping.
    const std::string fifo = dir / "go";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string script = dir / "waiter";
    writeFile(script, "#!/bin/sh\nread line < '" + fifo + "'\n", 0755);
    RESULTCODES res{};
    char failed[100] = "";
    ASSERT_EQ(
        DosExecPgm(failed, sizeof failed, EXEC_BACKGROUND, nullptr, nullptr, &res, script.c_str()),
        NO_ERROR);
    const auto pid = static_cast<pid_t>(res.codeTerminate);
    int status = 0;
    // With WNOHANG, 0 means that the child exists and has not ended yet; its pid would mean it
    // already had.
    ASSERT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "the program has already ended";
    {
        // Opening the write end lets the script go on, and closing the stream at the end of this
        // block flushes the line that it reads before it ends.
        std::ofstream go(fifo);
        go << "end\n";
    }
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
}

} // namespace
} // namespace pm::dos::test
