// Files dragged in from another program (a file manager) onto the list: the
// drag arrives as the layer delivers a foreign drag, one DRAGITEM per file
// with its folder and name and no window of ours as its source. One program
// file or launcher becomes a new event where it is dropped; anything else is
// refused while it is dragged over and, dropped all the same, answered with
// DMFL_TARGETFAIL and changes nothing.
#include "edit_dialog_fixture.h"

#include "common/icon_pointers.h"
#include "editor/editor_state.h"
#include "pm/drag.h"
#include "resources/tavrel_ids.h"

#include <cstring>
#include <fstream>

namespace editor_test {
namespace {

// Put into each DRAGITEM by FileDrag and expected back as the first half of the pairs in
// ConversationEnds(). The tests only compare it for equality.
constexpr ULONG kItemId = 7;

// Starts each test from a list of two events, A and B, and a folder of sample files. The static
// helpers ask for Editor() and List(), so they may be called only from a step that runs while the
// editor is open.
class FileDrop : public EditDialogTest {
  protected:
    // The base goes first because the folder of samples is made below dir.
    void SetUp() override {
        EditDialogTest::SetUp();
        // Kept with its trailing slash, so that a bare file name can be appended directly.
        progs = (dir / "progs").string() + "/";
        std::filesystem::create_directory(progs);
        // The samples vary name and permission separately: no extension with and without the
        // executable bit (firefox, LICENSE), .sh with and without it (backup.sh, notes.sh), and a
        // CMD that lacks it. A change to one flag here changes what the tests below prove.
        MakeFile("firefox", "#!/bin/sh\nexit 0\n", true);
        MakeFile("backup.sh", "#!/bin/sh\nexit 0\n", true);
        MakeFile("notes.sh", "#!/bin/sh\nexit 0\n", false);
        MakeFile("README.TXT", "read me\n", false);
        MakeFile("TOOL.CMD", "@echo off\n", false);
        MakeFile("LICENSE", "Permission is hereby granted\n", false);
        std::filesystem::create_directory(progs + "tools");
        std::filesystem::create_directory(progs + "SETUP.EXE");
        // Two records fill slots 0 and 1. The tests count on that: a taken drop makes 3 events,
        // and after a refused one GetNextEventID() is still 2.
        WriteList(EVENTMODE_STARTUP, {"A", "B"});
    }
    void MakeFile(const std::string& name, const std::string& text, bool executable) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the permissions are set. They are set explicitly to keep the umask from deciding
        // whether a sample is executable.
        std::ofstream(progs + name) << text;
        std::filesystem::permissions(progs + name, executable ? std::filesystem::perms(0755)
                                                              : std::filesystem::perms(0644));
    }
    // A drag of these files as a file manager offers it; the editor stands in
    // as the items' window, so that the end of the conversation is heard.
    static PDRAGINFO FileDrag(const std::vector<std::string>& paths) {
        // The caller owns the result and ends it with DrgFreeDraginfo. ASSERT_NE cannot be used in
        // a function that returns a value, so the failure is only recorded here and the loop
        // condition keeps a null info from being filled.
        PDRAGINFO info = DrgAllocDraginfo(static_cast<ULONG>(paths.size()));
        EXPECT_NE(info, nullptr);
        for (std::size_t i = 0; info && i < paths.size(); ++i) {
            // Splits after the last separator of either kind. "/nowhere/EDIT.CMD" is cut at 9 into
            // "/nowhere/" and "EDIT.CMD"; "/nowhere/" is cut at 9 too and leaves an empty name.
            // Without a separator npos + 1 wraps to 0, so the folder is empty and the name is the
            // whole text.
            const std::size_t cut = paths[i].find_last_of("/\\") + 1;
            DRAGITEM item{};
            item.hwndItem = Editor();
            item.ulItemID = kItemId;
            // Type and mechanism are the same for every item, so the cases differ only in the
            // paths and in how many there are.
            item.hstrType = DrgAddStrHandle("DRT_UNKNOWN");
            item.hstrRMF = DrgAddStrHandle("<DRM_OS2FILE,DRF_UNKNOWN>");
            item.hstrContainerName = DrgAddStrHandle(paths[i].substr(0, cut).c_str());
            item.hstrSourceName = DrgAddStrHandle(paths[i].substr(cut).c_str());
            DrgSetDragitem(info, &item, sizeof item, static_cast<ULONG>(i));
        }
        return info;
    }
    // The drag-over reply of the list at `at`.
    static USHORT DragOver(PDRAGINFO info, POINTL at) {
        // The low half of the reply is the DOR_ code; the default operation in the high half is
        // dropped. The message is sent, not posted, so the answer is there when the call returns.
        return SHORT1FROMMR(
            WinSendMsg(List(), DM_DRAGOVER, MPFROMP(info),
                       MPFROM2SHORT(static_cast<USHORT>(at.x), static_cast<USHORT>(at.y))));
    }
    static void Drop(PDRAGINFO info, POINTL at) {
        // Sent as well, so the list has handled the drop when this returns and the caller may free
        // the drag information.
        WinSendMsg(List(), DM_DROP, MPFROMP(info),
                   MPFROM2SHORT(static_cast<USHORT>(at.x), static_cast<USHORT>(at.y)));
    }
    // Drags the files over the list below its records and drops them there.
    static USHORT DragAndDrop(const std::vector<std::string>& paths) {
        // The drop follows even when the drag-over was answered with DOR_NODROP, which makes the
        // drop handler refuse by itself. The value returned is the drag-over reply and says
        // nothing of how the drop ended; that is read from ConversationEnds().
        const POINTL at = pm::testing::pointBelowRecords(List());
        PDRAGINFO info = FileDrag(paths);
        const USHORT reply = DragOver(info, at);
        Drop(info, at);
        DrgFreeDraginfo(info);
        return reply;
    }
    // Looks the event up by title and returns the table's own entry, or null when no event has
    // that title. The slot in EventData is not the position on the screen that Record(n) counts: a
    // new event may stand between two older ones.
    static const EVENTDATA* Event(const std::string& title) {
        const SHORT slot = DescriptionExists(title.c_str());
        return slot < 0 ? nullptr : EventData[slot];
    }
    // Runs the editor; `script` queues the steps once its windows exist.
    void RunScript(const std::function<void()>& script) {
        // RunEditor returns only when the editor has closed, so the script has to be queued before
        // it. Listening starts ahead of the script so that the end of its first drop is not
        // missed. The script itself must queue the keys that close the editor, normally Alt+V to
        // save.
        driver.then([script] {
            HearConversationEnds();
            script();
        });
        RunEditor(EVENTMODE_STARTUP);
        EXPECT_FALSE(driver.starved());
    }

