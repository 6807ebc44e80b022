/*
 * Runs each dialog through WinDlgBox, which returns only after the dialog is dismissed, and hands
 * the dismissal code back unchanged, except for the about box, whose result is dropped. No
 * creation data is passed, so the property dialogs take their input from shared editor state.
 */
#include "editor/property_dialogs.h"

#include "dialogs/about_box.h"
#include "dialogs/desc_dialog.h"
#include "dialogs/enable_event_dialog.h"
#include "dialogs/event_item_dialog.h"
#include "dialogs/start_prot_dialog.h"
#include "resources/tavrel_ids.h"

ULONG OpenTitleDialog(HWND hWnd) {
    return WinDlgBox(HWND_DESKTOP, hWnd, DescControl, NULLHANDLE, DLG_DESC, nullptr);
}

ULONG OpenStartProtocolDialog(HWND hWnd) {
    return WinDlgBox(HWND_DESKTOP, hWnd, StartProtControl, NULLHANDLE, DLG_STARTPROT, nullptr);
}

ULONG OpenEnabledDialog(HWND hWnd) {
    return WinDlgBox(HWND_DESKTOP, hWnd, EnableEventControl, NULLHANDLE, DLG_ENABLED, nullptr);
}

// Uses the same template as OpenAddEventDialog; only the dialog procedure makes it edit or add.
ULONG OpenEditEventDialog(HWND hWnd) {
    return WinDlgBox(HWND_DESKTOP, hWnd, EditEventItemControl, NULLHANDLE, DLG_EVENTITEM, nullptr);
}

ULONG OpenAddEventDialog(HWND hWnd) {
    // The new event starts from what CurEventData holds: the right-clicked
    // event's settings when chosen from the record menu, else nothing.
    return WinDlgBox(HWND_DESKTOP, hWnd, AddEventItemControl, NULLHANDLE, DLG_EVENTITEM, nullptr);
}

void OpenAboutBox(HWND hWnd) {
    WinDlgBox(HWND_DESKTOP, hWnd, AboutControl, NULLHANDLE, DLG_ABOUT, nullptr);
}
