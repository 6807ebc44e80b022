// Linked into every test program: tests run headless, and nothing a test
// starts can power the machine off or restart it, however the program is
// started. A test
// program built with TAVREL_TEST_QT_DISPLAY shows its windows on Qt's
// (offscreen) display, as the program does; the others run without one.
#ifdef TAVREL_TEST_QT_DISPLAY
#include "pm/display.h"
#endif

#include "pm/program.h"

#include <cstdlib>
#include <filesystem>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("TAVREL_SHUTDOWN_COMMAND", "/bin/true", 0);
        setenv("TAVREL_REBOOT_COMMAND", "/bin/true", 0);
        // No test reaches the machine's own logind: a test that wants one
        // starts a stand-in on a private bus and names it here.
        setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/tavrel-test-no-system-bus", 1);
        setenv("TAVREL_BIN_DIR", TAVREL_TEST_BIN_DIR, 0);
        setenv("TAVREL_SOURCE_DIR", TAVREL_TEST_SOURCE_DIR, 0);
        // Run records, the data folder and the autostart entries go to
        // folders of the tests', never the user's; a test that looks at one
        // names its own.
        const std::filesystem::path tmp = std::filesystem::temp_directory_path();
        setenv("XDG_STATE_HOME", (tmp / "tavrel-test-state").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (tmp / "tavrel-test-config").c_str(), 1);
        setenv("XDG_DATA_HOME", (tmp / "tavrel-test-data").c_str(), 1);
        pm::setProgramIdentity("tavrel", "TAVREL_");
#ifdef TAVREL_TEST_QT_DISPLAY
        pm::useQtDisplay();
#endif
    }
} environment;

} // namespace
