// Which of the program's windows a dragging pointer is over. While only one
// of ours is at the point, Qt's own geometry tells it without asking the
// display; where ours overlap, and for the drop, the display decides.
#include "pm/qt/qt_fixture.h"
#include "qt/drag_tracking.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

// The layer makes the application.
using TopLevelAt = qttest::QtLayerTest;

TEST_F(TopLevelAt, OneWindowIsFoundByItsPlaceAndOverlapsAreLeftToTheDisplay) {
    QWidget left;
    QWidget right;
    QWidget hidden;  // nowhere near the others, never shown
    QWidget overlap; // over the right edge of `left`
    left.setGeometry(100, 100, 200, 150);
    right.setGeometry(400, 100, 200, 150);
    hidden.setGeometry(100, 400, 200, 150);
    overlap.setGeometry(250, 180, 100, 50);
    left.show();
    right.show();
    overlap.show();
    Settle();

    struct Case {
        const char* name;
        QPoint at;
        QWidget* expected;
    };
    const Case cases[] = {
        {"inside one window", {150, 200}, &left},
        {"inside another window", {500, 200}, &right},
        {"where only a hidden window lies", {200, 450}, nullptr},
        {"between two windows", {350, 120}, nullptr},
        {"one pixel past the right edge", {300, 120}, nullptr},
        {"the last pixel inside", {299, 120}, &left},
        {"outside every window", {20, 20}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pm::qt::topLevelAt(c.at, false), c.expected);
        EXPECT_EQ(pm::qt::topLevelAt(c.at, true), c.expected) << "the display agrees";
    }

    // Only the display knows which of two overlapping windows is on top.
    const QPoint both(270, 200);
    QWidget* onTop = pm::qt::topLevelAt(both, true);
    ASSERT_TRUE(onTop == &left || onTop == &overlap);
    EXPECT_EQ(pm::qt::topLevelAt(both, false), onTop);
}

// Where the display keeps the places of windows to itself (Wayland), a drag
// knows only points of the window it began in: those alone name the window
// of ours under the pointer and the point in it, with y counted up from its
// bottom, whatever Qt believes about the window's place on the desktop.
using LayerPointIn = qttest::QtLayerTest;

TEST_F(LayerPointIn, APointOfTheWindowNamesTheControlThereAndThePointInIt) {
    const HWND frame = makeFrame(300, 200);
    const HWND button = WinCreateWindow(frame, WC_BUTTON, "Trash", WS_VISIBLE | BS_PUSHBUTTON, 10,
                                        20, 100, 30, frame, HWND_TOP, 7, nullptr, nullptr);
    // A static takes no pointer: the point is the frame's.
    WinCreateWindow(frame, WC_STATIC, "Label", WS_VISIBLE | SS_TEXT, 150, 20, 100, 30, frame,
                    HWND_TOP, 8, nullptr, nullptr);
    QWidget* top = qttest::widgetOf(frame);
    ASSERT_NE(top, nullptr);
    top->move(-4000, -4000); // nowhere the desktop could show it
    Settle();
    struct Case {
        const char* name;
        QPoint local; // from the window's top left
        HWND hwnd;
        POINTL pt;
    };
    const Case cases[] = {
        {"in the button", {15, 200 - 1 - 25}, button, {5, 5}},
        {"the button's top left pixel", {10, 200 - 50}, button, {0, 29}},
        {"in the static", {160, 200 - 1 - 25}, frame, {160, 25}},
        {"in the frame", {200, 20}, frame, {200, 179}},
        {"outside the window", {320, 20}, NULLHANDLE, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const pm::qt::LayerPoint at = pm::qt::layerPointIn(top, c.local);
        EXPECT_EQ(at.hwnd, c.hwnd);
        if (c.hwnd) {
            EXPECT_EQ(at.pt.x, c.pt.x);
            EXPECT_EQ(at.pt.y, c.pt.y);
        }
    }
    WinDestroyWindow(frame);
}

} // namespace
