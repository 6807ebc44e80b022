/*
 * Starts a child process with posix_spawn and works out the two inputs a caller may need first:
 * the program's path and its environment. A caller can resolve a name with findOnPath, build the
 * variables with sessionEnvironment, and pass both in a SpawnSpec to spawnProcess. Failures come
 * back as errno values in the result structs, not through errno itself. The helper class holds the
 * spawn attributes and file actions for the length of one call.
 */
#include "shell/process_spawn.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace pm::shell {

namespace {

// The list borrows the strings' buffers, so the vector must outlive it and stay unchanged. The
// closing null is the end mark that argv and envp need.
std::vector<char*> pointers(const std::vector<std::string>& strings) {
    std::vector<char*> list;
    list.reserve(strings.size() + 1);
    for (const std::string& s : strings) {
        list.push_back(const_cast<char*>(s.c_str()));
    }
    list.push_back(nullptr);
    return list;
}

// Owns the attribute and file-action objects of one spawn.
class SpawnSetup {
  public:
    // Each init is recorded by itself, so the destructor destroys only what was really
    // initialised.
    SpawnSetup() {
        okAttr_ = posix_spawnattr_init(&attr_) == 0;
        okActions_ = posix_spawn_file_actions_init(&actions_) == 0;
    }
    ~SpawnSetup() {
        if (okActions_) {
            posix_spawn_file_actions_destroy(&actions_);
        }
        if (okAttr_) {
            posix_spawnattr_destroy(&attr_);
        }
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // 0 or the errno of the step that failed.
    int prepare(const std::string& directory, int outputFd) {
        if (!okAttr_ || !okActions_) {
            return ENOMEM;
        }
        // The session must not die with our terminal or our process group,
        // and must not inherit a blocked or ignored signal from the toolkit.
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        // The mask and the default set below take effect only because their flags are set here.
        int rc = posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK |
                                                      POSIX_SPAWN_SETSIGDEF);
        if (rc == 0) {
            rc = posix_spawnattr_setsigmask(&attr_, &none);
        }
        if (rc == 0) {
            rc = posix_spawnattr_setsigdefault(&attr_, &all);
        }
        if (rc == 0 && outputFd >= 0) {
            // File actions run in the child in the order they are added, so both copies must be
            // made before descriptors from 3 up are closed. The copies lose close-on-exec, so
            // outputFd itself may carry it.
            rc = posix_spawn_file_actions_adddup2(&actions_, outputFd, STDOUT_FILENO);
        }
        if (rc == 0 && outputFd >= 0) {
            rc = posix_spawn_file_actions_adddup2(&actions_, outputFd, STDERR_FILENO);
        }
        if (rc == 0 && !directory.empty()) {
            rc = posix_spawn_file_actions_addchdir_np(&actions_, directory.c_str());
        }
        // Descriptors of the toolkit, of pidfds and of other sessions' FIFOs
        // stay with us, whether or not their owners remembered CLOEXEC.
        if (rc == 0) {
            rc = posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
        }
        return rc;
    }

    posix_spawnattr_t* attr() { return &attr_; }
    posix_spawn_file_actions_t* actions() { return &actions_; }

  private:
    posix_spawnattr_t attr_{};
    posix_spawn_file_actions_t actions_{};
    bool okAttr_ = false;
    bool okActions_ = false;
};

// The regular file test matters because a directory can pass X_OK too.
bool isExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

} // namespace

SpawnResult spawnProcess(const SpawnSpec& launch) {
    SpawnSetup setup;
    if (const int rc = setup.prepare(launch.directory, launch.outputFd); rc != 0) {
        return {0, rc};
    }
    // Both lists point into `launch`, which outlives the spawn call.
    std::vector<char*> argv = pointers(launch.argv);
    std::vector<char*> envp = pointers(launch.environment);
    pid_t pid = 0;
    // glibc runs the child with CLONE_VFORK and hands back the errno of a
    // failed chdir or exec, so a start that cannot work fails right here.
    const int rc = posix_spawn(&pid, launch.path.c_str(), setup.actions(), setup.attr(),
                               argv.data(), envp.data());
    if (rc != 0) {
        return {0, rc};
    }
    return {pid, 0};
}

ProgramLookup findOnPath(const std::string& name, const char* pathVariable) {
    // A name with a slash is returned unchecked; a bad one fails later in the spawn.
    if (name.find('/') != std::string::npos) {
        return {name, 0};
    }
    int error = ENOENT;
    const std::string pathList = pathVariable ? pathVariable : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // With "/a:/b" (size 5) start goes 0, 3, 6, and 6 ends the loop.
    while (start <= pathList.size()) {
        std::size_t end = pathList.find(':', start);
        if (end == std::string::npos) {
            end = pathList.size();
        }
        const std::string dir = pathList.substr(start, end - start);
        start = end + 1;
        if (dir.empty()) {
            continue;
        }
        const std::string candidate = dir + "/" + name;
        if (isExecutableFile(candidate)) {
            return {candidate, 0};
        }
        if (::access(candidate.c_str(), F_OK) == 0) {
            // The search goes on, as a later folder may hold a file that can be executed.
            error = EACCES;
        }
    }
    return {name, error};
}

std::vector<std::string> sessionEnvironment(const char* overrides) {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        env.emplace_back(*e);
    }
    // For "A=1", "B=2" the pointer moves 4 bytes each time, then meets the empty string and stops.
    for (const char* entry = overrides; entry && *entry; entry += std::strlen(entry) + 1) {
        const std::string setting(entry);
        const auto eq = setting.find('=');
        if (eq == std::string::npos || eq == 0) {
            continue;
        }
        // The prefix keeps its "=", so setting PATH leaves a variable such as PATHS alone. When a
        // name is repeated in the block, the last value wins.
        const std::string prefix = setting.substr(0, eq + 1);
        std::erase_if(env, [&](const std::string& s) { return s.starts_with(prefix); });
        env.push_back(setting);
    }
    return env;
}

} // namespace pm::shell
