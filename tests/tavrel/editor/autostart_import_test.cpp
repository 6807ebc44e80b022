// Import Autostart Entries... on a temporary XDG tree: one event for each
// entry the desktop would start, appended to the STARTUP list; Save keeps
// the desktop from starting them itself; the list's ten events hold.
#include "edit_dialog_fixture.h"

#include "editor/editor_state.h"
#include "events/autostart_entries.h"
#include "events/autostart_hiding.h"
#include "resources/tavrel_ids.h"

#include <cstdlib>
#include <fstream>

namespace editor_test {
namespace {

namespace fs = std::filesystem;

// Points the XDG variables at the test's temporary directory, so that the entries of the account
// running the tests are neither read nor changed.
class ImportAutostart : public EditDialogTest {
  protected:
    void SetUp() override {
        // The base creates dir, on which user() and system() are built, so it goes first. TearDown
        // calls its base last because that removes dir.
        EditDialogTest::SetUp();
        fs::create_directories(user());
        fs::create_directories(system());
        ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (dir / "xdg").c_str(), 1);
        ::setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_CONFIG_DIRS");
        ::unsetenv("XDG_CURRENT_DESKTOP");
        EditDialogTest::TearDown();
    }
    fs::path user() const { return dir / "config" / "autostart"; }
    fs::path system() const { return dir / "xdg" / "autostart"; }
    // The text in keys is added to the same group after the fixed lines, and each key in it must
    // bring its own newline.
    static void Entry(const fs::path& path, const std::string& name, const std::string& keys = "") {
        std::ofstream(path) << "[Desktop Entry]\nType=Application\nName=" << name
                            << "\nExec=/bin/true\n"
                            << keys;
    }
    // The command is posted, not sent: a sent one would hold up the driver's action until the
    // import's message box was answered.
    static void Import() {
        WinPostMsg(Editor(), WM_COMMAND, MPFROMSHORT(IDM_IMPORTAUTOSTART),
                   MPFROM2SHORT(CMDSRC_MENU, FALSE));
    }
    // Null when no event has this title, which DescriptionExists reports as a negative slot.
    static const EVENTDATA* Event(const std::string& title) {
        const SHORT slot = DescriptionExists(title.c_str());
        return slot >= 0 ? EventData[slot] : nullptr;
    }
};

TEST_F(ImportAutostart, YesAppendsOneEventPerEntryAndSaveHidesThem) {
    WriteList(EVENTMODE_STARTUP, {"A", "B"});
    Entry(user() / "own.desktop", "Own Tool");
    Entry(system() / "clock.desktop", "Clock", "X-GNOME-Autostart-Delay=12\n");
    // Left out of the import because of NoDisplay=true: neither the question nor the count of
    // entries below includes it.
    Entry(system() / "agent.desktop", "Agent", "NoDisplay=true\n");
    driver.altChar('i').answerMessageBox(MBID_YES).then([&] {
        ASSERT_EQ(driver.messageBoxes().size(), 1u);
        const auto& box = driver.messageBoxes()[0];
        EXPECT_EQ(box.caption, "Import Autostart Entries");
        EXPECT_EQ(box.text, "Import these autostart entries into the STARTUP list?\n  Clock\n"
                            "  Own Tool\n\nOnce the list is saved, the desktop no longer starts "
                            "them by itself.");
        // The low four bits of the style hold the set of buttons, so an icon or default-button bit
        // does not upset the comparison.
        EXPECT_EQ(box.style & 0xF, static_cast<ULONG>(MB_YESNO));
        EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B", "Clock", "Own Tool"}));
        const EVENTDATA* clock = Event("Clock");
        ASSERT_NE(clock, nullptr);
        EXPECT_EQ(std::string(clock->PathAndFile), (system() / "clock.desktop").string());
        // The 12 of X-GNOME-Autostart-Delay becomes a delayed start with Delay 12, counted from
        // the start.
        EXPECT_EQ(clock->ItemStart, ITEMSTART_DELAY);
        EXPECT_EQ(clock->Delay, 12u);
        EXPECT_EQ(clock->StartDelay, STARTDELAY_FROM_START);
        EXPECT_EQ(Event("Own Tool")->Delay, 0u);
        EXPECT_EQ(CollectAutostartEntries().size(), 2u) << "nothing is hidden before Save";
    });
    driver.altChar('v');
    EXPECT_EQ(RunEditor(EVENTMODE_STARTUP), static_cast<ULONG>(IDM_SAVE));
    EXPECT_EQ(FileTitles("STARTUP.DAT"), (std::vector<std::string>{"A", "B", "Clock", "Own Tool"}));
    EXPECT_TRUE(CollectAutostartEntries().empty()) << "the desktop no longer starts them";
    EXPECT_TRUE(AutostartEntriesHidden());
    // The system's file is left in place. One of the same file name in the user's directory takes
    // precedence over it, which is how the entry is hidden.
    EXPECT_TRUE(fs::exists(system() / "clock.desktop"));
    EXPECT_TRUE(fs::exists(user() / "clock.desktop")) << "covered by an entry of the user's";
}

TEST_F(ImportAutostart, NoAddsNothingAndExitHidesNothing) {
    WriteList(EVENTMODE_STARTUP, {"A"});
    Entry(user() / "own.desktop", "Own Tool");
    driver.then(Import).answerMessageBox(MBID_NO).then(
        [&] { EXPECT_EQ(Shown(), (std::vector<std::string>{"A"})); });
    // Two different questions get Yes here: the import, and then the one that Alt+X brings up
    // while the list has unsaved changes.
    driver.then(Import).answerMessageBox(MBID_YES).altChar('x').answerMessageBox(MBID_YES);
    EXPECT_EQ(RunEditor(EVENTMODE_STARTUP), static_cast<ULONG>(IDM_EXIT));
    EXPECT_EQ(CollectAutostartEntries().size(), 1u) << "an unsaved import hides nothing";
}

TEST_F(ImportAutostart, TheTenEventLimitHoldsAndTheMessageSaysWhatDidNotFit) {
    // Eight events leave room for two, so of the three entries a and b make ten and c stays out.
    WriteList(EVENTMODE_STARTUP, {"1", "2", "3", "4", "5", "6", "7", "8"});
    for (const char* name : {"a", "b", "c"}) {
        Entry(user() / (std::string(name) + ".desktop"), std::string("Entry ") + name);
    }
    driver.then(Import).answerMessageBox(MBID_YES).then([&] {
        ASSERT_EQ(driver.messageBoxes().size(), 1u);
        EXPECT_EQ(driver.messageBoxes()[0].text,
                  "Import these autostart entries into the STARTUP list?\n  Entry a\n  Entry b\n\n"
                  "Once the list is saved, the desktop no longer starts them by itself.\n\n"
                  "These do not fit in the list of ten events:\n  Entry c");
        EXPECT_EQ(TotalEvents, 10);
    });
    driver.altChar('v');
    EXPECT_EQ(RunEditor(EVENTMODE_STARTUP), static_cast<ULONG>(IDM_SAVE));
    std::vector<std::string> left;
    // Saving hid the imported entries and no others, so collecting again finds just the third.
    for (const AUTOSTARTENTRY& e : CollectAutostartEntries()) {
        left.push_back(e.Name);
    }
    EXPECT_EQ(left, (std::vector<std::string>{"Entry c"})) << "what did not fit still starts";
}

TEST_F(ImportAutostart, TheShutdownEditorHasTheItemDisabledAndIgnoresTheCommand) {
    WriteList(EVENTMODE_SHUTDOWN, {"A"});
    Entry(user() / "own.desktop", "Own Tool");
    driver.then([] {
        for (HWND menu : {hWndCntMenu, hWndCntActionMenu}) {
            // TRUE makes the query look into submenus as well, so the item is found below the top
            // level.
            EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR,
                                              MPFROM2SHORT(IDM_IMPORTAUTOSTART, TRUE),
                                              MPFROMSHORT(MIA_DISABLED))),
                      MIA_DISABLED);
        }
        // Posts the command straight past the disabled menu item, so the editor's command handling
        // has to refuse it too.
        Import();
    });
    // Checked in a later action, which gives the posted command its turn first.
    driver.then([&] {
        EXPECT_TRUE(driver.messageBoxes().empty());
        EXPECT_EQ(Shown(), (std::vector<std::string>{"A"}));
    });
    driver.altChar('v');
    EXPECT_EQ(RunEditor(EVENTMODE_SHUTDOWN), static_cast<ULONG>(IDM_SAVE));
}

} // namespace
} // namespace editor_test
