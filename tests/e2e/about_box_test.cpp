// The About box opened from the main panel with the keyboard, as a person
// does it, on a real X server.
#include "e2e/tavrel_test.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Starts the program without arguments before each test, which brings up the main panel.
class AboutBox : public e2e::TavrelTest {
  protected:
    // A skip or fatal failure in the base SetUp only leaves that function, so both are checked
    // before the program is started.
    void SetUp() override {
        TavrelTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) {
            startTavrel({});
        }
    }
};

TEST_F(AboutBox, AltAOpensItCentredEscapeLeavesItAndReturnClosesIt) {
    const auto panel = x.waitWindow("Tavrel", 20s);
    ASSERT_TRUE(panel) << "the main panel did not appear";
    keepPicture(*panel, "main_panel.png");

    x.key(*panel, "alt+a");
    const auto about = x.waitWindow("About", 20s);
    ASSERT_TRUE(about) << "Alt+A did not open the About box";
    const auto g = x.geometry(*about);
    ASSERT_TRUE(g);
    // Assumes a 1024 by 768 screen: a box 400 wide belongs at x = 312, and the tolerance of 1
    // absorbs rounding.
    EXPECT_NEAR(g->x, (1024 - g->width) / 2, 1);
    EXPECT_NEAR(g->y, (768 - g->height) / 2, 1);
    keepPicture(*about, "about_box.png");

    x.key(*about, "Escape");
    // Here the wait is meant to time out, which shows that the box stayed open.
    EXPECT_FALSE(x.waitGone(*about, 500ms)) << "Escape closed the About box";

    x.key(*about, "Return");
    EXPECT_TRUE(x.waitGone(*about, 10s)) << "Return did not close the About box";
    EXPECT_TRUE(x.waitWindow("Tavrel", 5s)) << "the main panel went away with the box";
}

} // namespace
