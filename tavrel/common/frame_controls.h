// Raised and sunken 3-D frames around static texts, drawn over the static's
// own painting by a window procedure put in front of the static's.
#pragma once

#include "pm/win.h"

// Gives the static a raised or a sunken frame.
void RaiseStatic(HWND hWnd);
void SinkStatic(HWND hWnd);

// The frames' window procedures, for a window of its own that is framed as
// well (the trash can): each hands the message to the procedure the window
// had before Subclass, then draws its frame after a WM_PAINT, and answers 0.
MRESULT OutdentControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2); // raised
MRESULT IndentControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2);  // sunken
