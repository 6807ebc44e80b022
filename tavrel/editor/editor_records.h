// The editor's work on its list, one record at a time: which record is
// selected, where a record goes, which slot of the event table it shows.
// Shared by the commands, in-place title editing and drag and drop.
#pragma once

#include "events/event_container.h"
#include "pm/win.h"

// The list (container 502) of the editor hWnd.
HWND EditorList(HWND hWnd);

// The selected record, or none.
PUSERRECORD SelectedRecord(HWND hWndCnr);
// Makes the record the selected and cursored one.
void SelectRecord(HWND hWndCnr, PUSERRECORD pRecord);

// A new, empty record of the list's kind, or none when memory is short.
PUSERRECORD NewRecord(HWND hWndCnr);
// Inserts the record directly after pAfter, or at the end of the list when
// pAfter is none. pAfter may also be a placement the list reported, such as
// CMA_FIRST for the place ahead of the first record.
void InsertRecordAfter(HWND hWndCnr, PUSERRECORD pRecord, PUSERRECORD pAfter);
// Takes the record out of the list; fFree frees it as well, otherwise it is
// kept for a later insertion.
void RemoveRecord(HWND hWndCnr, PUSERRECORD pRecord, BOOL fFree);
// Moves the record to directly after pAfter (as InsertRecordAfter takes it).
// The record itself goes, with what it points at; moved after itself it stays.
void MoveRecordAfter(HWND hWndCnr, PUSERRECORD pRecord, PUSERRECORD pAfter);
// Shows the new event of slot Slot in a record of its own after pAfter (as
// InsertRecordAfter takes it), selects it and counts it in TotalEvents. The
// record is filled from the event, or is a copy of pLike's record (without
// its emphasis) when pLike is given. None when memory is short for a record:
// the slot is then freed, as an event without a record could never be shown
// or saved.
PUSERRECORD ShowNewEvent(HWND hWndCnr, USHORT Slot, PUSERRECORD pAfter,
                         PUSERRECORD pLike = nullptr);
// A pending pickup of the record ends, as when the record leaves the list.
void ForgetPickupOf(PUSERRECORD pRecord);
// Deletes the record's event from the table and the record from the list in
// one step, so that no record is left pointing into a freed slot.
// TotalEvents goes down by one; a pending pickup of the record ends.
void DeleteRecordAndEvent(HWND hWndCnr, PUSERRECORD pRecord);
// Redraws every record (CMA_ flags such as CMA_TEXTCHANGED, CMA_ERASE).
void RedrawRecords(HWND hWndCnr, ULONG flFlags);
// The same, after the message in hand.
void PostRedrawRecords(HWND hWndCnr, ULONG flFlags);

// The slot of the event table that the record shows (its title lives there),
// or -1. Unlike a search by title it is right also while two events share a
// title (between a Copy and the end of the copy's renaming).
SHORT SlotOfRecord(PUSERRECORD pRecord);

// TRUE when the list holds as many events as the table has slots; the user
// has then been told, in a box owned by hWnd, that nothing is added.
BOOL RefuseWhenListFull(HWND hWnd);
