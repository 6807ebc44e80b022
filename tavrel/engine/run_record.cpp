// Keeping the record of the run in hand as the engine panel reports it.
#include "engine/run_record.h"

#include "engine/run_state.h"
#include "events/event_data.h"

#include "pm/run_log.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Follows one run from the loaded list to the close of the panel in a single record in memory, and
// copies it to a text file and to the journal where these exist. RunRecordBegin writes the file
// whole; later hooks find their event by title and state, or by process, change it, and append
// just its block or the run's. An event goes from Waiting to Running or NotStarted, and from
// Running to Ended; RunRecordClose turns what is left into NotReached or StillRunning. The hooks
// share one RunLog, which outlives the close because RunRecordHandedOver still completes its
// record.
struct RunLog {
    RUNRECORD Record;
    bool Active = false;
    bool ExitPressed = false; // the Exit button's command is in hand
    bool UserExit = false;    // it asked for the close
    std::string Folder;       // the run-log folder; empty: the record is kept in memory only
    std::string Path;         // of the record file
};

RunLog& Log() {
    static RunLog log;
    return log;
}

// Kept outside RunLog because RunRecordBegin replaces the whole log: the switch has to survive
// that.
bool& Enabled() {
    static bool enabled = true;
    return enabled;
}

// Any mode other than SHUTDOWN counts as STARTUP. The name also begins the names of the run's
// files.
std::string ListName() {
    return EventMode == EVENTMODE_SHUTDOWN ? "SHUTDOWN" : "STARTUP";
}

// The record's titles and the titles looked up later both pass through here, so that they compare
// equal. "Back", CR LF, "up" becomes "Back up": the CR is dropped and the LF turns into the space.
// A CR or LF on its own is a space too, and a null title is an empty one.
std::string OneLineTitle(PCSZ Title) {
    std::string text = Title != nullptr ? Title : "";
    // A title's line break is CR LF in memory: one space in a record.
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        line += (text[i] == '\n' || text[i] == '\r') ? ' ' : text[i];
    }
    return line;
}

std::string Now() {
    return pm::localTimeText(pm::wallClockMs());
}

// The record is written whole once, as a new file: replacing a file by
// renaming over it makes some file systems (ext4) write the new one out at
// once, a wait for the disk at every change. Changes are added at its end.
void SaveWhole() {
    if (!Log().Path.empty()) {
        pm::writeRecordFile(Log().Path, FormatRunRecord(Log().Record), false);
    }
}

// Event must be an element of the record's own vector, not a copy: its number comes from its
// address. The third element lies 2 past the start and gets number 3, as in the whole record, and
// the parser finds the block to replace by that number.
std::string EventUpdate(const EVENTOUTCOME& Event) {
    const std::vector<EVENTOUTCOME>& Events = Log().Record.Events;
    return FormatEventUpdate(Event, static_cast<std::size_t>(&Event - Events.data()) + 1);
}

void SaveChange(const std::string& Update, bool Durable) {
    if (!Log().Path.empty()) {
        pm::appendRecordFile(Log().Path, Update, Durable);
    }
}

// One structured journal entry for an event's outcome, when there is a journal.
void Announce(const EVENTOUTCOME& Event) {
    if (!pm::journalAvailable()) {
        return;
    }
    const RUNRECORD& Record = Log().Record;
    std::vector<std::pair<std::string, std::string>> Fields = {
        {"SYSLOG_IDENTIFIER", "tavrel"},   {"TAVREL_LIST", Record.List},
        {"TAVREL_FOLDER", Record.Folder},  {"TAVREL_EVENT", Event.Title},
        {"TAVREL_PROGRAM", Event.Program}, {"TAVREL_OUTCOME", Event.Outcome},
    };
    // What an event does not have is left out rather than sent empty: a disabled event has none of
    // these three fields, a failed start has a start time but no process.
    if (Event.Pid != 0) {
        Fields.emplace_back("TAVREL_PID", std::to_string(Event.Pid));
    }
    if (!Event.Started.empty()) {
        Fields.emplace_back("TAVREL_STARTED", Event.Started);
    }
    if (!Event.Ended.empty()) {
        Fields.emplace_back("TAVREL_ENDED", Event.Ended);
    }
    pm::journalSend(Record.List + " event '" + Event.Title + "': " + Event.Outcome, Fields);
}

