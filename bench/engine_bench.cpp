// The engine panel against the clock: how close to its second each event of
// a ten-event STARTUP run really starts, and what a panel costs while it
// waits out a long delay. The panel runs in a child process on the X server
// of $DISPLAY with the program's own dialog procedure; the events start
// engine_stamp, which writes down the moment it runs.
#include "common/app_globals.h"
#include "engine/engine_panel.h"
#include "events/event_data.h"
#include "events/event_record.h"
#include "events/pref_record.h"
#include "events/preferences.h"
#include "launcher/launcher.h"
#include "pm/display.h"
#include "pm/resources.h"
#include "pm/win.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---- The panel, in the child process ----

const char* g_readyFile = nullptr;

double RealNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The moments around the panel's most recent posix_spawn, which split a
// start into the work before the spawn, the spawn itself and the work after.
double g_spawnCalled = 0;
double g_spawnReturned = 0;
// When the panel's thread last came back from waiting in poll: a tick's
// lateness splits there into waking up and reaching the window procedure.
double g_pollReturned = 0;

} // namespace

extern "C" int poll(pollfd* fds, nfds_t count, int timeout) {
    using Poll = int (*)(pollfd*, nfds_t, int);
    static const auto real = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "poll"));
    const int rc = real(fds, count, timeout);
    // The event loop's waits; a start's short wait on its program is not one.
    if (timeout != 0 && count > 1) {
        g_pollReturned = RealNow();
    }
    return rc;
}

// Every posix_spawn of the panel process passes through here on its way to
// the C library's, so the benchmark sees where in a start the spawn falls
// without the launcher knowing of it.
extern "C" int posix_spawn(pid_t* pid, const char* path, const posix_spawn_file_actions_t* actions,
                           const posix_spawnattr_t* attributes, char* const argv[],
                           char* const envp[]) {
    using Spawn = int (*)(pid_t*, const char*, const posix_spawn_file_actions_t*,
                          const posix_spawnattr_t*, char* const[], char* const[]);
    static const auto real = reinterpret_cast<Spawn>(dlsym(RTLD_NEXT, "posix_spawn"));
    g_spawnCalled = RealNow();
    const int rc = real(pid, path, actions, attributes, argv, envp);
    g_spawnReturned = RealNow();
    return rc;
}

namespace {

// The panel's own procedure; the moment its start-up ends is the moment it
// shows "Ready!" and starts the tick, from which every event's second counts.
// Each tick that starts a program is timed too: from its arrival to the end
// of its handling, where the tick has been started again for the next event.
MRESULT ReadyRecorder(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    const double arrived = RealNow();
    const HAPP before = PrevEventHandle;
    const MRESULT result = EventEngineControl(hWnd, Msg, mp1, mp2);
    const double handled = RealNow();
    if (Msg == WM_INITDLG) {
        if (std::FILE* f = std::fopen(g_readyFile, "w")) {
            std::fprintf(f, "%.9f\n", handled);
            std::fclose(f);
        }
    } else if (Msg == WM_TIMER && PrevEventHandle != before) {
        if (std::FILE* f = std::fopen((std::string(g_readyFile) + ".ticks").c_str(), "a")) {
            std::fprintf(f, "%.9f %.9f %.9f %.9f %.9f\n", g_pollReturned, arrived, g_spawnCalled,
                         g_spawnReturned, handled);
            std::fclose(f);
        }
    }
    return result;
}

int RunPanel(const char* dir, const char* readyFile) {
    if (chdir(dir) != 0) {
        return 1;
    }
    g_readyFile = readyFile;
    const pm::ResourceModule module(tavrel::resources());
    hAB = WinInitialize(0);
    hMQ = WinCreateMsgQueue(hAB, 0);
    EventMode = EVENTMODE_STARTUP;
    hWndFrame =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, ReadyRecorder, NULLHANDLE, DLG_ENGINE, nullptr);
    if (hWndFrame == NULLHANDLE) {
        return 1;
    }
    WinProcessDlg(hWndFrame);
    WinDestroyWindow(hWndFrame);
    WinDestroyMsgQueue(hMQ);
    WinTerminate(hAB);
    return 0;
}