    std::string progs;
};

// The accepted flag settles every expectation of a case at once: the drag-over reply, the number
// of events, the end of the conversation and the records in the saved file.
struct OfferCase {
    const char* what;
    std::vector<std::string> names; // in the folder progs, or a full path of their own
    bool accepted;
};

class Offer : public FileDrop, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(Offer, OneProgramFileIsTakenAndAnythingElseRefusedEvenWhenDropped) {
    const OfferCase& c = GetParam();
    std::vector<std::string> paths;
    for (const std::string& n : c.names) {
        // A bare name is looked for among the samples, so "firefox" becomes progs + "firefox";
        // anything with a separator, such as "/nowhere/EDIT.CMD", is used as it stands.
        paths.push_back(n.find_first_of("/\\") == std::string::npos ? progs + n : n);
    }
    RunScript([&] {
        const USHORT reply = DragAndDrop(paths);
        EXPECT_EQ(reply, c.accepted ? DOR_DROP : DOR_NODROP) << c.what;
        EXPECT_EQ(TotalEvents, c.accepted ? 3 : 2) << c.what;
        EXPECT_EQ(Shown().size(), c.accepted ? 3u : 2u) << c.what;
        // One end is expected per drop, also for the case of two files. The assertion protects the
        // index below; when it fails it leaves only this lambda, and the lines after RunScript
        // still run.
        ASSERT_EQ(ConversationEnds().size(), 1u) << c.what;
        EXPECT_EQ(ConversationEnds()[0],
                  std::make_pair(kItemId, c.accepted ? DMFL_TARGETSUCCESSFUL : DMFL_TARGETFAIL))
            << c.what;
        // No Enter comes first, so in the accepted cases the title editor is still open when the
        // list is saved, and the file must hold the new record all the same.
        driver.altChar('v');
    });
    EXPECT_EQ(FileTitles("STARTUP.DAT").size(), c.accepted ? 3u : 2u) << c.what;
}

// 92 characters with its separators.
const std::string kLongFolder = "/" + std::string(90, 'd') + "/";

// The files under /nowhere do not exist, so their extension alone gets them accepted, in any mix
// of capitals. Among existing files without a program extension the executable bit decides:
// backup.sh is taken, notes.sh is not. The long folder pins the length limit: 92 + 7 characters
// make 99 and are taken, 92 + 8 make 100 and are refused. SETUP.EXE shows that a folder is refused
// whatever its name.
INSTANTIATE_TEST_SUITE_P(
    Cases, Offer,
    ::testing::Values(OfferCase{"a program without extension", {"firefox"}, true},
                      OfferCase{"an executable script", {"backup.sh"}, true},
                      OfferCase{"a script that may not be executed", {"notes.sh"}, false},
                      OfferCase{"a text file", {"README.TXT"}, false},
                      OfferCase{"CMD in capitals", {"/nowhere/EDIT.CMD"}, true},
                      OfferCase{"cmd in small letters", {"/nowhere/edit.cmd"}, true},
                      OfferCase{"Cmd mixed", {"/nowhere/Edit.Cmd"}, true},
                      OfferCase{"two programs at once", {"firefox", "backup.sh"}, false},
                      OfferCase{"a path of 99 characters", {kLongFolder + "abc.exe"}, true},
                      OfferCase{"a path of 100 characters", {kLongFolder + "abcd.exe"}, false},
                      OfferCase{"no file name", {"/nowhere/"}, false},
                      OfferCase{"a folder", {"tools"}, false},
                      OfferCase{"a folder named like a program", {"SETUP.EXE"}, false}));

TEST_F(FileDrop, TwoDroppedProgramsBecomeProgramAndProgram1WithTheirTitlesOpenForEditing) {
    RunScript([this] {
        // Built by hand because DragAndDrop drops below the records, while this drop must land in
        // the lower half of A to be inserted between A and B.
        PDRAGINFO info = FileDrag({progs + "TOOL.CMD"});
        ASSERT_EQ(DragOver(info, LowerHalf(0)), DOR_DROP);
        Drop(info, LowerHalf(0));
        DrgFreeDraginfo(info);
        driver
            .then([this] {
                // After A, selected, and its title open for editing.
                EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "Program", "B"}));
                EXPECT_EQ(Selected(), "Program");
                // The program's own flag and the entry field the container really shows are
                // checked separately, since one could change without the other.
                EXPECT_TRUE(InEditMode);
                EXPECT_TRUE(pm::testing::shownContainer(List()).editText.has_value());
                const EVENTDATA* e = Event("Program");
                ASSERT_NE(e, nullptr);
                EXPECT_EQ(std::string(e->PathAndFile), progs + "TOOL.CMD");
                // WorkDir is stored without its trailing separator; adding it back must give
                // progs.
                EXPECT_EQ(std::string(e->WorkDir) + "/", progs);
                EXPECT_EQ(e->ItemStart, ITEMSTART_WAIT);
                EXPECT_EQ(e->ProgCat, 1u) << "typed as a command file";
                EXPECT_EQ(e->DetectedProgType, 2u);
                EXPECT_EQ(e->Delay, 0u);
                EXPECT_EQ(e->StartDelay, 0);
                // Zero means enabled, as the enabled icon expected below for the same record
                // confirms.
                EXPECT_EQ(e->EnabledEvent, 0);
                EXPECT_STREQ(e->Parms, "");
                // Record(1) is the new event by its place on the screen. Its icons must agree with
                // the fields above: ITEMSTART_WAIT with hPtrWait, EnabledEvent 0 with
                // hPtrEnabledEvent.
                EXPECT_EQ(Record(1)->StartProt, hPtrWait);
                EXPECT_EQ(Record(1)->EnabledEvents, hPtrEnabledEvent);
                EXPECT_EQ(CurEventData.PathAndFile[0], '\0') << "the buffer is cleared";
            })
            .key(VK_NEWLINE)
            .then([this] {
                // Enter has ended the editing and kept the proposed title. "Program" is therefore
                // taken, and the next drop has to get "Program:1".
                EXPECT_FALSE(InEditMode);
                DragAndDrop({progs + "firefox"});
            })
            .then([] {
                EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "Program", "B", "Program:1"}));
                EXPECT_EQ(Selected(), "Program:1");
                EXPECT_TRUE(InEditMode) << "the title editor opens on each new record";
                EXPECT_EQ(TotalEvents, 4);
            })
            .key(VK_NEWLINE)
            .altChar('v');
    });
    // The file follows the order on the screen: Program was added after B but is written before
    // it.
    EXPECT_EQ(FileTitles("STARTUP.DAT"),
              (std::vector<std::string>{"A", "Program", "B", "Program:1"}));
}

