// What the editor relies on once the list is filled: a new record after a
// given one, reordering by removal and re-insertion, walks in the new order
// (and the file written from them), and in-place title editing that writes
// into the event's own slot.
#include "event_container_fixture.h"

#include "resources/tavrel_ids.h"

#include <cstring>

namespace editor_test {
namespace {

// Each test starts from three events, A, B and C, in slots 0 to 2 with one record apiece, so
// expected orders and counts are read against that base. The base SetUp has to run first: it
// resets the application state and creates the message queue, and the mode and events set here
// would not survive that reset.
class ListEditing : public EventContainerTest {
  protected:
    void SetUp() override {
        EventContainerTest::SetUp();
        EventMode = EVENTMODE_STARTUP;
        Load({{"A"}, {"B"}, {"C"}});
        OpenAndFill();
    }
    std::vector<std::string> Walked() {
        std::vector<std::string> out;
        const NextTitleFn next = ContainerTitles(dlg);
        // Bounded, so that a walk that never ends fails instead of hanging.
        for (PCSZ t = next(); t && out.size() <= 2 * MAX_EVENTS; t = next()) {
            out.push_back(t);
        }
        return out;
    }
    // The container answers with its record count after the insertion, which the tests check: 4
    // when a fourth record joins, 3 when a removed one returns. The null parent keeps the record
    // at the top level of the list.
    ULONG InsertAfter(PUSERRECORD rec, PRECORDCORE after) {
        RECORDINSERT ri{sizeof(RECORDINSERT), after, nullptr, TRUE, CMA_TOP, 1};
        return LONGFROMMR(WinSendMsg(cnr, CM_INSERTRECORD, MPFROMP(rec), MPFROMP(&ri)));
    }
    // The flags decide who owns the record afterwards. Without CMA_FREE its memory stays valid and
    // it can be inserted again; with CMA_FREE the pointer must not be used any more.
    void Remove(PUSERRECORD rec, USHORT flags) {
        PRECORDCORE one[1] = {&rec->RecordCore};
        WinSendMsg(cnr, CM_REMOVERECORD, MPFROMP(one), MPFROM2SHORT(1, flags));
    }
    void Type(const std::string& s) {
        // The cast to UCHAR keeps a character above 0x7F from being sign-extended. Posting merely
        // queues the keys, so nothing reaches the container until the messages are pumped.
        for (char c : s) {
            pm::testing::postChar(cnr, KC_CHAR, static_cast<UCHAR>(c), 0);
        }
        pm::testing::pumpMessages();
    }
    void Key(USHORT vk) {
        pm::testing::postChar(cnr, KC_VIRTUALKEY, 0, vk);
        pm::testing::pumpMessages();
    }
};

TEST_F(ListEditing, ANewEventsRecordGoesAfterTheGivenRecord) {
    std::strcpy(CurEventData.Description, "New");
    CurEventData.PathAndFile[0] = '*';
    CurEventData.ProgCat = 2;
    // AddEventToList takes the new event from CurEventData, so the buffer is filled before the
    // call, and CurEventID is read after it to find the slot for the record.
    AddEventToList();
    // The extra bytes make room for the program's own fields behind the RECORDCORE, which is what
    // allows the result to be used as a USERRECORD.
    auto rec = static_cast<PUSERRECORD>(
        PVOIDFROMMR(WinSendMsg(cnr, CM_ALLOCRECORD, MPFROMLONG(USERRECORD_EXTRA), MPFROMSHORT(1))));
    ASSERT_NE(rec, nullptr);
    FillEventRecord(rec, EventData[CurEventID]);
    EXPECT_EQ(InsertAfter(rec, &Record(0)->RecordCore), 4u);
    EXPECT_EQ(Walked(), (std::vector<std::string>{"A", "New", "B", "C"}));
    EXPECT_EQ(rec->RecordCore.hptrIcon, hPtrOS2Window);
}

TEST_F(ListEditing, AMovedRecordIsWalkedAndSavedInItsNewPlace) {
    PUSERRECORD a = Record(0);
    Remove(a, CMA_INVALIDATE);
    // Record(1) is looked up after the removal, when the list is B, C, so it means C; before the
    // removal the same index would have meant B.
    ASSERT_EQ(InsertAfter(a, &Record(1)->RecordCore), 3u); // after C
    EXPECT_EQ(Walked(), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"B", "C", "A"}));
    // Saving walks the container; reading the file back gives the new order
    // although no event changed its slot.
    SaveEvents(dlg, ContainerTitles(dlg));
    // Emptying the table first makes sure that the titles checked below come from the file and not
    // from the old slots.
    FreeEventTable();
    ASSERT_TRUE(InitEventData(dlg));
    EXPECT_STREQ(EventData[0]->Description, "B");
    EXPECT_STREQ(EventData[1]->Description, "C");
    EXPECT_STREQ(EventData[2]->Description, "A");
}

