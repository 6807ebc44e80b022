#include "engine/tavrel_shutdown.h"

#include "pm/dos.h"

APIRET TavrelShutdown(void) {
    CHAR LoadError[100] = {};
    RESULTCODES RCodes{};
    // The layer looks for the program beside the running one, then on PATH,
    // never in the current directory, where anyone could have put one.
    const APIRET rc = DosExecPgm(LoadError, sizeof(LoadError), EXEC_BACKGROUND, nullptr, nullptr,
                                 &RCodes, "tavrelsd");
    return rc;
}
