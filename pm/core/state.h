// All state of the layer's core in one place: the windows, the queue, the
// timers, the clock, the display backend and the resources handed out.
// resetState() returns the core to its state before WinInitialize.
#pragma once

#include "core/backend.h"
#include "core/clock.h"
#include "core/handle_table.h"
#include "core/window.h"
#include "pm/resources.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pm::core {

struct Timer {
    HWND hwnd;
    ULONG id;
    Nanos period;
    Nanos start;
    std::int64_t ticks; // the next deadline is start + (ticks + 1) * period
    Nanos deadline() const { return start + period * (ticks + 1); }
};

struct AccelTable {
    std::vector<AccelEntry> entries;
};

struct Pointer {
    ULONG resourceId = 0;
    std::vector<PointerImage> images;
    // A file icon stands for a type of file (MIME type, or a program): the
    // icon theme's names for it, best first; the display draws the first the
    // theme has. Empty for an icon of the program's resources.
    std::string fileType;
    std::vector<std::string> themeIcons;
    bool shared = false;
};

// Called when a loop has nothing to do; returns false when it cannot supply
// anything more (the loop then ends all modal loops).
using WaitHook = std::function<bool(std::optional<Nanos> deadline)>;

struct LayerState {
    bool initialized = false;
    bool queueCreated = false;
    std::unique_ptr<Backend> backend;
    std::unique_ptr<Clock> ownClock;
    Clock* clock = nullptr;
    WaitHook waitHook;
    FileDialogHook fileDialogHook; // the test driver answers file dialogs
    bool abortLoops = false;
    std::optional<std::pair<LONG, LONG>> screenOverride;

    HandleTable<Window> windows;
    std::map<std::string, PFNWP> classes;
    std::deque<QMSG> posted;
    std::deque<QMSG> input;
    std::vector<Timer> timers;
    std::vector<HWND> modalStack; // innermost last
    HWND focus = NULLHANDLE;
    HWND active = NULLHANDLE;

    HandleTable<AccelTable> accels;
    HandleTable<Pointer> pointers;
    std::map<std::string, HPOINTER> fileIcons; // the shared icon of each type of file
    ERRORID lastError = 0;
};

LayerState& state();
void resetState();

// Helpers shared by the core's files.
WindowPtr window(HWND hwnd);
Window* rawWindow(HWND hwnd);
HWND topLevelOf(HWND hwnd);
Nanos now();
void notify(Window& w, Change what);
void invalidate(Window& w, const RECTL& area);
void setLastError(ERRORID error);

// Puts an input message (click, key) on the queue, as the display backend
// and the test driver do; it is dropped if its window is disabled when taken.
void postInput(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Takes the next message in queue order: posted, then input, then due timers.
// Waits when `wait` is set and nothing is ready; returns false on nothing
// ready (no wait) or when the loops were aborted.
bool nextMessage(QMSG& out, bool wait);

// Runs a modal loop for `hwnd` until it is dismissed, destroyed or a quit
// message ends it; returns the dismissal result or DID_ERROR.
ULONG runModalLoop(HWND hwnd);

// Converts dialog units to pixels with the dialog font's metrics.
LONG dlgUnitsToPixelsX(LONG units);
LONG dlgUnitsToPixelsY(LONG units);

void registerBuiltinClasses();

} // namespace pm::core
