// The program's shell on the layer with its display on Qt's offscreen
// platform, played by the test driver; and the widget behind a window.
#pragma once

#include "common/app_globals.h"
#include "events/event_data.h"
#include "pm/testing/driver.h"
#include "pm/win.h"
#include "resources/resources.h"
#include "shell/app_state.h"

#include "support/widget_of.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

namespace shelltest {

using testsupport::widgetOf;

inline std::string itemText(HWND dlg, ULONG id) {
    char buf[128];
    WinQueryDlgItemText(dlg, id, sizeof(buf), buf);
    return buf;
}

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hAB = WinInitialize(0);
        hMQ = WinCreateMsgQueue(hAB, 0);
    }
    void TearDown() override {
        WinDestroyMsgQueue(hMQ);
        WinTerminate(hAB);
        ResetAppState();
        // Widgets of destroyed windows go with Qt's deferred deletion; the
        // next test's handles take the same values again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    pm::testing::Driver driver;
    pm::ResourceModule module{tavrel::resources()};
};

} // namespace shelltest
