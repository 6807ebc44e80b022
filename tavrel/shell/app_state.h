// Every global of the program, back to its value at process start: the event
// table and preferences, the run state, the launcher's last start, the window
// system handles, icons and window list entry, and the main panel's handles.
// Tests start and end with it.
#pragma once

void ResetAppState(void);
