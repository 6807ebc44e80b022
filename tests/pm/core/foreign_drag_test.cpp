// Drags from other programs as message sequences: a file manager's drag of
// files reaches the windows as a drag of the program's own does, and a drag
// of anything but local files reaches no window at all.
#include "pm/core/layer_fixture.h"
#include "pm/drag.h"

#include <QString>
#include <QSysInfo>

#include <array>
#include <map>

using namespace coretest;

namespace {

// A window with no entry answers 0, because operator[] inserts a zero on first use. A test must
// therefore set an answer for each window whose reply matters. SetUp empties the map, so no answer
// carries over into the next test.
std::map<HWND, USHORT>& answers() {
    static std::map<HWND, USHORT> a;
    return a;
}

// The buffer starts zeroed and is read as a C string, so a query that writes nothing gives an
// empty string. At most 255 characters of a name can come back, so test paths must stay shorter
// than that.
std::string text(HSTR h) {
    std::array<char, 256> buf{};
    DrgQueryStrName(h, buf.size(), buf.data());
    return buf.data();
}

// What a target saw of a drop: the DRAGINFO and each item's fields.
struct DroppedItem {
    // The strings are copied out of the DRAGINFO while DM_DROP is handled, so checks made after
    // play() never touch memory the drag may have released.
    HWND hwndItem;
    ULONG ulItemID;
    std::string type, rmf, container, source;
    bool operator==(const DroppedItem&) const = default;
};
// The drop point is kept twice: pt comes from mp2 of DM_DROP, xDrop and yDrop from the DRAGINFO. A
// test can then check that both agree.
struct Dropped {
    HWND at;
    HWND hwndSource;
    USHORT cditem;
    POINTL pt;
    SHORT xDrop, yDrop;
    std::vector<DroppedItem> items;
};
std::vector<Dropped>& drops() {
    static std::vector<Dropped> d;
    return d;
}

// Answers DM_DRAGOVER from answers(), with the verdict in the low word and DO_COPY in the high
// word, and copies out the whole DRAGINFO on DM_DROP. Other messages go to WinDefWindowProc and
// not to the procedure it replaced, so a subclassed window loses the behaviour of its own class.
MRESULT TargetProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case DM_DRAGOVER:
    case DM_DRAGLEAVE:
    case DM_DROP: {
        // Zero is logged in place of mp1, which holds a DRAGINFO pointer here. No test could
        // predict that address in its expected list.
        log().push_back({hwnd, msg, 0});
        auto* info = static_cast<PDRAGINFO>(PVOIDFROMMP(mp1));
        if (msg == DM_DRAGOVER) {
            return MRFROM2SHORT(answers()[hwnd], DO_COPY);
        }
        if (msg == DM_DROP) {
            // mp2 packs x in the low word and y in the high word. The casts to SHORT restore the
            // sign, so a packed 0xFFFF reads as -1 and not as 65535.
            Dropped d{
                hwnd,
                info->hwndSource,
                info->cditem,
                {static_cast<SHORT>(SHORT1FROMMP(mp2)), static_cast<SHORT>(SHORT2FROMMP(mp2))},
                info->xDrop,
                info->yDrop,
                {}};
            for (ULONG i = 0; i < DrgQueryDragitemCount(info); ++i) {
                const PDRAGITEM it = DrgQueryDragitemPtr(info, i);
                d.items.push_back({it->hwndItem, it->ulItemID, text(it->hstrType),
                                   text(it->hstrRMF), text(it->hstrContainerName),
                                   text(it->hstrSourceName)});
            }
            drops().push_back(d);
        }
        return nullptr;
    }
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// Two targets at different levels: a is a child of the dialog, while b stands directly on the
// desktop. That is why TearDown destroys b by itself, whereas a goes with dlg.
class ForeignDragTest : public LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        answers().clear();
        drops().clear();
        dlg =
            WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kDialog, nullptr);
        ASSERT_NE(dlg, NULLHANDLE);
        a = WinCreateWindow(dlg, WC_STATIC, "", WS_VISIBLE, 0, 0, 50, 50, dlg, HWND_TOP, 30,
                            nullptr, nullptr);
        b = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "", WS_VISIBLE, 0, 0, 50, 50, HWND_DESKTOP,
                            HWND_TOP, 31, nullptr, nullptr);
        ASSERT_NE(a, NULLHANDLE);
        ASSERT_NE(b, NULLHANDLE);
        WinSubclassWindow(a, TargetProc);
        WinSubclassWindow(b, TargetProc);
        // Cleared last, since loading the dialog has already logged its WM_INITDLG.
        log().clear();
    }
    void TearDown() override {
        WinDestroyWindow(b);
        WinDestroyWindow(dlg);
        LayerTest::TearDown();
    }
    // Plays the script in a dialog loop of its own, and ends it afterwards.
    void play() {
        // The loop belongs to a separate dialog, so a test can disable dlg or inspect its messages
        // while the script runs. Queue the whole script before calling play(), because the step
        // that ends the loop is appended behind it.
        const HWND loop =
            WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kOther, nullptr);
        driver.then([loop] {
            WinDismissDlg(loop, 1);
            WinPostMsg(loop, WM_USER + 9, MPVOID, MPVOID); // the loop sees it at once
        });
        WinProcessDlg(loop);
        WinDestroyWindow(loop);
    }
    // The loop dialog of play() writes to the same log, so the sequence checks need only the three
    // drag messages picked out, in their original order.
    std::vector<Logged> dragLog() const {
        std::vector<Logged> out;
        for (const Logged& l : log()) {
            if (l.msg == DM_DRAGOVER || l.msg == DM_DRAGLEAVE || l.msg == DM_DROP) {
                out.push_back(l);
            }
        }
        return out;
    }

    HWND dlg = NULLHANDLE;
    HWND a = NULLHANDLE;
    HWND b = NULLHANDLE;
};

