// How a run comes to its end: program ends, the exit method of a SHUTDOWN
// run, the Exit button, and the close of the panel.
#include "engine/scheduler.h"
#include "events/event_data.h"
#include "events/preferences.h"

#include "pm/win.h"

namespace {

// A SHUTDOWN run with events has reached its exit method exactly when the
// counted ends equal TotalEvents: that equality is what runs it. Nothing is
// left to schedule then, and a tick would only find every event started and
// post a close request, which ends the process for a system shutdown even
// while a dual boot runs or after the user withdrew the shutdown.
bool ExitMethodReached() {
    return EventMode == EVENTMODE_SHUTDOWN && TotalEvents > 0 &&
           NumOfEventsCompleted == TotalEvents;
}

// A dual boot that cannot start (no facility, or its program fails) would
// leave the run at "SHUTTING DOWN..." for good. The user chooses: the system
// shutdown instead, or staying, which withdraws the shutdown as closing the
// exit-method dialog does.
void DualBoot(EngineEffects& fx) {
    if (fx.StartDualBootProgram()) {
        return;
    }
    if (fx.AskShutdownInstead() == MBID_YES) {
        fx.PostCloseRequest();
        return;
    }
    fx.SetStatus("SHUTDOWN ABORTED!");
    ShutSystemDown = FALSE;
}

} // namespace

void EngineProgramEnded(EngineEffects& fx, HAPP app) {
    if (app == hApp) {
        if (PrefData.CloseSUPOnExit) {
            fx.PostCloseRequest();
        }
        return;
    }
    // Every program the run started is counted once when it ends, also when
    // a later one has been started meanwhile (a delay of 0 s from the previous
    // start): counting only the most recent one left such a SHUTDOWN run short
    // of its exit method for good. A failed start (-1) and the empty run's 0
    // stand for an end at once. Only the most recent program's end lets a
    // following event that waits for it start.
    const bool mostRecent = app == fx.MostRecentApp() || app == FAILED_START_APP;
    const bool emptyRun = app == 0 && fx.MostRecentApp() == 0;
    if (ForgetRunningApp(app) || app == FAILED_START_APP || emptyRun) {
        ++NumOfEventsCompleted;
    }
    if (mostRecent) {
        PrevEventEnded = TRUE;
    }
    if (EventMode == EVENTMODE_SHUTDOWN && NumOfEventsCompleted == TotalEvents) {
        EngineExitMethod(fx);
    }
}

void EngineExitMethod(EngineEffects& fx) {
    // From here the exit method alone decides how the run ends. The tick can
    // still be running (a failed start after which every remaining event was
    // discounted); left running, it would post a close request, and so a
    // system shutdown, while the user chooses a dual boot or withdraws.
    fx.StopTick();
    // Every program of the run has ended: nothing is cut short any more, and
    // a held inhibitor would stand in the way of the power-off or restart.
    fx.ReleaseShutdownInhibitor();
    fx.SetStatus("SHUTTING DOWN...");
    if (PrefData.ChooseSDMethod) {
        switch (fx.ChooseExitMethod()) {
        case EXIT_METHOD_SHUTDOWN:
            fx.PostCloseRequest();
            break;
        case EXIT_METHOD_DUAL_BOOT:
            DualBoot(fx);
            break;
        default:
            fx.SetStatus("SHUTDOWN ABORTED!");
            ShutSystemDown = FALSE;
            break;
        }
    } else if (PrefData.SDMethod == SDMETHOD_SHUTDOWN) {
        fx.PostCloseRequest();
    } else {
        DualBoot(fx);
    }
}

void EngineExitCommand(EngineEffects& fx) {
    fx.StopTick();
    if (AllEventsStarted) {
        fx.PostCloseRequest();
        return;
    }
    if (fx.AskExitQuestion() == MBID_YES) {
        fx.PostCloseRequest();
    } else if (!ExitMethodReached()) {
        // TimeOfDelay is kept: a running delay resumes where it stood, and the
        // time the question was open is not counted.
        fx.StartTick();
    }
}

void EngineClose(EngineEffects& fx) {
    FreeEventTable();
    fx.StopTick();
}
