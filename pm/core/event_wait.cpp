#include "core/event_wait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>

#include <memory>

namespace pm::core {

namespace {
unsigned long long g_waits = 0;

QTimer& deadlineTimer() {
    // One precise single-shot timer wakes the dispatcher at the next deadline;
    // a coarse timer could fire up to 5 % late and make the ticks drift.
    static QTimer* timer = [] {
        auto* t = new QTimer(QCoreApplication::instance());
        t->setSingleShot(true);
        t->setTimerType(Qt::PreciseTimer);
        return t;
    }();
    return *timer;
}
} // namespace

void ensureCoreApplication() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "pm";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

void waitForEvents(std::optional<Nanos> deadline) {
    QTimer& timer = deadlineTimer();
    if (deadline) {
        const Nanos left = *deadline - SteadyClock().now();
        if (left <= Nanos::zero()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            return;
        }
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left);
        timer.start(static_cast<int>(ms.count()));
    }
    ++g_waits;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    timer.stop();
}

void wakeEventLoop() {
    if (auto* d = QAbstractEventDispatcher::instance()) {
        d->wakeUp();
    }
}

unsigned long long waitCount() {
    return g_waits;
}

} // namespace pm::core
