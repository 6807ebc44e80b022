// The icon set every window of the program shares, and the rules that pick
// an event's icon.
#pragma once

#include "pm/win.h"

extern HPOINTER hPtrTavrel;
extern HPOINTER hPtrEnabledEvent;
extern HPOINTER hPtrOS2Full;
extern HPOINTER hPtrOS2Window;
extern HPOINTER hPtrDOSFull;
extern HPOINTER hPtrDOSWindow;
extern HPOINTER hPtrWINOS2;
extern HPOINTER hPtrClock;
extern HPOINTER hPtrWait;
extern HPOINTER hPtrNoApp;

// Loads the ten icons from the program's pointer resources; a pointer that
// cannot be loaded stays NULLHANDLE.
void LoadIconPointers();

// The icon of a session category for a "*" event; NULLHANDLE for a category
// without one, where the caller leaves the icon it shows as it was.
HPOINTER SessionCategoryIcon(ULONG ProgCat);

// The icon of an event with this program path and category: the session
// category's icon for a "*" path (possibly NULLHANDLE, as above), otherwise
// the desktop's icon of the file, otherwise hPtrNoApp. *pNoIconFound tells
// the caller whether that last fallback was taken.
HPOINTER EventIcon(PCSZ PathAndFile, ULONG ProgCat, BOOL* pNoIconFound);
