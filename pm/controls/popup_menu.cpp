// Menus loaded from the program's resources and shown as pop-ups. The pop-up
// runs a loop of ours, not the display's: while it is open, posted messages,
// program ends and timer ticks of every window are handled in queue order.
#include "controls/menu_state.h"
#include "core/state.h"
#include "pm/win.h"

using namespace pm::core;
using pm::controls::MenuState;
using pm::controls::menuState;

namespace {

// A point of `hwnd` in desktop coordinates; false for a window that is gone.
bool toDesktop(HWND hwnd, POINTL& pt) {
    while (hwnd != HWND_DESKTOP && hwnd != HWND_OBJECT && hwnd != NULLHANDLE) {
        const Window* w = rawWindow(hwnd);
        if (!w) {
            return false;
        }
        pt.x += w->x;
        pt.y += w->y;
        hwnd = w->parent;
    }
    return true;
}

void report(bool opened, HWND menu, const MenuState& m, const POINTL& at, ULONG fs, LONG idItem) {
    if (const PopupMenuHook& hook = state().popupMenuHook) {
        hook(PopupMenuEvent{opened, menu, m.owner, at, fs, idItem, opened ? USHORT{0} : m.chosen});
    }
}

} // namespace

HWND WinLoadMenu(HWND hwndFrame, HMODULE, ULONG idMenu) {
    if (!state().initialized) {
        return NULLHANDLE;
    }
    const auto& menus = pm::programResources().menus;
    auto found = menus.find(idMenu);
    if (found == menus.end()) {
        return NULLHANDLE;
    }
    // A menu of a frame lives and dies with it; HWND_OBJECT keeps one for
    // the life of the queue.
    const HWND parent = rawWindow(hwndFrame) ? hwndFrame : HWND_OBJECT;
    const HWND menu = WinCreateWindow(parent, WC_MENU, "", 0, 0, 0, 0, 0, hwndFrame, HWND_TOP,
                                      idMenu, nullptr, nullptr);
    if (MenuState* m = menuState(menu)) {
        m->items = pm::controls::menuItemsFrom(found->second);
    }
    return menu;
}

BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem,
                  ULONG fs) {
    LayerState& s = state();
    WindowPtr keep = window(hwndMenu); // the menu outlives its own destruction in the loop
    MenuState* m = menuState(hwndMenu);
    POINTL at{x, y};
    if (!m || m->items.empty() || m->open || rawWindow(s.popupMenu) || !rawWindow(hwndOwner) ||
        !toDesktop(hwndParent, at)) {
        return FALSE;
    }
    const USHORT item = static_cast<USHORT>(idItem);
    const bool itemExists = pm::controls::findMenuItem(m->items, item, true) != nullptr;
    const USHORT onItem = (fs & PU_POSITIONONITEM) && itemExists ? item : USHORT{0};
    const USHORT selected = (fs & PU_SELECTITEM) && itemExists ? item : USHORT{0};

    m->owner = hwndOwner;
    m->chosen = 0;
    m->serial += 1;
    m->open = true;
    const bool shown = s.backend && s.backend->showPopupMenu(*keep, at, onItem, selected);
    if (!shown && !s.waitHook) {
        m->open = false;
        return FALSE; // no display, and no test driver in its place
    }
    s.popupMenu = hwndMenu;
    report(true, hwndMenu, *m, at, fs, idItem);

    while (m->open && !keep->destroying && !s.abortLoops) {
        QMSG msg{};
        if (!nextMessage(msg, true)) {
            break;
        }
        if (msg.msg == WM_QUIT) {
            // The menu closes, and the enclosing loop ends on the same quit.
            s.posted.push_front(msg);
            break;
        }
        WinDispatchMsg(0, &msg);
    }
    m->open = false;
    if (s.popupMenu == hwndMenu) {
        s.popupMenu = NULLHANDLE;
    }
    if (s.backend) {
        s.backend->hidePopupMenu(*keep);
    }
    report(false, hwndMenu, *m, at, fs, idItem);
    return TRUE;
}