TEST_F(ListEditing, TheWalkEndsAfterTheLastRecordAndStaysEnded) {
    const NextTitleFn next = ContainerTitles(dlg);
    EXPECT_STREQ(next(), "A");
    EXPECT_STREQ(next(), "B");
    EXPECT_STREQ(next(), "C");
    // Asking twice catches a walk that starts over after its end, which would return "A" the
    // second time.
    EXPECT_EQ(next(), nullptr);
    EXPECT_EQ(next(), nullptr);
}

TEST_F(ListEditing, TheSelectedRecordIsFoundAgainByEmphasis) {
    PUSERRECORD c = Record(2);
    WinSendMsg(cnr, CM_SETRECORDEMPHASIS, MPFROMP(c),
               MPFROM2SHORT(TRUE, CRA_SELECTED | CRA_CURSORED));
    // B gets a different emphasis as a decoy: the query for CRA_SELECTED has to pass over it and
    // still find C.
    WinSendMsg(cnr, CM_SETRECORDEMPHASIS, MPFROMP(Record(1)), MPFROM2SHORT(TRUE, CRA_INUSE));
    auto selected = static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(
        cnr, CM_QUERYRECORDEMPHASIS, MPFROMP(RecordOrder(CMA_FIRST)), MPFROMSHORT(CRA_SELECTED))));
    EXPECT_EQ(selected, &c->RecordCore);
    FillCurBuffer(reinterpret_cast<PUSERRECORD>(selected)->Description);
    EXPECT_STREQ(CurEventData.Description, "C");
    // The record is freed here, so c is not touched again. The selection does not move on to a
    // neighbour: the next query finds none, while B keeps its own emphasis.
    Remove(c, CMA_FREE | CMA_INVALIDATE);
    selected = static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(
        cnr, CM_QUERYRECORDEMPHASIS, MPFROMP(RecordOrder(CMA_FIRST)), MPFROMSHORT(CRA_SELECTED))));
    EXPECT_EQ(selected, nullptr);
    EXPECT_TRUE(Record(1)->RecordCore.flRecordAttr & CRA_INUSE);
}

TEST_F(ListEditing, AnInPlaceEditWritesTheTitleIntoTheEventsSlot) {
    PUSERRECORD b = Record(1);
    // The first column holds the icon and the second the title, so it takes two queries to reach
    // the field that the edit must name.
    auto title = static_cast<PFIELDINFO>(
        PVOIDFROMMR(WinSendMsg(cnr, CM_QUERYDETAILFIELDINFO, MPVOID, MPFROMSHORT(CMA_FIRST))));
    title = static_cast<PFIELDINFO>(PVOIDFROMMR(
        WinSendMsg(cnr, CM_QUERYDETAILFIELDINFO, MPFROMP(title), MPFROMSHORT(CMA_NEXT))));
    CNREDITDATA edit{sizeof(CNREDITDATA), cnr, &b->RecordCore, title, nullptr, 0, CID_LEFTDVWND};
    ASSERT_TRUE(LONGFROMMR(WinSendMsg(cnr, CM_OPENEDIT, MPFROMP(&edit), MPVOID)));
    // The typed text replaces the old title instead of joining it, so "B" becomes "Backup", not
    // "BBackup".
    Type("Backup");
    Key(VK_NEWLINE);
    EXPECT_STREQ(EventData[1]->Description, "Backup");
    // This compares addresses, not text: record and event share one buffer, so an edit needs no
    // copying back.
    EXPECT_EQ(b->Description, EventData[1]->Description);
    EXPECT_EQ(DescriptionExists("Backup"), 1);
    EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"A", "Backup", "C"}));
}

TEST_F(ListEditing, ATitleTooLongForItsSlotIsCutToTheSlot) {
    // The 50 bytes include the terminating zero, so of the 60 characters typed below 49 remain.
    // The limit is applied by the dialog's owner when the container asks for room.
    ASSERT_EQ(sizeof(EVENTDATA::Description), 50u);
    PUSERRECORD a = Record(0);
    // F2 acts on the record with the cursor and reaches the container through the focus, so both
    // are set before the key is posted.
    WinSendMsg(cnr, CM_SETRECORDEMPHASIS, MPFROMP(a), MPFROM2SHORT(TRUE, CRA_CURSORED));
    WinSetFocus(HWND_DESKTOP, cnr);
    Key(VK_F2);
    Type(std::string(60, 'x'));
    Key(VK_NEWLINE);
    EXPECT_EQ(std::string(EventData[0]->Description), std::string(49, 'x'));
    EXPECT_STREQ(EventData[1]->Description, "B") << "the next slot is untouched";
}

TEST_F(ListEditing, TheEnginesReadOnlyListOffersNoEditing) {
    // SetUp has already opened the editable list. It is closed before OpenAndFill overwrites its
    // handle; the event table stays loaded, so the read-only list shows the same three events.
    WinDestroyWindow(dlg);
    dlg = NULLHANDLE;
    OpenAndFill(kReadOnlyListDialog);
    WinSetFocus(HWND_DESKTOP, cnr);
    Key(VK_F2);
    Type("Changed");
    Key(VK_NEWLINE);
    EXPECT_STREQ(EventData[0]->Description, "A");
    EXPECT_FALSE(pm::testing::shownContainer(cnr).editText.has_value());
}

} // namespace
} // namespace editor_test
