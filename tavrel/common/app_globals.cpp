// The process-wide connection to the window system and the loaded panel.
#include "common/app_globals.h"

HAB hAB = NULLHANDLE;
HMQ hMQ = NULLHANDLE;
HWND hWndFrame = NULLHANDLE;
