// WinInvalidateRect: a rectangle in the window's coordinates (origin at its
// bottom left) draws only that part again; none draws the whole window. A
// static's widget reaches past its window, so the part is found through the
// window's place, not assumed at the widget's corner.
#include "pm/qt/qt_fixture.h"
#include "support/paint_recorder.h"

#include <optional>

using namespace qttest;

namespace {

class InvalidateRect : public QtLayerTest {
  protected:
    static void settle() {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
        }
    }
};

TEST_F(InvalidateRect, ARectangleDrawsOnlyItsPartAndNoneDrawsAll) {
    const LONG frameCy = 100;
    const HWND frame = makeFrame(200, frameCy);
    for (PCSZ cls : {WC_STATIC, WC_BUTTON}) {
        // 80 by 40 at (20, 30) in the frame.
        const HWND hwnd = WinCreateWindow(frame, cls, "", WS_VISIBLE, 20, 30, 80, 40, frame,
                                          HWND_TOP, 2, nullptr, nullptr);
        QWidget* widget = widgetOf(hwnd);
        ASSERT_NE(widget, nullptr);
        settle();
        // The window's top-left pixel, in the widget's coordinates.
        const QPoint origin = QPoint(20, frameCy - (30 + 40)) - widget->pos();
        // x 10..29 and y 5..14 from the bottom left are rows 25..34 from the top.
        const RECTL part{10, 5, 30, 15};
        const std::optional<RECTL> areas[] = {part, std::nullopt};
        for (const auto& area : areas) {
            testsupport::PaintRecorder recorder(widget);
            ASSERT_TRUE(WinInvalidateRect(hwnd, area ? &*area : nullptr, FALSE));
            settle();
            const QRect expected = area ? QRect(10, 25, 20, 10).translated(origin) : widget->rect();
            EXPECT_EQ(recorder.all(), QRegion(expected))
                << cls << (area ? ", a rectangle" : ", none");
        }
        WinDestroyWindow(hwnd);
    }
    EXPECT_FALSE(WinInvalidateRect(NULLHANDLE, nullptr, FALSE));
    WinDestroyWindow(frame);
}

} // namespace
