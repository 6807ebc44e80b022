// Everything the scheduler does to the world outside its run state. The
// engine panel implements it with its controls, its timer and its message
// queue; the scheduler itself stays free of any window so that a whole run can
// be played second by second.
#pragma once

#include "engine/run_state.h"
#include "pm/types.h"

class EngineEffects {
  public:
    virtual ~EngineEffects() = default;

    // The status line under the list.
    virtual void SetStatus(PCSZ text) = 0;

    // The list as the panel shows it, walked forward in list order. A record
    // names its event by title; the event itself stays in the event table.
    virtual void LoadEventList() = 0; // fills the event table and sets TotalEvents
    virtual void ShowEventList() = 0; // one record per loaded event, first selected
    virtual PUSERRECORD QueryFirstRecord() = 0;
    virtual PUSERRECORD QueryNextRecord(PUSERRECORD after) = 0; // nullptr past the end
    virtual PCSZ RecordDescription(PUSERRECORD record) = 0;
    virtual void HighlightRecord(PUSERRECORD record) = 0; // selected and cursored

    // Starts CurEventData as a program whose end is reported back to the panel;
    // TRUE when it was started. A failure has been reported to the user.
    virtual BOOL StartCurrentEvent() = 0;
    // The handle of the most recently started program, as the launcher keeps
    // it (PrevEventHandle): 0 until a program has been started, and after a
    // failed start.
    virtual HAPP MostRecentApp() = 0;

    // Inputs the panel posts to itself; they are handled after the input in
    // hand, in the order posted, and before the next tick.
    virtual void PostCloseRequest() = 0;
    virtual void PostProgramEnded(HAPP app) = 0;

    // The one-second tick. Starting it while it runs begins a new second.
    virtual void StartTick() = 0;
    virtual void StopTick() = 0;

    // Modal questions; other inputs of the panel are handled while they are open.
    virtual ULONG AskExitQuestion() = 0;  // MBID_YES or another button
    virtual ULONG ChooseExitMethod() = 0; // 1201, 1202, or 2 when closed without a choice
    // TRUE when the dual-boot program was started.
    virtual BOOL StartDualBootProgram() = 0;
    // After a dual boot that could not start: MBID_YES for a system shutdown
    // instead, another button to stay.
    virtual ULONG AskShutdownInstead() = 0;

    // A confirmed SHUTDOWN run keeps others from shutting the system down
    // while its programs work; the exit method gives that hold up first.
    virtual void ReleaseShutdownInhibitor() = 0;
};
