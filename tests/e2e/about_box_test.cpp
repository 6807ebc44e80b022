// The About box opened from the main panel with the keyboard, as a person
// does it, on a real X server.
#include "e2e/tavrel_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace std::chrono_literals;

namespace {

class AboutBox : public e2e::TavrelTest {
  protected:
    void SetUp() override {
        TavrelTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) {
            startTavrel({});
        }
    }

    // With TAVREL_SCREENSHOT_DIR set, keeps a picture of the window there
    // (the pictures of the documentation are made this way).
    void keepPicture(const std::string& windowId, const std::string& name) {
        const char* shots = std::getenv("TAVREL_SCREENSHOT_DIR");
        const auto g = x.geometry(windowId);
        if (!shots || !g || !x.screenshot((dir / "screen.png").string())) {
            return;
        }
        const std::string crop = std::to_string(g->width + 16) + "x" +
                                 std::to_string(g->height + 16) + "+" + std::to_string(g->x - 8) +
                                 "+" + std::to_string(g->y - 8);
        x.run("convert '" + (dir / "screen.png").string() + "' -crop " + crop + " +repage '" +
              shots + "/" + name + "'");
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
    EXPECT_NEAR(g->x, (1024 - g->width) / 2, 1);
    EXPECT_NEAR(g->y, (768 - g->height) / 2, 1);
    keepPicture(*about, "about_box.png");

    x.key(*about, "Escape");
    EXPECT_FALSE(x.waitGone(*about, 500ms)) << "Escape closed the About box";

    x.key(*about, "Return");
    EXPECT_TRUE(x.waitGone(*about, 10s)) << "Return did not close the About box";
    EXPECT_TRUE(x.waitWindow("Tavrel", 5s)) << "the main panel went away with the box";
}

} // namespace
