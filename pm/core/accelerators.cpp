// Accelerator tables at work: a key pressed anywhere in a frame that has a
// table attached becomes that frame's command before the focus window sees
// it, whatever control has the focus.
#include "core/display_messages.h"
#include "core/keyboard.h"
#include "core/state.h"
#include "pm/win.h"

namespace pm::core {

// Searches the table of the top-level window above hwnd. The first matching entry wins; without a
// match, command keeps its value.
bool findAccelerator(HWND hwnd, MPARAM mp1, MPARAM mp2, USHORT& command) {
    const USHORT kc = SHORT1FROMMP(mp1);
    if (kc & KC_KEYUP) {
        return false;
    }
    Window* f = rawWindow(topLevelOf(hwnd));
    if (!f || f->accel == NULLHANDLE) {
        return false;
    }
    AccelTable* table = state().accels.raw(f->accel);
    if (!table) {
        return false;
    }
    const USHORT ch = SHORT1FROMMP(mp2);
    const USHORT vk = SHORT2FROMMP(mp2);
    for (const AccelEntry& e : table->entries) {
        const bool wantAlt = e.fs & AF_ALT;
        const bool wantCtrl = e.fs & AF_CONTROL;
        // Alt and Ctrl must agree both ways, so an entry without AF_ALT does not fire while Alt is
        // down. Shift is not compared.
        if (wantAlt != static_cast<bool>(kc & KC_ALT) ||
            wantCtrl != static_cast<bool>(kc & KC_CTRL)) {
            continue;
        }
        if (((e.fs & AF_CHAR) && (kc & KC_CHAR) && e.key == ch) ||
            ((e.fs & AF_VIRTUALKEY) && (kc & KC_VIRTUALKEY) && e.key == vk)) {
            command = e.cmd;
            return true;
        }
    }
    return false;
}

bool translateAccelerator(QMSG& m) {
    USHORT command = 0;
    if (m.msg != WM_CHAR || !findAccelerator(m.hwnd, m.mp1, m.mp2, command)) {
        return false;
    }
    // The key is overwritten in place by the command. The new message is built in full before the
    // assignment, so m.hwnd still names the window the key was meant for.
    m = QMSG{topLevelOf(m.hwnd),
             WM_COMMAND,
             MPFROMSHORT(command),
             MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE),
             0,
             {0, 0},
             0};
    return true;
}

// An accelerator is looked for first, so that no widget keeps its key. The command found is
// dropped: this only answers the question and sends no command.
bool widgetKeepsKey(HWND hwnd, MPARAM mp1, MPARAM mp2) {
    USHORT command = 0;
    if (findAccelerator(hwnd, mp1, mp2, command)) {
        return false;
    }
    return LONGFROMMR(WinSendMsg(hwnd, WM_DISPLAYKEY, mp1, mp2)) != FALSE;
}

} // namespace pm::core
