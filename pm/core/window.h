// The layer's window object. Every window, control or dialog, is one of
// these; a display backend may attach a peer (a real widget) to it.
#pragma once

#include "pm/resources.h"
#include "pm/types.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pm::core {

// What a control class keeps beyond the common window fields.
struct ControlState {
    virtual ~ControlState() = default;
};

struct DialogState {
    bool dismissed = false;
    ULONG result = 0;
    int loopDepth = 0; // modal loops currently running for this dialog
    HWND focusOnEntry = NULLHANDLE;
};

struct Window {
    HWND hwnd = NULLHANDLE;
    std::string cls;
    PFNWP proc = nullptr;
    HWND parent = NULLHANDLE;
    HWND owner = NULLHANDLE;
    ULONG id = 0;
    ULONG style = 0;
    ULONG frameFlags = 0;
    std::string text;
    // Position relative to the parent, origin at its bottom left, in pixels.
    LONG x = 0;
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;
    bool minimized = false;
    std::vector<HWND> children; // in creation (tab) order
    std::map<ULONG, std::vector<BYTE>> presParams;
    std::map<LONG, std::uintptr_t> words;
    HACCEL accel = NULLHANDLE;
    HPOINTER icon = NULLHANDLE;
    ULONG ctlData = 0;
    std::unique_ptr<ControlState> control;
    std::unique_ptr<DialogState> dialog;
    bool destroying = false;
    void* peer = nullptr; // owned by the display backend

    bool visible() const;
    bool enabled() const;
};

using WindowPtr = std::shared_ptr<Window>;

} // namespace pm::core
