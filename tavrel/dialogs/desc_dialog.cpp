#include "dialogs/desc_dialog.h"

#include "common/program_texts.h"
#include "common/window_helpers.h"
#include "events/event_data.h"
#include "resources/tavrel_ids.h"

#include "pm/controls.h"

#include <cstring>

namespace {

// The title stays as typed, and the user can mend it at once.
void RefuseTitle(HWND hWnd, PCSZ text) {
    WinMessageBox(HWND_DESKTOP, hWnd, text, "ATTENTION", 0, MB_OK | MB_ICONEXCLAMATION);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hWnd, ID_DESC_TITLE));
}

void TakeTitle(HWND hWnd) {
    // The field holds up to 50 characters; the title keeps the first 49.
    WinQueryDlgItemText(hWnd, ID_DESC_TITLE, sizeof CurEventData.Description, buffer);
    if (buffer[0] == '\0') {
        RefuseTitle(hWnd, ProgramText(IDS_TITLE_EMPTY).c_str());
        return;
    }
    // The event's own title changes nothing. Titles are told apart by their
    // letter case too, so a change of case alone is a new title.
    if (std::strcmp(buffer, PrevEventDesc) == 0) {
        WinDismissDlg(hWnd, DID_CANCEL);
        return;
    }
    std::strncpy(CurEventData.Description, buffer, sizeof CurEventData.Description - 1);
    CurEventData.Description[sizeof CurEventData.Description - 1] = '\0';
    if (DescriptionExists(CurEventData.Description) == -1) {
        WinDismissDlg(hWnd, DID_OK);
    } else {
        RefuseTitle(hWnd, ProgramText(IDS_TITLE_USED).c_str());
    }
}

} // namespace

MRESULT DescControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    switch (Msg) {
    case WM_INITDLG:
        CentreDlgBox2(hWnd);
        WinSetDlgItemText(hWnd, ID_DESC_TITLE, CurEventData.Description);
        std::memcpy(PrevEventDesc, CurEventData.Description, sizeof PrevEventDesc);
        PrevEventDesc[sizeof PrevEventDesc - 1] = '\0';
        WinSendDlgItemMsg(hWnd, ID_DESC_TITLE, MLM_SETTEXTLIMIT,
                          MPFROMLONG(sizeof CurEventData.Description), MPVOID);
        return MRFROMLONG(0);
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case DID_OK:
            TakeTitle(hWnd);
            break;
        case DID_CANCEL:
            WinDismissDlg(hWnd, DID_CANCEL);
            break;
        default:
            break;
        }
        return MRFROMLONG(0);
    case WM_CLOSE:
        // Closing goes through the checks of OK.
        WinPostMsg(hWnd, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        return MRFROMLONG(0);
    default:
        return WinDefDlgProc(hWnd, Msg, mp1, mp2);
    }
}
