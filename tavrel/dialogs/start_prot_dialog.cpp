#include "dialogs/start_prot_dialog.h"

#include "common/window_helpers.h"
#include "events/event_data.h"
#include "resources/tavrel_ids.h"

#include "pm/controls.h"

namespace {

constexpr LONG MAX_DELAY = 999;

void EnableDelayControls(HWND hWnd, BOOL enable) {
    for (ULONG id : {ID_SP_SPIN, ID_SP_FROMSTART, ID_SP_FROMEND, ID_SP_BEGINLABEL, ID_SP_OFLABEL}) {
        WinEnableControl(hWnd, id, enable);
    }
}

BOOL IsChecked(HWND hWnd, ULONG id) {
    return SHORT1FROMMR(WinSendDlgItemMsg(hWnd, id, BM_QUERYCHECK, MPVOID, MPVOID)) ? TRUE : FALSE;
}

void Check(HWND hWnd, ULONG id) {
    WinSendDlgItemMsg(hWnd, id, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
}

void ShowStartProtocol(HWND hWnd) {
    // An event whose start protocol was never set (ItemStart 0, or a value
    // from a file that names no start type) shows neither start type, and
    // the focus stays off both of them.
    const USHORT start = CurEventData.ItemStart;
    const bool known = start == ITEMSTART_WAIT || start == ITEMSTART_DELAY;
    if (known) {
        Check(hWnd, start);
    }
    EnableDelayControls(hWnd, start == ITEMSTART_WAIT ? FALSE : TRUE);
    Check(hWnd, CurEventData.StartDelay == STARTDELAY_FROM_START ? ID_SP_FROMSTART : ID_SP_FROMEND);
    WinSetFocus(HWND_DESKTOP, known ? WinWindowFromID(hWnd, start) : hWnd);
}

void StoreStartProtocol(HWND hWnd) {
    if (IsChecked(hWnd, ID_SP_DELAY)) {
        CurEventData.ItemStart = ITEMSTART_DELAY;
        LONG delay = 0;
        WinSendDlgItemMsg(hWnd, ID_SP_SPIN, SPBM_QUERYVALUE, MPFROMP(&delay),
                          MPFROM2SHORT(0, SPBQ_ALWAYSUPDATE));
        CurEventData.Delay = static_cast<ULONG>(delay);
    } else {
        // A wait keeps the delay it had, for when the user switches back.
        CurEventData.ItemStart = ITEMSTART_WAIT;
    }
    CurEventData.StartDelay =
        IsChecked(hWnd, ID_SP_FROMSTART) ? STARTDELAY_FROM_START : STARTDELAY_FROM_END;
}

} // namespace

MRESULT StartProtControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    switch (Msg) {
    case WM_INITDLG:
        CentreDlgBox2(hWnd);
        WinSendDlgItemMsg(hWnd, ID_SP_SPIN, SPBM_SETLIMITS, MPFROMLONG(MAX_DELAY), MPFROMLONG(0));
        WinSendDlgItemMsg(hWnd, ID_SP_SPIN, SPBM_SETCURRENTVALUE, MPFROMLONG(0), MPVOID);
        WinSendDlgItemMsg(hWnd, ID_SP_SPIN, SPBM_SETTEXTLIMIT, MPFROMSHORT(3), MPVOID);
        // The radios and the focus are set once the dialog is up.
        WinPostMsg(hWnd, WM_STARTPROT_SETUP, MPVOID, MPVOID);
        WinSendDlgItemMsg(hWnd, ID_SP_SPIN, SPBM_SETCURRENTVALUE, MPFROMLONG(CurEventData.Delay),
                          MPVOID);
        return MRFROMLONG(0);
    case WM_STARTPROT_SETUP:
        ShowStartProtocol(hWnd);
        return MRFROMLONG(0);
    case WM_CONTROL:
        // Any notification of a start type, whatever its kind.
        switch (SHORT1FROMMP(mp1)) {
        case ID_SP_DELAY:
            EnableDelayControls(hWnd, TRUE);
            break;
        case ID_SP_WAIT:
            EnableDelayControls(hWnd, FALSE);
            break;
        default:
            break;
        }
        return MRFROMLONG(0);
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case DID_OK:
            StoreStartProtocol(hWnd);
            WinDismissDlg(hWnd, DID_OK);
            break;
        case DID_CANCEL:
            WinDismissDlg(hWnd, DID_CANCEL);
            break;
        default:
            break;
        }
        return MRFROMLONG(0);
    case WM_CLOSE:
        WinPostMsg(hWnd, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        return MRFROMLONG(0);
    default:
        return WinDefDlgProc(hWnd, Msg, mp1, mp2);
    }
}
