// The main panel's "~Preferences" (103, Alt+P): the Preferences dialog opens
// owned by the panel, and what it saves is in force for the rest of the run.
#include "common/window_helpers.h"
#include "events/preferences.h"
#include "resources/tavrel_ids.h"
#include "shell/main_panel.h"
#include "tavrel/common/app_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace shelltest;

namespace {

class PreferencesCommand : public ShellTest, public ::testing::WithParamInterface<char> {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResetEventState();
        previous = std::filesystem::current_path();
        std::string pattern = std::filesystem::temp_directory_path() / "tavrel-shell-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        std::filesystem::current_path(dir);
        panel = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, MainControl, NULLHANDLE, DLG_MAIN, nullptr);
        ASSERT_NE(panel, NULLHANDLE);
        CentreDlgBox2(panel);
    }
    void TearDown() override {
        WinDestroyWindow(panel);
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(dir);
        ResetEventState();
        ShellTest::TearDown();
    }
    static HWND preferences() {
        const HWND top = pm::testing::Driver::activeModal();
        return WinQueryWindowUShort(top, QWS_ID) == DLG_PREFERENCES ? top : NULLHANDLE;
    }
    HWND panel = NULLHANDLE;
    std::filesystem::path dir;
    std::filesystem::path previous;
};

TEST_P(PreferencesCommand, AltPOpensThePreferencesAndTheirSaveIsInForce) {
    EXPECT_EQ(PrefData.IconSize, 0);
    driver.altChar(GetParam()).then([this] {
        const HWND dlg = preferences();
        ASSERT_NE(dlg, NULLHANDLE) << "the Preferences dialog is not open";
        EXPECT_EQ(WinQueryWindow(dlg, QW_OWNER), panel);
        EXPECT_FALSE(WinIsWindowEnabled(panel)) << "the panel takes no input meanwhile";
    });
    driver.click(ID_PREF_SMALL).click(ID_PREF_SAVE).then([this] {
        EXPECT_EQ(preferences(), NULLHANDLE) << "Save did not end the dialog";
        EXPECT_TRUE(WinIsWindowEnabled(panel));
        WinPostMsg(panel, WM_QUIT, MPVOID, MPVOID);
    });
    WinProcessDlg(panel);
    EXPECT_FALSE(driver.starved());
    // The next list editor takes its icon size from PrefData, the next
    // status panel from PREF.DAT.
    EXPECT_EQ(PrefData.IconSize, 1);
    std::ifstream in("PREF.DAT", std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes[14], 1);
}

INSTANTIATE_TEST_SUITE_P(BothCases, PreferencesCommand, ::testing::Values('p', 'P'));

} // namespace
