// What each WinStartApp was asked for and what it ran, kept per application
// handle. The desktop may ignore a minimised start or a switch request; the
// record shows that the layer passed it on, and lets tests see the command
// without a real terminal or emulator.
#pragma once

#include "pm/run_log.h"
#include "pm/shell.h"

#include <optional>

#include <string>
#include <vector>

namespace pm::shell {

struct StartRecord {
    HAPP happ = 0;
    HWND notify = NULLHANDLE;
    ULONG length = 0;                   // PROGDETAILS.Length as given
    PROGCATEGORY requestedCategory = 0; // as given
    PROGCATEGORY category = 0;          // as run (PROG_DEFAULT resolved)
    ULONG visibility = 0;
    ULONG swpFlags = 0;
    HWND insertBehind = NULLHANDLE;
    bool minimized = false;
    std::string title;
    std::vector<std::string> command; // the words executed, the program first
    std::string directory;            // host path, empty for ours
    int switchRequests = 0;           // WinSwitchToProgram calls for this handle
    bool ended = false;               // the end has been reported
    OutputDestination output;         // where its standard output and error went
    std::optional<ProgramEnd> end;    // how it ended, once it has
};

// The record of the most recent start that returned `happ`, or null.
const StartRecord* startRecord(HAPP happ);

// Layer-internal bookkeeping.
StartRecord& addStartRecord(StartRecord record);
StartRecord* findStartRecord(HAPP happ);

} // namespace pm::shell
