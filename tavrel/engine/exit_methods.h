// The system's dual-boot facility, found on the drive that OS2_SHELL names.
#pragma once

#include "pm/types.h"

// TRUE when the dual-boot marker file exists on the system drive.
BOOL IsDualBootAvail(void);

// Starts the dual-boot program; hWnd is told when it ends. Its handle is kept
// in hApp (0 when the start failed, which has been reported to the user).
BOOL StartDualBoot(HWND hWnd);
