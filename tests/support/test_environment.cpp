// Linked into every test program: tests run headless, and nothing a test
// starts can power the machine off, however the program is started.
#include <cstdlib>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("TAVREL_SHUTDOWN_COMMAND", "/bin/true", 0);
        setenv("TAVREL_BIN_DIR", TAVREL_TEST_BIN_DIR, 0);
        setenv("TAVREL_SOURCE_DIR", TAVREL_TEST_SOURCE_DIR, 0);
    }
} environment;

} // namespace
