// The last error of a layer call, reported by WinGetLastError.
#pragma once

#include "pm/types.h"

namespace pm::core {
void setLastError(ERRORID error);
ERRORID lastError();
} // namespace pm::core
