/*
 * Stands in for the panel, the launcher and the clock, so the engine can be run in simulated time
 * without windows or processes. Calls from the engine are written to a timeline with the current
 * time, and what it posts waits in a queue. Pump feeds that queue back to the engine, while
 * Advance moves the clock and fires the ticks that fall due. The engine's state is global and is
 * reset when a panel is made and when it is destroyed, so only one panel may exist at a time, and
 * Open comes before the other steps.
 */
#include "recording_panel.h"
#include "shell/app_state.h"

#include "engine/run_state.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

EVENTDATA Titled(const char* title) {
    EVENTDATA event{};
    // Copies one byte less than the field holds; the zeroed struct supplies the terminator, and a
    // longer title is cut.
    std::strncpy(event.Description, title, sizeof event.Description - 1);
    std::strcpy(event.PathAndFile, "/usr/bin/true");
    event.ProgCat = 3;
    return event;
}

} // namespace

EVENTDATA WaitEvent(const char* title) {
    EVENTDATA event = Titled(title);
    event.ItemStart = ITEMSTART_WAIT;
    return event;
}

EVENTDATA DelayFromStart(const char* title, ULONG seconds) {
    EVENTDATA event = Titled(title);
    event.ItemStart = ITEMSTART_DELAY;
    event.StartDelay = STARTDELAY_FROM_START;
    event.Delay = seconds;
    return event;
}

EVENTDATA DelayFromEnd(const char* title, ULONG seconds, USHORT startDelay) {
    EVENTDATA event = Titled(title);
    event.ItemStart = ITEMSTART_DELAY;
    event.StartDelay = startDelay;
    event.Delay = seconds;
    return event;
}

EVENTDATA Disabled(EVENTDATA event) {
    // Despite the field's name, 1 marks the event as disabled. The event is taken by value, so the
    // caller's own copy stays enabled.
    event.EnabledEvent = 1;
    return event;
}

PREFERENCE DefaultPrefs() {
    PREFERENCE prefs{};
    prefs.ChooseSDMethod = FALSE;
    prefs.SDMethod = SDMETHOD_SHUTDOWN;
    prefs.PanelMin = TRUE;
    prefs.CloseSUPOnExit = 1;
    prefs.IconSize = 0;
    return prefs;
}

RecordingPanel::RecordingPanel(USHORT mode, std::vector<EVENTDATA> list, PREFERENCE prefs)
    : list_(std::move(list)) {
    // The reset comes first so that it cannot undo the mode and preferences set below.
    ResetAppState();
    EventMode = mode;
    PrefData = prefs;
    // A SHUTDOWN panel gets this far only after the user confirmed.
    ShutSystemDown = mode == EVENTMODE_SHUTDOWN ? TRUE : FALSE;
}

RecordingPanel::~RecordingPanel() {
    ResetAppState();
}

void RecordingPanel::Open() {
    EngineStartUp(*this);
    Pump();
}

// Runs every tick due within the span, both ends considered. With a tick started at 0,
// Advance(2500) ticks at 1000 and 2000, stops because 3000 is too late, and leaves the clock at
// 2500.
void RecordingPanel::Advance(long ms) {
    const long end = now + ms;
    for (;;) {
        Pump();
        if (closed || !tickRunning || nextTick_ > end) {
            break;
        }
        // The clock and the next due time are moved before the engine is called. A dialog opened
        // by this tick may call Advance again, and that would otherwise fire the same tick twice.
        now = nextTick_;
        nextTick_ += 1000;
        EngineTick(*this);
    }
    // A dialog inside a tick can carry the clock past this call's end: a tick at 2000 that spends
    // 5 seconds in one leaves 7000, and time must not run back to 2500.
    now = std::max(now, end);
}

void RecordingPanel::EndProgram(HAPP app) {
    // A handle that no start produced is logged by its number.
    std::string name = std::to_string(app);
    for (const Start& start : starts_) {
        if (start.app == app) {
            name = start.title;
        }
    }
    Log("end " + name);
    // The platform posts this one; only the engine's own posts are logged.
    queue_.push_back({false, app});
    Pump();
}

void RecordingPanel::EndProgramOf(const std::string& title) {
    EndProgram(AppOf(title));
}

void RecordingPanel::ExitCommand() {
    Log("exit command");
    EngineExitCommand(*this);
    Pump();
}

std::vector<std::string> RecordingPanel::TimelineFrom(std::size_t index) const {
    // An index past the end is clamped, giving an empty list instead of an invalid range.
    return {timeline_.begin() + static_cast<long>(std::min(index, timeline_.size())),
            timeline_.end()};
}

std::vector<std::string> RecordingPanel::StartedTitles() const {
    std::vector<std::string> titles;
    for (const Start& start : starts_) {
        titles.push_back(start.title);
    }
    return titles;
}

std::vector<long> RecordingPanel::StartTimes() const {
    std::vector<long> times;
    for (const Start& start : starts_) {
        times.push_back(start.at);
    }
    return times;
}

// Returns the first start with this title, so titles should be unique within a test. 0 means that
// it was not started.
HAPP RecordingPanel::AppOf(const std::string& title) const {
    for (const Start& start : starts_) {
        if (start.title == title) {
            return start.app;
        }
    }
    return 0;
}

