#include "common/icon_pointers.h"

#include "pm/shell.h"
#include "pm/wp.h"
#include "resources/tavrel_ids.h"

HPOINTER hPtrTavrel = NULLHANDLE;
HPOINTER hPtrEnabledEvent = NULLHANDLE;
HPOINTER hPtrOS2Full = NULLHANDLE;
HPOINTER hPtrOS2Window = NULLHANDLE;
HPOINTER hPtrDOSFull = NULLHANDLE;
HPOINTER hPtrDOSWindow = NULLHANDLE;
HPOINTER hPtrWINOS2 = NULLHANDLE;
HPOINTER hPtrClock = NULLHANDLE;
HPOINTER hPtrWait = NULLHANDLE;
HPOINTER hPtrNoApp = NULLHANDLE;

void LoadIconPointers() {
    hPtrWait = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, PTR_WAIT);
    hPtrClock = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, PTR_CLOCK);
    hPtrTavrel = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, PTR_TAVREL);
    hPtrNoApp = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, PTR_NOAPP);
    hPtrOS2Full = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, PTR_OS2FULL);
    hPtrOS2Window = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, PTR_OS2WINDOW);
    hPtrDOSFull = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, PTR_DOSFULL);
    hPtrDOSWindow = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, PTR_DOSWINDOW);
    hPtrWINOS2 = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, PTR_WINOS2);
    hPtrEnabledEvent = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, PTR_ENABLED);
}

HPOINTER SessionCategoryIcon(ULONG ProgCat) {
    switch (ProgCat) {
    case PROG_DEFAULT:
    case PROG_FULLSCREEN:
        return hPtrOS2Full;
    case PROG_WINDOWABLEVIO:
        return hPtrOS2Window;
    case PROG_PM:
        return hPtrNoApp;
    case PROG_VDM:
        return hPtrDOSFull;
    case PROG_WINDOWEDVDM:
        return hPtrDOSWindow;
    default:
        if (ProgCat >= PROG_31_STDSEAMLESSVDM && ProgCat <= PROG_31_STD) {
            return hPtrWINOS2;
        }
        return NULLHANDLE;
    }
}

HPOINTER EventIcon(PCSZ PathAndFile, ULONG ProgCat, BOOL* pNoIconFound) {
    if (pNoIconFound) {
        *pNoIconFound = FALSE;
    }
    if (PathAndFile[0] == '*') {
        return SessionCategoryIcon(ProgCat);
    }
    // The desktop's own icon, shared: it is never freed.
    const HPOINTER hptr = WinLoadFileIcon(PathAndFile, FALSE);
    if (hptr != NULLHANDLE) {
        return hptr;
    }
    if (pNoIconFound) {
        *pNoIconFound = TRUE;
    }
    return hPtrNoApp;
}