// The user drops a second program before naming the first: the first keeps
// its title, and the editor moves on to the new record.
TEST_F(FileDrop, ASecondDropWhileTheFirstTitleIsOpenMovesTheEditorToTheNewRecord) {
    RunScript([this] {
        // Enter is deliberately not pressed after this drop, so the title is still open when the
        // second file arrives.
        DragAndDrop({progs + "TOOL.CMD"});
        driver
            .then([this] {
                ASSERT_TRUE(InEditMode);
                EXPECT_EQ(pm::testing::shownContainer(List()).editText, "Program");
                DragAndDrop({progs + "firefox"});
            })
            .then([] {
                EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B", "Program", "Program:1"}));
                EXPECT_EQ(Selected(), "Program:1");
                EXPECT_TRUE(InEditMode);
                EXPECT_EQ(pm::testing::shownContainer(List()).editText, "Program:1");
            })
            .type("Browser")
            .key(VK_NEWLINE)
            .altChar('v');
    });
    // The typed text replaced the whole proposed title, giving "Browser" and not
    // "Program:1Browser", and it went to the second record; the first is saved as "Program".
    EXPECT_EQ(FileTitles("STARTUP.DAT"),
              (std::vector<std::string>{"A", "B", "Program", "Browser"}));
}

// The first title, typed but not ended, is taken by another event: the user
// is told once, and that title stays open until it is made unique.
TEST_F(FileDrop, ASecondDropKeepsAFirstTitleThatIsTakenOpenUntilItIsUnique) {
    RunScript([this] {
        DragAndDrop({progs + "TOOL.CMD"});
        // Typing replaces the proposed "Program" with "A", the title of the first event. Nothing
        // has checked it yet; the second drop forces the editing to end and so brings up the
        // message.
        driver.type("A")
            .then([this] { DragAndDrop({progs + "firefox"}); })
            .answerMessageBox(MBID_OK)
            .then([this] {
                // Taking the messages also forgets them, which lets the check after the run notice
                // a second one.
                EXPECT_EQ(TakeMessages(), (std::vector<std::string>{
                                              "The Decription specified is already being used."}));
                // The second program is added although the first title was turned down, and the
                // list shows "A" twice until the user types another title.
                EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B", "A", "Program:1"}));
                EXPECT_TRUE(InEditMode);
                EXPECT_EQ(pm::testing::shownContainer(List()).editText, "A");
            })
            .type("Tool")
            .key(VK_NEWLINE)
            .altChar('v');
    });
    EXPECT_TRUE(TakeMessages().empty()) << "told once";
    EXPECT_EQ(FileTitles("STARTUP.DAT"), (std::vector<std::string>{"A", "B", "Tool", "Program:1"}));
}