// Sent at the close, and once more with the final exit method when the shutdown has been handed
// over.
void AnnounceRunEnd() {
    const RUNRECORD& Record = Log().Record;
    pm::journalSend(Record.List + " run ended: " + Record.HowEnded +
                        "; exit method: " + Record.ExitMethod,
                    {{"SYSLOG_IDENTIFIER", "tavrel"},
                     {"TAVREL_LIST", Record.List},
                     {"TAVREL_FOLDER", Record.Folder},
                     {"TAVREL_RUN_ENDED", Record.HowEnded},
                     {"TAVREL_EXIT_METHOD", Record.ExitMethod}});
}

// Gives the first match in list order. The state is part of the search: once the first of two
// events with one title is Running, a search for Waiting finds the second. The pointer holds as
// long as the vector does not grow, and only RunRecordBegin adds to it.
EVENTOUTCOME* EventCalled(const std::string& Title, EVENTOUTCOME::State State) {
    for (EVENTOUTCOME& Event : Log().Record.Events) {
        if (Event.Title == Title && Event.Now == State) {
            return &Event;
        }
    }
    return nullptr;
}

std::string EndInWords(const pm::ProgramEnd& End) {
    switch (End.kind) {
    case pm::ProgramEnd::Kind::Exited:
        return "exited with status " + std::to_string(End.status);
    case pm::ProgramEnd::Kind::Killed:
        return "killed by " + End.signalName;
    case pm::ProgramEnd::Kind::Unknown:
        break;
    }
    return "ended (its session does not tell a status)";
}

} // namespace

// Must build the same name as RunRecordBegin does, or a reader would look for a file that no run
// writes.
std::string RunRecordPath(const std::string& List, bool Make) {
    const std::string Folder = pm::runLogFolder(Make);
    return Folder.empty() ? std::string() : Folder + "/" + List + ".record";
}

// The log is emptied before the switch is tested, so that with recording off the later hooks find
// an inactive log and not the previous run.
void RunRecordBegin(EngineEffects& fx) {
    RunLog& log = Log();
    log = RunLog{};
    if (!Enabled()) {
        return;
    }
    log.Active = true;
    log.Record.List = ListName();
    log.Record.Started = Now();
    // A first value only: RunRecordExitMethod or RunRecordClose replaces it when there is more to
    // tell.
    log.Record.ExitMethod = EventMode == EVENTMODE_SHUTDOWN ? "not reached" : "none";
    log.Folder = pm::runLogFolder(true);
    if (!log.Folder.empty()) {
        // Each run starts afresh: the record and the output files of the
        // last run of this list go, so that nothing grows without end.
        pm::removeFiles(log.Folder, log.Record.List + ".");
        // Set only when there is a folder; while it is empty, SaveWhole and SaveChange leave the
        // disk alone.
        log.Path = log.Folder + "/" + log.Record.List + ".record";
    }
    for (PUSERRECORD Record = fx.QueryFirstRecord(); Record != nullptr;
         Record = fx.QueryNextRecord(Record)) {
        EVENTOUTCOME Event;
        const PCSZ Title = fx.RecordDescription(Record);
        Event.Title = OneLineTitle(Title);
        Event.Outcome = "waiting";
        // The table is searched with the title as the list gives it, line breaks included, not
        // with the one-line form. An event without a slot is still recorded, as waiting and with
        // no program.
        const SHORT Slot = DescriptionExists(Title);
        if (Slot >= 0) {
            Event.Program = EventData[Slot]->PathAndFile;
            // Despite its name, a value other than 0 means disabled.
            if (EventData[Slot]->EnabledEvent != 0) {
                Event.Now = EVENTOUTCOME::State::Disabled;
                Event.Outcome = "passed over (disabled)";
            }
        }
        log.Record.Events.push_back(std::move(Event));
    }
    // The folder in use, whose lists ran.
    log.Record.Folder = pm::currentFolder();
    SaveWhole();
    // Disabled events are announced now because no later hook touches them; RunRecordClose passes
    // them over.
    for (const EVENTOUTCOME& Event : log.Record.Events) {
        if (Event.Now == EVENTOUTCOME::State::Disabled) {
            Announce(Event);
        }
    }
}

