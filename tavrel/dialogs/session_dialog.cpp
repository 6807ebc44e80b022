#include "dialogs/session_dialog.h"

#include "common/window_helpers.h"
#include "events/event_data.h"
#include "resources/tavrel_ids.h"

namespace {

bool IsChecked(HWND hWnd, ULONG id) {
    return SHORT1FROMMR(WinSendDlgItemMsg(hWnd, id, BM_QUERYCHECK, MPVOID, MPVOID)) != 0;
}

void SetCheck(HWND hWnd, ULONG id, BOOL check) {
    WinSendDlgItemMsg(hWnd, id, BM_SETCHECK, MPFROMSHORT(check ? 1 : 0), MPVOID);
}

// The WIN-OS/2 part only shows a stored WIN-OS/2 category: its controls stay
// disabled, so the user can leave such a category but not choose one.
void ShowWinOs2Category(HWND hWnd, ULONG progCat) {
    const bool window = progCat >= 15 && progCat <= 18;
    const bool standard = progCat == 15 || progCat == 16 || progCat == 20;
    SetCheck(hWnd, window ? ID_SES_WINWINDOW : ID_SES_WINFULL, TRUE);
    if (!standard) {
        SetCheck(hWnd, ID_SES_WIN31STD, FALSE);
        SetCheck(hWnd, ID_SES_WIN31ENH, TRUE);
    }
    if (progCat == 15 || progCat == 17) {
        SetCheck(hWnd, ID_SES_SEPARATE, TRUE);
    }
}

void SetUpControls(HWND hWnd) {
    WINRadios(hWnd, FALSE);
    WinEnableControl(hWnd, ID_SES_SEPARATE, FALSE);

    const bool typeKnown = CurEventData.DetectedProgType != 0;
    switch (CurEventData.ProgCat) {
    case 1: // OS/2 full screen
        if (typeKnown) {
            SetCheck(hWnd, ID_SES_OS2FULL, TRUE);
            WinEnableControl(hWnd, ID_SES_CLOSEONEXIT, FALSE);
        }
        SetCheck(hWnd, ID_SES_STARTMIN, CurEventData.StartMin);
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(hWnd, ID_SES_OS2FULL));
        break;
    case 2: // OS/2 window
        SetCheck(hWnd, ID_SES_OS2WINDOW, TRUE);
        SetCheck(hWnd, ID_SES_CLOSEONEXIT, CurEventData.CloseOnExit);
        SetCheck(hWnd, ID_SES_STARTMIN, CurEventData.StartMin);
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(hWnd, ID_SES_OS2WINDOW));
        break;
    case 3: // Presentation Manager
        if (typeKnown) {
            SetCheck(hWnd, ID_SES_PM, TRUE);
            WinEnableControl(hWnd, ID_SES_CLOSEONEXIT, FALSE);
            WinSetFocus(HWND_DESKTOP, WinWindowFromID(hWnd, DID_OK));
        }
        break;
    case 4: // DOS full screen
        SetCheck(hWnd, ID_SES_DOSFULL, TRUE);
        if (typeKnown) {
            WinEnableControl(hWnd, ID_SES_CLOSEONEXIT, FALSE);
        }
        SetCheck(hWnd, ID_SES_STARTMIN, CurEventData.StartMin);
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(hWnd, ID_SES_DOSFULL));
        break;
    case 7: // DOS window
        SetCheck(hWnd, ID_SES_DOSWINDOW, TRUE);
        SetCheck(hWnd, ID_SES_CLOSEONEXIT, CurEventData.CloseOnExit);
        SetCheck(hWnd, ID_SES_STARTMIN, CurEventData.StartMin);
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(hWnd, ID_SES_DOSWINDOW));
        break;
    default:
        break;
    }

    SetCheck(hWnd, ID_SES_WIN31STD, TRUE);
    if (CurEventData.ProgCat >= 15 && CurEventData.ProgCat <= 20) {
        ShowWinOs2Category(hWnd, CurEventData.ProgCat);
    }
}

