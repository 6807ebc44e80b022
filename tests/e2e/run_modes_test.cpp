// Tavrel started as a person starts it, on a real X server.
#include "e2e/tavrel_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

using RunModes = e2e::TavrelTest;

TEST_F(RunModes, WithoutArgumentsTheMainPanelIsCentredAndTitledTavrel) {
    startTavrel({});
    const auto id = x.waitWindow("Tavrel", 20s);
    ASSERT_TRUE(id) << "no window titled Tavrel was mapped";
    // A loaded server may report the window before its placement has
    // arrived; the position it settles at within a few seconds is the one seen.
    // Centring places the top left corner of the frame the window manager
    // draws (the window's own size, centred): the window itself lies inside
    // that frame, below the title bar.
    std::optional<e2e::Geometry> g;
    std::vector<int> frame = {0, 0, 0, 0};
    const auto centred = [&] {
        return g && std::abs(g->x - frame[0] - (1024 - g->width) / 2) <= 1 &&
               std::abs(g->y - frame[2] - (768 - g->height) / 2) <= 1;
    };
    e2e::waitUntil(
        [&] {
            g = x.geometry(*id);
            frame = x.frameExtents(*id).value_or(std::vector<int>{0, 0, 0, 0});
            return centred();
        },
        20s);
    ASSERT_TRUE(g);
    EXPECT_NEAR(g->x - frame[0], (1024 - g->width) / 2, 1);
    EXPECT_NEAR(g->y - frame[2], (768 - g->height) / 2, 1);
}

TEST_F(RunModes, AnUnknownArgumentIsExplainedBeforeTheMainPanelOpens) {
    startTavrel({"STARTUP"});
    const auto box = x.waitWindow("ATTENTION", 20s);
    ASSERT_TRUE(box) << "the invalid parameter box did not appear";
    EXPECT_FALSE(x.waitWindow("Tavrel", 300ms)) << "the panel opened before the box was answered";
    x.key(*box, "Return");
    EXPECT_TRUE(x.waitGone(*box, 10s));
    EXPECT_TRUE(x.waitWindow("Tavrel", 20s)) << "the main panel did not follow the box";
}

} // namespace