// Runs before the start, since the output's destination has to be set by the time the program is
// launched. The event stays Waiting, and nothing is saved, until RunRecordStarted brings the
// result.
void RunRecordStarting(void) {
    RunLog& log = Log();
    if (!log.Active) {
        return;
    }
    const std::string Title = OneLineTitle(CurEventData.Description);
    std::size_t Number = 0;
    // The number is the event's place in the list, counted from 1: the third event of a STARTUP
    // run writes to STARTUP.3.out.
    for (std::size_t i = 0; i < log.Record.Events.size(); ++i) {
        if (log.Record.Events[i].Title == Title) {
            Number = i + 1;
            break;
        }
    }
    const std::string File = log.Folder.empty() ? std::string()
                                                : log.Folder + "/" + log.Record.List + "." +
                                                      std::to_string(Number) + ".out";
    pm::setOutputCapture(Title, File);
    if (EVENTOUTCOME* Event = EventCalled(Title, EVENTOUTCOME::State::Waiting)) {
        Event->Started = Now();
    }
}

// The capture is cleared before any return, so that it cannot carry over to the next program
// started. CurEventData must still hold the event that RunRecordStarting saw.
void RunRecordStarted(BOOL Started, HAPP App, ERRORID Error) {
    RunLog& log = Log();
    pm::clearOutputCapture();
    if (!log.Active) {
        return;
    }
    EVENTOUTCOME* Event =
        EventCalled(OneLineTitle(CurEventData.Description), EVENTOUTCOME::State::Waiting);
    if (Event == nullptr) {
        return;
    }
    if (Started) {
        Event->Now = EVENTOUTCOME::State::Running;
        // RunRecordProgramEnded finds the event again by this value, with the same cast.
        Event->Pid = static_cast<long>(App);
        Event->Outcome = "running";
        if (const auto Program = pm::startedProgram(App)) {
            Event->Output = Program->output;
        }
    } else {
        char Code[32];
        // Only the low 16 bits are shown, so 0x00081a05 reads "rc = 0x1a05"; the error text is
        // looked up with the whole value.
        std::snprintf(Code, sizeof Code, " (rc = 0x%04lx)",
                      static_cast<unsigned long>(Error & 0xFFFF));
        Event->Now = EVENTOUTCOME::State::NotStarted;
        Event->Outcome = "not started: " + pm::startErrorText(Error) + Code;
        Event->Failed = true;
        // A failed start is final, so it is announced here; a started program is announced when it
        // ends or when the panel closes.
        Announce(*Event);
    }
    SaveChange(EventUpdate(*Event), false);
}

void RunRecordProgramEnded(HAPP App) {
    RunLog& log = Log();
    if (!log.Active) {
        return;
    }
    for (EVENTOUTCOME& Event : log.Record.Events) {
        // The state is tested as well as the process number, so that an event which has already
        // ended is not changed when its number is used again.
        if (Event.Now != EVENTOUTCOME::State::Running || Event.Pid != static_cast<long>(App)) {
            continue;
        }
        const auto Program = pm::startedProgram(App);
        // Without details of the end the event stays Running and nothing is written.
        if (!Program || !Program->end) {
            return;
        }
        Event.Now = EVENTOUTCOME::State::Ended;
        Event.Ended = pm::localTimeText(Program->end->endMs);
        Event.Outcome = EndInWords(*Program->end);
        // An end of unknown kind does not count as failed: status 0 is no failure, status 3 or a
        // signal is.
        Event.Failed =
            Program->end->kind == pm::ProgramEnd::Kind::Killed ||
            (Program->end->kind == pm::ProgramEnd::Kind::Exited && Program->end->status != 0);
        Announce(Event);
        SaveChange(EventUpdate(Event), false);
        return;
    }
}

