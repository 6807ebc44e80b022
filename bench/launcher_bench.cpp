// The program starter against the clock: how soon a started program runs,
// and how soon its end reaches the notification window.
//
// Each round starts engine_stamp (built beside this benchmark: plain C, the C
// library only) as a PM session with WinStartApp. engine_stamp reads the
// real-time clock first thing in main and appends it to a log; the moment
// from just before WinStartApp to that reading is the start latency (it takes
// in the dynamic loader, as every real program's start does). After the
// reading the stamp only writes its log and exits, so the same reading also
// stands, a little early, for its end: the moment from it to the window
// procedure receiving WM_APPTERMINATENOTIFY is an upper bound of the end
// latency (it includes the stamp's file writes and its exit). The loop is
// the layer's real one, WinGetMsg blocking, no test driver.
//
// Between the rounds the same program is started with a bare posix_spawn,
// same arguments and environment, and waited for: the least a start costs
// on this machine, the floor the WinStartApp figure is read against.
#include "pm/display.h"
#include "pm/shell.h"
#include "pm/win.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

double RealNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

HAPP g_ended = 0;
double g_endSeen = 0;
PFNWP g_staticProc = nullptr;

MRESULT EndRecorder(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_APPTERMINATENOTIFY) {
        g_endSeen = RealNow();
        g_ended = LONGFROMMP(mp1);
        return nullptr;
    }
    return g_staticProc(hwnd, msg, mp1, mp2);
}

std::string BenchDir() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string self = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
    return self.substr(0, self.rfind('/'));
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Starts `stamp` as plainly as Linux allows and waits for its end; the
// moment just before the call, or 0 when it could not start.
double BareStart(const std::string& stamp, const std::string& index, const std::string& log) {
    char* argv[] = {const_cast<char*>(stamp.c_str()), const_cast<char*>(index.c_str()),
                    const_cast<char*>(log.c_str()), nullptr};
    pid_t pid = 0;
    const double before = RealNow();
    if (posix_spawn(&pid, stamp.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return 0;
    }
    waitpid(pid, nullptr, 0);
    return before;
}

double Percentile90(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() * 9 / 10];
}

} // namespace

int main() {
    pm::useQtDisplay();
    const std::string stamp = BenchDir() + "/engine_stamp";
    if (::access(stamp.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "launcher_bench: %s is missing (build target engine_stamp)\n",
                     stamp.c_str());
        return 1;
    }
    char dirTemplate[] = "/tmp/tavrel-launcher-bench-XXXXXX";
    if (::mkdtemp(dirTemplate) == nullptr) {
        return 1;
    }
    const std::string log = std::string(dirTemplate) + "/stamps.log";

    const HAB hab = WinInitialize(0);
    WinCreateMsgQueue(hab, 0);
    const HWND hwnd = WinCreateWindow(HWND_OBJECT, WC_STATIC, "", 0, 0, 0, 0, 0, NULLHANDLE,
                                      HWND_TOP, 0, nullptr, nullptr);
    g_staticProc = WinSubclassWindow(hwnd, EndRecorder);

    constexpr int kWarmUp = 5;
    constexpr int kRounds = 200;
    std::map<int, double> startCalled;
    std::map<int, double> endSeen;
    std::map<int, double> bareCalled;
    std::vector<double> callMs;
    // The bare starts are numbered after every round of WinStartApp.
    constexpr int kBare = kWarmUp + kRounds;
    for (int i = 0; i < kWarmUp + kRounds; ++i) {
        const std::string params = std::to_string(i) + " " + log;
        PROGDETAILS d{};
        d.Length = sizeof(PROGDETAILS);
        d.progt.progc = PROG_PM;
        d.pszTitle = const_cast<PSZ>("stamp");
        d.pszExecutable = const_cast<PSZ>(stamp.c_str());
        d.pszParameters = const_cast<PSZ>(params.c_str());
        d.pszEnvironment = const_cast<PSZ>("");
        d.swpInitial.fl = SWP_ACTIVATE;
        d.swpInitial.hwnd = hwnd;
        g_ended = 0;
        const double before = RealNow();
        const HAPP happ = WinStartApp(hwnd, &d, nullptr, nullptr, SAF_INSTALLEDCMDLINE);
        const double after = RealNow();
        if (happ == 0) {
            std::fprintf(stderr, "launcher_bench: start failed, error 0x%08x\n",
                         WinGetLastError(hab));
            return 1;
        }
        QMSG qmsg{};
        while (g_ended != happ && WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
            WinDispatchMsg(hab, &qmsg);
        }
        if (i >= kWarmUp) {
            startCalled[i] = before;
            endSeen[i] = g_endSeen;
            callMs.push_back((after - before) * 1e3);
        }
        const double bare = BareStart(stamp, std::to_string(kBare + i), log);
        if (bare == 0) {
            std::fprintf(stderr, "launcher_bench: the bare start failed\n");
            return 1;
        }
        if (i >= kWarmUp) {
            bareCalled[kBare + i] = bare;
        }
    }

    std::vector<double> startMs;
    std::vector<double> endMs;
    std::vector<double> bareMs;
    std::ifstream in(log);
    int n = 0;
    double stamped = 0;
    while (in >> n >> stamped) {
        if (startCalled.count(n)) {
            startMs.push_back((stamped - startCalled[n]) * 1e3);
            endMs.push_back((endSeen[n] - stamped) * 1e3);
        } else if (bareCalled.count(n)) {
            bareMs.push_back((stamped - bareCalled[n]) * 1e3);
        }
    }
    std::remove(log.c_str());
    ::rmdir(dirTemplate);

    std::printf("WinStartApp to the program's main, PM session (median of %zu)\t%.3f\tms\t< 2\n",
                startMs.size(), Median(startMs));
    std::printf("WinStartApp to the program's main, PM session (90th percentile)\t%.3f\tms\t-\n",
                Percentile90(startMs));
    std::printf("bare posix_spawn to the program's main, same program (median of %zu)\t%.3f\tms"
                "\t-\n",
                bareMs.size(), Median(bareMs));
    std::printf("WinStartApp to main against a bare posix_spawn to main, median ratio\t%.2f\tratio"
                "\t<= 1.1\n",
                Median(startMs) / Median(bareMs));
    std::printf("WinStartApp call itself (median of %zu)\t%.3f\tms\t-\n", callMs.size(),
                Median(callMs));
    std::printf("program end to WM_APPTERMINATENOTIFY in the window procedure (median of "
                "%zu)\t%.3f\tms\t< 2\n",
                endMs.size(), Median(endMs));
    std::printf("program end to WM_APPTERMINATENOTIFY (90th percentile)\t%.3f\tms\t-\n",
                Percentile90(endMs));
    return 0;
}
