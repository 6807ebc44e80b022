/*
 * Runs the restore once and reports its two result lists, restored names on stdout and failed ones
 * on stderr.
 */
#include "shell/autostart_restore.h"

#include "events/autostart_hiding.h"

#include <cstdio>

int RestoreAutostartFromShell() {
    const RESTOREDENTRIES result = RestoreAutostartEntries();
    for (const std::string& name : result.Restored) {
        std::printf("Given back: %s\n", name.c_str());
    }
    // Needs both lists empty: failures alone still mean that hidden entries were found.
    if (result.Restored.empty() && result.Failed.empty()) {
        std::printf("No autostart entry was hidden by Tavrel.\n");
    }
    for (const std::string& name : result.Failed) {
        std::fprintf(stderr, "tavrel: could not give back %s\n", name.c_str());
    }
    std::fflush(stdout);
    // One failure decides the status: two entries restored and one failed gives 1.
    return result.Failed.empty() ? 0 : 1;
}
