// The record of a STARTUP or SHUTDOWN run: for each event of the list, in
// list order, when it started, its process, when it ended and how; for the
// run, how it ended and what its exit method did. The record is a plain text
// file in the run-log folder of the current folder, replaced whole at every
// change, so that a run killed at any point leaves a readable record; with a
// system journal each outcome is a structured journal entry as well, and the
// events' output is their own journal stream rather than a file.
#pragma once

#include "engine/engine_effects.h"
#include "pm/run_log.h"
#include "pm/types.h"

#include <optional>
#include <string>
#include <vector>

struct EVENTOUTCOME {
    enum class State { Waiting, Disabled, Running, Ended, NotStarted, StillRunning, NotReached };
    State Now = State::Waiting;
    std::string Title; // one line: a line break of the title is a space
    std::string Program;
    std::string Started; // local time with milliseconds; empty when never started
    long Pid = 0;
    std::string Ended;
    std::string Outcome; // in words, as the record and --last-run show it
    pm::OutputDestination Output;
    bool Failed = false; // ended with a status other than 0, or killed
};

struct RUNRECORD {
    std::string List; // "STARTUP" or "SHUTDOWN"
    std::string Folder;
    std::string Started;
    std::string Ended;      // empty while the run goes on
    std::string HowEnded;   // empty while the run goes on
    std::string ExitMethod; // "none" for a STARTUP run
    std::vector<EVENTOUTCOME> Events;
};

// The record's file for a list ("STARTUP.record") in the run-log folder of
// the current folder; empty when there is no run-log folder.
std::string RunRecordPath(const std::string& List, bool Make);

// The record as text, and back; a change is added to the text as an update.
// Parsing answers nothing for a text that is not a run record.
std::string FormatRunRecord(const RUNRECORD& Record);
std::string FormatEventUpdate(const EVENTOUTCOME& Event, std::size_t Number);
std::string FormatRunUpdate(const RUNRECORD& Record);
std::optional<RUNRECORD> ParseRunRecord(const std::string& Text);

// Hooks of the engine panel, in the order a run calls them.
void RunRecordBegin(EngineEffects& fx); // the list is loaded and shown
void RunRecordStarting(void);           // CurEventData is about to start
void RunRecordStarted(BOOL Started, HAPP App, ERRORID Error);
void RunRecordProgramEnded(HAPP App);    // any program end the panel hears of
void RunRecordExitPressed(BOOL Pressed); // around the Exit button's command
void RunRecordCloseRequested(void);      // the panel asks itself to close
void RunRecordExitMethod(PCSZ What);     // the exit method chosen or run
void RunRecordClose(void);               // the panel closes
void RunRecordHandedOver(BOOL Started);  // the shutdown process was started, or not

// The record of the run in hand, for tests.
const RUNRECORD& CurrentRunRecord(void);
// Forgets the run in hand, so that each test starts clean; recording is on.
void ResetRunRecord(void);
// Runs without any record, as before runs were recorded: for benchmarks that
// weigh what recording costs.
void SetRunRecordEnabled(BOOL Enabled);
