// WinShutdownSystem: the system's power-off, or the command that stands in
// for it.

#include "pm/program.h"
#include "pm/shell.h"

#include "shell/argument_split.h"
#include "shell/process_spawn.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <cerrno>
#include <cstdlib>
#include <sys/wait.h>

namespace {

using namespace pm::shell;

// Runs the words of the shutdown command and waits for them; TRUE when
// the command ran and exited with status 0.
BOOL runShutdownCommand(const char* text) {
    const auto words = splitArguments(text);
    if (!words || words->empty()) {
        return FALSE;
    }
    const ProgramLookup found = findOnPath(words->front(), std::getenv("PATH"));
    if (found.error) {
        return FALSE;
    }
    SpawnSpec launch;
    launch.path = found.path;
    launch.argv = *words;
    launch.environment = sessionEnvironment(nullptr);
    const SpawnResult child = spawnProcess(launch);
    if (child.pid <= 0) {
        return FALSE;
    }
    int status = 0;
    pid_t rc = 0;
    while ((rc = ::waitpid(child.pid, &status, 0)) < 0 && errno == EINTR) {
    }
    return rc == child.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? TRUE : FALSE;
}

// logind's PowerOff, interactive so that polkit may ask the user.
BOOL askLogindToPowerOff() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PowerOff"));
    call << true;
    const QDBusMessage reply = QDBusConnection::systemBus().call(call);
    return reply.type() == QDBusMessage::ReplyMessage ? TRUE : FALSE;
}

} // namespace

BOOL WinShutdownSystem(HAB /*hab*/, HMQ /*hmq*/) {
    // A set variable, even an empty one, always wins: whoever set it does
    // not want this machine powered off. A program that has not named its
    // variables could not have set it, so it powers nothing off either.
    if (!pm::programIdentified()) {
        return FALSE;
    }
    if (const auto command = pm::programVariable("SHUTDOWN_COMMAND")) {
        return runShutdownCommand(command->c_str());
    }
    return askLogindToPowerOff();
}
