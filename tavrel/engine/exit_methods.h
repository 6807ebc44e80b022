// The system's dual-boot facility, found on the drive that OS2_SHELL names.
#pragma once

#include "events/dual_boot.h"
#include "pm/types.h"

// Starts the dual-boot program; hWnd is told when it ends. Its handle is kept
// in hApp (0 when the start failed, which has been reported to the user).
BOOL StartDualBoot(HWND hWnd);
