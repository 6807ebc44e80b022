/*
 * Keeps the container's records and the event table in step. A record does not own its title: its
 * Description points into an EventData slot, and that pointer is what ties the two together. A new
 * event must already be in its slot when its record is made, and on deletion the record goes
 * before the slot. TotalEvents changes here along with the list.
 */
#include "editor/editor_records.h"

#include "common/program_texts.h"
#include "editor/editor_menus.h"
#include "editor/editor_state.h"
#include "events/event_data.h"
#include "resources/tavrel_ids.h"

#include <cstdio>

HWND EditorList(HWND hWnd) {
    return WinWindowFromID(hWnd, ID_EVENT_CONTAINER);
}

PUSERRECORD SelectedRecord(HWND hWndCnr) {
    return static_cast<PUSERRECORD>(PVOIDFROMMR(WinSendMsg(
        hWndCnr, CM_QUERYRECORDEMPHASIS, MPFROMLONG(CMA_FIRST), MPFROMSHORT(CRA_SELECTED))));
}

void SelectRecord(HWND hWndCnr, PUSERRECORD pRecord) {
    WinSendMsg(hWndCnr, CM_SETRECORDEMPHASIS, MPFROMP(pRecord),
               MPFROM2SHORT(TRUE, CRA_SELECTED | CRA_CURSORED));
}

PUSERRECORD NewRecord(HWND hWndCnr) {
    // The record is allocated with room for the fields behind the header, but is not in the list
    // until it is inserted.
    return static_cast<PUSERRECORD>(PVOIDFROMMR(
        WinSendMsg(hWndCnr, CM_ALLOCRECORD, MPFROMLONG(USERRECORD_EXTRA), MPFROMSHORT(1))));
}

void InsertRecordAfter(HWND hWndCnr, PUSERRECORD pRecord, PUSERRECORD pAfter) {
    RecIns.cb = sizeof(RECORDINSERT);
    // The record header comes first in a USERRECORD; a placement passes as it is.
    RecIns.pRecordOrder = pAfter ? reinterpret_cast<PRECORDCORE>(pAfter) : RecordOrder(CMA_END);
    RecIns.pRecordParent = nullptr;
    RecIns.fInvalidateRecord = TRUE;
    RecIns.zOrder = CMA_TOP;
    RecIns.cRecordsInsert = 1;
    WinSendMsg(hWndCnr, CM_INSERTRECORD, MPFROMP(pRecord), MPFROMP(&RecIns));
}

void RemoveRecord(HWND hWndCnr, PUSERRECORD pRecord, BOOL fFree) {
    // The message takes an array of record pointers, here with one element. It is sent, not
    // posted, so the array can be cleared straight afterwards.
    ArrayCore[0] = &pRecord->RecordCore;
    WinSendMsg(hWndCnr, CM_REMOVERECORD, MPFROMP(ArrayCore),
               MPFROM2SHORT(1, fFree ? CMA_FREE | CMA_INVALIDATE : CMA_INVALIDATE));
    ArrayCore[0] = nullptr;
}

void MoveRecordAfter(HWND hWndCnr, PUSERRECORD pRecord, PUSERRECORD pAfter) {
    // Going on would take pAfter itself out of the list, leaving the insertion no record to
    // follow.
    if (pRecord == pAfter) {
        return; // it already stands there
    }
    RemoveRecord(hWndCnr, pRecord, FALSE);
    InsertRecordAfter(hWndCnr, pRecord, pAfter);
}

PUSERRECORD ShowNewEvent(HWND hWndCnr, USHORT Slot, PUSERRECORD pAfter, PUSERRECORD pLike) {
    PUSERRECORD pRecord = NewRecord(hWndCnr);
    if (!pRecord) {
        delete EventData[Slot];
        EventData[Slot] = nullptr;
        return nullptr;
    }
    if (pLike) {
        // The assignment below copies the whole header, so the new record's own link is saved
        // first and put back afterwards.
        RECORDCORE* pNext = pRecord->RecordCore.preccNextRecord;
        *pRecord = *pLike;
        pRecord->RecordCore.preccNextRecord = pNext;
        pRecord->RecordCore.flRecordAttr &= CRA_INUSE; // the icon's own mark, no emphasis
        // The copy's title lives in its own slot.
        pRecord->Description = EventData[Slot]->Description;
    } else {
        FillEventRecord(pRecord, EventData[Slot]);
    }
    InsertRecordAfter(hWndCnr, pRecord, pAfter);
    PostRedrawRecords(hWndCnr, CMA_TEXTCHANGED);
    SelectRecord(hWndCnr, pRecord);
    // Counted only once the record exists; the early return above leaves the total unchanged.
    ++TotalEvents;
    return pRecord;
}

void ForgetPickupOf(PUSERRECORD pRecord) {
    if (pRecord && pRecord == PickupRecord) {
        ShowPickupInMenus(FALSE);
        PickupRecord = nullptr;
    }
}

void DeleteRecordAndEvent(HWND hWndCnr, PUSERRECORD pRecord) {
    ForgetPickupOf(pRecord);
    // The slot the record shows is the one freed, even while a copy shares
    // its title.
    const SHORT Slot = SlotOfRecord(pRecord);
    // This frees pRecord, so its slot had to be looked up before. The slot is freed afterwards
    // because the record's title points into it.
    RemoveRecord(hWndCnr, pRecord, TRUE);
    if (Slot >= 0) {
        delete EventData[Slot];
        EventData[Slot] = nullptr;
    }
    --TotalEvents;
}

void RedrawRecords(HWND hWndCnr, ULONG flFlags) {
    // A count of 0 with no array means all records.
    WinSendMsg(hWndCnr, CM_INVALIDATERECORD, MPVOID, MPFROM2SHORT(0, flFlags));
}

void PostRedrawRecords(HWND hWndCnr, ULONG flFlags) {
    WinPostMsg(hWndCnr, CM_INVALIDATERECORD, MPVOID, MPFROM2SHORT(0, flFlags));
}

SHORT SlotOfRecord(PUSERRECORD pRecord) {
    if (!pRecord) {
        return -1;
    }
    for (SHORT Slot = 0; Slot < MAX_EVENTS; ++Slot) {
        // Compares addresses, not text. If slots 2 and 5 both hold the title "Backup" and the
        // record points into slot 5, slot 2 does not match and 5 is returned.
        if (EventData[Slot] && EventData[Slot]->Description == pRecord->Description) {
            return Slot;
        }
    }
    return -1;
}

BOOL RefuseWhenListFull(HWND hWnd) {
    // There is room only if both the count and the search for a free slot say so.
    if (TotalEvents < static_cast<SHORT>(MAX_EVENTS) && GetNextEventID() != EVENT_TABLE_FULL) {
        return FALSE;
    }
    std::snprintf(buffer, sizeof buffer, "A list holds at most %d events.\n%s",
                  static_cast<int>(MAX_EVENTS), ProgramText(IDS_NOTHING_ADDED).c_str());
    WinMessageBox(HWND_DESKTOP, hWnd, buffer, "ATTENTION", 0, MB_OK | MB_ICONEXCLAMATION);
    return TRUE;
}
