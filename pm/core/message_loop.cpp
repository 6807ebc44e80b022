// The queue of the one thread: posted messages in the order posted, then
// input, then timers that are due. WM_TIMER is produced only when no posted
// message waits, and a tick that was missed is not delivered twice.
#include "core/keyboard.h"
#include "core/logging.h"
#include "core/state.h"
#include "pm/win.h"

#include <algorithm>

namespace pm::core {

bool acceptsInput(HWND hwnd) {
    for (Window* w = rawWindow(hwnd); w; w = rawWindow(w->parent)) {
        if (!w->enabled()) {
            return false;
        }
        if (w->parent == HWND_DESKTOP || w->parent == HWND_OBJECT) {
            break;
        }
    }
    return rawWindow(hwnd) != nullptr;
}

void postInput(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    state().input.push_back(QMSG{hwnd, msg, mp1, mp2, 0, {0, 0}, 0});
    if (state().backend) {
        state().backend->wake();
    }
}

bool inputScripted() {
    return static_cast<bool>(state().waitHook);
}

bool nextMessage(QMSG& out, bool wait) {
    LayerState& s = state();
    for (;;) {
        if (s.abortLoops) {
            return false;
        }
        if (!s.posted.empty()) {
            out = s.posted.front();
            s.posted.pop_front();
            return true;
        }
        while (!s.input.empty()) {
            QMSG m = s.input.front();
            s.input.pop_front();
            // Drag input names the window under the pointer, which may be
            // none or a disabled one; DrgDrag's loop decides what it means.
            if (m.msg != WM_DRAGPOINTER && !acceptsInput(m.hwnd)) {
                continue;
            }
            translateAccelerator(m);
            out = m;
            return true;
        }
        const Nanos t = now();
        std::optional<Nanos> next;
        for (Timer& timer : s.timers) {
            if (timer.deadline() <= t) {
                // Deadlines stay on the grid start + n * period; ticks missed
                // while the thread was busy collapse into this one.
                timer.ticks = (t - timer.start) / timer.period;
                out = QMSG{timer.hwnd, WM_TIMER, MPFROMSHORT(static_cast<USHORT>(timer.id)),
                           MPVOID,     0,        {0, 0},
                           0};
                // Rotate so that several due timers take turns.
                std::rotate(s.timers.begin(), s.timers.begin() + (&timer - s.timers.data()) + 1,
                            s.timers.end());
                return true;
            }
            if (!next || timer.deadline() < *next) {
                next = timer.deadline();
            }
        }
        if (!wait) {
            return false;
        }
        if (s.waitHook) {
            if (!s.waitHook(next)) {
                s.abortLoops = true;
                return false;
            }
        } else if (s.backend) {
            // The backend waits on the steady clock; convert the deadline.
            std::optional<Nanos> steady;
            if (next) {
                steady = SteadyClock().now() + (*next - t);
            }
            s.backend->wait(steady);
        } else {
            return false;
        }
    }
}

ULONG runModalLoop(HWND hwnd) {
    LayerState& s = state();
    WindowPtr keep = window(hwnd);
    if (!keep || !keep->dialog) {
        return DID_ERROR;
    }
    DialogState& dlg = *keep->dialog;
    s.modalStack.push_back(hwnd);
    ++dlg.loopDepth;
    while (!dlg.dismissed && window(hwnd) && !s.abortLoops) {
        QMSG m{};
        if (!nextMessage(m, true)) {
            break;
        }
        if (m.msg == WM_QUIT) {
            const bool nested = s.modalStack.size() > 1;
            if (nested) {
                // Leave it for the enclosing loop, which ends as well.
                s.posted.push_front(m);
            } else {
                WinDispatchMsg(0, &m);
            }
            break;
        }
        WinDispatchMsg(0, &m);
    }
    --dlg.loopDepth;
    s.modalStack.erase(std::find(s.modalStack.begin(), s.modalStack.end(), hwnd));
    if (dlg.dismissed) {
        return dlg.result;
    }
    return DID_ERROR;
}

} // namespace pm::core

using namespace pm::core;

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    WindowPtr w = window(hwnd); // kept alive while its procedure runs
    if (!w || !w->proc) {
        return nullptr;
    }
    qCDebug(lcMessages, "send %#lx to %#lx (%p, %p)", static_cast<unsigned long>(msg),
            static_cast<unsigned long>(hwnd), mp1, mp2);
    return w->proc(hwnd, msg, mp1, mp2);
}

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    LayerState& s = state();
    if (!s.queueCreated || !rawWindow(hwnd)) {
        return FALSE;
    }
    qCDebug(lcMessages, "post %#lx to %#lx (%p, %p)", static_cast<unsigned long>(msg),
            static_cast<unsigned long>(hwnd), mp1, mp2);
    s.posted.push_back(QMSG{hwnd, msg, mp1, mp2, 0, {0, 0}, 0});
    if (s.backend) {
        s.backend->wake();
    }
    return TRUE;
}

BOOL WinGetMsg(HAB, PQMSG pqmsg, HWND, ULONG, ULONG) {
    QMSG m{};
    if (!nextMessage(m, true)) {
        m = QMSG{NULLHANDLE, WM_QUIT, MPVOID, MPVOID, 0, {0, 0}, 0};
    }
    if (pqmsg) {
        *pqmsg = m;
    }
    return m.msg != WM_QUIT;
}

MRESULT WinDispatchMsg(HAB, PQMSG pqmsg) {
    if (!pqmsg) {
        return nullptr;
    }
    return WinSendMsg(pqmsg->hwnd, pqmsg->msg, pqmsg->mp1, pqmsg->mp2);
}
