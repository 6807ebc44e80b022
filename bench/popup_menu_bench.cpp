// Pop-up menus: the time from a right click on a list to the first paint of
// its menu (target: within one 60 Hz frame), and the wakeups of an idle
// dialog with a list, two menus and an accelerator table loaded (target: 0
// per second). The dialog runs in a child process on the X server of
// $DISPLAY; the parent clicks with the XTest extension, as a person's mouse
// does, and reads the moment of the menu's first paint from the child.
#include "pm/container.h"
#include "pm/display.h"
#include "pm/resources.h"
#include "pm/win.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// ---- The dialog, in the child process ----

constexpr ULONG kDialog = 100;
constexpr ULONG kList = 101;
constexpr ULONG kRecordMenu = 200;
constexpr ULONG kListMenu = 210;
constexpr ULONG kAccel = 300;

// CLOCK_MONOTONIC is shared by all processes on the machine, so the parent can subtract its own
// reading at the click from the one the child prints at the paint.
long long monotonicNanos() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

// Built once, on the first call, and kept for the life of the process, so the reference handed to
// the resource module in runDialog stays valid.
const pm::ResourceSet& resources() {
    static const pm::ResourceSet set = [] {
        pm::ResourceSet s;
        s.dialogs[kDialog] = pm::DlgTemplate{{
            {WC_FRAME,
             "Menu bench",
             WS_VISIBLE | FS_DLGBORDER,
             static_cast<USHORT>(kDialog),
             20,
             20,
             300,
             160,
             {},
             FCF_TITLEBAR | FCF_SYSMENU},
            {WC_CONTAINER, "", WS_VISIBLE | WS_TABSTOP | CCS_SINGLESEL, static_cast<USHORT>(kList),
             6, 6, 288, 148},
        }};
        const std::vector<pm::MenuItemTemplate> drop = {
            {21, "Cop~y"}, {22, "~Move"}, {23, "~Cancel"}};
        s.menus[kRecordMenu] = {
            {1, "Edit ~Title..."},  {2, "Edit ~Start..."},
            {3, "Edit ~Entire..."}, {0, "", MIS_SEPARATOR},
            {4, "~Pickup"},         {5, "Dr~op", MIS_TEXT, MIA_DISABLED, drop},
            {0, "", MIS_SEPARATOR}, {6, "R~un"},
            {7, "A~dd..."},         {8, "~Remove"},
            {0, "", MIS_SEPARATOR}, {9, "Sa~ve\tALT-F4"},
            {10, "E~xit"},
        };
        s.menus[kListMenu] = {{7, "A~dd..."}, {9, "Sa~ve\tALT-F4"}, {10, "E~xit"}};
        std::vector<pm::AccelEntry> accel;
        // Nine letters with two entries each, the small and the capital form, make 18 entries. For
        // 't' (116) the second key is 116 - 97 + 65 = 84, 'T'.
        for (char c : std::string("tsepoudvx")) {
            accel.push_back({AF_CHAR | AF_ALT, static_cast<USHORT>(c), 1});
            accel.push_back({AF_CHAR | AF_ALT, static_cast<USHORT>(c - 'a' + 'A'), 1});
        }
        s.accelTables[kAccel] = accel;
        return s;
    }();
    return set;
}

// Set when the dialog is initialised and read at each right click. The second menu is loaded only
// to be present, so its handle is not kept.
HWND g_menu = NULLHANDLE;

