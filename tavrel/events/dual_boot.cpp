#include "events/dual_boot.h"
#include "events/event_data.h"

#include "pm/dos.h"
#include "pm/system.h"

#include <cstdio>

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

BOOL IsDualBootAvail(void) {
    BOOL RetFlag = TRUE;
    HDIR FHandle = HDIR_SYSTEM;
    FILEFINDBUF3 FindBuf{};
    ULONG FCount = 1;
    CHAR drive = 0;

    // Without a system drive the machine's own boot loader is the facility.
    if (!SystemDrive(drive)) {
        return pm::otherSystemBootEntry() ? TRUE : FALSE;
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
