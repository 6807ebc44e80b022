/*
 * Answers options that need no window by comparing the first argument with three exact spellings,
 * and hands the exit status back through a pointer. TavrelMain calls it after its --last-run check
 * and before WinInitialize; a false answer lets the normal start go on.
 */
#include "shell/command_line.h"

#include "shell/autostart_restore.h"

#include <cstdio>
#include <string>

#ifndef TAVREL_VERSION
// Has to be a string literal, because the --version answer joins it to its neighbours at compile
// time.
#define TAVREL_VERSION "unknown"
#endif

namespace {

constexpr char HelpText[] =
    "Usage: tavrel [--user-data] [-STARTUP | -SHUTDOWN]\n"
    "       tavrel [--user-data] --last-run [STARTUP | SHUTDOWN]\n"
    "       tavrel --restore-autostart\n"
    "       tavrel --help | --version\n"
    "\n"
    "Starts programs in order: the STARTUP list at login, the SHUTDOWN list\n"
    "before leaving the system. Without a run mode the main panel opens, to\n"
    "edit the lists and the preferences.\n"
    "\n"
    "  --user-data          keep the lists in the data folder, $XDG_DATA_HOME/tavrel\n"
    "                       (~/.local/share/tavrel), not in the current directory\n"
    "  -STARTUP             run the STARTUP list\n"
    "  -SHUTDOWN            run the SHUTDOWN list, then leave the system\n"
    "  --last-run [LIST]    print what happened in the last run of the STARTUP\n"
    "                       (or the SHUTDOWN) list: each event's outcome\n"
    "  --restore-autostart  let the desktop start again the autostart entries\n"
    "                       that were imported into the STARTUP list\n"
    "  --help               show this help and exit\n"
    "  --version            show the version and exit\n"
    "\n"
    "To leave the system through your own SHUTDOWN list, run\n"
    "  tavrel --user-data -SHUTDOWN\n";

} // namespace

// *status is written only when the answer is true. An option after --user-data is not seen here,
// since only argv[1] is compared.
bool AnswerWithoutDisplay(int argc, char* argv[], int* status) {
    if (argc < 2) {
        return false;
    }
    const std::string option = argv[1];
    if (option == "--help") {
        // fputs may only fill the buffer, so the flush that follows is where a failed write, such
        // as to a full disk, turns the status into 1.
        std::fputs(HelpText, stdout);
        *status = std::fflush(stdout) == 0 ? 0 : 1;
        return true;
    }
    if (option == "--version") {
        std::fputs("tavrel " TAVREL_VERSION "\n", stdout);
        *status = std::fflush(stdout) == 0 ? 0 : 1;
        return true;
    }
    if (option == "--restore-autostart") {
        *status = RestoreAutostartFromShell();
        return true;
    }
    return false;
}
