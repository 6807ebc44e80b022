// Dialog 800: in which kind of session an event's program starts, and
// whether it starts minimized and closes its window on exit. It works on
// CurEventData directly: OK (or closing the dialog) writes ProgCat, StartMin
// and CloseOnExit; Cancel writes nothing.
#pragma once

#include "pm/win.h"

// Set-up message the dialog posts to itself from WM_INITDLG.
inline constexpr ULONG WM_SESSION_SETUP = WM_USER + 3;

MRESULT SessionControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2);

// Enables or disables the WIN-OS/2 controls 805, 806, 810 and 811 together.
void WINRadios(HWND hWnd, BOOL Enable);
