// Waiting on Qt's event dispatcher with an absolute deadline: shared by the
// backend without display and the Qt display backend.
#pragma once

#include "core/clock.h"

#include <optional>

namespace pm::core {

// Creates the QCoreApplication when no application object exists yet.
void ensureCoreApplication();
// Processes Qt events, blocking until at least one arrives or the deadline
// (steady clock) is near. The last stretch before a deadline is waited out
// here, so a caller that looks again after its wait finds the deadline come.
void waitForEvents(std::optional<Nanos> deadline);
void wakeEventLoop();
// Wakeups of the loop since the process began: for benchmarks of idle cost.
unsigned long long waitCount();

} // namespace pm::core
