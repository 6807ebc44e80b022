// The editor's property commands reach their dialogs and bring back what was
// chosen there: into the event table, into the list the editor shows, and so
// into the file that Save writes. Cancel changes nothing.
#include "edit_dialog_fixture.h"

#include "common/icon_pointers.h"
#include "events/event_record.h"
#include "resources/tavrel_ids.h"

#include <cstring>

namespace editor_test {
namespace {

using pm::testing::Driver;

class PropertyCommands : public EditDialogTest {
  protected:
    // Fills a field of the dialog on top, as typing would.
    void SetField(ULONG id, const char* text) {
        driver.then([id, text] { WinSetDlgItemText(Driver::activeModal(), id, text); });
    }
    void ExpectDialogOnTop(ULONG dialogId) {
        driver.then([dialogId] {
            EXPECT_EQ(WinQueryWindowUShort(Driver::activeModal(), QWS_ID), dialogId);
            EXPECT_EQ(WinQueryWindow(Driver::activeModal(), QW_OWNER), Editor());
        });
    }
    static PEVENTDATA EventTitled(const char* title) {
        for (PEVENTDATA e : EventData) {
            if (e && std::strcmp(e->Description, title) == 0) {
                return e;
            }
        }
        return nullptr;
    }
};

TEST_F(PropertyCommands, TitleOkRenamesTheEventEvenInLetterCaseAloneAndCancelKeepsIt) {
    WriteList(EVENTMODE_STARTUP, {"A", "B"});
    driver.then([] { Select(1); }).altChar('t');
    ExpectDialogOnTop(DLG_DESC);
    SetField(ID_DESC_TITLE, "Backup");
    driver.click(DID_OK).then([] {
        EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "Backup"}));
        EXPECT_NE(EventTitled("Backup"), nullptr);
    });
    driver.altChar('t');
    SetField(ID_DESC_TITLE, "Ignored");
    driver.click(DID_CANCEL).then([] {
        EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "Backup"}));
        EXPECT_EQ(EventTitled("Ignored"), nullptr);
    });
    // A change of letter case alone is a change.
    driver.altChar('t');
    SetField(ID_DESC_TITLE, "BACKUP");
    driver.click(DID_OK).then([] {
        EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "BACKUP"}));
        EXPECT_EQ(EventTitled("Backup"), nullptr);
    });
    driver.altChar('v');
    RunEditor(EVENTMODE_STARTUP);
    EXPECT_FALSE(driver.starved());
    EXPECT_EQ(FileTitles("STARTUP.DAT"), (std::vector<std::string>{"A", "BACKUP"}));
}

TEST_F(PropertyCommands, EnabledAndStartProtocolReachTheTableAndTheRecord) {
    WriteList(EVENTMODE_STARTUP, {"A"});
    driver.altChar('n');
    ExpectDialogOnTop(DLG_ENABLED);
    driver.click(ID_ENABLED_CHECK).click(DID_OK).then([] {
        ASSERT_NE(EventTitled("A"), nullptr);
        EXPECT_EQ(EventTitled("A")->EnabledEvent, 1);
        EXPECT_EQ(Record(0)->EnabledEvents, NULLHANDLE);
    });
    driver.altChar('s');
    ExpectDialogOnTop(DLG_STARTPROT);
    driver.click(ID_SP_DELAY).click(DID_OK).then([] {
        ASSERT_NE(EventTitled("A"), nullptr);
        EXPECT_EQ(EventTitled("A")->ItemStart, ITEMSTART_DELAY);
    });
    driver.altChar('v');
    RunEditor(EVENTMODE_STARTUP);
    EXPECT_FALSE(driver.starved());
    const Bytes file = ReadFile("STARTUP.DAT");
    ASSERT_EQ(file.size(), sizeof(EVENTDATA));
    EVENTDATA saved{};
    std::memcpy(&saved, file.data(), sizeof saved);
    EXPECT_EQ(saved.EnabledEvent, 1);
    EXPECT_EQ(saved.ItemStart, ITEMSTART_DELAY);
}

