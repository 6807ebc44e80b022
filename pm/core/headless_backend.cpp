// The backend without a display: windows exist only in the core. Used by
// the core's own tests and by programs that show no window.
#include "core/backend.h"
#include "core/event_wait.h"

namespace pm::core {

namespace {
class HeadlessBackend final : public Backend {
  public:
    HeadlessBackend() { ensureCoreApplication(); }
    void wait(std::optional<Nanos> deadline) override { waitForEvents(deadline); }
    void wake() override { wakeEventLoop(); }
};
} // namespace

std::unique_ptr<Backend> makeHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

} // namespace pm::core
