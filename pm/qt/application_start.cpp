#include "qt/application_start.h"

#include "pm/program.h"

#include <QApplication>
#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace pm::qt {

namespace {

// Qt's messages while the connection is made: shown afterwards when it
// works, dropped when it fails, since they then only repeat, less plainly,
// what the program says itself.
std::vector<std::string>& heldMessages() {
    static std::vector<std::string> held;
    return held;
}

std::string variableText(const char* name) {
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? std::string(name) + " is not set"
                           : std::string(name) + "=" + value.toStdString();
}

[[noreturn]] void noDisplay() {
    const std::string name = pm::programName().empty() ? "pm" : pm::programName();
    const std::string text = name + ": no display to open a window on (" + variableText("DISPLAY") +
                             ", " + variableText("WAYLAND_DISPLAY") +
                             ").\nStart it from a desktop session.\n";
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

void holdMessage(QtMsgType type, const QMessageLogContext& /*context*/, const QString& text) {
    if (type == QtFatalMsg) {
        noDisplay();
    }
    heldMessages().push_back(text.toStdString());
}

} // namespace

void startApplication(int& argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(holdMessage);
    new QApplication(argc, argv);
    qInstallMessageHandler(previous);
    for (const std::string& text : heldMessages()) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    heldMessages().clear();
}

} // namespace pm::qt
