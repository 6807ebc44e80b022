// Pickup and drop without the mouse: a record picked up, another selected,
// and the picked-up event moved or copied to follow it; what the list shows,
// what the table holds and what Save writes afterwards.
#include "edit_dialog_fixture.h"

#include "editor/editor_state.h"
#include "resources/tavrel_ids.h"

namespace editor_test {
namespace {

// Drives the list editor by keyboard commands and compares the shown order, the event count, the
// pickup mark and the saved file with what the move or copy should give. A test writes its startup
// list first, then queues steps on the driver, and RunEditor plays them; the checks inside the
// steps therefore run while the editor is open, and the file is read after RunEditor returns.
// Steps may capture locals by reference because RunEditor is called in the same function. The
// bytes kept in records_ are the source of both the opening list and the expected files.
class Pickup : public EditDialogTest {
  protected:
    // Four events whose records differ in every field the fixture sets.
    void WriteFour() {
        // The titles must run from A upwards in this order, because InOrder uses the letter as an
        // index. The programs must exist where the tests run: a record whose program is missing
        // carries CRA_INUSE as well, and InUse could not tell that from a pickup.
        records_ = {EventRecordBytes("A", "/bin/sh", 1), EventRecordBytes("B", "/bin/true", 2),
                    EventRecordBytes("C", "/bin/false", 3, 1), EventRecordBytes("D", "/bin/ls", 4)};
        WriteRecords(EVENTMODE_STARTUP, records_);
    }
    // The file the loaded records make in this order of their titles.
    Bytes InOrder(const std::string& order) const {
        // Each letter is turned into an index by subtracting 'A', so "BCAD" joins records 1, 2, 0
        // and 3. A letter left out leaves its record out, which is how the file after a removal is
        // built; a letter without a record would index past the vector.
        Bytes out;
        for (char t : order) {
            const Bytes& r = records_[static_cast<std::size_t>(t - 'A')];
            out.insert(out.end(), r.begin(), r.end());
        }
        return out;
    }
    // A position past the end of the list counts as not in use, because the null record is tested
    // before its attributes are read.
    static bool InUse(std::size_t n) {
        PUSERRECORD rec = Record(n);
        return rec && (rec->RecordCore.flRecordAttr & CRA_INUSE);
    }
    static void Deselect() {
        // The inner query finds the first selected record, and the outer message clears its
        // selected emphasis; FALSE is what makes it clear rather than set. One record is handled,
        // which is enough after Select.
        WinSendMsg(List(), CM_SETRECORDEMPHASIS,
                   MPFROMP(WinSendMsg(List(), CM_QUERYRECORDEMPHASIS, MPFROMLONG(CMA_FIRST),
                                      MPFROMSHORT(CRA_SELECTED))),
                   MPFROM2SHORT(FALSE, CRA_SELECTED));
    }
    // Joins the titles without a separator, so the result is unambiguous only while every title is
    // one character long.
    static std::string Order() {
        std::string out;
        for (const std::string& t : Shown()) {
            out += t;
        }
        return out;
    }

