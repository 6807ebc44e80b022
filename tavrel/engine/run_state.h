// The state of a STARTUP or SHUTDOWN run, all in one place. These are
// process-wide values, as the engine panel's message handlers share them and
// the entry point reads ShutSystemDown after the panel has gone. A run has no
// phase variable: the phase follows from these values.
#pragma once

#include "events/event_data.h" // PrevEventDesc
#include "pm/types.h"

// The container record of one event. The engine only ever holds a pointer to
// one as its list cursor; the fields belong to the event container.
struct USERRECORD;
using PUSERRECORD = USERRECORD*;

extern SHORT NumOfEventsStarted;   // start attempts, plus disabled events passed over by counting
extern SHORT NumOfEventsCompleted; // program ends counted; -1 marks an empty run
extern USHORT TimeOfDelay;         // seconds counted by the tick for the current event
extern BOOL PrevEventEnded;        // the previous event ended, failed, or there is none
extern HAPP hApp;                  // the dual-boot program; a marker value for an empty run
extern BOOL AllEventsStarted;      // the exit command now closes without asking
extern BOOL ShutSystemDown;        // a system shutdown follows the end of the process
extern BOOL ItemIsEnabled;         // stop flag of the two loops that pass over disabled events
extern PUSERRECORD FirstRecord;    // the list cursor: the current event's record, or none

// The programs this run started whose end has not been counted yet; 0 marks a
// free entry. A SHUTDOWN run counts the end of each of them, not only of the
// most recent one, so that it reaches its exit method whatever the order
// the programs end in.
extern HAPP RunningApps[MAX_EVENTS];
void RememberRunningApp(HAPP app);
// TRUE when `app` was a running program of this run; it is forgotten then.
bool ForgetRunningApp(HAPP app);

// Sets every value above back to its value at process start, so that each
// test starts clean.
void ResetRunState(void);
