// Loading and saving the list files on the paths that show no message.
#include "event_state_fixture.h"
#include "record_builder.h"

#include <sys/stat.h>

namespace {

using events_test::InTempDir;
using events_test::ListBytes;
using events_test::Place;
using events_test::RecordBytes;
using events_test::WalkOf;
using EventFiles = InTempDir;

// One string per slot, with "<empty>" for a null one, so a comparison with the expected list
// checks where the gaps are as well as the titles and their order.
std::vector<std::string> OccupiedTitles() {
    std::vector<std::string> titles;
    for (PEVENTDATA slot : EventData) {
        titles.push_back(slot == nullptr ? "<empty>" : slot->Description);
    }
    return titles;
}

// Only mode 2 selects the startup file. Every other value tried here, including 0 and the
// out-of-range 3, gives the shutdown file, so an unset EventMode still has a file name.
TEST_F(EventFiles, FileNameFollowsEventMode) {
    const std::pair<USHORT, std::string> cases[] = {
        {2, "STARTUP.DAT"}, {1, "SHUTDOWN.DAT"}, {0, "SHUTDOWN.DAT"}, {3, "SHUTDOWN.DAT"}};
    for (const auto& [mode, name] : cases) {
        EventMode = mode;
        EXPECT_EQ(std::string(EventFileName()), name) << mode;
    }
}

// Both list files exist with different titles, so reading the one that EventMode did not select
// would show up as "Other" in slot 0.
TEST_F(EventFiles, LoadFillsSlotsInFileOrder) {
    EventMode = EVENTMODE_STARTUP;
    WriteFile("STARTUP.DAT", ListBytes({"First", "Second", "Third"}));
    WriteFile("SHUTDOWN.DAT", ListBytes({"Other"}));

    EXPECT_EQ(InitEventData(HWND_DESKTOP), TRUE);
    EXPECT_EQ(TotalEvents, 3);
    std::vector<std::string> expected = {"First", "Second", "Third"};
    // Padding to the table's full size makes the comparison cover the slots after the third
    // record, which must be null.
    expected.resize(MAX_EVENTS, "<empty>");
    EXPECT_EQ(OccupiedTitles(), expected);
    EXPECT_EQ(EventData[1]->Delay, 2u);
    // The working record holds the last record read.
    EXPECT_STREQ(CurEventData.Description, "Third");
}

// Before the second load the table has a hole in slot 0, events in 1 to 4 and one in slot 8. The
// load must free all of these and start again at slot 0; if it only filled empty slots, or only
// wrote the first three, old titles would remain.
TEST_F(EventFiles, LoadReplacesTheWholeTable) {
    EventMode = EVENTMODE_SHUTDOWN;
    WriteFile("SHUTDOWN.DAT", ListBytes({"a", "b", "c", "d", "e"}));
    InitEventData(HWND_DESKTOP);
    DeleteEvent("a");
    Place(8, "stray");
    WriteFile("SHUTDOWN.DAT", ListBytes({"x", "y", "z"}));

    InitEventData(HWND_DESKTOP);
    EXPECT_EQ(TotalEvents, 3);
    std::vector<std::string> expected = {"x", "y", "z"};
    expected.resize(MAX_EVENTS, "<empty>");
    EXPECT_EQ(OccupiedTitles(), expected);
}

// A missing file and a file of zero bytes are treated alike: the result is FALSE, the count is 0
// and whatever the table held before is freed.
TEST_F(EventFiles, MissingAndEmptyFilesLoadAsAnEmptyList) {
    EventMode = EVENTMODE_STARTUP;
    Place(0, "left over");
    TotalEvents = 1;
    EXPECT_EQ(InitEventData(HWND_DESKTOP), FALSE);
    EXPECT_EQ(TotalEvents, 0);
    EXPECT_EQ(EventData[0], nullptr);

    WriteFile("STARTUP.DAT", {});
    Place(0, "left over");
    EXPECT_EQ(InitEventData(HWND_DESKTOP), FALSE);
    EXPECT_EQ(TotalEvents, 0);
    EXPECT_EQ(EventData[0], nullptr);
}

// In the file a title's line break is the byte pair 1, 2; in memory it is CR LF. Lookups use the
// memory form, so the load has to convert before the title can be found.
TEST_F(EventFiles, TwoLineTitleReadsBackWithCrLf) {
    EventMode = EVENTMODE_STARTUP;
    WriteFile("STARTUP.DAT", ListBytes({std::string("Line one") + '\x01' + '\x02' + "Line two"}));
    InitEventData(HWND_DESKTOP);
    ASSERT_NE(EventData[0], nullptr);
    EXPECT_STREQ(EventData[0]->Description, "Line one\r\nLine two");
    EXPECT_EQ(DescriptionExists("Line one\r\nLine two"), 0);
}

// Puts events into slots as a load would and counts them.
void Table(const std::vector<std::pair<int, std::string>>& events) {
    // The delay encodes the slot, for example 102 for slot 2, so a saved record shows which slot
    // it came from and not just which title it carries.
    for (const auto& [slot, title] : events) {
        Place(slot, title.c_str())->Delay = static_cast<ULONG>(100 + slot);
    }
    // Place does not count events, and a save writes no more records than TotalEvents, so the
    // count has to be set here.
    TotalEvents = static_cast<SHORT>(events.size());
}

// The walk decides the record order and the table only supplies the contents. Slots 0, 1, 2 are
// walked as 2, 0, 1, so the delays in the file read 102, 100, 101.
TEST_F(EventFiles, SaveWritesInTheWalksOrder) {
    EventMode = EVENTMODE_STARTUP;
    Table({{0, "One"}, {1, "Two"}, {2, "Three"}});
    // The third event dragged to the top of the list.
    SaveEvents(HWND_DESKTOP, WalkOf({"Three", "One", "Two"}));

    std::vector<unsigned char> expected;
    for (auto [title, delay] :
         {std::pair<const char*, int>{"Three", 102}, {"One", 100}, {"Two", 101}}) {
        auto r = RecordBytes(title, static_cast<std::uint32_t>(delay), "");
        expected.insert(expected.end(), r.begin(), r.end());
    }
    EXPECT_EQ(ReadFile("STARTUP.DAT"), expected);
    EXPECT_FALSE(Exists("SHUTDOWN.DAT"));
}

// The value 10 is stored as the byte 0x0A, which is also a line feed. A newline translation on
// writing would put an extra byte before it and make the file 309 bytes long instead of 308.
TEST_F(EventFiles, DelayTenIsStoredAsOneRecordAndReadBack) {
    EventMode = EVENTMODE_SHUTDOWN;
    Table({{4, "Wait"}});
    EventData[4]->Delay = 10;
    SaveEvents(HWND_DESKTOP, WalkOf({"Wait"}));

    auto bytes = ReadFile("SHUTDOWN.DAT");
    ASSERT_EQ(bytes.size(), 308u);
    // The delay is a four-byte little-endian number at offset 288 of the record.
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 288, bytes.begin() + 292),
              (std::vector<unsigned char>{0x0A, 0x00, 0x00, 0x00}));
    InitEventData(HWND_DESKTOP);
    ASSERT_EQ(TotalEvents, 1);
    // The event was saved from slot 4 but comes back in slot 0, because slot numbers are not kept
    // in the file.
    EXPECT_EQ(EventData[0]->Delay, 10u);
}

