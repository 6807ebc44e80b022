// The Preferences dialog from the main panel, by keyboard alone, on a real X
// server: what it saves is the sixteen bytes of PREF.DAT.
#include "e2e/tavrel_test.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

using namespace std::chrono_literals;

namespace {

using Preferences = e2e::TavrelTest;

std::vector<unsigned char> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(Preferences, AltPSmallIconsNoSelfClosingPanelSave) {
    startTavrel({});
    const auto panel = x.waitWindow("Tavrel", 20s);
    ASSERT_TRUE(panel) << "the main panel did not appear";

    x.key(*panel, "alt+p");
    const auto prefs = x.waitWindow("Preferences", 20s);
    ASSERT_TRUE(prefs) << "Alt+P did not open the Preferences dialog";
    const auto g = x.geometry(*prefs);
    ASSERT_TRUE(g);
    EXPECT_NEAR(g->x, (1024 - g->width) / 2, 1);
    EXPECT_NEAR(g->y, (768 - g->height) / 2, 1);
    keepPicture(*prefs, "preferences.png");

    // Sm~all, then C~lose Startup status panel on exit (set by default), then
    // Save, the default button. (Alt+S is taken by ~Shutdown, which comes
    // first in the dialog.)
    x.key(*prefs, "alt+a");
    x.key(*prefs, "alt+l");
    x.key(*prefs, "Return");
    EXPECT_TRUE(x.waitGone(*prefs, 10s)) << "Save did not close the dialog";
    EXPECT_TRUE(x.waitWindow("Tavrel", 5s)) << "the main panel went away with the dialog";

    // No prompt, system shutdown (1106), minimized panels, no self-closing
    // STARTUP panel, small icons.
    const std::vector<unsigned char> expected = {0, 0, 0, 0, 0x52, 0x04, 0, 0,
                                                 1, 0, 0, 0, 0,    0,    1, 0};
    EXPECT_EQ(readFile(dir / "PREF.DAT"), expected);
}

} // namespace
