#include "dialogs/preferences_dialog.h"

#include "common/window_helpers.h"
#include "events/autostart_hiding.h"
#include "events/dual_boot.h"
#include "events/login_entry.h"
#include "events/preferences.h"
#include "resources/tavrel_ids.h"

#include <string>

namespace {

// Whether the run at login was on when the dialog opened: what Undo shows
// again, and what tells Save that the user turned it off.
BOOL RunAtLoginWhenOpened = FALSE;

BOOL IsChecked(HWND hWnd, ULONG id) {
    return SHORT1FROMMR(WinSendDlgItemMsg(hWnd, id, BM_QUERYCHECK, MPVOID, MPVOID)) ? TRUE : FALSE;
}

void SetCheck(HWND hWnd, ULONG id, BOOL on) {
    WinSendDlgItemMsg(hWnd, id, BM_SETCHECK, MPFROMSHORT(on ? 1 : 0), MPVOID);
}

// The prompt takes the choice away from the two methods; the method then
// shown is Shutdown, which is also what Save stores.
void ShowPromptSet(HWND hWnd) {
    SetCheck(hWnd, ID_PREF_PROMPT, TRUE);
    WinEnableControl(hWnd, ID_PREF_DUALBOOT, FALSE);
    WinEnableControl(hWnd, ID_PREF_SHUTDOWN, FALSE);
    SetCheck(hWnd, ID_PREF_SHUTDOWN, TRUE);
}

void EnableMethods(HWND hWnd) {
    WinEnableControl(hWnd, ID_PREF_DUALBOOT, IsDualBootAvail());
    WinEnableControl(hWnd, ID_PREF_SHUTDOWN, TRUE);
}

// The radio whose id is the stored method. A stored value that is neither id
// (a damaged file) selects the system shutdown, so that one radio is always
// set and Save stores a method the user has seen.
void ShowMethod(HWND hWnd) {
    const bool dualBoot = PrefData.SDMethod == SDMETHOD_DUAL_BOOT;
    SetCheck(hWnd, ID_PREF_DUALBOOT, dualBoot);
    SetCheck(hWnd, ID_PREF_SHUTDOWN, !dualBoot);
}

void ShowIconSize(HWND hWnd) {
    SetCheck(hWnd, PrefData.IconSize == 0 ? ID_PREF_NORMAL : ID_PREF_SMALL, TRUE);
}

void OpenPreferences(HWND hWnd) {
    CentreDlgBox2(hWnd);
    if (!ReadPrefData(hWnd)) {
        PrefData = DEFAULT_PREFERENCES;
    }
    UndoPrefData = PrefData;
    if (PrefData.ChooseSDMethod) {
        ShowPromptSet(hWnd);
    } else {
        ShowMethod(hWnd);
    }
    if (PrefData.PanelMin) {
        SetCheck(hWnd, ID_PREF_PANELMIN, TRUE);
    }
    if (PrefData.CloseSUPOnExit) {
        SetCheck(hWnd, ID_PREF_CLOSESUP, TRUE);
    }
    ShowIconSize(hWnd);
    if (!IsDualBootAvail()) {
        WinEnableControl(hWnd, ID_PREF_DUALBOOT, FALSE);
    }
    RunAtLoginWhenOpened = LoginEntryEnabled();
    SetCheck(hWnd, ID_PREF_RUNATLOGIN, RunAtLoginWhenOpened);
}

void TellAutostartFailure(HWND hWnd, const std::string& what) {
    const std::string text = what + "\n" + LoginEntryPath();
    WinMessageBox(HWND_DESKTOP, hWnd, text.c_str(), "ERROR", 0, MB_OK | MB_ICONEXCLAMATION);
}

// The autostart entry follows the box. Turned off, the entries that were
// imported into the STARTUP list would no longer start at all; the user
// may give them back to the desktop.
void SaveRunAtLogin(HWND hWnd) {
    if (IsChecked(hWnd, ID_PREF_RUNATLOGIN)) {
        if (!WriteLoginEntry()) {
            TellAutostartFailure(hWnd, "The autostart entry could not be written:");
        }
        return;
    }
    if (!RunAtLoginWhenOpened) {
        return;
    }
    if (AutostartEntriesHidden() &&
        WinMessageBox(HWND_DESKTOP, hWnd,
                      "The STARTUP list no longer runs at login.\n\nGive the imported autostart "
                      "entries back to the desktop, so that they start by themselves again?",
                      "Run STARTUP list at login", 0,
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) == MBID_YES) {
        const RESTOREDENTRIES result = RestoreAutostartEntries();
        if (!result.Failed.empty()) {
            std::string text = "These autostart entries could not be given back:";
            for (const std::string& name : result.Failed) {
                text += "\n" + name;
            }
            WinMessageBox(HWND_DESKTOP, hWnd, text.c_str(), "ERROR", 0, MB_OK | MB_ICONEXCLAMATION);
        }
    }
    if (!RemoveLoginEntry()) {
        TellAutostartFailure(hWnd, "The autostart entry could not be removed:");
    }
}

void PromptChanged(HWND hWnd) {
    if (IsChecked(hWnd, ID_PREF_PROMPT)) {
        WinEnableControl(hWnd, ID_PREF_DUALBOOT, FALSE);
        WinEnableControl(hWnd, ID_PREF_SHUTDOWN, FALSE);
    } else {
        EnableMethods(hWnd);
        SetCheck(hWnd, ID_PREF_SHUTDOWN, TRUE);
    }
}

// Every value comes from its control, enabled or not.
void SavePreferences(HWND hWnd) {
    const PREFERENCE before = PrefData;
    PrefData = PREFERENCE{};
    PrefData.ChooseSDMethod = IsChecked(hWnd, ID_PREF_PROMPT) ? 1 : 0;
    PrefData.SDMethod = IsChecked(hWnd, ID_PREF_SHUTDOWN) ? SDMETHOD_SHUTDOWN : SDMETHOD_DUAL_BOOT;
    PrefData.PanelMin = IsChecked(hWnd, ID_PREF_PANELMIN) ? 1 : 0;
    PrefData.CloseSUPOnExit = IsChecked(hWnd, ID_PREF_CLOSESUP) ? 1 : 0;
    PrefData.IconSize = IsChecked(hWnd, ID_PREF_NORMAL) ? 0 : 1;
    // Declined because PREF.DAT changed on disk: the dialog stays open with
    // its choices, and nothing in force changes.
    if (!SavePrefData(hWnd)) {
        PrefData = before;
        return;
    }
    SaveRunAtLogin(hWnd);
    WinDismissDlg(hWnd, ID_PREF_SAVE);
}

void UndoPreferences(HWND hWnd) {
    PrefData = UndoPrefData;
    if (PrefData.ChooseSDMethod) {
        ShowPromptSet(hWnd);
    } else {
        SetCheck(hWnd, ID_PREF_PROMPT, FALSE);
        ShowMethod(hWnd);
        EnableMethods(hWnd);
    }
    ShowIconSize(hWnd);
    SetCheck(hWnd, ID_PREF_PANELMIN, PrefData.PanelMin ? TRUE : FALSE);
    SetCheck(hWnd, ID_PREF_CLOSESUP, PrefData.CloseSUPOnExit ? TRUE : FALSE);
    SetCheck(hWnd, ID_PREF_RUNATLOGIN, RunAtLoginWhenOpened);
}

} // namespace

MRESULT PreferenceControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    switch (Msg) {
    case WM_INITDLG:
        OpenPreferences(hWnd);
        return MRFROMLONG(0);
    case WM_CONTROL:
        // Any notification of the prompt check box, whatever its kind.
        if (SHORT1FROMMP(mp1) == ID_PREF_PROMPT) {
            PromptChanged(hWnd);
        }
        return MRFROMLONG(0);
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case ID_PREF_SAVE:
            SavePreferences(hWnd);
            break;
        case ID_PREF_UNDO:
            UndoPreferences(hWnd);
            break;
        case DID_CANCEL:
            WinDismissDlg(hWnd, DID_CANCEL);
            break;
        default:
            break;
        }
        return MRFROMLONG(0);
    case WM_CLOSE:
        // Closing saves.
        WinPostMsg(hWnd, WM_COMMAND, MPFROMSHORT(ID_PREF_SAVE), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        return MRFROMLONG(0);
    default:
        return WinDefDlgProc(hWnd, Msg, mp1, mp2);
    }
}
