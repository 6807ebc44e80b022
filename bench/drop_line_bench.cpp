// Drag and drop in the list editor: the time from a move of the pointer,
// while a record of a ten-record list is dragged, to the drawing of the drop
// line at its new place (target: under 2 ms at the 99th percentile). The
// editor runs on the X server of $DISPLAY; a second thread presses, moves and
// releases the pointer with the XTest extension, as a person's mouse does,
// between two places of the list, about a hundred times a second.
#include "common/app_globals.h"
#include "common/icon_pointers.h"
#include "editor/edit_dialog.h"
#include "editor/editor_state.h"
#include "events/event_data.h"
#include "pm/container.h"
#include "pm/display.h"
#include "pm/win.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMoves = 400;
constexpr ULONG kStartDragging = 0x7003;

Clock::time_point sentAt[kMoves + 1];
Clock::time_point receivedAt[kMoves + 1]; // the program saw the move
Clock::time_point drawnAt[kMoves + 1];
Clock::time_point syncedAt[kMoves + 1]; // the X server answered the hand
std::atomic<int> moveSent{-1};          // the move the pointer made last
std::atomic<int> moveDrawn{-1};         // the last move the list has drawn after
// The hand sleeps until the line is drawn, as a person's hand does not
// spin: a thread polling beside the program would take the CPU it measures.
std::mutex drawnMutex;
std::condition_variable drawnChanged;

QPoint pressAt;      // on the first record
QPoint lineAfter[2]; // lower halves of the first and the third record
QWidget* list = nullptr;
std::thread mouse;

void WriteTenEvents() {
    EventMode = EVENTMODE_STARTUP;
    for (USHORT i = 0; i < MAX_EVENTS; ++i) {
        auto* e = new EVENTDATA{};
        std::snprintf(e->Description, sizeof e->Description, "Event %u", i + 1U);
        std::strcpy(e->PathAndFile, i % 3 == 0 ? "/bin/sh" : "*");
        e->ProgCat = i % 2 ? 2 : 4;
        e->ItemStart = ITEMSTART_WAIT;
        EventData[i] = e;
    }
    TotalEvents = MAX_EVENTS;
    std::size_t next = 0;
    SaveEvents(HWND_DESKTOP, [&]() -> PCSZ {
        return next < MAX_EVENTS ? EventData[next++]->Description : nullptr;
    });
    FreeEventTable();
}

// The list's drawing after each move of the pointer: the end of the last
// paint of the list (its own widgets) after move n is the drop line drawn at
// its new place. The paint is run here so that its end can be noted.
class DrawnAfterMove : public QObject {
  protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() == QEvent::MouseMove) {
            const int n = moveSent.load(std::memory_order_acquire);
            if (n >= 0 && n < kMoves && receivedAt[n] == Clock::time_point{}) {
                receivedAt[n] = Clock::now();
            }
            return false;
        }
        if (ev->type() != QEvent::Paint || !list || !obj->isWidgetType() ||
            !(obj == list || list->isAncestorOf(static_cast<QWidget*>(obj)))) {
            return false;
        }
        obj->event(ev);
        const int n = moveSent.load(std::memory_order_acquire);
        if (n >= 0) {
            drawnAt[n] = Clock::now();
            {
                const std::lock_guard<std::mutex> lock(drawnMutex);
                moveDrawn.store(n, std::memory_order_release);
            }
            drawnChanged.notify_one();
        }
        return true;
    }
};

void Move(Display* d, const QPoint& p) {
    XTestFakeMotionEvent(d, -1, p.x(), p.y(), CurrentTime);
    XFlush(d);
}

