// Where a frame stands is the window manager's to say. A move made outside
// the program (the user dragging the title bar) becomes the layer's position
// and a WM_MOVE; showing, hiding, disabling or retitling the frame leaves it
// where it is; a position the program gives still moves it.
#include "pm/qt/qt_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

std::vector<ULONG> g_heard;
PFNWP g_frameProc = nullptr;

MRESULT Recorder(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_MOVE || msg == WM_SIZE) {
        g_heard.push_back(msg);
    }
    return g_frameProc(hwnd, msg, mp1, mp2);
}

class FramePosition : public qttest::QtLayerTest {
  protected:
    void SetUp() override {
        QtLayerTest::SetUp();
        g_heard.clear();
        frame = makeFrame(200, 100);
        g_frameProc = WinSubclassWindow(frame, Recorder);
        widget = qttest::widgetOf(frame);
        ASSERT_NE(widget, nullptr);
        Settle();
    }

    // Lets Qt deliver its events, then the layer its posted messages.
    void Settle() {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
        }
        constexpr ULONG kEnd = WM_USER + 77;
        WinPostMsg(frame, kEnd, MPVOID, MPVOID);
        QMSG qmsg{};
        while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0) && qmsg.msg != kEnd) {
            WinDispatchMsg(hab, &qmsg);
        }
    }

    SWP Pos() {
        SWP swp{};
        WinQueryWindowPos(frame, &swp);
        return swp;
    }

    HWND frame = NULLHANDLE;
    QWidget* widget = nullptr;
};

TEST_F(FramePosition, AMoveFromOutsideIsTheLayersPositionAndStaysThroughChanges) {
    const LONG screen = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    g_heard.clear();
    widget->move(300, 50); // as the window manager moves it
    Settle();
    EXPECT_EQ(Pos().x, 300);
    EXPECT_EQ(Pos().y, screen - (50 + 100)) << "y counts up from the bottom";
    EXPECT_EQ(g_heard, std::vector<ULONG>{WM_MOVE});

    // None of these is a move: the window stays where it was put.
    WinEnableWindow(frame, FALSE);
    WinEnableWindow(frame, TRUE);
    WinShowWindow(frame, FALSE);
    WinShowWindow(frame, TRUE);
    WinSetWindowText(frame, "Renamed");
    WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_ACTIVATE | SWP_ZORDER);
    Settle();
    EXPECT_EQ(widget->pos(), QPoint(300, 50));
    EXPECT_EQ(Pos().x, 300);

    // The program's own move still moves it, and is reported the same way.
    g_heard.clear();
    WinSetWindowPos(frame, HWND_TOP, 10, 20, 0, 0, SWP_MOVE);
    Settle();
    EXPECT_EQ(widget->pos(), QPoint(10, static_cast<int>(screen - (20 + 100))));
    EXPECT_EQ(Pos().x, 10);
    EXPECT_EQ(Pos().y, 20);
}

TEST_F(FramePosition, AResizeFromOutsideIsTheLayersSizeWithWmSize) {
    g_heard.clear();
    widget->setFixedSize(260, 140); // as the window manager would resize it
    Settle();
    EXPECT_EQ(Pos().cx, 260);
    EXPECT_EQ(Pos().cy, 140);
    EXPECT_NE(std::find(g_heard.begin(), g_heard.end(), WM_SIZE), g_heard.end());
    RECTL r{};
    WinQueryWindowRect(frame, &r);
    EXPECT_EQ(r.xRight, 260);
    EXPECT_EQ(r.yTop, 140);
}

// A frame with an owner frame is its dialog: the window manager hears of the
// owner, and of a dialog's kind of window.
TEST_F(FramePosition, AnOwnedFrameIsADialogOfItsOwnersWindow) {
    const HWND dialog = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Dialog", WS_VISIBLE, 10, 10, 100,
                                        50, frame, HWND_TOP, 2, nullptr, nullptr);
    QWidget* d = qttest::widgetOf(dialog);
    ASSERT_NE(d, nullptr);
    Settle();
    EXPECT_EQ(d->windowType(), Qt::Dialog);
    ASSERT_NE(d->windowHandle(), nullptr);
    EXPECT_EQ(d->windowHandle()->transientParent(), widget->windowHandle());
    EXPECT_FALSE(d->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(widget->windowType(), Qt::Window) << "the desktop owns the first frame";
    WinDestroyWindow(dialog);
}

} // namespace
