// What recording a run costs. Two measures, each taken with and without the
// recording, in alternating rounds so that the machine's drift weighs on both:
//
// 1. The start path: from just before WinStartApp to engine_stamp's first
//    reading of the clock in its main, with the child's output captured (a
//    journal stream where there is a journal, else a file made afresh) and
//    without any capture.
// 2. A whole ten-event STARTUP run through the program's entry point, each
//    event waiting for the end of the one before: the run's real time and
//    the process's CPU time with the test clock standing in for the ticks,
//    so that what is measured is the run's own work (ten starts, ten ends,
//    the panel, and the record and its files) and not its ten seconds of
//    waiting.
#include "engine/run_record.h"
#include "engine/run_state.h"
#include "events/event_data.h"
#include "events/event_record.h"
#include "launcher/launcher.h"
#include "pm/display.h"
#include "pm/program.h"
#include "pm/run_log.h"
#include "pm/shell.h"
#include "pm/testing/driver.h"
#include "pm/win.h"
#include "resources/resources.h"
#include "shell/app_state.h"
#include "shell/run_mode.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

double RealNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double CpuNow() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::string BenchDir() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string self = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
    return self.substr(0, self.rfind('/'));
}

HAPP g_ended = 0;
PFNWP g_staticProc = nullptr;

MRESULT EndRecorder(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_APPTERMINATENOTIFY) {
        g_ended = LONGFROMMP(mp1);
        return nullptr;
    }
    return g_staticProc(hwnd, msg, mp1, mp2);
}

// Start latencies in ms, by round: with capture in the odd rounds.
void MeasureStarts(const std::string& stamp, const std::string& dir, std::vector<double>& plain,
                   std::vector<double>& captured) {
    const std::string log = dir + "/stamps.log";
    const HAB hab = WinInitialize(0);
    const HMQ hmq = WinCreateMsgQueue(hab, 0);
    const HWND hwnd = WinCreateWindow(HWND_OBJECT, WC_STATIC, "", 0, 0, 0, 0, 0, NULLHANDLE,
                                      HWND_TOP, 0, nullptr, nullptr);
    g_staticProc = WinSubclassWindow(hwnd, EndRecorder);
    constexpr int kWarmUp = 6;
    constexpr int kRounds = 300;
    std::map<int, double> called;
    for (int i = 0; i < kWarmUp + kRounds; ++i) {
        const bool capture = i % 2 == 1;
        if (capture) {
            pm::setOutputCapture("stamp", dir + "/STARTUP." + std::to_string(i % 10) + ".out");
        }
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
        pm::clearOutputCapture();
        if (happ == 0) {
            std::fprintf(stderr, "run_record_bench: start failed, error 0x%08x\n",
                         WinGetLastError(hab));
            std::exit(1);
        }
        QMSG qmsg{};
        while (g_ended != happ && WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
            WinDispatchMsg(hab, &qmsg);
        }
        if (i >= kWarmUp) {
            called[i] = before;
        }
    }
    std::ifstream in(log);
    int n = 0;
    double stamped = 0;
    while (in >> n >> stamped) {
        if (called.count(n)) {
            (n % 2 == 1 ? captured : plain).push_back((stamped - called[n]) * 1e3);
        }
    }
    WinDestroyWindow(hwnd);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
}

void WriteTenEvents(const std::string& stamp) {
    std::ofstream out("STARTUP.DAT", std::ios::binary);
    for (int i = 0; i < 10; ++i) {
        EVENTDATA e{};
        std::snprintf(e.Description, sizeof e.Description, "Event %d", i + 1);
        std::snprintf(e.PathAndFile, sizeof e.PathAndFile, "%s", stamp.c_str());
        std::snprintf(e.Parms, sizeof e.Parms, "%d run.log", i);
        e.ProgCat = PROG_PM;
        e.ItemStart = ITEMSTART_WAIT;
        BYTE record[EVENT_RECORD_SIZE];
        EncodeEventRecord(e, record, TitleBreaks::Translate);
        out.write(reinterpret_cast<const char*>(record), sizeof record);
    }
}

