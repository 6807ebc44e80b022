#include "shell/session_fifo.h"

#include "shell/session_command.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace pm::shell {

namespace {

// What the signal handler below needs, kept where it may read it: plain
// memory, written before the handler is installed and never freed.
char signalDirPath[4096] = {};
volatile sig_atomic_t fifoSerial = 0;
pid_t signalOwner = 0;
struct sigaction previousTerm {};
struct sigaction previousInt {};

// Writes `value` in decimal at `out`; async-signal-safe, unlike snprintf.
char* putNumber(char* out, unsigned long value) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0) {
        *out++ = digits[--n];
    }
    *out = '\0';
    return out;
}

// A run ended by SIGTERM (a session's logout) or SIGINT (Ctrl+C) runs no
// destructors, and the directory would stay in /tmp for good. The handler
// removes the FIFOs by their serial names and the directory, then lets the
// signal end the process as it would have.
void removeDirectoryAndDie(int signal) {
    if (::getpid() == signalOwner) {
        const std::size_t dirLength = std::strlen(signalDirPath);
        char path[sizeof signalDirPath + 32];
        // putNumber() ends the name; only what a signal handler may call is used.
        // NOLINTBEGIN(bugprone-not-null-terminated-result)
        std::memcpy(path, signalDirPath, dirLength);
        std::memcpy(path + dirLength, "/session-", 9);
        // NOLINTEND(bugprone-not-null-terminated-result)
        for (unsigned long serial = 1; serial <= static_cast<unsigned long>(fifoSerial); ++serial) {
            putNumber(path + dirLength + 9, serial);
            ::unlink(path);
        }
        ::rmdir(signalDirPath);
    }
    ::sigaction(signal, signal == SIGTERM ? &previousTerm : &previousInt, nullptr);
    ::raise(signal);
}

// Only where the signal would end the process anyway: a program that ignores
// or handles it keeps its own choice.
void removeDirectoryOnSignal(const std::string& dir) {
    if (dir.size() >= sizeof signalDirPath) {
        return;
    }
    std::memcpy(signalDirPath, dir.c_str(), dir.size() + 1);
    signalOwner = ::getpid();
    struct sigaction action {};
    action.sa_handler = removeDirectoryAndDie;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT}) {
        struct sigaction& previous = signal == SIGTERM ? previousTerm : previousInt;
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_DFL &&
            (previous.sa_flags & SA_SIGINFO) == 0) {
            ::sigaction(signal, &action, nullptr);
        }
    }
}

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
                removeDirectoryOnSignal(path_);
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
    const std::string& dir = fifoDirectory().path();
    if (dir.empty()) {
        return errno ? errno : EIO;
    }
    fifoSerial = fifoSerial + 1;
    const std::string path = dir + "/session-" + std::to_string(fifoSerial);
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
