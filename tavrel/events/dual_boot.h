// Whether the system's dual-boot facility is installed: its marker file on
// the system drive, which the first character of OS2_SHELL names; without
// OS2_SHELL, the boot loader's one-shot entry of the other system. The exit
// method dialog and the Preferences dialog ask; the engine starts it.
#pragma once

#include "pm/types.h"

// The system drive's letter; false when OS2_SHELL is not set or empty.
bool SystemDrive(CHAR& drive);

// TRUE when the dual-boot marker file exists on the system drive, or, without
// a system drive, when the boot loader can start the other system once.
BOOL IsDualBootAvail(void);
