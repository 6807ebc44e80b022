// The window procedures of the built-in control classes.
#pragma once

#include "pm/types.h"

namespace pm::controls {
// Declares the procedures of the built-in control classes, all with one signature, so that each
// can serve as a window's procedure and take a message with its two parameters.
MRESULT frameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT staticProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT buttonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT entryFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT mleProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT spinButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT containerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT menuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
} // namespace pm::controls
