#include "dialogs/about_box.h"

#include "common/app_globals.h"
#include "common/frame_controls.h"
#include "common/window_helpers.h"
#include "events/event_data.h"
#include "resources/tavrel_ids.h"

MRESULT AboutControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    switch (Msg) {
    case WM_INITDLG:
        SinkStatic(WinWindowFromID(hWnd, ID_ABOUT_PRODUCT));
        SinkStatic(WinWindowFromID(hWnd, ID_ABOUT_FRAME));
        CentreDlgBox2(hWnd);
        // String 602 is never shown.
        WinLoadString(hAB, NULLHANDLE, IDS_PRODUCT, 100, buffer);
        WinSetDlgItemText(hWnd, ID_ABOUT_PRODUCT, buffer);
        WinLoadString(hAB, NULLHANDLE, IDS_VERSION, 100, buffer);
        WinSetDlgItemText(hWnd, ID_ABOUT_VERSION, buffer);
        WinLoadString(hAB, NULLHANDLE, IDS_NOTICE, 100, buffer);
        WinSetDlgItemText(hWnd, ID_ABOUT_NOTICE, buffer);
        WinLoadString(hAB, NULLHANDLE, IDS_AUTHOR, 100, buffer);
        WinSetDlgItemText(hWnd, ID_ABOUT_AUTHOR, buffer);
        WinLoadString(hAB, NULLHANDLE, IDS_DATE, 100, buffer);
        WinSetDlgItemText(hWnd, ID_ABOUT_DATE, buffer);
        return MRFROMLONG(0);
    case WM_COMMAND:
        // OK alone ends the box; the Escape key's cancel and every other
        // command are ignored.
        if (SHORT1FROMMP(mp1) == DID_OK) {
            WinDismissDlg(hWnd, 1);
        }
        return MRFROMLONG(0);
    default:
        return WinDefDlgProc(hWnd, Msg, mp1, mp2);
    }
}
