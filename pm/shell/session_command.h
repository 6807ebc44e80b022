// The command line that runs a program as a session of its category. Pure:
// the caller has already resolved paths, split the parameters and read the
// variables that name the helper programs.
#pragma once

#include "pm/shell.h"

#include <optional>
#include <string>
#include <vector>

namespace pm::shell {

// How a category is carried out on this desktop.
enum class SessionKind {
    Direct,   // a desktop (PM) program: run the program itself
    Terminal, // an OS/2 text session: in a terminal window
    Dos,      // a DOS session: through the DOS emulator
    WinOs2,   // a WIN-OS/2 session: through the Windows compatibility layer
};

// Nothing for a category the layer does not know (PROG_DEFAULT included:
// it has to be resolved from the program file first).
std::optional<SessionKind> sessionKindOf(PROGCATEGORY category);
bool isFullScreen(PROGCATEGORY category);

// The helper programs, each already split into words.
struct SessionHelpers {
    std::vector<std::string> terminal{"xterm"};
    std::vector<std::string> dos{"dosbox"};
    std::vector<std::string> winos2{"wine"};
    std::string commandProcessor{"/bin/sh"};
};

struct SessionRequest {
    PROGCATEGORY category = PROG_PM; // resolved: never PROG_DEFAULT
    std::string title;
    std::optional<std::string> program; // nothing: the category's command processor
    bool script = false;                // a .CMD or .BAT file that is not itself executable
    std::vector<std::string> arguments;
    // The host folder the session works in; empty: none was given (a DOS
    // session then works in its program's folder). Always set when there
    // is no program.
    std::string directory;
    bool minimized = false;
    std::string endNotifier; // terminal sessions: the FIFO the session reports through
};

// The words of the command, first the program to run (a path or a name to
// look up on PATH). The parameters are always separate words: nothing of the
// user's text ever reaches a shell as script text. Where a command processor
// must read them after all (DOSBox, cmd for a Windows batch file), what it
// would take as its own syntax is refused with `error` and no words.
struct SessionCommand {
    ERRORID error = 0;
    std::vector<std::string> words;
};
SessionCommand sessionCommand(const SessionRequest& request, const SessionHelpers& helpers);

// The tiny script a terminal runs around the program. It opens the FIFO named
// by its first argument (read-write, so the open never blocks even when the
// starter has already gone), writes one byte to say the session has begun,
// and runs the program with that descriptor closed. When the script ends,
// whether the program ended or the terminal was closed, the last writer of
// the FIFO is gone and the starter sees the end of the program.
extern const char* const terminalWrapperScript;
inline constexpr char sessionBeganMark = 's';

} // namespace pm::shell
