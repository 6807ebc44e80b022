/*
 * Runs the main window: opening it loads the accelerators, icons and preferences, and its commands
 * then each run a modal dialog. Both lists share one editor, so EventMode must be set before
 * WinDlgBox, which returns only once the dialog is closed. TavrelMain creates the window and
 * drives it through WinProcessDlg.
 */
#include "shell/main_panel.h"

#include "common/app_globals.h"
#include "common/frame_controls.h"
#include "common/icon_pointers.h"
#include "dialogs/about_box.h"
#include "dialogs/preferences_dialog.h"
#include "editor/edit_dialog.h"
#include "events/event_data.h"
#include "events/preferences.h"
#include "resources/tavrel_ids.h"

HWND MainhWnd = NULLHANDLE;
// Filled on WM_INITDLG but destroyed by TavrelMain, after the dialog loop has ended.
HWND hWndAccel = NULLHANDLE;

MRESULT MainControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    switch (Msg) {
    case WM_INITDLG:
        MainhWnd = hWnd;
        hWndAccel = WinLoadAccelTable(hAB, NULLHANDLE, ACCEL_MAIN);
        WinSetAccelTable(hAB, hWndAccel, hWnd);
        LoadIconPointers();
        WinSendMsg(hWnd, WM_SETICON, MPFROMLONG(hPtrTavrel), MPVOID);
        SinkStatic(WinWindowFromID(hWnd, ID_MAIN_HELPLINE));
        // Clears the slots without freeing what they point to, so this belongs to the opening of
        // the panel; FreeEventTable does the releasing at its end.
        for (PEVENTDATA& slot : EventData) {
            slot = nullptr;
        }
        // The list editor draws its icons at the stored size from its first
        // opening on; without a readable file, as a fresh installation does.
        if (!ReadPrefData(hWnd)) {
            PrefData = DEFAULT_PREFERENCES;
        }
        return MRFROMLONG(0);
    case WM_COMMAND:
        // Every other command, the cancel of the Escape key included, is ignored.
        switch (SHORT1FROMMP(mp1)) {
        case ID_MAIN_STARTUP:
            EventMode = EVENTMODE_STARTUP;
            WinDlgBox(HWND_DESKTOP, hWnd, EditControl, NULLHANDLE, DLG_EDIT, nullptr);
            break;
        case ID_MAIN_SHUTDOWN:
            EventMode = EVENTMODE_SHUTDOWN;
            WinDlgBox(HWND_DESKTOP, hWnd, EditControl, NULLHANDLE, DLG_EDIT, nullptr);
            break;
        case ID_MAIN_PREFERENCES:
            WinDlgBox(HWND_DESKTOP, hWnd, PreferenceControl, NULLHANDLE, DLG_PREFERENCES, nullptr);
            break;
        case ID_MAIN_ABOUT:
            WinDlgBox(HWND_DESKTOP, hWnd, AboutControl, NULLHANDLE, DLG_ABOUT, nullptr);
            break;
        default:
            break;
        }
        // Returns without WinDefDlgProc, whose default answer to WM_COMMAND is to dismiss the
        // dialog.
        return MRFROMLONG(0);
    case WM_QUIT:
    case WM_DESTROY:
        FreeEventTable();
        return MRFROMLONG(0);
    default:
        return WinDefDlgProc(hWnd, Msg, mp1, mp2);
    }
}