MRESULT BenchDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        g_menu = WinLoadMenu(HWND_OBJECT, NULLHANDLE, kRecordMenu);
        WinLoadMenu(HWND_OBJECT, NULLHANDLE, kListMenu);
        WinSetAccelTable(0, WinLoadAccelTable(0, NULLHANDLE, kAccel), hwnd);
    }
    if (msg == WM_CONTROL && SHORT2FROMMP(mp1) == CN_CONTEXTMENU) {
        POINTL at{};
        WinQueryPointerPos(HWND_DESKTOP, &at);
        // The paint line comes from the event filter while the menu is up, and the line below
        // follows once this call is over. The parent relies on that order: paint first, then
        // closed after its Escape.
        WinPopupMenu(HWND_DESKTOP, hwnd, g_menu, at.x, at.y, 0,
                     PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_KEYBOARD);
        std::printf("closed\n");
        // Standard output is a pipe here and therefore fully buffered. Without the flush the line
        // would stay in the child and the parent would run into its time limit.
        std::fflush(stdout);
        return nullptr;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// Reports the first paint of each showing of a menu.
class FirstPaint final : public QObject {
  protected:
    // Installed on the application object, so it sees the events of every object and must return
    // false to let them through. It runs before the menu handles the event, so the time printed is
    // the start of the paint, not its end.
    bool eventFilter(QObject* target, QEvent* e) override {
        if (!qobject_cast<QMenu*>(target)) {
            return false;
        }
        // A menu may paint again while it is open. Only the first paint after a Show prints a
        // line, since the parent would take a second one for the answer to its Escape.
        if (e->type() == QEvent::Show) {
            painted_ = false;
        } else if (e->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            std::printf("paint %lld\n", monotonicNanos());
            std::fflush(stdout);
        }
        return false;
    }

  private:
    bool painted_ = false;
};

int runDialog() {
    pm::useQtDisplay();
    const pm::ResourceModule module(resources());
    const HAB hab = WinInitialize(0);
    const HMQ hmq = WinCreateMsgQueue(hab, 0);
    FirstPaint firstPaint;
    // The application object has to exist by now, and the filter must be in place before the
    // dialog can open a menu.
    qApp->installEventFilter(&firstPaint);
    const HWND dlg =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, BenchDlgProc, NULLHANDLE, kDialog, nullptr);
    // Where the middle of the list is on the X screen (y down).
    SWP d{};
    SWP l{};
    WinQueryWindowPos(dlg, &d);
    WinQueryWindowPos(WinWindowFromID(dlg, kList), &l);
    // The list's position is relative to the dialog, so the two are added. The y axis here runs
    // upwards and is flipped for X: with a screen height of 768, d.y 20, l.y 6 and l.cy 148, y is
    // 768 - 1 - (20 + 6 + 74) = 667.
    const LONG x = d.x + l.x + l.cx / 2;
    const LONG y = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - 1 - (d.y + l.y + l.cy / 2);
    std::printf("ready %d %d\n", static_cast<int>(x), static_cast<int>(y));
    std::fflush(stdout);
    WinProcessDlg(dlg);
    WinDestroyWindow(dlg);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}

// ---- The person at the mouse, in the parent ----

struct Child {
    // The defaults mean that nothing was started; stopChild then has nothing to kill or close.
    pid_t pid = -1;
    FILE* out = nullptr;
};

// Runs this same program again with the mode as its argument, its standard output tied to a pipe
// that the parent reads. execl does not search PATH, so self must be a path that resolves from the
// current directory.
Child startChild(const char* self, const char* mode) {
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(self, self, mode, static_cast<char*>(nullptr));
        // _exit leaves without flushing the stdio buffers copied from the parent, which would
        // otherwise be written twice.
        _exit(127);
    }
    // While the parent held the write end, the pipe would never report end of file, and a child
    // that died early would look like a slow one.
    close(fds[1]);
    return {pid, fdopen(fds[0], "r")};
}

void stopChild(Child& c) {
    if (c.pid > 0) {
        kill(c.pid, SIGTERM);
        // Collects the exit status, so that no zombie is left behind when the next child is
        // started.
        waitpid(c.pid, nullptr, 0);
    }
    if (c.out) {
        fclose(c.out);
    }
}

// The next line the child prints, or "" after `limit`.
std::string readLine(FILE* in, std::chrono::milliseconds limit) {
    pollfd p{fileno(in), POLLIN, 0};
    // poll sees the pipe, not what stdio has already buffered, so the child may have only one
    // unread line at a time. The exchange keeps to this: each line answers one step of the parent.
    // End of file also ends the wait, and fgets then yields the empty string.
    if (poll(&p, 1, static_cast<int>(limit.count())) <= 0) {
        return {};
    }
    char buf[128];
    return std::fgets(buf, sizeof buf, in) ? std::string(buf) : std::string();
}