TEST_F(PropertyCommands, AddEventAppendsTheNewEventAndEditChangesItInPlace) {
    WriteList(EVENTMODE_STARTUP, {"A"});
    driver.altChar('d');
    ExpectDialogOnTop(DLG_EVENTITEM);
    SetField(ID_ITEM_PATH, "/bin/true");
    SetField(ID_ITEM_TITLE, "New");
    driver.click(DID_OK).then([] {
        EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "New"}));
        EXPECT_EQ(Selected(), "New");
        EXPECT_EQ(TotalEvents, 2);
        ASSERT_NE(EventTitled("New"), nullptr);
        EXPECT_STREQ(EventTitled("New")->PathAndFile, "/bin/true");
    });
    // Enter edits the whole of the selected event.
    driver.key(VK_NEWLINE);
    ExpectDialogOnTop(DLG_EVENTITEM);
    driver.then([] {
        char path[100] = {};
        WinQueryDlgItemText(Driver::activeModal(), ID_ITEM_PATH, sizeof path, path);
        EXPECT_STREQ(path, "/bin/true");
    });
    SetField(ID_ITEM_PARMS, "-v");
    driver.click(DID_OK).then([] {
        EXPECT_EQ(TotalEvents, 2);
        ASSERT_NE(EventTitled("New"), nullptr);
        EXPECT_STREQ(EventTitled("New")->Parms, "-v");
    });
    // A cancelled add leaves the list as it is.
    driver.altChar('d');
    SetField(ID_ITEM_PATH, "/bin/false");
    SetField(ID_ITEM_TITLE, "Dropped");
    driver.click(DID_CANCEL).then([] {
        EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "New"}));
        EXPECT_EQ(EventTitled("Dropped"), nullptr);
    });
    driver.altChar('v');
    RunEditor(EVENTMODE_STARTUP);
    EXPECT_FALSE(driver.starved());
    EXPECT_EQ(FileTitles("STARTUP.DAT"), (std::vector<std::string>{"A", "New"}));
}

TEST_F(PropertyCommands, AddFromTheRecordMenuStartsFromTheClickedEventsSettings) {
    WriteRecords(EVENTMODE_STARTUP,
                 {EventRecordBytes("A", "/bin/sh", 0), EventRecordBytes("B", "/bin/true", 42)});
    driver.then([] {
        PUSERRECORD rec = Record(1);
        ASSERT_NE(rec, nullptr);
        pm::testing::postContextMenu(List(), pm::testing::cellPoint(List(), &rec->RecordCore, 1));
    });
    driver.chooseMenuItem(IDM_ADDEVENT);
    ExpectDialogOnTop(DLG_EVENTITEM);
    SetField(ID_ITEM_PATH, "/bin/false");
    SetField(ID_ITEM_TITLE, "C");
    driver.click(DID_OK).then([] {
        ASSERT_NE(EventTitled("C"), nullptr);
        EXPECT_EQ(EventTitled("C")->Delay, 42u) << "not started from the clicked event";
        EXPECT_STREQ(EventTitled("C")->PathAndFile, "/bin/false");
        EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B", "C"}));
    });
    // Chosen by its key right after a command that clears the buffer, Add
    // starts from an empty event.
    driver.altChar('d');
    SetField(ID_ITEM_PATH, "/bin/false");
    SetField(ID_ITEM_TITLE, "D");
    driver.click(DID_OK).then([] {
        ASSERT_NE(EventTitled("D"), nullptr);
        EXPECT_EQ(EventTitled("D")->Delay, 0u);
    });
    driver.altChar('v');
    RunEditor(EVENTMODE_STARTUP);
    EXPECT_FALSE(driver.starved());
}

// The record of an event that starts 30 s after the end of the previous one,
// disabled, of a session other than its program's, and minimized.
Bytes DelayedRecord(const char* title, const char* path) {
    EVENTDATA e{};
    std::strcpy(e.Description, title);
    std::strcpy(e.PathAndFile, path);
    e.ProgCat = 3;
    e.DetectedProgType = 3;
    e.ItemStart = ITEMSTART_DELAY;
    e.Delay = 30;
    e.StartDelay = STARTDELAY_FROM_END;
    e.StartMin = 1;
    e.CloseOnExit = 1;
    e.EnabledEvent = 1;
    Bytes r(EVENT_RECORD_SIZE);
    EncodeEventRecord(e, r.data(), TitleBreaks::Translate);
    return r;
}

