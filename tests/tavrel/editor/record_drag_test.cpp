// A record dragged with the mouse: within the list it moves to the drop line,
// on the trash can it is deleted at once, anywhere else nothing changes. What
// the list shows, what the table holds and what Save or Exit leave in the
// file afterwards.
#include "edit_dialog_fixture.h"

#include "common/trash_can.h"
#include "editor/editor_state.h"
#include "pm/drag.h"
#include "resources/tavrel_ids.h"

#include <functional>

namespace editor_test {
namespace {

// Plays mouse drags of list records in a running editor and checks the list, the event table, the
// pickup state and the file left behind. SetUp writes four records, and RunScript opens the editor
// and runs the test's script as its first step, because window handles and record positions exist
// only from then on. The script queues drags, checks and the closing command; nested steps begin a
// further drag once an earlier step has finished. File checks follow RunScript, which returns
// after the editor has closed.
class RecordDrag : public EditDialogTest {
  protected:
    void SetUp() override {
        EditDialogTest::SetUp();
        records_ = {EventRecordBytes("A", "/bin/sh", 1), EventRecordBytes("B", "/bin/true", 2),
                    EventRecordBytes("C", "/bin/false", 3, 1), EventRecordBytes("D", "/bin/ls", 4)};
        // A test that needs other records writes the list again before RunScript, since the editor
        // reads it on opening.
        WriteRecords(EVENTMODE_STARTUP, records_);
    }
    // Letters are indexes into records_, counted from 'A': "DABC" joins records 3, 0, 1 and 2. An
    // omitted letter gives the shorter file expected after a deletion.
    Bytes InOrder(const std::string& order) const {
        Bytes out;
        for (char t : order) {
            const Bytes& r = records_[static_cast<std::size_t>(t - 'A')];
            out.insert(out.end(), r.begin(), r.end());
        }
        return out;
    }
    // Relies on one-character titles, as they are joined without a separator.
    static std::string Order() {
        std::string out;
        for (const std::string& t : Shown()) {
            out += t;
        }
        return out;
    }
    // Looked up on each call, because the window belongs to one run of the editor and a kept
    // handle would not outlast it.
    static HWND Trash() { return WinWindowFromID(Editor(), ID_EDIT_TRASH); }
    // The windows of the editor exist only once it runs: the script is
    // queued from its first step, in which `script` queues the rest.
    ULONG RunScript(const std::function<void()>& script) {
        // Listening starts before the script, so that no end of a drag conversation is missed. The
        // script is held by value, while what it captures by reference stays alive because
        // RunEditor finishes before this method returns.
        driver.then([script] {
            HearConversationEnds();
            script();
        });
        const ULONG result = RunEditor(EVENTMODE_STARTUP);
        EXPECT_FALSE(driver.starved());
        return result;
    }

