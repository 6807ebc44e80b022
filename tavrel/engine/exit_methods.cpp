#include "engine/exit_methods.h"
#include "common/app_globals.h"
#include "engine/run_state.h"
#include "events/event_data.h"
#include "launcher/session_start.h"

#include "pm/dos.h"
#include "pm/shell.h"
#include "pm/win.h"

#include <cstdio>
#include <cstring>

namespace {

// The first character of OS2_SHELL is the system drive. An empty value names
// no drive, and counts as not set.
bool SystemDrive(CHAR& drive) {
    PCSZ RetPtr = nullptr;
    if (DosScanEnv("OS2_SHELL", &RetPtr) != NO_ERROR || RetPtr == nullptr || RetPtr[0] == '\0') {
        return false;
    }
    drive = RetPtr[0];
    return true;
}

} // namespace

BOOL IsDualBootAvail(void) {
    BOOL RetFlag = TRUE;
    HDIR FHandle = HDIR_SYSTEM;
    FILEFINDBUF3 FindBuf{};
    ULONG FCount = 1;
    CHAR drive = 0;

    if (!SystemDrive(drive)) {
        return FALSE;
    }
    std::snprintf(buffer, sizeof buffer, "%c:\\OS2\\SYSTEM\\BOOT.DOS", drive);
    // FILE_NORMAL: a directory of that name is no marker.
    const APIRET rc = DosFindFirst(buffer, &FHandle, FILE_NORMAL, &FindBuf, sizeof FindBuf, &FCount,
                                   FIL_STANDARD);
    if ((rc & 0xFFFF) != 0) {
        RetFlag = FALSE;
    }
    return RetFlag;
}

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
