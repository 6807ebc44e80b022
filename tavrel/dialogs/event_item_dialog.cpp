#include "dialogs/event_item_dialog.h"

#include "common/icon_pointers.h"
#include "common/program_texts.h"
#include "common/window_helpers.h"
#include "dialogs/session_dialog.h"
#include "dialogs/start_prot_dialog.h"
#include "events/desktop_launcher.h"
#include "events/event_data.h"
#include "resources/tavrel_ids.h"

#include "pm/controls.h"
#include "pm/file_dialog.h"
#include "pm/wp.h"

#include <cstring>
#include <string>

namespace {

constexpr PCSZ MsgPathEmpty = "The Path and File Name Field needs to be filled in.";
constexpr PCSZ MsgFileInvalid = "The File specified is NOT valid.";
constexpr PCSZ MsgInvalidSelection = "Invalid File Selected.";

enum class Mode { Add, Edit };

// The text limits of the fields: the title and the path as the record's
// fields allow with their terminating zero; the parameters and the working
// directory at what their fields store, so nothing typed is silently cut.
constexpr SHORT TitleLimit = sizeof(EVENTDATA::Description);
constexpr SHORT PathLimit = sizeof(EVENTDATA::PathAndFile);
constexpr SHORT ParmsLimit = sizeof(EVENTDATA::Parms) - 1;
constexpr SHORT WorkDirLimit = sizeof(EVENTDATA::WorkDir) - 1;

void Warn(HWND hWnd, PCSZ text, PCSZ caption) {
    WinMessageBox(HWND_DESKTOP, hWnd, text, caption, 0, MB_OK | MB_ICONEXCLAMATION);
}

void WarnAndFocus(HWND hWnd, PCSZ text, PCSZ caption, ULONG focusId) {
    Warn(hWnd, text, caption);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hWnd, focusId));
}

void SetWindowIcon(HWND hWnd, HPOINTER icon) {
    WinSendMsg(hWnd, WM_SETICON, MPFROMLONG(icon), MPVOID);
}

// The icon a path stands for: the session category's for "*" (none for a
// category without one: the icon shown stays), else the file's own, else
// hPtrNoApp.
void ShowPathIcon(HWND hWnd, PCSZ path) {
    if (path[0] == '*') {
        if (const HPOINTER icon = SessionCategoryIcon(CurEventData.ProgCat)) {
            SetWindowIcon(hWnd, icon);
        }
        return;
    }
    const HPOINTER icon = WinLoadFileIcon(path, FALSE);
    SetWindowIcon(hWnd, icon != NULLHANDLE ? icon : hPtrNoApp);
}

void InitDialog(HWND hWnd, Mode mode) {
    CentreDlgBox2(hWnd);
    WinSendDlgItemMsg(hWnd, ID_ITEM_TITLE, MLM_SETTEXTLIMIT, MPFROMLONG(TitleLimit), MPVOID);
    WinSendDlgItemMsg(hWnd, ID_ITEM_PATH, EM_SETTEXTLIMIT, MPFROMSHORT(PathLimit), MPVOID);
    WinSendDlgItemMsg(hWnd, ID_ITEM_PARMS, EM_SETTEXTLIMIT, MPFROMSHORT(ParmsLimit), MPVOID);
    WinSendDlgItemMsg(hWnd, ID_ITEM_WORKDIR, EM_SETTEXTLIMIT, MPFROMSHORT(WorkDirLimit), MPVOID);

    const bool startup = EventMode == EVENTMODE_STARTUP;
    BOOL enabled = TRUE;
    if (mode == Mode::Add) {
        WinSetWindowText(hWnd, startup ? "Add STARTUP Event" : "Add SHUTDOWN Event");
        SetWindowIcon(hWnd, hPtrNoApp);
    } else {
        WinSetDlgItemText(hWnd, ID_ITEM_TITLE, CurEventData.Description);
        WinSetDlgItemText(hWnd, ID_ITEM_PATH, CurEventData.PathAndFile);
        WinSetDlgItemText(hWnd, ID_ITEM_PARMS, CurEventData.Parms);
        WinSetDlgItemText(hWnd, ID_ITEM_WORKDIR, CurEventData.WorkDir);
        // The icon the event's record in the list shows.
        BOOL noIcon = FALSE;
        if (const HPOINTER icon =
                EventIcon(CurEventData.PathAndFile, CurEventData.ProgCat, &noIcon)) {
            SetWindowIcon(hWnd, icon);
        }
        enabled = CurEventData.EnabledEvent == 0;
        WinSetWindowText(hWnd, startup ? "Edit STARTUP Event" : "Edit SHUTDOWN Event");
    }
    WinSendDlgItemMsg(hWnd, ID_ITEM_ENABLE, BM_SETCHECK, MPFROMSHORT(enabled ? 1 : 0), MPVOID);
    if (!startup) {
        WinEnableControl(hWnd, ID_ITEM_STARTPROT, FALSE);
    }
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hWnd, ID_ITEM_TITLE));
}