    // The encoded records as they were written before the editor opened. The editor's changes
    // never reach them, so they stay valid as the reference for the saved file.
    std::vector<Bytes> records_;
};

// Both positions count in the opening order ABCD, and the order is the one expected after Move.
// For {0, 2} A leaves BCD behind and goes in after C, giving BCAD.
struct MoveCase {
    int picked;   // the record picked up
    int selected; // the record selected before Move; -1: none
    const char* order;
};

class MoveAfterSelected : public Pickup, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveAfterSelected, PutsThePickedUpRecordAfterTheSelectedOneAndSavesThatOrder) {
    const MoveCase c = GetParam();
    WriteFour();
    driver.then([&] { Select(static_cast<std::size_t>(c.picked)); }).altChar('p').then([&] {
        EXPECT_TRUE(InUse(static_cast<std::size_t>(c.picked)));
        EXPECT_EQ(PickupRecord, Record(static_cast<std::size_t>(c.picked)));
        // The -1 has to be caught before the cast, which would turn it into a huge unsigned index.
        if (c.selected < 0) {
            Deselect();
        } else {
            Select(static_cast<std::size_t>(c.selected));
        }
    });
    driver.altChar('m').then([&] {
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(TotalEvents, 4);
        EXPECT_EQ(PickupRecord, nullptr);
        // Positions now count in the new order, so the moved record may be at any of them;
        // checking all four finds a mark left on it wherever it landed.
        for (std::size_t n = 0; n < 4; ++n) {
            EXPECT_FALSE(InUse(n)) << "record " << n << " still shows the pickup";
        }
        // The selection stays where it was.
        EXPECT_EQ(Selected(), c.selected < 0 ? std::string("(none)")
                                             : std::string(1, static_cast<char>('A' + c.selected)));
    });
    // A second Move without a new pickup does nothing.
    driver.then([] { Select(0); }).altChar('M').then([&] { EXPECT_EQ(Order(), c.order); });
    // Save closes the editor, which lets RunEditor return with IDM_SAVE; the steps queued above
    // have run by then.
    driver.altChar('v');
    EXPECT_EQ(RunEditor(EVENTMODE_STARTUP), static_cast<ULONG>(IDM_SAVE));
    EXPECT_FALSE(driver.starved());
    // Whole records are compared, so a move that kept the titles in order but mixed up other
    // fields would fail here too.
    EXPECT_EQ(ReadFile("STARTUP.DAT"), InOrder(c.order)) << "the file is not the records reordered";
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveAfterSelected,
                         ::testing::Values(MoveCase{0, 2, "BCAD"}, MoveCase{3, 0, "ADBC"},
                                           MoveCase{1, 3, "ACDB"},
                                           // onto itself: the list stays as it is
                                           MoveCase{1, 1, "ABCD"},
                                           // nothing selected: to the end
                                           MoveCase{0, -1, "BCDA"}));

TEST_F(Pickup, CopyAddsTheEventAfterTheSelectedOneAndRenamesItInPlace) {
    WriteFour();
    // C is picked up and A selected afterwards, so the copy's source and its place in the list are
    // different records.
    driver.then([] { Select(2); }).altChar('p').then([] { Select(0); });
    driver.altChar('y').then([] {
        // An exact copy, title included, follows the selected record; its
        // title is open for editing.
        EXPECT_EQ(Order(), "ACBCD");
        EXPECT_EQ(TotalEvents, 5);
        EXPECT_EQ(Selected(), "C");
        // The copy is at position 1 and the original C has moved to 3. Their texts are equal, so
        // the pointers are compared: with a shared slot, renaming the copy would rename the
        // original.
        EXPECT_NE(Record(1)->Description, Record(3)->Description) << "the copy shares the slot";
        EXPECT_TRUE(InEditMode);
        EXPECT_TRUE(pm::testing::shownContainer(List()).editText.has_value());
        EXPECT_EQ(PickupRecord, nullptr);
        EXPECT_FALSE(Record(3)->RecordCore.flRecordAttr & CRA_INUSE);
    });
    // Typing replaces the open title rather than adding to it: C becomes E, not CE. No other event
    // is called E, so no message appears.
    driver.type("E").key(VK_NEWLINE).then([this] {
        EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "E", "B", "C", "D"}));
        EXPECT_FALSE(InEditMode);
        EXPECT_TRUE(TakeMessages().empty());
    });
    driver.altChar('v');
    EXPECT_EQ(RunEditor(EVENTMODE_STARTUP), static_cast<ULONG>(IDM_SAVE));
    EXPECT_FALSE(driver.starved());
    // The expected copy starts from C's own bytes and differs only in its one-character title, so
    // every other field must have been copied unchanged.
    Bytes copy = records_[2];
    copy[104] = 'E';
    Bytes expected = InOrder("A");
    expected.insert(expected.end(), copy.begin(), copy.end());
    const Bytes rest = InOrder("BCD");
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(ReadFile("STARTUP.DAT"), expected);
}

TEST_F(Pickup, TheCopysTitleEditorReopensUntilTheTitleIsUnique) {
    WriteFour();
    // Nothing is selected before the pickup, so it takes A, the record selected on opening. With D
    // selected the copy goes to the end, giving ABCDA.
    driver.altChar('p').then([] { Select(3); }).altChar('y');
    // Kept unchanged, and cancelled: both leave the title taken.
    driver.key(VK_NEWLINE).answerMessageBox(MBID_OK).then([this] {
        EXPECT_EQ(TakeMessages(),
                  (std::vector<std::string>{"The Decription specified is already being used."}));
    });
    driver.then([] {
        EXPECT_TRUE(InEditMode) << "editing did not reopen";
        EXPECT_EQ(Selected(), "A");
        EXPECT_EQ(Order(), "ABCDA");
    });
    // Escape drops the typing but not the clash, since the copy's title is still A; the message
    // comes again and editing stays open.
    driver.key(VK_ESC).answerMessageBox(MBID_OK).then([this] {
        EXPECT_EQ(TakeMessages().size(), 1u);
        EXPECT_TRUE(InEditMode);
    });
    // Another taken title, then a free one.
    driver.type("B").key(VK_NEWLINE).answerMessageBox(MBID_OK).then([this] {
        EXPECT_EQ(TakeMessages().size(), 1u);
        // The refused title remains visible in the copy while its editor is open again, hence B at
        // the end.
        EXPECT_EQ(Order(), "ABCDB");
    });
    driver.type("F").key(VK_NEWLINE).then([this] {
        EXPECT_TRUE(TakeMessages().empty());
        EXPECT_FALSE(InEditMode);
        EXPECT_EQ(Order(), "ABCDF");
        // The original A is still in the list, so -1 here does not mean that the title is absent,
        // but that nothing clashes with it any more.
        EXPECT_EQ(DescriptionExistsAfterEdit("A"), -1) << "the copy still holds the title";
    });
    driver.altChar('v');
    RunEditor(EVENTMODE_STARTUP);
    EXPECT_FALSE(driver.starved());
    EXPECT_EQ(FileTitles("STARTUP.DAT"), (std::vector<std::string>{"A", "B", "C", "D", "F"}));
}

