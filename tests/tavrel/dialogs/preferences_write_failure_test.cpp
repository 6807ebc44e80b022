// Save when PREF.DAT cannot be written (the file size limit of the process
// stops the write): the user is told, the dialog still ends with Save, the
// old file stays whole and PrefData holds the values chosen. Runs in a
// death-test child, since the limit is the process's own.
#include "dialogs/preferences_dialog.h"
#include "events/preferences.h"
#include "resources/tavrel_ids.h"
#include "tavrel/dialogs/dialog_fixture.h"

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

class PreferencesWriteFailure : public dialogs_test::DialogTest {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        DialogTest::SetUp();
    }
    [[noreturn]] void Finish(const char* failure) {
        if (failure) {
            std::fprintf(stderr, "%s\n", failure);
        } else {
            std::fprintf(stderr, "old file intact\n");
        }
        TearDown();
        std::exit(failure ? 1 : 0);
    }

    const char* SaveBeyondTheLimit() {
        const dialogs_test::Bytes old = {0, 0, 0, 0, 0x52, 0x04, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        WriteFile("PREF.DAT", old);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit unlimited{};
        getrlimit(RLIMIT_FSIZE, &unlimited);
        rlimit limit = unlimited;
        limit.rlim_cur = 10;
        driver.click(ID_PREF_SMALL)
            .then([&limit] { setrlimit(RLIMIT_FSIZE, &limit); })
            .click(ID_PREF_SAVE)
            .answerMessageBox(MBID_OK);
        const ULONG result = Run(PreferenceControl, DLG_PREFERENCES);
        setrlimit(RLIMIT_FSIZE, &unlimited);
        if (result != ID_PREF_SAVE) {
            return "the dialog did not end with Save";
        }
        if (driver.messageBoxes().size() != 1 ||
            driver.messageBoxes()[0].text != "Can't write data to PREF.DAT." ||
            driver.messageBoxes()[0].caption != "ERROR") {
            return "the write error was not shown once";
        }
        if (ReadFile("PREF.DAT") != old) {
            return "the old file was changed";
        }
        int entries = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(".")) {
            ++entries;
        }
        if (entries != 2) { // PREF.DAT and the fixture's drive D
            return "a cut new file was left behind";
        }
        if (PrefData.IconSize != 1 || PrefData.SDMethod != SDMETHOD_SHUTDOWN) {
            return "PrefData does not hold the values chosen";
        }
        return nullptr;
    }
};

TEST_F(PreferencesWriteFailure, ReportsKeepsTheOldFileAndEnds) {
    EXPECT_EXIT(Finish(SaveBeyondTheLimit()), ::testing::ExitedWithCode(0), "old file intact");
}

} // namespace
