#include "launcher/launcher.h"

#include "common/app_globals.h"
#include "events/event_data.h"

#include "pm/shell.h"
#include "pm/win.h"

#include <cstdio>
#include <cstring>

HAPP PrevEventHandle = 0;

void ResetLauncherState(void) {
    PrevEventHandle = 0;
}

BOOL StartEvent(HWND hWnd) {
    BOOL RetFlag = FALSE;
    PROGDETAILS Details;
    ERRORID ErrID;

    std::memset(&Details, 0, sizeof(Details));
    // The layer checks this against its own record size (104 bytes on a
    // 64-bit build, where the pointers are wider than on the 32-bit system).
    Details.Length = sizeof(PROGDETAILS);
    Details.progt.progc = CurEventData.ProgCat;
    Details.progt.fbVisible = SHE_VISIBLE;
    Details.pszTitle = CurEventData.Description;
    // "*" has no program file: the session's command processor is started.
    Details.pszExecutable = CurEventData.DetectedProgType == PROGTYPE_COMMAND_PROCESSOR
                                ? nullptr
                                : CurEventData.PathAndFile;
    Details.pszParameters = CurEventData.Parms;
    Details.pszStartupDir = CurEventData.WorkDir;
    Details.pszIcon = nullptr;
    Details.pszEnvironment = const_cast<PSZ>("\0");
    Details.swpInitial.fl = CurEventData.StartMin ? (SWP_ACTIVATE | SWP_MINIMIZE) : SWP_ACTIVATE;
    Details.swpInitial.hwndInsertBehind = HWND_TOP;
    Details.swpInitial.hwnd = hWnd;

    PrevEventHandle = WinStartApp(hWnd, &Details, nullptr, nullptr, SAF_INSTALLEDCMDLINE);
    if (PrevEventHandle != 0) {
        WinSwitchToProgram(PrevEventHandle);
        RetFlag = TRUE;
    } else {
        ErrID = WinGetLastError(hAB);
        std::snprintf(buffer, sizeof(buffer), "Error starting %s\nrc = 0x%04lx",
                      CurEventData.Description, static_cast<unsigned long>(ErrID & 0xFFFF));
        WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, buffer, "ATTENTION", 0, MB_ICONEXCLAMATION);
    }
    return RetFlag;
}