// Milliseconds from each click to the first paint of the menu it opened.
std::vector<double> clickToPaint(const char* self, int trials) {
    std::vector<double> out;
    Child c = startChild(self, "--dialog");
    Display* dpy = XOpenDisplay(nullptr);
    int x = 0;
    int y = 0;
    const std::string ready = readLine(c.out, std::chrono::seconds(20));
    if (!dpy || std::sscanf(ready.c_str(), "ready %d %d", &x, &y) != 2) {
        stopChild(c);
        return out;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1)); // mapped and drawn
    // Screen -1 stands for the screen the pointer is already on. The pointer is moved once, as all
    // the clicks land on the same spot.
    XTestFakeMotionEvent(dpy, -1, x, y, 0);
    XSync(dpy, False);
    const KeyCode escape = XKeysymToKeycode(dpy, XK_Escape);
    for (int i = 0; i < trials; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        // Read before the events are sent, so their way through the X server counts as part of the
        // delay.
        const long long clicked = monotonicNanos();
        XTestFakeButtonEvent(dpy, 3, True, 0);
        XTestFakeButtonEvent(dpy, 3, False, 0);
        // Xlib queues requests; unless flushed, the click would not leave while this process waits
        // in readLine.
        XFlush(dpy);
        const std::string painted = readLine(c.out, std::chrono::seconds(5));
        long long at = 0;
        // A missing paint ends the trials early. The short vector is what tells main that the
        // measurement failed.
        if (std::sscanf(painted.c_str(), "paint %lld", &at) != 1) {
            break;
        }
        // Nanoseconds to milliseconds: a difference of 12,500,000 becomes 12.5.
        out.push_back(static_cast<double>(at - clicked) / 1e6);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        XTestFakeKeyEvent(dpy, escape, True, 0);
        XTestFakeKeyEvent(dpy, escape, False, 0);
        XFlush(dpy);
        // Tests only the start of the line, since it still carries its newline. The next click
        // must wait until the menu is gone.
        if (readLine(c.out, std::chrono::seconds(5)).rfind("closed", 0) != 0) {
            break;
        }
    }
    XCloseDisplay(dpy);
    stopChild(c);
    return out;
}

// Sums over the threads alive at this moment, or gives -1 if the process has no task directory.
// The counts are totals since each thread began, so only the difference of two readings is of use.
long wakeupsOf(pid_t pid) {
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
            // Each sleep of a thread ends in a wakeup: a voluntary switch.
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
                // The match is anchored at the start of the line, which keeps out the
                // nonvoluntary_ctxt_switches line that ends in the same words.
                total += std::atol(line.c_str() + line.find(':') + 1);
            }
        }
    }
    closedir(d);
    return total;
}

double idleWakeups(const char* self, int seconds) {
    Child c = startChild(self, "--dialog");
    if (readLine(c.out, std::chrono::seconds(20)).rfind("ready", 0) != 0) {
        stopChild(c);
        return -1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(2)); // let it settle
    const long before = wakeupsOf(c.pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const long after = wakeupsOf(c.pid);
    stopChild(c);
    // Taking the difference removes the wakeups of the start-up: 25 more over 10 seconds gives 2.5
    // per second. A failed reading gives -1, which main prints as it is.
    return before < 0 || after < 0 ? -1 : static_cast<double>(after - before) / seconds;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 1 && std::strcmp(argv[1], "--dialog") == 0) {
        return runDialog();
    }
    constexpr int kTrials = 30;
    std::vector<double> ms = clickToPaint(argv[0], kTrials);
    // Figures are printed only for a full set. Of 30 sorted values the median taken is index 15,
    // the upper of the middle two.
    if (ms.size() == kTrials) {
        std::sort(ms.begin(), ms.end());
        std::printf("pop-up menu, click to first paint, median of %d\t%.2f\tms\t16.7\n", kTrials,
                    ms[ms.size() / 2]);
        std::printf("pop-up menu, click to first paint, worst of %d\t%.2f\tms\t16.7\n", kTrials,
                    ms.back());
    } else {
        std::printf("pop-up menu, click to first paint\tfailed after %zu of %d\tms\t16.7\n",
                    ms.size(), kTrials);
    }
    std::printf("wakeups of an idle dialog with a list, menus and accelerators\t%.2f\t1/s\t0\n",
                idleWakeups(argv[0], 10));
    return 0;
}
