// Dialog 500: the opening, and the messages handed to the commands, the
// context menus and in-place title editing.
#include "editor/edit_dialog.h"

#include "common/app_globals.h"
#include "common/frame_controls.h"
#include "common/trash_can.h"
#include "common/window_helpers.h"
#include "editor/editor_commands.h"
#include "editor/editor_drag.h"
#include "editor/editor_menus.h"
#include "editor/editor_records.h"
#include "editor/editor_state.h"
#include "editor/title_editing.h"
#include "events/event_container.h"
#include "events/event_data.h"
#include "pm/gpi.h"
#include "resources/tavrel_ids.h"

#include <string>

namespace {

// The list file held one title more than once; loading numbered the later
// ones. Said once, so that the user knows why the titles differ from the
// file and that Save will store them so.
void ReportTitlesMadeUnique(HWND hWnd) {
    if (TitlesMadeUnique.empty()) {
        return;
    }
    std::string text = "Events with the same title were renamed:";
    for (const std::string& title : TitlesMadeUnique) {
        text += "\n" + title;
    }
    WinMessageBox(HWND_DESKTOP, hWnd, text.c_str(), "ATTENTION", 0, MB_OK | MB_ICONEXCLAMATION);
}

void OpenEditor(HWND hWnd) {
    ResetEditorState();
    LoadEditorMenus();
    hWndEditAccel = WinLoadAccelTable(hAB, NULLHANDLE, ACCEL_EDIT);
    WinSetAccelTable(hAB, hWndEditAccel, hWnd);
    hWndEditDlg = hWnd;
    pfnTrashDrop = DropOnTrashCan;
    RaiseStatic(WinWindowFromID(hWnd, ID_EDIT_HEADING));
    // The picture lies on the trash can; a record dropped on it goes too.
    MakeTrashCan(WinWindowFromID(hWnd, ID_EDIT_TRASH), WinWindowFromID(hWnd, ID_EDIT_TRASHICON));
    CurEventData = EVENTDATA{};
    CentreDlgBox2(hWnd);
    WinSetWindowText(hWnd, EventMode == EVENTMODE_STARTUP ? "Manage STARTUP Events"
                                                          : "Manage SHUTDOWN Events");
    InitEventData(hWnd);
    InitEventContainer(hWnd);
    SetControlBColor(hWnd, ID_EVENT_CONTAINER, CLR_WHITE);
    ReportTitlesMadeUnique(hWnd);
}

void CloseEditor(HWND hWnd) {
    WinSetAccelTable(hAB, NULLHANDLE, hWnd);
    if (hWndEditAccel) {
        WinDestroyAccelTable(hWndEditAccel);
        hWndEditAccel = NULLHANDLE;
    }
    DestroyEditorMenus();
    // The records go with the list; nothing may point at them any more.
    PickupRecord = UserEditRecord = AddRecord = EmphRecord = nullptr;
    hWndEditDlg = NULLHANDLE;
    pfnTrashDrop = nullptr;
}

void ContextMenu(HWND hWnd, PUSERRECORD pRecord) {
    if (InEditMode) {
        return;
    }
    UserEditRecord = pRecord;
    RecordMenuShown = pRecord ? TRUE : FALSE;
    if (pRecord) {
        FillCurBuffer(pRecord->Description);
        SelectRecord(EditorList(hWnd), pRecord);
    }
    PopupEditorMenu(hWnd, pRecord);
}

MRESULT ListNotification(HWND hWnd, MPARAM mp1, MPARAM mp2) {
    switch (SHORT2FROMMP(mp1)) {
    case CN_ENTER:
        pRecEnter = static_cast<PNOTIFYRECORDENTER>(PVOIDFROMMP(mp2));
        if (pRecEnter && pRecEnter->pRecord) {
            WinPostMsg(hWnd, WM_COMMAND, MPFROMSHORT(IDM_EDITEVENT),
                       MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        }
        return MRFROMLONG(0);
    case CN_CONTEXTMENU:
        ContextMenu(hWnd, static_cast<PUSERRECORD>(PVOIDFROMMP(mp2)));
        return MRFROMLONG(0);
    case CN_BEGINEDIT:
        TitleEditBegun(static_cast<PCNREDITDATA>(PVOIDFROMMP(mp2)));
        return MRFROMLONG(0);
    case CN_REALLOCPSZ:
        return MRFROMLONG(TitleEditRoom(static_cast<PCNREDITDATA>(PVOIDFROMMP(mp2))));
    case CN_ENDEDIT:
        TitleEditEnded(hWnd, static_cast<PCNREDITDATA>(PVOIDFROMMP(mp2)));
        return MRFROMLONG(0);
    case CN_INITDRAG:
        StartRecordDrag(hWnd, static_cast<PCNRDRAGINIT>(PVOIDFROMMP(mp2)));
        return MRFROMLONG(0);
    case CN_DRAGAFTER:
        return DragOverList(hWnd, static_cast<PCNRDRAGINFO>(PVOIDFROMMP(mp2)));
    case CN_DROP:
        DropOnList(hWnd, static_cast<PCNRDRAGINFO>(PVOIDFROMMP(mp2)));
        return MRFROMLONG(0);
    default:
        return WinDefDlgProc(hWnd, WM_CONTROL, mp1, mp2);
    }
}

} // namespace

MRESULT EditControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    switch (Msg) {
    case WM_INITDLG:
        OpenEditor(hWnd);
        return MRFROMLONG(FALSE); // the focus goes to the list
    case WM_COMMAND:
        EditorCommand(hWnd, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2) == CMDSRC_MENU && RecordMenuShown);
        return MRFROMLONG(0);
    case WM_CONTROL:
        return ListNotification(hWnd, mp1, mp2);
    case WM_OPENTITLEEDIT:
        OpenTitleEditing(hWnd);
        return MRFROMLONG(0);
    case WM_TELLDROPREFUSAL:
        WinMessageBox(HWND_DESKTOP, hWnd, DropRefusal, "ATTENTION", 0, MB_OK | MB_ICONEXCLAMATION);
        return MRFROMLONG(0);
    case WM_CLOSE:
        // Closing the window saves the list, without a question.
        WinPostMsg(hWnd, WM_COMMAND, MPFROMSHORT(IDM_SAVE), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        return MRFROMLONG(0);
    case WM_DESTROY:
        CloseEditor(hWnd);
        return WinDefDlgProc(hWnd, Msg, mp1, mp2);
    default:
        return WinDefDlgProc(hWnd, Msg, mp1, mp2);
    }
}