bool LastStartEnded() {
    pm::testing::pumpMessages();
    return PrevEventEnded == TRUE;
}

} // namespace

int main() {
    pm::setProgramIdentity("tavrel", "TAVREL_");
    ::setenv("TAVREL_SHUTDOWN_COMMAND", "/bin/true", 1);
    pm::useQtDisplay();
    const std::string stamp = BenchDir() + "/engine_stamp";
    if (::access(stamp.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "run_record_bench: %s is missing (build target engine_stamp)\n",
                     stamp.c_str());
        return 1;
    }
    char dirTemplate[] = "/tmp/tavrel-run-record-bench-XXXXXX";
    if (::mkdtemp(dirTemplate) == nullptr) {
        return 1;
    }
    const std::string dir = dirTemplate;
    // The records go to a state folder of the benchmark's own.
    ::setenv("XDG_STATE_HOME", (dir + "/state").c_str(), 1);

    std::vector<double> plainStart;
    std::vector<double> capturedStart;
    MeasureStarts(stamp, dir, plainStart, capturedStart);

    const fs::path home = fs::current_path();
    fs::current_path(dir);
    WriteTenEvents(stamp);
    const pm::ResourceModule module{tavrel::resources()};
    constexpr int kRuns = 30;
    std::vector<double> wall[2];
    std::vector<double> cpu[2];
    for (int i = 0; i < 2 + kRuns; ++i) {
        const bool record = i % 2 == 1;
        ResetAppState();
        SetRunRecordEnabled(record ? TRUE : FALSE);
        pm::testing::Driver driver;
        driver.setScreenSize(1024, 768);
        // The panel closes by itself right after the tenth start.
        for (int e = 0; e < 9; ++e) {
            driver.advance(1000ms).waitReal(LastStartEnded, 20s);
        }
        driver.advance(1000ms);
        char arg0[] = "tavrel";
        char arg1[] = "-STARTUP";
        char* argv[] = {arg0, arg1, nullptr};
        const double wallBefore = RealNow();
        const double cpuBefore = CpuNow();
        TavrelMain(2, argv);
        if (i >= 2) {
            wall[record].push_back((RealNow() - wallBefore) * 1e3);
            cpu[record].push_back((CpuNow() - cpuBefore) * 1e3);
        }
        if (record && CurrentRunRecord().Events.size() != 10) {
            std::fprintf(stderr, "run_record_bench: the run was not recorded\n");
            return 1;
        }
    }
    ResetAppState();
    fs::current_path(home);
    fs::remove_all(dir);

    const double startPlain = Median(plainStart);
    const double startCaptured = Median(capturedStart);
    std::printf(
        "WinStartApp to the program's main, output not captured (median of %zu)\t%.3f\tms\t-\n",
        plainStart.size(), startPlain);
    std::printf("WinStartApp to the program's main, output captured to a %s (median of %zu)"
                "\t%.3f\tms\t-\n",
                pm::journalAvailable() ? "journal stream" : "file", capturedStart.size(),
                startCaptured);
    std::printf("start path with capture / without\t%.3f\tratio\t< 1.1\n",
                startCaptured / startPlain);
    const double wallPlain = Median(wall[0]);
    const double wallRecorded = Median(wall[1]);
    const double cpuPlain = Median(cpu[0]);
    const double cpuRecorded = Median(cpu[1]);
    std::printf(
        "ten-event STARTUP run, its own work without the record (median of %zu)\t%.2f\tms\t-\n",
        wall[0].size(), wallPlain);
    std::printf(
        "ten-event STARTUP run, its own work with the record (median of %zu)\t%.2f\tms\t-\n",
        wall[1].size(), wallRecorded);
    std::printf("ten-event run with record / without, real time\t%.3f\tratio\t< 1.1\n",
                wallRecorded / wallPlain);
    std::printf("ten-event STARTUP run, CPU without the record\t%.2f\tms\t-\n", cpuPlain);
    std::printf("ten-event STARTUP run, CPU with the record\t%.2f\tms\t-\n", cpuRecorded);
    std::printf("ten-event run with record / without, CPU\t%.3f\tratio\t< 1.1\n",
                cpuRecorded / cpuPlain);
    return 0;
}
