// Pickup and drop: a record is picked up, another one selected, and the
// picked-up event is copied or moved to follow it. The menus show which of
// the two states the editor is in.
#include "editor/editor_commands.h"
#include "editor/editor_menus.h"
#include "editor/editor_records.h"
#include "editor/editor_state.h"
#include "editor/title_editing.h"
#include "events/event_data.h"

namespace {

void ShowInUse(HWND hWndCnr, PUSERRECORD pRecord, BOOL InUse) {
    WinSendMsg(hWndCnr, CM_SETRECORDEMPHASIS, MPFROMP(pRecord), MPFROM2SHORT(InUse, CRA_INUSE));
}

// Back to "no pickup": the menus offer Pickup again, the record loses its mark.
void EndPickup(HWND hWndCnr) {
    ShowPickupInMenus(FALSE);
    if (PickupRecord) {
        ShowInUse(hWndCnr, PickupRecord, FALSE);
    }
}

} // namespace

void PickupEvent(HWND hWnd) {
    const HWND hWndCnr = EditorList(hWnd);
    PUSERRECORD pSelected = SelectedRecord(hWndCnr);
    if (!pSelected) {
        return;
    }
    if (PickupRecord && PickupRecord != pSelected) {
        // Picked up again: only the latest record carries the mark.
        ShowInUse(hWndCnr, PickupRecord, FALSE);
    }
    ShowPickupInMenus(TRUE);
    PickupRecord = pSelected;
    ShowInUse(hWndCnr, PickupRecord, TRUE);
}

void CancelPickup(void) {
    if (!PickupRecord) {
        return;
    }
    EndPickup(EditorList(hWndEditDlg));
    PickupRecord = nullptr;
}

void CopyPickedUp(HWND hWnd) {
    if (!PickupRecord) {
        return;
    }
    const HWND hWndCnr = EditorList(hWnd);
    if (RefuseWhenListFull(hWnd)) {
        // Refused or not, Copy ends the pickup, as Cancel Pickup would.
        CancelPickup();
        return;
    }
    EndPickup(hWndCnr);
    PUSERRECORD pSource = PickupRecord;
    PickupRecord = nullptr;
    EmphRecord = SelectedRecord(hWndCnr);

    const SHORT SourceSlot = SlotOfRecord(pSource);
    if (SourceSlot < 0) {
        return;
    }
    CopyEvent(pSource->Description);
    if (CurEventID >= MAX_EVENTS) {
        return;
    }
    // An exact copy of the picked-up event, title included, in a slot of its
    // own, shown by a copy of the picked-up record.
    *EventData[CurEventID] = *EventData[SourceSlot];
    AddRecord = ShowNewEvent(hWndCnr, CurEventID, EmphRecord, pSource);
    if (!AddRecord) {
        return;
    }
    // The copy shares its source's title until the user gives it its own.
    WinPostMsg(hWnd, WM_OPENTITLEEDIT, MPVOID, MPVOID);
}

void MovePickedUp(HWND hWnd) {
    if (!PickupRecord) {
        return;
    }
    const HWND hWndCnr = EditorList(hWnd);
    EndPickup(hWndCnr);
    PUSERRECORD pMoved = PickupRecord;
    PickupRecord = nullptr;
    EmphRecord = SelectedRecord(hWndCnr);
    MoveRecordAfter(hWndCnr, pMoved, EmphRecord);
}
