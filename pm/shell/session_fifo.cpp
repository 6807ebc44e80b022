#include "shell/session_fifo.h"

#include "shell/session_command.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pm::shell {

namespace {

// One private directory per process, made on first use and removed at exit
// when it is empty (a FIFO of a session that has not begun yet stays, so
// that the session can still open it).
class FifoDirectory {
  public:
    ~FifoDirectory() {
        if (!path_.empty()) {
            ::rmdir(path_.c_str());
        }
    }
    const std::string& path() {
        if (path_.empty()) {
            std::string base = "/tmp";
            for (const char* var : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
                const char* value = std::getenv(var);
                struct stat st {};
                if (value && *value == '/' && ::stat(value, &st) == 0 && S_ISDIR(st.st_mode)) {
                    base = value;
                    break;
                }
            }
            std::string tmpl = base + "/tavrel-sessions-XXXXXX";
            if (::mkdtemp(tmpl.data())) {
                path_ = tmpl;
            }
        }
        return path_;
    }

  private:
    std::string path_;
};

FifoDirectory& fifoDirectory() {
    static FifoDirectory dir;
    return dir;
}

} // namespace

int makeSessionFifo(SessionFifo& fifo) {
    static unsigned serial = 0;
    const std::string& dir = fifoDirectory().path();
    if (dir.empty()) {
        return errno ? errno : EIO;
    }
    const std::string path = dir + "/session-" + std::to_string(++serial);
    if (::mkfifo(path.c_str(), 0600) != 0) {
        return errno;
    }
    // Open before the session starts: the kernel then reports a hang-up only
    // once a writer has come and gone, never for a writer that is yet to come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        ::unlink(path.c_str());
        return error;
    }
    fifo.path = path;
    fifo.fd = fd;
    return 0;
}

void unlinkSessionFifo(SessionFifo& fifo) {
    if (!fifo.path.empty()) {
        ::unlink(fifo.path.c_str());
        fifo.path.clear();
    }
}

void closeSessionFifo(SessionFifo& fifo) {
    unlinkSessionFifo(fifo);
    if (fifo.fd >= 0) {
        ::close(fifo.fd);
        fifo.fd = -1;
    }
}

FifoNews readSessionFifo(const SessionFifo& fifo) {
    FifoNews news;
    if (fifo.fd < 0) {
        return news;
    }
    for (;;) {
        pollfd pfd{fifo.fd, POLLIN, 0};
        if (::poll(&pfd, 1, 0) <= 0) {
            return news;
        }
        if (pfd.revents & POLLIN) {
            char chunk[64];
            const ssize_t n = ::read(fifo.fd, chunk, sizeof chunk);
            if (n > 0) {
                for (ssize_t i = 0; i < n; ++i) {
                    news.began = news.began || chunk[i] == sessionBeganMark;
                }
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                return news;
            }
            news.ended = true; // read() gave end of file
            return news;
        }
        // Only a hang-up: nothing left to read and no writer any more.
        news.ended = (pfd.revents & (POLLHUP | POLLERR)) != 0;
        return news;
    }
}

} // namespace pm::shell
