// The run record as a person reads it with cat: a heading, then one block of
// "name: value" lines per event, in list order. As the run goes on, each
// change is added at the end: the event's whole block again, or a "run:"
// block with how the run ended; the last block of each holds.
#include "engine/run_record.h"

#include <cstdlib>
#include <sstream>

namespace {

// Turns a run record into lines of text and back. The whole record and the updates appended to it
// are built from the same two block writers, so they read alike. The parser goes through the lines
// once and remembers only which block it is in, so a later block overrides an earlier one. Heading
// and field names are shared knowledge of both directions: one changed in a writer has to change
// in the parser too.
constexpr const char* Heading = "Tavrel run record";
// Stands for an empty end time, which Field would leave out; the parser turns it back into an
// empty one.
constexpr const char* RunGoesOn = "(the run goes on)";

using Kind = pm::OutputDestination::Kind;

// Values are one line each; a stray line break would start a field of its own.
std::string OneLine(const std::string& text) {
    // Each such character becomes one space, so CR LF gives two here and the length stays the
    // same.
    std::string line = text;
    for (char& c : line) {
        if (c == '\n' || c == '\r' || c == '\t') {
            c = ' ';
        }
    }
    return line;
}

// An empty value gives no line at all; when read back, the missing field keeps its empty default.
void Field(std::ostringstream& out, const char* name, const std::string& value) {
    if (!value.empty()) {
        out << name << ": " << OneLine(value) << '\n';
    }
}

// How a person reads an event's output in the journal: journalctl's own
// matches, the title quoted for a shell.
std::string JournalCommand(const pm::OutputDestination& Output) {
    // A quote inside the title closes the quoting, adds an escaped quote and opens it again: It's
    // becomes 'It'\''s'.
    std::string quoted = "'";
    for (char c : Output.name) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    quoted += "'";
    return "journalctl -t " + quoted + " _PID=" + std::to_string(Output.streamPid);
}

// These words are the file's format, for writing and for reading. A new state needs a case here
// and a place in the list in StateOf, or it reads back as waiting.
const char* StateName(EVENTOUTCOME::State State) {
    switch (State) {
    case EVENTOUTCOME::State::Waiting:
        return "waiting";
    case EVENTOUTCOME::State::Disabled:
        return "disabled";
    case EVENTOUTCOME::State::Running:
        return "running";
    case EVENTOUTCOME::State::Ended:
        return "ended";
    case EVENTOUTCOME::State::NotStarted:
        return "not started";
    case EVENTOUTCOME::State::StillRunning:
        return "still running";
    case EVENTOUTCOME::State::NotReached:
        return "not reached";
    }
    return "waiting";
}

// Searches by way of StateName, so that each word is spelled in one place. An unknown word counts
// as waiting.
EVENTOUTCOME::State StateOf(const std::string& Name) {
    for (auto s :
         {EVENTOUTCOME::State::Waiting, EVENTOUTCOME::State::Disabled, EVENTOUTCOME::State::Running,
          EVENTOUTCOME::State::Ended, EVENTOUTCOME::State::NotStarted,
          EVENTOUTCOME::State::StillRunning, EVENTOUTCOME::State::NotReached}) {
        if (Name == StateName(s)) {
            return s;
        }
    }
    return EVENTOUTCOME::State::Waiting;
}

} // namespace

namespace {

void RunFields(std::ostringstream& out, const RUNRECORD& Record) {
    Field(out, "ended", Record.Ended.empty() ? std::string(RunGoesOn) : Record.Ended);
    Field(out, "how it ended", Record.HowEnded);
    Field(out, "exit method", Record.ExitMethod);
}

// The event number has to come first, since it opens the block for the parser. The blank line is
// for the reader; the parser passes over it because it holds no ": ".
void EventBlock(std::ostringstream& out, const EVENTOUTCOME& Event, std::size_t Number) {
    out << '\n';
    Field(out, "event", std::to_string(Number));
    Field(out, "title", Event.Title);
    Field(out, "program", Event.Program);
    Field(out, "state", StateName(Event.Now));
    Field(out, "started", Event.Started);
    // Tested here because Field drops only empty text, and 0 would be written as "0".
    if (Event.Pid != 0) {
        Field(out, "pid", std::to_string(Event.Pid));
    }
    Field(out, "ended", Event.Ended);
    Field(out, "outcome", Event.Outcome);
    if (Event.Failed) {
        Field(out, "failed", "yes");
    }
    if (Event.Output.kind == Kind::File) {
        Field(out, "output file", Event.Output.name);
    } else if (Event.Output.kind == Kind::Journal) {
        Field(out, "output journal identifier", Event.Output.name);
        Field(out, "output journal pid", std::to_string(Event.Output.streamPid));
        // For the person reading only: the parser ignores this line, as the command follows from
        // the two fields above it.
        Field(out, "output read with", JournalCommand(Event.Output));
    }
}

} // namespace