// A dropped path and the working directory the event must get from it.
struct WorkDirCase {
    const char* path;
    const char* workDir;
};

class DroppedWorkDir : public FileDrop, public ::testing::WithParamInterface<WorkDirCase> {};

TEST_P(DroppedWorkDir, IsThePathUpToItsLastSeparator) {
    const WorkDirCase& c = GetParam();
    RunScript([&] {
        // The outcome must not depend on what is installed: the paths are accepted whether or not
        // a program stands there.
        EXPECT_EQ(DragAndDrop({c.path}), DOR_DROP);
        const EVENTDATA* e = Event("Program");
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(e->PathAndFile, c.path);
        EXPECT_STREQ(e->WorkDir, c.workDir);
        driver.key(VK_NEWLINE).altChar('v');
    });
}

// The separator itself is left out, so "C:\\EDIT.EXE" gives "C:". In "/xterm" the only separator
// is the first character; cutting before it would leave nothing, so the root "/" is expected.
INSTANTIATE_TEST_SUITE_P(Cases, DroppedWorkDir,
                         ::testing::Values(WorkDirCase{"C:\\TOOLS\\EDIT.EXE", "C:\\TOOLS"},
                                           WorkDirCase{"C:\\EDIT.EXE", "C:"},
                                           WorkDirCase{"/usr/bin/xterm", "/usr/bin"},
                                           WorkDirCase{"/xterm", "/"}));

