/*
 * Owns the single LayerState and the helpers that other code reaches it through: handle lookups,
 * walks up the parent chain, the clock, the last error and notices to the display backend. The
 * notices do nothing while no backend exists.
 */
#include "core/state.h"

#include "core/last_error.h"
#include "pm/win.h"

namespace pm::core {

LayerState& state() {
    static LayerState s;
    return s;
}

void resetState() {
    LayerState& s = state();
    // Windows hold control state that may refer to the backend; drop them first.
    s.windows.clear();
    s.accels.clear();
    s.pointers.clear();
    s.fileIcons.clear();
    s.posted.clear();
    s.input.clear();
    s.timers.clear();
    s.modalStack.clear();
    s.drag = DragState{};
    s.foreignDrag = ForeignDragState{};
    s.classes.clear();
    s.focus = NULLHANDLE;
    s.active = NULLHANDLE;
    s.popupMenu = NULLHANDLE;
    s.abortLoops = false;
    s.lastError = 0;
    s.presSpaces.clear();
    s.backend.reset();
    s.initialized = false;
    s.queueCreated = false;
    // The clock, the wait, file dialog and pop-up menu hooks and the screen
    // and pointer overrides belong to whoever installed them (the test
    // driver); they outlive a WinTerminate, as does what LayerState lists as
    // kept across it.
}

bool Window::visible() const {
    if (!(style & WS_VISIBLE)) {
        return false;
    }
    if (parent == NULLHANDLE || parent == HWND_DESKTOP || parent == HWND_OBJECT) {
        // A window with no parent or on the desktop is shown by its own style alone; one under
        // HWND_OBJECT is not visible whatever its style.
        return parent != HWND_OBJECT;
    }
    const Window* p = rawWindow(parent);
    // A child is visible only if its whole parent chain is, and a parent handle that finds no
    // window counts as hidden.
    return p && p->visible();
}

bool Window::enabled() const {
    // Tests this window's own style only; acceptsInput() is what checks the parents as well.
    return !(style & WS_DISABLED);
}

// Gives shared ownership, for callers running code that may destroy the window; rawWindow() keeps
// nothing alive.
WindowPtr window(HWND hwnd) {
    return state().windows.get(hwnd);
}
Window* rawWindow(HWND hwnd) {
    return state().windows.raw(hwnd);
}

bool layerInitialized() {
    return state().initialized;
}

HPOINTER addPointer(std::shared_ptr<Pointer> pointer) {
    return state().pointers.add(std::move(pointer));
}

std::shared_ptr<Pointer> pointer(HPOINTER hptr) {
    return state().pointers.get(hptr);
}

std::map<std::string, HPOINTER>& sharedFileIcons() {
    return state().fileIcons;
}

HWND topLevelOf(HWND hwnd) {
    Window* w = rawWindow(hwnd);
    // Climbs until the parent is the desktop, HWND_OBJECT or none. If a parent handle finds no
    // window, the last window reached is the answer.
    while (w && w->parent != HWND_DESKTOP && w->parent != HWND_OBJECT && w->parent != NULLHANDLE) {
        Window* p = rawWindow(w->parent);
        if (!p) {
            break;
        }
        w = p;
    }
    return w ? w->hwnd : NULLHANDLE;
}

Nanos now() {
    LayerState& s = state();
    // An installed clock is used as it is; otherwise a steady clock is made on first use and kept,
    // also across resetState().
    if (!s.clock) {
        s.ownClock = std::make_unique<SteadyClock>();
        s.clock = s.ownClock.get();
    }
    return s.clock->now();
}

void notify(Window& w, Change what) {
    if (state().backend) {
        state().backend->windowChanged(w, what);
    }
}

void invalidate(Window& w, const RECTL& area) {
    // With y running upwards, an area has yBottom below yTop; empty or inverted rectangles are
    // dropped here.
    if (state().backend && area.xLeft < area.xRight && area.yBottom < area.yTop) {
        state().backend->invalidateRect(w, area);
    }
}

void holdDrawing(Nanos span) {
    if (state().backend) {
        state().backend->holdDrawing(span);
    }
}

void setLastError(ERRORID error) {
    state().lastError = error;
}
ERRORID lastError() {
    return state().lastError;
}

} // namespace pm::core

ERRORID WinGetLastError(HAB) {
    const ERRORID e = pm::core::state().lastError;
    // Reading clears the error, unlike lastError(), so a second call returns 0 unless another was
    // set in between.
    pm::core::state().lastError = 0;
    return e;
}
