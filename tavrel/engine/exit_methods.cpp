#include "engine/exit_methods.h"
#include "common/app_globals.h"
#include "engine/run_state.h"
#include "events/dual_boot.h"
#include "events/event_data.h"

#include "pm/dos.h"
#include "pm/shell.h"
#include "pm/win.h"

#include <cstdio>
#include <cstring>

BOOL StartDualBoot(HWND hWnd) {
    BOOL RetFlag = FALSE;
    PROGDETAILS Details{};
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

    Details.Length = sizeof(PROGDETAILS);
    Details.progt.progc = PROG_WINDOWABLEVIO;
    Details.progt.fbVisible = SHE_VISIBLE;
    Details.pszTitle = Title;
    Details.pszExecutable = FileName;
    Details.pszParameters = Parameters;
    Details.pszStartupDir = buffer;
    Details.pszIcon = nullptr;
    Details.pszEnvironment = Environment;
    Details.swpInitial.fl = SWP_ACTIVATE;
    Details.swpInitial.hwndInsertBehind = HWND_TOP;
    Details.swpInitial.hwnd = hWnd;

    hApp = WinStartApp(hWnd, &Details, nullptr, nullptr, SAF_INSTALLEDCMDLINE);
    if (hApp != 0) {
        WinSwitchToProgram(hApp);
        RetFlag = TRUE;
    } else {
        const ERRORID ErrID = WinGetLastError(hAB);
        std::snprintf(buffer, sizeof buffer, "Error Starting Dual Boot\nrc = 0x%08lx",
                      static_cast<unsigned long>(ErrID));
        WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, buffer, "ATTENTION", 0,
                      MB_OK | MB_ICONEXCLAMATION);
    }
    return RetFlag;
}
