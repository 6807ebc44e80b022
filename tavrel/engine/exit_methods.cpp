#include "engine/exit_methods.h"
#include "common/app_globals.h"
#include "engine/run_state.h"
#include "events/dual_boot.h"
#include "events/event_data.h"
#include "launcher/session_start.h"

#include "pm/dos.h"
#include "pm/shell.h"
#include "pm/win.h"

#include <cstdio>
#include <cstring>

BOOL StartDualBoot(HWND hWnd) {
    CHAR FileName[50] = {};
    CHAR Title[] = "Tavrel : Dual Boot";
    CHAR Parameters[] = "/DOS";
    CHAR Environment[] = "";
    CHAR drive = 0;

    if (!SystemDrive(drive)) {
        return FALSE;
    }
    std::snprintf(FileName, sizeof FileName, "%c:\\OS2\\BOOT.COM", drive);
    // Its directory is the path less "\BOOT.COM".
    const std::size_t dirLength = std::strlen(FileName) - std::strlen("\\BOOT.COM");
    std::memcpy(buffer, FileName, dirLength);
    buffer[dirLength] = '\0';

    const SESSIONSTART Start = {
        PROG_WINDOWABLEVIO, Title, FileName, Parameters, buffer, Environment, FALSE,
    };
    return StartSession(hWnd, Start, &hApp, [](ERRORID ErrID) {
        std::snprintf(buffer, sizeof buffer, "Error Starting Dual Boot\nrc = 0x%08lx",
                      static_cast<unsigned long>(ErrID));
    });
}
