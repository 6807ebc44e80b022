// The process-wide connection to the window system and the loaded panel.
#pragma once

#include "pm/win.h"

extern HAB hAB;
extern HMQ hMQ;
extern HWND hWndFrame; // the loaded panel, NULLHANDLE when loading failed

// Sets the globals of this library (the above, the window list entry, the
// icons and the statics' own procedure) back to their values at process start.
void ResetCommonState(void);
