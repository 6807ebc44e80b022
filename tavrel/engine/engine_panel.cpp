// Dialog 300: the panel's start-up, and its messages handed to the scheduler.
#include "engine/engine_panel.h"

#include "common/frame_controls.h"
#include "common/icon_pointers.h"
#include "common/window_helpers.h"
#include "engine/engine_panel_effects.h"
#include "engine/run_record.h"
#include "engine/scheduler.h"
#include "events/event_data.h"
#include "events/preferences.h"
#include "resources/tavrel_ids.h"

#include "pm/system.h"

namespace {

constexpr PCSZ ShutdownQuestion = "Are you sure that you want to close\n"
                                  "all windows and active programs and\n"
                                  "shutdown your system?  Select OK\n"
                                  "to continue shutdown.  Select Cancel\n"
                                  "to end this task.";

// A SHUTDOWN run leaves the system only when the user agrees first. From
// then on nothing else may shut the system down or put it to sleep before the
// run's programs have ended; without logind the run goes on all the same.
ULONG ConfirmShutdown(HWND hWnd) {
    const ULONG retc = WinMessageBox(HWND_DESKTOP, hWnd, ShutdownQuestion, "Tavrel : Desktop", 0,
                                     MB_OKCANCEL | MB_ICONEXCLAMATION | MB_MOVEABLE);
    if (retc == MBID_OK) {
        ShutSystemDown = TRUE;
        pm::holdShutdownInhibitor("Tavrel",
                                  "Running the programs of the SHUTDOWN list before the system "
                                  "is shut down");
    }
    return retc;
}

// Without a readable PREF.DAT the run behaves as a fresh installation would:
// a system shutdown without a prompt, the panel out of the way, a STARTUP
// panel that closes by itself. Nothing is written.
void UseDefaultPreferences() {
    PrefData = DEFAULT_PREFERENCES;
}

void StartUp(HWND hWnd) {
    ULONG retc = MBID_OK;
    if (EventMode == EVENTMODE_SHUTDOWN) {
        retc = ConfirmShutdown(hWnd);
    }
    if (retc != MBID_OK) {
        WinDismissDlg(hWnd, 0);
        return;
    }
    if (!ReadPrefData(hWnd)) {
        UseDefaultPreferences();
    }
    if (PrefData.PanelMin) {
        WinSetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_MINIMIZE);
    } else {
        CentreDlgBox2(hWnd);
    }
    LoadIconPointers();
    RaiseStatic(WinWindowFromID(hWnd, ID_ENGINE_TITLE));
    SinkStatic(WinWindowFromID(hWnd, ID_ENGINE_STATUS));
    WinSetDlgItemText(hWnd, ID_ENGINE_TITLE,
                      EventMode == EVENTMODE_STARTUP ? "List of STARTUP Events"
                                                     : "List of SHUTDOWN Events");
    EnginePanelEffects fx(hWnd);
    EngineStartUp(fx);
    RunRecordBegin(fx);
}

} // namespace

MRESULT EventEngineControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    EnginePanelEffects fx(hWnd);
    switch (Msg) {
    case WM_INITDLG:
        StartUp(hWnd);
        return MRFROMLONG(0);
    case WM_TIMER:
        EngineTick(fx);
        return MRFROMLONG(0);
    case WM_APPTERMINATENOTIFY:
        // The handle is the full 32 bits: the failed-start input -1 arrives
        // as 0xFFFFFFFF, which is what the scheduler compares with.
        RunRecordProgramEnded(LONGFROMMP(mp1));
        EngineProgramEnded(fx, LONGFROMMP(mp1));
        return MRFROMLONG(0);
    case WM_COMMAND:
        // The Exit button alone; the Escape key's cancel and every other
        // command are ignored, so the run cannot be ended by accident.
        if (SHORT1FROMMP(mp1) == ID_ENGINE_EXIT) {
            RunRecordExitPressed(TRUE);
            EngineExitCommand(fx);
            RunRecordExitPressed(FALSE);
        }
        return MRFROMLONG(0);
    case WM_QUIT:
    case WM_DESTROY:
        RunRecordClose();
        EngineClose(fx);
        return MRFROMLONG(0);
    default:
        return WinDefDlgProc(hWnd, Msg, mp1, mp2);
    }
}