void RecordingPanel::Log(const std::string& what) {
    const std::string at =
        now % 1000 == 0 ? std::to_string(now / 1000) + "s" : std::to_string(now) + "ms";
    timeline_.push_back(at + " " + what);
}

// Handles posted inputs in order; inputs posted meanwhile join the end. After
// a close request the loop is over and nothing more reaches the panel.
void RecordingPanel::Pump() {
    while (!closed && !queue_.empty()) {
        // Copied and removed before it is handled, since the engine may post more or a dialog may
        // pump again meanwhile.
        const Posted input = queue_.front();
        queue_.pop_front();
        if (input.close) {
            EngineClose(*this);
            closed = true;
            // Drops whatever was still waiting, including anything posted during EngineClose.
            queue_.clear();
            Log("closed");
        } else {
            EngineProgramEnded(*this, input.app);
        }
    }
}

PUSERRECORD RecordingPanel::RecordAt(std::size_t index) {
    // The engine never looks inside a record; it only hands it back.
    return reinterpret_cast<PUSERRECORD>(&records_[index]);
}

void RecordingPanel::SetStatus(PCSZ text) {
    status_ = text;
    Log("status " + status_);
}

void RecordingPanel::LoadEventList() {
    // The old table is emptied first, so loading again does not add the events twice.
    // AddEventToList takes no argument; each event reaches it through CurEventData.
    FreeEventTable();
    for (const EVENTDATA& event : list_) {
        CurEventData = event;
        AddEventToList();
    }
    TotalEvents = static_cast<SHORT>(list_.size());
}

void RecordingPanel::ShowEventList() {
    records_.clear();
    for (SHORT slot = 0; slot < TotalEvents; ++slot) {
        // Only the pointer is kept, so the records are good as long as the event table is; after a
        // reload this must run again.
        records_.push_back(EventData[slot]->Description);
    }
}

PUSERRECORD RecordingPanel::QueryFirstRecord() {
    return records_.empty() ? nullptr : RecordAt(0);
}

PUSERRECORD RecordingPanel::QueryNextRecord(PUSERRECORD after) {
    // The position is worked out from the address, so the record must come from the current
    // records_. After the second of two records the index is 2, which ends the walk with null.
    const auto index =
        static_cast<std::size_t>(reinterpret_cast<PCSZ*>(after) - records_.data()) + 1;
    return index < records_.size() ? RecordAt(index) : nullptr;
}

PCSZ RecordingPanel::RecordDescription(PUSERRECORD record) {
    return *reinterpret_cast<PCSZ*>(record);
}

void RecordingPanel::HighlightRecord(PUSERRECORD record) {
    highlights.emplace_back(RecordDescription(record));
}

// Plays the launcher: a started program gets a fresh handle, which the
// launcher keeps as the most recent one; a failed start leaves 0 there.
BOOL RecordingPanel::StartCurrentEvent() {
    const std::string title = CurEventData.Description;
    // Failed starts are not added to starts_, so they appear in the timeline but not in
    // StartedTitles or StartTimes.
    if (failingStarts.count(title) != 0) {
        prevEventHandle_ = 0;
        Log("start failed " + title);
        return FALSE;
    }
    prevEventHandle_ = nextApp_++;
    starts_.push_back({now, title, prevEventHandle_});
    Log("start " + title);
    return TRUE;
}

void RecordingPanel::PostCloseRequest() {
    ++closeRequests;
    Log("post close");
    queue_.push_back({true, 0});
}

void RecordingPanel::PostProgramEnded(HAPP app) {
    // Shown as signed, so a handle with all bits set reads "-1".
    Log("post ended " + std::to_string(static_cast<LONG>(app)));
    queue_.push_back({false, app});
}

void RecordingPanel::StartTick() {
    tickRunning = true;
    // The first tick comes a full second after the start, whatever the old rhythm was: restarted
    // at 12500, it falls at 13500.
    nextTick_ = now + 1000;
}

void RecordingPanel::StopTick() {
    tickRunning = false;
}

ULONG RecordingPanel::AskExitQuestion() {
    ++questions;
    Log("question");
    // Lets a test pass time or end programs while the question is open. The answer is read
    // afterwards, so the callback may still change it.
    if (whileModal) {
        whileModal();
    }
    return exitAnswer;
}

ULONG RecordingPanel::ChooseExitMethod() {
    ++methodDialogs;
    Log("exit method dialog");
    if (whileModal) {
        whileModal();
    }
    return methodChoice;
}

BOOL RecordingPanel::StartDualBootProgram() {
    // Counts attempts, including those that fail.
    ++dualBoots;
    if (dualBootFails) {
        hApp = 0;
        Log("dual boot failed");
        return FALSE;
    }
    hApp = kDualBootApp;
    Log("dual boot");
    return TRUE;
}

ULONG RecordingPanel::AskShutdownInstead() {
    ++shutdownInsteadQuestions;
    Log("shutdown instead?");
    if (whileModal) {
        whileModal();
    }
    return shutdownInsteadAnswer;
}