TEST_F(FileDrop, AMissingProgramBecomesAnEventMarkedAsWithoutIcon) {
    RunScript([this] {
        EXPECT_EQ(DragAndDrop({"C:\\TOOLS\\EDIT.EXE"}), DOR_DROP);
        // The drop went below A and B, which makes the new record the third, index 2.
        PUSERRECORD rec = Record(2);
        ASSERT_NE(rec, nullptr);
        // A missing program does not stop the drop; the record carries the no-program icon and the
        // in-use mark instead.
        EXPECT_EQ(rec->RecordCore.hptrIcon, hPtrNoApp);
        EXPECT_TRUE(rec->RecordCore.flRecordAttr & CRA_INUSE);
        EXPECT_EQ(Event("Program")->ProgCat, 0u) << "left unset by the failed check";
        driver.key(VK_NEWLINE).altChar('v');
    });
}

TEST_F(FileDrop, AFullListRefusesFilesButStillReordersItsOwnRecords) {
    // Replaces the list from SetUp before the editor opens. Ten events fill the table, so firefox,
    // accepted in the other tests, is refused here for want of room only.
    WriteList(EVENTMODE_STARTUP, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    RunScript([this] {
        EXPECT_EQ(DragAndDrop({progs + "firefox"}), DOR_NODROP);
        EXPECT_EQ(TotalEvents, 10);
        EXPECT_EQ(Shown().size(), 10u);
        EXPECT_EQ(ConversationEnds(),
                  (std::vector<std::pair<ULONG, ULONG>>{{kItemId, DMFL_TARGETFAIL}}));
        // A full list refuses silently, unlike a file that turns out not to be a program.
        EXPECT_TRUE(TakeMessages().empty());
        // Only posts the mouse messages; the drag runs once they are pumped, and the queued drop
        // then ends it. Dropping in the lower half of the last record puts "0" behind "9". The
        // number of events does not change, so the full table is no obstacle.
        BeginDragOn(0);
        driver.drop(List(), LowerHalf(9)).then([] { EXPECT_EQ(Shown().back(), "0"); }).altChar('v');
    });
    EXPECT_EQ(FileTitles("STARTUP.DAT"),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}));
}

TEST_F(FileDrop, AFileManagersDragReachesTheListAsTheDesktopDeliversIt) {
    RunScript([this] {
        // Through the layer's own path for the desktop's drags: refused over
        // the list for a text file, taken for a script.
        driver.dragFilesOver(List(), LowerHalf(0), {progs + "README.TXT"})
            .then([this] { EXPECT_EQ(SHORT1FROMMR(driver.fileDrag().reply), DOR_NODROP); })
            .dropFiles(List(), LowerHalf(0), {progs + "backup.sh"})
            .then([this] {
                // The earlier drag of README.TXT only hovered, so the single new record comes from
                // the script. It stands after A because the point lies in the lower half of record
                // 0.
                EXPECT_TRUE(driver.fileDrag().dropTaken);
                EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "Program", "B"}));
                ASSERT_NE(Event("Program"), nullptr);
                EXPECT_EQ(std::string(Event("Program")->PathAndFile), progs + "backup.sh");
            })
            .key(VK_NEWLINE)
            .altChar('v');
    });
    EXPECT_EQ(FileTitles("STARTUP.DAT"), (std::vector<std::string>{"A", "Program", "B"}));
}

