// An event whose program is a desktop launcher: started as the launcher says
// at the moment of the start, so that a command line longer than the event's
// parameter field works, and an update of the program that changes its
// launcher keeps working.
#pragma once

#include "pm/types.h"

#include <functional>

// TRUE when the current event names a launcher as its program.
BOOL IsLauncherEvent(void);

// Starts the current event's launcher: its Exec line (field codes removed)
// with the event's own parameters after it, in the event's working directory
// or else the launcher's Path, in a terminal when the launcher says
// Terminal=true. A launcher that cannot be started is told in a message box.
// `start` makes the start itself (the launcher's session start).
struct SESSIONSTART;
BOOL StartLauncherEvent(const std::function<BOOL(const SESSIONSTART&)>& start);
