#include "shell/session_command.h"

namespace pm::shell {

const char* const terminalWrapperScript =
    "f=$1; shift; command exec 3<>\"$f\" && printf s >&3; \"$@\" 3>&-";

namespace {

std::string baseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only xterm and its relatives are known to take these X toolkit options;
// other terminals get the plain xterm-style words.
bool takesXtOptions(const std::vector<std::string>& terminal) {
    if (terminal.empty()) {
        return false;
    }
    const std::string name = baseName(terminal.front());
    return name == "xterm" || name == "uxterm";
}

void append(std::vector<std::string>& to, const std::vector<std::string>& words) {
    to.insert(to.end(), words.begin(), words.end());
}

// The program with its arguments as the command processor of an OS/2 or PM
// session would run it.
std::vector<std::string> programWords(const SessionRequest& request,
                                      const SessionHelpers& helpers) {
    std::vector<std::string> words;
    if (!request.program) {
        words.push_back(helpers.commandProcessor);
    } else if (request.script) {
        words.push_back(helpers.commandProcessor);
        words.push_back(*request.program);
    } else {
        words.push_back(*request.program);
    }
    append(words, request.arguments);
    return words;
}

} // namespace

std::optional<SessionKind> sessionKindOf(PROGCATEGORY category) {
    switch (category) {
    case PROG_PM:
        return SessionKind::Direct;
    case PROG_FULLSCREEN:
    case PROG_WINDOWABLEVIO:
        return SessionKind::Terminal;
    case PROG_VDM:
    case PROG_WINDOWEDVDM:
        return SessionKind::Dos;
    case PROG_31_STDSEAMLESSVDM:
    case PROG_31_STDSEAMLESSCOMMON:
    case PROG_31_ENHSEAMLESSVDM:
    case PROG_31_ENHSEAMLESSCOMMON:
    case PROG_31_ENH:
    case PROG_31_STD:
        return SessionKind::WinOs2;
    default:
        return std::nullopt;
    }
}

bool isFullScreen(PROGCATEGORY category) {
    return category == PROG_FULLSCREEN || category == PROG_VDM || category == PROG_31_ENH ||
           category == PROG_31_STD;
}

std::vector<std::string> sessionCommand(const SessionRequest& request,
                                        const SessionHelpers& helpers) {
    std::vector<std::string> words;
    switch (sessionKindOf(request.category).value_or(SessionKind::Direct)) {
    case SessionKind::Direct:
        return programWords(request, helpers);
    case SessionKind::Terminal:
        append(words, helpers.terminal);
        words.insert(words.end(), {"-T", request.title});
        if (takesXtOptions(helpers.terminal)) {
            if (isFullScreen(request.category)) {
                words.push_back("-maximized");
            }
            if (request.minimized) {
                words.push_back("-iconic");
            }
        }
        words.insert(words.end(), {"-e", "/bin/sh", "-c", terminalWrapperScript, "tavrel-session",
                                   request.endNotifier});
        append(words, programWords(request, helpers));
        return words;
    case SessionKind::Dos:
        // The emulator is the command processor of a DOS session, and it
        // runs .BAT files itself.
        append(words, helpers.dos);
        if (isFullScreen(request.category) && !helpers.dos.empty() &&
            baseName(helpers.dos.front()) == "dosbox") {
            words.push_back("-fullscreen");
        }
        if (request.program) {
            words.push_back(*request.program);
        }
        append(words, request.arguments);
        return words;
    case SessionKind::WinOs2:
        append(words, helpers.winos2);
        if (request.program && request.script) {
            words.insert(words.end(), {"cmd", "/c"});
        }
        if (request.program) {
            words.push_back(*request.program);
        }
        append(words, request.arguments);
        return words;
    }
    return words;
}

} // namespace pm::shell
