// Workplace services: the desktop's icon of a file.
#pragma once

#include "pm/types.h"

// The icon the desktop shows for the file (by its type, from the icon
// theme), or NULLHANDLE when there is no such file. A shared icon
// (fPrivate FALSE) is the same handle for every call with the same file and
// must not be destroyed; a private one belongs to the caller.
HPOINTER WinLoadFileIcon(PCSZ pszFileName, BOOL fPrivate);