// A file with no extension is a program only when it may be executed: one
// that may not is refused once dropped, and the user is told why.
TEST_F(FileDrop, AFileWithoutExtensionThatMayNotBeExecutedIsExplainedAndChangesNothing) {
    RunScript([this] {
        DragAndDrop({progs + "LICENSE"});
        // The conversation has ended before the message box is answered, so the program the file
        // came from does not wait for the user.
        EXPECT_EQ(ConversationEnds(),
                  (std::vector<std::pair<ULONG, ULONG>>{{kItemId, DMFL_TARGETFAIL}}));
        driver.answerMessageBox(MBID_OK).then([this] {
            ASSERT_EQ(driver.messageBoxes().size(), 1u);
            EXPECT_EQ(driver.messageBoxes()[0].text,
                      "The file LICENSE has no program extension (EXE, COM, CMD or BAT) and is "
                      "not executable.\nNothing was added.");
            EXPECT_EQ(driver.messageBoxes()[0].caption, "ATTENTION");
            EXPECT_EQ(driver.messageBoxes()[0].owner, Editor());
            EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B"}));
            EXPECT_EQ(TotalEvents, 2);
            // Slots 0 and 1 belong to A and B, so 2 is still the first free one.
            EXPECT_EQ(GetNextEventID(), 2) << "no slot was taken";
            EXPECT_EQ(CurEventData.PathAndFile[0], '\0');
        });
        driver.altChar('v');
    });
    EXPECT_EQ(FileTitles("STARTUP.DAT"), (std::vector<std::string>{"A", "B"}));
}

class LauncherDrop : public FileDrop {
  protected:
    // Writes a launcher into progs, with the group line put ahead of the given keys, and returns
    // its full path. The file is not made executable; a launcher is recognised without that.
    std::string Launcher(const std::string& name, const std::string& body) {
        std::ofstream(progs + name) << "[Desktop Entry]\n" << body;
        return progs + name;
    }
};

TEST_F(LauncherDrop, BecomesAnEventOfItsProgramTitledByItsName) {
    const std::string launcher =
        Launcher("tool.desktop", "Type=Application\nName=Shell Tool\nExec=sh -x %U\nPath=/tmp\n");
    RunScript([&] {
        EXPECT_EQ(DragAndDrop({launcher}), DOR_DROP);
        const EVENTDATA* e = Event("Shell Tool");
        ASSERT_NE(e, nullptr);
        const std::string path = e->PathAndFile;
        // Where sh lies differs between systems, so only the last part of the path and its leading
        // slash are compared.
        EXPECT_EQ(path.substr(path.find_last_of('/')), "/sh") << path;
        EXPECT_EQ(path.front(), '/') << "found on PATH";
        EXPECT_STREQ(e->Parms, "-x") << "the field code is gone";
        // Taken from the Path key, not from the folder of the launcher or of sh.
        EXPECT_STREQ(e->WorkDir, "/tmp");
        EXPECT_EQ(e->ItemStart, ITEMSTART_WAIT);
        // These steps join the queue behind the running one, followed by the two keys queued after
        // them: Enter, second drop, Enter, save.
        driver.key(VK_NEWLINE).then([&] {
            // The name is taken now: the second one is a "Program".
            EXPECT_EQ(DragAndDrop({launcher}), DOR_DROP);
            EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B", "Shell Tool", "Program"}));
            ASSERT_NE(Event("Program"), nullptr);
            EXPECT_STREQ(Event("Program")->Parms, "-x");
        });
        driver.key(VK_NEWLINE).altChar('v');
    });
    EXPECT_EQ(FileTitles("STARTUP.DAT"),
              (std::vector<std::string>{"A", "B", "Shell Tool", "Program"}));
}

