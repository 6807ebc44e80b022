// A pop-up menu opened with the real pointer on a real X server, an item
// chosen by its mnemonic in a submenu, and the command seen by the dialog.
#include "e2e/tavrel_test.h"

#include <gtest/gtest.h>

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
        x.run("xdotool mousemove --sync " + std::to_string(geometry.x + geometry.width / 2) + " " +
              std::to_string(geometry.y + geometry.height / 2) + " click 3");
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

} // namespace
