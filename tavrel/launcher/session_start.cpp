#include "launcher/session_start.h"

#include "common/app_globals.h"
#include "events/event_data.h"

#include "pm/win.h"

BOOL StartSession(HWND hWnd, const SESSIONSTART& Start, HAPP* pApp,
                  void (*FormatError)(ERRORID ErrID)) {
    PROGDETAILS Details{};
    // The layer checks this against its own record size (104 bytes on a
    // 64-bit build, where the pointers are wider than on the 32-bit system).
    Details.Length = sizeof(PROGDETAILS);
    Details.progt.progc = Start.Category;
    Details.progt.fbVisible = SHE_VISIBLE;
    Details.pszTitle = Start.Title;
    Details.pszExecutable = Start.Executable;
    Details.pszParameters = Start.Parameters;
    Details.pszStartupDir = Start.StartupDir;
    Details.pszIcon = nullptr;
    Details.pszEnvironment = Start.Environment;
    Details.swpInitial.fl = Start.Minimized ? (SWP_ACTIVATE | SWP_MINIMIZE) : SWP_ACTIVATE;
    Details.swpInitial.hwndInsertBehind = HWND_TOP;
    Details.swpInitial.hwnd = hWnd;

    // An empty program name names no file; the platform would take it for
    // the command processor and open a shell.
    const bool NoProgram = Start.Executable != nullptr && Start.Executable[0] == '\0';
    *pApp = NoProgram ? 0 : WinStartApp(hWnd, &Details, nullptr, nullptr, SAF_INSTALLEDCMDLINE);
    if (*pApp != 0) {
        WinSwitchToProgram(*pApp);
        return TRUE;
    }
    FormatError(NoProgram ? STARTERR_FILE_NOT_FOUND : WinGetLastError(hAB));
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, buffer, "ATTENTION", 0, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}
