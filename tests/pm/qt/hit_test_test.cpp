// Which window takes the pointer. A static control answers WM_HITTEST with
// HT_TRANSPARENT, so a click goes through a group box or a label to the
// button under it; a static whose own procedure answers otherwise (a drop
// target) takes the pointer, for clicks and drags alike.
#include "pm/qt/qt_fixture.h"
#include "qt/drag_tracking.h"
#include "qt/peer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

namespace {

PFNWP g_staticProc = nullptr;

// Like a procedure that draws a frame and answers drags: it passes every
// message on and returns 0, which for WM_HITTEST is HT_NORMAL.
MRESULT TakesThePointer(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    g_staticProc(hwnd, msg, mp1, mp2);
    return MRFROMLONG(0);
}

class HitTest : public qttest::QtLayerTest {
  protected:
    void SetUp() override {
        QtLayerTest::SetUp();
        frame = makeFrame(300, 200);
        // Template order: the button first, then what lies over it (on top).
        button = Child(WC_BUTTON, BS_PUSHBUTTON, 20, 20, 100, 30, 10);
        group = Child(WC_STATIC, SS_GROUPBOX, 10, 10, 200, 150, 11);
        icon = Child(WC_STATIC, SS_ICON, 30, 25, 20, 20, 12);
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
        }
    }
    HWND Child(PCSZ cls, ULONG style, LONG x, LONG y, LONG cx, LONG cy, ULONG id) {
        return WinCreateWindow(frame, cls, "", WS_VISIBLE | style, x, y, cx, cy, frame, HWND_TOP,
                               id, nullptr, nullptr);
    }
    // What a click at (x, y) of the frame (origin at the bottom left) lands
    // on, as Qt routes it.
    HWND ClickedAt(LONG x, LONG y) {
        QWidget* f = qttest::widgetOf(frame);
        QWidget* at = f->childAt(static_cast<int>(x), static_cast<int>(200 - 1 - y));
        const HWND hwnd = at ? pm::qt::windowOfWidget(at) : NULLHANDLE;
        return hwnd ? hwnd : frame; // no child: the frame itself
    }
    // What a drag over that point is offered to.
    HWND DraggedOver(LONG x, LONG y) {
        QWidget* f = qttest::widgetOf(frame);
        const QPoint global =
            f->mapToGlobal(QPoint(static_cast<int>(x), static_cast<int>(199 - y)));
        return pm::qt::layerPointAt(global, f).hwnd;
    }

    HWND frame = NULLHANDLE;
    HWND button = NULLHANDLE;
    HWND group = NULLHANDLE;
    HWND icon = NULLHANDLE;
};

TEST_F(HitTest, StaticsLetThePointerThroughToTheControlUnderThem) {
    EXPECT_EQ(LONGFROMMR(WinSendMsg(group, WM_HITTEST, MPVOID, MPVOID)),
              static_cast<ULONG>(HT_TRANSPARENT));
    EXPECT_EQ(LONGFROMMR(WinSendMsg(button, WM_HITTEST, MPVOID, MPVOID)),
              static_cast<ULONG>(HT_NORMAL));
    const struct {
        const char* where;
        LONG x, y;
        HWND expected;
    } cases[] = {
        {"the button under the group box", 100, 35, button},
        {"the button under the icon as well", 35, 30, button},
        {"the group box alone: the frame", 180, 100, frame},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(ClickedAt(c.x, c.y), c.expected);
        EXPECT_EQ(DraggedOver(c.x, c.y), c.expected);
    }
}

TEST_F(HitTest, AStaticWhoseProcedureTakesThePointerGetsClicksAndDrags) {
    g_staticProc = WinSubclassWindow(icon, TakesThePointer);
    QApplication::processEvents();
    EXPECT_EQ(ClickedAt(35, 30), icon);
    EXPECT_EQ(DraggedOver(35, 30), icon);
    EXPECT_EQ(ClickedAt(100, 35), button) << "beside the icon the group box still lets it through";
    // Given its own procedure back, it is transparent again.
    WinSubclassWindow(icon, g_staticProc);
    QApplication::processEvents();
    EXPECT_EQ(ClickedAt(35, 30), button);
    EXPECT_EQ(DraggedOver(35, 30), button);
}

} // namespace
