// Start-up time and memory of the main panel against a minimal Qt Widgets
// dialog, on the X server of $DISPLAY. Start-up time runs from the fork to
// the MapNotify of the program's first top-level window, watched on the root
// window, so neither program is asked anything and both pay the same.
// Memory is the peak resident set (VmHWM) once the window is up and idle.
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// startupMs is written only when a window was mapped, so both values count only if sample returned
// true.
struct Sample {
    double startupMs;
    long peakKb;
};

// Skips the six characters of the label; atol then passes over the blanks and stops before the
// unit. Gives -1 when the process or the line is not there.
long peakKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return -1;
}

bool sample(Display* dpy, const std::string& program, const std::string& dir, Sample& out) {
    XSync(dpy, True); // drop stale events
    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) {
            _exit(126);
        }
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    bool mapped = false;
    const int fd = ConnectionNumber(dpy);
    while (!mapped && Clock::now() - t0 < std::chrono::seconds(20)) {
        // Events that Xlib has already read sit in its own queue, where select cannot see them.
        // They must be drained before the wait below.
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            // Windows that bypass the window manager, such as tooltips and menus, do not count as
            // the program's window.
            if (e.type == MapNotify && !e.xmap.override_redirect) {
                out.startupMs =
                    std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                mapped = true;
                break;
            }
        }
        if (!mapped) {
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd, &set);
            // Wakes at least every 100 ms, so that the 20 second limit holds even if no event
            // comes. The value is set afresh on each pass because select may change it.
            timeval tv{0, 100000};
            select(fd + 1, &set, nullptr, nullptr, &tv);
        }
    }
    // Gives the program time to finish drawing and go idle. The memory must be read before the
    // kill, as the figure goes with the process.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    out.peakKb = peakKb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return mapped && out.peakKb > 0;
}

// Works on a copy, so the caller's order stays. For an even count it takes the upper middle value:
// 1, 2, 3, 4 gives 3.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string benchDir = argc > 1 ? argv[1] : ".";
    const std::string binDir = argc > 2 ? argv[2] : "../bin";
    const int runs = argc > 3 ? std::atoi(argv[3]) : 15;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "startup: no X display\n");
        return 1;
    }
    // Asks for the maps of the root's direct children, whoever owns them. Nothing else should open
    // a window on this display during the runs, as it would be timed instead.
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    char dirTemplate[] = "/tmp/tavrel-bench-XXXXXX";
    const std::string dir = mkdtemp(dirTemplate);
    // Must be set before the first fork, since each child gets a copy of the environment as it is
    // then.
    setenv("TAVREL_SHUTDOWN_COMMAND", "/bin/true", 1);

    std::vector<double> minimalMs, tavrelMs, minimalKb, tavrelKb;
    for (int i = 0; i < runs; ++i) {
        // Alternate, so that drift of the machine touches both alike.
        Sample s{};
        // A failed sample is dropped for this program alone, so the two counts printed at the end
        // may differ.
        if (sample(dpy, benchDir + "/minimal_qt_dialog", dir, s)) {
            minimalMs.push_back(s.startupMs);
            minimalKb.push_back(static_cast<double>(s.peakKb));
        }
        if (sample(dpy, binDir + "/tavrel", dir, s)) {
            tavrelMs.push_back(s.startupMs);
            tavrelKb.push_back(static_cast<double>(s.peakKb));
        }
    }
    XCloseDisplay(dpy);
    // The ratios below divide by the minimal dialog's medians, which would be 0 for an empty set.
    // The memory vectors grow together with the time vectors, so this test covers them too.
    if (minimalMs.empty() || tavrelMs.empty()) {
        std::fprintf(stderr, "startup: no window was mapped\n");
        return 1;
    }
    const double mMs = median(minimalMs), tMs = median(tavrelMs);
    const double mKb = median(minimalKb), tKb = median(tavrelKb);
    std::printf("start-up to window mapped, tavrel (median of %zu)\t%.1f\tms\t-\n", tavrelMs.size(),
                tMs);
    std::printf("start-up to window mapped, minimal Qt dialog (median of %zu)\t%.1f\tms\t-\n",
                minimalMs.size(), mMs);
    std::printf("start-up ratio tavrel / minimal Qt dialog\t%.2f\tratio\t<= 1.15\n", tMs / mMs);
    std::printf("peak RSS idle main panel, tavrel\t%.0f\tKiB\t-\n", tKb);
    std::printf("peak RSS idle, minimal Qt dialog\t%.0f\tKiB\t-\n", mKb);
    std::printf("peak RSS ratio tavrel / minimal Qt dialog\t%.2f\tratio\t<= 1.1\n", tKb / mKb);
    std::error_code ignored;
    // With an error code given, a folder that cannot be removed does not throw away the results by
    // an exception.
    std::filesystem::remove_all(dir, ignored);
    return 0;
}
