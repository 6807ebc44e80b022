#include "core/event_wait.h"

#include "core/state.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace pm::core {

// Wakes the dispatcher at the next deadline. A timerfd on the monotonic
// clock, armed with the absolute deadline, fires within microseconds of it;
// Qt's own timers round to milliseconds and would make every tick late.
class DeadlineWaker {
  public:
    DeadlineWaker() : fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read);
        QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] {
            std::uint64_t expirations = 0;
            (void)!read(fd_, &expirations, sizeof(expirations));
        });
    }
    void arm(Nanos deadline) { set(deadline, TFD_TIMER_ABSTIME); }
    void disarm() { set(Nanos::zero(), 0); }

  private:
    void set(Nanos when, int flags) {
        itimerspec value{};
        value.it_value.tv_sec = static_cast<time_t>(when.count() / 1'000'000'000);
        value.it_value.tv_nsec = static_cast<long>(when.count() % 1'000'000'000);
        timerfd_settime(fd_, flags, &value, nullptr);
    }
    int fd_;
    QSocketNotifier* notifier_; // lives as long as the process
};

namespace {
DeadlineWaker& waker() {
    DeadlineWaker*& w = state().deadlineWaker;
    if (!w) {
        w = new DeadlineWaker;
    }
    return *w;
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
    if (deadline) {
        // The steady clock is the monotonic clock the timerfd runs on.
        if (*deadline <= SteadyClock().now()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            return;
        }
        waker().arm(*deadline);
    } else {
        waker().disarm();
    }
    ++state().waits;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void wakeEventLoop() {
    if (auto* d = QAbstractEventDispatcher::instance()) {
        d->wakeUp();
    }
}

unsigned long long waitCount() {
    return state().waits;
}

} // namespace pm::core
