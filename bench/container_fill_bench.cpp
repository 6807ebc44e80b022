// Filling the event list of ten events: the time InitEventContainer takes,
// the time until the list has been drawn, and how many times the list was
// laid out for it (the records and the columns each go in with one request,
// so one layout should serve the first drawing).
#include "common/icon_pointers.h"
#include "events/event_container.h"
#include "events/event_data.h"
#include "events/preferences.h"
#include "pm/display.h"
#include "pm/testing/container.h"
#include "pm/win.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The number is both the key of the template in the resource set and the id of its frame window,
// so it has to fit a USHORT.
constexpr ULONG kListDialog = 9500;
// An odd count gives the median a true middle: of 51 sorted times it is index 25, with 25 on
// either side.
constexpr int kRuns = 51;

using Clock = std::chrono::steady_clock;
// Written by ListProc while WinLoadDlg runs and read by main after it returns, so each run must
// copy it before the next load.
double fillMicros = 0;

// Built on the first call from a copy of the program's resources plus one dialog; being static,
// the set outlives the module that main makes from it.
const pm::ResourceSet& Resources() {
    static const pm::ResourceSet set = [] {
        pm::ResourceSet s = tavrel::resources();
        s.dialogs[kListDialog] = pm::DlgTemplate{{
            {WC_FRAME,
             "List",
             WS_VISIBLE | FS_DLGBORDER,
             static_cast<USHORT>(kListDialog),
             65,
             84,
             356,
             131,
             {},
             FCF_TITLEBAR | FCF_SYSMENU},
            {WC_CONTAINER, "", WS_VISIBLE | WS_GROUP | WS_TABSTOP | CCS_SINGLESEL,
             static_cast<USHORT>(ID_EVENT_CONTAINER), 8, 7, 285, 108},
        }};
        return s;
    }();
    return set;
}

// Fills the list while the dialog initialises, as the editor does.
MRESULT ListProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        const auto start = Clock::now();
        InitEventContainer(hwnd);
        fillMicros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        // FALSE tells the dialog manager that the focus was not moved here, so it sets the default
        // one itself.
        return MRFROMLONG(FALSE);
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// The table holds the allocated events until FreeEventTable. The categories are indexed by event,
// so MAX_EVENTS must not exceed their ten entries.
void LoadTenEvents() {
    const ULONG categories[] = {1, 2, 3, 4, 7, 15, 0, 1, 2, 4};
    for (USHORT i = 0; i < MAX_EVENTS; ++i) {
        auto* e = new EVENTDATA{};
        std::snprintf(e->Description, sizeof e->Description, "Event %u", i + 1U);
        std::strcpy(e->PathAndFile, i % 3 == 0 ? "/bin/sh" : "*");
        e->ProgCat = categories[i];
        e->ItemStart = i % 2 ? ITEMSTART_WAIT : ITEMSTART_DELAY;
        e->EnabledEvent = i == 4 ? 1 : 0;
        EventData[i] = e;
    }
    TotalEvents = MAX_EVENTS;
}

// Sorts its own copy, so the caller's order stays. The list must not be empty, since the middle
// element is read unchecked.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main() {
    pm::useQtDisplay();
    // The final 0 keeps a platform already set in the environment; offscreen is only the default.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static pm::ResourceModule module(Resources());
    const HAB hab = WinInitialize(0);
    const HMQ hmq = WinCreateMsgQueue(hab, 0);
    LoadIconPointers();
    LoadTenEvents();

    std::vector<double> fill;
    std::vector<double> drawn;
    std::vector<unsigned long> passes;
    for (int run = 0; run < kRuns; ++run) {
        // Started before the load, so the drawing time also includes making the dialog and filling
        // the list.
        const auto start = Clock::now();
        const HWND dlg =
            WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, ListProc, NULLHANDLE, kListDialog, nullptr);
        const HWND cnr = WinWindowFromID(dlg, ID_EVENT_CONTAINER);
        // Let the display draw the shown dialog.
        for (int i = 0; i < 5 && pm::testing::containerLayoutPasses(cnr) == 0; ++i) {
            QApplication::processEvents();
        }
        // Three more rounds let pending paints finish and bring out any repeated layout; their
        // time counts in the result too.
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
        }
        drawn.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        fill.push_back(fillMicros);
        // The count is asked of the container, so it must be read before the dialog is destroyed.
        passes.push_back(pm::testing::containerLayoutPasses(cnr));
        WinDestroyWindow(dlg);
        // Handles events left by the destruction here, outside the next run's timing.
        QApplication::processEvents();
    }

    std::printf("event list fill, 10 events: InitEventContainer (median of %d)\t%.1f\tus\t-\n",
                kRuns, Median(fill));
    std::printf(
        "event list fill, 10 events: dialog load to first drawing (median of %d)\t%.1f\tus\t-\n",
        kRuns, Median(drawn));
    // The maximum shows a single run that laid out twice, which a median would hide.
    std::printf("event list fill, 10 events: layout passes (most of %d)\t%lu\tpasses\t1\n", kRuns,
                *std::max_element(passes.begin(), passes.end()));
    std::printf("event list fill, 10 events: layout passes (fewest of %d)\t%lu\tpasses\t1\n", kRuns,
                *std::min_element(passes.begin(), passes.end()));

    FreeEventTable();
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
