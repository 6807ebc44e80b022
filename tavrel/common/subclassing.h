// A window procedure put in front of a window's own. Each subclassed window
// keeps the procedure it had, so that the new one hands it whatever it does
// not answer itself, whichever class the window is of.
#pragma once

#include "pm/win.h"

// Subclasses hWnd with pfnwp, keeping the procedure hWnd had.
void Subclass(HWND hWnd, PFNWP pfnwp);
// The message, handed to the procedure hWnd had before Subclass (the
// default procedure for a window never subclassed). It is forgotten once
// the window has had its WM_DESTROY.
MRESULT CallOwnProc(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2);
// Forgets every kept procedure. For tests.
void ResetSubclassing(void);