// ---- The measurements, in the parent ----

struct Protocol {
    USHORT itemStart;
    USHORT startDelay;
    ULONG delay;
};

// Every start protocol, with delays of 0 to 2 seconds. Each program ends at
// once, so an event waits max(delay, 1) seconds after the previous start:
// a start is followed by a full second before the next tick.
const Protocol kRun[] = {
    {ITEMSTART_DELAY, STARTDELAY_FROM_START, 1}, {ITEMSTART_WAIT, STARTDELAY_FROM_END, 0},
    {ITEMSTART_DELAY, STARTDELAY_FROM_START, 0}, {ITEMSTART_DELAY, STARTDELAY_FROM_END, 1},
    {ITEMSTART_DELAY, STARTDELAY_FROM_START, 2}, {ITEMSTART_WAIT, STARTDELAY_FROM_END, 0},
    {ITEMSTART_DELAY, STARTDELAY_FROM_END, 0},   {ITEMSTART_DELAY, STARTDELAY_FROM_START, 1},
    {ITEMSTART_DELAY, STARTDELAY_FROM_END, 2},   {ITEMSTART_DELAY, STARTDELAY_FROM_START, 1},
};

double SecondsAfterPrevious(const Protocol& p) {
    return p.itemStart == ITEMSTART_WAIT ? 1.0 : std::max<double>(1.0, p.delay);
}

void WritePrefs(const fs::path& dir) {
    const PREFERENCE prefs{FALSE, SDMETHOD_SHUTDOWN, TRUE, 1, 0};
    BYTE record[PREF_RECORD_SIZE];
    EncodePrefRecord(prefs, record);
    std::ofstream(dir / "PREF.DAT", std::ios::binary)
        .write(reinterpret_cast<const char*>(record), sizeof record);
}

void WriteList(const fs::path& dir, const std::string& program,
               const std::vector<Protocol>& protocols) {
    std::ofstream out(dir / "STARTUP.DAT", std::ios::binary);
    for (std::size_t i = 0; i < protocols.size(); ++i) {
        EVENTDATA e{};
        std::snprintf(e.Description, sizeof e.Description, "Event %zu", i + 1);
        std::snprintf(e.PathAndFile, sizeof e.PathAndFile, "%s", program.c_str());
        std::snprintf(e.Parms, sizeof e.Parms, "%u stamps.log", static_cast<unsigned>(i));
        std::snprintf(e.WorkDir, sizeof e.WorkDir, "%s", dir.c_str());
        e.ProgCat = 3; // a program of the desktop, run as it is
        e.ItemStart = protocols[i].itemStart;
        e.StartDelay = protocols[i].startDelay;
        e.Delay = protocols[i].delay;
        BYTE record[EVENT_RECORD_SIZE];
        EncodeEventRecord(e, record, TitleBreaks::Translate);
        out.write(reinterpret_cast<const char*>(record), sizeof record);
    }
}

pid_t StartPanel(const char* self, const fs::path& dir) {
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string d = dir.string();
        const std::string ready = (dir / "ready").string();
        execl(self, self, "--panel", d.c_str(), ready.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

bool WaitChild(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return false;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) {
        return NAN;
    }
    std::sort(v.begin(), v.end());
    const auto rank =
        static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(v.size())));
    return v[std::min(v.size(), std::max<std::size_t>(rank, 1)) - 1];
}

