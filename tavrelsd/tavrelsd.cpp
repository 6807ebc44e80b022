// The shutdown process. Tavrel starts it, detached, after its own window and
// queue are gone; it connects to the window system, asks once for the
// system shutdown, disconnects and ends. It takes no arguments, shows
// nothing and reads no files.
#include "pm/program.h"
#include "pm/shell.h"
#include "pm/win.h"

int main() {
    // TAVREL_SHUTDOWN_COMMAND stands in for the power-off, as for Tavrel.
    pm::setProgramIdentity("tavrelsd", "TAVREL_");
    HAB hAB = WinInitialize(0);
    HMQ hMQ = WinCreateMsgQueue(hAB, 0);
    WinShutdownSystem(hAB, hMQ);
    WinDestroyMsgQueue(hMQ);
    WinTerminate(hAB);
    return 0;
}