std::string FormatRunRecord(const RUNRECORD& Record) {
    std::ostringstream out;
    out << Heading << '\n';
    Field(out, "list", Record.List);
    Field(out, "folder", Record.Folder);
    Field(out, "started", Record.Started);
    RunFields(out, Record);
    for (std::size_t i = 0; i < Record.Events.size(); ++i) {
        EventBlock(out, Record.Events[i], i + 1);
    }
    return out.str();
}

std::string FormatEventUpdate(const EVENTOUTCOME& Event, std::size_t Number) {
    std::ostringstream out;
    EventBlock(out, Event, Number);
    return out.str();
}

std::string FormatRunUpdate(const RUNRECORD& Record) {
    std::ostringstream out;
    // The "run" line takes the parser out of the last event's block; without it the "ended" below
    // would be read as that event's end. It is written directly, so that it appears even with an
    // empty list name.
    out << "\nrun: " << Record.List << '\n';
    RunFields(out, Record);
    return out.str();
}

// Answers nothing only when the first line is not the heading; after that, lines it does not know
// are passed over.
std::optional<RUNRECORD> ParseRunRecord(const std::string& Text) {
    std::istringstream in(Text);
    std::string Line;
    if (!std::getline(in, Line) || Line != Heading) {
        return std::nullopt;
    }
    RUNRECORD Record;
    EVENTOUTCOME* Event = nullptr;
    while (std::getline(in, Line)) {
        // Split at the first ": " only, so a value may hold another: "title: Note: daily" gives
        // the title "Note: daily".
        const auto Colon = Line.find(": ");
        // The end of the text is reached here only by a line without its line break, so a complete
        // last line still counts.
        if (Colon == std::string::npos || in.eof()) {
            continue; // not a field, or a last line cut short
        }
        const std::string Name = Line.substr(0, Colon);
        const std::string Value = Line.substr(Colon + 2);
        if (Name == "event") {
            // A later block of an event is its whole new state.
            const auto Number = static_cast<std::size_t>(std::strtoul(Value.c_str(), nullptr, 10));
            // With three events read, number 2 empties the second and fills it anew, so that no
            // field of its old state remains; number 4 adds a fourth. Text that is not a number
            // gives 0 and adds one too.
            if (Number >= 1 && Number <= Record.Events.size()) {
                Event = &Record.Events[Number - 1];
                *Event = EVENTOUTCOME{};
            } else {
                // Adding may move the events in memory, so the pointer is taken from the new
                // element.
                Event = &Record.Events.emplace_back();
            }
        } else if (Name == "run") {
            Event = nullptr;
        } else if (Event == nullptr) {
            // Names such as "started" and "ended" occur in both kinds of block; the null pointer
            // is what makes them the run's.
            if (Name == "list") {
                Record.List = Value;
            } else if (Name == "folder") {
                Record.Folder = Value;
            } else if (Name == "started") {
                Record.Started = Value;
            } else if (Name == "ended") {
                Record.Ended = Value == RunGoesOn ? std::string() : Value;
            } else if (Name == "how it ended") {
                Record.HowEnded = Value;
            } else if (Name == "exit method") {
                Record.ExitMethod = Value;
            }
        } else if (Name == "title") {
            Event->Title = Value;
        } else if (Name == "program") {
            Event->Program = Value;
        } else if (Name == "state") {
            Event->Now = StateOf(Value);
        } else if (Name == "started") {
            Event->Started = Value;
        } else if (Name == "pid") {
            Event->Pid = std::strtol(Value.c_str(), nullptr, 10);
        } else if (Name == "ended") {
            Event->Ended = Value;
        } else if (Name == "outcome") {
            Event->Outcome = Value;
        } else if (Name == "failed") {
            Event->Failed = Value == "yes";
        } else if (Name == "output file") {
            Event->Output = {Kind::File, Value, 0};
        } else if (Name == "output journal identifier") {
            Event->Output.kind = Kind::Journal;
            Event->Output.name = Value;
        } else if (Name == "output journal pid") {
            Event->Output.streamPid = static_cast<int>(std::strtol(Value.c_str(), nullptr, 10));
        }
    }
    return Record;
}
