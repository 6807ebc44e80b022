#include "engine/run_state.h"

#include <cstring>

SHORT NumOfEventsStarted = 0;
SHORT NumOfEventsCompleted = 0;
USHORT TimeOfDelay = 0;
BOOL PrevEventEnded = FALSE;
HAPP hApp = 0;
BOOL AllEventsStarted = FALSE;
BOOL ShutSystemDown = FALSE;
BOOL ItemIsEnabled = FALSE;
PUSERRECORD FirstRecord = nullptr;

void ResetRunState(void) {
    NumOfEventsStarted = 0;
    NumOfEventsCompleted = 0;
    TimeOfDelay = 0;
    PrevEventEnded = FALSE;
    std::memset(PrevEventDesc, 0, sizeof PrevEventDesc);
    hApp = 0;
    AllEventsStarted = FALSE;
    ShutSystemDown = FALSE;
    ItemIsEnabled = FALSE;
    FirstRecord = nullptr;
}