// Reads a field into dest: at most cb - 1 characters, whatever the field holds.
void ReadField(HWND hWnd, ULONG id, PSZ dest, LONG cb) {
    WinQueryDlgItemText(hWnd, id, cb, dest);
}

void Ok(HWND hWnd, Mode mode) {
    ReadField(hWnd, ID_ITEM_TITLE, buffer, TitleLimit);
    if (buffer[0] == '\0') {
        WarnAndFocus(hWnd, ProgramText(IDS_TITLE_EMPTY).c_str(), "ATTENTION", ID_ITEM_TITLE);
        return;
    }
    if (mode == Mode::Edit) {
        std::memset(CurEventData.Description, 0, sizeof CurEventData.Description);
    }
    std::strncpy(CurEventData.Description, buffer, sizeof CurEventData.Description - 1);
    CurEventData.Description[sizeof CurEventData.Description - 1] = '\0';
    const SHORT holder = DescriptionExists(CurEventData.Description);
    if (holder != -1 && (mode == Mode::Add || holder != UpdateItemIndex)) {
        WarnAndFocus(hWnd, ProgramText(IDS_TITLE_USED).c_str(), "ATTENTION", ID_ITEM_TITLE);
        return;
    }

    CHAR path[sizeof CurEventData.PathAndFile] = {};
    ReadField(hWnd, ID_ITEM_PATH, path, sizeof path);
    if (path[0] == '\0') {
        WarnAndFocus(hWnd, MsgPathEmpty, "ATTENTION", ID_ITEM_PATH);
        return;
    }
    if (ValidateFile(path) != 0) {
        WarnAndFocus(hWnd, MsgFileInvalid, "ATTENTION", ID_ITEM_PATH);
        return;
    }
    // path has the field's size and is terminated within it.
    std::memcpy(CurEventData.PathAndFile, path, sizeof CurEventData.PathAndFile);

    const BOOL enabled =
        SHORT1FROMMR(WinSendDlgItemMsg(hWnd, ID_ITEM_ENABLE, BM_QUERYCHECK, MPVOID, MPVOID));
    CurEventData.EnabledEvent = enabled ? 0 : 1;
    std::memset(CurEventData.Parms, 0, sizeof CurEventData.Parms);
    ReadField(hWnd, ID_ITEM_PARMS, CurEventData.Parms, sizeof CurEventData.Parms);
    std::memset(CurEventData.WorkDir, 0, sizeof CurEventData.WorkDir);
    ReadField(hWnd, ID_ITEM_WORKDIR, CurEventData.WorkDir, sizeof CurEventData.WorkDir);
    if (CurEventData.WorkDir[0] == '\0') {
        DefaultWorkDir(CurEventData.PathAndFile, CurEventData.WorkDir, sizeof CurEventData.WorkDir);
    }

    if (mode == Mode::Add) {
        // An event nobody gave a start protocol waits for the previous one,
        // as the Start Protocol button would have proposed.
        if (CurEventData.ItemStart == 0) {
            CurEventData.ItemStart = ITEMSTART_WAIT;
            CurEventData.StartDelay = STARTDELAY_FROM_START;
        }
        AddEventToList();
        WinDismissDlg(hWnd, CurEventID < MAX_EVENTS ? DID_OK : DID_CANCEL);
        return;
    }
    if (UpdateItemIndex >= 0 && UpdateItemIndex < static_cast<SHORT>(MAX_EVENTS) &&
        EventData[UpdateItemIndex] != nullptr) {
        *EventData[UpdateItemIndex] = CurEventData;
        WinDismissDlg(hWnd, DID_OK);
        return;
    }
    WinDismissDlg(hWnd, DID_CANCEL);
}

