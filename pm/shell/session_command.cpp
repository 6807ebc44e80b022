#include "shell/session_command.h"

#include "shell/dosbox_session.h"

#include <algorithm>
#include <cctype>
#include <string_view>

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

// Wine's cmd reads its /c line as a command line of its own: these would
// chain, redirect, escape or expand.
bool holdsCmdSyntax(const std::string& word) {
    return std::any_of(word.begin(), word.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 ||
               std::string_view("&|<>^\"%").find(c) != std::string_view::npos;
    });
}

// .BAT and .CMD files, whatever their execute bit: Windows runs them through cmd.
bool isBatchFile(const std::string& path) {
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || path.size() - dot != 4) {
        return false;
    }
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext == "BAT" || ext == "CMD";
}

// Wine converts the program's Unix path itself, but not its arguments: the
// batch file reaches cmd through Wine's drive Z:, the root of the Unix tree.
std::string windowsPath(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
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

SessionCommand sessionCommand(const SessionRequest& request, const SessionHelpers& helpers) {
    SessionCommand command;
    std::vector<std::string>& words = command.words;
    switch (sessionKindOf(request.category).value_or(SessionKind::Direct)) {
    case SessionKind::Direct:
        words = programWords(request, helpers);
        return command;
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
        return command;
    case SessionKind::Dos:
        append(words, helpers.dos);
        if (isDosbox(helpers.dos)) {
            DosboxArguments dosbox = dosboxArguments(request);
            if (dosbox.error) {
                return {dosbox.error, {}};
            }
            append(words, dosbox.words);
            return command;
        }
        // Another emulator is the command processor of a DOS session and
        // runs .BAT files itself.
        if (request.program) {
            words.push_back(*request.program);
        }
        append(words, request.arguments);
        return command;
    case SessionKind::WinOs2:
        append(words, helpers.winos2);
        if (request.program && isBatchFile(*request.program)) {
            const std::string batch = windowsPath(*request.program);
            if (holdsCmdSyntax(batch)) {
                return {STARTERR_SESSION_PATH, {}};
            }
            if (std::any_of(request.arguments.begin(), request.arguments.end(), holdsCmdSyntax)) {
                return {STARTERR_SESSION_PARAMETERS, {}};
            }
            words.insert(words.end(), {"cmd", "/c"});
            // Wine quotes a path with blanks; cmd /c drops the first and the
            // last quote of a line that begins with one, which breaks the
            // path as soon as a parameter is quoted too. After CALL the line
            // no longer begins with a quote.
            if (batch.find(' ') != std::string::npos) {
                words.push_back("call");
            }
            words.push_back(batch);
        } else if (request.program) {
            words.push_back(*request.program);
        }
        append(words, request.arguments);
        return command;
    }
    return command;
}

} // namespace pm::shell
