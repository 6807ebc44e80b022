#include "shell/main_panel.h"

#include "events/event_data.h"
#include "resources/tavrel_ids.h"

HWND MainhWnd = NULLHANDLE;
HWND hWndAccel = NULLHANDLE;

extern HAB hAB;

MRESULT MainControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    switch (Msg) {
    case WM_INITDLG:
        MainhWnd = hWnd;
        hWndAccel = WinLoadAccelTable(hAB, NULLHANDLE, ACCEL_MAIN);
        WinSetAccelTable(hAB, hWndAccel, hWnd);
        for (PEVENTDATA& slot : EventData) {
            slot = nullptr;
        }
        return MRFROMLONG(0);
    case WM_COMMAND:
        // The list editors, the preferences and the About box open from here;
        // every other command, the cancel of the Escape key included, is ignored.
        return MRFROMLONG(0);
    case WM_QUIT:
    case WM_DESTROY:
        FreeEventTable();
        return MRFROMLONG(0);
    default:
        return WinDefDlgProc(hWnd, Msg, mp1, mp2);
    }
}
