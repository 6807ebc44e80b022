// The process-wide connection to the window system and the loaded panel.
#include "common/app_globals.h"

#include "common/icon_pointers.h"
#include "common/subclassing.h"
#include "common/trash_can.h"
#include "common/window_helpers.h"

#include <initializer_list>

HAB hAB = NULLHANDLE;
HMQ hMQ = NULLHANDLE;
HWND hWndFrame = NULLHANDLE;

void ResetCommonState(void) {
    hAB = NULLHANDLE;
    hMQ = NULLHANDLE;
    hWndFrame = NULLHANDLE;
    hSwitch = NULLHANDLE;
    ResetSubclassing();
    ResetTrashCanState();
    for (HPOINTER* icon :
         {&hPtrTavrel, &hPtrEnabledEvent, &hPtrOS2Full, &hPtrOS2Window, &hPtrDOSFull,
          &hPtrDOSWindow, &hPtrWINOS2, &hPtrClock, &hPtrWait, &hPtrNoApp}) {
        *icon = NULLHANDLE;
    }
}
