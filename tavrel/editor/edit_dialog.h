// The list editor, dialog 500: one list, STARTUP or SHUTDOWN by EventMode,
// loaded from its file at the opening and written back by Save. Opened
// modally; it ends with IDM_SAVE after a save and IDM_EXIT after Exit.
#pragma once

#include "pm/win.h"

MRESULT EditControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2);
