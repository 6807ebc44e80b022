// A DOS session in DOSBox (or DOSBox Staging, or DOSBox-X, which take the
// same options): the folders reached through DOSBox's own mounts, the program
// run with its parameters as its DOS command tail, and DOSBox told to close
// when the program ends.
//
// DOSBox takes its commands (-c) as lines of its AUTOEXEC.BAT, so each line
// passes through the batch reader (which expands %) and the DOS shell (which
// redirects on < > and |). A parameter is therefore checked and escaped
// before it becomes part of a line: nothing of it may be read as a command.
#pragma once

#include "pm/shell.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pm::shell {

struct SessionRequest;

// Whether the DOS helper's program is a DOSBox: its file name is "dosbox" or
// begins with "dosbox-" (dosbox-x, dosbox-staging, dosbox-debug).
bool isDosbox(const std::vector<std::string>& helper);

// The longest folder path given to DOSBox's MOUNT: DOSBox 0.74 overflows a
// buffer on a command line of about 250 characters.
inline constexpr std::size_t kDosboxMaxFolder = 200;
// What a DOS command tail holds (128 bytes with its length and its CR).
inline constexpr std::size_t kDosMaxTail = 126;

// Whether `name` is a DOS 8.3 file name (in any letter case).
bool isDosFileName(std::string_view name);

// The DOS command tail of the arguments: joined by blanks, an argument that
// holds a blank (or is empty) in double quotes. Nothing when an argument
// holds what DOS cannot carry as a parameter (< > | & " or a control
// character) or the tail is longer than kDosMaxTail.
std::optional<std::string> dosCommandTail(const std::vector<std::string>& arguments);

// DOSBox's arguments for the session, the helper's own words not included:
// the program's folder as C:, the working directory (request.directory; the
// program's folder when empty) as D: when it is another folder, the program
// run from there with the tail, then EXIT. Without a program, a prompt in the
// working directory: the command processor itself, given the parameters.
struct DosboxArguments {
    ERRORID error = 0; // STARTERR_SESSION_PATH or STARTERR_SESSION_PARAMETERS
    std::vector<std::string> words;
};
DosboxArguments dosboxArguments(const SessionRequest& request);

} // namespace pm::shell
