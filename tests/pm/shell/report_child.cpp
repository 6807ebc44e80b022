// When this test program is started with TAVREL_TEST_REPORT set, it is a
// child of a start under test: it writes what it sees of its own process and
// exits before any test runs.
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<int> openDescriptors() {
    std::vector<int> fds;
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) {
        return fds;
    }
    const int own = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.') {
            continue;
        }
        const int fd = std::atoi(e->d_name);
        if (fd != own) {
            fds.push_back(fd);
        }
    }
    ::closedir(dir);
    return fds;
}

std::vector<std::string> commandLine() {
    std::vector<std::string> args;
    std::ifstream in("/proc/self/cmdline");
    for (std::string arg; std::getline(in, arg, '\0');) {
        args.push_back(arg);
    }
    return args;
}

const bool reported = [] {
    const char* file = std::getenv("TAVREL_TEST_REPORT");
    if (!file) {
        return false;
    }
    // Descriptors first: the report file itself is one more.
    const std::vector<int> fds = openDescriptors();
    std::ofstream out(file);
    out << "own_session=" << (::getsid(0) == ::getpid() ? 1 : 0) << '\n';
    out << "fds=";
    for (int fd : fds) {
        out << fd << ',';
    }
    out << '\n';
    char cwd[4096] = {};
    out << "cwd=" << (::getcwd(cwd, sizeof cwd) ? cwd : "?") << '\n';
    sigset_t blocked;
    ::sigprocmask(SIG_BLOCK, nullptr, &blocked);
    out << "usr2_blocked=" << ::sigismember(&blocked, SIGUSR2) << '\n';
    struct sigaction usr1 {};
    ::sigaction(SIGUSR1, nullptr, &usr1);
    out << "usr1_ignored=" << (usr1.sa_handler == SIG_IGN ? 1 : 0) << '\n';
    const char* extra = std::getenv("TAVREL_TEST_EXTRA");
    out << "extra=" << (extra ? extra : "(unset)") << '\n';
    for (const std::string& arg : commandLine()) {
        out << "arg=" << arg << '\n';
    }
    out.close();
    // The gate, when given, keeps the child running until the test opens it.
    if (const char* gate = std::getenv("TAVREL_TEST_GATE")) {
        std::ifstream wait(gate);
        std::string line;
        std::getline(wait, line);
    }
    std::_Exit(0);
}();

} // namespace