// The line break must be converted in a copy and not in the slot. If the slot's title were changed
// to the stored form, the second save would look for the CR LF title, find nothing and drop the
// event.
TEST_F(EventFiles, SaveLeavesTheTableAsItWas) {
    EventMode = EVENTMODE_STARTUP;
    Table({{0, "Line one\r\nLine two"}, {3, "Plain"}});
    // "Plain" fills bytes 0 to 4 and its terminator is byte 5, so the leftovers start at byte 6.
    std::memset(EventData[3]->Description + 6, 'Q', 10); // bytes after the terminator
    EVENTDATA before0 = *EventData[0];
    EVENTDATA before3 = *EventData[3];

    SaveEvents(HWND_DESKTOP, WalkOf({"Line one\r\nLine two", "Plain"}));
    EXPECT_EQ(std::memcmp(EventData[0], &before0, sizeof before0), 0);
    EXPECT_EQ(std::memcmp(EventData[3], &before3, sizeof before3), 0);
    // A second save, with the table untouched, finds its events again and
    // writes the very same bytes.
    auto first = ReadFile("STARTUP.DAT");
    ASSERT_EQ(first.size(), 616u);
    // This is byte 6 of the second record's title: 308 for the first record, 104 for the title's
    // offset, then 6.
    EXPECT_EQ(first[104 + 308 + 6], 0); // stale bytes are not written
    SaveEvents(HWND_DESKTOP, WalkOf({"Line one\r\nLine two", "Plain"}));
    EXPECT_EQ(ReadFile("STARTUP.DAT"), first);
}

