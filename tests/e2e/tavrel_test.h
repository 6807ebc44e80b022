// What every end-to-end test of Tavrel starts from: a private X server, an
// empty directory of its own for the program's files (removed afterwards),
// and Tavrel started there with a harmless shutdown command.
#pragma once

#include "e2e/xvfb_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

class TavrelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!x.available()) {
            GTEST_SKIP() << "Xvfb and xdotool are needed for end-to-end tests";
        }
        const char* platform = std::getenv("TAVREL_E2E_DISPLAY");
        ASSERT_TRUE(!platform || std::string(platform) != "wayland" || x.wayland())
            << "weston (headless) did not start";
        // A person's desktop has a window manager: the windows are framed,
        // placed and focused by it, as they will be for the user. On Wayland
        // the compositor is that manager.
        if (!x.wayland() && !x.startWindowManager()) {
            GTEST_SKIP() << "openbox is needed for end-to-end tests";
        }
        dir = makeTempDir();
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        if (!dir.empty()) {
            std::filesystem::remove_all(dir);
        }
    }

    pid_t startTavrel(const std::vector<std::string>& args,
                      std::map<std::string, std::string> env = {}) {
        env.emplace("TAVREL_SHUTDOWN_COMMAND", "/bin/true"); // unless the test records it
        return x.start(binDir() + "/tavrel", args, dir.string(), env);
    }

    // Starts Tavrel and opens the STARTUP list editor from its main panel
    // with Alt+U, as a person does; the editor's window, if it appeared.
    std::optional<std::string> openStartupEditor() {
        using namespace std::chrono_literals;
        startTavrel({});
        const auto panel = x.waitWindow("Tavrel", 20s);
        EXPECT_TRUE(panel) << "the main panel did not appear";
        if (!panel) {
            return std::nullopt;
        }
        x.key(*panel, "alt+u");
        auto editor = x.waitWindow("Manage STARTUP Events", 20s);
        EXPECT_TRUE(editor) << "Alt+U did not open the STARTUP list editor";
        return editor;
    }

    // With TAVREL_SCREENSHOT_DIR set, keeps a picture of the windows there,
    // cut to the smallest rectangle holding them all (the pictures of the
    // documentation are made this way).
    void keepPicture(const std::vector<std::string>& windowIds, const std::string& name) {
        const char* shots = std::getenv("TAVREL_SCREENSHOT_DIR");
        if (!shots || windowIds.empty()) {
            return;
        }
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        for (const std::string& id : windowIds) {
            const auto g = x.geometry(id);
            if (!g) {
                return;
            }
            left = std::min(left, g->x);
            top = std::min(top, g->y);
            right = std::max(right, g->x + g->width);
            bottom = std::max(bottom, g->y + g->height);
        }
        if (!x.screenshot((dir / "screen.png").string())) {
            return;
        }
        const std::string crop = std::to_string(right - left + 16) + "x" +
                                 std::to_string(bottom - top + 16) + "+" +
                                 std::to_string(left - 8) + "+" + std::to_string(top - 8);
        x.run("convert '" + (dir / "screen.png").string() + "' -crop " + crop + " +repage '" +
              shots + "/" + name + "'");
    }
    void keepPicture(const std::string& windowId, const std::string& name) {
        keepPicture(std::vector<std::string>{windowId}, name);
    }
    XvfbSession x;
    std::filesystem::path dir;
};

} // namespace e2e
