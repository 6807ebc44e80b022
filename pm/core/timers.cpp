/*
 * Keeps the timer list from which nextMessage() produces WM_TIMER.
 */
#include "core/state.h"
#include "pm/win.h"

#include <algorithm>

using namespace pm::core;

ULONG WinStartTimer(HAB, HWND hwnd, ULONG idTimer, ULONG dtTimeout) {
    LayerState& s = state();
    if (!rawWindow(hwnd)) {
        return 0;
    }
    // Restarting a timer replaces it, so its ticks count afresh from now.
    std::erase_if(s.timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == idTimer; });
    // At least 1 ms, because nextMessage() divides by the period.
    const Nanos period = std::chrono::milliseconds(std::max<ULONG>(dtTimeout, 1));
    s.timers.push_back(Timer{hwnd, idTimer, period, now(), 0});
    // A loop already waiting must take the new deadline into account.
    if (s.backend) {
        s.backend->wake();
    }
    return idTimer ? idTimer : 1;
}

BOOL WinStopTimer(HAB, HWND hwnd, ULONG idTimer) {
    const auto removed = std::erase_if(
        state().timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == idTimer; });
    return removed ? TRUE : FALSE;
}
