#include "dialogs/enable_event_dialog.h"

#include "common/window_helpers.h"
#include "events/event_data.h"
#include "resources/tavrel_ids.h"

MRESULT EnableEventControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    switch (Msg) {
    case WM_INITDLG:
        CentreDlgBox2(hWnd);
        // EnabledEvent has the inverted sense: 0 is enabled.
        if (CurEventData.EnabledEvent == 0) {
            WinSendDlgItemMsg(hWnd, ID_ENABLED_CHECK, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
        }
        return MRFROMLONG(0);
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case DID_OK: {
            const bool enabled = SHORT1FROMMR(WinSendDlgItemMsg(
                                     hWnd, ID_ENABLED_CHECK, BM_QUERYCHECK, MPVOID, MPVOID)) != 0;
            CurEventData.EnabledEvent = enabled ? 0 : 1;
            WinDismissDlg(hWnd, DID_OK);
            break;
        }
        case DID_CANCEL:
            WinDismissDlg(hWnd, DID_CANCEL);
            break;
        default:
            return WinDefDlgProc(hWnd, Msg, mp1, mp2);
        }
        return MRFROMLONG(0);
    default:
        return WinDefDlgProc(hWnd, Msg, mp1, mp2);
    }
}
