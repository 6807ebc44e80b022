/*
 * Turns the test binary into a probe when kProbeOutVariable is set. Initializing a namespace-scope
 * constant calls probeIfAsked before main; it collects descriptors, ids, signal state, arguments
 * and environment as key=value lines, writes them to the named file and ends the process, so no
 * test runs. In the starting process, readProbeRecord turns those lines back into a ProbeRecord.
 * Both sides must agree on the keys and on the closing "end" line.
 */
#include "exec_probe.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

extern char** environ;

namespace pm::dos::test {
namespace {

// Runs before main. Only async-simple calls and no descriptor is opened
// before the descriptors have been listed.
void probeIfAsked() {
    const char* out = std::getenv(kProbeOutVariable);
    if (out == nullptr) {
        return;
    }
    std::string record;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        const int own = ::dirfd(dir);
        while (const dirent* e = ::readdir(dir)) {
            // This skips "." and ".." as well as the descriptor that opendir itself uses for the
            // listing.
            if (e->d_name[0] >= '0' && e->d_name[0] <= '9' && std::atoi(e->d_name) != own) {
                record += "fd=" + std::string(e->d_name) + "\n";
            }
        }
        ::closedir(dir);
    }
    record += "pid=" + std::to_string(::getpid()) + "\n";
    record += "sid=" + std::to_string(::getsid(0)) + "\n";
    sigset_t mask;
    sigemptyset(&mask);
    ::sigprocmask(SIG_BLOCK, nullptr, &mask);
    for (int sig = 1; sig < 32; ++sig) {
        // These two can be neither blocked nor ignored, so there is nothing to record.
        if (sig == SIGKILL || sig == SIGSTOP) {
            continue;
        }
        if (sigismember(&mask, sig) == 1) {
            record += "blocked=" + std::to_string(sig) + "\n";
        }
        struct sigaction sa {};
        // A null new action only queries the current one and changes nothing.
        if (::sigaction(sig, nullptr, &sa) == 0 && sa.sa_handler == SIG_IGN) {
            record += "ignored=" + std::to_string(sig) + "\n";
        }
    }
    std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
    std::string arg;
    // Arguments are separated by NUL bytes, so empty ones come through too: "a", NUL, NUL gives
    // "a" and "".
    while (std::getline(cmdline, arg, '\0')) {
        record += "arg=" + arg + "\n";
    }
    for (char** e = environ; *e != nullptr; ++e) {
        record += "env=" + std::string(*e) + "\n";
    }
    record += "end\n";
    // Written under another name and renamed, so a reader never sees half.
    const std::string tmp = std::string(out) + ".part";
    if (FILE* f = std::fopen(tmp.c_str(), "w")) {
        std::fwrite(record.data(), 1, record.size(), f);
        std::fclose(f);
        std::rename(tmp.c_str(), out);
    }
    ::_exit(0);
}

// The comma expression gives the void call a value, so that it can serve as an initializer.
[[maybe_unused]] const bool probed = (probeIfAsked(), true);

} // namespace

bool readProbeRecord(const std::string& path, ProbeRecord& record) {
    std::ifstream in(path);
    std::string line;
    bool complete = false;
    while (std::getline(in, line)) {
        // Only the first "=" splits the line: "env=ONLY=this one" gives the key "env" and the
        // value "ONLY=this one". For "end" there is none, and substr then takes the whole line as
        // the key.
        const std::size_t eq = line.find('=');
        const std::string key = line.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : line.substr(eq + 1);
        if (key == "end") {
            complete = true;
        } else if (key == "arg") {
            record.args.push_back(value);
        } else if (key == "env") {
            record.env.push_back(value);
        } else if (key == "fd") {
            record.fds.insert(std::stoi(value));
        } else if (key == "blocked") {
            record.blocked.insert(std::stoi(value));
        } else if (key == "ignored") {
            record.ignored.insert(std::stoi(value));
        } else if (key == "sid") {
            record.sid = std::stol(value);
        } else if (key == "pid") {
            record.pid = std::stol(value);
        }
    }
    // A missing file never enters the loop and so gives false. Values are appended to the record,
    // so the caller should pass a fresh one.
    return complete;
}

} // namespace pm::dos::test
