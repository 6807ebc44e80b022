// The container that shows an event list, in the editor and in the engine
// panel alike: one record per event, four columns, in list order. The order
// of the list lives here and nowhere else.
#pragma once

#include "events/event_data.h"
#include "pm/container.h"
#include "pm/win.h"

// The container record of one event. Description points at the title inside
// the event's own slot of the event table, so a title changed there shows at
// once and an edit in place writes straight into the event.
struct USERRECORD {
    RECORDCORE RecordCore;
    PSZ Description;
    HPOINTER StartProt;     // hPtrWait for ItemStart 906, else hPtrClock
    HPOINTER EnabledEvents; // hPtrEnabledEvent when enabled, else none
};
using PUSERRECORD = USERRECORD*;

// What CM_ALLOCRECORD is asked for beyond the record header.
inline constexpr ULONG USERRECORD_EXTRA = sizeof(USERRECORD) - sizeof(RECORDCORE);

// Fills the container 502 of dialog hWnd from slots 0 to TotalEvents - 1 of
// the event table: settings, records in slot order, the four columns, and
// the first record selected and cursored.
void InitEventContainer(HWND hWnd);

// Fills a record from an event: header, icon (with in-use emphasis when the
// program file has no icon), title pointer, start protocol and enabled icons.
// Used for new records and to refill a record after its event changed.
void FillEventRecord(PUSERRECORD pRecord, PEVENTDATA pEvent);

// The titles of the list in the order container 502 of dialog hWnd shows
// them, for SaveEvents.
NextTitleFn ContainerTitles(HWND hWnd);