// Handles exist only at run time, so expected names a window by letter: 'a' is the first target
// and any other letter is the second. Only answerB varies, as the first target accepts in each
// case. The taken flag is the driver's state after the last step of the script.
struct SequenceCase {
    const char* name;
    USHORT answerB;
    std::function<void(pm::testing::Driver&, HWND ta, HWND tb)> script;
    std::vector<std::pair<char, ULONG>> expected;
    bool taken;
};

TEST_F(ForeignDragTest, TargetsGetTheMessagesOfADragOfTheirOwnProgram) {
    const std::vector<std::string> file = {"/usr/bin/editor"};
    const std::vector<SequenceCase> cases = {
        {"moved within one window and dropped; the same place is asked once",
         DOR_DROP,
         [&](auto& d, HWND ta, HWND) {
             // Four steps give three messages: (5,5) is asked, its repeat is not, (6,7) is asked,
             // and the drop at (6,7) relies on the answer just given there.
             d.dragFilesOver(ta, {5, 5}, file)
                 .dragFilesOver(ta, {5, 5}, file)
                 .dragFilesOver(ta, {6, 7}, file)
                 .dropFiles(ta, {6, 7}, file);
         },
         {{'a', DM_DRAGOVER}, {'a', DM_DRAGOVER}, {'a', DM_DROP}},
         true},
        {"onto another window",
         DOR_DROP,
         [&](auto& d, HWND ta, HWND tb) {
             // The drop lands on a window the drag had not visited, so that window is asked first
             // and then gets DM_DROP. The window left behind hears DM_DRAGLEAVE before the new one
             // is asked.
             d.dragFilesOver(ta, {5, 5}, file).dropFiles(tb, {2, 2}, file);
         },
         {{'a', DM_DRAGOVER}, {'a', DM_DRAGLEAVE}, {'b', DM_DRAGOVER}, {'b', DM_DROP}},
         true},
        {"out of the program's windows and given up",
         DOR_DROP,
         [&](auto& d, HWND ta, HWND) {
             // NULLHANDLE stands for a place outside the program's windows. Coming back counts as
             // a new entry, so the window is asked again, and giving up sends it a second
             // DM_DRAGLEAVE.
             d.dragFilesOver(ta, {5, 5}, file)
                 .dragFilesOver(NULLHANDLE, {0, 0}, file)
                 .dragFilesOver(ta, {4, 4}, file)
                 .dragFilesAway();
         },
         {{'a', DM_DRAGOVER}, {'a', DM_DRAGLEAVE}, {'a', DM_DRAGOVER}, {'a', DM_DRAGLEAVE}},
         false},
        {"dropped on a window that refuses",
         DOR_NODROP,
         [&](auto& d, HWND, HWND tb) {
             // After a refusal the drag ends with DM_DRAGLEAVE in place of DM_DROP, so the target
             // can still undo whatever it did when asked.
             d.dropFiles(tb, {2, 2}, file);
         },
         {{'b', DM_DRAGOVER}, {'b', DM_DRAGLEAVE}},
         false},
        {"another drag follows a drop",
         DOR_DROP,
         [&](auto& d, HWND ta, HWND) {
             // Both drops use the point (1,1), yet the window is asked twice. The rule that one
             // place is asked once holds within a single drag and must not outlive a drop.
             d.dropFiles(ta, {1, 1}, file).dropFiles(ta, {1, 1}, file);
         },
         {{'a', DM_DRAGOVER}, {'a', DM_DROP}, {'a', DM_DRAGOVER}, {'a', DM_DROP}},
         true},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the log is emptied and both answers are set again for
        // each of them.
        log().clear();
        answers()[a] = DOR_DROP;
        answers()[b] = c.answerB;
        c.script(driver, a, b);
        play();
        std::vector<Logged> want;
        for (const auto& [who, msg] : c.expected) {
            want.push_back({who == 'a' ? a : b, msg, 0});
        }
        EXPECT_EQ(dragLog(), want);
        EXPECT_EQ(driver.fileDrag().dropTaken, c.taken);
    }
}

