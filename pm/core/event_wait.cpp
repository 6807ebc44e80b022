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
// Coming back out of Qt's event loop costs a thread more than waking from a
// plain wait on a timer: 0.25 to 0.35 ms on a small virtual machine, against
// 0.12 ms for a read of the timerfd. A deadline's message (a program's start
// on its second) would be late by that every time; the waker fires this much
// early instead, and the loop's own cost is spent before the deadline rather
// than after it. The rest is waited out without sleeping again, so a timer
// still costs one wakeup, and at most this long on the CPU, per deadline.
constexpr Nanos kDeadlineLead = std::chrono::microseconds(400);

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
        const Nanos now = SteadyClock().now();
        if (*deadline <= now) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            return;
        }
        if (*deadline - now <= kDeadlineLead) {
            // Woken ahead of the deadline: what is left is shorter than
            // another sleep and wakeup would be late, so it is waited out
            // on the clock, and the message goes out on its time.
            while (SteadyClock().now() < *deadline) {
            }
            return;
        }
        waker().arm(*deadline - kDeadlineLead);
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
