/*
 * Stores presentation parameters as raw bytes on a window, keyed by id, and looks them up from a
 * window towards its top-level ancestor. Setting one tells the display first, then the window's
 * own procedure by a synchronous message.
 */
#include "core/state.h"
#include "pm/win.h"

#include <cstring>

using namespace pm::core;

BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam) {
    Window* w = rawWindow(hwnd);
    if (!w || (!pbParam && cbParam)) {
        return FALSE;
    }
    const BYTE* b = static_cast<const BYTE*>(pbParam);
    w->presParams[id] = std::vector<BYTE>(b, b + cbParam);
    notify(*w, Change::PresParams);
    // The procedure may destroy the window, so w is not used after this.
    WinSendMsg(hwnd, WM_PRESPARAMCHANGED, MPFROMLONG(id), MPVOID);
    return TRUE;
}

ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, ULONG* pulId, ULONG cbBuf, PVOID pbBuf,
                        ULONG fs) {
    for (HWND h = hwnd; h;) {
        Window* w = rawWindow(h);
        if (!w) {
            return 0;
        }
        // On one window id1 wins over id2, but an id2 set here still beats an id1 set on the
        // parent.
        for (ULONG id : {id1, id2}) {
            if (id == 0) {
                continue;
            }
            auto it = w->presParams.find(id);
            if (it != w->presParams.end()) {
                // The returned count is capped at cbBuf, so 0 can also mean an empty value or
                // buffer.
                const ULONG n = std::min<ULONG>(cbBuf, static_cast<ULONG>(it->second.size()));
                if (pbBuf && n) {
                    std::memcpy(pbBuf, it->second.data(), n);
                }
                if (pulId) {
                    *pulId = id;
                }
                return n;
            }
        }
        // Presentation parameters are inherited from the parent.
        if (fs & QPF_NOINHERIT) {
            return 0;
        }
        h = (w->parent == HWND_DESKTOP || w->parent == HWND_OBJECT) ? NULLHANDLE : w->parent;
    }
    return 0;
}
