// Whole-file replacement that never leaves a half-written file behind: the new
// content goes to a sibling file, is synced, and is renamed over the old file.
// rename() within one directory is atomic, so a reader (or a crash) sees the
// old file or the new one, never a mixture.
#include "pm/dos.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace pm::dos {

namespace {

ReplaceStepHook stepHook = nullptr;

void reachStep(int step) {
    if (stepHook != nullptr) {
        stepHook(step);
    }
}

std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a save replaces. A list kept as a link (into a repository of
// dotfiles, say) must stay a link with its target updated; renaming over the
// link itself would cut it off. Empty when the links go round in a loop.
std::string followLinks(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return current;
        }
        std::string target(4096, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) {
            return {};
        }
        target.resize(static_cast<std::size_t>(n));
        if (target[0] != '/' && current.find('/') != std::string::npos) {
            target = directoryOf(current) + "/" + target;
        }
        current = target;
    }
    return {};
}

std::string siblingPrefix(const std::string& path) {
    return "." + baseOf(path) + ".new-";
}

// A name beside the target that no other writer uses: the process id and a
// counter, created exclusively; a name still taken is skipped.
int createSibling(const std::string& path, std::string& tempPath) {
    static unsigned counter = 0;
    auto slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = dir + siblingPrefix(path) + std::to_string(::getpid()) + "-" +
                   std::to_string(counter++);
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// The process id in a sibling's name ".NAME.new-PID-N", or 0 when the name
// is not of that form.
pid_t writerOf(const std::string& name, const std::string& prefix) {
    if (name.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    const char* digits = name.c_str() + prefix.size();
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(digits, &end, 10);
    if (errno != 0 || end == digits || *end != '-' || pid <= 0) {
        return 0;
    }
    const char* counter = end + 1;
    char* counterEnd = nullptr;
    std::strtoul(counter, &counterEnd, 10);
    if (counterEnd == counter || *counterEnd != '\0') {
        return 0;
    }
    return static_cast<pid_t>(pid);
}

// A save killed before its rename leaves its sibling behind. Its writer is
// gone, so nobody else will ever remove it; a sibling whose writer still runs
// is that writer's own business.
void removeStaleSiblings(const std::string& path) {
    const std::string dir = directoryOf(path);
    const std::string prefix = siblingPrefix(path);
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(d)) {
        const std::string name = entry->d_name;
        const pid_t writer = writerOf(name, prefix);
        if (writer == 0 || writer == ::getpid()) {
            continue;
        }
        if (::kill(writer, 0) != 0 && errno == ESRCH) {
            ::unlinkat(::dirfd(d), name.c_str(), 0);
        }
    }
    ::closedir(d);
}

bool writeAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A write beyond the process's file size limit raises SIGXFSZ, whose default
// ends the process with every unsaved edit. While a replace writes, it is
// ignored, so the write fails with EFBIG like any other; the old disposition
// is restored afterwards, and programs started later inherit it unchanged.
class FileSizeSignalIgnored {
  public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        active_ = ::sigaction(SIGXFSZ, &ignore, &previous_) == 0;
    }
    ~FileSizeSignalIgnored() {
        if (active_) {
            ::sigaction(SIGXFSZ, &previous_, nullptr);
        }
    }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

  private:
    struct sigaction previous_ {};
    bool active_ = false;
};

// The rename itself is made durable by syncing the directory; a failure here
// is not reported, since the new content is already in place.
void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void setReplaceStepHook(ReplaceStepHook hook) {
    stepHook = hook;
}

ReplaceResult replaceFileAtomically(const std::string& path, const void* data, std::size_t size) {
    const std::string target = followLinks(path);
    if (target.empty()) {
        return ReplaceResult::CreateFailed;
    }
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // A folder in its place makes the rename fail, as it always did.
    if (exists && !S_ISREG(old.st_mode) && !S_ISDIR(old.st_mode)) {
        return ReplaceResult::NotRegular;
    }
    removeStaleSiblings(target);

    std::string tempPath;
    int fd = createSibling(target, tempPath);
    if (fd < 0) {
        return ReplaceResult::CreateFailed;
    }
    reachStep(1);

    // An existing file keeps its permission bits (a file the user made
    // readable by others stays so).
    if (exists) {
        ::fchmod(fd, old.st_mode & 07777);
    }

    bool ok = false;
    {
        const FileSizeSignalIgnored quiet;
        ok = writeAll(fd, static_cast<const unsigned char*>(data), size);
        if (ok) {
            reachStep(2);
            ok = ::fsync(fd) == 0;
        }
        if (::close(fd) != 0) {
            ok = false;
        }
    }
    if (ok) {
        reachStep(3);
        ok = ::rename(tempPath.c_str(), target.c_str()) == 0;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        return ReplaceResult::WriteFailed;
    }
    reachStep(4);
    syncDirectory(directoryOf(target));
    return ReplaceResult::Replaced;
}

} // namespace pm::dos
