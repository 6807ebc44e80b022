// The program launcher: starts the current event (CurEventData) as a session
// of its own and remembers its application handle.
#pragma once

#include "pm/types.h"

// Application handle of the most recently started program: written by every
// StartEvent, 0 when that start failed and until a program has been started.
// The engine recognises the end of exactly this program by it.
extern HAPP PrevEventHandle;
// Why the most recent StartEvent failed (the layer's error); 0 after a start.
extern ERRORID PrevEventError;

// Starts the program described by CurEventData; hWnd receives
// WM_APPTERMINATENOTIFY with the handle when it ends. TRUE when the program
// was started. A failure has been shown in a message box, closed by the user
// before this returns.
BOOL StartEvent(HWND hWnd);

// Sets PrevEventHandle back to its value at process start.
void ResetLauncherState(void);
