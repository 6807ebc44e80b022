#include "shell/session_fifo.h"

#include "shell/session_command.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace pm::shell {

namespace {

// One private directory per process, made on first use. At exit it is
// removed with whatever FIFOs are left: those of sessions that never began
// (a terminal that did not run its command, or has not yet). A session that
// begins later finds no FIFO, and its wrapper then simply runs the program;
// nobody is left to tell of its end anyway.
class FifoDirectory {
  public:
    ~FifoDirectory() {
        // A forked child that exits normally must not take its parent's
        // directory with it.
        if (path_.empty() || owner_ != ::getpid()) {
            return;
        }
        for (const std::string& name : names_) {
            ::unlink(name.c_str());
        }
        ::rmdir(path_.c_str());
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
                owner_ = ::getpid();
            }
        }
        return path_;
    }
    void made(const std::string& name) { names_.insert(name); }
    void removed(const std::string& name) { names_.erase(name); }

  private:
    std::string path_;
    pid_t owner_ = 0;
    std::set<std::string> names_;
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
    fifoDirectory().made(path);
    return 0;
}

void unlinkSessionFifo(SessionFifo& fifo) {
    if (!fifo.path.empty()) {
        ::unlink(fifo.path.c_str());
        fifoDirectory().removed(fifo.path);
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
