// Dialog 700: whether the event held in CurEventData runs or is passed over.
#pragma once

#include "pm/win.h"

// Ends with 1 (OK, EnabledEvent stored in CurEventData) or 2 (Cancel). It
// has no system menu; a close request gets the default handling.
MRESULT EnableEventControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2);
