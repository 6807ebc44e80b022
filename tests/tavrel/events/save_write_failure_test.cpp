// A save whose writes fail part way (the file size limit of the process is
// reached) keeps the previous file whole and tells the user. Runs in a
// death-test child, since the limit is the process's own.
#include "message_box_fixture.h"

#include "events/preferences.h"

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

using events_test::Place;
using events_test::WalkOf;

class SaveWriteFailure : public events_test::WithMessageBoxes {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        WithMessageBoxes::SetUp();
    }
    [[noreturn]] void Finish(int code) {
        TearDown();
        std::exit(code);
    }

    void SetList(const std::vector<std::string>& titles) {
        FreeEventTable();
        for (std::size_t i = 0; i < titles.size(); ++i) {
            Place(static_cast<int>(i), titles[i].c_str());
        }
        TotalEvents = static_cast<SHORT>(titles.size());
    }

    int Fail(const char* what) {
        std::fprintf(stderr, "%s\n", what);
        return 1;
    }

    int SaveBeyondTheLimit() {
        EventMode = EVENTMODE_STARTUP;
        SetList({"Old one", "Old two"});
        SaveEvents(owner_, WalkOf({"Old one", "Old two"}));
        PrefData = {1, 1106, 1, 1, 1};
        SavePrefData(owner_);
        const auto oldList = ReadFile("STARTUP.DAT");
        const auto oldPrefs = ReadFile("PREF.DAT");
        if (oldList.size() != 616 || oldPrefs.size() != 16) {
            return Fail("the old files were not written");
        }

        // Writes stop at 400 bytes: the list's new file is cut within its
        // second record, PREF.DAT's within its sixteen bytes.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit unlimited{};
        getrlimit(RLIMIT_FSIZE, &unlimited);
        rlimit limit = unlimited;
        limit.rlim_cur = 400;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return Fail("setrlimit failed");
        }
        SetList({"New one", "New two", "New three", "New four"});
        driver_.answerMessageBox(MBID_OK);
        SaveEvents(owner_, WalkOf({"New one", "New two", "New three", "New four"}));

        limit.rlim_cur = 10;
        setrlimit(RLIMIT_FSIZE, &limit);
        PrefData = {0, 1105, 0, 0, 0};
        driver_.answerMessageBox(MBID_OK);
        SavePrefData(owner_);
        // The death test's own report goes to a file too.
        setrlimit(RLIMIT_FSIZE, &unlimited);

        std::vector<std::string> texts;
        for (const auto& box : driver_.messageBoxes()) {
            if (box.caption != "ERROR" || box.owner != owner_) {
                return Fail("a box with another caption or owner");
            }
            texts.push_back(box.text);
        }
        if (texts != std::vector<std::string>{"Can't write data to STARTUP.DAT.",
                                              "Can't write data to PREF.DAT."}) {
            return Fail("the messages were not the two write errors");
        }
        if (ReadFile("STARTUP.DAT") != oldList || ReadFile("PREF.DAT") != oldPrefs) {
            return Fail("an old file was changed");
        }
        int entries = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(".")) {
            ++entries;
        }
        if (entries != 2) {
            return Fail("a cut new file was left behind");
        }
        std::fprintf(stderr, "old files intact\n");
        return 0;
    }

    // The same with SIGXFSZ left as it is by default, which ends the
    // process: the save must turn it into a write error, and give the
    // signal's handling back as it found it.
    int SaveBeyondTheLimitUnprotected() {
        EventMode = EVENTMODE_STARTUP;
        SetList({"Old one", "Old two"});
        SaveEvents(owner_, WalkOf({"Old one", "Old two"}));
        const auto oldList = ReadFile("STARTUP.DAT");
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit unlimited{};
        getrlimit(RLIMIT_FSIZE, &unlimited);
        rlimit limit = unlimited;
        limit.rlim_cur = 300;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return Fail("setrlimit failed");
        }
        SetList({"New one", "New two", "New three"});
        driver_.answerMessageBox(MBID_OK);
        const BOOL written = SaveEvents(owner_, WalkOf({"New one", "New two", "New three"}));
        setrlimit(RLIMIT_FSIZE, &unlimited);
        struct sigaction now {};
        sigaction(SIGXFSZ, nullptr, &now);
        if (written || driver_.messageBoxes().size() != 1 ||
            driver_.messageBoxes()[0].text != "Can't write data to STARTUP.DAT.") {
            return Fail("the write error was not reported");
        }
        if (now.sa_handler != SIG_DFL) {
            return Fail("SIGXFSZ was left ignored");
        }
        if (ReadFile("STARTUP.DAT") != oldList) {
            return Fail("the old file was changed");
        }
        int entries = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(".")) {
            ++entries;
        }
        if (entries != 1) {
            return Fail("a cut new file was left behind");
        }
        std::fprintf(stderr, "old file intact\n");
        return 0;
    }
};

TEST_F(SaveWriteFailure, ASizeLimitIsAWriteErrorNotTheEndOfTheProcess) {
    EXPECT_EXIT(Finish(SaveBeyondTheLimitUnprotected()), ::testing::ExitedWithCode(0),
                "old file intact");
}

TEST_F(SaveWriteFailure, KeepsTheOldFilesAndTellsTheUser) {
    EXPECT_EXIT(Finish(SaveBeyondTheLimit()), ::testing::ExitedWithCode(0), "old files intact");
}

} // namespace
