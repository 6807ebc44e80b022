/*
 * Brings up a throwaway display for end-to-end tests, runs programs on it and plays the person at
 * the pointer and keyboard. The constructor starts Xvfb, and a headless weston besides when
 * TAVREL_E2E_DISPLAY is "wayland". Methods that work on both then branch on wayland(): the X side
 * runs tools such as xdotool and xwininfo through run(), the other sends one-line requests to a
 * module inside weston through ask(). The waits poll with waitUntil until a state is seen or the
 * limit passes. Programs from start() stay in children_ until waitExit() reaps them; the
 * destructor ends the rest before the display servers.
 */
#include "e2e/xvfb_session.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/input-event-codes.h>
#include <map>
#include <regex>
#include <signal.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace e2e {

namespace {

// Makes one literal shell word. Nothing can be escaped inside single quotes, so a quote in the
// text closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

// The name goes into the shell line unquoted, so pass plain program names only.
bool onPath(const char* program) {
    const std::string cmd = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// Waits up to `limit` for a child to end and reaps it: its exit status, or
// 128 + the signal that ended it, or -1 when it is no child of ours (any
// more); nullopt while it runs on.
std::optional<int> reap(pid_t pid, std::chrono::milliseconds limit) {
    std::optional<int> code;
    waitUntil(
        [&] {
            int status = 0;
            // WNOHANG returns 0 while the child still runs; code then stays empty and the polling
            // goes on.
            const pid_t r = waitpid(pid, &status, WNOHANG);
            if (r == pid) {
                // Exit status 3 gives 3; death by SIGTERM (15) gives 143, as a shell would report
                // it.
                code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            } else if (r < 0) {
                // A value here ends the wait at once, so asking about a child that was already
                // reaped does not use up the whole limit.
                code = -1;
            }
            return code.has_value();
        },
        limit);
    return code;
}

// Asks a process to end and reaps it. One still there ten seconds after
// SIGTERM is killed, and said so: a test's teardown must never wait for good
// on a process that hangs on its way out.
void endProcess(pid_t pid, const char* what) {
    using namespace std::chrono_literals;
    kill(pid, SIGTERM);
    // Any value will do, -1 included: the process is no longer ours to wait for.
    if (reap(pid, 10s)) {
        return;
    }
    std::fprintf(stderr, "%s (pid %d) did not end on SIGTERM within 10 s; killed\n", what,
                 static_cast<int>(pid));
    kill(pid, SIGKILL);
    if (!reap(pid, 10s)) {
        std::fprintf(stderr, "%s (pid %d) did not end on SIGKILL within 10 s; left\n", what,
                     static_cast<int>(pid));
    }
}

} // namespace

// Empty when the variable is unset, so paths built from it then start at the root directory.
std::string binDir() {
    const char* dir = std::getenv("TAVREL_BIN_DIR");
    return dir ? dir : "";
}

// The caller owns the new folder and has to remove it. An empty string means it could not be made.
std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrel-e2e-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, hence the writable buffer, which then
    // holds the result.
    if (!mkdtemp(pattern.data())) {
        return {};
    }
    return pattern;
}

