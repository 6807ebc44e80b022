// The reason a start failed, as WinGetLastError reports it.
#pragma once

#include "pm/shell.h"

namespace pm::shell {

// The error id for the errno of a failed chdir or exec of the program.
ERRORID startErrorOf(int error);

} // namespace pm::shell