// The person's hand: press on the first record, pull it down until the drag
// starts, move between the two places kMoves times, release where it started.
void PlayMouse() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Move(d, pressAt);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XFlush(d);
    for (int step = 1; step <= 20; ++step) {
        Move(d, pressAt + QPoint(0, step));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (int n = 0; n < kMoves; ++n) {
        sentAt[n] = Clock::now();
        moveSent.store(n, std::memory_order_release);
        // The pull that started the drag left the line after the first
        // record: the first move goes to the third, so every move shifts it.
        Move(d, lineAfter[(n + 1) % 2]);
        // The server's own part: the hand's connection waits for its answer,
        // which comes once the move is handled and sent on to the program.
        XSync(d, False);
        syncedAt[n] = Clock::now();
        {
            std::unique_lock<std::mutex> lock(drawnMutex);
            drawnChanged.wait_for(lock, std::chrono::milliseconds(200),
                                  [n] { return moveDrawn.load(std::memory_order_acquire) >= n; });
        }
        // A pointer reports about 100 moves a second; any further paint of
        // this move ends meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    moveSent.store(kMoves, std::memory_order_release);
    Move(d, pressAt);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XFlush(d);
    XCloseDisplay(d);
}

QWidget* WidgetOf(HWND hwnd) {
    for (QWidget* w : QApplication::allWidgets()) {
        const QVariant v = w->property("pmHwnd");
        if (v.isValid() && v.toUInt() == hwnd) {
            return w;
        }
    }
    return nullptr;
}

// A point of a record's row, in the screen's coordinates: `fromBottom` pixels
// above its lower edge.
QPoint RowPoint(HWND hwndCnr, PUSERRECORD rec, LONG fromBottom) {
    RECTL r{};
    QUERYRECORDRECT q{sizeof(q), &rec->RecordCore, FALSE, CMA_TEXT};
    WinSendMsg(hwndCnr, CM_QUERYRECORDRECT, MPFROMP(&r), MPFROMP(&q));
    RECTL whole{};
    WinQueryWindowRect(hwndCnr, &whole);
    const int x = static_cast<int>(r.xLeft + 60);
    const int y = static_cast<int>(whole.yTop - (r.yBottom + fromBottom));
    return list->mapToGlobal(QPoint(x, y));
}

PUSERRECORD NthRecord(HWND hwndCnr, int n) {
    auto rec = static_cast<PUSERRECORD>(PVOIDFROMMR(
        WinSendMsg(hwndCnr, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
    while (rec && n-- > 0) {
        rec = static_cast<PUSERRECORD>(PVOIDFROMMR(WinSendMsg(
            hwndCnr, CM_QUERYRECORD, MPFROMP(rec), MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
    }
    return rec;
}

MRESULT BenchEditor(HWND hWnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_COMMAND && SHORT1FROMMP(mp1) == kStartDragging) {
        const HWND hwndCnr = WinWindowFromID(hWnd, ID_EVENT_CONTAINER);
        list = WidgetOf(hwndCnr);
        PUSERRECORD first = NthRecord(hwndCnr, 0);
        PUSERRECORD third = NthRecord(hwndCnr, 2);
        if (!list || !first || !third) {
            WinDismissDlg(hWnd, IDM_EXIT);
            return MRFROMLONG(0);
        }
        RECTL r{};
        QUERYRECORDRECT q{sizeof(q), &first->RecordCore, FALSE, CMA_TEXT};
        WinSendMsg(hwndCnr, CM_QUERYRECORDRECT, MPFROMP(&r), MPFROMP(&q));
        pressAt = RowPoint(hwndCnr, first, (r.yTop - r.yBottom) / 2);
        lineAfter[0] = RowPoint(hwndCnr, first, 2);
        lineAfter[1] = RowPoint(hwndCnr, third, 2);
        mouse = std::thread(PlayMouse);
        return MRFROMLONG(0);
    }
    const MRESULT r = EditControl(hWnd, msg, mp1, mp2);
    if (msg == WM_INITDLG) {
        WinPostMsg(hWnd, WM_COMMAND, MPFROMSHORT(kStartDragging), MPVOID);
    }
    if (msg == WM_CONTROL && SHORT2FROMMP(mp1) == CN_INITDRAG) {
        // The drag is over once its start has been handled: leave unsaved.
        WinDismissDlg(hWnd, IDM_EXIT);
    }
    return r;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * v.size()));
    return v[i];
}

} // namespace

int main() {
    // The layer makes the application, on the X server bench/run started,
    // with the settings the program itself runs with.
    pm::useQtDisplay();
    static pm::ResourceModule module(tavrel::resources());
    hAB = WinInitialize(0);
    hMQ = WinCreateMsgQueue(hAB, 0);
    LoadIconPointers();
    DrawnAfterMove drawn;
    qApp->installEventFilter(&drawn);

    const auto folder = std::filesystem::temp_directory_path() /
                        ("tavrel-drop-line-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    WriteTenEvents();
    EventMode = EVENTMODE_STARTUP;
    WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, BenchEditor, NULLHANDLE, DLG_EDIT, nullptr);
    if (mouse.joinable()) {
        mouse.join();
    }
    FreeEventTable();
    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);

    // The whole way, and the program's own part of it: from the move
    // reaching it to the line drawn (the rest is the X server's delivery).
    std::vector<double> millis;
    std::vector<double> own;
    std::vector<double> server;
    int missed = 0;
    auto ms = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    for (int n = 0; n < kMoves; ++n) {
        if (drawnAt[n] > sentAt[n]) {
            millis.push_back(ms(sentAt[n], drawnAt[n]));
            if (receivedAt[n] > sentAt[n] && drawnAt[n] > receivedAt[n]) {
                own.push_back(ms(receivedAt[n], drawnAt[n]));
            }
            if (syncedAt[n] > sentAt[n]) {
                server.push_back(ms(sentAt[n], syncedAt[n]));
            }
        } else {
            ++missed;
        }
    }
    if (millis.empty() || own.empty() || server.empty()) {
        std::fprintf(stderr, "drop_line_bench: the list never drew a drop line\n");
        return 1;
    }
    std::printf("drag over a 10-record list: pointer move to drop line drawn, median of %zu"
                "\t%.3f\tms\t-\n",
                millis.size(), Percentile(millis, 0.5));
    std::printf("drag over a 10-record list: pointer move to drop line drawn, 99th percentile"
                "\t%.3f\tms\t< 2\n",
                Percentile(millis, 0.99));
    std::printf("drag over a 10-record list: move received by the program to drop line drawn, "
                "median\t%.3f\tms\t-\n",
                Percentile(own, 0.5));
    std::printf("drag over a 10-record list: move received by the program to drop line drawn, "
                "99th percentile\t%.3f\tms\t-\n",
                Percentile(own, 0.99));
    // The floor of this machine: no program can draw the line sooner after
    // the move than the X server takes to answer the hand's own connection.
    std::printf("machine floor, X server round trip of the pointer's move, p99"
                "\t%.3f\tms\t-\n",
                Percentile(server, 0.99));
    std::printf("drag over a 10-record list: pointer moves after which no drop line was drawn"
                "\t%d\tmoves\t0\n",
                missed);

    WinDestroyMsgQueue(hMQ);
    WinTerminate(hAB);
    return 0;
}
