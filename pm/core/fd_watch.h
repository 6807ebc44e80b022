// Lets parts of the layer wake the message loop when a file descriptor
// becomes readable (a child's pidfd, for instance). The callback runs on the
// loop's thread while the loop waits, never inside a window procedure, and
// typically posts a message; it may unwatch its own descriptor.
#pragma once

#include <functional>

namespace pm::core {

using FdCallback = std::function<void()>;

// Requires WinInitialize to have run. Watching the same fd again replaces the callback.
void watchFd(int fd, FdCallback onReadable);
void unwatchFd(int fd);

} // namespace pm::core
