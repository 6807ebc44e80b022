/*
 * Starts an event whose path names a desktop launcher, reading that file at each start and
 * combining it with the event's own settings. The caller's function does the actual start, and its
 * result is returned.
 */
#include "launcher/launcher_event.h"

#include "events/desktop_launcher.h"
#include "events/event_data.h"
#include "launcher/session_start.h"

#include "pm/win.h"

#include <string>

BOOL IsLauncherEvent(void) {
    return CurEventData.DetectedProgType != PROGTYPE_COMMAND_PROCESSOR &&
           IsDesktopLauncher(CurEventData.PathAndFile);
}

BOOL StartLauncherEvent(const std::function<BOOL(const SESSIONSTART&)>& start) {
    LAUNCHERSTART launcher;
    std::string why;
    if (!ReadLauncherStart(CurEventData.PathAndFile, &launcher, &why)) {
        const std::string text =
            std::string("Error starting ") + CurEventData.Description + "\n" + why;
        WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(), "ATTENTION", 0,
                      MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    std::string parameters = launcher.Parms;
    if (CurEventData.Parms[0] != '\0') {
        // The launcher's parameters come first: -a and -b give -a -b, and no leading space appears
        // when the launcher has none.
        parameters += (parameters.empty() ? "" : " ") + std::string(CurEventData.Parms);
    }
    // A folder set in the event takes precedence over the launcher's.
    std::string directory =
        CurEventData.WorkDir[0] != '\0' ? std::string(CurEventData.WorkDir) : launcher.WorkDir;
    // These pointers lead into local strings, which must stay unchanged until start returns.
    const SESSIONSTART Start = {
        launcher.Terminal ? PROG_WINDOWABLEVIO : PROG_PM,
        CurEventData.Description,
        launcher.Program.data(),
        parameters.data(),
        directory.data(),
        const_cast<PSZ>("\0"),
        CurEventData.StartMin,
    };
    return start(Start);
}
