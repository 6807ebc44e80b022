// The main panel opens the list editor on the STARTUP list with Alt+U or its
// button, on the SHUTDOWN list with Alt+D or its button, and takes commands
// again once the editor has closed.
#include "common/window_helpers.h"
#include "editor/editor_state.h"
#include "resources/tavrel_ids.h"
#include "shell/main_panel.h"
#include "tavrel/common/app_fixture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace shelltest;

namespace {

struct OpenCase {
    char key; // 0: the button instead
    USHORT button;
    USHORT mode;
    const char* title;
};

class PanelTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResetEventState();
        previous_ = std::filesystem::current_path();
        std::string pattern = std::filesystem::temp_directory_path() / "tavrel-panel-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::filesystem::current_path(dir_);
        panel = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, MainControl, NULLHANDLE, DLG_MAIN, nullptr);
        ASSERT_NE(panel, NULLHANDLE);
        CentreDlgBox2(panel);
    }
    void TearDown() override {
        if (panel) {
            WinDestroyWindow(panel);
        }
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
        ShellTest::TearDown();
        ResetEventState();
        ResetEditorState();
    }
    // One record with this title, the rest zero.
    static void WriteList(const char* file, const char* title) {
        std::string record(308, '\0');
        record.replace(104, std::strlen(title), title);
        std::ofstream(file, std::ios::binary) << record;
    }
    static HWND Editor() {
        const HWND top = pm::testing::Driver::activeModal();
        return WinQueryWindowUShort(top, QWS_ID) == DLG_EDIT ? top : NULLHANDLE;
    }

    // The panel again, as a new start of the program in the same folder.
    void RestartPanel() {
        WinDestroyWindow(panel);
        ResetEventState();
        panel = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, MainControl, NULLHANDLE, DLG_MAIN, nullptr);
        ASSERT_NE(panel, NULLHANDLE);
    }

    HWND panel = NULLHANDLE;
    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

class EditorFromPanel : public PanelTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(EditorFromPanel, OpensTheEditorOnItsListOwnedByThePanel) {
    const OpenCase c = GetParam();
    WriteList("STARTUP.DAT", "Login");
    WriteList("SHUTDOWN.DAT", "Logout");
    if (c.key) {
        driver.altChar(c.key);
    } else {
        driver.click(c.button);
    }
    driver.then([&] {
        const HWND ed = Editor();
        ASSERT_NE(ed, NULLHANDLE) << "the editor did not open";
        EXPECT_EQ(EventMode, c.mode);
        EXPECT_EQ(WinQueryWindow(ed, QW_OWNER), panel);
        char title[64];
        WinQueryWindowText(ed, sizeof title, title);
        EXPECT_STREQ(title, c.title);
        ASSERT_NE(EventData[0], nullptr);
        EXPECT_STREQ(EventData[0]->Description, c.mode == 2 ? "Login" : "Logout");
        EXPECT_FALSE(WinIsWindowEnabled(panel)) << "the panel takes input meanwhile";
    });
    // The event removed and the list saved: only this list's file is emptied.
    driver.altChar('r').altChar('v').then([this] {
        EXPECT_EQ(Editor(), NULLHANDLE) << "Save did not close the editor";
        EXPECT_TRUE(WinIsWindowEnabled(panel));
        WinPostMsg(panel, WM_QUIT, MPVOID, MPVOID);
    });
    WinProcessDlg(panel);
    EXPECT_FALSE(driver.starved());
    const bool startup = c.mode == 2;
    EXPECT_EQ(std::filesystem::file_size("STARTUP.DAT"), startup ? 0u : 308u);
    EXPECT_EQ(std::filesystem::file_size("SHUTDOWN.DAT"), startup ? 308u : 0u);
    // Closing the panel frees the table the editor filled.
    for (PEVENTDATA slot : EventData) {
        EXPECT_EQ(slot, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(KeysAndButtons, EditorFromPanel,
                         ::testing::Values(OpenCase{'U', 0, 2, "Manage STARTUP Events"},
                                           OpenCase{'u', 0, 2, "Manage STARTUP Events"},
                                           OpenCase{0, ID_MAIN_STARTUP, 2, "Manage STARTUP Events"},
                                           OpenCase{'D', 0, 1, "Manage SHUTDOWN Events"},
                                           OpenCase{'d', 0, 1, "Manage SHUTDOWN Events"},
                                           OpenCase{0, ID_MAIN_SHUTDOWN, 1,
                                                    "Manage SHUTDOWN Events"}));

struct IconSizeCase {
    const char* name;
    int prefIconSize; // -1: no PREF.DAT
    LONG pels;
};

class EditorIconSize : public PanelTest, public ::testing::WithParamInterface<IconSizeCase> {};

// The list editor draws its icons at the size PREF.DAT holds from its first
// opening on, without the Preferences dialog having been opened.
TEST_P(EditorIconSize, IsTheStoredOneFromTheFirstOpening) {
    const IconSizeCase& c = GetParam();
    WriteList("STARTUP.DAT", "Login");
    if (c.prefIconSize >= 0) {
        // No prompt, system shutdown, minimized panels, self-closing STARTUP
        // panel, and the icon size.
        const unsigned char pref[16] = {0,    0, 0, 0, 0x52,
                                        0x04, 0, 0, 1, 0,
                                        0,    0, 1, 0, static_cast<unsigned char>(c.prefIconSize),
                                        0};
        std::ofstream("PREF.DAT", std::ios::binary)
            .write(reinterpret_cast<const char*>(pref), sizeof pref);
    }
    RestartPanel();
    driver.altChar('u').then([&c] {
        const HWND ed = Editor();
        ASSERT_NE(ed, NULLHANDLE) << "the editor did not open";
        CNRINFO info{};
        WinSendMsg(WinWindowFromID(ed, ID_EVENT_CONTAINER), CM_QUERYCNRINFO, MPFROMP(&info),
                   MPFROMLONG(sizeof info));
        EXPECT_EQ(info.slBitmapOrIcon.cx, c.pels);
        EXPECT_EQ(info.slBitmapOrIcon.cy, c.pels);
    });
    driver.altChar('x').answerMessageBox(MBID_YES).then(
        [this] { WinPostMsg(panel, WM_QUIT, MPVOID, MPVOID); });
    WinProcessDlg(panel);
    EXPECT_FALSE(driver.starved());
    EXPECT_EQ(driver.messageBoxes().size(), 1u) << "more than the question of Exit";
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorIconSize,
                         ::testing::Values(IconSizeCase{"Small", 1, 16},
                                           IconSizeCase{"Normal", 0, 32},
                                           IconSizeCase{"NoPreferencesFile", -1, 32}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
