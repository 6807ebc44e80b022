#pragma once

#include "pm/types.h"

// Starts the shutdown process detached, by its name alone, after this
// process has left the window system. Nothing is reported on failure.
APIRET TavrelShutdown(void);
