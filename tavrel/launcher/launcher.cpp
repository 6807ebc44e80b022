#include "launcher/launcher.h"

#include "events/event_data.h"
#include "launcher/launcher_event.h"
#include "launcher/session_start.h"

#include "pm/shell.h"
#include "pm/win.h"

#include <cstdio>

HAPP PrevEventHandle = 0;

void ResetLauncherState(void) {
    PrevEventHandle = 0;
}

namespace {

void FormatStartError(ERRORID ErrID) {
    std::snprintf(buffer, sizeof(buffer), "Error starting %s\nrc = 0x%04lx",
                  CurEventData.Description, static_cast<unsigned long>(ErrID & 0xFFFF));
}

} // namespace

BOOL StartEvent(HWND hWnd) {
    if (IsLauncherEvent()) {
        PrevEventHandle = 0;
        return StartLauncherEvent([hWnd](const SESSIONSTART& Start) {
            return StartSession(hWnd, Start, &PrevEventHandle, FormatStartError);
        });
    }
    const SESSIONSTART Start = {
        CurEventData.ProgCat,
        CurEventData.Description,
        // "*" has no program file: the session's command processor is started.
        CurEventData.DetectedProgType == PROGTYPE_COMMAND_PROCESSOR ? nullptr
                                                                    : CurEventData.PathAndFile,
        CurEventData.Parms,
        CurEventData.WorkDir,
        const_cast<PSZ>("\0"),
        CurEventData.StartMin,
    };
    return StartSession(hWnd, Start, &PrevEventHandle, FormatStartError);
}
