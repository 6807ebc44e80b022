// What loading and saving tell the user when a file is short, too long,
// unreadable or cannot be written, and what survives.
#include "message_box_fixture.h"
#include "record_builder.h"

#include "events/preferences.h"

namespace {

using events_test::ListBytes;
using events_test::Place;
using events_test::RecordBytes;
using events_test::WalkOf;
using FileErrors = events_test::WithMessageBoxes;

// A record is 308 bytes, and whole records are kept even when the file is reported. 700 bytes are
// two records and 84 bytes over, so two events load with a message. 3080 bytes fill all ten slots
// silently, while one byte more, or an eleventh record, brings the message and still leaves ten
// events.
TEST_F(FileErrors, LengthsOfAListFile) {
    struct Case {
        std::size_t length;
        SHORT loaded;
        bool message;
    };
    const Case cases[] = {
        {0, 0, false},     {1, 0, true},     {307, 0, true},   {308, 1, false},   {700, 2, true},
        {3080, 10, false}, {3081, 10, true}, {3388, 10, true}, {30800, 10, true},
    };
    std::vector<std::string> titles;
    // The longest case, 30800 bytes, needs a hundred records; the shorter files are cut from the
    // same bytes.
    for (int i = 0; i < 100; ++i) {
        titles.push_back("Event " + std::to_string(i));
    }
    const auto all = ListBytes(titles);
    EventMode = EVENTMODE_STARTUP;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        WriteFile("STARTUP.DAT", {all.begin(), all.begin() + static_cast<long>(c.length)});
        if (c.message) {
            driver_.answerMessageBox(MBID_OK);
        }
        BOOL result = InitEventData(owner_);
        EXPECT_EQ(TotalEvents, c.loaded);
        // The result tells whether any event was loaded, not whether the file was sound: the
        // 700-byte file gives TRUE together with a message.
        EXPECT_EQ(result, c.loaded > 0 ? TRUE : FALSE);
        for (int slot = 0; slot < MAX_EVENTS; ++slot) {
            EXPECT_EQ(EventData[slot] != nullptr, slot < c.loaded) << slot;
        }
        if (c.loaded > 0) {
            EXPECT_EQ(std::string(EventData[c.loaded - 1]->Description),
                      "Event " + std::to_string(c.loaded - 1));
        }
        ExpectErrors(c.message ? std::vector<std::string>{"Can't read data from STARTUP.DAT."}
                               : std::vector<std::string>{});
    }
}

// Records are read through CurEventData, and only a complete one goes into a slot. A short last
// read therefore changes the working record but neither the table nor the count.
TEST_F(FileErrors, ShortLastRecordLeavesItsBytesInTheWorkingRecord) {
    EventMode = EVENTMODE_SHUTDOWN;
    auto bytes = ListBytes({"First", "Second"});
    auto third = RecordBytes("Third", 9, "C:\\THIRD.EXE");
    // 84 bytes stop inside the 100-byte path field, after the terminator of this short path and
    // before the title at 104.
    bytes.insert(bytes.end(), third.begin(), third.begin() + 84);
    WriteFile("SHUTDOWN.DAT", bytes);
    driver_.answerMessageBox(MBID_OK);

    EXPECT_EQ(InitEventData(owner_), TRUE);
    EXPECT_EQ(TotalEvents, 2);
    EXPECT_STREQ(EventData[1]->Description, "Second");
    // The 84 bytes read cover the path; the rest is the second record's.
    EXPECT_STREQ(CurEventData.PathAndFile, "C:\\THIRD.EXE");
    EXPECT_STREQ(CurEventData.Description, "Second");
    EXPECT_EQ(CurEventData.Delay, 2u);
    ExpectErrors({"Can't read data from SHUTDOWN.DAT."});
}

// A directory in the file's place fails on reading whoever runs the test, whereas removed
// permissions would not stop a privileged user.
TEST_F(FileErrors, UnreadableListFile) {
    EventMode = EVENTMODE_STARTUP;
    std::filesystem::create_directory("STARTUP.DAT");
    driver_.answerMessageBox(MBID_OK);
    EXPECT_EQ(InitEventData(owner_), FALSE);
    EXPECT_EQ(TotalEvents, 0);
    ExpectErrors({"Can't read data from STARTUP.DAT."});
}

// A missing file is normal for both kinds and needs no message. An empty list file is also silent,
// unlike an empty PREF.DAT, which is reported as short.
TEST_F(FileErrors, MissingFilesLoadSilently) {
    EventMode = EVENTMODE_STARTUP;
    EXPECT_EQ(InitEventData(owner_), FALSE);
    EXPECT_EQ(ReadPrefData(owner_), FALSE);
    WriteFile("STARTUP.DAT", {});
    EXPECT_EQ(InitEventData(owner_), FALSE);
    ExpectErrors({});
}

class FileErrorsInMissingDirectory : public FileErrors {
  protected:
    // The current directory is removed under the program, so no file can
    // be made in it, whoever runs the test.
    void SetUp() override {
        // The base set-up must run first, because it makes dir_ and remembers the directory to
        // return to; the tear-down can then leave the removed directory by that remembered path.
        FileErrors::SetUp();
        std::filesystem::create_directory("gone");
        std::filesystem::current_path("gone");
        std::filesystem::remove(dir_ / "gone");
    }
};

