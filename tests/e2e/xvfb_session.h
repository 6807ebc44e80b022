// A private X server for end-to-end tests: an Xvfb on a display number of
// its own, programs started on it, and the windows they map, found and
// driven with xdotool as a person would with mouse and keyboard.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace e2e {

// Every wait of the tests: looks at `holds` until it is true, or gives up
// once `limit` has passed; whether it came true. The limit is generous, a
// safety net for a loaded machine, never the measure of what is tested.
template <typename Condition> bool waitUntil(Condition holds, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!holds()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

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
    // Starts the window manager (openbox) on this display, once, and waits
    // until it manages windows; false when it is not installed or did not
    // come up.
    bool startWindowManager();
    // The pointer, as a hand moves it: to (x, y) on the screen, then a click
    // of `button` there.
    void click(int x, int y, int button = 1);
    // Presses button 1 at (x0, y0), moves to (x1, y1) in steps, lets go.
    void drag(int x0, int y0, int x1, int y1);
    // Types the keys (xdotool key names) into whatever window has the
    // keyboard now, without choosing one first.
    void type(const std::string& keys);
    // The window that has the keyboard (its id as xdotool gives it).
    std::string focusedWindow();
    // What the window manager put around a window: left, right, top and
    // bottom widths of its frame; nullopt when it put none.
    std::optional<std::vector<int>> frameExtents(const std::string& windowId);
    // A window property as xprop prints it (the text after "=" or ":"), or
    // empty when the window has none.
    std::string property(const std::string& windowId, const std::string& name);
    // A fingerprint of the pixels of a rectangle inside a window.
    std::string pixels(const std::string& windowId, const Geometry& area);
    // Waits until the window's place and picture look the same twice
    // running: placed by the window manager and drawn.
    bool waitSettled(const std::string& windowId, std::chrono::milliseconds limit);
    // Waits until the pixels of `area` (inside the window) differ from
    // `before` and then look the same twice running: what changed is drawn.
    bool waitRedrawn(const std::string& windowId, const Geometry& area, const std::string& before,
                     std::chrono::milliseconds limit);

    // A PNG screenshot of the whole screen.
    bool screenshot(const std::string& pngPath);

    // Runs a command on this display and returns what it printed.
    std::string run(const std::string& command);

    // With TAVREL_E2E_DISPLAY=wayland the programs started run on a
    // headless Wayland compositor (weston) of the session's own instead,
    // through Qt's wayland platform; xdotool sees none of their windows.
    // There the tests' weston module (e2e_weston_input.so beside the
    // programs) is the mouse and the keyboard, and tells where the
    // compositor put the windows: the window lookups, the pointer, the
    // keys and the screenshot above work on it as they do on X, the
    // window ids being the compositor's. run() and the xdotool commands
    // given to it reach the X server only.
    bool wayland() const { return weston_ > 0; }
    // Whether the compositor has the tests' pointer and keyboard.
    bool waylandInput() const { return wayland() && waylandInput_; }

    // The pointer moved to (x, y) on the screen in one go, and a button
    // (1 left, 2 middle, 3 right) pressed or let go where it is.
    void pointerTo(int x, int y);
    void button(int button, bool press);
    // The screen (the compositor's first output, or the X screen).
    Geometry screen();

  private:
    void startWeston();
    // A request to the tests' weston module: the lines of its answer, or
    // nullopt when it failed.
    std::optional<std::vector<std::string>> ask(const std::string& request);
    struct WaylandWindow {
        std::string id;
        Geometry geometry;
        std::string title;
    };
    std::vector<WaylandWindow> waylandWindows();
    void waylandKeys(const std::string& keys);

    pid_t xvfb_ = -1;
    pid_t weston_ = -1;
    std::string runtimeDir_;
    bool waylandInput_ = false;
    Geometry screen_;
    std::string display_;
    std::map<pid_t, std::string> children_; // and the program each runs
    std::string wmConfig_;                  // the window manager's folder, if one runs
    bool wmRunning_ = false;
};

// The directory of the built programs (set by the test runner).
std::string binDir();
// A fresh, empty directory for one test.
std::string makeTempDir();

} // namespace e2e
