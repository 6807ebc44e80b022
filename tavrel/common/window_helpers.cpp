#include "common/window_helpers.h"

#include "pm/gpi.h"

#include <cstring>

HSWITCH hSwitch = NULLHANDLE;

void CentreDlgBox2(HWND hWnd) {
    const LONG cxScreen = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    const LONG cyScreen = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    SWP swp;
    WinQueryWindowPos(hWnd, &swp);
    // Integer division truncates toward zero, so a window wider than the
    // screen gets a negative position.
    WinSetWindowPos(hWnd, HWND_TOP, (cxScreen - swp.cx) / 2, (cyScreen - swp.cy) / 2, 0, 0,
                    SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
}

void SetTaskListPgmName(HWND hwnd, PCSZ PgmName) {
    SWCNTRL swctl{};
    PID pid = 0;
    TID tid = 0;
    WinQueryWindowProcess(hwnd, &pid, &tid);
    swctl.hwnd = hwnd;
    swctl.hwndIcon = NULLHANDLE;
    swctl.hprog = NULLHANDLE;
    swctl.idProcess = pid;
    swctl.idSession = 0;
    swctl.uchVisibility = SWL_VISIBLE;
    swctl.fbJump = SWL_JUMPABLE;
    std::strncpy(swctl.szSwtitle, PgmName, sizeof(swctl.szSwtitle) - 1);
    hSwitch = WinAddSwitchEntry(&swctl);
}

void SetControlBColor(HWND hwnd, ULONG ControlId, LONG Color) {
    const HPS hps = WinGetPS(hwnd);
    LONG rgb = GpiQueryRGBColor(hps, 0, Color);
    WinReleasePS(hps);
    WinSetPresParam(WinWindowFromID(hwnd, ControlId), PP_BACKGROUNDCOLOR, 4, &rgb);
}
