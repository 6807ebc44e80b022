// Starting a program in a session of its own, the one way the launcher and
// the dual-boot exit both do it.
#pragma once

#include "pm/shell.h"

// What differs between the starts; the session is always visible and
// activated, placed on top.
struct SESSIONSTART {
    PROGCATEGORY Category;
    PSZ Title;
    PSZ Executable; // nullptr: the session's command processor; "": no program, never started
    PSZ Parameters;
    PSZ StartupDir;
    PSZ Environment;
    BOOL Minimized;
};

// Starts the session; hWnd receives WM_APPTERMINATENOTIFY with the handle when
// it ends. The handle (0 on failure) is stored in *pApp at once, before any
// message is shown, as the engine may read it meanwhile. A started program is
// switched to; on failure FormatError writes the message for the layer's error
// into buffer, and it is shown before this returns. TRUE when started.
BOOL StartSession(HWND hWnd, const SESSIONSTART& Start, HAPP* pApp,
                  void (*FormatError)(ERRORID ErrID));
