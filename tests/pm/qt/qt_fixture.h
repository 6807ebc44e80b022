// The layer with its real display backend on Qt's offscreen platform, and
// ways to reach the widget behind a window and its pixels.
#pragma once

#include "pm/gpi.h"
#include "pm/resources.h"
#include "pm/win.h"

#include "support/widget_of.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

namespace qttest {

using testsupport::widgetOf;

inline QColor pixel(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y));
}

class QtLayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
    }
    void TearDown() override {
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
        // Widgets of destroyed windows go with Qt's deferred deletion; flush
        // it, since the next test's handles take the same values again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A visible top-level frame of cx by cy pixels.
    HWND makeFrame(LONG cx, LONG cy, const char* title = "Test") {
        const HWND f = WinCreateWindow(HWND_DESKTOP, WC_FRAME, title, WS_VISIBLE, 100, 100, cx, cy,
                                       NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
        return f;
    }
    // The frame as it shows now, children and all.
    QImage grab(HWND frame) {
        QWidget* w = widgetOf(frame);
        return w ? w->grab().toImage() : QImage();
    }

    HAB hab = NULLHANDLE;
    HMQ hmq = NULLHANDLE;
};

} // namespace qttest
