// A session of the layer on the test clock, with the core's test resources.
#pragma once

#include "pm/core/test_resources.h"
#include "pm/testing/driver.h"
#include "pm/win.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace coretest {

struct Logged {
    HWND hwnd;
    ULONG msg;
    ULONG mp1;
    bool operator==(const Logged&) const = default;
};

// Every window procedure of these tests writes here.
inline std::vector<Logged>& log() {
    static std::vector<Logged> l;
    return l;
}

// What a test wants its dialog procedure to do for one message; the default
// is the layer's default dialog processing.
inline std::function<MRESULT(HWND, ULONG, MPARAM, MPARAM)>& reaction() {
    static std::function<MRESULT(HWND, ULONG, MPARAM, MPARAM)> r;
    return r;
}

inline MRESULT RecordingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG || msg == WM_COMMAND || msg == WM_TIMER || msg == WM_QUIT ||
        msg == WM_CLOSE || msg == WM_DESTROY || msg >= WM_USER || msg == WM_CONTROL) {
        log().push_back({hwnd, msg, LONGFROMMP(mp1)});
    }
    if (reaction()) {
        if (MRESULT r = reaction()(hwnd, msg, mp1, mp2); r != reinterpret_cast<MRESULT>(-1)) {
            return r;
        }
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// Returned by a reaction to fall through to the default processing.
inline const MRESULT kDefault = reinterpret_cast<MRESULT>(-1);

class LayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log().clear();
        reaction() = nullptr;
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
    }
    void TearDown() override {
        reaction() = nullptr;
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
    }

    pm::testing::Driver driver; // made first, so the layer runs on its clock
    pm::ResourceModule module{resources()};
    HAB hab = NULLHANDLE;
    HMQ hmq = NULLHANDLE;
};

} // namespace coretest
