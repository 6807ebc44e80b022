// The private folder of the session FIFOs is removed when SIGTERM (a logout)
// or SIGINT (Ctrl+C) ends the process, not only at a normal exit; and the
// signal still ends the process, as it would have without the folder.
#include "shell/session_fifo.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct SignalCase {
    const char* name;
    int signal;
};

class SessionFolderOnSignal : public ::testing::TestWithParam<SignalCase> {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        std::string pattern = fs::temp_directory_path() / "tavrel-folder-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        base_ = name.data();
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) {
            old_ = old;
        }
        ::setenv("XDG_RUNTIME_DIR", base_.c_str(), 1);
    }
    void TearDown() override {
        if (old_.empty()) {
            ::unsetenv("XDG_RUNTIME_DIR");
        } else {
            ::setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
        }
        std::error_code ignored;
        fs::remove_all(base_, ignored);
    }
    fs::path base_;
    std::string old_;
};

// Two sessions: one whose FIFO is still there (a terminal that has not run
// its command yet), one already gone.
[[noreturn]] void MakeSessionsAndRaise(int signal) {
    pm::shell::SessionFifo waiting;
    pm::shell::SessionFifo ended;
    if (pm::shell::makeSessionFifo(waiting) != 0 || pm::shell::makeSessionFifo(ended) != 0) {
        std::exit(2);
    }
    pm::shell::closeSessionFifo(ended);
    std::raise(signal);
    std::exit(3);
}

TEST_P(SessionFolderOnSignal, IsRemovedAndTheSignalStillEndsTheProcess) {
    const int signal = GetParam().signal;
    EXPECT_EXIT(MakeSessionsAndRaise(signal), ::testing::KilledBySignal(signal), "");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(base_)) {
        left.push_back(e.path().filename().string());
    }
    EXPECT_TRUE(left.empty()) << left.front() << " was left behind";
}

INSTANTIATE_TEST_SUITE_P(SessionFifo, SessionFolderOnSignal,
                         ::testing::Values(SignalCase{"Term", SIGTERM}, SignalCase{"Int", SIGINT}),
                         [](const auto& c) { return std::string(c.param.name); });

} // namespace
