// Dialog 1200, where the user picks how a SHUTDOWN run leaves the system.
#pragma once

#include "pm/win.h"

// Ends with 1201 (system shutdown), 1202 (dual boot), or 2 when the dialog
// is closed without a choice.
MRESULT SDMethodControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2);