TEST_F(EventFiles, SaveThenLoadGivesTheSameEvents) {
    EventMode = EVENTMODE_STARTUP;
    // The last title is 48 letters and a CR, 49 characters, which is the most that fits in the
    // 50-byte field with its terminator. Its CR has no LF after it and must still survive the
    // round trip.
    Table({{2, "A\r\nB"}, {5, "C"}, {6, std::string(48, 'm') + "\r"}});
    EventData[5]->ProgCat = 19;
    std::strcpy(EventData[5]->Parms, "/q");
    std::strcpy(EventData[5]->WorkDir, "D:\\WIN");
    EventData[5]->ItemStart = 906;
    EventData[5]->StartDelay = 1;
    EventData[5]->DetectedProgType = 4096;
    EventData[5]->StartMin = 1;
    EventData[5]->CloseOnExit = 1;
    EventData[5]->EnabledEvent = 1;
    // The snapshot is compared byte for byte after the load, so a field that is not stored, or is
    // stored too narrow, makes the comparison fail. The event moves from slot 5 to slot 0 because
    // the walk names it first.
    EVENTDATA c = *EventData[5];
    std::vector<std::string> order = {"C", "A\r\nB", std::string(48, 'm') + "\r"};
    SaveEvents(HWND_DESKTOP, WalkOf(order));

    InitEventData(HWND_DESKTOP);
    ASSERT_EQ(TotalEvents, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::string(EventData[i]->Description), order[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(std::memcmp(EventData[0], &c, sizeof c), 0);
}

// TotalEvents is an upper limit on the records written, whatever the walk offers. With a limit of
// 2 the walk c, a, b gives c and a, and b is left out.
TEST_F(EventFiles, SaveWritesAtMostTotalEventsRecords) {
    EventMode = EVENTMODE_STARTUP;
    Table({{0, "a"}, {1, "b"}, {2, "c"}});
    TotalEvents = 2; // the engine lowers it while it skips; the editor keeps it exact
    SaveEvents(HWND_DESKTOP, WalkOf({"c", "a", "b"}));
    auto bytes = ReadFile("STARTUP.DAT");
    ASSERT_EQ(bytes.size(), 616u);
    EXPECT_EQ(bytes[104], 'c');
    EXPECT_EQ(bytes[308 + 104], 'a');
}

// A title with no matching slot adds no record and does not end the walk: "gone" is passed over
// and "b" becomes the first and only record.
TEST_F(EventFiles, SavePassesOverATitleTheTableDoesNotHold) {
    EventMode = EVENTMODE_STARTUP;
    Table({{0, "a"}, {1, "b"}});
    SaveEvents(HWND_DESKTOP, WalkOf({"gone", "b"}));
    auto bytes = ReadFile("STARTUP.DAT");
    ASSERT_EQ(bytes.size(), 308u);
    EXPECT_EQ(bytes[104], 'b');
}

// Saving no events must replace the old list with a file of zero bytes. Leaving the file alone
// would bring "old" back at the next load.
TEST_F(EventFiles, EmptyListLeavesAnEmptyFile) {
    EventMode = EVENTMODE_STARTUP;
    WriteFile("STARTUP.DAT", ListBytes({"old"}));
    SaveEvents(HWND_DESKTOP, WalkOf({}));
    ASSERT_TRUE(Exists("STARTUP.DAT"));
    EXPECT_EQ(ReadFile("STARTUP.DAT").size(), 0u);
}

TEST_F(EventFiles, SavedFileIsReadableAndWritable) {
    EventMode = EVENTMODE_STARTUP;
    Table({{0, "a"}});
    SaveEvents(HWND_DESKTOP, WalkOf({"a"}));
    struct stat st {};
    ASSERT_EQ(stat("STARTUP.DAT", &st), 0);
    // Only the owner's read and write bits are checked for a new file; the other bits are left
    // open.
    EXPECT_EQ(st.st_mode & 0600, 0600u);

    // An existing file keeps the permissions the user gave it.
    ASSERT_EQ(chmod("STARTUP.DAT", 0640), 0);
    SaveEvents(HWND_DESKTOP, WalkOf({"a"}));
    ASSERT_EQ(stat("STARTUP.DAT", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // No temporary file is left beside it.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(".")) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

} // namespace
