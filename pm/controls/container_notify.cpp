// What the container tells its owner. Every notification is a WM_CONTROL
// sent (not posted) to the owner, so the data it points at is valid while
// the owner handles it.
#include "controls/container_state.h"
#include "core/state.h"
#include "pm/win.h"

namespace pm::controls {

MRESULT notifyOwner(const pm::core::Window& w, USHORT code, PVOID data) {
    if (!w.owner) {
        return nullptr;
    }
    return WinSendMsg(w.owner, WM_CONTROL, MPFROM2SHORT(static_cast<USHORT>(w.id), code),
                      MPFROMP(data));
}

void notifyEnter(const pm::core::Window& w, PRECORDCORE rec, bool key) {
    NOTIFYRECORDENTER enter{w.hwnd, static_cast<ULONG>(key ? TRUE : FALSE), rec};
    notifyOwner(w, CN_ENTER, &enter);
}

void notifyContextMenu(const pm::core::Window& w, PRECORDCORE rec) {
    notifyOwner(w, CN_CONTEXTMENU, rec);
}

void notifyEmphasis(const pm::core::Window& w, PRECORDCORE rec, ULONG mask) {
    NOTIFYRECORDEMPHASIS emphasis{w.hwnd, rec, mask};
    notifyOwner(w, CN_EMPHASIS, &emphasis);
}

void notifyInitDrag(const pm::core::Window& w, PRECORDCORE rec, POINTL at, POINTL moved) {
    CNRDRAGINIT init{w.hwnd, rec, at.x, at.y, moved.x, moved.y};
    notifyOwner(w, CN_INITDRAG, &init);
}

} // namespace pm::controls
