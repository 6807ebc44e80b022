#include "shell/session_watch.h"

#include "core/fd_watch.h"
#include "shell/start_record.h"

#include <cerrno>
#include <csignal>
#include <map>
#include <memory>
#include <optional>
#include <string.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef P_PIDFD
#define P_PIDFD 3
#endif

namespace pm::shell {

namespace {

struct Session {
    HAPP happ = 0;
    pid_t pid = 0;
    HWND notify = NULLHANDLE;
    int pidfd = -1;
    bool reaped = false;
    bool launcherFailed = false; // exited other than with status 0
    SessionFifo fifo;            // fd -1 for a direct start
    bool terminal = false;
    bool began = false;
    bool reported = false;
    std::optional<ProgramEnd> end; // the child's own end, for a direct start
};

// Keyed by a serial number rather than the pid: once a terminal's launcher
// is reaped its pid may come back for another start while this session's
// program still runs.
std::map<unsigned, std::unique_ptr<Session>>& sessions() {
    static std::map<unsigned, std::unique_ptr<Session>> m;
    return m;
}

void report(Session& s) {
    if (s.reported) {
        return;
    }
    s.reported = true;
    if (StartRecord* record = findStartRecord(s.happ)) {
        record->ended = true;
        // A session's program ran under its terminal, whose own status is
        // not the program's.
        record->end = s.end.value_or(ProgramEnd{ProgramEnd::Kind::Unknown, 0, {}, wallClockMs()});
    }
    if (s.notify != NULLHANDLE) {
        WinPostMsg(s.notify, WM_APPTERMINATENOTIFY, MPFROMLONG(s.happ), MPVOID);
    }
}

void forgetIfDone(unsigned id) {
    auto it = sessions().find(id);
    if (it != sessions().end() && it->second->reaped && it->second->fifo.fd < 0) {
        sessions().erase(it);
    }
}

void stopFifo(Session& s) {
    if (s.fifo.fd >= 0) {
        core::unwatchFd(s.fifo.fd);
    }
    closeSessionFifo(s.fifo);
}

void takeFifoNews(Session& s) {
    const FifoNews news = readSessionFifo(s.fifo);
    if (news.began && !s.began) {
        s.began = true;
        // The wrapper holds it open now; nobody needs the name any more.
        unlinkSessionFifo(s.fifo);
    }
    if (news.ended) {
        stopFifo(s);
        report(s);
    }
}

void onFifo(unsigned id) {
    auto it = sessions().find(id);
    if (it == sessions().end()) {
        return;
    }
    takeFifoNews(*it->second);
    forgetIfDone(id);
}

void onChildExit(unsigned id) {
    auto it = sessions().find(id);
    if (it == sessions().end()) {
        return;
    }
    Session& s = *it->second;
    siginfo_t info{};
    const int rc = ::waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(s.pidfd), &info,
                            WEXITED | WNOHANG);
    if (rc == 0 && info.si_pid == 0) {
        return; // woken early; the child still runs
    }
    // rc != 0 (ECHILD) means someone else reaped it, e.g. SIGCHLD ignored.
    s.launcherFailed = rc != 0 || info.si_code != CLD_EXITED || info.si_status != 0;
    s.reaped = true;
    if (!s.terminal && rc == 0) {
        ProgramEnd end;
        end.endMs = wallClockMs();
        end.status = info.si_status;
        if (info.si_code == CLD_EXITED) {
            end.kind = ProgramEnd::Kind::Exited;
        } else {
            end.kind = ProgramEnd::Kind::Killed;
            const char* abbrev = ::sigabbrev_np(info.si_status);
            end.signalName = abbrev != nullptr ? std::string("SIG") + abbrev
                                               : "signal " + std::to_string(info.si_status);
        }
        s.end = end;
    }
    core::unwatchFd(s.pidfd);
    ::close(s.pidfd);
    s.pidfd = -1;

    if (!s.terminal) {
        report(s);
    } else if (s.fifo.fd >= 0) {
        // The FIFO may hold news that its own callback has not seen yet.
        takeFifoNews(s);
        if (s.fifo.fd >= 0 && !s.began && s.launcherFailed) {
            // The terminal gave up before the program could start.
            stopFifo(s);
            report(s);
        }
    }
    forgetIfDone(id);
}

} // namespace

int openPidfd(pid_t pid) {
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

void watchSession(HAPP happ, pid_t pid, int pidfd, HWND notify, SessionFifo fifo) {
    static unsigned serial = 0;
    const unsigned id = ++serial;
    auto session = std::make_unique<Session>();
    session->happ = happ;
    session->pid = pid;
    session->notify = notify;
    session->pidfd = pidfd;
    session->terminal = fifo.fd >= 0;
    session->fifo = std::move(fifo);
    Session& s = *session;
    sessions()[id] = std::move(session);
    core::watchFd(s.pidfd, [id] { onChildExit(id); });
    if (s.terminal) {
        core::watchFd(s.fifo.fd, [id] { onFifo(id); });
    }
}

void killAndReap(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace pm::shell
