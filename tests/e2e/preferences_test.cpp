// The Preferences dialog from the main panel, by keyboard alone, on a real X
// server: what it saves is the sixteen bytes of PREF.DAT.
#include "e2e/list_files.h"
#include "e2e/tavrel_test.h"
#include "events/pref_record.h"
#include "events/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

using Preferences = e2e::TavrelTest;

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

    // No prompt, system shutdown, minimized panels, no self-closing STARTUP
    // panel, small icons.
    const auto saved = e2e::readPrefs(dir / "PREF.DAT");
    ASSERT_TRUE(saved) << "PREF.DAT is not one record";
    EXPECT_EQ(saved->ChooseSDMethod, FALSE);
    EXPECT_EQ(saved->SDMethod, SDMETHOD_SHUTDOWN);
    EXPECT_EQ(saved->PanelMin, TRUE);
    EXPECT_EQ(saved->CloseSUPOnExit, 0);
    EXPECT_EQ(saved->IconSize, 1);
}

} // namespace

namespace {

std::string readText(const std::filesystem::path& path) {
    const e2e::Bytes bytes = e2e::readBytes(path);
    return {bytes.begin(), bytes.end()};
}

// Run at login, by keyboard: Alt+R and Save write the autostart entry,
// Alt+R, Alt+U (Undo) and Save keep it, Alt+R and Save remove it again. The
// preferences file stays sixteen bytes throughout.
TEST_F(Preferences, AltRTurnsTheRunAtLoginOnAndOff) {
    const std::filesystem::path config = dir / "config";
    const std::filesystem::path entry = config / "autostart" / "tavrel-startup.desktop";
    const std::map<std::string, std::string> env = {{"XDG_CONFIG_HOME", config.string()}};
    const std::string tavrel = std::filesystem::canonical(e2e::binDir() + "/tavrel").string();

    startTavrel({}, env);
    const auto panel = x.waitWindow("Tavrel", 20s);
    ASSERT_TRUE(panel) << "the main panel did not appear";
    auto savePreferences = [&](const std::vector<std::string>& keys) {
        x.key(*panel, "alt+p");
        const auto prefs = x.waitWindow("Preferences", 20s);
        ASSERT_TRUE(prefs) << "Alt+P did not open the Preferences dialog";
        for (const std::string& key : keys) {
            x.key(*prefs, key);
        }
        x.key(*prefs, "Return");
        ASSERT_TRUE(x.waitGone(*prefs, 10s)) << "Save did not close the dialog";
    };

    savePreferences({"alt+r"});
    ASSERT_TRUE(std::filesystem::exists(entry)) << "Save did not write the autostart entry";
    EXPECT_NE(readText(entry).find("\nExec=" + tavrel + " --user-data -STARTUP\n"),
              std::string::npos)
        << readText(entry);
    EXPECT_EQ(e2e::readBytes(dir / "PREF.DAT").size(), PREF_RECORD_SIZE);

    // Undo keeps the focus; a check box of PREF.DAT takes it back from
    // there, so that Return is the default button's again.
    savePreferences({"alt+r", "alt+u", "alt+l"});
    EXPECT_TRUE(std::filesystem::exists(entry)) << "Undo did not bring the box back on";

    savePreferences({"alt+r"});
    EXPECT_FALSE(std::filesystem::exists(entry)) << "Save did not remove the autostart entry";
    EXPECT_EQ(e2e::readBytes(dir / "PREF.DAT").size(), PREF_RECORD_SIZE);
}

} // namespace
