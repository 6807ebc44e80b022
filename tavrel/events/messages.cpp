/*
 * Both functions format into the shared 100-byte buffer, so they overwrite what it held and cut a
 * long message at 99 characters.
 */
#include "events/messages.h"
#include "events/event_data.h"

#include "pm/win.h"

#include <cstdio>

void ShowErrorMessage(HWND hWnd, PCSZ format, PCSZ fileName) {
    std::snprintf(buffer, sizeof buffer, format, fileName);
    WinMessageBox(HWND_DESKTOP, hWnd, buffer, "ERROR", 0, MB_OK | MB_ICONEXCLAMATION);
}

bool MayOverwrite(HWND hWnd, PCSZ fileName, const pm::dos::FileStamp& asRead, std::size_t limit) {
    if (pm::dos::stampOf(fileName, limit) == asRead) {
        return true;
    }
    std::snprintf(buffer, sizeof buffer, MSG_CHANGED_ON_DISK, fileName);
    // An answer other than Yes counts as a refusal.
    return WinMessageBox(HWND_DESKTOP, hWnd, buffer, "ATTENTION", 0,
                         MB_YESNO | MB_ICONEXCLAMATION) == MBID_YES;
}
