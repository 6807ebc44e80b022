// The shutdown process, started as Tavrel starts it: no arguments, the
// shutdown command replaced by a recorder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct SdRun {
    int status;
    std::vector<std::string> lines;
};

SdRun runTavrelsd(const std::vector<std::string>& args) {
    const fs::path dir = fs::temp_directory_path() / ("tavrelsd-test-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path log = dir / "calls";
    const fs::path recorder = dir / "recorder";
    std::ofstream(recorder) << "#!/bin/sh\necho \"called $*\" >> '" << log.string() << "'\n";
    fs::permissions(recorder, fs::perms::owner_all);
    fs::remove(log);
    setenv("TAVREL_SHUTDOWN_COMMAND", (recorder.string() + " --poweroff 'now please'").c_str(), 1);

    const std::string program = std::string(std::getenv("TAVREL_BIN_DIR")) + "/tavrelsd";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    SdRun run{-1, {}};
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return run;
    }
    waitpid(pid, &run.status, 0);
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        run.lines.push_back(line);
    }
    setenv("TAVREL_SHUTDOWN_COMMAND", "/bin/true", 1);
    fs::remove_all(dir);
    return run;
}

TEST(Tavrelsd, RunsTheShutdownCommandExactlyOnceAndEnds) {
    const SdRun run = runTavrelsd({});
    ASSERT_TRUE(WIFEXITED(run.status));
    // Words are split as a shell would, but no shell runs them.
    EXPECT_EQ(run.lines, (std::vector<std::string>{"called --poweroff now please"}));
}

TEST(Tavrelsd, IgnoresArgumentsItMightBeGiven) {
    const SdRun run = runTavrelsd({"-SHUTDOWN", "--help"});
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(run.lines, (std::vector<std::string>{"called --poweroff now please"}));
}

} // namespace
