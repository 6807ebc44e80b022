#include "core/fd_watch.h"

#include "core/event_wait.h"
#include "core/state.h"

#include <QSocketNotifier>

#include <map>
#include <memory>

namespace pm::core {

void FdNotifierDeleter::operator()(QSocketNotifier* notifier) const {
    delete notifier;
}

namespace {
std::map<int, FdNotifier>& notifiers() {
    return state().fdWatches;
}
} // namespace

void watchFd(int fd, FdCallback onReadable) {
    ensureCoreApplication();
    FdNotifier notifier(new QSocketNotifier(fd, QSocketNotifier::Read));
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                     [fd, cb = std::move(onReadable)] {
                         // The callback may unwatch (and so delete) this notifier:
                         // keep the callable alive on the stack while it runs.
                         FdCallback keep = cb;
                         keep();
                         (void)fd;
                     });
    notifiers()[fd] = std::move(notifier);
}

void unwatchFd(int fd) {
    auto& m = notifiers();
    auto it = m.find(fd);
    if (it == m.end()) {
        return;
    }
    it->second->setEnabled(false);
    // Deleting the notifier from inside its own signal is not safe; let Qt do it.
    it->second.release()->deleteLater();
    m.erase(it);
}

} // namespace pm::core