struct StartErrors {
    std::vector<double> fromReady;    // ms late against Ready + the scheduled second
    std::vector<double> fromPrevious; // ms late against the previous start + its delay
    // Where the time goes, for reading the figures above: the tick's arrival
    // after its second, the handling of the start, and the program's first
    // instruction after the tick arrived.
    std::vector<double> fromRestart; // ms late against the tick's restart + the delay
    std::vector<double> tickLate;
    std::vector<double> startStep;
    std::vector<double> toProgram;
    // The start step split at the spawn: tick arrival to posix_spawn called,
    // the call itself (the child's exec included: the parent waits for it),
    // posix_spawn returned to the program's main, and returned to the tick
    // restarted.
    std::vector<double> wake;     // the second to the thread back from poll
    std::vector<double> dispatch; // back from poll to the window procedure
    std::vector<double> beforeSpawn;
    std::vector<double> spawnCall;
    std::vector<double> spawnToMain;
    std::vector<double> afterSpawn;
    int missing = 0;
};

void MeasureOneRun(const char* self, const std::string& stamp, StartErrors& errors) {
    char pattern[] = "/tmp/tavrel-engine-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        ++errors.missing;
        return;
    }
    const fs::path dir = pattern;
    const std::vector<Protocol> protocols(std::begin(kRun), std::end(kRun));
    WritePrefs(dir);
    WriteList(dir, stamp, protocols);
    const pid_t panel = StartPanel(self, dir);
    WaitChild(panel, std::chrono::seconds(60));
    // The last program may still be writing when the panel has closed.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    double ready = 0;
    std::ifstream(dir / "ready") >> ready;
    std::map<std::size_t, double> stamps;
    std::ifstream in(dir / "stamps.log");
    std::size_t index = 0;
    double at = 0;
    while (in >> index >> at) {
        stamps[index] = at;
    }
    struct Tick {
        double woke, arrived, spawnCalled, spawnReturned, handled;
    };
    std::vector<Tick> ticks;
    std::ifstream tickLog(dir / "ready.ticks");
    for (Tick t{};
         tickLog >> t.woke >> t.arrived >> t.spawnCalled >> t.spawnReturned >> t.handled;) {
        ticks.push_back(t);
    }
    if (ticks.size() == protocols.size()) {
        double restarted = ready;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            const Tick& t = ticks[i];
            const double second = restarted + SecondsAfterPrevious(protocols[i]);
            errors.tickLate.push_back((t.arrived - second) * 1000.0);
            errors.wake.push_back((t.woke - second) * 1000.0);
            errors.dispatch.push_back((t.arrived - t.woke) * 1000.0);
            errors.startStep.push_back((t.handled - t.arrived) * 1000.0);
            errors.beforeSpawn.push_back((t.spawnCalled - t.arrived) * 1000.0);
            errors.spawnCall.push_back((t.spawnReturned - t.spawnCalled) * 1000.0);
            errors.afterSpawn.push_back((t.handled - t.spawnReturned) * 1000.0);
            if (stamps.count(i)) {
                errors.toProgram.push_back((stamps[i] - t.arrived) * 1000.0);
                errors.spawnToMain.push_back((stamps[i] - t.spawnReturned) * 1000.0);
                errors.fromRestart.push_back(
                    (stamps[i] - (restarted + SecondsAfterPrevious(protocols[i]))) * 1000.0);
            }
            restarted = t.handled;
        }
    }
    double scheduled = 0;
    for (std::size_t i = 0; i < protocols.size(); ++i) {
        scheduled += SecondsAfterPrevious(protocols[i]);
        if (ready == 0 || !stamps.count(i)) {
            ++errors.missing;
            continue;
        }
        errors.fromReady.push_back((stamps[i] - (ready + scheduled)) * 1000.0);
        const double previous = i == 0 ? ready : stamps.count(i - 1) ? stamps[i - 1] : NAN;
        if (!std::isnan(previous)) {
            errors.fromPrevious.push_back(
                (stamps[i] - (previous + SecondsAfterPrevious(protocols[i]))) * 1000.0);
        }
    }
    fs::remove_all(dir);
}

