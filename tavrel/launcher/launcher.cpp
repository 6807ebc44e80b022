/*
 * Starts the event in CurEventData by one of two routes that both lead to StartSession. A desktop
 * launcher goes through StartLauncherEvent, which calls back with the finished description; other
 * events are described here. Both hand over PrevEventHandle and FormatStartError.
 */
#include "launcher/launcher.h"

#include "events/event_data.h"
#include "launcher/launcher_event.h"
#include "launcher/session_start.h"

#include "pm/shell.h"
#include "pm/win.h"

#include <cstdio>

HAPP PrevEventHandle = 0;
ERRORID PrevEventError = 0;

void ResetLauncherState(void) {
    PrevEventHandle = 0;
    PrevEventError = 0;
}

namespace {

void FormatStartError(ERRORID ErrID) {
    PrevEventError = ErrID;
    // The message shows the low 16 bits, so 0x12345 appears as 0x2345, while PrevEventError keeps
    // the full value.
    std::snprintf(buffer, sizeof(buffer), "Error starting %s\nrc = 0x%04lx",
                  CurEventData.Description, static_cast<unsigned long>(ErrID & 0xFFFF));
}

} // namespace

BOOL StartEvent(HWND hWnd) {
    if (IsLauncherEvent()) {
        // StartLauncherEvent can return FALSE without calling back, and the handle of an earlier
        // program would then remain.
        PrevEventHandle = 0;
        PrevEventError = 0;
        return StartLauncherEvent([hWnd](const SESSIONSTART& Start) {
            return StartSession(hWnd, Start, &PrevEventHandle, FormatStartError);
        });
    }
    const SESSIONSTART Start = {
        CurEventData.ProgCat,
        CurEventData.Description,
        // "*" has no program file: the session's command processor is started.
        // An empty name is no program at all (a record of zeros), never the
        // command processor.
        CurEventData.DetectedProgType == PROGTYPE_COMMAND_PROCESSOR &&
                CurEventData.PathAndFile[0] != '\0'
            ? nullptr
            : CurEventData.PathAndFile,
        CurEventData.Parms,
        CurEventData.WorkDir,
        const_cast<PSZ>("\0"),
        CurEventData.StartMin,
    };
    PrevEventError = 0;
    return StartSession(hWnd, Start, &PrevEventHandle, FormatStartError);
}
