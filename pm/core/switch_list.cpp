// The window list. On the desktop the task bar shows a top-level window's own
// title and icon, so an entry is kept for its owner and needs nothing more.
#include "core/state.h"
#include "pm/shell.h"

#include <map>

namespace {
std::map<HSWITCH, SWCNTRL>& entries() {
    static std::map<HSWITCH, SWCNTRL> m;
    return m;
}
} // namespace

HSWITCH WinAddSwitchEntry(const SWCNTRL* pswctl) {
    if (!pswctl || !pm::core::rawWindow(pswctl->hwnd)) {
        return NULLHANDLE;
    }
    static HSWITCH next = 0x0100;
    const HSWITCH h = next++;
    entries()[h] = *pswctl;
    return h;
}
