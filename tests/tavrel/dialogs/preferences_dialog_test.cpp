// Dialog 1100, the preferences: what it shows for what PREF.DAT holds, the
// prompt check box and the dual-boot radio, Save, Undo, Cancel and Close,
// and the file it writes.
#include "dialogs/preferences_dialog.h"
#include "events/autostart_entries.h"
#include "events/autostart_hiding.h"
#include "events/login_entry.h"
#include "events/preferences.h"
#include "resources/tavrel_ids.h"
#include "tavrel/dialogs/dialog_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

using dialogs_test::Bytes;
using dialogs_test::DialogTest;

// The sixteen bytes of PREF.DAT for these values.
Bytes Record(BYTE prompt, USHORT method, BYTE panelMin, BYTE closeSup, BYTE iconSize) {
    return {prompt,
            0,
            0,
            0,
            static_cast<BYTE>(method & 0xFF),
            static_cast<BYTE>(method >> 8),
            0,
            0,
            panelMin,
            0,
            0,
            0,
            closeSup,
            0,
            iconSize,
            0};
}

// What the controls show: checked and enabled, control by control.
struct Shown {
    bool prompt, dualBoot, shutdown, panelMin, closeSup, normal, small;
    bool dualBootEnabled, shutdownEnabled;
};

class PreferencesDialog : public DialogTest {
  protected:
    static HWND Dlg() { return Dialog(DLG_PREFERENCES); }
    static void ExpectShown(const Shown& s) {
        const HWND dlg = Dlg();
        EXPECT_EQ(Checked(dlg, ID_PREF_PROMPT), s.prompt) << "prompt";
        EXPECT_EQ(Checked(dlg, ID_PREF_DUALBOOT), s.dualBoot) << "Dual Boot selected";
        EXPECT_EQ(Checked(dlg, ID_PREF_SHUTDOWN), s.shutdown) << "Shutdown selected";
        EXPECT_EQ(Checked(dlg, ID_PREF_PANELMIN), s.panelMin) << "minimize panels";
        EXPECT_EQ(Checked(dlg, ID_PREF_CLOSESUP), s.closeSup) << "close STARTUP panel";
        EXPECT_EQ(Checked(dlg, ID_PREF_NORMAL), s.normal) << "Normal icons";
        EXPECT_EQ(Checked(dlg, ID_PREF_SMALL), s.small) << "Small icons";
        EXPECT_EQ(Enabled(dlg, ID_PREF_DUALBOOT), s.dualBootEnabled) << "Dual Boot enabled";
        EXPECT_EQ(Enabled(dlg, ID_PREF_SHUTDOWN), s.shutdownEnabled) << "Shutdown enabled";
    }
    ULONG RunDialog() { return Run(PreferenceControl, DLG_PREFERENCES); }
};

struct OpeningCase {
    const char* name;
    std::optional<Bytes> file; // nullopt: no PREF.DAT
    bool dualBootAvailable;
    Shown shown;
    Bytes saved; // PREF.DAT after Save without a change
};

class PreferencesOpening : public PreferencesDialog,
                           public ::testing::WithParamInterface<OpeningCase> {};

// Each case opens the dialog, looks, and saves without changing anything.
TEST_P(PreferencesOpening, ShowsTheFileAndSavesWhatItShows) {
    const OpeningCase& c = GetParam();
    SetDualBootAvailable(c.dualBootAvailable);
    if (c.file) {
        WriteFile("PREF.DAT", *c.file);
    }
    driver.then([&c] {
        ExpectCentred(Dlg());
        ExpectShown(c.shown);
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(Dlg(), ID_PREF_PROMPT));
    });
    driver.click(ID_PREF_SAVE);
    EXPECT_EQ(RunDialog(), ID_PREF_SAVE);
    EXPECT_EQ(ReadFile("PREF.DAT"), c.saved);
    EXPECT_TRUE(driver.messageBoxes().empty());
    EXPECT_FALSE(driver.starved());
}

constexpr USHORT DB = SDMETHOD_DUAL_BOOT;
constexpr USHORT SD = SDMETHOD_SHUTDOWN;

