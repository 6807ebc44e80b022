// WinStartApp and WinSwitchToProgram: a program started as a session of its
// category, watched until it ends.

#include "pm/dos.h"
#include "pm/program.h"
#include "pm/shell.h"

#include "core/last_error.h"
#include "core/layer_access.h"
#include "shell/argument_split.h"
#include "shell/output_capture.h"
#include "shell/process_spawn.h"
#include "shell/session_category.h"
#include "shell/session_command.h"
#include "shell/session_fifo.h"
#include "shell/session_watch.h"
#include "shell/start_errors.h"
#include "shell/start_record.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

using namespace pm::shell;

// Long enough for a small program to be loaded and running; short enough
// that no one sees a text come later (a frame of a 60 Hz screen is 16.7 ms).
constexpr std::chrono::milliseconds kDrawingHoldAfterStart{10};
constexpr int kStepAsideAfterStart = 2; // ms

HAPP failStart(ERRORID error) {
    pm::core::setLastError(error);
    return 0;
}

bool hasText(PCSZ s) {
    return s != nullptr && *s != '\0';
}

bool looksLikeDrivePath(const std::string& path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// A program or directory path under the drive map; nothing for a drive
// letter that maps nowhere.
std::optional<std::string> mappedPath(PCSZ path) {
    std::string host = pm::dos::hostPath(path);
    if (host.empty() && looksLikeDrivePath(path)) {
        return std::nullopt;
    }
    return host;
}

std::string currentDirectory() {
    std::string dir(4096, '\0');
    if (::getcwd(dir.data(), dir.size()) == nullptr) {
        return "/";
    }
    dir.resize(dir.find('\0'));
    return dir;
}

// Relative paths are taken from the startup directory, which is where the
// program itself would look for them.
std::string absoluteIn(const std::string& path, const std::string& directory) {
    if (path.starts_with('/')) {
        return path;
    }
    const std::string base = directory.empty() ? currentDirectory() : directory;
    return base.ends_with('/') ? base + path : base + "/" + path;
}

bool hasScriptExtension(const std::string& path) {
    if (path.size() < 4 || path[path.size() - 4] != '.') {
        return false;
    }
    std::string ext = path.substr(path.size() - 3);
    for (char& c : ext) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return ext == "CMD" || ext == "BAT";
}

// The words of a helper program's variable; nothing when the variable's
// text has an open quote.
std::optional<std::vector<std::string>> helperWords(const char* variable, const char* fallback) {
    const auto value = pm::programVariable(variable);
    if (!value || !hasText(value->c_str())) {
        return std::vector<std::string>{fallback};
    }
    auto words = splitArguments(value->c_str());
    if (words && words->empty()) {
        return std::vector<std::string>{fallback};
    }
    return words;
}

// 0 when `dir` can be a working directory, else the error of the start.
ERRORID checkDirectory(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) {
        return errno == EACCES         ? STARTERR_ACCESS_DENIED
               : errno == ENAMETOOLONG ? STARTERR_NAME_TOO_LONG
                                       : STARTERR_PATH_NOT_FOUND;
    }
    if (!S_ISDIR(st.st_mode)) {
        return STARTERR_PATH_NOT_FOUND;
    }
    if (::access(dir.c_str(), X_OK) != 0) {
        return STARTERR_ACCESS_DENIED;
    }
    return 0;
}

// A session run by a helper finds out too late that its program cannot run,
// and the user would only see a window flash. Look before starting.
ERRORID checkProgramFile(const std::string& path, bool mustExecute) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return startErrorOf(errno);
    }
    if (S_ISDIR(st.st_mode)) {
        return STARTERR_ACCESS_DENIED;
    }
    if (mustExecute && ::access(path.c_str(), X_OK) != 0) {
        return STARTERR_ACCESS_DENIED;
    }
    return 0;
}

struct Plan {
    StartRecord record;
    SessionKind kind = SessionKind::Direct;
    std::optional<std::string> program; // absolute host path
    SessionFifo fifo;
};

