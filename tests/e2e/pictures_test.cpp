// The windows the README shows, as a person sees them on a real X server:
// the list editor with its record menu open by the menu key, and a STARTUP
// panel counting down to its next event. With TAVREL_SCREENSHOT_DIR set the
// pictures are kept there (scripts/screenshots.sh does that for docs/).
#include "e2e/list_files.h"
#include "e2e/tavrel_test.h"
#include "events/event_data.h"
#include "events/event_record.h"
#include "events/pref_record.h"
#include "events/preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

EVENTDATA Event(const char* title, const char* program, USHORT itemStart, ULONG delay) {
    EVENTDATA e{};
    std::strncpy(e.Description, title, sizeof e.Description - 1);
    std::strncpy(e.PathAndFile, program, sizeof e.PathAndFile - 1);
    e.ItemStart = itemStart;
    e.Delay = delay;
    e.StartDelay = STARTDELAY_FROM_START;
    return e;
}

class Pictures : public e2e::TavrelTest {
  protected:
    void SetUp() override {
        TavrelTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Programs that do nothing, so no window but ours appears.
        EVENTDATA mail = Event("Mail", "/bin/true", ITEMSTART_WAIT, 0);
        EVENTDATA backup = Event("Backup of the day", "/bin/true", ITEMSTART_DELAY, 90);
        EVENTDATA notes = Event("Notes", "/bin/true", ITEMSTART_WAIT, 0);
        notes.EnabledEvent = 1;
        e2e::writeList(dir / "STARTUP.DAT", {mail, backup, notes});
        // Panels open centred, not minimized, and stay.
        e2e::writePrefs(dir / "PREF.DAT", PREFERENCE{FALSE, SDMETHOD_SHUTDOWN, FALSE, 0, 0});
    }
};

TEST_F(Pictures, TheEditorsRecordMenuOpensOnTheMenuKey) {
    const auto editor = openStartupEditor();
    ASSERT_TRUE(editor);
    x.key(*editor, "Down");
    const std::vector<std::string> shown = x.visibleWindows();
    x.key(*editor, "Menu");
    const auto withMenu = x.waitVisibleWindows(shown.size() + 1, 10s);
    ASSERT_TRUE(withMenu) << "the menu key opened no record menu";
    std::vector<std::string> pictured = {*editor};
    for (const std::string& id : *withMenu) {
        if (std::find(shown.begin(), shown.end(), id) == shown.end()) {
            pictured.push_back(id); // the menu
        }
    }
    keepPicture(pictured, "editor_record_menu.png");
    x.key(*editor, "Escape");
    EXPECT_TRUE(x.waitVisibleWindows(shown.size(), 10s)) << "Escape left the record menu open";
    x.key(*editor, "alt+x");
    EXPECT_TRUE(x.waitWindow("ATTENTION", 10s)) << "the editor did not take Alt+X after the menu";
}

TEST_F(Pictures, AStartupPanelCountsDownToItsNextEvent) {
    const pid_t tavrel = startTavrel({"-STARTUP"});
    const auto panel = x.waitWindow("Tavrel", 20s);
    ASSERT_TRUE(panel) << "the STARTUP panel did not appear";
    // Mail starts at once; Backup waits 90 seconds from Mail's start. The
    // picture shows the countdown under way: a few of its one-second ticks
    // have to pass, and the time passing is what is pictured.
    std::this_thread::sleep_for(3s);
    keepPicture(*panel, "startup_panel.png");
    EXPECT_FALSE(x.waitExit(tavrel, 1s)) << "the panel ended before its delayed event";
    kill(tavrel, SIGTERM);
    x.waitExit(tavrel, 10s);
}

// The small property dialogs, each shown on its own by show_dialog on an
// event with every property set; Escape cancels them.
struct DialogPicture {
    const char* id;
    const char* title;
    const char* file;
};

class PropertyDialogPictures : public e2e::TavrelTest,
                               public ::testing::WithParamInterface<DialogPicture> {};

TEST_P(PropertyDialogPictures, ShowsTheEventAndEscapeCancels) {
    const DialogPicture c = GetParam();
    const pid_t shown = x.start(e2e::binDir() + "/show_dialog", {c.id}, dir.string(), {});
    const auto dialog = x.waitWindow(c.title, 20s);
    ASSERT_TRUE(dialog) << c.title << " did not appear";
    keepPicture(*dialog, c.file);
    // A key sent while a loaded server is still mapping the window can miss
    // it; Escape again is harmless, the first one that arrives ends the dialog.
    std::optional<int> status;
    for (int attempt = 0; attempt < 3 && !status; ++attempt) {
        x.key(*dialog, "Escape");
        status = x.waitExit(shown, 10s);
    }
    EXPECT_EQ(status, std::optional<int>(0)) << "Escape did not end " << c.title;
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, PropertyDialogPictures,
    ::testing::Values(DialogPicture{"1500", "Query Event Title", "title_dialog.png"},
                      DialogPicture{"1600", "Query Start Protocol", "start_protocol_dialog.png"},
                      DialogPicture{"700", "Edit Event Enabled", "enabled_dialog.png"}),
    [](const ::testing::TestParamInfo<DialogPicture>& shown) {
        return std::string("Dialog") + shown.param.id;
    });

} // namespace
