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

} // namespace
