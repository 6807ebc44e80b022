// The one shutdown inhibitor a program may hold: its lock's descriptor.
#include "pm/system.h"

#include "shell/logind.h"

#include <unistd.h>

namespace pm {
namespace {

int& lockDescriptor() {
    static int fd = -1;
    return fd;
}

} // namespace

bool holdShutdownInhibitor(const std::string& who, const std::string& why) {
    // A second call keeps the first lock; its own who and why are ignored.
    if (lockDescriptor() >= 0) {
        return true;
    }
    shell::Logind logind;
    if (!logind.reachable()) {
        return false;
    }
    std::string error;
    // A negative result counts as not held, so a later call tries again.
    lockDescriptor() = logind.inhibit("shutdown:sleep", who, why, "block", error);
    return lockDescriptor() >= 0;
}

void releaseShutdownInhibitor() {
    if (lockDescriptor() >= 0) {
        ::close(lockDescriptor());
        // Without this reset a second release would close a number that may by then belong to
        // another descriptor.
        lockDescriptor() = -1;
    }
}

bool shutdownInhibitorHeld() {
    return lockDescriptor() >= 0;
}

} // namespace pm
