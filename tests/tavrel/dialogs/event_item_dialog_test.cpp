// Dialog 900 in both modes: what it shows when it opens, the order of OK's
// checks with one message at a time, what OK stores, and the Find...,
// Session..., Start Protocol buttons and the window icon that follows the
// path field.
#include "common/icon_pointers.h"
#include "dialogs/event_item_dialog.h"
#include "dialogs/start_prot_dialog.h"
#include "resources/tavrel_ids.h"
#include "tavrel/dialogs/event_dialog_fixture.h"

#include "pm/controls.h"
#include "pm/wp.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

using namespace eventdialogtest;
using pm::testing::Driver;
namespace fs = std::filesystem;

constexpr PCSZ kTitleEmpty = "The Decription Field needs to be filled in.";
constexpr PCSZ kTitleUsed = "The Decription specified is already being used.";
constexpr PCSZ kPathEmpty = "The Path and File Name Field needs to be filled in.";
constexpr PCSZ kInvalid = "The File specified is NOT valid.";

HPOINTER WindowIcon(HWND dlg) {
    return static_cast<HPOINTER>(LONGFROMMR(WinSendMsg(dlg, WM_QUERYICON, MPVOID, MPVOID)));
}

PEVENTDATA PlaceEvent(int slot, const char* title, const char* path) {
    auto* event = new EVENTDATA{};
    std::strcpy(event->Description, title);
    std::strcpy(event->PathAndFile, path);
    delete EventData[slot];
    EventData[slot] = event;
    return event;
}

// A drive C of the test's own holding C:\APPS\TOOL.EXE (a DOS program) and
// C:\APPS\NOTES.TXT.
class EventItemDialog : public EventDialogTest {
  protected:
    void SetUp() override {
        EventDialogTest::SetUp();
        LoadIconPointers();
        char pattern[] = "/tmp/tavrel-item-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        fs::create_directory(root_ / "APPS");
        std::ofstream(root_ / "APPS" / "TOOL.EXE", std::ios::binary)
            << std::string("MZ") + std::string(62, '\0');
        std::ofstream(root_ / "APPS" / "NOTES.TXT") << "notes\n";
        if (const char* old = std::getenv("TAVREL_DRIVE_C")) {
            oldDrive_ = old;
        }
        setenv("TAVREL_DRIVE_C", root_.c_str(), 1);
        EventMode = EVENTMODE_STARTUP;
    }
    void TearDown() override {
        oldDrive_ ? (void)setenv("TAVREL_DRIVE_C", oldDrive_->c_str(), 1)
                  : (void)unsetenv("TAVREL_DRIVE_C");
        fs::remove_all(root_);
        EventDialogTest::TearDown();
    }

    ULONG RunAdd() {
        return WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, AddEventItemControl, NULLHANDLE, DLG_EVENTITEM,
                         nullptr);
    }
    ULONG RunEdit(SHORT slot) {
        UpdateItemIndex = slot;
        FillCurBuffer(EventData[slot]->Description);
        return WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, EditEventItemControl, NULLHANDLE,
                         DLG_EVENTITEM, nullptr);
    }
    void Set(ULONG id, const std::string& text) {
        driver.then([id, text] { WinSetDlgItemText(Driver::activeModal(), id, text.c_str()); });
    }
    // OK, and the message box it brings answered.
    void OkRefused() {
        driver.click(DID_OK);
        driver.answerMessageBox(MBID_OK);
    }
    void ExpectFocus(USHORT id) {
        driver.then([id] { EXPECT_EQ(FocusId(Driver::activeModal()), id); });
    }
    std::vector<std::pair<std::string, std::string>> Shown() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& box : driver.messageBoxes()) {
            EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
            out.emplace_back(box.text, box.caption);
        }
        return out;
    }
    std::string Host(const std::string& rel) const { return (root_ / rel).string(); }

    fs::path root_;
    std::optional<std::string> oldDrive_;
};

using Boxes = std::vector<std::pair<std::string, std::string>>;

struct OpeningCase {
    const char* name;
    bool edit;
    USHORT mode;
    USHORT enabledEvent;
    const char* title;
    bool startProtocolEnabled;
};

