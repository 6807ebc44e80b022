/*
 * Holds the values that steer a run and a fixed table of the programs whose end is still awaited,
 * with a reset that returns them all to zero.
 */
#include "engine/run_state.h"

#include <algorithm>
#include <cstring>
#include <iterator>

SHORT NumOfEventsStarted = 0;
SHORT NumOfEventsCompleted = 0;
USHORT TimeOfDelay = 0;
BOOL PrevEventEnded = FALSE;
HAPP hApp = 0;
BOOL AllEventsStarted = FALSE;
BOOL ShutSystemDown = FALSE;
BOOL ItemIsEnabled = FALSE;
PUSERRECORD FirstRecord = nullptr;
HAPP RunningApps[MAX_EVENTS] = {};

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
    std::fill(std::begin(RunningApps), std::end(RunningApps), HAPP{0});
}

void RememberRunningApp(HAPP app) {
    // The first free entry is taken. A handle remembered twice holds two entries and needs two
    // calls of ForgetRunningApp.
    for (HAPP& entry : RunningApps) {
        if (entry == 0) {
            entry = app;
            return;
        }
    }
}

bool ForgetRunningApp(HAPP app) {
    // 0 marks a free entry, so it would match one below and be reported as a running program.
    if (app == 0) {
        return false;
    }
    for (HAPP& entry : RunningApps) {
        if (entry == app) {
            entry = 0;
            return true;
        }
    }
    return false;
}
