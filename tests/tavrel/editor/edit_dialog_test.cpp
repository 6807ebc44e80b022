// The list editor's opening and its commands on the list, played through its
// accelerators as a person presses them with the list focused.
#include "edit_dialog_fixture.h"

#include "common/app_globals.h"
#include "common/window_helpers.h"
#include "editor/editor_state.h"
#include "pm/gpi.h"
#include "resources/tavrel_ids.h"

#include <cstring>

namespace editor_test {
namespace {

using Opening = EditDialogTest;

struct ModeCase {
    USHORT mode;
    const char* title;
    const char* file;
};

class OpeningByMode : public EditDialogTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(OpeningByMode, ShowsItsListWithTheFirstRecordSelectedAndFocused) {
    const ModeCase c = GetParam();
    WriteList(c.mode, {"First", "Second", "Third"});
    // The other list's file must not be what the editor shows.
    WriteList(c.mode == EVENTMODE_STARTUP ? EVENTMODE_SHUTDOWN : EVENTMODE_STARTUP, {"Other list"});
    driver.then([&] {
        const HWND ed = Editor();
        ASSERT_NE(ed, NULLHANDLE) << "the editor is not open";
        char title[64];
        WinQueryWindowText(ed, sizeof title, title);
        EXPECT_STREQ(title, c.title);
        EXPECT_EQ(Shown(), (std::vector<std::string>{"First", "Second", "Third"}));
        EXPECT_EQ(TotalEvents, 3);
        EXPECT_EQ(Selected(), "First");
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), List());
        // Right after the opening the working record holds the last record read.
        EXPECT_STREQ(CurEventData.Description, "Third");
        EXPECT_EQ(hWndEditDlg, ed);
        EXPECT_EQ(WinQueryAccelTable(hAB, ed), hWndEditAccel);
        EXPECT_NE(hWndEditAccel, NULLHANDLE);
        SWP swp;
        WinQueryWindowPos(ed, &swp);
        EXPECT_EQ(swp.x, (WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - swp.cx) / 2);
        ULONG white = 0;
        ULONG id = 0;
        EXPECT_EQ(WinQueryPresParam(List(), PP_BACKGROUNDCOLOR, 0, &id, sizeof white, &white,
                                    QPF_NOINHERIT),
                  4u);
        EXPECT_EQ(white, 0xFFFFFFu);
        char text[32];
        WinQueryDlgItemText(ed, ID_EDIT_HEADING, sizeof text, text);
        EXPECT_STREQ(text, "List Of Events");
        WinQueryDlgItemText(ed, ID_EDIT_TRASH, sizeof text, text);
        EXPECT_STREQ(text, "Trash");
    });
    driver.altChar('x').answerMessageBox(MBID_YES); // leave without writing
    EXPECT_EQ(RunEditor(c.mode), static_cast<ULONG>(IDM_EXIT));
    EXPECT_FALSE(driver.starved());
    EXPECT_EQ(FileTitles(c.file), (std::vector<std::string>{"First", "Second", "Third"}));
}

INSTANTIATE_TEST_SUITE_P(
    BothLists, OpeningByMode,
    ::testing::Values(ModeCase{EVENTMODE_STARTUP, "Manage STARTUP Events", "STARTUP.DAT"},
                      ModeCase{EVENTMODE_SHUTDOWN, "Manage SHUTDOWN Events", "SHUTDOWN.DAT"}));

TEST_F(Opening, AnEmptyListSelectsNothingAndTheRecordCommandsDoNothing) {
    driver.then([] {
        EXPECT_TRUE(Shown().empty());
        EXPECT_EQ(Selected(), "(none)");
    });
    // Remove, Pickup, Move, Copy and Run with nothing to act on.
    for (char key : {'r', 'p', 'm', 'y', 'u', 'R', 'P', 'U'}) {
        driver.altChar(key);
    }
    driver.then([this] {
        EXPECT_TRUE(Shown().empty());
        EXPECT_EQ(TotalEvents, 0);
        EXPECT_TRUE(TakeMessages().empty()) << "a command acted on an empty list";
    });
    driver.altChar('v');
    EXPECT_EQ(RunEditor(EVENTMODE_STARTUP), static_cast<ULONG>(IDM_SAVE));
    EXPECT_FALSE(driver.starved());
    EXPECT_TRUE(std::filesystem::exists("STARTUP.DAT"));
    EXPECT_EQ(ReadFile("STARTUP.DAT").size(), 0u);
}

TEST_F(Opening, RunEventStartsTheFirstRecordRightAfterOpening) {
    WriteList(EVENTMODE_STARTUP, {"First", "Second"});
    // The program does not exist, so the start fails and names the event.
    driver.altChar('U').answerMessageBox(MBID_OK).then([this] {
        const auto& boxes = driver.messageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text.rfind("Error starting First\n", 0), 0u) << boxes[0].text;
        // Run leaves the event in the working record.
        EXPECT_STREQ(CurEventData.Description, "First");
        EXPECT_EQ(Shown(), (std::vector<std::string>{"First", "Second"}));
    });
    driver.altChar('x').answerMessageBox(MBID_YES);
    RunEditor(EVENTMODE_STARTUP);
    EXPECT_FALSE(driver.starved());
}

TEST_F(Opening, RemoveTakesTheFirstRecordAndLeavesNothingSelected) {
    WriteList(EVENTMODE_STARTUP, {"First", "Second", "Third"});
    driver.altChar('R').then([] {
        EXPECT_EQ(Shown(), (std::vector<std::string>{"Second", "Third"}));
        EXPECT_EQ(TotalEvents, 2);
        EXPECT_EQ(EventData[0], nullptr) << "the removed event keeps its slot";
        EXPECT_EQ(Selected(), "(none)");
        EXPECT_EQ(CurEventData.Description[0], '\0');
    });
    // Nothing is selected, so the next Remove does nothing.
    driver.altChar('r').then([] {
        EXPECT_EQ(Shown(), (std::vector<std::string>{"Second", "Third"}));
        EXPECT_EQ(TotalEvents, 2);
    });
    driver.then([] { Select(1); }).altChar('r').then([] {
        EXPECT_EQ(Shown(), (std::vector<std::string>{"Second"}));
        EXPECT_EQ(TotalEvents, 1);
    });
    driver.altChar('v');
    EXPECT_EQ(RunEditor(EVENTMODE_STARTUP), static_cast<ULONG>(IDM_SAVE));
    EXPECT_TRUE(TakeMessages().empty()) << "Remove asked something";
    EXPECT_EQ(FileTitles("STARTUP.DAT"), (std::vector<std::string>{"Second"}));
}

TEST_F(Opening, KeysThatAreNoCommandsOfTheEditorChangeNothing) {
    WriteList(EVENTMODE_STARTUP, {"First", "Second"});
    // Alt+O names the Drop submenu only; Escape is no way out of the editor.
    driver.altChar('o').altChar('O').key(VK_ESC).then([] {
        EXPECT_NE(Editor(), NULLHANDLE) << "the editor closed";
        EXPECT_EQ(Shown(), (std::vector<std::string>{"First", "Second"}));
        EXPECT_EQ(Selected(), "First");
    });
    driver.altChar('x').answerMessageBox(MBID_YES);
    RunEditor(EVENTMODE_STARTUP);
    EXPECT_FALSE(driver.starved());
}

} // namespace
} // namespace editor_test