// The same program started once a second by start_floor, which does nothing
// but wait for its timer and spawn: how late a start is on this machine when
// none of our work is in it.
// The floor's start split as the engine's is: its timer's expiry to
// posix_spawn called, the call, and posix_spawn returned to the program's
// main.
struct FloorStarts {
    std::vector<double> errors;
    std::vector<double> wake;     // the second to the thread back from poll
    std::vector<double> dispatch; // back from poll to the window procedure
    std::vector<double> beforeSpawn;
    std::vector<double> spawnCall;
    std::vector<double> spawnToMain;
};

FloorStarts MeasureFloor(const std::string& floorProgram, const std::string& stamp, int starts) {
    FloorStarts floor;
    char pattern[] = "/tmp/tavrel-start-floor-XXXXXX";
    if (!mkdtemp(pattern)) {
        return floor;
    }
    const fs::path dir = pattern;
    const std::string deadlines = (dir / "deadlines").string();
    const std::string log = (dir / "stamps.log").string();
    const std::string count = std::to_string(starts);
    std::fflush(stdout); // the child must not write out what we buffered
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen(deadlines.c_str(), "w", stdout)) {
            _exit(127);
        }
        execl(floorProgram.c_str(), floorProgram.c_str(), stamp.c_str(), count.c_str(), log.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    WaitChild(pid, std::chrono::seconds(starts + 30));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    struct Due {
        double at, called, returned;
    };
    std::map<std::size_t, Due> due;
    std::ifstream dueIn(deadlines);
    std::size_t index = 0;
    for (Due d{}; dueIn >> index >> d.at >> d.called >> d.returned;) {
        due[index] = d;
    }
    std::ifstream stampIn(log);
    for (double at = 0; stampIn >> index >> at;) {
        if (due.count(index)) {
            const Due& d = due[index];
            floor.errors.push_back((at - d.at) * 1000.0);
            floor.beforeSpawn.push_back((d.called - d.at) * 1000.0);
            floor.spawnCall.push_back((d.returned - d.called) * 1000.0);
            floor.spawnToMain.push_back((at - d.returned) * 1000.0);
        }
    }
    fs::remove_all(dir);
    return floor;
}

struct ProcessCost {
    long ticks = 0;          // utime + stime of every thread, in clock ticks
    long wakeups = 0;        // voluntary context switches: each sleep ends in a wakeup
    long preemptions = 0;    // involuntary ones: taken off a CPU while running
    long long runtimeNs = 0; // time on a CPU, from schedstat
};

ProcessCost CostOf(pid_t pid) {
    ProcessCost cost;
    {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text;
        std::getline(stat, text);
        // Fields after the command name, which ends with the last ')'.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        for (int n = 3; fields >> field; ++n) {
            if (n == 14 || n == 15) {
                cost.ticks += std::atol(field.c_str());
            }
        }
    }
    const std::string taskDir = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* d = opendir(taskDir.c_str())) {
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.') {
                continue;
            }
            const std::string task = taskDir + "/" + e->d_name;
            std::ifstream status(task + "/status");
            for (std::string line; std::getline(status, line);) {
                const long count = std::atol(line.c_str() + line.find(':') + 1);
                if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
                    cost.wakeups += count;
                } else if (line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
                    cost.preemptions += count;
                }
            }
            long long ns = 0;
            std::ifstream(task + "/schedstat") >> ns;
            cost.runtimeNs += ns;
        }
        closedir(d);
    }
    return cost;
}