TEST_F(Pickup, TheTypedTitleStopsAtTheRoomOfItsField) {
    WriteFour();
    // A is both picked up and selected, so its copy lands at position 1. Of the 60 characters
    // typed 49 remain, in the list and, after Save, in the file.
    driver.altChar('p').altChar('y').type(std::string(60, 'x')).key(VK_NEWLINE).then([] {
        EXPECT_EQ(Shown()[1], std::string(49, 'x'));
    });
    driver.altChar('v');
    RunEditor(EVENTMODE_STARTUP);
    EXPECT_EQ(FileTitles("STARTUP.DAT")[1], std::string(49, 'x'));
}

TEST_F(Pickup, CancelAndRemovalEndThePickup) {
    WriteFour();
    driver.altChar('p').altChar('c').then([] {
        EXPECT_EQ(PickupRecord, nullptr);
        EXPECT_FALSE(InUse(0));
        // Gives the following Copy and Move a selected record, so that only the missing pickup can
        // be what stops them.
        Select(2);
    });
    // Without a pickup Copy and Move do nothing.
    driver.altChar('y').altChar('m').then([] {
        EXPECT_EQ(Order(), "ABCD");
        EXPECT_EQ(TotalEvents, 4);
    });
    // The picked-up record removed: the pickup is over with it.
    driver.then([] { Select(1); }).altChar('p').altChar('r').then([] {
        // The removed record was also the picked-up one; a pointer left behind would refer to a
        // record no longer in the list.
        EXPECT_EQ(PickupRecord, nullptr);
        EXPECT_EQ(Order(), "ACD");
        Select(2);
    });
    driver.altChar('m').altChar('y').then([] {
        EXPECT_EQ(Order(), "ACD");
        EXPECT_EQ(TotalEvents, 3);
    });
    driver.altChar('v');
    RunEditor(EVENTMODE_STARTUP);
    EXPECT_FALSE(driver.starved());
    EXPECT_EQ(ReadFile("STARTUP.DAT"), InOrder("ACD"));
}

TEST_F(Pickup, AFullListRefusesCopyAndAddAndCopyEndsThePickup) {
    std::vector<std::string> ten;
    // The end letter K is excluded, so this makes the ten titles A to J, exactly the limit named
    // in the message.
    for (char t = 'A'; t < 'K'; ++t) {
        ten.emplace_back(1, t);
    }
    WriteList(EVENTMODE_STARTUP, ten);
    driver.altChar('p').then([] { ASSERT_TRUE(InUse(0)); });
    driver.altChar('y').answerMessageBox(MBID_OK);
    // Copy and Add each raise their own message box, so each needs its own answer, and both boxes
    // are then checked for the same text.
    driver.altChar('d').answerMessageBox(MBID_OK).then([this] {
        ASSERT_EQ(driver.messageBoxes().size(), 2u);
        for (const auto& box : driver.messageBoxes()) {
            EXPECT_EQ(box.owner, Editor());
            EXPECT_EQ(box.caption, "ATTENTION");
            EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
            EXPECT_EQ(box.text, "A list holds at most 10 events.\nNothing was added.");
        }
        driver.clearMessageBoxes();
        EXPECT_EQ(TotalEvents, 10);
        EXPECT_EQ(Order(), "ABCDEFGHIJ");
        EXPECT_FALSE(InEditMode);
        // Over as Cancel Pickup ends it: no picked-up record, no mark, and
        // the menus offer Pickup again.
        EXPECT_EQ(PickupRecord, nullptr) << "the refused Copy left the pickup pending";
        EXPECT_FALSE(InUse(0));
        for (HWND menu : {hWndCntMenu, hWndCntActionMenu}) {
            // TRUE makes the query search submenus too. The reply is masked with MIA_DISABLED, so
            // 0 means that the item can be chosen.
            EXPECT_EQ(
                SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(IDM_PICKUP, TRUE),
                                        MPFROMSHORT(MIA_DISABLED))),
                0);
            EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(IDM_DROP, TRUE),
                                              MPFROMSHORT(MIA_DISABLED))),
                      MIA_DISABLED);
        }
        Select(9);
    });
    // With no pickup, Move does nothing; a new pickup moves as ever.
    driver.altChar('m').then([] { EXPECT_EQ(Order(), "ABCDEFGHIJ"); });
    driver.then([] { Select(0); }).altChar('p').then([] { Select(9); });
    // Move adds no event, so it still works on a full list: A goes after J.
    driver.altChar('m').then([] { EXPECT_EQ(Order(), "BCDEFGHIJA"); });
    driver.altChar('v');
    RunEditor(EVENTMODE_STARTUP);
    EXPECT_FALSE(driver.starved());
    EXPECT_EQ(FileTitles("STARTUP.DAT"),
              (std::vector<std::string>{"B", "C", "D", "E", "F", "G", "H", "I", "J", "A"}));
}

} // namespace
} // namespace editor_test