// A missing tool or a failed start does not throw; the constructor returns early and display_
// stays empty.
XvfbSession::XvfbSession(int width, int height) {
    if (!onPath("Xvfb") || !onPath("xdotool")) {
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    screen_ = Geometry{0, 0, width, height};
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The child inherits this end of the pipe across exec under the same number, so the number can
    // be passed as an argument.
    const std::string fd = std::to_string(fds[1]);
    xvfb_ = fork();
    if (xvfb_ == 0) {
        close(fds[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        // -displayfd: the server picks a free display and tells us its number.
        // -noreset: by default the server starts over whenever its last client
        // leaves (each xdotool call is one), and a program connecting during
        // that restart is refused ("could not connect to display").
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        // Reached only when exec failed. _exit skips the exit handlers and the stdio buffers that
        // the fork copied from the test process.
        _exit(127);
    }
    // The parent has to drop its copy of the write end: while it is open, the read below would
    // never see end of file if Xvfb died without writing a number.
    close(fds[1]);
    std::string number;
    char c = 0;
    // Blocks until the server has written its number and a newline, or until it is gone, which
    // leaves number empty or cut short.
    while (read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        endProcess(xvfb_, "Xvfb");
        xvfb_ = -1;
        return;
    }
    display_ = ":" + number;
    const char* platform = std::getenv("TAVREL_E2E_DISPLAY");
    if (platform && std::string(platform) == "wayland") {
        startWeston();
    }
}

// Needs screen_, which the constructor sets first. When weston does not come up, weston_ is not
// positive and start() sends programs to Xvfb, which keeps running either way.
void XvfbSession::startWeston() {
    using namespace std::chrono_literals;
    if (!onPath("weston")) {
        return;
    }
    runtimeDir_ = makeTempDir(); // made private to us, as a runtime directory must be
    if (runtimeDir_.empty()) {
        return;
    }
    // The pixman renderer draws what a screenshot shows (the default one of
    // the headless backend draws nothing), and --debug lets the
    // screenshooter take it.
    std::vector<std::string> args{"weston",
                                  "--backend=headless-backend.so",
                                  "--socket=wayland-e2e",
                                  "--idle-time=0",
                                  "--use-pixman",
                                  "--debug",
                                  "--width=" + std::to_string(screen_.width),
                                  "--height=" + std::to_string(screen_.height)};
    const std::string module = binDir() + "/e2e_weston_input.so";
    // The module is optional: without it weston still starts, but the wait for its answer is
    // skipped and waylandInput_ is not set here.
    const bool withModule = std::filesystem::exists(module);
    if (withModule) {
        args.push_back("--modules=" + module);
    }
    weston_ = fork();
    if (weston_ == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        std::vector<char*> argv;
        for (std::string& a : args) {
            // These pointers lead into args, which therefore must stay alive and unchanged until
            // execvp.
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        execvp("weston", argv.data());
        _exit(127);
    }
    // The socket file appears once weston has set up its display; start() gives its name to
    // programs as WAYLAND_DISPLAY.
    if (!waitUntil([&] { return std::filesystem::exists(runtimeDir_ + "/wayland-e2e"); }, 10s)) {
        endProcess(weston_, "weston");
        weston_ = -1;
        return;
    }
    // The module, when weston has it, answers once weston runs its loop.
    const auto asked = std::chrono::steady_clock::now() + 10s;
    // Each failed attempt returns quickly, for instance while the socket is not there yet, so the
    // loop paces itself and gives up after ten seconds.
    while (withModule && !waylandInput_ && std::chrono::steady_clock::now() < asked) {
        waylandInput_ = ask("output").has_value();
        if (!waylandInput_) {
            std::this_thread::sleep_for(20ms);
        }
    }
}

// Makes one connection per request, which must be a single line without its newline. Nullopt means
// failure; an empty list means success with nothing to report, as for "motion". Callers that
// ignore the result still gain from the wait: the compositor has handled the event by the time
// this returns.
std::optional<std::vector<std::string>> XvfbSession::ask(const std::string& request) {
    const std::string path = runtimeDir_ + "/tavrel-e2e-input";
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The path must be shorter than sun_path, not merely as long: the zeroed byte after the copy
    // is its terminator.
    if (runtimeDir_.empty() || path.size() >= sizeof addr.sun_path) {
        return std::nullopt;
    }
    std::copy(path.begin(), path.end(), addr.sun_path);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return std::nullopt;
    }
    if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return std::nullopt;
    }
    const std::string line = request + "\n";
    if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        close(fd);
        return std::nullopt;
    }
    std::string answer;
    std::array<char, 512> buf{};
    for (;;) {
        // The module keeps the connection open after answering, so the end has to be read from the
        // text, or the next read would block. Asking for a newline before "ok" keeps a window
        // titled "Look" from passing for the last line.
        if (answer == "ok\n" || answer.ends_with("\nok\n") || answer.starts_with("error")) {
            break;
        }
        const ssize_t n = read(fd, buf.data(), buf.size());
        if (n <= 0) {
            break;
        }
        answer.append(buf.data(), static_cast<std::size_t>(n));
    }
    close(fd);
    if (!answer.ends_with("ok\n")) {
        return std::nullopt;
    }
    // "0 0 800 600\nok\n" splits into two lines; dropping the last leaves the one line of data.
    std::vector<std::string> lines;
    std::istringstream in(answer);
    for (std::string l; std::getline(in, l);) {
        lines.push_back(l);
    }
    lines.pop_back(); // "ok"
    return lines;
}

// Keeps the module's order, topmost window first. A failed request looks the same as a desktop
// without windows: an empty list.
std::vector<XvfbSession::WaylandWindow> XvfbSession::waylandWindows() {
    std::vector<WaylandWindow> out;
    for (const std::string& line : ask("windows").value_or(std::vector<std::string>{})) {
        std::istringstream in(line);
        WaylandWindow w;
        in >> w.id >> w.geometry.x >> w.geometry.y >> w.geometry.width >> w.geometry.height;
        if (!in) {
            continue;
        }
        // The stream stops right after the height, so the rest of "0x5 10 20 300 200 Add Event" is
        // " Add Event". Only the separating blank is removed; a pop-up menu is left with an empty
        // title.
        std::getline(in, w.title);
        if (!w.title.empty() && w.title.front() == ' ') {
            w.title.erase(0, 1);
        }
        out.push_back(std::move(w));
    }
    return out;
}

// Returns once the move has been handled, on either display, so a button event sent next happens
// at the new place.
void XvfbSession::pointerTo(int x, int y) {
    if (wayland()) {
        ask("motion " + std::to_string(x) + " " + std::to_string(y));
        return;
    }
    // xdotool's --sync waits for the pointer to move, which it never does
    // when it is there already: the wait then runs out after 15 s.
    int atX = 0;
    int atY = 0;
    const std::string at = run("xdotool getmouselocation --shell");
    if (std::sscanf(at.c_str(), "X=%d\nY=%d", &atX, &atY) == 2 && atX == x && atY == y) {
        return;
    }
    run("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y));
}

// Press and release are separate calls so that drag() can move in between. Buttons have X numbers:
// 1 left, 2 middle, 3 right; on Wayland any other number counts as left.
void XvfbSession::button(int button, bool press) {
    if (wayland()) {
        const int code = button == 3 ? BTN_RIGHT : button == 2 ? BTN_MIDDLE : BTN_LEFT;
        ask("button " + std::to_string(code) + (press ? " press" : " release"));
        return;
    }
    run(std::string("xdotool ") + (press ? "mousedown " : "mouseup ") + std::to_string(button));
}

// Asks the compositor for the real output; without an answer it falls back to the size the session
// was created with.
Geometry XvfbSession::screen() {
    if (wayland()) {
        const auto lines = ask("output");
        Geometry g;
        if (lines && !lines->empty()) {
            std::istringstream(lines->front()) >> g.x >> g.y >> g.width >> g.height;
            return g;
        }
    }
    return screen_;
}

namespace {

// The evdev code of a key by its xdotool name, and whether Shift makes it;
// 0 for a name not known here.
std::pair<int, bool> evdevKey(const std::string& name) {
    static const std::map<std::string, int> named{
        {"Return", KEY_ENTER},
        {"Tab", KEY_TAB},
        {"Escape", KEY_ESC},
        {"space", KEY_SPACE},
        {"BackSpace", KEY_BACKSPACE},
        {"Delete", KEY_DELETE},
        {"Home", KEY_HOME},
        {"End", KEY_END},
        {"Up", KEY_UP},
        {"Down", KEY_DOWN},
        {"Left", KEY_LEFT},
        {"Right", KEY_RIGHT},
        {"Page_Up", KEY_PAGEUP},
        {"Page_Down", KEY_PAGEDOWN},
        {"Insert", KEY_INSERT},
        {"F1", KEY_F1},
        {"F2", KEY_F2},
        {"F3", KEY_F3},
        {"F4", KEY_F4},
        {"F5", KEY_F5},
        {"F10", KEY_F10},
        {"alt", KEY_LEFTALT},
        {"shift", KEY_LEFTSHIFT},
        {"ctrl", KEY_LEFTCTRL},
        {"super", KEY_LEFTMETA},
        {"minus", KEY_MINUS},
        {"period", KEY_DOT},
        {"slash", KEY_SLASH},
        {"comma", KEY_COMMA},
    };
    if (const auto it = named.find(name); it != named.end()) {
        // Named keys never ask for Shift; a caller spells it out, as in "shift+Tab".
        return {it->second, false};
    }
    if (name.size() != 1) {
        return {0, false};
    }
    // The rows of a US keyboard, from their first evdev codes.
    static const std::array<std::pair<const char*, int>, 4> rows{{
        {"1234567890", KEY_1},
        {"qwertyuiop", KEY_Q},
        {"asdfghjkl", KEY_A},
        {"zxcvbnm", KEY_Z},
    }};
    const char c = name[0];
    const bool upper = c >= 'A' && c <= 'Z';
    const char lower = upper ? static_cast<char>(c - 'A' + 'a') : c;
    for (const auto& [row, first] : rows) {
        // Evdev codes run on along a row, so the offset in the string is the offset of the code:
        // "e" is KEY_Q + 2, and "E" is the same with Shift. strchr also finds the terminator,
        // hence the test for a zero character.
        if (const char* at = std::strchr(row, lower); at && lower != '\0') {
            return {first + static_cast<int>(at - row), upper};
        }
    }
    return {0, false};
}

} // namespace

// Strokes are separated by blanks and the keys of one stroke by "+": "alt+d Return" is Alt with D,
// then Return.
void XvfbSession::waylandKeys(const std::string& keys) {
    std::istringstream in(keys);
    for (std::string stroke; in >> stroke;) {
        std::vector<int> held;
        std::istringstream parts(stroke);
        std::vector<std::string> names;
        for (std::string part; std::getline(parts, part, '+');) {
            names.push_back(part);
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto [code, shifted] = evdevKey(names[i]);
            if (code == 0) {
                std::fprintf(stderr, "no key named %s here\n", names[i].c_str());
                // Only the unknown key is left out; the rest of the stroke is still sent.
                continue;
            }
            if (shifted) {
                // Shift goes in just before its key: "alt+D" is pressed as Alt, Shift, D.
                held.push_back(KEY_LEFTSHIFT);
            }
            held.push_back(code);
        }
        for (int code : held) {
            ask("key " + std::to_string(code) + " press");
        }
        // Released in reverse order, so that modifiers outlast the key they modify.
        for (auto it = held.rbegin(); it != held.rend(); ++it) {
            ask("key " + std::to_string(*it) + " release");
        }
        // As xdotool does, a moment between strokes.
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
}

// The order matters: programs go first, while their display still answers, then weston, then the
// runtime folder holding its sockets, and Xvfb last. The window manager is among the children, so
// its configuration is no longer in use when it is removed.
XvfbSession::~XvfbSession() {
    for (const auto& [pid, program] : children_) {
        endProcess(pid, program.c_str());
    }
    if (weston_ > 0) {
        endProcess(weston_, "weston");
    }
    if (!runtimeDir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(runtimeDir_, ignored);
    }
    if (xvfb_ > 0) {
        endProcess(xvfb_, "Xvfb");
    }
    if (!wmConfig_.empty()) {
        std::filesystem::remove_all(wmConfig_);
    }
}

// The program must be given by path, since execv does not search PATH. The pid comes back before
// exec has been tried, so a failure shows only as an exit status: 126 when the folder cannot be
// entered, 127 when the program cannot be run.
pid_t XvfbSession::start(const std::string& program, const std::vector<std::string>& args,
                         const std::string& dir, const std::map<std::string, std::string>& env) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (!dir.empty() && chdir(dir.c_str()) != 0) {
            _exit(126);
        }
        if (weston_ > 0) {
            // Xvfb runs here as well; without DISPLAY a program cannot quietly fall back to it.
            unsetenv("DISPLAY");
            setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
            setenv("WAYLAND_DISPLAY", "wayland-e2e", 1);
            setenv("QT_QPA_PLATFORM", "wayland", 1);
        } else {
            setenv("DISPLAY", display_.c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
        }
        // Applied last, so a test can override the display settings above.
        for (const auto& [k, v] : env) {
            setenv(k.c_str(), v.c_str(), 1);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    children_.emplace(pid, program);
    return pid;
}

std::optional<int> XvfbSession::waitExit(pid_t pid, std::chrono::milliseconds limit) {
    const std::optional<int> code = reap(pid, limit);
    if (code) {
        // Once reaped, the pid may be given to another process; forgetting it keeps the destructor
        // from signalling a stranger.
        children_.erase(pid);
    }
    return code;
}

// Unlike endProcess, this never sends SIGKILL. On false the program stays in children_ for the
// destructor. True says only that it ended, not with which status.
bool XvfbSession::stop(pid_t pid, std::chrono::milliseconds limit) {
    kill(pid, SIGTERM);
    return waitExit(pid, limit).has_value();
}

// The command is shell text, so callers quote what needs it. Its exit status is dropped; a failed
// tool usually shows as empty output.
std::string XvfbSession::run(const std::string& command) {
    // The braces make the redirection cover each part of a pipeline, not only its last command.
    const std::string full = "export DISPLAY=" + display_ + "; { " + command + "; } 2>/dev/null";
    std::string out;
    if (FILE* p = popen(full.c_str(), "r")) {
        std::array<char, 512> buf{};
        while (fgets(buf.data(), buf.size(), p)) {
            out += buf.data();
        }
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) {
        out.pop_back();
    }
    return out;
}

// The title is a regular expression that must match the whole title, so characters such as "(" or
// "." have their special meaning. Of several matches the first listed is returned.
std::optional<std::string> XvfbSession::waitWindow(const std::string& title,
                                                   std::chrono::milliseconds limit) {
    if (wayland()) {
        const std::regex exact(title, std::regex::extended);
        std::optional<std::string> found;
        waitUntil(
            [&] {
                for (const WaylandWindow& w : waylandWindows()) {
                    if (std::regex_match(w.title, exact)) {
                        found = w.id;
                        return true;
                    }
                }
                return false;
            },
            limit);
        return found;
    }
    std::string ids;
    if (!waitUntil(
            [&] {
                ids = run("xdotool search --onlyvisible --name " + shellQuote("^" + title + "$"));
                return !ids.empty();
            },
            limit)) {
        return std::nullopt;
    }
    // With a single ID there is no newline, find gives npos and substr takes it all; "12\n34"
    // gives "12".
    return ids.substr(0, ids.find('\n'));
}

std::vector<std::string> XvfbSession::visibleWindows() {
    if (wayland()) {
        std::vector<std::string> out;
        for (const WaylandWindow& w : waylandWindows()) {
            out.push_back(w.id);
        }
        return out;
    }
    std::istringstream ids(run("xdotool search --onlyvisible --name '.*'"));
    std::vector<std::string> out;
    for (std::string id; std::getline(ids, id);) {
        if (!id.empty()) {
            out.push_back(id);
        }
    }
    return out;
}

// Waits for exactly this many windows, so it also serves to wait until surplus ones have closed.
// The IDs are those of the poll that matched.
std::optional<std::vector<std::string>>
XvfbSession::waitVisibleWindows(std::size_t count, std::chrono::milliseconds limit) {
    std::vector<std::string> ids;
    if (!waitUntil(
            [&] {
                ids = visibleWindows();
                return ids.size() == count;
            },
            limit)) {
        return std::nullopt;
    }
    return ids;
}

// A window counts as gone when it is hidden as well as when it is destroyed: xwininfo then reports
// another map state or prints nothing.
bool XvfbSession::waitGone(const std::string& windowId, std::chrono::milliseconds limit) {
    return waitUntil(
        [&] {
            const std::string state = wayland()
                                          ? (geometry(windowId) ? "IsViewable" : "")
                                          : run("xwininfo -id " + windowId + " | grep 'Map State'");
            return state.find("IsViewable") == std::string::npos;
        },
        limit);
}

std::optional<Geometry> XvfbSession::geometry(const std::string& windowId) {
    if (wayland()) {
        for (const WaylandWindow& w : waylandWindows()) {
            if (w.id == windowId) {
                return w.geometry;
            }
        }
        return std::nullopt;
    }
    std::istringstream in(run("xwininfo -id " + windowId));
    Geometry g;
    // Counts the values read. A window that no longer exists yields none, and fewer than four
    // gives nullopt rather than a half-filled geometry.
    int found = 0;
    std::string line;
    while (std::getline(in, line)) {
        auto value = [&](const char* key, int& out) {
            const auto pos = line.find(key);
            if (pos != std::string::npos) {
                out = std::atoi(line.c_str() + pos + std::string(key).size());
                ++found;
            }
        };
        value("Absolute upper-left X:", g.x);
        value("Absolute upper-left Y:", g.y);
        value("Width:", g.width);
        value("Height:", g.height);
    }
    if (found < 4) {
        return std::nullopt;
    }
    return g;
}

std::string XvfbSession::title(const std::string& windowId) {
    if (wayland()) {
        for (const WaylandWindow& w : waylandWindows()) {
            if (w.id == windowId) {
                return w.title;
            }
        }
        return {};
    }
    return run("xdotool getwindowname " + windowId);
}

// On X the focus is first forced to the window, and --sync waits until it is there. Use type() to
// test who has the keyboard.
void XvfbSession::key(const std::string& windowId, const std::string& keys) {
    if (wayland()) {
        // No client may take the keyboard there: the keys go to the window
        // the compositor gave it, which is the newest as a rule.
        waylandKeys(keys);
        return;
    }
    run("xdotool windowfocus --sync " + windowId);
    run("xdotool key --clearmodifiers " + keys);
}

bool XvfbSession::screenshot(const std::string& pngPath) {
    if (wayland()) {
        // weston-screenshooter writes a file of its own naming into the
        // folder it runs in.
        const std::string folder = makeTempDir();
        if (folder.empty()) {
            return false;
        }
        const std::string cmd = "cd " + shellQuote(folder) +
                                " && XDG_RUNTIME_DIR=" + shellQuote(runtimeDir_) +
                                " WAYLAND_DISPLAY=wayland-e2e weston-screenshooter >/dev/null 2>&1";
        bool taken = false;
        if (std::system(cmd.c_str()) == 0) {
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                std::error_code failed;
                // A rename fails when the target lies on another file system than the temporary
                // folder; copying then does the job.
                std::filesystem::rename(entry.path(), pngPath, failed);
                if (failed) {
                    std::filesystem::copy_file(entry.path(), pngPath,
                                               std::filesystem::copy_options::overwrite_existing,
                                               failed);
                }
                taken = !failed;
                break;
            }
        }
        std::filesystem::remove_all(folder);
        return taken;
    }
    run("import -window root " + shellQuote(pngPath));
    return std::filesystem::exists(pngPath);
}

// May be called repeatedly: once the window manager runs, later calls return at once.
bool XvfbSession::startWindowManager() {
    if (wmRunning_) {
        return true;
    }
    if (!available() || !onPath("openbox")) {
        return false;
    }
    // A configuration of our own: the one of the person running the tests
    // (or none at all) must not decide how windows are placed and focused.
    const std::string config = makeTempDir();
    if (config.empty()) {
        return false;
    }
    wmConfig_ = config;
    const std::string rc = config + "/rc.xml";
    std::ofstream(rc) << R"(<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <theme><titleLayout>NLIMC</titleLayout></theme>
</openbox_config>
)";
    // exec replaces the shell, so the recorded pid is openbox itself and gets the SIGTERM. The
    // shell is there to find openbox on the PATH.
    start("/bin/sh", {"-c", "exec openbox --sm-disable --config-file " + shellQuote(rc)}, config);
    wmRunning_ = waitUntil(
        [&] {
            // A window manager sets this property on the root window to announce itself, so its
            // presence means openbox has taken over.
            return run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") !=
                   std::string::npos;
        },
        std::chrono::seconds(20));
    return wmRunning_;
}

void XvfbSession::click(int x, int y, int button) {
    if (wayland()) {
        pointerTo(x, y);
        // this-> is needed because the parameter hides the method of the same name.
        this->button(button, true);
        this->button(button, false);
        return;
    }
    pointerTo(x, y);
    run("xdotool click " + std::to_string(button));
}

void XvfbSession::drag(int x0, int y0, int x1, int y1) {
    pointerTo(x0, y0);
    button(1, true);
    // A hand's pace: a press held a moment, then moves the window manager
    // sees one by one (a drag it follows, not a jump).
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i) {
        // Multiplying before dividing makes the last step land exactly on the target: from 100 to
        // 125 the first stop is 102 and the tenth 125, where steps of 25 / 10 would end at 120.
        pointerTo(x0 + (x1 - x0) * i / kSteps, y0 + (y1 - y0) * i / kSteps);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    button(1, false);
}

// Sends the keys to whichever window has the keyboard and leaves the focus alone, unlike key() on
// X.
void XvfbSession::type(const std::string& keys) {
    if (wayland()) {
        waylandKeys(keys);
        return;
    }
    run("xdotool key --clearmodifiers " + keys);
}

// Empty when no window has the keyboard or the request failed. The ID is written as waitWindow()
// writes it, so the two compare as strings.
std::string XvfbSession::focusedWindow() {
    if (wayland()) {
        const auto lines = ask("focus");
        return lines && !lines->empty() && lines->front() != "none" ? lines->front() : "";
    }
    return run("xdotool getwindowfocus");
}

std::string XvfbSession::property(const std::string& windowId, const std::string& name) {
    // "NAME(TYPE) = value", or "NAME(TYPE): value" for a window.
    const std::string line = run("xprop -id " + windowId + " " + shellQuote(name));
    // "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 5" gives "1, 1, 20, 5", and
    // "WM_TRANSIENT_FOR(WINDOW): window id # 0x40" gives "window id # 0x40". A property that is
    // not set has neither separator and gives an empty string.
    if (const auto eq = line.find(" = "); eq != std::string::npos) {
        return line.substr(eq + 3);
    }
    const auto colon = line.find("): ");
    return colon == std::string::npos ? std::string() : line.substr(colon + 3);
}

// The order is left, right, top, bottom, so element 2 is the height of the title bar side. atoi
// skips the blank after each comma. Without the property there are no items, hence nullopt.
std::optional<std::vector<int>> XvfbSession::frameExtents(const std::string& windowId) {
    std::istringstream in(property(windowId, "_NET_FRAME_EXTENTS"));
    std::vector<int> widths;
    for (std::string item; std::getline(in, item, ',');) {
        widths.push_back(std::atoi(item.c_str()));
    }
    if (widths.size() != 4) {
        return std::nullopt;
    }
    return widths;
}

// The area is relative to the window, not the screen. The result is a checksum, good only for
// comparing with another one.
std::string XvfbSession::pixels(const std::string& windowId, const Geometry& area) {
    return run("import -window " + windowId + " -crop " + std::to_string(area.width) + "x" +
               std::to_string(area.height) + "+" + std::to_string(area.x) + "+" +
               std::to_string(area.y) + " +repage ppm:- | md5sum");
}

namespace {

// The window's place and picture, in one word that changes when either does.
std::string look(XvfbSession& x, const std::string& windowId) {
    const auto g = x.geometry(windowId);
    if (!g) {
        return {};
    }
    return std::to_string(g->x) + "," + std::to_string(g->y) + " " +
           x.pixels(windowId, Geometry{0, 0, g->width, g->height});
}

} // namespace

bool XvfbSession::waitSettled(const std::string& windowId, std::chrono::milliseconds limit) {
    std::string last;
    return waitUntil(
        [&] {
            std::string now = look(*this, windowId);
            // An empty look means the window has no geometry, so a vanished window never counts as
            // settled. As last starts empty, at least two polls are needed.
            const bool same = !now.empty() && now == last;
            last = std::move(now);
            return same;
        },
        limit);
}

// `before` must come from pixels() on the same window and area, taken ahead of the action that
// redraws it.
bool XvfbSession::waitRedrawn(const std::string& windowId, const Geometry& area,
                              const std::string& before, std::chrono::milliseconds limit) {
    std::string last = before;
    bool changed = false;
    return waitUntil(
        [&] {
            std::string now = pixels(windowId, area);
            const bool same = now == last;
            // Stays true once set, so a picture that changes and then returns still counts: with
            // before A, the polls B, A, A succeed at the third. Without it, a first poll that
            // still shows A would pass at once.
            changed = changed || now != before;
            last = std::move(now);
            return changed && same;
        },
        limit);
}

} // namespace e2e
