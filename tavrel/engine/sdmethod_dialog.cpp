/*
 * Asks how a SHUTDOWN run should end and returns the id of the chosen button as the dialog's
 * result.
 */
#include "engine/sdmethod_dialog.h"

#include "common/window_helpers.h"
#include "engine/exit_methods.h"
#include "resources/tavrel_ids.h"

MRESULT SDMethodControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    switch (Msg) {
    case WM_INITDLG:
        CentreDlgBox2(hWnd);
        // With no dual boot available its button is disabled, which leaves the system shutdown as
        // the one choice.
        if (!IsDualBootAvail()) {
            WinEnableWindow(WinWindowFromID(hWnd, ID_SD_DUALBOOT), FALSE);
        }
        return MRFROMLONG(0);
    case WM_COMMAND:
        // Only a choice ends the dialog; the Escape key's cancel does not.
        switch (SHORT1FROMMP(mp1)) {
        case ID_SD_SYSTEM:
            WinDismissDlg(hWnd, ID_SD_SYSTEM);
            break;
        case ID_SD_DUALBOOT:
            WinDismissDlg(hWnd, ID_SD_DUALBOOT);
            break;
        default:
            break;
        }
        return MRFROMLONG(0);
    case WM_CLOSE:
        // This result differs from both button ids, so the caller can tell a closed dialog from a
        // choice.
        WinDismissDlg(hWnd, DID_CANCEL);
        return MRFROMLONG(0);
    default:
        return WinDefDlgProc(hWnd, Msg, mp1, mp2);
    }
}
