// A small program of the layer's own for end-to-end tests of pop-up menus:
// a dialog with a list whose context menu (with a submenu) pops up at the
// pointer. The dialog's title tells which command arrived last, so a test
// on the X server can read it.
#include "pm/container.h"
#include "pm/display.h"
#include "pm/resources.h"
#include "pm/win.h"

#include <string>

namespace {

// Resources built in memory are registered first, then the dialog is loaded from them by number,
// and its procedure loads the menu and accelerator table during WM_INITDLG. A context menu request
// from the list opens g_menu with the dialog as owner, so a choice comes back to the same
// procedure as WM_COMMAND, as does Alt+N. That handler rewrites the title and leaves the dialog
// running.
constexpr ULONG kDialog = 100;
constexpr ULONG kList = 101;
constexpr ULONG kMenu = 200;
constexpr ULONG kAccel = 300;

const pm::ResourceSet& resources() {
    static const pm::ResourceSet set = [] {
        pm::ResourceSet s;
        s.dialogs[kDialog] = pm::DlgTemplate{{
            {WC_FRAME,
             "Menu probe",
             WS_VISIBLE | FS_DLGBORDER,
             static_cast<USHORT>(kDialog),
             40,
             40,
             200,
             120,
             {},
             FCF_TITLEBAR | FCF_SYSMENU},
            {WC_CONTAINER, "", WS_VISIBLE | WS_TABSTOP | CCS_SINGLESEL, static_cast<USHORT>(kList),
             6, 6, 188, 108},
        }};
        s.menus[kMenu] = {
            {201, "~New..."},
            {202, "Sa~ve\tALT-F4"},
            {0, "", MIS_SEPARATOR},
            {203, "Dr~op", MIS_TEXT, 0, {{204, "Cop~y"}, {205, "~Move"}}},
            {206, "~Disabled", MIS_TEXT, MIA_DISABLED},
        };
        // Both cases of the letter are listed, so Alt+N gives command 201 with Shift or Caps Lock
        // too.
        s.accelTables[kAccel] = {{AF_CHAR | AF_ALT, 'n', 201}, {AF_CHAR | AF_ALT, 'N', 201}};
        return s;
    }();
    return set;
}

HWND g_menu = NULLHANDLE;

MRESULT ProbeProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        g_menu = WinLoadMenu(HWND_OBJECT, NULLHANDLE, kMenu);
        WinSetAccelTable(0, WinLoadAccelTable(0, NULLHANDLE, kAccel), hwnd);
        break;
    case WM_CONTROL:
        if (SHORT2FROMMP(mp1) == CN_CONTEXTMENU) {
            POINTL at{};
            // Asked relative to the desktop, which is also the menu's parent below, so the point
            // needs no mapping.
            WinQueryPointerPos(HWND_DESKTOP, &at);
            WinPopupMenu(HWND_DESKTOP, hwnd, g_menu, at.x, at.y, 0,
                         PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_KEYBOARD);
            return nullptr;
        }
        break;
    case WM_COMMAND: {
        // Choosing Copy in the submenu gives "Menu probe: command 204 source" and the source
        // number.
        const std::string title = "Menu probe: command " + std::to_string(SHORT1FROMMP(mp1)) +
                                  " source " + std::to_string(SHORT1FROMMP(mp2));
        WinSetWindowText(hwnd, title.c_str());
        // WinDefDlgProc would dismiss the dialog on a command; returning here keeps it open for
        // the next one.
        return nullptr;
    }
    default:
        break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

} // namespace

int main() {
    pm::useQtDisplay();
    // Has to stand before WinLoadDlg, which looks up kDialog and, through WM_INITDLG, kMenu and
    // kAccel.
    const pm::ResourceModule module(resources());
    const HAB hab = WinInitialize(0);
    const HMQ hmq = WinCreateMsgQueue(hab, 0);
    const HWND dlg =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, ProbeProc, NULLHANDLE, kDialog, nullptr);
    WinProcessDlg(dlg);
    WinDestroyWindow(dlg);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
