/*
 * Turns a stored run record into a text table and prints it. PrintLastRun normalises the list
 * name, reads the record file and passes its text to LastRunTable, which parses it and lays out
 * the heading and one row per event. An empty table means the text could not be parsed.
 */
#include "shell/last_run.h"

#include "engine/run_record.h"

#include "pm/folders.h"
#include "pm/run_log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

namespace {

// Lines of output shown under an event that failed or was killed.
constexpr std::size_t OutputLinesShown = 5;

// "2026-12-17 04:40:02.001" is shown as its time of day; the heading gives
// the date.
std::string TimeOfDay(const std::string& Stamp) {
    // The date and the space after it take 11 characters, so the stamp above becomes
    // "04:40:02.001". A shorter text is shown whole and an empty one as "-".
    return Stamp.size() > 11 ? Stamp.substr(11) : (Stamp.empty() ? "-" : Stamp);
}

// Never cuts text. The size test also keeps the unsigned subtraction from wrapping when the text
// is wider than the column.
std::string Padded(const std::string& Text, std::size_t Width) {
    return Text.size() >= Width ? Text : Text + std::string(Width - Text.size(), ' ');
}

// "-shutdown" becomes "SHUTDOWN", and both "" and "-" become "STARTUP". Only one dash is removed,
// so "--startup" stays unknown to PrintLastRun.
std::string ListNamed(const std::string& Given) {
    std::string Name = Given.starts_with('-') ? Given.substr(1) : Given;
    // The lambda takes unsigned char because toupper is undefined for negative values other than
    // EOF.
    std::transform(Name.begin(), Name.end(), Name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return Name.empty() ? "STARTUP" : Name;
}

} // namespace

std::string LastRunTable(const std::string& RecordText) {
    const auto Record = ParseRunRecord(RecordText);
    if (!Record) {
        return {};
    }
    std::ostringstream out;
    out << Record->List << " run of " << Record->Folder << '\n';
    out << "started " << Record->Started << ", ended "
        << (Record->Ended.empty() ? std::string("(the run did not finish its record)")
                                  : Record->Ended)
        << '\n';
    if (!Record->HowEnded.empty()) {
        out << "how it ended: " << Record->HowEnded << '\n';
    }
    out << "exit method: " << Record->ExitMethod << "\n\n";

    // Starts at the length of the heading "Event"; a longest title of 14 characters, such as
    // "Nightly backup", makes the column 16 wide with its two spaces.
    std::size_t TitleWidth = 5;
    for (const EVENTOUTCOME& Event : Record->Events) {
        TitleWidth = std::max(TitleWidth, Event.Title.size());
    }
    out << Padded("#", 4) << Padded("Event", TitleWidth + 2) << Padded("Started", 15)
        << Padded("PID", 9) << Padded("Ended", 15) << "Outcome\n";
    int Number = 0;
    for (const EVENTOUTCOME& Event : Record->Events) {
        out << Padded(std::to_string(++Number), 4) << Padded(Event.Title, TitleWidth + 2)
            << Padded(TimeOfDay(Event.Started), 15)
            << Padded(Event.Pid != 0 ? std::to_string(Event.Pid) : "-", 9)
            << Padded(TimeOfDay(Event.Ended), 15) << Event.Outcome << '\n';
        // Output lines follow only for an event that both failed and reached the Ended state.
        if (!Event.Failed || Event.Now != EVENTOUTCOME::State::Ended) {
            continue;
        }
        const auto Lines = pm::lastOutputLines(Event.Output, OutputLinesShown);
        for (const std::string& Line : Lines) {
            out << "      | " << Line << '\n';
        }
        // When no lines could be had from the journal, the reader gets the command to look them
        // up; other destinations without lines add nothing.
        if (Lines.empty() && Event.Output.kind == pm::OutputDestination::Kind::Journal) {
            out << "      | (its output is in the journal: journalctl -t '" << Event.Output.name
                << "' _PID=" << Event.Output.streamPid << ")\n";
        }
    }
    return out.str();
}

int PrintLastRun(const std::string& List) {
    const std::string Name = ListNamed(List);
    if (Name != "STARTUP" && Name != "SHUTDOWN") {
        std::fprintf(stderr, "tavrel: --last-run takes STARTUP or SHUTDOWN, not '%s'.\n",
                     List.c_str());
        return 1;
    }
    const std::string Path = RunRecordPath(Name, false);
    // No path, no readable file and an unparsable record all lead to an empty table, and so to the
    // same message.
    const auto Text = Path.empty() ? std::nullopt : pm::dos::readWholeFile(Path);
    const std::string Table = Text ? LastRunTable(*Text) : std::string();
    if (Table.empty()) {
        std::fprintf(stderr, "tavrel: no %s run has been recorded for this folder.\n",
                     Name.c_str());
        return 1;
    }
    std::fputs(Table.c_str(), stdout);
    std::fflush(stdout);
    return 0;
}
