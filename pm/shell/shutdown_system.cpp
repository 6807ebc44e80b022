// WinShutdownSystem: the system's power-off, or the command that stands in
// for it.

#include "pm/program.h"
#include "pm/shell.h"

#include "shell/stand_in_command.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace {

using namespace pm::shell;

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
        return runStandInCommand(command->c_str()) ? TRUE : FALSE;
    }
    return askLogindToPowerOff();
}
