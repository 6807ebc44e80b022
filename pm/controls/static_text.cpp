// Static controls: text with its alignment, group boxes, frames and icons.
// Painting is the display's; an icon static loads its pointer resource.
#include "controls/procs.h"
#include "core/state.h"
#include "pm/win.h"

#include <cstdlib>

namespace pm::controls {

MRESULT staticProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    pm::core::Window* w = pm::core::rawWindow(hwnd);
    if (!w) {
        return nullptr;
    }
    switch (msg) {
    case WM_CREATE:
        if ((w->style & 0x7F) == SS_ICON && w->ctlData == 0) {
            // Templates name the icon resource in the text ("#198") or as class data.
            if (!w->text.empty() && w->text[0] == '#') {
                w->ctlData = static_cast<ULONG>(std::strtoul(w->text.c_str() + 1, nullptr, 10));
            }
        }
        if ((w->style & 0x7F) == SS_ICON && w->ctlData) {
            w->icon = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, w->ctlData);
            pm::core::notify(*w, pm::core::Change::Icon);
        }
        return nullptr;
    case WM_PAINT:
        if (pm::core::state().backend) {
            pm::core::state().backend->paintDefault(*w);
        }
        return nullptr;
    case WM_QUERYDLGCODE:
        return MRFROMLONG(DLGC_STATIC);
    case WM_HITTEST:
        // A static only shows: the pointer goes through it to what it
        // frames or labels, a button or a list under a group box.
        return MRFROMLONG(HT_TRANSPARENT);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

} // namespace pm::controls
