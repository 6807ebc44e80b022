// The system's dual-boot facility, found on the drive that OS2_SHELL names,
// or without it the machine's boot loader (through the program tavreldb).
#pragma once

#include "events/dual_boot.h"
#include "pm/types.h"

// Starts the dual-boot program; hWnd is told when it ends. Its handle is kept
// in hApp (0 when the start failed, which has been reported to the user).
// FALSE without starting anything when there is no facility to start.
BOOL StartDualBoot(HWND hWnd);

// Asked when the dual boot cannot start, so that the run does not stay at
// "SHUTTING DOWN..." without a word: Yes shuts the system down instead.
inline constexpr PCSZ DUAL_BOOT_FAILED_QUESTION =
    "Dual Boot can't be started.\nShutdown the system instead?";
