// All state of the layer's core in one place: the windows, the queue, the
// timers, the clock, the display backend and the resources handed out.
// resetState() returns the core to its state before WinInitialize.
#pragma once

#include "core/backend.h"
#include "core/clock.h"
#include "core/handle_table.h"
#include "core/layer_access.h"
#include "core/message_box_hook.h"
#include "core/pointer.h"
#include "core/window.h"
#include "pm/drag.h"
#include "pm/gpi.h"
#include "pm/resources.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSocketNotifier;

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

// The drag and drop services: string handles, DRAGINFOs handed out, and the
// drag in progress (DrgDrag runs one at a time).
struct DragState {
    std::vector<std::optional<std::string>> strings; // handle = index + 1
    std::map<const void*, std::unique_ptr<std::byte[]>> infos;
    bool active = false;
    HWND source = NULLHANDLE;
    HPOINTER pointer = NULLHANDLE; // the icon the pointer shows while dragging
    HWND over = NULLHANDLE;        // the window under the pointer
    bool accepted = false;         // its last drag-over answer was DOR_DROP
    unsigned allocFailures = 0;    // tests: the next allocations fail
};

// A drag from another program (foreign_drag.cpp): the URIs it carries, the
// DRAGINFO made for them (none while they are not all local files), where it
// was last asked about and the answer.
struct ForeignDragState {
    std::vector<std::string> uris;
    bool underWay = false;
    DRAGINFO* info = nullptr;
    HWND over = NULLHANDLE;
    POINTL at{0, 0};
    bool asked = false;    // `over` was asked at `at` with DM_DRAGOVER
    bool accepted = false; // ... and answered DOR_DROP
    MRESULT reply = nullptr;
    // The DRAGINFO of the last drop: its DM_DROP waits on the input queue,
    // so it lives on until the next drag begins.
    DRAGINFO* dropped = nullptr;
    // The type handle of each one's first item. A target may free a DRAGINFO
    // itself, and its memory may be handed out again; string handles never
    // are, so this tells whether the DRAGINFO there is still ours to free.
    HSTR infoMark = NULLHANDLE;
    HSTR droppedMark = NULLHANDLE;
};

// A pop-up menu opened or closed (chosen is the item chosen, 0 for none).
struct PopupMenuEvent {
    bool opened;
    HWND menu;
    HWND owner;
    POINTL at; // desktop coordinates, y up
    ULONG options;
    LONG idItem;
    USHORT chosen;
};
using PopupMenuHook = std::function<void(const PopupMenuEvent&)>;

// A presentation space, from WinGetPS to WinReleasePS.
struct PresSpace {
    HWND hwnd = NULLHANDLE;
    LONG color = CLR_DEFAULT;
    POINTL position{0, 0};
};

// Made and deleted in fd_watch.cpp, which knows the Qt type.
struct FdNotifierDeleter {
    void operator()(QSocketNotifier* notifier) const;
};
using FdNotifier = std::unique_ptr<QSocketNotifier, FdNotifierDeleter>;

class DeadlineWaker; // event_wait.cpp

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
    std::optional<POINTL> pointerOverride; // what WinQueryPointerPos answers under the driver
    PopupMenuHook popupMenuHook;

    HandleTable<Window> windows;
    std::map<std::string, PFNWP> classes;
    std::deque<QMSG> posted;
    std::deque<QMSG> input;
    std::vector<Timer> timers;
    std::vector<HWND> modalStack; // innermost last
    HWND focus = NULLHANDLE;
    HWND active = NULLHANDLE;
    HWND popupMenu = NULLHANDLE; // the menu WinPopupMenu shows, one at a time

    DragState drag;
    ForeignDragState foreignDrag;

    HandleTable<AccelTable> accels;
    HandleTable<Pointer> pointers;
    std::map<std::string, HPOINTER> fileIcons; // the shared icon of each type of file
    ERRORID lastError = 0;
    std::map<HPS, PresSpace> presSpaces;

    // Kept across WinTerminate: handles are never handed out twice in a
    // process, and what a program or a test installed stays installed.
    HPS nextPresSpace = 0x10000;
    HSWITCH nextSwitchEntry = 0x0100;
    BackendFactory backendFactory = nullptr; // the program's display
    MessageBoxHook messageBoxHook;           // the test driver's record
    std::map<int, FdNotifier> fdWatches;     // the watching part unwatches
    DeadlineWaker* deadlineWaker = nullptr;  // made once, lives as long as the process
    unsigned long long waits = 0;            // times the loop blocked
};

LayerState& state();
void resetState();

// Helpers shared by the core's files (with those of core/layer_access.h).
Nanos now();
void notify(Window& w, Change what);
void setLastError(ERRORID error);

// Whether input for the window is taken: it and its parents up to its frame
// are enabled.
bool acceptsInput(HWND hwnd);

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
