/*
 * Puts shared state back by calling the reset functions of the other modules, then clears the main
 * panel's two handles itself.
 */
#include "shell/app_state.h"

#include "common/app_globals.h"
#include "engine/run_record.h"
#include "engine/run_state.h"
#include "events/event_data.h"
#include "launcher/launcher.h"
#include "shell/main_panel.h"

#include "pm/system.h"

// The two handles are only set to NULLHANDLE; no window or accelerator table is destroyed here, so
// that has to happen beforehand.
void ResetAppState(void) {
    ResetEventState();
    ResetRunState();
    ResetRunRecord();
    ResetLauncherState();
    ResetCommonState();
    MainhWnd = NULLHANDLE;
    hWndAccel = NULLHANDLE;
    pm::releaseShutdownInhibitor();
}