// A script would run in a terminal by its file type alone; the launcher's
// Terminal= decides instead: false (or none) runs the program by itself,
// true in a terminal window.
TEST_F(LauncherDrop, TerminalKeyDecidesBetweenProgramAndTerminalSession) {
    const std::string script = progs + "backup.sh";
    const struct {
        const char* name;
        const char* terminal;
        // The category expected for the event: 3 when the program runs by itself, 2 when it runs
        // in a terminal window.
        ULONG progCat;
    } cases[] = {
        {"Direct", "Terminal=false\n", 3},
        {"Unsaid", "", 3},
        {"Console", "Terminal=true\n", 2},
    };
    RunScript([&] {
        // The loop only queues the steps, which run after it has ended. They can still use c
        // because it refers to an element of cases, which lives until RunScript returns; a copy
        // made per round would be gone by then.
        for (const auto& c : cases) {
            driver
                .then([&] {
                    // The steps share their code, so the trace tells which case failed.
                    SCOPED_TRACE(c.name);
                    const std::string launcher =
                        Launcher(std::string(c.name) + ".desktop",
                                 std::string("Type=Application\nName=") + c.name +
                                     "\nExec=" + script + "\n" + c.terminal);
                    EXPECT_EQ(DragAndDrop({launcher}), DOR_DROP);
                    const EVENTDATA* e = Event(c.name);
                    ASSERT_NE(e, nullptr);
                    EXPECT_EQ(e->ProgCat, c.progCat);
                })
                .key(VK_NEWLINE);
        }
        driver.altChar('v');
    });
}

TEST_F(LauncherDrop, WhoseCommandLineDoesNotFitBecomesAnEventOfTheLauncherItself) {
    // The arguments, 32 characters with their quotes, are more than the event can hold. The event
    // then points to the launcher file and leaves its parameters empty, and no message is shown.
    const std::string launcher =
        Launcher("long.desktop",
                 "Type=Application\nName=Greeter\nExec=sh -c \"echo a rather long greeting\"\n");
    RunScript([&] {
        EXPECT_EQ(DragAndDrop({launcher}), DOR_DROP);
        const EVENTDATA* e = Event("Greeter");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(std::string(e->PathAndFile), launcher) << "read again at each start";
        EXPECT_STREQ(e->Parms, "");
        EXPECT_EQ(e->ProgCat, 3u) << "no Terminal key: a program of the desktop";
        EXPECT_TRUE(driver.messageBoxes().empty());
        driver.key(VK_NEWLINE).altChar('v');
    });
    EXPECT_EQ(FileTitles("STARTUP.DAT"), (std::vector<std::string>{"A", "B", "Greeter"}));
}

// The message is compared as a whole, so a case has to give the exact text including its line
// break.
struct RefusedLauncherCase {
    const char* body;
    const char* message;
};

class RefusedLauncher : public LauncherDrop,
                        public ::testing::WithParamInterface<RefusedLauncherCase> {};

TEST_P(RefusedLauncher, IsExplainedAndChangesNothing) {
    const RefusedLauncherCase& c = GetParam();
    const std::string launcher = Launcher("odd.desktop", c.body);
    RunScript([&] {
        DragAndDrop({launcher});
        // Already ended when the drop returns, before the message box is answered in the step
        // queued below.
        EXPECT_EQ(ConversationEnds(),
                  (std::vector<std::pair<ULONG, ULONG>>{{kItemId, DMFL_TARGETFAIL}}));
        driver.answerMessageBox(MBID_OK).then([&] {
            ASSERT_EQ(driver.messageBoxes().size(), 1u);
            EXPECT_EQ(driver.messageBoxes()[0].text, c.message);
            EXPECT_EQ(driver.messageBoxes()[0].caption, "ATTENTION");
            EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B"}));
            EXPECT_EQ(TotalEvents, 2);
            EXPECT_EQ(GetNextEventID(), 2) << "no slot was taken";
        });
        driver.altChar('v');
    });
}

// The first launcher is refused for its type, the second because its program cannot be found. A
// missing program dropped by its own path does become an event, but a launcher whose program is
// not on PATH does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedLauncher,
    ::testing::Values(RefusedLauncherCase{"Type=Link\nName=Site\nURL=https://example.org/\n",
                                          "This launcher does not start a program (Type=Link).\n"
                                          "Nothing was added."},
                      RefusedLauncherCase{
                          "Type=Application\nExec=no-such-program-here\n",
                          "The program of this launcher, no-such-program-here, is not on "
                          "PATH.\nNothing was added."}));

} // namespace
} // namespace editor_test