// Fills everything but the command; returns 0 or the error of the start.
ERRORID planStart(const PROGDETAILS& details, Plan& plan) {
    StartRecord& r = plan.record;
    r.length = details.Length;
    r.requestedCategory = details.progt.progc;
    r.visibility = details.progt.fbVisible;
    r.swpFlags = details.swpInitial.fl;
    r.insertBehind = details.swpInitial.hwndInsertBehind;
    r.minimized = (details.swpInitial.fl & SWP_MINIMIZE) != 0;
    r.title = hasText(details.pszTitle) ? details.pszTitle : "";

    if (hasText(details.pszStartupDir)) {
        const auto dir = mappedPath(details.pszStartupDir);
        if (!dir) {
            return STARTERR_INVALID_DRIVE;
        }
        r.directory = absoluteIn(*dir, "");
        if (const ERRORID e = checkDirectory(r.directory)) {
            return e;
        }
    }
    if (hasText(details.pszExecutable)) {
        const auto exe = mappedPath(details.pszExecutable);
        if (!exe) {
            return STARTERR_INVALID_DRIVE;
        }
        plan.program = *exe;
    }
    const auto requestedKind = sessionKindOf(r.requestedCategory);
    if (r.requestedCategory != PROG_DEFAULT && !requestedKind) {
        return STARTERR_INVALID_PARAMETER;
    }
    if (plan.program) {
        // A program named without a directory is a command on PATH, unless
        // an emulator is to run it: then it is a file in the startup
        // directory.
        const bool bareName = plan.program->find('/') == std::string::npos;
        const bool emulated =
            requestedKind == SessionKind::Dos || requestedKind == SessionKind::WinOs2;
        if (bareName && !emulated) {
            const ProgramLookup found = findOnPath(*plan.program, std::getenv("PATH"));
            if (found.error) {
                return startErrorOf(found.error);
            }
            plan.program = found.path;
        }
        plan.program = absoluteIn(*plan.program, r.directory);
    }
    r.category = r.requestedCategory == PROG_DEFAULT ? defaultCategory(plan.program, queryAppType)
                                                     : r.requestedCategory;
    plan.kind = sessionKindOf(r.category).value_or(SessionKind::Direct);
    return 0;
}

ERRORID buildCommand(PCSZ parameters, Plan& plan) {
    const auto arguments = splitArguments(hasText(parameters) ? parameters : "");
    if (!arguments) {
        return STARTERR_UNBALANCED_QUOTE;
    }
    // Only the helper of this session's category matters: a broken variable
    // of another category must not stop this start.
    SessionHelpers helpers;
    const std::pair<const char*, const char*> helperVariable =
        plan.kind == SessionKind::Terminal ? std::pair{"TERMINAL", "xterm"}
        : plan.kind == SessionKind::Dos    ? std::pair{"DOS", "dosbox"}
                                           : std::pair{"WINOS2", "wine"};
    if (plan.kind != SessionKind::Direct) {
        const auto words = helperWords(helperVariable.first, helperVariable.second);
        if (!words) {
            return STARTERR_SESSION_PROGRAM;
        }
        (plan.kind == SessionKind::Terminal ? helpers.terminal
         : plan.kind == SessionKind::Dos    ? helpers.dos
                                            : helpers.winos2) = *words;
    }
    const char* shell = std::getenv("SHELL");
    helpers.commandProcessor = hasText(shell) ? shell : "/bin/sh";

    SessionRequest request;
    request.category = plan.record.category;
    request.title = plan.record.title;
    request.program = plan.program;
    request.arguments = *arguments;
    // A session without a program opens at a prompt in some folder: ours.
    request.directory =
        plan.record.directory.empty() && !plan.program ? currentDirectory() : plan.record.directory;
    request.minimized = plan.record.minimized;
    const bool script = plan.program && hasScriptExtension(*plan.program) &&
                        ::access(plan.program->c_str(), X_OK) != 0;
    request.script = script;
    if (plan.program && plan.kind != SessionKind::Direct) {
        const bool mustExecute = plan.kind == SessionKind::Terminal && !script;
        if (const ERRORID e = checkProgramFile(*plan.program, mustExecute)) {
            return e;
        }
    }
    if (plan.kind == SessionKind::Terminal) {
        if (const int e = makeSessionFifo(plan.fifo)) {
            return startErrorOf(e) == STARTERR_NOT_ENOUGH_MEMORY ? STARTERR_NOT_ENOUGH_MEMORY
                                                                 : STARTERR_GENERAL_FAILURE;
        }
        request.endNotifier = plan.fifo.path;
    }
    SessionCommand command = sessionCommand(request, helpers);
    if (command.error) {
        return command.error;
    }
    plan.record.command = std::move(command.words);
    return 0;
}