class EventItemOpening : public EventItemDialog,
                         public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(EventItemOpening, ShowsTheModeAndTheEvent) {
    const OpeningCase& c = GetParam();
    EventMode = c.mode;
    PEVENTDATA event = PlaceEvent(0, "Backup\r\nnightly", "*");
    event->ProgCat = 7;
    std::strcpy(event->Parms, "-v");
    std::strcpy(event->WorkDir, "/srv");
    event->EnabledEvent = c.enabledEvent;
    driver.then([&] {
        const HWND dlg = Driver::activeModal();
        char title[64] = {};
        WinQueryWindowText(dlg, sizeof title, title);
        EXPECT_STREQ(title, c.title);
        EXPECT_EQ(IsEnabled(dlg, ID_ITEM_STARTPROT), c.startProtocolEnabled);
        EXPECT_EQ(IsChecked(dlg, ID_ITEM_ENABLE), !c.edit || c.enabledEvent == 0);
        EXPECT_EQ(FocusId(dlg), ID_ITEM_TITLE);
        EXPECT_EQ(ItemText(dlg, ID_ITEM_TITLE), c.edit ? "Backup\r\nnightly" : "");
        EXPECT_EQ(ItemText(dlg, ID_ITEM_PATH), c.edit ? "*" : "");
        EXPECT_EQ(ItemText(dlg, ID_ITEM_PARMS), c.edit ? "-v" : "");
        EXPECT_EQ(ItemText(dlg, ID_ITEM_WORKDIR), c.edit ? "/srv" : "");
        // A "*" event shows its session's icon, a new one hPtrNoApp.
        EXPECT_EQ(WindowIcon(dlg), c.edit ? hPtrDOSWindow : hPtrNoApp);
        // Nothing typed is ever cut: the fields hold what the record stores
        // (the title and the path with one more, as their checks expect).
        const auto limit = [dlg](ULONG id) {
            return SHORT1FROMMR(WinSendDlgItemMsg(dlg, id, EM_QUERYTEXTLIMIT, MPVOID, MPVOID));
        };
        EXPECT_EQ(limit(ID_ITEM_PATH), 100);
        EXPECT_EQ(limit(ID_ITEM_PARMS), 29);
        EXPECT_EQ(limit(ID_ITEM_WORKDIR), 99);
    });
    driver.click(DID_CANCEL);
    EXPECT_EQ(c.edit ? RunEdit(0) : RunAdd(), DID_CANCEL);
    EXPECT_EQ(driver.pendingActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, EventItemOpening,
    ::testing::Values(
        OpeningCase{"AddStartup", false, EVENTMODE_STARTUP, 0, "Add STARTUP Event", true},
        OpeningCase{"AddShutdown", false, EVENTMODE_SHUTDOWN, 0, "Add SHUTDOWN Event", false},
        OpeningCase{"EditStartupEnabled", true, EVENTMODE_STARTUP, 0, "Edit STARTUP Event", true},
        OpeningCase{"EditShutdownDisabled", true, EVENTMODE_SHUTDOWN, 1, "Edit SHUTDOWN Event",
                    false}),
    [](const auto& row) { return std::string(row.param.name); });

// Each OK reports the first problem only, in the order title, title in use
// (case-sensitive), path, file; each puts the focus on its field.
TEST_F(EventItemDialog, OkReportsOneProblemAtATimeInCheckOrder) {
    PlaceEvent(0, "Backup", "*");
    TotalEvents = 1;
    OkRefused();
    ExpectFocus(ID_ITEM_TITLE);
    Set(ID_ITEM_TITLE, "Backup");
    OkRefused();
    ExpectFocus(ID_ITEM_TITLE);
    Set(ID_ITEM_TITLE, "backup");
    OkRefused();
    ExpectFocus(ID_ITEM_PATH);
    Set(ID_ITEM_PATH, "C:\\APPS\\MISSING.EXE");
    OkRefused();
    ExpectFocus(ID_ITEM_PATH);
    Set(ID_ITEM_PATH, "C:\\APPS\\NOTES.TXT");
    OkRefused();
    Set(ID_ITEM_PATH, "C:\\APPS\\TOOL.EXE");
    driver.click(DID_OK);

    EXPECT_EQ(RunAdd(), DID_OK);
    EXPECT_EQ(driver.pendingActions(), 0u);
    EXPECT_EQ(Shown(), (Boxes{{kTitleEmpty, "ATTENTION"},
                              {kTitleUsed, "ATTENTION"},
                              {kPathEmpty, "ATTENTION"},
                              {kInvalid, "ATTENTION"},
                              {kInvalid, "ATTENTION"}}));
    ASSERT_EQ(CurEventID, 1);
    const EVENTDATA& added = *EventData[1];
    EXPECT_STREQ(added.Description, "backup");
    EXPECT_STREQ(added.PathAndFile, "C:\\APPS\\TOOL.EXE");
    EXPECT_STREQ(added.WorkDir, "C:\\APPS");
    EXPECT_EQ(added.ProgCat, 4u);
    EXPECT_EQ(added.DetectedProgType, 32u);
    EXPECT_EQ(added.EnabledEvent, 0);
    // Never given a start protocol: it waits for the previous event.
    EXPECT_EQ(added.ItemStart, ITEMSTART_WAIT);
    EXPECT_EQ(added.StartDelay, STARTDELAY_FROM_START);
    EXPECT_EQ(std::memcmp(&added, &CurEventData, sizeof added), 0);
    EXPECT_STREQ(EventData[0]->Description, "Backup");
}

struct StoreCase {
    const char* name;
    const char* path;
    const char* workDir; // as typed
    bool enable;
    const char* storedWorkDir;
};

class EventItemStore : public EventItemDialog, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(EventItemStore, OkCompletesTheEvent) {
    const StoreCase& c = GetParam();
    Set(ID_ITEM_TITLE, "Event");
    Set(ID_ITEM_PATH, c.path);
    Set(ID_ITEM_PARMS, "-a 'b c'");
    Set(ID_ITEM_WORKDIR, c.workDir);
    if (!c.enable) {
        driver.click(ID_ITEM_ENABLE);
    }
    driver.click(DID_OK);
    ASSERT_EQ(RunAdd(), DID_OK);
    EXPECT_TRUE(driver.messageBoxes().empty());
    const EVENTDATA& added = *EventData[0];
    EXPECT_STREQ(added.PathAndFile, c.path);
    EXPECT_STREQ(added.Parms, "-a 'b c'");
    EXPECT_STREQ(added.WorkDir, c.storedWorkDir);
    EXPECT_EQ(added.EnabledEvent, c.enable ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, EventItemStore,
    ::testing::Values(StoreCase{"CommandProcessorKeepsEmptyDirectory", "*", "", true, ""},
                      StoreCase{"DrivePath", "C:\\APPS\\TOOL.EXE", "", true, "C:\\APPS"},
                      StoreCase{"TypedDirectoryAsTyped", "C:\\APPS\\TOOL.EXE", "D:\\WORK", true,
                                "D:\\WORK"},
                      StoreCase{"LinuxPath", "/usr/bin/env", "", true, "/usr/bin"},
                      StoreCase{"BareNameOnPath", "env", "", true, ""},
                      StoreCase{"DisabledEvent", "*", "", false, ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DefaultWorkDir, PathUpToItsLastSeparator) {
    struct Case {
        const char* path;
        const char* dir;
    };
    const Case cases[] = {
        {"C:\\APPS\\TOOL.EXE", "C:\\APPS"},
        {"C:\\TOOL.EXE", "C:"},
        {"/usr/bin/xterm", "/usr/bin"},
        {"/xterm", "/"},
        {"xterm", ""},
        {"*", ""},
        {"C:\\A/B\\c", "C:\\A/B"},
        {"\\TOOL.EXE", ""},
    };
    for (const Case& c : cases) {
        CHAR dir[100] = "junk";
        DefaultWorkDir(c.path, dir, sizeof dir);
        EXPECT_STREQ(dir, c.dir) << c.path;
    }
}

// A title is read to 49 characters, as many as the record stores.
TEST_F(EventItemDialog, FiftyCharacterTitleKeepsItsFirstFortyNine) {
    const std::string fifty(50, 't');
    driver.type(fifty);
    Set(ID_ITEM_PATH, "*");
    driver.click(DID_OK);
    ASSERT_EQ(RunAdd(), DID_OK);
    EXPECT_EQ(std::string(EventData[0]->Description), fifty.substr(0, 49));
}

TEST_F(EventItemDialog, EditKeepsItsOwnTitleButNotAnothersTitle) {
    PlaceEvent(0, "Backup", "*");
    PlaceEvent(1, "Notepad", "C:\\APPS\\TOOL.EXE");
    TotalEvents = 2;
    Set(ID_ITEM_PATH, "*");
    driver.click(DID_OK);
    ASSERT_EQ(RunEdit(1), DID_OK);
    EXPECT_STREQ(EventData[1]->Description, "Notepad");
    EXPECT_STREQ(EventData[1]->PathAndFile, "*");

    const EVENTDATA before = *EventData[1];
    Set(ID_ITEM_TITLE, "Backup");
    OkRefused();
    ExpectFocus(ID_ITEM_TITLE);
    driver.click(DID_CANCEL);
    EXPECT_EQ(RunEdit(1), DID_CANCEL);
    EXPECT_EQ(Shown(), (Boxes{{kTitleUsed, "ATTENTION"}}));
    EXPECT_EQ(std::memcmp(EventData[1], &before, sizeof before), 0);
    EXPECT_STREQ(EventData[0]->Description, "Backup");
}

// A path confirmed unchanged is not looked at again: the event keeps its
// session choices, even when its file has gone.
TEST_F(EventItemDialog, KeptPathKeepsTheSessionChoices) {
    PEVENTDATA event = PlaceEvent(0, "Old", "C:\\GONE\\OLD.EXE");
    event->ProgCat = 7;
    event->StartMin = 1;
    event->CloseOnExit = 1;
    Set(ID_ITEM_PARMS, "/x");
    driver.click(DID_OK);
    ASSERT_EQ(RunEdit(0), DID_OK);
    EXPECT_EQ(EventData[0]->ProgCat, 7u);
    EXPECT_EQ(EventData[0]->StartMin, 1u);
    EXPECT_EQ(EventData[0]->CloseOnExit, 1);
    EXPECT_STREQ(EventData[0]->Parms, "/x");
    EXPECT_STREQ(EventData[0]->WorkDir, "C:\\GONE");
}

TEST_F(EventItemDialog, CloseRunsTheChecksOfOk) {
    CloseActive();
    driver.answerMessageBox(MBID_OK);
    driver.then([] { EXPECT_EQ(WinQueryWindowUShort(Driver::activeModal(), QWS_ID), 900); });
    driver.click(DID_CANCEL);
    EXPECT_EQ(RunAdd(), DID_CANCEL);
    EXPECT_EQ(driver.pendingActions(), 0u);
    EXPECT_EQ(Shown(), (Boxes{{kTitleEmpty, "ATTENTION"}}));
}

TEST_F(EventItemDialog, SessionNeedsAValidPath) {
    // Add mode: an empty path is named as such.
    driver.click(ID_ITEM_SESSION);
    driver.answerMessageBox(MBID_OK);
    ExpectFocus(ID_ITEM_PATH);
    driver.click(DID_CANCEL);
    RunAdd();
    // Edit mode: an emptied path is simply not valid.
    PlaceEvent(0, "Tool", "C:\\APPS\\TOOL.EXE");
    Set(ID_ITEM_PATH, "");
    driver.click(ID_ITEM_SESSION);
    driver.answerMessageBox(MBID_OK);
    ExpectFocus(ID_ITEM_PATH);
    driver.click(DID_CANCEL);
    RunEdit(0);
    EXPECT_EQ(driver.pendingActions(), 0u);
    EXPECT_EQ(Shown(), (Boxes{{kPathEmpty, "ATTENTION"}, {kInvalid, "ERROR"}}));
}

TEST_F(EventItemDialog, CancelAfterSessionChangesLeavesTheTableAlone) {
    PEVENTDATA event = PlaceEvent(0, "Tool", "C:\\APPS\\TOOL.EXE");
    event->ProgCat = 4;
    event->DetectedProgType = 32;
    const EVENTDATA before = *event;
    driver.click(ID_ITEM_SESSION);
    driver.click(ID_SES_DOSWINDOW);
    driver.click(ID_SES_STARTMIN);
    driver.click(DID_OK); // of dialog 800
    driver.then([] { EXPECT_EQ(CurEventData.ProgCat, 7u); });
    driver.click(DID_CANCEL);
    EXPECT_EQ(RunEdit(0), DID_CANCEL);
    EXPECT_EQ(driver.pendingActions(), 0u);
    EXPECT_EQ(std::memcmp(EventData[0], &before, sizeof before), 0);
}

TEST_F(EventItemDialog, SessionOfTheCommandProcessorShowsItsIcon) {
    Set(ID_ITEM_TITLE, "Shell");
    Set(ID_ITEM_PATH, "*");
    driver.click(ID_ITEM_SESSION);
    driver.click(ID_SES_DOSWINDOW);
    driver.click(DID_OK);
    driver.then([] { EXPECT_EQ(WindowIcon(Driver::activeModal()), hPtrDOSWindow); });
    driver.click(DID_OK);
    ASSERT_EQ(RunAdd(), DID_OK);
    EXPECT_EQ(EventData[0]->ProgCat, 7u);
    EXPECT_EQ(EventData[0]->DetectedProgType, PROGTYPE_COMMAND_PROCESSOR);
}

TEST_F(EventItemDialog, StartProtocolOfANewEventProposesWaiting) {
    driver.click(ID_ITEM_STARTPROT);
    driver.then([] {
        const HWND dlg = Driver::activeModal();
        ASSERT_EQ(WinQueryWindowUShort(dlg, QWS_ID), DLG_STARTPROT);
        EXPECT_TRUE(IsChecked(dlg, ITEMSTART_WAIT));
        EXPECT_TRUE(IsChecked(dlg, ID_SP_FROMSTART));
    });
    driver.click(DID_CANCEL); // of dialog 1600
    driver.click(DID_CANCEL);
    EXPECT_EQ(RunAdd(), DID_CANCEL);
    EXPECT_EQ(driver.pendingActions(), 0u);
    EXPECT_EQ(CurEventData.ItemStart, ITEMSTART_WAIT);
    EXPECT_EQ(CurEventData.StartDelay, STARTDELAY_FROM_START);
}

TEST_F(EventItemDialog, StartProtocolChosenIsKeptByOk) {
    Set(ID_ITEM_TITLE, "Later");
    Set(ID_ITEM_PATH, "*");
    driver.click(ID_ITEM_STARTPROT);
    driver.click(ITEMSTART_DELAY);
    driver.click(ID_SP_FROMEND);
    driver.click(DID_OK); // of dialog 1600
    driver.click(DID_OK);
    ASSERT_EQ(RunAdd(), DID_OK);
    EXPECT_EQ(EventData[0]->ItemStart, ITEMSTART_DELAY);
    EXPECT_EQ(EventData[0]->StartDelay, STARTDELAY_FROM_END);
}

TEST_F(EventItemDialog, FindPutsAProgramIntoThePathField) {
    driver.click(ID_ITEM_FIND);
    driver.pickFile(Host("APPS/TOOL.EXE"));
    driver.then([this] {
        const HWND dlg = Driver::activeModal();
        EXPECT_EQ(ItemText(dlg, ID_ITEM_PATH), Host("APPS/TOOL.EXE"));
    });
    driver.click(ID_ITEM_FIND);
    driver.cancelFileDialog();
    driver.then([this] {
        EXPECT_EQ(ItemText(Driver::activeModal(), ID_ITEM_PATH), Host("APPS/TOOL.EXE"));
    });
    driver.click(DID_CANCEL);
    RunAdd();
    EXPECT_EQ(driver.pendingActions(), 0u);
    EXPECT_TRUE(driver.messageBoxes().empty());
    ASSERT_EQ(driver.fileDialogs().size(), 2u);
    EXPECT_EQ(driver.fileDialogs()[0].title, "Find StartUp Application");
    EXPECT_EQ(fs::path(driver.fileDialogs()[0].folder), root_);
    EXPECT_EQ(CurEventData.DetectedProgType, 32u);
}

TEST_F(EventItemDialog, FindOfANonProgramLeavesThePathEmpty) {
    Set(ID_ITEM_PATH, "C:\\APPS\\TOOL.EXE");
    driver.click(ID_ITEM_FIND);
    driver.pickFile(Host("APPS/NOTES.TXT"));
    driver.answerMessageBox(MBID_OK);
    driver.then([this] {
        const HWND dlg = Driver::activeModal();
        EXPECT_EQ(ItemText(dlg, ID_ITEM_PATH), "");
        const HPOINTER fileIcon = WinLoadFileIcon(Host("APPS/NOTES.TXT").c_str(), FALSE);
        EXPECT_EQ(WindowIcon(dlg), fileIcon != NULLHANDLE ? fileIcon : hPtrNoApp);
    });
    driver.click(DID_CANCEL);
    RunAdd();
    EXPECT_EQ(driver.pendingActions(), 0u);
    EXPECT_EQ(Shown(), (Boxes{{"Invalid File Selected.", "ERROR"}}));
}

// A launcher chosen with Find... fills the fields from the program it starts.
class FindLauncher : public EventItemDialog {
  protected:
    std::string WriteLauncher(const std::string& name, const std::string& body) {
        const fs::path script = root_ / "APPS" / "backup";
        std::ofstream(script) << "#!/bin/sh\nexit 0\n";
        fs::permissions(script, fs::perms::owner_all);
        const fs::path file = root_ / "APPS" / name;
        std::ofstream(file) << "[Desktop Entry]\n" << body;
        return file.string();
    }
};

TEST_F(FindLauncher, FillsPathParametersDirectoryAndAFreeTitle) {
    const std::string file = WriteLauncher(
        "backup.desktop", "Type=Application\nName=Nightly backup\nExec=" + Host("APPS/backup") +
                              " --quiet %f\nPath=/tmp\n");
    driver.click(ID_ITEM_FIND).pickFile(file).then([this] {
        const HWND dlg = Driver::activeModal();
        EXPECT_EQ(ItemText(dlg, ID_ITEM_PATH), Host("APPS/backup"));
        EXPECT_EQ(ItemText(dlg, ID_ITEM_PARMS), "--quiet");
        EXPECT_EQ(ItemText(dlg, ID_ITEM_WORKDIR), "/tmp");
        EXPECT_EQ(ItemText(dlg, ID_ITEM_TITLE), "Nightly backup");
    });
    driver.click(DID_OK);
    ASSERT_EQ(RunAdd(), DID_OK);
    EXPECT_TRUE(driver.messageBoxes().empty());
    ASSERT_NE(EventData[0], nullptr);
    EXPECT_STREQ(EventData[0]->PathAndFile, Host("APPS/backup").c_str());
    EXPECT_STREQ(EventData[0]->Parms, "--quiet");
    EXPECT_STREQ(EventData[0]->WorkDir, "/tmp");
    EXPECT_STREQ(EventData[0]->Description, "Nightly backup");
}

TEST_F(FindLauncher, KeepsATakenTitleEmptyAndARefusedLauncherChangesNothing) {
    PlaceEvent(3, "Nightly backup", "/bin/true");
    const std::string good =
        WriteLauncher("backup.desktop",
                      "Type=Application\nName=Nightly backup\nExec=" + Host("APPS/backup") + "\n");
    const std::string link =
        WriteLauncher("site.desktop", "Type=Link\nName=Site\nURL=https://example.org/\n");
    driver.click(ID_ITEM_FIND).pickFile(good).then([this] {
        const HWND dlg = Driver::activeModal();
        EXPECT_EQ(ItemText(dlg, ID_ITEM_PATH), Host("APPS/backup"));
        EXPECT_EQ(ItemText(dlg, ID_ITEM_TITLE), "") << "the name belongs to another event";
    });
    driver.click(ID_ITEM_FIND).pickFile(link).answerMessageBox(MBID_OK).then([this] {
        EXPECT_EQ(ItemText(Driver::activeModal(), ID_ITEM_PATH), Host("APPS/backup"));
    });
    driver.click(DID_CANCEL);
    RunAdd();
    EXPECT_EQ(driver.pendingActions(), 0u);
    EXPECT_EQ(Shown(), (Boxes{{"This launcher does not start a program (Type=Link).", "ERROR"}}));
}

// The window icon follows the path field as the focus leaves it, and only then.
TEST_F(EventItemDialog, WindowIconFollowsThePathField) {
    const auto focusPathWith = [this](const std::string& text) {
        driver.then([text] {
            const HWND dlg = Driver::activeModal();
            WinSetDlgItemText(dlg, ID_ITEM_PATH, text.c_str());
            WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, ID_ITEM_PATH));
        });
    };
    const auto expectIcon = [this](const HPOINTER* icon) {
        driver.then([icon] { EXPECT_EQ(WindowIcon(Driver::activeModal()), *icon); });
    };
    focusPathWith("*");
    expectIcon(&hPtrNoApp); // entering the field changes nothing
    driver.key(VK_TAB);
    expectIcon(&hPtrOS2Full); // category 0 of a fresh buffer
    focusPathWith("");
    driver.key(VK_TAB);
    expectIcon(&hPtrOS2Full); // an empty path leaves the icon
    focusPathWith("C:\\NOWHERE\\X.EXE");
    driver.key(VK_TAB);
    expectIcon(&hPtrNoApp);
    driver.then([] { CurEventData.ProgCat = 2; });
    focusPathWith("*");
    driver.then([] { WinSetFocus(HWND_DESKTOP, WinWindowFromID(Driver::activeModal(), 904)); });
    expectIcon(&hPtrOS2Window);
    driver.click(DID_CANCEL);
    RunAdd();
    EXPECT_EQ(driver.pendingActions(), 0u);
}

} // namespace
