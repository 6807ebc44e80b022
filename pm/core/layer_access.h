// What the layer's other parts (the display, program starts, the test driver)
// use of the core. The core's state stays behind these calls.
#pragma once

#include "core/clock.h"
#include "core/pointer.h"
#include "core/window.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pm::core {

// The window of a handle; null for none. The shared pointer keeps it alive
// while the caller works on it.
WindowPtr window(HWND hwnd);
Window* rawWindow(HWND hwnd);

// The frame or dialog a window belongs to: itself at the top.
HWND topLevelOf(HWND hwnd);

// Asks the display to draw part of a window again, in its own coordinates.
void invalidate(Window& w, const RECTL& area);

// Asks the display to hold back drawing for `span` (a program was started).
void holdDrawing(Nanos span);

// Whether a window takes the pointer at `pt` (its own coordinates): its
// answer to WM_HITTEST is anything but HT_TRANSPARENT.
bool takesPointer(HWND hwnd, POINTL pt);

// Puts an input message (click, key) on the queue, as the display backend
// and the test driver do; it is dropped if its window is disabled when taken.
void postInput(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// TRUE between WinInitialize and WinTerminate.
bool layerInitialized();

// TRUE while a test driver plays the user: input comes from its script, and
// the display leaves the real pointer and keyboard out of it.
bool inputScripted();

// Pointers by handle: a new one is handed out, a handed-out one looked up
// (null once it is destroyed).
HPOINTER addPointer(std::shared_ptr<Pointer> pointer);
std::shared_ptr<Pointer> pointer(HPOINTER hptr);

// The shared file icon of each type of file, by type name.
std::map<std::string, HPOINTER>& sharedFileIcons();

// Pointer input of a drag, put on the input queue by the display or the test
// driver and taken by DrgDrag's loop: hwnd is the window under the pointer
// (none: another program, or no window), mp1 the point in its coordinates
// (two SHORTs), mp2 a DragPointerEvent.
inline constexpr ULONG WM_DRAGPOINTER = 0x04F0;
enum DragPointerEvent : USHORT { DragMoved = 0, DragReleased = 1, DragCancelled = 2 };
void postDragPointer(HWND under, POINTL pt, DragPointerEvent what);

// A drag from another program over the desktop's drag protocol, carrying
// `uris` (the entries of its text/uri-list), as the display or the test
// driver reports it. The window under the pointer is asked as during a drag
// of ours, with a DRAGINFO of one item per file and no source window.
//   foreignDragOver   the pointer is over `under` (none: no window of ours)
//                     at `pt` in its coordinates. Returns the answer for the
//                     other program: the window's DM_DRAGOVER reply, or
//                     DOR_NODROP without asking when the drag carries anything
//                     but local files or the window takes no input.
//   foreignDragLeave  the drag left our windows, or was given up.
//   foreignDrop       the button was released there. True when the window
//                     takes the drop; its DM_DROP then arrives as input, in
//                     queue order, once the other program has its answer.
MRESULT foreignDragOver(HWND under, POINTL pt, const std::vector<std::string>& uris);
void foreignDragLeave();
bool foreignDrop(HWND under, POINTL pt, const std::vector<std::string>& uris);

} // namespace pm::core
