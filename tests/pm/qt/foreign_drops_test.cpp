// Drags from other programs as Qt delivers them to a window of ours: the
// window under the pointer is asked, and its answer goes back to the other
// program as Qt's accept (with a copy) or ignore.
#include "pm/drag.h"
#include "pm/testing/driver.h"
#include "pm/win.h"
#include "qt_fixture.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

namespace {

using qttest::widgetOf;

// Plays a drag from another program by sending Qt drag events to a frame's widget, and checks both
// ends: the DM_ messages that reach a child window, and whether the Qt event comes back accepted
// as a copy. TargetProc takes over the child's procedure, notes drag messages in seen() and
// replies with what answer() holds. As a plain function it has no access to the fixture, so both
// sides share these two statics, and SetUp resets them. A drop reaches the window through the
// message queue, so a test pumps before it compares seen() after one.
struct Seen {
    ULONG msg;
    POINTL pt;
    USHORT cditem;
    bool operator==(const Seen& o) const {
        return msg == o.msg && pt.x == o.pt.x && pt.y == o.pt.y && cditem == o.cditem;
    }
};
std::vector<Seen>& seen() {
    static std::vector<Seen> s;
    return s;
}
USHORT& answer() {
    static USHORT a = DOR_DROP;
    return a;
}

// Only the item count is copied out of the DRAGINFO, so the record does not depend on the
// structure after the message. The casts to SHORT keep the sign of the coordinates: a word of
// 0xFFFF is -1, not 65535.
MRESULT TargetProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == DM_DRAGOVER || msg == DM_DRAGLEAVE || msg == DM_DROP) {
        const auto* info = static_cast<PDRAGINFO>(PVOIDFROMMP(mp1));
        seen().push_back(
            {msg,
             {static_cast<SHORT>(SHORT1FROMMP(mp2)), static_cast<SHORT>(SHORT2FROMMP(mp2))},
             info ? info->cditem : USHORT{0}});
        // The reply to DM_DRAGOVER packs two words, the window's verdict first and the operation
        // second. The operation is DO_COPY even with DOR_NODROP, so the verdict alone makes the
        // difference between the test cases.
        return msg == DM_DRAGOVER ? MRFROM2SHORT(answer(), DO_COPY) : nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class ForeignDropsTest : public qttest::QtLayerTest {
  protected:
    void SetUp() override {
        QtLayerTest::SetUp();
        seen().clear();
        answer() = DOR_DROP;
        frame = makeFrame(400, 300);
        target = WinCreateWindow(frame, WC_STATIC, "", WS_VISIBLE, 10, 10, 100, 50, frame, HWND_TOP,
                                 2, nullptr, nullptr);
        ASSERT_NE(target, NULLHANDLE);
        WinSubclassWindow(target, TargetProc);
        top = widgetOf(frame);
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(top->acceptDrops()) << "a window of ours takes part in drags";
        // A point 10 pixels in and 20 down from the target's top left, in the
        // frame's widget (the target lies 10, 10 from the frame's bottom left).
        SWP swp{};
        WinQueryWindowPos(frame, &swp);
        // Qt counts y down from the top and the layer counts up from the bottom. In a frame 300
        // high the target's top row is 300 - 10 - 50 = 240, so 20 further down gives the point
        // (20, 260).
        at = QPoint(10 + 10, static_cast<int>(swp.cy) - 10 - 50 + 20);
    }
    void TearDown() override {
        // googletest runs this even when an ASSERT in SetUp failed, so frame may still be
        // NULLHANDLE here.
        WinDestroyWindow(frame);
        QtLayerTest::TearDown();
    }
    // Sends Qt's drag event of that type at `at`; whether it was accepted.
    bool send(QEvent::Type type, const QMimeData& data) {
        if (type == QEvent::DragEnter) {
            QDragEnterEvent e(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(top, &e);
            return e.isAccepted() && e.dropAction() == Qt::CopyAction;
        }
        if (type == QEvent::DragMove) {
            QDragMoveEvent e(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(top, &e);
            return e.isAccepted() && e.dropAction() == Qt::CopyAction;
        }
        QDropEvent e(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(top, &e);
        return e.isAccepted() && e.dropAction() == Qt::CopyAction;
    }

    HWND frame = NULLHANDLE;
    HWND target = NULLHANDLE;
    QWidget* top = nullptr;
    QPoint at;
};

TEST_F(ForeignDropsTest, TheWindowUnderThePointerIsAskedAndItsAnswerGoesBack) {
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/usr/bin/editor"), QUrl::fromLocalFile("/usr/bin/cat")});
    // The point of send() as the target sees it: 10 in from its left and, with 50 rows counted
    // from 0 at the bottom, 50 - 1 - 20 = 29 up.
    const POINTL pt{10, 50 - 1 - 20};
    struct Case {
        const char* name;
        USHORT answer;
        bool taken;
        std::vector<Seen> expected;
    };
    // Three Qt events give two messages: enter and move name the same point, and the window is
    // asked once for both. A refusal ends in DM_DRAGLEAVE at (0, 0) instead of DM_DROP, with the
    // item count still 2.
    const std::vector<Case> cases = {
        {"accepted", DOR_DROP, true, {{DM_DRAGOVER, pt, 2}, {DM_DROP, pt, 2}}},
        {"refused", DOR_NODROP, false, {{DM_DRAGOVER, pt, 2}, {DM_DRAGLEAVE, {0, 0}, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen().clear();
        answer() = c.answer;
        EXPECT_EQ(send(QEvent::DragEnter, files), c.taken);
        EXPECT_EQ(send(QEvent::DragMove, files), c.taken);
        EXPECT_EQ(send(QEvent::Drop, files), c.taken);
        pm::testing::pumpMessages(); // the drop arrives as input
        EXPECT_EQ(seen(), c.expected);
    }
}

TEST_F(ForeignDropsTest, LeavingTheWindowEndsTheQuestions) {
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/usr/bin/editor")});
    EXPECT_TRUE(send(QEvent::DragEnter, files));
    QDragLeaveEvent leave;
    QApplication::sendEvent(top, &leave);
    const POINTL pt{10, 50 - 1 - 20};
    // No pump is needed before this check: unlike the drop, the question and the leave reach the
    // procedure while sendEvent runs.
    EXPECT_EQ(seen(), (std::vector<Seen>{{DM_DRAGOVER, pt, 1}, {DM_DRAGLEAVE, {0, 0}, 1}}));
}

TEST_F(ForeignDropsTest, TextAndFilesOfOtherMachinesAreRefusedWithoutAsking) {
    // The text holds a path that would be welcome as a URL, so the format decides and not the
    // content. The last case has the file scheme but names a host, so looking at the scheme alone
    // would not tell it from a local file. The target would answer DOR_DROP here, which means a
    // refusal cannot come from the window.
    std::vector<std::function<void(QMimeData&)>> cases = {
        [](QMimeData& d) { d.setText("/usr/bin/editor"); },
        [](QMimeData& d) { d.setUrls({QUrl("https://example.org/setup.exe")}); },
        [](QMimeData& d) { d.setUrls({QUrl("file://fileserver/share/setup.exe")}); },
    };
    for (const auto& fill : cases) {
        QMimeData data;
        fill(data);
        EXPECT_FALSE(send(QEvent::DragEnter, data));
        EXPECT_FALSE(send(QEvent::Drop, data));
    }
    // A drop passed on by mistake would still be in the queue, and seen() would look empty without
    // this.
    pm::testing::pumpMessages();
    EXPECT_TRUE(seen().empty());
}

} // namespace