void MeasureIdle(const char* self, const std::string& stamp, int seconds) {
    char pattern[] = "/tmp/tavrel-engine-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        return;
    }
    const fs::path dir = pattern;
    WritePrefs(dir);
    // One event a little further off than the window measured.
    // The toolkit arms a timer at start-up that fires once, about 30 s later,
    // and never again; the window is taken after it, to measure what a panel
    // costs for as long as it waits.
    constexpr int kSettle = 30;
    WriteList(dir, stamp,
              {{ITEMSTART_DELAY, STARTDELAY_FROM_START, ULONG(kSettle + seconds + 15)}});
    const pid_t panel = StartPanel(self, dir);
    // The panel ticks once a second from Ready. A window placed anywhere
    // would count 60 or 61 ticks in 60 s by where its ends fall; begun half
    // a second between two ticks it counts each tick of its time once.
    double ready = 0;
    for (int tries = 0; ready == 0 && tries < 200; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream(dir / "ready") >> ready;
    }
    if (ready == 0) {
        kill(panel, SIGTERM);
        waitpid(panel, nullptr, 0);
        fs::remove_all(dir);
        std::fprintf(stderr, "the waiting panel never showed Ready\n");
        return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(ready + kSettle + 0.5 - RealNow()));
    const ProcessCost before = CostOf(panel);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const ProcessCost after = CostOf(panel);
    const bool stillWaiting = !fs::exists(dir / "stamps.log");
    kill(panel, SIGTERM);
    waitpid(panel, nullptr, 0);
    fs::remove_all(dir);
    if (!stillWaiting) {
        std::fprintf(stderr, "the event started inside the measured window\n");
        return;
    }
    const double tck = static_cast<double>(sysconf(_SC_CLK_TCK));
    std::printf("engine panel waiting out a %d s delay: wakeups\t%.2f\t1/s\t<= 1\n", seconds,
                static_cast<double>(after.wakeups - before.wakeups) / seconds);
    std::printf("engine panel waiting out a %d s delay: preemptions\t%.2f\t1/s\t-\n", seconds,
                static_cast<double>(after.preemptions - before.preemptions) / seconds);
    std::printf("engine panel waiting out a %d s delay: CPU (utime+stime)\t%.3f\t%% core\t< 0.1\n",
                seconds, static_cast<double>(after.ticks - before.ticks) / tck / seconds * 100.0);
    std::printf("engine panel waiting out a %d s delay: CPU (schedstat)\t%.4f\t%% core\t< 0.1\n",
                seconds,
                static_cast<double>(after.runtimeNs - before.runtimeNs) / 1e9 / seconds * 100.0);
}

} // namespace

