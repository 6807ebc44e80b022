// The table operations. Every search walks the ten slots in ascending order,
// skips empty ones and compares titles exactly; none reaches past slot 9.
#include "events/event_data.h"

#include <cstring>
#include <new>

namespace {

// Bounded by the field, so a title that lost its terminator cannot make the
// comparison read past its slot.
bool TitleIs(const EVENTDATA& event, PCSZ title) {
    return title != nullptr &&
           std::strncmp(event.Description, title, sizeof event.Description) == 0;
}

// Places a new zero-filled record in the lowest empty slot and returns it, with
// CurEventID naming its slot. On a full table, or without memory for the
// record, the table is left alone and CurEventID becomes EVENT_TABLE_FULL.
PEVENTDATA NewEventSlot() {
    USHORT id = GetNextEventID();
    PEVENTDATA event = nullptr;
    if (id < MAX_EVENTS) {
        event = new (std::nothrow) EVENTDATA{};
    }
    if (event == nullptr) {
        CurEventID = EVENT_TABLE_FULL;
        return nullptr;
    }
    EventData[id] = event;
    CurEventID = id;
    return event;
}

} // namespace

USHORT GetNextEventID(void) {
    for (USHORT id = 0; id < MAX_EVENTS; ++id) {
        if (EventData[id] == nullptr) {
            return id;
        }
    }
    return EVENT_TABLE_FULL;
}

void AddEventToList(void) {
    if (PEVENTDATA event = NewEventSlot()) {
        *event = CurEventData;
    }
}

SHORT DescriptionExists(PCSZ Description) {
    for (SHORT id = 0; id < MAX_EVENTS; ++id) {
        if (EventData[id] != nullptr && TitleIs(*EventData[id], Description)) {
            return id;
        }
    }
    return -1;
}

// After a title was changed in place its own slot is one holder of it; only a
// second holder is a clash, and of two the higher slot is answered.
SHORT DescriptionExistsAfterEdit(PCSZ Description) {
    int holders = 0;
    for (SHORT id = 0; id < MAX_EVENTS; ++id) {
        if (EventData[id] != nullptr && TitleIs(*EventData[id], Description)) {
            if (++holders == 2) {
                return id;
            }
        }
    }
    return -1;
}

void DeleteEvent(PCSZ EventDescription) {
    SHORT id = DescriptionExists(EventDescription);
    if (id >= 0) {
        // The argument may point into this very slot (a container record's
        // title does); it is not used after the record is freed.
        delete EventData[id];
        EventData[id] = nullptr;
    }
}

void CopyEvent(PCSZ EventDescription) {
    PEVENTDATA copy = NewEventSlot();
    if (copy == nullptr) {
        return;
    }
    // The new record's empty title matches only an empty argument; the search
    // may then find the copy itself, which is harmless.
    SHORT source = DescriptionExists(EventDescription);
    if (source >= 0 && EventData[source] != copy) {
        *copy = *EventData[source];
    }
}

void FillCurBuffer(PCSZ EventDescription) {
    SHORT id = DescriptionExists(EventDescription);
    if (id >= 0) {
        CurEventData = *EventData[id];
    }
}