// The failure comes before any data is written, so the message speaks of opening and not of
// writing. The result is FALSE and the event in memory is unchanged, so the user can try again.
TEST_F(FileErrorsInMissingDirectory, SaveThatCannotCreateItsFile) {
    EventMode = EVENTMODE_STARTUP;
    Place(0, "One");
    TotalEvents = 1;
    EVENTDATA before = *EventData[0];
    driver_.answerMessageBox(MBID_OK);
    EXPECT_FALSE(SaveEvents(owner_, WalkOf({"One"})));
    ExpectErrors({"Can't open file STARTUP.DAT."});
    EXPECT_EQ(std::memcmp(EventData[0], &before, sizeof before), 0);

    // An emptied list that cannot be written is reported alike: the old
    // list would otherwise still run at the next login.
    driver_.answerMessageBox(MBID_OK);
    EXPECT_FALSE(SaveEvents(owner_, WalkOf({})));
    ExpectErrors({"Can't open file STARTUP.DAT."});

    driver_.answerMessageBox(MBID_OK);
    // The preferences take the same path to failure and name their own file in the message.
    SavePrefData(owner_);
    ExpectErrors({"Can't open file PREF.DAT."});
}

// Here the new contents can be written, and it is the last step, putting them in the file's place,
// that fails. That is reported as a write error, and the directories must still be there with
// their contents.
TEST_F(FileErrors, SaveThatCannotReplaceItsFile) {
    // A directory in the file's place cannot be renamed over.
    EventMode = EVENTMODE_SHUTDOWN;
    std::filesystem::create_directories("SHUTDOWN.DAT/inside");
    std::filesystem::create_directories("PREF.DAT/inside");
    Place(3, "One");
    TotalEvents = 1;
    driver_.answerMessageBox(MBID_OK).answerMessageBox(MBID_OK);
    EXPECT_FALSE(SaveEvents(owner_, WalkOf({"One"})));
    SavePrefData(owner_);
    ExpectErrors({"Can't write data to SHUTDOWN.DAT.", "Can't write data to PREF.DAT."});
    EXPECT_TRUE(std::filesystem::is_directory("SHUTDOWN.DAT/inside"));
    // No new file is left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(".")) {
        ++entries;
    }
    // The two directories are the only entries allowed, so the temporary file of each failed save
    // has been removed.
    EXPECT_EQ(entries, 2);
}

TEST_F(FileErrors, SuccessfulSavesAreSilent) {
    EventMode = EVENTMODE_STARTUP;
    Place(0, "One");
    TotalEvents = 1;
    EXPECT_TRUE(SaveEvents(owner_, WalkOf({"One"})));
    SavePrefData(owner_);
    ExpectErrors({});
    EXPECT_EQ(ReadFile("STARTUP.DAT").size(), 308u);
    EXPECT_EQ(ReadFile("PREF.DAT").size(), 16u);

    // TotalEvents is still 1, but the walk offers no title, so the file becomes empty: the count
    // only limits the records and does not call for any.
    SaveEvents(owner_, WalkOf({}));
    ExpectErrors({});
    EXPECT_TRUE(Exists("STARTUP.DAT"));
    EXPECT_EQ(ReadFile("STARTUP.DAT").size(), 0u);
}

// The values start at bytes 0, 4, 8, 12 and 14, and a short file is taken as far as it goes. Five
// bytes end after 0x52, the low byte of 1106 (0x0452), so the second value reads as 0x52. Fifteen
// bytes already give all the right values but are still reported, while four bytes too many are
// ignored without a message.
TEST_F(FileErrors, LengthsOfPrefDat) {
    struct Case {
        std::size_t length;
        BOOL result;
        bool message;
        PREFERENCE read; // the bytes that came, the rest as zero
    };
    const Case cases[] = {
        {0, FALSE, true, {0, 0, 0, 0, 0}},     {5, FALSE, true, {1, 0x52, 0, 0, 0}},
        {10, FALSE, true, {1, 1106, 1, 0, 0}}, {15, FALSE, true, {1, 1106, 1, 1, 1}},
        {16, TRUE, false, {1, 1106, 1, 1, 1}}, {20, TRUE, false, {1, 1106, 1, 1, 1}},
    };
    std::vector<unsigned char> bytes = {0x01, 0x00, 0x00, 0x00, 0x52, 0x04, 0x00, 0x00, 0x01, 0x00,
                                        0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        WriteFile("PREF.DAT", {bytes.begin(), bytes.begin() + static_cast<long>(c.length)});
        if (c.message) {
            driver_.answerMessageBox(MBID_OK);
        }
        // The sevens show that bytes missing from the file are set to zero. This differs from a
        // short list record, where the working record keeps its older bytes.
        PrefData = {7, 7, 7, 7, 7};
        EXPECT_EQ(ReadPrefData(owner_), c.result);
        EXPECT_EQ(PrefData.ChooseSDMethod, c.read.ChooseSDMethod);
        EXPECT_EQ(PrefData.SDMethod, c.read.SDMethod);
        EXPECT_EQ(PrefData.PanelMin, c.read.PanelMin);
        EXPECT_EQ(PrefData.CloseSUPOnExit, c.read.CloseSUPOnExit);
        EXPECT_EQ(PrefData.IconSize, c.read.IconSize);
        ExpectErrors(c.message ? std::vector<std::string>{"Can't read data from PREF.DAT."}
                               : std::vector<std::string>{});
    }
}

} // namespace