// A desktop launcher chosen with Find... stands for the program it starts:
// its path, parameters and working directory fill their fields, and its name
// the title when the title is still empty and no event has that name yet. A
// launcher no event can be made of changes nothing.
void FindLauncher(HWND hWnd, PCSZ file) {
    LAUNCHERDATA launcher{};
    std::string why;
    if (!ReadDesktopLauncher(file, &launcher, &why)) {
        Warn(hWnd, why.c_str(), "ERROR");
        return;
    }
    if (ValidateFile(launcher.PathAndFile) != 0) {
        Warn(hWnd, MsgInvalidSelection, "ERROR");
        return;
    }
    CurEventData.ProgCat = LauncherProgCat(launcher, CurEventData.ProgCat);
    WinSetDlgItemText(hWnd, ID_ITEM_PATH, launcher.PathAndFile);
    WinSetDlgItemText(hWnd, ID_ITEM_PARMS, launcher.Parms);
    WinSetDlgItemText(hWnd, ID_ITEM_WORKDIR, launcher.WorkDir);
    CHAR title[TitleLimit] = {};
    ReadField(hWnd, ID_ITEM_TITLE, title, TitleLimit);
    if (title[0] == '\0' && launcher.Name[0] != '\0' && DescriptionExists(launcher.Name) == -1) {
        WinSetDlgItemText(hWnd, ID_ITEM_TITLE, launcher.Name);
    }
    ShowPathIcon(hWnd, launcher.PathAndFile);
}

void Find(HWND hWnd) {
    FILEDLG fild{};
    fild.cbSize = sizeof fild;
    fild.fl = FDS_CENTER | FDS_OPEN_DIALOG;
    fild.pszTitle = "Find StartUp Application";
    fild.pszIDrive = "C:";
    std::strcpy(fild.szFullFile, "*.*");
    if (WinFileDlg(HWND_DESKTOP, hWnd, &fild) == NULLHANDLE || fild.lReturn != DID_OK) {
        return;
    }
    if (IsDesktopLauncher(fild.szFullFile)) {
        FindLauncher(hWnd, fild.szFullFile);
        return;
    }
    WinSetDlgItemText(hWnd, ID_ITEM_PATH, "");
    if (ValidateFile(fild.szFullFile) == 0) {
        WinSetDlgItemText(hWnd, ID_ITEM_PATH, fild.szFullFile);
    } else {
        Warn(hWnd, MsgInvalidSelection, "ERROR");
    }
    const HPOINTER icon = WinLoadFileIcon(fild.szFullFile, FALSE);
    SetWindowIcon(hWnd, icon != NULLHANDLE ? icon : hPtrNoApp);
}

