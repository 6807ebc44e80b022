// The property dialogs on the layer, played by the test driver: a message
// queue, the program's resources and a clean event state for every test.
#pragma once

#include "common/app_globals.h"
#include "events/event_data.h"
#include "pm/testing/driver.h"
#include "pm/win.h"
#include "resources/resources.h"
#include "shell/app_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eventdialogtest {

inline std::string ItemText(HWND dlg, ULONG id) {
    char buf[256] = {};
    WinQueryDlgItemText(dlg, id, sizeof buf, buf);
    return buf;
}

inline bool IsChecked(HWND dlg, ULONG id) {
    return SHORT1FROMMR(WinSendDlgItemMsg(dlg, id, BM_QUERYCHECK, MPVOID, MPVOID)) != 0;
}

inline bool IsEnabled(HWND dlg, ULONG id) {
    return WinIsWindowEnabled(WinWindowFromID(dlg, id)) != FALSE;
}

// The id of the control that holds the focus, 0 when it is none of dlg's.
inline USHORT FocusId(HWND dlg) {
    const HWND focus = WinQueryFocus(HWND_DESKTOP);
    return WinQueryWindow(focus, QW_PARENT) == dlg ? WinQueryWindowUShort(focus, QWS_ID) : 0;
}

class EventDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        hAB = WinInitialize(0);
        hMQ = WinCreateMsgQueue(hAB, 0);
        driver.setScreenSize(1024, 768);
    }
    void TearDown() override {
        WinDestroyMsgQueue(hMQ);
        WinTerminate(hAB);
        ResetAppState();
    }

    // Posts the system menu's Close to the dialog on top.
    void CloseActive() {
        driver.then(
            [] { WinPostMsg(pm::testing::Driver::activeModal(), WM_CLOSE, MPVOID, MPVOID); });
    }

    pm::testing::Driver driver;
    pm::ResourceModule module{tavrel::resources()};
};

} // namespace eventdialogtest
