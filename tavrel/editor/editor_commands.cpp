// The editor's commands, 1401 to 1416: the property dialogs, Remove, Run,
// Add, Import Autostart Entries, Save, Exit and About here, pickup and drop
// in pickup.cpp. Each command that works on an event takes the selected
// record.
#include "editor/editor_commands.h"

#include "common/icon_pointers.h"
#include "editor/autostart_import.h"
#include "editor/editor_records.h"
#include "editor/editor_state.h"
#include "editor/property_dialogs.h"
#include "events/event_data.h"
#include "launcher/launcher.h"
#include "resources/tavrel_ids.h"

#include <cstring>

namespace {

constexpr PCSZ ExitQuestion = "Are You Sure You Want To Exit?\n"
                              "If Changes have been made,\n"
                              "they will be lost!";

enum class Take {
    RecordOnly,     // Remove Event
    Event,          // its event into CurEventData
    EventForDialog, // and its slot into UpdateItemIndex
};

// UserEditRecord becomes the selected record; FALSE when there is none.
BOOL TakeSelectedRecord(HWND hWnd, Take What) {
    UserEditRecord = SelectedRecord(EditorList(hWnd));
    if (!UserEditRecord) {
        return FALSE;
    }
    if (What != Take::RecordOnly) {
        FillCurBuffer(UserEditRecord->Description);
    }
    if (What == Take::EventForDialog) {
        UpdateItemIndex = SlotOfRecord(UserEditRecord);
    }
    return TRUE;
}

// The slot the open property dialog worked on, or none when it is gone.
PEVENTDATA EditedSlot() {
    return UpdateItemIndex >= 0 && UpdateItemIndex < static_cast<SHORT>(MAX_EVENTS)
               ? EventData[UpdateItemIndex]
               : nullptr;
}

void RedrawAfterDialog(HWND hWnd) {
    RedrawRecords(EditorList(hWnd), CMA_TEXTCHANGED | CMA_ERASE);
}

void EditTitle(HWND hWnd) {
    if (!TakeSelectedRecord(hWnd, Take::EventForDialog)) {
        return;
    }
    if (OpenTitleDialog(hWnd) == DID_OK) {
        if (PEVENTDATA pEvent = EditedSlot()) {
            std::memcpy(pEvent->Description, CurEventData.Description, sizeof pEvent->Description);
            pEvent->Description[sizeof pEvent->Description - 1] = '\0';
            UserEditRecord->Description = pEvent->Description;
            RedrawAfterDialog(hWnd);
        }
    }
    CurEventData = EVENTDATA{};
}

void EditStartProtocol(HWND hWnd) {
    if (!TakeSelectedRecord(hWnd, Take::EventForDialog)) {
        return;
    }
    if (OpenStartProtocolDialog(hWnd) == DID_OK) {
        if (PEVENTDATA pEvent = EditedSlot()) {
            pEvent->ItemStart = CurEventData.ItemStart;
            pEvent->Delay = CurEventData.Delay;
            pEvent->StartDelay = CurEventData.StartDelay;
            UserEditRecord->StartProt =
                CurEventData.ItemStart == ITEMSTART_WAIT ? hPtrWait : hPtrClock;
            RedrawAfterDialog(hWnd);
        }
    }
    CurEventData = EVENTDATA{};
}

void EditEnabled(HWND hWnd) {
    if (!TakeSelectedRecord(hWnd, Take::EventForDialog)) {
        return;
    }
    if (OpenEnabledDialog(hWnd) == DID_OK) {
        if (PEVENTDATA pEvent = EditedSlot()) {
            pEvent->EnabledEvent = CurEventData.EnabledEvent;
            UserEditRecord->EnabledEvents =
                CurEventData.EnabledEvent == 0 ? hPtrEnabledEvent : NULLHANDLE;
            RedrawAfterDialog(hWnd);
        }
    }
    CurEventData = EVENTDATA{};
}

void EditEntireEvent(HWND hWnd) {
    if (!TakeSelectedRecord(hWnd, Take::EventForDialog)) {
        return;
    }
    if (OpenEditEventDialog(hWnd) == DID_OK) {
        if (PEVENTDATA pEvent = EditedSlot()) {
            const BOOL PickedUp = UserEditRecord == PickupRecord;
            FillEventRecord(UserEditRecord, pEvent);
            if (PickedUp) {
                // The refill cleared the pickup's emphasis; the pickup goes on.
                UserEditRecord->RecordCore.flRecordAttr |= CRA_INUSE;
            }
            const HWND hWndCnr = EditorList(hWnd);
            RedrawAfterDialog(hWnd);
            SelectRecord(hWndCnr, UserEditRecord);
        }
    }
    CurEventData = EVENTDATA{};
}

void RemoveEvent(HWND hWnd) {
    if (!TakeSelectedRecord(hWnd, Take::RecordOnly)) {
        return;
    }
    DeleteRecordAndEvent(EditorList(hWnd), UserEditRecord);
    UserEditRecord = nullptr;
    CurEventData = EVENTDATA{};
}

void RunEvent(HWND hWnd) {
    if (!TakeSelectedRecord(hWnd, Take::Event)) {
        return;
    }
    // Neither the enabled flag nor the start protocol applies here, and the
    // event stays in CurEventData.
    StartEvent(hWnd);
}

void AddEvent(HWND hWnd, BOOL FromRecordMenu) {
    if (RefuseWhenListFull(hWnd)) {
        return;
    }
    if (!FromRecordMenu) {
        // Whatever the buffer still holds (the last record read, the last
        // event run) is no event's template. From a clean one the dialog
        // makes an enabled event that waits for the previous one, its
        // session fields taken from its program file.
        CurEventData = EVENTDATA{};
    }
    if (OpenAddEventDialog(hWnd) == DID_OK && CurEventID < MAX_EVENTS && EventData[CurEventID]) {
        const HWND hWndCnr = EditorList(hWnd);
        WinSetFocus(HWND_DESKTOP, hWndCnr);
        AddRecord = ShowNewEvent(hWndCnr, CurEventID, nullptr);
        if (AddRecord) {
            WinSendMsg(hWndCnr, CM_SCROLLWINDOW, MPFROMSHORT(CMA_VERTICAL), MPFROMLONG(10000));
        }
    }
    CurEventData = EVENTDATA{};
}

// TRUE when no two events of the table share a title.
BOOL TitlesUnique() {
    for (PEVENTDATA pEvent : EventData) {
        if (pEvent && DescriptionExistsAfterEdit(pEvent->Description) >= 0) {
            return FALSE;
        }
    }
    return TRUE;
}

void Save(HWND hWnd) {
    // A title still being edited ends first, so that what was typed is
    // saved. Should it leave two events with one title, the end of the edit
    // has said so and reopened it, and nothing is written yet.
    WinSendMsg(EditorList(hWnd), CM_CLOSEEDIT, MPVOID, MPVOID);
    if (!TitlesUnique()) {
        return;
    }
    const BOOL Written = SaveEvents(hWnd, ContainerTitles(hWnd));
    CurEventData = EVENTDATA{};
    // A list that could not be written stays open as it is, so that the
    // user can make room or mend the folder and save again, or Exit.
    if (Written) {
        HideImportedEntries(hWnd);
        WinDismissDlg(hWnd, IDM_SAVE);
    }
}

void Exit(HWND hWnd) {
    if (WinMessageBox(HWND_DESKTOP, hWnd, ExitQuestion, "ATTENTION", 0,
                      MB_YESNO | MB_ICONEXCLAMATION) == MBID_YES) {
        CurEventData = EVENTDATA{};
        WinDismissDlg(hWnd, IDM_EXIT);
    }
}

} // namespace

