#include "editor/property_dialogs.h"

#include "dialogs/about_box.h"
#include "resources/tavrel_ids.h"

// Dialogs that are not part of the program yet answer as a cancelled dialog
// would, so the commands that open them change nothing.

ULONG OpenTitleDialog(HWND) {
    return DID_CANCEL;
}

ULONG OpenStartProtocolDialog(HWND) {
    return DID_CANCEL;
}

ULONG OpenEnabledDialog(HWND) {
    return DID_CANCEL;
}

ULONG OpenEditEventDialog(HWND) {
    return DID_CANCEL;
}

ULONG OpenAddEventDialog(HWND) {
    return DID_CANCEL;
}

void OpenAboutBox(HWND hWnd) {
    WinDlgBox(HWND_DESKTOP, hWnd, AboutControl, NULLHANDLE, DLG_ABOUT, nullptr);
}
