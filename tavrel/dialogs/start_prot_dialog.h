// Dialog 1600: when the event held in CurEventData starts relative to the
// previous one (ItemStart, Delay, StartDelay).
#pragma once

#include "pm/win.h"

// Sent to dialog 1600 once it is up, to set its controls from CurEventData.
inline constexpr ULONG WM_STARTPROT_SETUP = WM_USER + 2;

// Ends with 1 (OK, the fields stored in CurEventData) or 2 (Cancel).
MRESULT StartProtControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2);