void EditorCommand(HWND hWnd, USHORT Command, BOOL FromRecordMenu) {
    switch (Command) {
    case IDM_EDITTITLE:
        EditTitle(hWnd);
        break;
    case IDM_EDITSTARTPROT:
        EditStartProtocol(hWnd);
        break;
    case IDM_EDITENABLED:
        EditEnabled(hWnd);
        break;
    case IDM_EDITEVENT:
        EditEntireEvent(hWnd);
        break;
    case IDM_REMOVEEVENT:
        RemoveEvent(hWnd);
        break;
    case IDM_RUNEVENT:
        RunEvent(hWnd);
        break;
    case IDM_ADDEVENT:
        AddEvent(hWnd, FromRecordMenu);
        break;
    case IDM_IMPORTAUTOSTART:
        if (EventMode == EVENTMODE_STARTUP) {
            ImportAutostartEntries(hWnd);
        }
        break;
    case IDM_SAVE:
        Save(hWnd);
        break;
    case IDM_EXIT:
        Exit(hWnd);
        break;
    case IDM_ABOUT:
        OpenAboutBox(hWnd);
        break;
    case IDM_PICKUP:
        PickupEvent(hWnd);
        break;
    case IDM_CANCELPICKUP:
        CancelPickup();
        break;
    case IDM_COPY:
        CopyPickedUp(hWnd);
        break;
    case IDM_MOVE:
        MovePickedUp(hWnd);
        break;
    default:
        break;
    }
}
