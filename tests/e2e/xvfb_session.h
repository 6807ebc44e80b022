// A private X server for end-to-end tests: an Xvfb on a display number of
// its own, programs started on it, and the windows they map, found and
// driven with xdotool as a person would with mouse and keyboard.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class XvfbSession {
  public:
    // Starts Xvfb with a screen of the size given; available() tells if it ran.
    explicit XvfbSession(int width = 1024, int height = 768);
    ~XvfbSession();
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    bool available() const { return xvfb_ > 0; }
    const std::string& display() const { return display_; }

    // Starts a program on this display in `dir`, with extra environment.
    pid_t start(const std::string& program, const std::vector<std::string>& args,
                const std::string& dir, const std::map<std::string, std::string>& env = {});
    // Waits for the program's end: its exit status (128 + a signal that ended
    // it, -1 if it is no child of the session); nullopt when it did not end in time.
    std::optional<int> waitExit(pid_t pid, std::chrono::milliseconds limit);
    // Asks the program to end (SIGTERM) and waits for it; false if it did not.
    bool stop(pid_t pid, std::chrono::milliseconds limit);

    // The first visible window whose title matches the regular expression exactly.
    std::optional<std::string> waitWindow(const std::string& title,
                                          std::chrono::milliseconds limit);
    bool waitGone(const std::string& windowId, std::chrono::milliseconds limit);
    // The ids of the visible windows (a pop-up menu is one of its own).
    std::vector<std::string> visibleWindows();
    // Waits until exactly `count` windows are visible; the ids then, or nullopt.
    std::optional<std::vector<std::string>> waitVisibleWindows(std::size_t count,
                                                               std::chrono::milliseconds limit);
    std::optional<Geometry> geometry(const std::string& windowId);
    std::string title(const std::string& windowId);
    // Gives the window the keyboard and types the keys (xdotool key names).
    void key(const std::string& windowId, const std::string& keys);
    // A PNG screenshot of the whole screen.
    bool screenshot(const std::string& pngPath);

    // Runs a command on this display and returns what it printed.
    std::string run(const std::string& command);

    // With TAVREL_E2E_DISPLAY=wayland the programs started run on a
    // headless Wayland compositor (weston) of the session's own instead,
    // through Qt's wayland platform; xdotool sees none of their windows.
    bool wayland() const { return weston_ > 0; }

  private:
    void startWeston();

    pid_t xvfb_ = -1;
    pid_t weston_ = -1;
    std::string runtimeDir_;
    std::string display_;
    std::map<pid_t, std::string> children_; // and the program each runs
};

// The directory of the built programs (set by the test runner).
std::string binDir();
// A fresh, empty directory for one test.
std::string makeTempDir();

} // namespace e2e
