// The error messages of the event data subsystem: formatted into the shared
// `buffer` and shown with the caption "ERROR", an OK button and the warning
// icon, the desktop as parent and the caller's window as owner.
#pragma once

#include "pm/types.h"

inline constexpr PCSZ MSG_CANT_READ = "Can't read data from %s.";
inline constexpr PCSZ MSG_CANT_OPEN = "Can't open file %s.";
inline constexpr PCSZ MSG_CANT_WRITE = "Can't write data to %s.";

void ShowErrorMessage(HWND hWnd, PCSZ format, PCSZ fileName);
