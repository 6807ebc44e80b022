/*
 * Checks the in-memory event table: finding, adding, copying and deleting events in the fixed
 * array EventData. Adding and copying both take the lowest empty slot and leave its number in
 * CurEventID; an add takes its contents from CurEventData, and FillCurBuffer copies a slot back
 * into it. Events are found by exact title, lowest slot first, so the slot order matters when two
 * share a title. Everything works on globals, which is why the fixture resets them around each
 * test and Place fills slots directly.
 */
#include "event_state_fixture.h"
#include "shell/app_state.h"

#include <cstring>

namespace {

using events_test::EventState;
using events_test::Place;
using EventTable = EventState;

// The title and the delay both carry the slot number, so a test can name the event in any slot.
// The count must not exceed MAX_EVENTS, and TotalEvents is left alone.
void FillSlots(int count) {
    for (int i = 0; i < count; ++i) {
        std::string title = "Event " + std::to_string(i);
        Place(i, title.c_str())->Delay = static_cast<ULONG>(i);
    }
}

// Deleting leaves a hole and does not move later events down. The hole at 2 is used before slot 5,
// and once it is filled the next free slot is 5 again.
TEST_F(EventTable, RemovedSlotIsTakenByTheNextAdd) {
    FillSlots(5);
    DeleteEvent("Event 2");
    EXPECT_EQ(EventData[2], nullptr);
    EXPECT_EQ(GetNextEventID(), 2);

    std::strcpy(CurEventData.Description, "New");
    AddEventToList();
    EXPECT_EQ(CurEventID, 2);
    ASSERT_NE(EventData[2], nullptr);
    EXPECT_STREQ(EventData[2]->Description, "New");
    EXPECT_EQ(GetNextEventID(), 5);
}

TEST_F(EventTable, AddCopiesEveryFieldAndLeavesTheWorkingRecord) {
    // Filling the record with a nonzero byte makes any field that the add leaves out differ in the
    // comparison. The other text fields then have no terminator, so the record must be copied
    // whole and not string by string.
    std::memset(&CurEventData, 0x5A, sizeof CurEventData);
    std::strcpy(CurEventData.Description, "Editor");
    EVENTDATA before = CurEventData;

    AddEventToList();
    ASSERT_EQ(CurEventID, 0);
    ASSERT_NE(EventData[0], nullptr);
    // The slot must own a separate record; otherwise the next edit of the working record would
    // change the event already in the list.
    EXPECT_NE(EventData[0], &CurEventData);
    EXPECT_EQ(std::memcmp(EventData[0], &before, sizeof before), 0);
    EXPECT_EQ(std::memcmp(&CurEventData, &before, sizeof before), 0);
    // The table operations never count events; their callers do.
    EXPECT_EQ(TotalEvents, 0);
}

TEST_F(EventTable, TitlesCompareExactly) {
    Place(0, "Backup");
    Place(3, "Line one\r\nLine two");
    struct Case {
        const char* title;
        SHORT slot;
    };
    // Case, a trailing space, a shorter prefix and the form of the line break all count as
    // differences. The empty title is not found either, because an empty slot is a null pointer
    // and not an event with an empty title.
    for (Case c : {Case{"Backup", 0}, Case{"backup", -1}, Case{"Backup ", -1}, Case{"Back", -1},
                   Case{"", -1}, Case{"Line one\r\nLine two", 3}, Case{"Line one\nLine two", -1},
                   Case{"Line one\r\nLine two\r\n", -1}, Case{"Line oneLine two", -1}}) {
        EXPECT_EQ(DescriptionExists(c.title), c.slot) << '"' << c.title << '"';
    }
}

// DescriptionExists gives the lowest slot with a title and DescriptionExistsAfterEdit the second
// lowest, or -1 when fewer than two slots hold it. The second form thus tells whether a title is a
// duplicate once the edited event is itself in the table.
TEST_F(EventTable, SecondHolderOfATitle) {
    Place(0, "Mail");
    Place(4, "Mail");
    EXPECT_EQ(DescriptionExists("Mail"), 0);
    EXPECT_EQ(DescriptionExistsAfterEdit("Mail"), 4);

    DeleteEvent("Mail"); // frees only the lower holder
    EXPECT_EQ(EventData[0], nullptr);
    ASSERT_NE(EventData[4], nullptr);
    EXPECT_EQ(DescriptionExists("Mail"), 4);
    EXPECT_EQ(DescriptionExistsAfterEdit("Mail"), -1);

    Place(1, "Mail");
    Place(7, "Mail");
    EXPECT_EQ(DescriptionExistsAfterEdit("Mail"), 4); // of three, the second
}

// Neither an unknown title nor a null pointer frees anything, so callers need not look the title
// up first.
TEST_F(EventTable, DeleteOfAnUnknownTitleChangesNothing) {
    FillSlots(3);
    DeleteEvent("Event 9");
    DeleteEvent(nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(EventData[i], nullptr) << i;
    }
}

TEST_F(EventTable, DeleteByTheSlotsOwnTitle) {
    // A container record points at the title inside the slot; deleting by
    // that pointer must not read the freed record (ASan would tell).
    FillSlots(3);
    DeleteEvent(EventData[1]->Description);
    EXPECT_EQ(EventData[1], nullptr);
    EXPECT_NE(EventData[0], nullptr);
    EXPECT_NE(EventData[2], nullptr);
}

// The copy keeps the title, so the two events can only be told apart by slot. Here the copy in
// slot 1 lies below its source in slot 3, and a lookup by title now finds the copy first.
TEST_F(EventTable, CopyGoesToTheLowestEmptySlot) {
    FillSlots(5);
    DeleteEvent("Event 1");
    EventData[3]->ProgCat = 7;
    std::strcpy(EventData[3]->Parms, "-x");

    CopyEvent("Event 3");
    EXPECT_EQ(CurEventID, 1);
    ASSERT_NE(EventData[1], nullptr);
    EXPECT_NE(EventData[1], EventData[3]);
    EXPECT_EQ(std::memcmp(EventData[1], EventData[3], sizeof(EVENTDATA)), 0);
    EXPECT_EQ(DescriptionExists("Event 3"), 1);
    EXPECT_EQ(DescriptionExistsAfterEdit("Event 3"), 3);
}

// The copy takes its slot even when there is no source: slot 2 gets a record of zeros with an
// empty title, and CurEventID points at it.
TEST_F(EventTable, CopyOfAnUnknownTitleLeavesAZeroRecord) {
    FillSlots(2);
    CopyEvent("Nothing");
    ASSERT_EQ(CurEventID, 2);
    ASSERT_NE(EventData[2], nullptr);
    EVENTDATA zero{};
    EXPECT_EQ(std::memcmp(EventData[2], &zero, sizeof zero), 0);
}

// A title that is not found leaves the working record exactly as it was, neither cleared nor
// partly filled, so the caller cannot tell a miss from the record alone.
TEST_F(EventTable, FillCurBuffer) {
    FillSlots(4);
    EventData[2]->StartMin = 1;
    std::memset(&CurEventData, 0xA5, sizeof CurEventData);
    EVENTDATA before = CurEventData;

    FillCurBuffer("Event 7");
    EXPECT_EQ(std::memcmp(&CurEventData, &before, sizeof before), 0);

    FillCurBuffer("Event 2");
    EXPECT_EQ(std::memcmp(&CurEventData, EventData[2], sizeof(EVENTDATA)), 0);
}

TEST_F(EventTable, FullTableIsReportedAndNeverOverrun) {
    FillSlots(MAX_EVENTS);
    EXPECT_EQ(GetNextEventID(), EVENT_TABLE_FULL);
    // Read as a SHORT, the full marker is -1, the same value the title lookups return for no slot.
    EXPECT_EQ(static_cast<SHORT>(GetNextEventID()), -1);

    PEVENTDATA before[MAX_EVENTS];
    // This saves the slot pointers and not the records, so it shows that no slot was replaced or
    // freed by the refused operations.
    std::memcpy(before, EventData, sizeof before);
    // CurEventID starts at a valid slot so that a refused add has to overwrite it. If it stayed at
    // 3, a caller would go on to use an unrelated event.
    CurEventID = 3;
    std::strcpy(CurEventData.Description, "Eleventh");
    AddEventToList();
    EXPECT_EQ(CurEventID, EVENT_TABLE_FULL);
    EXPECT_EQ(DescriptionExists("Eleventh"), -1);

    CurEventID = 3;
    CopyEvent("Event 0");
    EXPECT_EQ(CurEventID, EVENT_TABLE_FULL);
    EXPECT_EQ(std::memcmp(before, EventData, sizeof before), 0);
    EXPECT_EQ(DescriptionExistsAfterEdit("Event 0"), -1);
}

// The title fills its field with no terminator, so the comparison must stop at the field's end. A
// search text of the same 50 letters matches, while "xxx" does not, although the field begins with
// it.
TEST_F(EventTable, UnterminatedTitleInASlotIsComparedWithinItsField) {
    PEVENTDATA event = Place(0, "");
    std::memset(event->Description, 'x', sizeof event->Description);
    std::string longTitle(sizeof event->Description, 'x');
    EXPECT_EQ(DescriptionExists(longTitle.c_str()), 0);
    EXPECT_EQ(DescriptionExists("xxx"), -1);
}

// The reset has to free the records as well as null the pointers, and it covers the count, the
// current slot, the mode, the working record and the text buffer, all of which would otherwise
// leak into the next test.
TEST_F(EventTable, ResetFreesEverySlotAndClearsTheGlobals) {
    FillSlots(6);
    TotalEvents = 6;
    CurEventID = 4;
    EventMode = EVENTMODE_STARTUP;
    std::strcpy(CurEventData.Description, "x");
    std::strcpy(buffer, "text");

    ResetAppState();
    for (PEVENTDATA slot : EventData) {
        EXPECT_EQ(slot, nullptr);
    }
    EXPECT_EQ(TotalEvents, 0);
    EXPECT_EQ(CurEventID, 0);
    EXPECT_EQ(EventMode, 0);
    EXPECT_EQ(CurEventData.Description[0], 0);
    EXPECT_EQ(buffer[0], 0);
}

} // namespace
