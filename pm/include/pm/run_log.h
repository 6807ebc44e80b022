// What became of the programs a program starts: where their output goes, how
// they ended, and a place to keep records of it. With a system journal the
// output of a started program is its own journal stream and records can be
// sent there as structured entries; without one, output goes to files the
// program names, under the user's state folder.
#pragma once

#include "pm/types.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pm {

// Whether a system journal takes output and entries on this machine.
bool journalAvailable();

// Where the standard output and error of the programs that WinStartApp starts
// from now on go, until clearOutputCapture: to a journal stream named
// `identifier` when there is a journal, else to the host file `file` (made
// afresh, folders above it made as needed). A program in a terminal window
// keeps its terminal. Without a capture, programs share the starter's output.
void setOutputCapture(const std::string& identifier, const std::string& file);
void clearOutputCapture();

// Where a started program's output went.
struct OutputDestination {
    enum class Kind { Shared, Journal, File };
    Kind kind = Kind::Shared;
    std::string name;  // the journal identifier, or the file's path
    int streamPid = 0; // the process that holds the journal stream (its _PID)
};

// How a program started by WinStartApp ended.
struct ProgramEnd {
    enum class Kind { Exited, Killed, Unknown };
    Kind kind = Kind::Unknown; // Unknown: its session reported the end, not a status
    int status = 0;            // exit status, or the signal's number
    std::string signalName;    // "SIGSEGV" for Killed
    long long endMs = 0;       // wall clock, milliseconds since 1970
};

// What the layer knows of the start that returned `happ`; nothing for a
// handle it never returned. end is empty while the program runs.
struct StartedProgram {
    OutputDestination output;
    std::optional<ProgramEnd> end;
};
std::optional<StartedProgram> startedProgram(HAPP happ);

// The reason of a failed WinStartApp (its WinGetLastError) in words.
std::string startErrorText(ERRORID error);

// Milliseconds since 1970 by the wall clock.
long long wallClockMs();
// "2026-12-17 04:40:02.001" in local time.
std::string localTimeText(long long ms);

// The current folder's host path; empty when it cannot be told.
std::string currentFolder();

// A folder for the program's records that belong to the current folder:
// $XDG_STATE_HOME/<program name>/<the current folder's path, escaped>
// ($XDG_STATE_HOME defaults to ~/.local/state). Made when `make` is true;
// empty when there is no usable place.
std::string runLogFolder(bool make);

// Replaces a host file's whole text so that a reader, or a process killed
// while writing, sees the old text or the new one and never a mixture.
// `durable` also waits until the text is on the disk. FALSE on failure.
bool writeRecordFile(const std::string& path, const std::string& text, bool durable);
// Adds `text` at the end of a host file in one write, so that a process
// killed meanwhile leaves all of it or none. `durable` also waits until it is
// on the disk. FALSE on failure.
bool appendRecordFile(const std::string& path, const std::string& text, bool durable);
// Removes the files of a folder whose names start with `prefix`.
void removeFiles(const std::string& folder, const std::string& prefix);

// Sends one structured entry to the journal: MESSAGE= is `message`, the
// fields are "NAME", "value" pairs (names in capitals, digits, '_').
// FALSE without a journal or when it refused the entry.
bool journalSend(const std::string& message,
                 const std::vector<std::pair<std::string, std::string>>& fields);

// The last `count` lines a program wrote to `output`, oldest first; empty
// when they cannot be read (the journal may keep them from this user).
std::vector<std::string> lastOutputLines(const OutputDestination& output, std::size_t count);

} // namespace pm
