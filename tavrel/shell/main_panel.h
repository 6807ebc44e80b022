// The main panel, dialog 100: opens the two list editors, the preferences
// and the About box.
#pragma once

#include "pm/win.h"

extern HWND MainhWnd;
extern HWND hWndAccel; // holds the accelerator table handle of the main panel

MRESULT MainControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2);