// What happens between the opening and the Add.
enum class Before { Nothing, RecordMenuClosedWithoutAChoice, RunEvent };

struct CleanAddCase {
    const char* name;
    Before before;
    bool listMenu; // Add from the list menu; otherwise by its key
};

class AddStartsClean : public PropertyCommands,
                       public ::testing::WithParamInterface<CleanAddCase> {};

// Nothing the working record still holds from an earlier event reaches a new
// one: it waits for the previous event, is enabled, and takes its session
// from its program file.
TEST_P(AddStartsClean, WhateverTheBufferHeldBefore) {
    const CleanAddCase& c = GetParam();
    // What the check finds for the new event's program, from a clean start.
    CurEventData = EVENTDATA{};
    ASSERT_EQ(ValidateFile("/bin/true"), 0);
    const EVENTDATA checked = CurEventData;
    CurEventData = EVENTDATA{};
    // Both events are delayed; the last one read has the new event's program.
    WriteRecords(EVENTMODE_STARTUP,
                 {DelayedRecord("A", "/no/such/program"), DelayedRecord("B", "/bin/true")});
    switch (c.before) {
    case Before::Nothing:
        break;
    case Before::RecordMenuClosedWithoutAChoice:
        driver.then([] {
            pm::testing::postContextMenu(List(),
                                         pm::testing::cellPoint(List(), &Record(1)->RecordCore, 1));
        });
        driver.dismissMenu();
        break;
    case Before::RunEvent:
        // Run leaves its event in the buffer; this one fails to start.
        driver.then([] { Select(0); }).altChar('u').answerMessageBox(MBID_OK);
        break;
    }
    if (c.listMenu) {
        driver.then(
            [] { pm::testing::postContextMenu(List(), pm::testing::pointBelowRecords(List())); });
        driver.chooseMenuItem(IDM_ADDEVENT);
    } else {
        driver.altChar('d');
    }
    ExpectDialogOnTop(DLG_EVENTITEM);
    SetField(ID_ITEM_PATH, "/bin/true");
    SetField(ID_ITEM_TITLE, "New");
    driver.click(DID_OK).then([&checked] {
        EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B", "New"}));
        const PEVENTDATA e = EventTitled("New");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->ItemStart, ITEMSTART_WAIT);
        EXPECT_EQ(e->Delay, 0u);
        EXPECT_EQ(e->StartDelay, STARTDELAY_FROM_START);
        EXPECT_EQ(e->EnabledEvent, 0);
        EXPECT_EQ(e->ProgCat, checked.ProgCat);
        EXPECT_EQ(e->DetectedProgType, checked.DetectedProgType);
        EXPECT_EQ(e->StartMin, 0);
        EXPECT_EQ(e->CloseOnExit, 0);
        ASSERT_NE(Record(2), nullptr);
        EXPECT_EQ(Record(2)->StartProt, hPtrWait);
        EXPECT_EQ(Record(2)->EnabledEvents, hPtrEnabledEvent);
    });
    driver.altChar('v');
    RunEditor(EVENTMODE_STARTUP);
    EXPECT_FALSE(driver.starved());
    const Bytes file = ReadFile("STARTUP.DAT");
    ASSERT_EQ(file.size(), 3 * EVENT_RECORD_SIZE);
    EVENTDATA saved{};
    DecodeEventRecord(file.data() + 2 * EVENT_RECORD_SIZE, saved, TitleBreaks::Translate);
    EXPECT_STREQ(saved.Description, "New");
    EXPECT_EQ(saved.ItemStart, ITEMSTART_WAIT);
    EXPECT_EQ(saved.Delay, 0u);
    EXPECT_EQ(saved.StartDelay, STARTDELAY_FROM_START);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AddStartsClean,
    ::testing::Values(CleanAddCase{"ByKeyRightAfterOpening", Before::Nothing, false},
                      CleanAddCase{"FromTheListMenuRightAfterOpening", Before::Nothing, true},
                      CleanAddCase{"ByKeyAfterARecordMenuClosedWithoutAChoice",
                                   Before::RecordMenuClosedWithoutAChoice, false},
                      CleanAddCase{"FromTheListMenuAfterRunEvent", Before::RunEvent, true}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace editor_test
