// Whole-file replacement that never leaves a half-written file behind: the new
// content goes to a sibling file, is synced, and is renamed over the old file.
// rename() within one directory is atomic, so a reader (or a crash) sees the
// old file or the new one, never a mixture.
#include "pm/dos.h"

#include <cerrno>
#include <cstdio>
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

// A name beside the target that no other writer uses: the process id and a
// counter, created exclusively; a leftover from a killed process is skipped.
int createSibling(const std::string& path, std::string& tempPath) {
    static unsigned counter = 0;
    auto slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = dir + "." + base + ".new-" + std::to_string(::getpid()) + "-" +
                   std::to_string(counter++);
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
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
    std::string tempPath;
    int fd = createSibling(path, tempPath);
    if (fd < 0) {
        return ReplaceResult::CreateFailed;
    }
    reachStep(1);

    // An existing file keeps its permission bits (a file the user made
    // readable by others stays so).
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd, old.st_mode & 07777);
    }

    bool ok = writeAll(fd, static_cast<const unsigned char*>(data), size);
    if (ok) {
        reachStep(2);
        ok = ::fsync(fd) == 0;
    }
    if (::close(fd) != 0) {
        ok = false;
    }
    if (ok) {
        reachStep(3);
        ok = ::rename(tempPath.c_str(), path.c_str()) == 0;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        return ReplaceResult::WriteFailed;
    }
    reachStep(4);
    syncDirectory(directoryOf(path));
    return ReplaceResult::Replaced;
}

} // namespace pm::dos
