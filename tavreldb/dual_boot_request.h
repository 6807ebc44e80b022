// The one step of the dual-boot program.
#pragma once

#include "pm/types.h"

// Asks for the boot loader entry `entry` at the next boot and for the
// restart. TRUE when the system took both; otherwise the reason has been
// shown in the "Error Starting Dual Boot" box. A null or empty entry is no
// request.
BOOL RequestDualBoot(PCSZ entry);
