// Watches each started session until its program ends, reaps every child
// the moment it exits, and reports the end to the notification window with
// WM_APPTERMINATENOTIFY. Everything happens inside the message loop: the
// loop sleeps on the child's pidfd (and a terminal session's FIFO) like on
// any other input, so nothing polls and no SIGCHLD handler is involved.
#pragma once

#include "pm/shell.h"
#include "session_fifo.h"

#include <sys/types.h>

namespace pm::shell {

// Opens a pidfd on `pid`, our child. Returns it, or -1 with errno set.
int openPidfd(pid_t pid);

// Takes over `pidfd` and, for a terminal session, `fifo`. The end posted is
// the end of the program: for a direct start the child's exit; for a
// terminal session the FIFO's last writer going away, or the launcher
// failing before the session began.
void watchSession(HAPP happ, pid_t pid, int pidfd, HWND notify, SessionFifo fifo);

// Waits for a child that never became a session (started, but its end could
// not be watched), so that it does not stay a zombie.
void killAndReap(pid_t pid);

} // namespace pm::shell
