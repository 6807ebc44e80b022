// Import Autostart Entries...: the entries the desktop starts by itself at
// login become events at the end of the STARTUP list, and once the list is
// saved, the desktop no longer starts them itself.
#pragma once

#include "pm/win.h"

// Asks, with the names of the entries, whether to import them, and appends
// one event for each that the list has room for.
void ImportAutostartEntries(HWND hWnd);

// After the list was saved: hides from the desktop every imported entry
// whose event the saved list holds. A failure is told in a box owned by hWnd.
void HideImportedEntries(HWND hWnd);

// Forgets the entries imported since the editor opened.
void ResetImportState(void);