TEST_F(ForeignDragTest, ADropNamesEachFileByItsFolderAndNameAndNoSourceWindow) {
    answers()[a] = DOR_DROP;
    // The drag enters at (3,4) and drops at (12,34), so the coordinates expected below can come
    // only from the drop. Each path is split at its last slash, which stays with the folder. A
    // trailing slash is ignored first, so "/srv/bin/" becomes "/srv/" and "bin".
    driver.dragFilesOver(a, {3, 4}, {"/opt/my tools/Prog.EXE", "/srv/bin/", "/run.sh"})
        .dropFiles(a, {12, 34}, {"/opt/my tools/Prog.EXE", "/srv/bin/", "/run.sh"});
    play();
    ASSERT_EQ(drops().size(), 1u);
    const Dropped& d = drops()[0];
    EXPECT_EQ(d.at, a);
    EXPECT_EQ(d.hwndSource, NULLHANDLE);
    EXPECT_EQ(d.cditem, 3);
    EXPECT_EQ(d.pt.x, 12);
    EXPECT_EQ(d.pt.y, 34);
    EXPECT_EQ(d.xDrop, 12);
    EXPECT_EQ(d.yDrop, 34);
    const std::string type = "DRT_UNKNOWN", rmf = "<DRM_OS2FILE,DRF_UNKNOWN>";
    EXPECT_EQ(d.items, (std::vector<DroppedItem>{
                           {NULLHANDLE, 0, type, rmf, "/opt/my tools/", "Prog.EXE"},
                           {NULLHANDLE, 0, type, rmf, "/srv/", "bin"},
                           {NULLHANDLE, 0, type, rmf, "/", "run.sh"},
                       }));
    EXPECT_EQ(SHORT1FROMMR(driver.fileDrag().reply), DOR_DROP);
}

TEST_F(ForeignDragTest, UrisOfThisMachinesFilesAreFilesWhateverTheirSpelling) {
    answers()[a] = DOR_DROP;
    const std::string host = QSysInfo::machineHostName().toStdString();
    // An empty host, localhost and the machine's own name all count as local. Percent escapes
    // become raw bytes: %C3%A9 yields two bytes, and a lone %E9, which is not valid UTF-8, must
    // survive as one. The literal is split after \xA9 because the hex escape would otherwise
    // swallow the following "d".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"file:///home/ann/My%20Prog.exe", "My Prog.exe"},
        {"file://localhost/home/ann/edit.cmd", "edit.cmd"},
        {"file://" + host + "/home/ann/run", "run"},
        {"file:///home/ann/%C3%A9dit.bat", "\xC3\xA9"
                                           "dit.bat"},
        // A name in an older encoding: its bytes as they are on the disk.
        {"file:///home/ann/caf%E9.exe", "caf\xE9.exe"},
        {"file:///home/ann/%FF%FE", "\xFF\xFE"},
    };
    for (const auto& [uri, name] : cases) {
        // Each URI is a drop of its own, so drops()[i] belongs to cases[i]. The size check after
        // play() guards that indexing.
        driver.dropUris(a, {1, 1}, {uri});
    }
    play();
    ASSERT_EQ(drops().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        ASSERT_EQ(drops()[i].items.size(), 1u);
        EXPECT_EQ(drops()[i].items[0].container, "/home/ann/");
        EXPECT_EQ(drops()[i].items[0].source, cases[i].second);
    }
}