    std::vector<Bytes> records_;
};

// The half of a record under the pointer decides the drop line: the lower half puts it after that
// record, the upper half before it. For UnderTheList the case's record number is not used.
enum class Place { Below, Above, UnderTheList };

// Positions count in the opening order. The order alone cannot show whether a record was put back
// where it stood, so that is stated separately in moved.
struct ReorderCase {
    std::size_t dragged;
    Place place;
    std::size_t record; // the record the place refers to
    const char* order;
    bool moved; // the record was put anew, and the drag's source told so
};

class Reorder : public RecordDrag, public ::testing::WithParamInterface<ReorderCase> {};

TEST_P(Reorder, PutsTheRecordAtTheDropLineAndSavesThatOrder) {
    const ReorderCase c = GetParam();
    const ULONG result = RunScript([&] {
        // The point is worked out inside the script because it depends on where the open list has
        // drawn its records.
        const POINTL at = c.place == Place::Below   ? LowerHalf(c.record)
                          : c.place == Place::Above ? UpperHalf(c.record)
                                                    : pm::testing::pointBelowRecords(List());
        // Taken before the drag, because afterwards the same position may hold another record.
        const std::string title = Shown()[c.dragged];
        BeginDragOn(c.dragged);
        // Hovering before the drop allows the drag flag and the list's acceptance to be checked
        // while the drag is still going on.
        driver.dragOver(List(), at)
            .then([] {
                EXPECT_TRUE(DraggingFromWithinContainer);
                EXPECT_TRUE(pm::testing::Driver::drag().canDrop) << "the list takes its own drag";
            })
            .drop(List(), at)
            .then([&c, title] {
                EXPECT_EQ(Order(), c.order);
                EXPECT_EQ(TotalEvents, 4);
                // Moved, it is selected; left where it stood, the selection
                // stays on the first record, where the opening put it.
                EXPECT_EQ(Selected(), c.moved ? title : "A");
                EXPECT_FALSE(DraggingFromWithinContainer);
                EXPECT_EQ(pDropRecord, nullptr);
                // A drop that moves the record ends the conversation exactly once; one that leaves
                // it where it stood sends nothing.
                EXPECT_EQ(ConversationEnds().size(), c.moved ? 1u : 0u);
                if (c.moved && !ConversationEnds().empty()) {
                    // 99 is the item ID the editor gives its dragged record, so the message is
                    // tied to this drag and reports success.
                    EXPECT_EQ(ConversationEnds()[0],
                              std::make_pair(ULONG{99}, ULONG{DMFL_TARGETSUCCESSFUL}));
                }
            })
            .altChar('v');
    });
    EXPECT_EQ(result, static_cast<ULONG>(IDM_SAVE));
    EXPECT_EQ(ReadFile("STARTUP.DAT"), InOrder(c.order)) << "the file is not the list reordered";
}

// In {0, Below, 2} A leaves BCD and goes in after C, giving BCAD. In {1, Above, 1} the line above
// B is the one after A, so B is put anew and selected although the order stays ABCD.
INSTANTIATE_TEST_SUITE_P(Cases, Reorder,
                         ::testing::Values(ReorderCase{0, Place::Below, 2, "BCAD", true},
                                           ReorderCase{2, Place::Below, 3, "ABDC", true},
                                           // ahead of the first record
                                           ReorderCase{3, Place::Above, 0, "DABC", true},
                                           // right below itself: it already stands there
                                           ReorderCase{1, Place::Below, 1, "ABCD", false},
                                           // right above itself: after the record before it
                                           ReorderCase{1, Place::Above, 1, "ABCD", true},
                                           // the empty part of the list below the last record
                                           ReorderCase{0, Place::UnderTheList, 0, "BCDA", true}));

TEST_F(RecordDrag, TheDragDescribesTheRecordAndCarriesItsIcon) {
    RunScript([this] {
        // Read before the drag begins, so that the drag's pointer is compared with the record's
        // own icon and not with itself.
        const HPOINTER icon = Record(2)->RecordCore.hptrIcon;
        BeginDragOn(2);
        driver.dragOver(List(), LowerHalf(3))
            .then([icon] {
                EXPECT_EQ(pm::testing::Driver::drag().pointer, icon);
                // The drag information has to be examined between dragOver and cancelDrag, as the
                // pointer is null once the drag is over.
                ASSERT_NE(pdinfo, nullptr);
                EXPECT_EQ(DrgQueryDragitemCount(pdinfo), 1u);
                const PDRAGITEM item = DrgQueryDragitemPtr(pdinfo, 0);
                ASSERT_NE(item, nullptr);
                // The item names the editor and not the list as its window, so a target's messages
                // about the drag go to the editor.
                EXPECT_EQ(item->hwndItem, Editor());
                EXPECT_EQ(item->ulItemID, 99u);
                EXPECT_EQ(item->fsSupportedOps, 0) << "nothing offered to other programs";
                EXPECT_EQ(item->fsControl, 0);
                // The item holds its strings as handles, so the text must be fetched before
                // comparing. The longest expected one has 29 characters and fits the buffer with
                // its terminator.
                auto text = [](HSTR h) {
                    CHAR b[64];
                    DrgQueryStrName(h, sizeof b, b);
                    return std::string(b);
                };
                EXPECT_EQ(text(item->hstrType), "Plain Text");
                EXPECT_EQ(text(item->hstrRMF), "<DRM_OBJECT,DRF_OWNERDISPLAY>");
                EXPECT_EQ(text(item->hstrContainerName), "Tavrel");
                EXPECT_EQ(text(item->hstrSourceName), "Tavrel");
                EXPECT_EQ(text(item->hstrTargetName), "Tavrel");
                EXPECT_EQ(dimg.fl, DRG_ICON);
                EXPECT_EQ(dimg.cb, sizeof(DRAGIMAGE));
            })
            .cancelDrag()
            .then([] {
                EXPECT_EQ(Order(), "ABCD");
                EXPECT_FALSE(DraggingFromWithinContainer);
                EXPECT_EQ(pdinfo, nullptr);
            })
            .altChar('v');
    });
    EXPECT_EQ(ReadFile("STARTUP.DAT"), InOrder("ABCD"));
}

TEST_F(RecordDrag, ARecordDroppedOutsideTheListChangesNothing) {
    RunScript([this] {
        // Onto another program's window, then onto the editor's heading.
        BeginDragOn(0);
        // The second drag begins in a step queued after the first drop, so the two never overlap
        // and the order is checked in between.
        driver.dragOver(List(), LowerHalf(2)).dragOutside().dropOutside().then([this] {
            EXPECT_EQ(Order(), "ABCD");
            BeginDragOn(1);
            const HWND heading = WinWindowFromID(Editor(), ID_EDIT_HEADING);
            driver.dragOver(heading, POINTL{3, 3})
                .then([] { EXPECT_FALSE(pm::testing::Driver::drag().canDrop); })
                .drop(heading, POINTL{3, 3})
                .then([] {
                    EXPECT_EQ(Order(), "ABCD");
                    EXPECT_EQ(TotalEvents, 4);
                    // Neither place took the record, so no success may be reported to the drag's
                    // source.
                    EXPECT_TRUE(ConversationEnds().empty());
                    EXPECT_FALSE(DraggingFromWithinContainer);
                })
                .altChar('v');
        });
    });
    EXPECT_EQ(ReadFile("STARTUP.DAT"), InOrder("ABCD"));
}

TEST_F(RecordDrag, APickupOfTheDraggedRecordEndsWhenTheRecordIsMoved) {
    RunScript([this] {
        Select(1);
        driver.altChar('p').then([this] {
            // Makes sure that the dragged record really is the picked-up one; otherwise the checks
            // after the drop would prove nothing about ending the pickup.
            ASSERT_EQ(PickupRecord, Record(1));
            BeginDragOn(1);
            driver.drop(List(), LowerHalf(3))
                .then([] {
                    EXPECT_EQ(Order(), "ACDB");
                    EXPECT_EQ(PickupRecord, nullptr);
                    // B now stands last, and every position is checked because a leftover mark
                    // would travel with the record.
                    for (std::size_t n = 0; n < 4; ++n) {
                        EXPECT_FALSE(Record(n)->RecordCore.flRecordAttr & CRA_INUSE)
                            << "record " << n << " still shows the pickup";
                    }
                    // Move needs a selected record to follow, so one is chosen here; the unchanged
                    // order then comes from the missing pickup alone.
                    Select(0);
                })
                // With the pickup gone, Move has nothing to move.
                .altChar('m')
                .then([] { EXPECT_EQ(Order(), "ACDB"); })
                .altChar('v');
        });
    });
    EXPECT_EQ(ReadFile("STARTUP.DAT"), InOrder("ACDB"));
}

TEST_F(RecordDrag, ARecordWithoutItsProgramKeepsItsMarkWhenMoved) {
    // The replacement goes into records_ as well as into the file, so both describe the same list.
    records_[1] = EventRecordBytes("B", "/no/such/program", 2);
    WriteRecords(EVENTMODE_STARTUP, records_);
    RunScript([this] {
        // The mark is present before any pickup: CRA_INUSE stands both for a missing program and
        // for a picked-up record, so ending a pickup must not simply clear it.
        ASSERT_TRUE(Record(1)->RecordCore.flRecordAttr & CRA_INUSE);
        Select(1);
        // Picked up as well: the pickup's mark goes, the missing program's stays.
        driver.altChar('p').then([this] {
            BeginDragOn(1);
            driver.drop(List(), LowerHalf(2))
                .then([] {
                    EXPECT_EQ(Order(), "ACBD");
                    // B went from position 1 to 2, after C, so its mark is looked for at the new
                    // position.
                    EXPECT_TRUE(Record(2)->RecordCore.flRecordAttr & CRA_INUSE);
                })
                .altChar('v');
        });
    });
}

// The file after the run depends on how the editor is closed: Save stores ACD, while Exit answered
// Yes leaves ABCD on disk although B is gone from the list.
struct TrashCase {
    bool onPicture; // dropped on the trash picture that lies on the trash can
    bool save;      // Save, else Exit answered Yes
    const char* fileAfter;
};

class TrashCan : public RecordDrag, public ::testing::WithParamInterface<TrashCase> {};

TEST_P(TrashCan, DeletesTheRecordAtOnceAndOnlySaveWritesTheShorterList) {
    const TrashCase c = GetParam();
    RunScript([this, c] {
        // B is picked up before it is dragged, so that its deletion also has to end the pickup.
        Select(1);
        driver.altChar('p').then([this, c] {
            BeginDragOn(1);
            // The picture is a window of its own lying on the trash can and receives the drop
            // itself, so it has to behave as the trash can does.
            const HWND target =
                c.onPicture ? WinWindowFromID(Editor(), ID_EDIT_TRASHICON) : Trash();
            driver.dragOver(target, POINTL{4, 4})
                .then([] { EXPECT_TRUE(pm::testing::Driver::drag().canDrop); })
                .drop(target, POINTL{4, 4})
                .then([this] {
                    EXPECT_EQ(Order(), "ACD");
                    EXPECT_EQ(TotalEvents, 3);
                    EXPECT_EQ(DescriptionExists("B"), -1) << "the event is still in the table";
                    EXPECT_TRUE(TakeMessages().empty()) << "the trash can asks nothing";
                    EXPECT_TRUE(ConversationEnds().empty());
                    EXPECT_EQ(PickupRecord, nullptr) << "the pickup went with its record";
                    EXPECT_FALSE(DraggingFromWithinContainer);
                });
            // Queued after the drop's checks, so the list is seen without B before either way of
            // closing can affect the file.
            if (c.save) {
                driver.altChar('v');
            } else {
                driver.altChar('x').answerMessageBox(MBID_YES);
            }
        });
    });
    EXPECT_EQ(ReadFile("STARTUP.DAT"), InOrder(c.fileAfter));
    // Reopened, the editor shows what the file holds.
    driver.then([c] {
        // This step waits in the queue for the second RunEditor call, which loads the list from
        // the file again. Deleted and then left by Exit, B is back; after Save it is not.
        EXPECT_EQ(Order(), c.fileAfter);
        WinPostMsg(Editor(), WM_COMMAND, MPFROMSHORT(IDM_SAVE), MPVOID);
    });
    RunEditor(EVENTMODE_STARTUP);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrashCan,
                         ::testing::Values(TrashCase{false, true, "ACD"},
                                           TrashCase{false, false, "ABCD"},
                                           TrashCase{true, true, "ACD"}));

TEST_F(RecordDrag, TheTrashCanRefusesEveryOtherDragAndIgnoresTheirDrops) {
    RunScript([this] {
        // A drag structure made by the test itself, so it is not the one the editor made for a
        // record of its own.
        const PDRAGINFO foreign = DrgAllocDraginfo(1);
        ASSERT_NE(foreign, nullptr);
        for (HWND target : {Trash(), WinWindowFromID(Editor(), ID_EDIT_TRASHICON)}) {
            // The messages are sent straight to each window, without the driver's drag. The first
            // half of the reply says whether a drop is allowed, and it must be DOR_NODROP.
            const MRESULT reply =
                WinSendMsg(target, DM_DRAGOVER, MPFROMP(foreign), MPFROM2SHORT(4, 4));
            EXPECT_EQ(SHORT1FROMMR(reply), DOR_NODROP);
            // The drop is sent despite the refusal, to show that the drop handling also checks
            // whose drag it is and deletes nothing.
            WinSendMsg(target, DM_DROP, MPFROMP(foreign), MPFROM2SHORT(4, 4));
        }
        // The test allocated the structure and frees it, but only after both windows have been
        // sent their messages, since they share it.
        DrgFreeDraginfo(foreign);
        EXPECT_EQ(Order(), "ABCD");
        EXPECT_EQ(TotalEvents, 4);
        driver.altChar('v');
    });
    EXPECT_EQ(ReadFile("STARTUP.DAT"), InOrder("ABCD"));
}

} // namespace
} // namespace editor_test
