// Tavrel under a window manager (openbox), as a person uses it: windows
// dragged by their title bars stay where they were put while dialogs open
// and close, dialogs stand in front of their owners with the keyboard and
// the buttons their templates give, the owner has the keyboard back when a
// dialog ends, and after a drop from another program the keys typed next
// reach the new event's title without a click.
#include "e2e/dialog_places.h"
#include "e2e/file_drag.h"
#include "e2e/list_files.h"
#include "e2e/tavrel_test.h"
#include "resources/tavrel_ids.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

bool SamePlace(const e2e::Geometry& a, const e2e::Geometry& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::string Describe(const e2e::Geometry& g) {
    return std::to_string(g.width) + "x" + std::to_string(g.height) + "+" + std::to_string(g.x) +
           "+" + std::to_string(g.y);
}

// The window manager runs in every end-to-end test (tavrel_test.h).
class WindowManager : public e2e::TavrelTest {
  protected:
    // Drags a window by the middle of its title bar by (dx, dy), as a hand
    // does; where it stands afterwards, once the window manager moved it.
    std::optional<e2e::Geometry> DragByTitleBar(const std::string& window, int dx, int dy) {
        const auto g = x.geometry(window);
        const auto frame = x.frameExtents(window);
        EXPECT_TRUE(g && frame) << "no frame around the window";
        if (!g || !frame || (*frame)[2] <= 0) {
            return std::nullopt;
        }
        const int fromX = g->x + g->width / 2;
        const int fromY = g->y - (*frame)[2] / 2;
        x.drag(fromX, fromY, fromX + dx, fromY + dy);
        std::optional<e2e::Geometry> now;
        if (!e2e::waitUntil(
                [&] {
                    now = x.geometry(window);
                    return now && now->x == g->x + dx && now->y == g->y + dy;
                },
                10s)) {
            ADD_FAILURE() << "the window did not follow its title bar";
        }
        return now;
    }

    // Opens a dialog with keys typed into `owner` and closes it again.
    void OpenAndClose(const std::string& owner, const std::string& keys, const std::string& title,
                      const std::string& close) {
        SCOPED_TRACE(title);
        x.key(owner, keys);
        const auto dialog = x.waitWindow(title, 20s);
        ASSERT_TRUE(dialog) << keys << " did not open " << title;
        x.key(*dialog, close);
        ASSERT_TRUE(x.waitGone(*dialog, 10s));
    }

    // Polls until the keyboard is with `window`.
    bool WaitFocus(const std::string& window) {
        return e2e::waitUntil([&] { return x.focusedWindow() == window; }, 10s);
    }
};

TEST_F(WindowManager, AnEditorDraggedAsideStaysThereThroughItsDialogs) {
    const auto editor = openStartupEditor();
    ASSERT_TRUE(editor);
    const auto moved = DragByTitleBar(*editor, -150, 90);
    ASSERT_TRUE(moved);
    OpenAndClose(*editor, "alt+d", "Add STARTUP Event", "Escape");
    OpenAndClose(*editor, "alt+a", "About", "Return");
    const auto after = x.geometry(*editor);
    ASSERT_TRUE(after);
    EXPECT_TRUE(SamePlace(*after, *moved))
        << "put at " << Describe(*moved) << ", now at " << Describe(*after);
}

TEST_F(WindowManager, TheMainPanelStaysWhereItWasPutWhileTheEditorWasOpen) {
    startTavrel({});
    const auto panel = x.waitWindow("Tavrel", 20s);
    ASSERT_TRUE(panel);
    x.key(*panel, "alt+u");
    const auto editor = x.waitWindow("Manage STARTUP Events", 20s);
    ASSERT_TRUE(editor);
    // The editor, centred like the panel, covers it: first the editor goes
    // aside, then the panel is moved while the editor is still open.
    ASSERT_TRUE(DragByTitleBar(*editor, 0, 250));
    const auto moved = DragByTitleBar(*panel, -200, -150);
    ASSERT_TRUE(moved);
    x.key(*editor, "alt+v");
    ASSERT_TRUE(x.waitGone(*editor, 20s));
    // The panel has the keyboard back, and stayed where it was put.
    EXPECT_TRUE(WaitFocus(*panel)) << "the keyboard did not come back to the main panel";
    const auto after = x.geometry(*panel);
    ASSERT_TRUE(after);
    EXPECT_TRUE(SamePlace(*after, *moved))
        << "put at " << Describe(*moved) << ", now at " << Describe(*after);
    // Keys typed now, without a click, reach it.
    x.type("alt+a");
    const auto about = x.waitWindow("About", 10s);
    ASSERT_TRUE(about) << "Alt+A did not reach the main panel after the editor closed";
    EXPECT_TRUE(WaitFocus(*about)) << "the About box did not take the keyboard";
    x.type("Return");
    EXPECT_TRUE(x.waitGone(*about, 10s));
    EXPECT_TRUE(WaitFocus(*panel)) << "the keyboard did not come back after the About box";
}

TEST_F(WindowManager, ADialogStandsInFrontOfItsOwnerWithTheKeyboardAndItsOwnButtons) {
    const auto editor = openStartupEditor();
    ASSERT_TRUE(editor);
    x.key(*editor, "alt+d");
    const auto dialog = x.waitWindow("Add STARTUP Event", 20s);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(WaitFocus(*dialog)) << "the dialog did not take the keyboard";
    // WM_TRANSIENT_FOR names the owner's window, in hexadecimal.
    const std::string owner = x.property(*dialog, "WM_TRANSIENT_FOR");
    const auto hex = owner.find("0x");
    ASSERT_NE(hex, std::string::npos) << "not transient: " << owner;
    EXPECT_EQ(std::stoul(owner.substr(hex), nullptr, 16), std::stoul(*editor))
        << "transient for another window than the editor";
    // The template asks for a title bar and a system menu: no maximise.
    const std::string actions = x.property(*dialog, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_NE(actions.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << actions;
    EXPECT_EQ(actions.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << actions;
    x.type("Escape");
    ASSERT_TRUE(x.waitGone(*dialog, 10s));
    EXPECT_TRUE(WaitFocus(*editor)) << "the keyboard did not come back to the editor";
}

TEST_F(WindowManager, AfterADropFromAnotherProgramTheTitleIsTypedWithoutAClick) {
    std::ofstream(dir / "STARTUP.DAT", std::ios::binary); // an empty list
    const std::string program = (dir / "EDIT.EXE").string();
    std::ofstream(program) << "#!/bin/sh\n";
    const auto editor = openStartupEditor();
    ASSERT_TRUE(editor);
    const auto g = x.geometry(*editor);
    ASSERT_TRUE(g);
    const std::string log = (dir / "source.log").string();
    const auto source = e2e::startDragSource(x, dir.string(), log, 780, 10, {program}).window;
    ASSERT_TRUE(source) << "the drag source did not appear";
    const auto from = x.geometry(*source);
    ASSERT_TRUE(from);
    const e2e::DialogPlaces places(DLG_EDIT, *g);
    e2e::dragWithThePointer(x, from->x + from->width / 2, from->y + from->height / 2,
                            places.middleX(ID_EVENT_CONTAINER), places.middleY(ID_EVENT_CONTAINER));
    const auto heard = e2e::linesOnce(log, "dragged", 10s);
    ASSERT_FALSE(heard.empty());
    ASSERT_EQ(heard.back(), "dragged copy");
    // The pressed button gave the other program the keyboard; the drop
    // gives it back to the editor, whose title field is open.
    EXPECT_TRUE(WaitFocus(*editor)) << "the editor did not ask for the keyboard after the drop";
    x.type("BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace E d i t o r "
           "Return");
    x.type("alt+v");
    ASSERT_TRUE(x.waitGone(*editor, 20s)) << "Save did not reach the editor";
    EXPECT_EQ(e2e::listTitles(dir / "STARTUP.DAT"), (std::vector<std::string>{"Editor"}));
}

} // namespace
