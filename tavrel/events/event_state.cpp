// All state of the event data subsystem lives here, in one place.
#include "events/event_data.h"
#include "events/preferences.h"

#include <cstring>

// A slot that is not null owns a record allocated with new, so emptying a slot means deleting its
// record first.
PEVENTDATA EventData[MAX_EVENTS] = {};
SHORT TotalEvents = 0;
USHORT CurEventID = 0;
EVENTDATA CurEventData = {};
USHORT EventMode = 0;
CHAR buffer[100] = {};
CHAR PrevEventDesc[50] = {};
SHORT UpdateItemIndex = -1;

std::vector<std::string> TitlesMadeUnique;
PCSZ ListStampFile = nullptr;
pm::dos::FileStamp ListStamp;

PREFERENCE PrefData = {};
PREFERENCE UndoPrefData = {};
pm::dos::FileStamp PrefStamp;
// While this is false, SavePrefData skips its question about a changed file, having no earlier
// read to compare with.
bool PrefStampTaken = false;

void FreeEventTable(void) {
    for (auto& slot : EventData) {
        delete slot;
        // Without this a second call would delete the same record again, and GetNextEventID would
        // take the slot for occupied.
        slot = nullptr;
    }
}

void ResetEventState(void) {
    FreeEventTable();
    TotalEvents = 0;
    CurEventID = 0;
    CurEventData = EVENTDATA{};
    EventMode = 0;
    std::memset(buffer, 0, sizeof buffer);
    std::memset(PrevEventDesc, 0, sizeof PrevEventDesc);
    UpdateItemIndex = -1;
    TitlesMadeUnique.clear();
    ListStampFile = nullptr;
    ListStamp = pm::dos::FileStamp{};
    PrefData = PREFERENCE{};
    UndoPrefData = PREFERENCE{};
    PrefStamp = pm::dos::FileStamp{};
    PrefStampTaken = false;
}