int main(int argc, char* argv[]) {
    pm::useQtDisplay();
    if (argc == 4 && std::strcmp(argv[1], "--panel") == 0) {
        return RunPanel(argv[2], argv[3]);
    }
    const fs::path self = fs::absolute(argv[0]);
    const std::string stamp = (self.parent_path() / "engine_stamp").string();
    const std::string floorProgram = (self.parent_path() / "start_floor").string();
    // Ten runs make a hundred starts, so that the 99th percentile is not
    // simply the slowest start.
    const int runs = argc > 1 ? std::atoi(argv[1]) : 10;
    const int idleSeconds = argc > 2 ? std::atoi(argv[2]) : 60;

    StartErrors errors;
    for (int r = 0; r < runs; ++r) {
        MeasureOneRun(self.c_str(), stamp, errors);
    }
    std::vector<double> lateness;
    for (double e : errors.fromReady) {
        lateness.push_back(std::fabs(e));
    }
    std::vector<double> steps;
    for (double e : errors.fromPrevious) {
        steps.push_back(std::fabs(e));
    }
    const std::size_t n = errors.fromReady.size();
    std::vector<double> fromRestart;
    for (double e : errors.fromRestart) {
        fromRestart.push_back(std::fabs(e));
    }
    std::printf("engine start error against its second (tick restart + delay), p50 (%zu starts)"
                "\t%.2f\tms\t-\n",
                fromRestart.size(), Percentile(fromRestart, 50));
    std::printf(
        "engine start error against its second (tick restart + delay), p99\t%.2f\tms\t< 5\n",
        Percentile(fromRestart, 99));
    const FloorStarts floor =
        MeasureFloor(floorProgram, stamp, static_cast<int>(fromRestart.size()));
    std::vector<double> floorErrors;
    for (double e : floor.errors) {
        floorErrors.push_back(std::fabs(e));
    }
    std::printf("machine floor, timer then posix_spawn of the same program, p50 (%zu starts)"
                "\t%.2f\tms\t-\n",
                floorErrors.size(), Percentile(floorErrors, 50));
    std::printf("machine floor, timer then posix_spawn of the same program, p99\t%.2f\tms\t-\n",
                Percentile(floorErrors, 99));
    std::printf("engine start error against the machine floor, p50 ratio\t%.2f\tratio\t<= 1.1\n",
                Percentile(fromRestart, 50) / Percentile(floorErrors, 50));
    std::printf("engine start error against the machine floor, p99 ratio\t%.2f\tratio\t<= 1.25\n",
                Percentile(fromRestart, 99) / Percentile(floorErrors, 99));
    // Every start restarts the tick when its handling ends, so each start
    // moves the seconds of the events after it by that handling time; these
    // rows show how far that carries over a run.
    std::printf("engine start against previous start + delay, p99\t%.2f\tms\t-\n",
                Percentile(steps, 99));
    std::printf("engine start against Ready + sum of the delays, p50 (%zu starts)\t%.2f\tms\t-\n",
                n, Percentile(lateness, 50));
    std::printf("engine start against Ready + sum of the delays, p99\t%.2f\tms\t-\n",
                Percentile(lateness, 99));
    std::printf("engine tick arrival after its second, p50\t%.2f\tms\t-\n",
                Percentile(errors.tickLate, 50));
    std::printf("engine tick arrival after its second, p99\t%.2f\tms\t-\n",
                Percentile(errors.tickLate, 99));
    std::printf("engine start step (tick handled, tick restarted), p50\t%.2f\tms\t-\n",
                Percentile(errors.startStep, 50));
    std::printf("engine start step (tick handled, tick restarted), p99\t%.2f\tms\t-\n",
                Percentile(errors.startStep, 99));
    std::printf("engine tick arrival to the program running, p99\t%.2f\tms\t-\n",
                Percentile(errors.toProgram, 99));
    // One start, stage by stage, beside the floor's same stage where it has
    // one: the tick's lateness stands beside the floor's timer expiry to
    // its spawn.
    struct Stage {
        const char* name;
        const std::vector<double>* engine;
        const std::vector<double>* floor;
    };
    const Stage stages[] = {
        {"tick arrival after its second", &errors.tickLate, nullptr},
        {"its second to the panel's thread back from poll", &errors.wake, nullptr},
        {"back from poll to the tick in the window procedure", &errors.dispatch, nullptr},
        {"tick arrival to posix_spawn called", &errors.beforeSpawn, &floor.beforeSpawn},
        {"posix_spawn call, to the program's exec", &errors.spawnCall, &floor.spawnCall},
        {"posix_spawn returned to the program's main", &errors.spawnToMain, &floor.spawnToMain},
        {"posix_spawn returned to the tick restarted", &errors.afterSpawn, nullptr},
    };
    for (const Stage& stage : stages) {
        std::printf("engine start stage: %s, p50 / p99\t%.2f / %.2f\tms\t-\n", stage.name,
                    Percentile(*stage.engine, 50), Percentile(*stage.engine, 99));
        if (stage.floor) {
            std::printf("machine floor stage: %s, p50 / p99\t%.2f / %.2f\tms\t-\n",
                        stage.floor == &floor.beforeSpawn ? "timer expiry to posix_spawn called"
                                                          : stage.name,
                        Percentile(*stage.floor, 50), Percentile(*stage.floor, 99));
        }
    }
    if (errors.missing > 0) {
        std::printf("engine starts missing\t%d\tstarts\t0\n", errors.missing);
    }
    MeasureIdle(self.c_str(), stamp, idleSeconds);
    return 0;
}