TEST_F(ForeignDragTest, ADragOfAnythingButLocalFilesReachesNoWindow) {
    answers()[a] = DOR_DROP;
    // One remote item spoils a whole drag, as the third case shows with a local file beside an
    // sftp address. A path without a scheme and an empty list are refused too.
    const std::vector<std::vector<std::string>> cases = {
        {"https://example.org/setup.exe"},
        {"file://fileserver/share/setup.exe"},
        {"file:///usr/bin/editor", "sftp://host/usr/bin/editor"},
        {"mailto:ann@example.org"},
        {"relative/path.exe"},
        {},
    };
    for (const auto& uris : cases) {
        // The window itself would answer DOR_DROP, so the DOR_NODROP seen here must come from the
        // layer. The checks run as script steps because each reply has to be read before the next
        // case replaces it.
        driver.dragUrisOver(a, {5, 5}, uris)
            .then([&] { EXPECT_EQ(SHORT1FROMMR(driver.fileDrag().reply), DOR_NODROP); })
            .dropUris(a, {5, 5}, uris)
            .then([&] { EXPECT_FALSE(driver.fileDrag().dropTaken); });
    }
    play();
    EXPECT_TRUE(dragLog().empty());
    EXPECT_TRUE(drops().empty());
}

TEST_F(ForeignDragTest, AWindowThatTakesNoInputIsNotAsked) {
    answers()[a] = DOR_DROP;
    // Only the parent is disabled. The target's own state is untouched, so this checks that a
    // disabled ancestor is enough to keep a drag away.
    WinEnableWindow(dlg, FALSE);
    driver.dropFiles(a, {5, 5}, {"/usr/bin/editor"}).then([&] {
        EXPECT_FALSE(driver.fileDrag().dropTaken);
        WinEnableWindow(dlg, TRUE);
    });
    play();
    EXPECT_TRUE(dragLog().empty());
}

TEST_F(ForeignDragTest, TheDropArrivesAsInputAfterWhatTheAnswerPosted) {
    answers()[a] = DOR_DROP;
    // A captureless lambda, since a window procedure is a plain function pointer. It posts to the
    // parent dialog and then hands over to TargetProc, so the answer and the logging stay the
    // same.
    WinSubclassWindow(a, [](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
        if (msg == DM_DRAGOVER) {
            WinPostMsg(WinQueryWindow(hwnd, QW_PARENT), WM_USER + 1, MPVOID, MPVOID);
        }
        return TargetProc(hwnd, msg, mp1, mp2);
    });
    driver.dropFiles(a, {5, 5}, {"/usr/bin/editor"});
    play();
    // The dialog and the target write to one log, so their relative order can be checked. A drop
    // delivered straight after the answer would put DM_DROP ahead of WM_USER + 1.
    std::vector<Logged> seen;
    for (const Logged& l : log()) {
        if (l.msg == WM_USER + 1 || l.msg == DM_DRAGOVER || l.msg == DM_DROP) {
            seen.push_back(l);
        }
    }
    EXPECT_EQ(seen,
              (std::vector<Logged>{{a, DM_DRAGOVER, 0}, {dlg, WM_USER + 1, 0}, {a, DM_DROP, 0}}));
}

// A target may free the DRAGINFO of a drop itself, as it would one it was
// given by another program, and its next DRAGINFO may take the same memory.
TEST_F(ForeignDragTest, ADraginfoTheTargetFreedAndTookAgainStaysItsOwn) {
    // Static because the captureless procedure below has to reach it.
    static PDRAGINFO mine = nullptr;
    WinSubclassWindow(a, [](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
        if (msg == DM_DROP) {
            // Freeing first and then allocating for three items, the same count as the files
            // dropped, makes it likely that the new block gets the old address.
            DrgFreeDraginfo(static_cast<PDRAGINFO>(PVOIDFROMMP(mp1)));
            mine = DrgAllocDraginfo(3);
            return nullptr;
        }
        return TargetProc(hwnd, msg, mp1, mp2);
    });
    answers()[a] = DOR_DROP;
    // The second drag gives the layer occasion to clean up after the first one. If it released the
    // old DRAGINFO by its address alone, it would hit the block the target now owns.
    driver.dropFiles(a, {1, 1}, {"/usr/bin/a", "/usr/bin/b", "/usr/bin/c"})
        .dragFilesOver(a, {1, 1}, {"/usr/bin/editor"})
        .dragFilesAway();
    play();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(DrgQueryDragitemCount(mine), 3u) << "the next drag freed the target's DRAGINFO";
    // A successful free shows that the block was still allocated and belonged to the target.
    EXPECT_TRUE(DrgFreeDraginfo(mine));
}

} // namespace
