// The editor's property commands reach their dialogs and bring back what was
// chosen there: into the event table, into the list the editor shows, and so
// into the file that Save writes. Cancel changes nothing.
#include "edit_dialog_fixture.h"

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

TEST_F(PropertyCommands, TitleOkRenamesTheEventAndCancelKeepsIt) {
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
    driver.altChar('v');
    RunEditor(EVENTMODE_STARTUP);
    EXPECT_FALSE(driver.starved());
    EXPECT_EQ(FileTitles("STARTUP.DAT"), (std::vector<std::string>{"A", "Backup"}));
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

} // namespace
} // namespace editor_test
