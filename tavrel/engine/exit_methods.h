// The system's dual-boot facility, found on the drive that OS2_SHELL names,
// or without it the machine's boot loader (through the program tavreldb).
#pragma once

#include "events/dual_boot.h"
#include "pm/types.h"

// Starts the dual-boot program; hWnd is told when it ends. Its handle is kept
// in hApp (0 when the start failed, which has been reported to the user).
// FALSE without starting anything when there is no facility to start.
BOOL StartDualBoot(HWND hWnd);
