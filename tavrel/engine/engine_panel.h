// The status panel of a STARTUP or SHUTDOWN run, dialog 300.
#pragma once

#include "pm/win.h"

MRESULT EventEngineControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2);