void RunRecordExitPressed(BOOL Pressed) {
    Log().ExitPressed = Pressed != FALSE;
}

// The mark outlasts the button's command, because the close is only posted and RunRecordClose
// reads the mark later.
void RunRecordCloseRequested(void) {
    if (Log().ExitPressed) {
        Log().UserExit = true;
    }
}

// RunRecordClose goes by how this text begins: "dual boot" and "withdrawn" are kept there. What
// must not be null.
void RunRecordExitMethod(PCSZ What) {
    RunLog& log = Log();
    if (log.Active) {
        log.Record.ExitMethod = What;
        SaveChange(FormatRunUpdate(log.Record), false);
    }
}

void RunRecordClose(void) {
    RunLog& log = Log();
    if (!log.Active) {
        return;
    }
    // Cleared first, so that a second close or a late program end changes nothing.
    log.Active = false;
    RUNRECORD& Record = log.Record;
    bool Unfinished = false;
    // The changes are gathered and appended in one write together with the run's block, so the
    // disk is waited for once at most.
    std::string Updates;
    for (EVENTOUTCOME& Event : Record.Events) {
        if (Event.Now == EVENTOUTCOME::State::Running) {
            Event.Now = EVENTOUTCOME::State::StillRunning;
            Event.Outcome = "still running";
        } else if (Event.Now == EVENTOUTCOME::State::Waiting) {
            Event.Now = EVENTOUTCOME::State::NotReached;
            Event.Outcome = "not started: the run ended before its turn";
            Unfinished = true;
        } else {
            continue;
        }
        Announce(Event);
        Updates += EventUpdate(Event);
    }
    Record.Ended = Now();
    const bool Shutdown = EventMode == EVENTMODE_SHUTDOWN;
    // A SHUTDOWN run reaches its exit method exactly when its counted ends
    // meet its events.
    const bool ExitMethodReached = Shutdown && NumOfEventsCompleted == TotalEvents;
    // The order decides: Exit comes before all else, then events that were not reached. A STARTUP
    // run whose programs still run has started every enabled event.
    if (log.UserExit) {
        Record.HowEnded =
            Unfinished ? "ended with Exit before every event was started" : "ended with Exit";
    } else if (Unfinished) {
        Record.HowEnded = "the panel was closed before every event was started";
    } else if (Shutdown) {
        Record.HowEnded = ExitMethodReached ? "every program had ended"
                                            : "the panel was closed before every program had ended";
    } else {
        Record.HowEnded = "every enabled event was started";
    }
    const bool MethodKnown =
        Record.ExitMethod.starts_with("dual boot") || Record.ExitMethod.starts_with("withdrawn");
    // What follows is a system shutdown unless a dual boot or a withdrawal was recorded. Whether
    // its program starts is not known yet; RunRecordHandedOver replaces this text.
    if (Shutdown && !MethodKnown && ShutSystemDown) {
        Record.ExitMethod = "system shutdown: the shutdown program is to be started";
    }
    AnnounceRunEnd();
    // The system may go down right after a SHUTDOWN run: its record must be
    // on the disk by then. A STARTUP run need not wait for the disk.
    SaveChange(Updates + FormatRunUpdate(Record), Shutdown);
}

void RunRecordHandedOver(BOOL Started) {
    RunLog& log = Log();
    // Needs a run that was recorded and has been closed: an empty list name means there was none.
    if (log.Record.List.empty() || log.Active) {
        return;
    }
    log.Record.ExitMethod = Started ? "system shutdown: the shutdown program was started"
                                    : "system shutdown: the shutdown program could not be started";
    AnnounceRunEnd();
    SaveChange(FormatRunUpdate(log.Record), true);
}

const RUNRECORD& CurrentRunRecord(void) {
    return Log().Record;
}

// The output capture is held outside the log, so it is cleared separately.
void ResetRunRecord(void) {
    pm::clearOutputCapture();
    Log() = RunLog{};
    Enabled() = true;
}

// Takes effect at the next RunRecordBegin; a run in hand goes on as it began.
void SetRunRecordEnabled(BOOL On) {
    Enabled() = On != FALSE;
}
