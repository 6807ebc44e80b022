#pragma once

#include "pm/win.h"

extern HAB hAB;
extern HMQ hMQ;
extern HWND hWndFrame; // the loaded panel, NULLHANDLE when loading failed
