// Dialog 1100: the user's preferences, read afresh from PREF.DAT on each
// opening and written back by Save.
#pragma once

#include "pm/win.h"

// Ends with 1108 (Save, also after a failed write, which has been reported)
// or 2 (Cancel, nothing written). Closing the dialog saves.
MRESULT PreferenceControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2);
