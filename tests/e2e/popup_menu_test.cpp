// A pop-up menu opened with the real pointer on a real X server, an item
// chosen by its mnemonic in a submenu, and the command seen by the dialog;
// and the list editor's menu opened at the bottom of the screen, there and
// on weston (TAVREL_E2E_DISPLAY=wayland).
#include "e2e/tavrel_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

class PopupMenu : public e2e::TavrelTest {
  protected:
    void SetUp() override {
        TavrelTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        x.start(e2e::binDir() + "/menu_probe", {}, dir.string());
        probe = x.waitWindow("Menu probe", 20s);
        ASSERT_TRUE(probe) << "the probe's dialog did not appear";
        geometry = x.geometry(*probe).value_or(e2e::Geometry{});
        ASSERT_GT(geometry.width, 0);
    }
    // Right click in the middle of the dialog's list, with the real pointer.
    void rightClickInTheList() {
        x.run("xdotool windowfocus --sync " + *probe);
        x.click(geometry.x + geometry.width / 2, geometry.y + geometry.height / 2, 3);
    }
    // The title once it has changed to a command's, or the last title seen.
    std::string titleAfter(std::chrono::milliseconds limit) {
        std::string t;
        e2e::waitUntil(
            [&] {
                t = x.title(*probe);
                return t != "Menu probe";
            },
            limit);
        return t;
    }
    std::optional<std::string> probe;
    e2e::Geometry geometry;
};

TEST_F(PopupMenu, ChosenByItsMnemonicInASubmenuTheCommandArrives) {
    // The windows on the screen: the dialog, and its menu while open.
    const std::size_t before = x.visibleWindows().size();
    rightClickInTheList();
    ASSERT_TRUE(x.waitVisibleWindows(before + 1, 10s)) << "no pop-up menu appeared";
    // "Dr~op" opens the submenu, "Cop~y" chooses.
    x.run("xdotool key o");
    ASSERT_TRUE(x.waitVisibleWindows(before + 2, 10s)) << "Dr~op opened no submenu";
    x.run("xdotool key y");
    EXPECT_EQ(titleAfter(10s), "Menu probe: command 204 source 2");
}

TEST_F(PopupMenu, ADisabledItemsMnemonicAndEscapeSendNoCommand) {
    // The windows on the screen: the dialog, and its menu while open.
    const std::size_t before = x.visibleWindows().size();
    rightClickInTheList();
    ASSERT_TRUE(x.waitVisibleWindows(before + 1, 10s)) << "no pop-up menu appeared";
    x.run("xdotool key d"); // "~Disabled"
    x.run("xdotool key Escape");
    EXPECT_EQ(titleAfter(1s), "Menu probe");
    // The dialog still takes its menu's commands afterwards.
    rightClickInTheList();
    ASSERT_TRUE(x.waitVisibleWindows(before + 1, 10s));
    x.run("xdotool key v");
    EXPECT_EQ(titleAfter(10s), "Menu probe: command 202 source 2");
}

// The list editor's window is moved by its title bar down to the bottom of
// the screen, and its list is clicked with the right button a little above
// that edge: the menu opens at the pointer, flipped up to end there, whole
// on the screen. On Wayland the program knows neither where its window went
// nor where the screen ends, and weston places a pop-up where it is told.
using EditorPopupMenu = e2e::TavrelTest;

TEST_F(EditorPopupMenu, OpenedAtTheBottomEdgeItShowsWholeAtThePointer) {
    if (x.wayland() && !x.waylandInput()) {
        GTEST_SKIP() << "weston runs without the tests' input module (e2e_weston_input.so)";
    }
    const auto editor = openStartupEditor();
    ASSERT_TRUE(editor);
    std::this_thread::sleep_for(500ms); // drawn
    auto g = x.geometry(*editor);
    ASSERT_TRUE(g);
    const e2e::Geometry screen = x.screen();
    // The title bar: the frame Qt draws on Wayland is part of the window,
    // the window manager's on X is outside it.
    int grabY = g->y + 12;
    int frameBottom = 0;
    if (!x.wayland()) {
        const auto frame = x.frameExtents(*editor);
        ASSERT_TRUE(frame) << "the window manager put no frame around the editor";
        grabY = g->y - (*frame)[2] / 2;
        frameBottom = (*frame)[3];
    }
    const int grabX = g->x + g->width / 4;
    const int down = screen.y + screen.height - frameBottom - (g->y + g->height);
    x.drag(grabX, grabY, grabX, grabY + down);
    std::this_thread::sleep_for(500ms);
    g = x.geometry(*editor);
    ASSERT_TRUE(g);
    ASSERT_GE(g->y + g->height + frameBottom, screen.y + screen.height - 2)
        << "the editor did not go down to the bottom of the screen (top " << g->y << ")";

    // The lowest row of the list lies 7 dialog units above the window's
    // bottom; 25 pixels up is in it at any usual font.
    const int clickY = std::min(g->y + g->height, screen.y + screen.height) - 25;
    const int clickX = g->x + g->width / 3;
    const std::vector<std::string> before = x.visibleWindows();
    x.click(clickX, clickY, 3);
    std::optional<std::string> menu;
    for (auto waited = 0ms; !menu && waited < 10s; waited += 50ms) {
        std::this_thread::sleep_for(50ms);
        for (const std::string& id : x.visibleWindows()) {
            if (std::find(before.begin(), before.end(), id) == before.end()) {
                menu = id;
            }
        }
    }
    ASSERT_TRUE(menu) << "no pop-up menu appeared";
    std::this_thread::sleep_for(300ms); // placed
    const auto m = x.geometry(*menu);
    ASSERT_TRUE(m);
    SCOPED_TRACE("menu at " + std::to_string(m->x) + "," + std::to_string(m->y) + " " +
                 std::to_string(m->width) + "x" + std::to_string(m->height) + ", pointer at " +
                 std::to_string(clickX) + "," + std::to_string(clickY));
    EXPECT_GE(m->x, screen.x);
    EXPECT_GE(m->y, screen.y);
    EXPECT_LE(m->x + m->width, screen.x + screen.width);
    EXPECT_LE(m->y + m->height, screen.y + screen.height) << "the menu reaches below the screen";
    EXPECT_NEAR(m->x, clickX, 8) << "the menu's left side is not at the pointer";
    EXPECT_NEAR(m->y + m->height, clickY, 8) << "the menu does not end at the pointer";
    keepPicture(std::vector<std::string>{*editor, *menu}, "popup-bottom-edge.png");
    x.type("Escape");
}

} // namespace