// The session type the controls show, or 0 when none is selected.
ULONG SelectedProgCat(HWND hWnd) {
    const bool separate = IsChecked(hWnd, ID_SES_SEPARATE);
    const bool standard = IsChecked(hWnd, ID_SES_WIN31STD);
    if (IsChecked(hWnd, ID_SES_OS2FULL)) {
        return 1;
    }
    if (IsChecked(hWnd, ID_SES_OS2WINDOW)) {
        return 2;
    }
    if (IsChecked(hWnd, ID_SES_DOSFULL)) {
        return 4;
    }
    if (IsChecked(hWnd, ID_SES_DOSWINDOW)) {
        return 7;
    }
    if (IsChecked(hWnd, ID_SES_PM)) {
        return 3;
    }
    if (IsChecked(hWnd, ID_SES_WINFULL)) {
        return standard ? 20 : 19;
    }
    if (IsChecked(hWnd, ID_SES_WINWINDOW)) {
        if (standard) {
            return separate ? 15 : 16;
        }
        return separate ? 17 : 18;
    }
    return 0;
}

void ControlChanged(HWND hWnd, USHORT id) {
    switch (id) {
    case ID_SES_OS2FULL:
    case ID_SES_DOSFULL:
        if (IsChecked(hWnd, id)) {
            SetCheck(hWnd, ID_SES_CLOSEONEXIT, FALSE);
            WinEnableControl(hWnd, ID_SES_CLOSEONEXIT, FALSE);
            SetCheck(hWnd, ID_SES_SEPARATE, FALSE);
        }
        break;
    case ID_SES_OS2WINDOW:
    case ID_SES_DOSWINDOW:
        if (IsChecked(hWnd, id)) {
            WinEnableControl(hWnd, ID_SES_CLOSEONEXIT, TRUE);
            WinEnableControl(hWnd, ID_SES_STARTMIN, TRUE);
            SetCheck(hWnd, ID_SES_SEPARATE, FALSE);
        }
        break;
    case ID_SES_PM:
        // Close window on exit keeps its check: it is only greyed.
        SetCheck(hWnd, ID_SES_SEPARATE, FALSE);
        WinEnableControl(hWnd, ID_SES_CLOSEONEXIT, FALSE);
        break;
    default:
        break;
    }
}

void StoreSettings(HWND hWnd) {
    if (const ULONG progCat = SelectedProgCat(hWnd); progCat != 0) {
        CurEventData.ProgCat = progCat;
    }
    CurEventData.CloseOnExit = IsChecked(hWnd, ID_SES_CLOSEONEXIT) ? 1 : 0;
    CurEventData.StartMin = IsChecked(hWnd, ID_SES_STARTMIN) ? 1 : 0;
}

} // namespace

void WINRadios(HWND hWnd, BOOL Enable) {
    for (ULONG id : {ID_SES_WINFULL, ID_SES_WINWINDOW, ID_SES_WIN31STD, ID_SES_WIN31ENH}) {
        WinEnableControl(hWnd, id, Enable);
    }
}

MRESULT SessionControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    switch (Msg) {
    case WM_INITDLG:
        CentreDlgBox2(hWnd);
        WinPostMsg(hWnd, WM_SESSION_SETUP, MPVOID, MPVOID);
        return MRFROMLONG(FALSE);
    case WM_SESSION_SETUP:
        SetUpControls(hWnd);
        return MRFROMLONG(0);
    case WM_CONTROL:
        ControlChanged(hWnd, SHORT1FROMMP(mp1));
        return MRFROMLONG(0);
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case DID_OK:
            StoreSettings(hWnd);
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
        // Closing stores the settings shown, exactly as OK does.
        WinPostMsg(hWnd, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
        return MRFROMLONG(0);
    default:
        return WinDefDlgProc(hWnd, Msg, mp1, mp2);
    }
}
