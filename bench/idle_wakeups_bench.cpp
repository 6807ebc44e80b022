// How often an idle panel wakes up: the main panel with no timer (target 0
// per second) and the same panel with a 1000 ms timer (target 1 per second).
// The panel runs in a child process on the X server of $DISPLAY; the parent
// counts the context switches of all the child's threads over a window.
#include "pm/display.h"
#include "pm/resources.h"
#include "pm/win.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

bool g_timer = false;
HAB g_hab = NULLHANDLE;

MRESULT PanelProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG && g_timer) {
        WinStartTimer(g_hab, hwnd, 1, 1000);
    }
    if (msg == WM_TIMER) {
        return nullptr;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

int runPanel(bool timer) {
    g_timer = timer;
    const pm::ResourceModule module(tavrel::resources());
    g_hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(g_hab, 0);
    HWND panel = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, PanelProc, NULLHANDLE, DLG_MAIN, nullptr);
    WinShowWindow(panel, TRUE);
    WinProcessDlg(panel);
    WinDestroyWindow(panel);
    WinDestroyMsgQueue(hmq);
    WinTerminate(g_hab);
    return 0;
}

long switchesOf(pid_t pid) {
    long total = 0;
    const std::string taskDir = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(taskDir.c_str());
    if (!d) {
        return -1;
    }
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') {
            continue;
        }
        std::ifstream in(taskDir + "/" + e->d_name + "/status");
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
                total += std::atol(line.c_str() + line.find(':') + 1);
            }
        }
    }
    closedir(d);
    return total;
}

double measure(const char* self, bool timer, int seconds) {
    const pid_t pid = fork();
    if (pid == 0) {
        execl(self, self, timer ? "--panel-timer" : "--panel", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Let it start and settle before counting.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long before = switchesOf(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const long after = switchesOf(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return before < 0 || after < 0 ? -1 : static_cast<double>(after - before) / seconds;
}

} // namespace

int main(int argc, char* argv[]) {
    pm::useQtDisplay();
    if (argc > 1 && std::strcmp(argv[1], "--panel") == 0) {
        return runPanel(false);
    }
    if (argc > 1 && std::strcmp(argv[1], "--panel-timer") == 0) {
        return runPanel(true);
    }
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    std::printf("wakeups of an idle panel, no timer\t%.2f\t1/s\t0\n",
                measure(argv[0], false, seconds));
    std::printf("wakeups of an idle panel, 1000 ms timer\t%.2f\t1/s\t1\n",
                measure(argv[0], true, seconds));
    return 0;
}
