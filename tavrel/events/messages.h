// The error messages of the event data subsystem: formatted into the shared
// `buffer` and shown with the caption "ERROR", an OK button and the warning
// icon, the desktop as parent and the caller's window as owner.
#pragma once

#include "pm/dos.h"
#include "pm/types.h"

inline constexpr PCSZ MSG_CANT_READ = "Can't read data from %s.";
inline constexpr PCSZ MSG_CANT_OPEN = "Can't open file %s.";
inline constexpr PCSZ MSG_CANT_WRITE = "Can't write data to %s.";
inline constexpr PCSZ MSG_NOT_REGULAR = "%s is not a regular file.";
// A question (caption "ATTENTION", Yes and No) before a save replaces a file
// that another program has changed since it was read.
inline constexpr PCSZ MSG_CHANGED_ON_DISK = "%s was changed by another program.\nOverwrite it?";

void ShowErrorMessage(HWND hWnd, PCSZ format, PCSZ fileName);

// Whether a save may go on: the file is as it was read, or the user answered
// Yes to MSG_CHANGED_ON_DISK.
bool MayOverwrite(HWND hWnd, PCSZ fileName, const pm::dos::FileStamp& asRead, std::size_t limit);
