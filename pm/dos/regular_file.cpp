// Reading a small file whole, and only when it is a regular file: a FIFO
// would block the one thread until some writer came, a device could yield
// without end. The open cannot block, and the type is checked on the open
// file, so nothing can be swapped in between the check and the read.
#include "pm/dos.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pm::dos {

namespace {

// FNV-1a: enough to tell one content from another written over it, not a
// defence against anyone trying to collide it.
std::uint64_t hashOf(const std::vector<unsigned char>& bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char b : bytes) {
        hash ^= b;
        hash *= 1099511628211ULL;
    }
    return hash;
}

} // namespace

ReadResult readRegularFile(const std::string& path, std::size_t limit,
                           std::vector<unsigned char>& content, FileStamp& stamp) {
    content.clear();
    stamp = FileStamp{};
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return ReadResult::Missing;
        }
        stamp.exists = true;
        // A socket cannot be opened at all (ENXIO); it is still no file.
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
            stamp.mtimeSeconds = st.st_mtim.tv_sec;
            stamp.mtimeNanoseconds = st.st_mtim.tv_nsec;
            return ReadResult::NotRegular;
        }
        return ReadResult::CannotOpen;
    }
    stamp.exists = true;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return ReadResult::Failed;
    }
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.mtimeSeconds = st.st_mtim.tv_sec;
    stamp.mtimeNanoseconds = st.st_mtim.tv_nsec;
    // A folder is read and fails as before (EISDIR); only what could block
    // or never end is refused unread.
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        ::close(fd);
        return ReadResult::NotRegular;
    }
    ReadResult result = ReadResult::Read;
    content.resize(limit);
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = ::read(fd, content.data() + got, limit - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            result = ReadResult::Failed;
            break;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    content.resize(got);
    stamp.hash = hashOf(content);
    return result;
}

FileStamp stampOf(const std::string& path, std::size_t limit) {
    std::vector<unsigned char> content;
    FileStamp stamp;
    readRegularFile(path, limit, content, stamp);
    return stamp;
}

} // namespace pm::dos
