// Anchor block and message queue. The process has one of each, on its one
// thread; the display backend is made with the anchor block.
#include "core/state.h"
#include "pm/win.h"

#include <QCoreApplication>

namespace pm::core {

namespace {
constexpr HAB kAnchor = 0x0001'0001;
constexpr HMQ kQueue = 0x0001'0002;
} // namespace

void setBackendFactory(BackendFactory f) {
    state().backendFactory = f;
}

} // namespace pm::core

using namespace pm::core;

HAB WinInitialize(ULONG) {
    LayerState& s = state();
    if (s.initialized) {
        return kAnchor;
    }
    s.backend = s.backendFactory ? s.backendFactory() : makeHeadlessBackend();
    s.initialized = true;
    registerBuiltinClasses();
    return kAnchor;
}

BOOL WinTerminate(HAB hab) {
    if (hab != kAnchor || !state().initialized) {
        return FALSE;
    }
    resetState();
    return TRUE;
}

HMQ WinCreateMsgQueue(HAB hab, LONG) {
    if (hab != kAnchor || !state().initialized) {
        return NULLHANDLE;
    }
    state().queueCreated = true;
    return kQueue;
}

BOOL WinDestroyMsgQueue(HMQ hmq) {
    LayerState& s = state();
    if (hmq != kQueue || !s.queueCreated) {
        return FALSE;
    }
    // Windows die with the queue of their thread.
    std::vector<HWND> tops;
    s.windows.forEach([&](const Window& w) {
        if (w.parent == HWND_DESKTOP || w.parent == HWND_OBJECT) {
            tops.push_back(w.hwnd);
        }
    });
    for (HWND h : tops) {
        WinDestroyWindow(h);
    }
    s.posted.clear();
    s.input.clear();
    s.timers.clear();
    s.queueCreated = false;
    return TRUE;
}
