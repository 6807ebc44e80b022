// The window list. On the desktop the task bar shows a top-level window's own
// title and icon, so an entry needs nothing beyond its handle.
#include "core/state.h"
#include "pm/shell.h"

HSWITCH WinAddSwitchEntry(const SWCNTRL* pswctl) {
    if (!pswctl || !pm::core::rawWindow(pswctl->hwnd)) {
        return NULLHANDLE;
    }
    return pm::core::state().nextSwitchEntry++;
}
