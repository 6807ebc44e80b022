// The dual-boot program. A SHUTDOWN run starts it with the boot loader entry
// of the other system; it asks for that entry once and for the restart, and
// shows why when the system refuses. The run's panel learns of its end.
#include "dual_boot_request.h"

#include "pm/display.h"
#include "pm/program.h"
#include "pm/win.h"

int main(int argc, char* argv[]) {
    // TAVREL_REBOOT_COMMAND stands in for the restart, as
    // TAVREL_SHUTDOWN_COMMAND does for the power-off.
    pm::setProgramIdentity("tavreldb", "TAVREL_");
    pm::useQtDisplay();
    HAB hAB = WinInitialize(0);
    HMQ hMQ = WinCreateMsgQueue(hAB, 0);
    const BOOL asked = RequestDualBoot(argc == 2 ? argv[1] : nullptr);
    if (asked) {
        // The restart ends this program as it ends every other. Until then
        // it stays, so that the panel waiting for it does not go on to a
        // power-off while the machine restarts.
        QMSG qmsg{};
        while (WinGetMsg(hAB, &qmsg, NULLHANDLE, 0, 0)) {
            WinDispatchMsg(hAB, &qmsg);
        }
    }
    WinDestroyMsgQueue(hMQ);
    WinTerminate(hAB);
    return asked ? 0 : 1;
}
