// What the layer's other parts (the display, program starts, the test driver)
// use of the core. The core's state stays behind these calls.
#pragma once

#include "core/pointer.h"
#include "core/window.h"

#include <memory>

namespace pm::core {

// The window of a handle; null for none. The shared pointer keeps it alive
// while the caller works on it.
WindowPtr window(HWND hwnd);
Window* rawWindow(HWND hwnd);

// Asks the display to draw part of a window again, in its own coordinates.
void invalidate(Window& w, const RECTL& area);

// Puts an input message (click, key) on the queue, as the display backend
// and the test driver do; it is dropped if its window is disabled when taken.
void postInput(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// TRUE between WinInitialize and WinTerminate.
bool layerInitialized();

// Pointers by handle: a new one is handed out, a handed-out one looked up
// (null once it is destroyed).
HPOINTER addPointer(std::shared_ptr<Pointer> pointer);
std::shared_ptr<Pointer> pointer(HPOINTER hptr);

} // namespace pm::core