void Session(HWND hWnd, Mode mode) {
    CHAR path[sizeof CurEventData.PathAndFile] = {};
    ReadField(hWnd, ID_ITEM_PATH, path, sizeof path);
    if (mode == Mode::Add && path[0] == '\0') {
        WarnAndFocus(hWnd, MsgPathEmpty, "ATTENTION", ID_ITEM_PATH);
        return;
    }
    if (ValidateFile(path) != 0) {
        WarnAndFocus(hWnd, MsgFileInvalid, "ERROR", ID_ITEM_PATH);
        return;
    }
    WinDlgBox(HWND_DESKTOP, hWnd, SessionControl, NULLHANDLE, DLG_SESSION, nullptr);
    if (CurEventData.PathAndFile[0] == '*') {
        if (const HPOINTER icon = SessionCategoryIcon(CurEventData.ProgCat)) {
            SetWindowIcon(hWnd, icon);
        }
    }
}

void StartProtocol(HWND hWnd, Mode mode) {
    if (mode == Mode::Add && CurEventData.ItemStart == 0) {
        CurEventData.ItemStart = ITEMSTART_WAIT;
        CurEventData.StartDelay = STARTDELAY_FROM_START;
    }
    WinDlgBox(HWND_DESKTOP, hWnd, StartProtControl, NULLHANDLE, DLG_STARTPROT, nullptr);
}

// The window icon follows the path field whenever the focus leaves it for
// another control of the dialog.
void FocusChanged(HWND hWnd, MPARAM mp1, MPARAM mp2) {
    const bool gaining = SHORT1FROMMP(mp2) != FALSE;
    if (!gaining || HWNDFROMMP(mp1) != WinWindowFromID(hWnd, ID_ITEM_PATH)) {
        return;
    }
    CHAR path[sizeof CurEventData.PathAndFile] = {};
    ReadField(hWnd, ID_ITEM_PATH, path, sizeof path);
    if (path[0] != '\0') {
        ShowPathIcon(hWnd, path);
    }
}

MRESULT EventItemControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2, Mode mode) {
    switch (Msg) {
    case WM_INITDLG:
        InitDialog(hWnd, mode);
        return MRFROMLONG(TRUE);
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case DID_OK:
            Ok(hWnd, mode);
            break;
        case DID_CANCEL:
            WinDismissDlg(hWnd, DID_CANCEL);
            break;
        case ID_ITEM_FIND:
            Find(hWnd);
            break;
        case ID_ITEM_SESSION:
            Session(hWnd, mode);
            break;
        case ID_ITEM_STARTPROT:
            StartProtocol(hWnd, mode);
            break;
        default:
            break;
        }
        return MRFROMLONG(0);
    case WM_FOCUSCHANGE:
        FocusChanged(hWnd, mp1, mp2);
        return WinDefDlgProc(hWnd, Msg, mp1, mp2);
    case WM_CLOSE:
        // Closing runs the whole of OK's checks; only Cancel leaves without.
        WinPostMsg(hWnd, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
        return MRFROMLONG(0);
    default:
        return WinDefDlgProc(hWnd, Msg, mp1, mp2);
    }
}

} // namespace

void DefaultWorkDir(PCSZ PathAndFile, PSZ WorkDir, ULONG cbWorkDir) {
    if (cbWorkDir == 0) {
        return;
    }
    WorkDir[0] = '\0';
    if (PathAndFile[0] == '*') {
        return;
    }
    const char* last = nullptr;
    for (const char* p = PathAndFile; *p != '\0'; ++p) {
        if (*p == '\\' || *p == '/') {
            last = p;
        }
    }
    if (last == nullptr) {
        return;
    }
    // A file in the root of a Linux path keeps the root itself.
    std::size_t length = static_cast<std::size_t>(last - PathAndFile);
    if (length == 0 && *last == '/') {
        length = 1;
    }
    if (length >= cbWorkDir) {
        length = cbWorkDir - 1;
    }
    std::memcpy(WorkDir, PathAndFile, length);
    WorkDir[length] = '\0';
}

MRESULT AddEventItemControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    return EventItemControl(hWnd, Msg, mp1, mp2, Mode::Add);
}

MRESULT EditEventItemControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    return EventItemControl(hWnd, Msg, mp1, mp2, Mode::Edit);
}