// The error of a failed spawn, seen from the user's side.
ERRORID spawnError(const Plan& plan, int error) {
    const bool helperFailed = plan.kind != SessionKind::Direct &&
                              (error == ENOENT || error == EACCES || error == ENOEXEC);
    if (helperFailed) {
        return STARTERR_SESSION_PROGRAM;
    }
    if (error == ENOENT && plan.program && ::access(plan.program->c_str(), F_OK) == 0) {
        // The file is there: what is missing is its interpreter or loader.
        return STARTERR_BAD_EXE_FORMAT;
    }
    return startErrorOf(error);
}

} // namespace

HAPP WinStartApp(HWND hwndNotify, PPROGDETAILS pDetails, PCSZ pszParams, PVOID /*pReserved*/,
                 ULONG fbOptions) {
    if (pDetails == nullptr || pDetails->Length != sizeof(PROGDETAILS)) {
        return failStart(STARTERR_INVALID_PARAMETER);
    }
    const PCSZ parameters = (pszParams != nullptr && !(fbOptions & SAF_INSTALLEDCMDLINE))
                                ? pszParams
                                : pDetails->pszParameters;
    Plan plan;
    plan.record.notify = hwndNotify != NULLHANDLE ? hwndNotify : pDetails->swpInitial.hwnd;
    if (const ERRORID e = planStart(*pDetails, plan)) {
        return failStart(e);
    }
    if (const ERRORID e = buildCommand(parameters, plan)) {
        closeSessionFifo(plan.fifo);
        return failStart(e);
    }

    SpawnSpec launch;
    launch.argv = plan.record.command;
    launch.directory = plan.record.directory;
    launch.environment = sessionEnvironment(pDetails->pszEnvironment);
    const ProgramLookup runnable = findOnPath(launch.argv.front(), std::getenv("PATH"));
    if (runnable.error) {
        closeSessionFifo(plan.fifo);
        return failStart(spawnError(plan, runnable.error));
    }
    launch.path = runnable.path;
    // A program in a terminal window writes to its terminal.
    launch.outputFd =
        plan.kind == SessionKind::Terminal ? -1 : openCapturedOutput(plan.record.output);
    const SpawnResult child = spawnProcess(launch);
    if (launch.outputFd >= 0) {
        ::close(launch.outputFd);
    }
    if (child.pid <= 0) {
        closeSessionFifo(plan.fifo);
        return failStart(spawnError(plan, child.error));
    }
    // The program loads now. What the caller shows of the start (a status
    // line, a highlighted row) is drawn a moment later, when it no longer
    // competes with the loading for the CPUs: drawn at once, it and the
    // display server's share of it made one start in a hundred late by
    // twice the usual time.
    pm::core::holdDrawing(kDrawingHoldAfterStart);
    const int pidfd = openPidfd(child.pid);
    if (pidfd < 0) {
        // A start whose end cannot be reported is not a start.
        const int error = errno;
        killAndReap(child.pid);
        closeSessionFifo(plan.fifo);
        return failStart(startErrorOf(error));
    }
    // Out of the new program's way while it loads: our own work after a
    // start would otherwise share its CPU. Returns at once if it ends.
    pollfd loading{pidfd, POLLIN, 0};
    ::poll(&loading, 1, kStepAsideAfterStart);
    const auto happ = static_cast<HAPP>(child.pid);
    plan.record.happ = happ;
    addStartRecord(plan.record);
    watchSession(happ, child.pid, pidfd, plan.record.notify, std::move(plan.fifo));
    return happ;
}

BOOL WinSwitchToProgram(HSWITCH hsw) {
    // Whether the desktop honours activation requests from another program
    // is its own policy (focus-stealing prevention); a new window normally
    // comes to the front by itself. The request is recorded either way.
    StartRecord* record = findStartRecord(hsw);
    if (record == nullptr) {
        pm::core::setLastError(STARTERR_INVALID_PARAMETER);
        return FALSE;
    }
    ++record->switchRequests;
    return record->ended ? FALSE : TRUE;
}
