/*
 * Splits the text into words, finds the first on PATH, spawns it with the session environment and
 * blocks until it ends; a failure at any step returns false.
 */
#include "shell/stand_in_command.h"

#include "shell/argument_split.h"
#include "shell/process_spawn.h"

#include <cerrno>
#include <cstdlib>
#include <sys/wait.h>

namespace pm::shell {

bool runStandInCommand(const char* text) {
    const auto words = splitArguments(text);
    if (!words || words->empty()) {
        return false;
    }
    const ProgramLookup found = findOnPath(words->front(), std::getenv("PATH"));
    if (found.error) {
        return false;
    }
    SpawnSpec launch;
    launch.path = found.path;
    launch.argv = *words;
    launch.environment = sessionEnvironment(nullptr);
    const SpawnResult child = spawnProcess(launch);
    if (child.pid <= 0) {
        return false;
    }
    int status = 0;
    pid_t rc = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR repeats it; any other
    // error leaves rc at -1 and the result false.
    while ((rc = ::waitpid(child.pid, &status, 0)) < 0 && errno == EINTR) {
    }
    return rc == child.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace pm::shell
