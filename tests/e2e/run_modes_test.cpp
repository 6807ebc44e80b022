// Tavrel started as a person starts it, on a real X server.
#include "e2e/xvfb_session.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class RunModes : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!x.available()) {
            GTEST_SKIP() << "Xvfb and xdotool are needed for end-to-end tests";
        }
        dir = e2e::makeTempDir();
        ASSERT_FALSE(dir.empty());
    }
    pid_t startTavrel(const std::vector<std::string>& args) {
        return x.start(e2e::binDir() + "/tavrel", args, dir,
                       {{"TAVREL_SHUTDOWN_COMMAND", "/bin/true"}});
    }
    e2e::XvfbSession x;
    std::string dir;
};

TEST_F(RunModes, WithoutArgumentsTheMainPanelIsCentredAndTitledTavrel) {
    startTavrel({});
    const auto id = x.waitWindow("Tavrel", 20s);
    ASSERT_TRUE(id) << "no window titled Tavrel was mapped";
    const auto g = x.geometry(*id);
    ASSERT_TRUE(g);
    EXPECT_NEAR(g->x, (1024 - g->width) / 2, 1);
    EXPECT_NEAR(g->y, (768 - g->height) / 2, 1);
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
