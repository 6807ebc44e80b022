#include "events/messages.h"
#include "events/event_data.h"

#include "pm/win.h"

#include <cstdio>

void ShowErrorMessage(HWND hWnd, PCSZ format, PCSZ fileName) {
    std::snprintf(buffer, sizeof buffer, format, fileName);
    WinMessageBox(HWND_DESKTOP, hWnd, buffer, "ERROR", 0, MB_OK | MB_ICONEXCLAMATION);
}
