// A dialog of the layer's own for end-to-end tests of the keyboard: the
// test dialog with one control of every class, its accelerator table
// attached, the focus in its entry field. Every command and click that
// reaches the dialog is written as a line to the file named by the first
// argument, with the entry field's text: "command 77 [ab]".
#include "pm/display.h"
#include "support/keys_dialog.h"

#include <cstdio>
#include <string>

using namespace keystest;

namespace {

std::FILE* out = nullptr;

MRESULT ProbeProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    const std::size_t before = reached().size();
    const MRESULT r = KeysDlgProc(hwnd, msg, mp1, mp2);
    for (std::size_t i = before; i < reached().size(); ++i) {
        if (reached()[i] != "char") {
            std::fprintf(out, "%s [%s]\n", reached()[i].c_str(),
                         windowText(WinWindowFromID(hwnd, kEntry)).c_str());
            std::fflush(out);
        }
    }
    return r;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || !(out = std::fopen(argv[1], "w"))) {
        std::fprintf(stderr, "usage: key_probe OUTPUT-FILE\n");
        return 2;
    }
    pm::useQtDisplay();
    const HAB hab = WinInitialize(0);
    const HMQ hmq = WinCreateMsgQueue(hab, 0);
    pm::ResourceModule module(keysResources());
    const HWND dlg =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, ProbeProc, NULLHANDLE, kKeysDialog, nullptr);
    const HACCEL accel = WinLoadAccelTable(hab, NULLHANDLE, kKeysAccel);
    WinSetAccelTable(hab, accel, dlg);
    WinProcessDlg(dlg); // until the window manager's close (there is no cancel here)
    WinDestroyWindow(dlg);
    WinDestroyAccelTable(accel);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    std::fclose(out);
    return 0;
}