INSTANTIATE_TEST_SUITE_P(
    Opening, PreferencesOpening,
    ::testing::Values(
        // No file: prompt clear, Shutdown, both panel boxes set, Normal icons.
        OpeningCase{"NoFile", std::nullopt, true,
                    Shown{false, false, true, true, true, true, false, true, true},
                    Record(0, SD, 1, 1, 0)},
        OpeningCase{"NoFileNoDualBoot", std::nullopt, false,
                    Shown{false, false, true, true, true, true, false, false, true},
                    Record(0, SD, 1, 1, 0)},
        // The prompt shows Shutdown, both methods disabled, and saves 1106.
        OpeningCase{"PromptWithDualBoot", Record(1, DB, 0, 0, 1), true,
                    Shown{true, false, true, false, false, false, true, false, false},
                    Record(1, SD, 0, 0, 1)},
        OpeningCase{"DualBootChosen", Record(0, DB, 1, 0, 0), true,
                    Shown{false, true, false, true, false, true, false, true, true},
                    Record(0, DB, 1, 0, 0)},
        // Dual Boot stays chosen, greyed, where dual boot is not installed.
        OpeningCase{"DualBootChosenButMissing", Record(0, DB, 0, 1, 1), false,
                    Shown{false, true, false, false, true, false, true, false, true},
                    Record(0, DB, 0, 1, 1)},
        // Any nonzero flag is set and saved as 1; a method that is neither
        // id selects the Shutdown radio and saves as such; the gap is not kept.
        OpeningCase{"OddValues",
                    Bytes{7, 1, 0, 0, 0, 0, 0xAA, 0xBB, 0, 2, 0, 0, 0, 1, 9, 9}, true,
                    Shown{true, false, true, true, true, false, true, false, false},
                    Record(1, SD, 1, 1, 1)},
        OpeningCase{"UnknownMethod", Record(0, 0, 0, 0, 0), true,
                    Shown{false, false, true, false, false, true, false, true, true},
                    Record(0, SD, 0, 0, 0)},
        OpeningCase{"UnknownMethodHigh", Record(0, 1107, 0, 0, 0), false,
                    Shown{false, false, true, false, false, true, false, false, true},
                    Record(0, SD, 0, 0, 0)},
        // A longer file is read as its first sixteen bytes, and saved as those.
        OpeningCase{"LongerFile", [] {
                        Bytes b = Record(0, SD, 0, 1, 1);
                        b.insert(b.end(), {1, 2, 3, 4});
                        return b;
                    }(),
                    true, Shown{false, false, true, false, true, false, true, true, true},
                    Record(0, SD, 0, 1, 1)}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PreferencesDialog, WithoutAFileCancelWritesNothingAndLeavesTheDefaultsInForce) {
    driver.click(DID_CANCEL);
    EXPECT_EQ(RunDialog(), DID_CANCEL);
    EXPECT_FALSE(std::filesystem::exists("PREF.DAT"));
    EXPECT_EQ(PrefData.ChooseSDMethod, 0u);
    EXPECT_EQ(PrefData.SDMethod, SD);
    EXPECT_EQ(PrefData.PanelMin, 1u);
    EXPECT_EQ(PrefData.CloseSUPOnExit, 1);
    EXPECT_EQ(PrefData.IconSize, 0);
    EXPECT_TRUE(driver.messageBoxes().empty());
}

TEST_F(PreferencesDialog, AShortFileIsReportedAndTheDefaultsShown) {
    WriteFile("PREF.DAT", Bytes(10, 1));
    driver.answerMessageBox(MBID_OK).then([] {
        ExpectShown(Shown{false, false, true, true, true, true, false, false, true});
    });
    driver.click(DID_CANCEL);
    EXPECT_EQ(RunDialog(), DID_CANCEL);
    ASSERT_EQ(driver.messageBoxes().size(), 1u);
    EXPECT_EQ(driver.messageBoxes()[0].text, "Can't read data from PREF.DAT.");
    EXPECT_EQ(driver.messageBoxes()[0].caption, "ERROR");
    EXPECT_EQ(ReadFile("PREF.DAT"), Bytes(10, 1)) << "Cancel wrote the file";
}

// Another program wrote PREF.DAT while the dialog was open: Save asks before
// undoing that. No keeps the dialog open with its choices and the
// preferences in force unchanged; Yes saves.
TEST_F(PreferencesDialog, SaveOverAChangedFileAsksFirst) {
    WriteFile("PREF.DAT", Record(0, SD, 1, 1, 0));
    const Bytes theirs = Record(1, SD, 0, 0, 0);
    driver.then([&theirs] { WriteFile("PREF.DAT", theirs); });
    driver.click(ID_PREF_SMALL).click(ID_PREF_SAVE).answerMessageBox(MBID_NO).then([&] {
        ASSERT_EQ(driver.messageBoxes().size(), 1u);
        const auto& box = driver.messageBoxes()[0];
        EXPECT_EQ(box.text, "PREF.DAT was changed by another program.\nOverwrite it?");
        EXPECT_EQ(box.caption, "ATTENTION");
        EXPECT_EQ(box.style, MB_YESNO | MB_ICONEXCLAMATION);
        EXPECT_EQ(box.owner, Dlg());
        EXPECT_TRUE(Checked(Dlg(), ID_PREF_SMALL)) << "the choice was lost";
        EXPECT_EQ(PrefData.IconSize, 0) << "an unsaved choice is in force";
        EXPECT_EQ(ReadFile("PREF.DAT"), theirs);
    });
    driver.click(ID_PREF_SAVE).answerMessageBox(MBID_YES);
    EXPECT_EQ(RunDialog(), ID_PREF_SAVE);
    EXPECT_EQ(driver.messageBoxes().size(), 2u);
    EXPECT_EQ(ReadFile("PREF.DAT"), Record(0, SD, 1, 1, 1));
    EXPECT_FALSE(driver.starved());
}

struct PromptCase {
    const char* name;
    bool dualBootAvailable;
};

class PreferencesPrompt : public PreferencesDialog,
                          public ::testing::WithParamInterface<PromptCase> {};

// Setting the prompt greys both methods and keeps the selection; clearing
// it selects Shutdown and enables Dual Boot only where dual boot exists.
TEST_P(PreferencesPrompt, TogglesTheMethods) {
    const bool avail = GetParam().dualBootAvailable;
    SetDualBootAvailable(avail);
    WriteFile("PREF.DAT", Record(0, DB, 1, 1, 0));
    driver.click(ID_PREF_PROMPT).then([] {
        ExpectShown(Shown{true, true, false, true, true, true, false, false, false});
    });
    driver.click(ID_PREF_PROMPT).then([avail] {
        ExpectShown(Shown{false, false, true, true, true, true, false, avail, true});
    });
    // With the prompt set, a click on a method does nothing.
    driver.click(ID_PREF_PROMPT).click(ID_PREF_DUALBOOT).then([] {
        EXPECT_TRUE(Checked(Dlg(), ID_PREF_SHUTDOWN));
    });
    driver.click(ID_PREF_SAVE);
    EXPECT_EQ(RunDialog(), ID_PREF_SAVE);
    EXPECT_EQ(ReadFile("PREF.DAT"), Record(1, SD, 1, 1, 0));
    EXPECT_FALSE(driver.starved());
}

INSTANTIATE_TEST_SUITE_P(DualBoot, PreferencesPrompt,
                         ::testing::Values(PromptCase{"Available", true},
                                           PromptCase{"Missing", false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Undo returns every control, the two panel boxes included, to what was
// read at opening, as often as it is pressed; Save then stores that.
TEST_F(PreferencesDialog, UndoAfterChangingEveryControl) {
    SetDualBootAvailable(true);
    const Bytes file = Record(0, DB, 1, 0, 1);
    WriteFile("PREF.DAT", file);
    const Shown opened{false, true, false, true, false, false, true, true, true};
    for (int round = 0; round < 2; ++round) {
        driver.click(ID_PREF_SHUTDOWN)
            .click(ID_PREF_PANELMIN)
            .click(ID_PREF_CLOSESUP)
            .click(ID_PREF_NORMAL)
            .click(ID_PREF_PROMPT)
            .then([] {
                ExpectShown(Shown{true, false, true, false, true, true, false, false, false});
            });
        driver.click(ID_PREF_UNDO).then([&opened] { ExpectShown(opened); });
    }
    driver.click(ID_PREF_SAVE);
    EXPECT_EQ(RunDialog(), ID_PREF_SAVE);
    EXPECT_EQ(ReadFile("PREF.DAT"), file);
}

// Undo of an opening with the prompt set sets it again, after the user
// cleared it and chose Dual Boot.
TEST_F(PreferencesDialog, UndoRestoresThePrompt) {
    SetDualBootAvailable(false);
    WriteFile("PREF.DAT", Record(1, SD, 0, 0, 0));
    driver.click(ID_PREF_PROMPT).click(ID_PREF_SMALL).then([] {
        ExpectShown(Shown{false, false, true, false, false, false, true, false, true});
    });
    driver.click(ID_PREF_UNDO).then([] {
        ExpectShown(Shown{true, false, true, false, false, true, false, false, false});
    });
    driver.click(DID_CANCEL);
    EXPECT_EQ(RunDialog(), DID_CANCEL);
    EXPECT_EQ(PrefData.ChooseSDMethod, 1u);
}

TEST_F(PreferencesDialog, CloseSavesTheChange) {
    driver.click(ID_PREF_SMALL).click(ID_PREF_CLOSESUP).then(Close);
    EXPECT_EQ(RunDialog(), ID_PREF_SAVE);
    EXPECT_EQ(ReadFile("PREF.DAT"), Record(0, SD, 1, 0, 1));
    EXPECT_EQ(PrefData.IconSize, 1) << "small icons are stored as 1";
    EXPECT_EQ(PrefData.CloseSUPOnExit, 0);
}

TEST_F(PreferencesDialog, CancelAfterChangesWritesNothing) {
    const Bytes file = Record(1, SD, 0, 0, 0);
    WriteFile("PREF.DAT", file);
    driver.click(ID_PREF_PROMPT).click(ID_PREF_SMALL).click(ID_PREF_PANELMIN).key(VK_ESC);
    EXPECT_EQ(RunDialog(), DID_CANCEL);
    EXPECT_EQ(ReadFile("PREF.DAT"), file);
    EXPECT_EQ(PrefData.ChooseSDMethod, 1u) << "the values read at opening stay in force";
    EXPECT_EQ(PrefData.IconSize, 0);
    EXPECT_EQ(PrefData.PanelMin, 0u);
}

// By keyboard alone: the mnemonics choose, Enter saves.
TEST_F(PreferencesDialog, PlayableByKeyboard) {
    driver.altChar('a').altChar('l').altChar('m').key(VK_NEWLINE);
    EXPECT_EQ(RunDialog(), ID_PREF_SAVE);
    EXPECT_EQ(ReadFile("PREF.DAT"), Record(0, SD, 0, 0, 1));
}

} // namespace

namespace {

// Run at login turned off while imported autostart entries are hidden: Save
// asks whether to give them back, Yes gives them back, No keeps them hidden;
// either way the login entry goes.
class RunAtLoginOff : public PreferencesDialog, public ::testing::WithParamInterface<ULONG> {
  protected:
    void SetUp() override {
        PreferencesDialog::SetUp();
        std::filesystem::remove_all(config);
        std::filesystem::create_directories(config / "autostart");
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(config);
        PreferencesDialog::TearDown();
    }
    const std::filesystem::path config =
        std::filesystem::temp_directory_path() / ("tavrel-login-" + std::to_string(::getpid()));
};

TEST_P(RunAtLoginOff, AsksWhetherToGiveTheImportedEntriesBack) {
    const std::string own = "[Desktop Entry]\nType=Application\nName=Own\nExec=/bin/true\n";
    std::ofstream(config / "autostart" / "own.desktop") << own;
    const auto entries = CollectAutostartEntries();
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_TRUE(HideAutostartEntry(entries[0]));
    ASSERT_TRUE(WriteLoginEntry());

    driver.then([] { EXPECT_TRUE(Checked(Dlg(), ID_PREF_RUNATLOGIN)); })
        .click(ID_PREF_RUNATLOGIN)
        .click(ID_PREF_SAVE)
        .answerMessageBox(GetParam());
    EXPECT_EQ(RunDialog(), ID_PREF_SAVE);
    ASSERT_EQ(driver.messageBoxes().size(), 1u);
    EXPECT_EQ(driver.messageBoxes()[0].caption, "Run STARTUP list at login");
    EXPECT_FALSE(std::filesystem::exists(LoginEntryPath()));
    std::ifstream in(config / "autostart" / "own.desktop");
    const std::string now{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (GetParam() == MBID_YES) {
        EXPECT_EQ(now, own);
        EXPECT_FALSE(AutostartEntriesHidden());
    } else {
        EXPECT_NE(now, own);
        EXPECT_TRUE(AutostartEntriesHidden());
    }
    EXPECT_EQ(ReadFile("PREF.DAT").size(), 16u);
}

INSTANTIATE_TEST_SUITE_P(Answers, RunAtLoginOff, ::testing::Values(MBID_YES, MBID_NO));

} // namespace
