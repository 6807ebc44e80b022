// The frame: title bar, system menu, minimise button and border are drawn by
// the display; here the frame turns the system menu's Close into WM_CLOSE.
#include "controls/procs.h"
#include "core/state.h"
#include "pm/win.h"

namespace pm::controls {

MRESULT frameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_SYSCOMMAND:
        if (SHORT1FROMMP(mp1) == SC_CLOSE) {
            WinSendMsg(hwnd, WM_CLOSE, MPVOID, MPVOID);
            return nullptr;
        }
        if (SHORT1FROMMP(mp1) == SC_MINIMIZE) {
            WinSetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_MINIMIZE);
            return nullptr;
        }
        if (SHORT1FROMMP(mp1) == SC_RESTORE) {
            WinSetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_RESTORE);
            return nullptr;
        }
        return nullptr;
    case WM_PAINT:
        if (pm::core::Window* w = pm::core::rawWindow(hwnd); w && pm::core::state().backend) {
            pm::core::state().backend->paintDefault(*w);
        }
        return nullptr;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

} // namespace pm::controls
