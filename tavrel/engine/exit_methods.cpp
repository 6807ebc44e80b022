#include "engine/exit_methods.h"
#include "common/app_globals.h"
#include "engine/run_state.h"
#include "events/dual_boot.h"
#include "events/event_data.h"
#include "launcher/session_start.h"

#include "pm/dos.h"
#include "pm/shell.h"
#include "pm/system.h"
#include "pm/win.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The window list title of the dual boot program, whichever way it starts.
constexpr char DualBootTitle[] = "Tavrel : Dual Boot";

void FormatDualBootError(ERRORID ErrID) {
    std::snprintf(buffer, sizeof buffer, "Error Starting Dual Boot\nrc = 0x%08lx",
                  static_cast<unsigned long>(ErrID));
}

// The machine's boot loader, through a program of ours that asks for the
// other system's one-shot entry and the restart: polkit may ask the user for
// a while, and the panel must go on meanwhile. Nothing is started when the
// boot loader cannot do it.
BOOL StartBootLoaderDualBoot(HWND hWnd) {
    const auto entry = pm::otherSystemBootEntry();
    if (!entry) {
        return FALSE;
    }
    // Quoted as a shell would, so that the entry is one argument whatever it holds.
    std::string Parameters = "'";
    for (const char c : *entry) {
        Parameters += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    Parameters += "'";
    // Not found: the start fails on the bare name and says so.
    std::string FileName = pm::dos::findProgram("tavreldb").value_or("tavreldb");
    std::string Title = DualBootTitle;
    CHAR Environment[] = "";
    const SESSIONSTART Start = {
        PROG_PM, Title.data(), FileName.data(), Parameters.data(), nullptr, Environment, FALSE,
    };
    return StartSession(hWnd, Start, &hApp, FormatDualBootError);
}

} // namespace

BOOL StartDualBoot(HWND hWnd) {
    CHAR FileName[50] = {};
    std::string Title = DualBootTitle;
    CHAR Parameters[] = "/DOS";
    CHAR Environment[] = "";
    CHAR drive = 0;

    if (!SystemDrive(drive)) {
        return StartBootLoaderDualBoot(hWnd);
    }
    std::snprintf(FileName, sizeof FileName, "%c:\\OS2\\BOOT.COM", drive);
    // Its directory is the path less "\BOOT.COM".
    const std::size_t dirLength = std::strlen(FileName) - std::strlen("\\BOOT.COM");
    std::memcpy(buffer, FileName, dirLength);
    buffer[dirLength] = '\0';

    const SESSIONSTART Start = {
        PROG_WINDOWABLEVIO, Title.data(), FileName, Parameters, buffer, Environment, FALSE,
    };
    return StartSession(hWnd, Start, &hApp, FormatDualBootError);
}
