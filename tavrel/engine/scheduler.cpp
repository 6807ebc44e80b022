// The engine's start-up, the tick and the start step.
#include "engine/scheduler.h"
#include "events/event_data.h"
#include "events/preferences.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

bool IsShutdownRun() {
    return EventMode == EVENTMODE_SHUTDOWN;
}
bool CurrentEventDisabled() {
    return CurEventData.EnabledEvent != 0;
}

// Status texts that carry a value are formatted into the shared buffer. A
// title near its full length can make the text longer than the buffer; the
// end of the text is cut then rather than written past it.
[[gnu::format(printf, 1, 2)]] void FormatIntoBuffer(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
}

void ShowWaitingFor() {
    FormatIntoBuffer("Waiting for '%s'...", PrevEventDesc);
}
void ShowDelaying() {
    FormatIntoBuffer("Delaying for %d sec(s).", static_cast<int>(CurEventData.Delay));
}
void ShowWaitingBeforeDelay() {
    FormatIntoBuffer("Waiting for '%s' before starting delaying of %d sec(s).", PrevEventDesc,
                     static_cast<int>(CurEventData.Delay));
}

void RememberAttempt() {
    std::memcpy(PrevEventDesc, CurEventData.Description, sizeof PrevEventDesc);
    PrevEventDesc[sizeof PrevEventDesc - 1] = '\0';
}

void FinishStarting(EngineEffects& fx) {
    fx.SetStatus("All Enabled Events Started.");
    AllEventsStarted = TRUE;
}

void ResumeTicking(EngineEffects& fx) {
    TimeOfDelay = 0;
    fx.StartTick();
}

// Whether the current event's start protocol lets it start on this tick;
// otherwise the status says what it waits for.
bool EventIsDue(EngineEffects& fx) {
    const bool delayOver = static_cast<ULONG>(TimeOfDelay) >= CurEventData.Delay;
    if (CurEventData.ItemStart == ITEMSTART_WAIT) {
        if (PrevEventEnded) {
            PrevEventEnded = FALSE;
            return true;
        }
        ShowWaitingFor();
    } else if (CurEventData.StartDelay == STARTDELAY_FROM_START) {
        if (delayOver) {
            return true;
        }
        ShowDelaying();
    } else if (PrevEventEnded) {
        if (delayOver) {
            PrevEventEnded = FALSE;
            return true;
        }
        ShowDelaying();
    } else {
        // A delay from the end only begins on the first tick after the end.
        TimeOfDelay = 0;
        ShowWaitingBeforeDelay();
    }
    fx.SetStatus(buffer);
    return false;
}

void StartSucceeded(EngineEffects& fx) {
    RememberAttempt();
    RememberRunningApp(fx.MostRecentApp());
    PrevEventEnded = FALSE;
    fx.SetStatus("Starting Scheduled Event.");
    if (NumOfEventsStarted == TotalEvents) {
        // The last event: a SHUTDOWN run now waits for the program ends.
        if (!IsShutdownRun()) {
            if (PrefData.CloseSUPOnExit) {
                fx.PostCloseRequest();
            }
            FinishStarting(fx);
        }
        return;
    }
    AdvanceCursor(fx);
    if (IsShutdownRun()) {
        // Disabled events are taken out of a SHUTDOWN run rather than counted
        // as started: no end would ever be counted for them, and the run could
        // not reach its exit method. When none is left, the run waits for the
        // program ends exactly as after its last event.
        if (CurrentEventDisabled()) {
            SkipByDiscounting(fx);
        }
        if (NumOfEventsStarted == TotalEvents) {
            return;
        }
        fx.SetStatus("Loading Next Event.");
    } else {
        fx.SetStatus("Loading Next Event.");
        if (CurrentEventDisabled()) {
            SkipByCounting(fx);
        }
    }
    ResumeTicking(fx);
}

void StartFailed(EngineEffects& fx) {
    RememberAttempt();
    PrevEventEnded = TRUE;
    fx.PostProgramEnded(FAILED_START_APP);
    if (NumOfEventsStarted == TotalEvents) {
        // A SHUTDOWN run goes on to its exit method once every program it
        // started has ended (the failure input posted above counts as one);
        // the exit method alone decides how it ends. A close request here
        // would end the process for a system shutdown while programs still
        // run, or when a dual boot was chosen or the shutdown withdrawn.
        if (PrefData.CloseSUPOnExit && !IsShutdownRun()) {
            fx.PostCloseRequest();
        }
        FinishStarting(fx);
        return;
    }
    AdvanceCursor(fx);
    if (CurrentEventDisabled()) {
        SkipByDiscounting(fx);
    }
    ResumeTicking(fx);
}

} // namespace

void EngineStartUp(EngineEffects& fx) {
    CurEventData = EVENTDATA{};
    fx.LoadEventList();
    NumOfEventsCompleted = 0;
    NumOfEventsStarted = 0;
    AllEventsStarted = FALSE;
    fx.ShowEventList();
    FirstRecord = fx.QueryFirstRecord();
    if (FirstRecord != nullptr) {
        FillCurBuffer(fx.RecordDescription(FirstRecord));
        if (CurrentEventDisabled()) {
            SkipByDiscounting(fx);
        }
    }
    fx.SetStatus("Ready!");
    TimeOfDelay = 0;
    PrevEventEnded = TRUE;
    fx.StartTick();
}

void EngineTick(EngineEffects& fx) {
    ++TimeOfDelay;
    if (TotalEvents == 0) {
        // An empty run finishes through a program-ended input of its own: in a
        // STARTUP run handle 0 is hApp and closes the panel (if so set), in a
        // SHUTDOWN run it is the handle of the most recent program, still 0
        // as none was started, and is counted.
        fx.StopTick();
        NumOfEventsCompleted = -1;
        hApp = IsShutdownRun() ? EMPTY_SHUTDOWN_RUN_APP : 0;
        fx.PostProgramEnded(0);
        FinishStarting(fx);
        return;
    }
    if (NumOfEventsStarted == TotalEvents) {
        if (IsShutdownRun()) {
            // Everything is started (the last events were disabled or their
            // starts failed): the run now waits for the programs still
            // running, and their ends lead to the exit method. Closing here
            // would shut the system down under them.
            fx.StopTick();
            FinishStarting(fx);
            if (NumOfEventsCompleted == TotalEvents) {
                EngineExitMethod(fx);
            }
            return;
        }
        if (PrefData.CloseSUPOnExit) {
            fx.PostCloseRequest();
        }
        FinishStarting(fx);
        return;
    }
    if (EventIsDue(fx)) {
        EngineStartStep(fx);
    }
}

void EngineStartStep(EngineEffects& fx) {
    // No tick may arrive while a start is made; the next one comes a full
    // second after it, so two starts are never less than a second apart.
    fx.StopTick();
    ++NumOfEventsStarted;
    if (fx.StartCurrentEvent()) {
        StartSucceeded(fx);
    } else {
        StartFailed(fx);
    }
}
