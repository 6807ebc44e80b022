/*
 * Gives each editor test a fresh temporary working directory, cleared event and editor globals and
 * a message queue of its own, and takes them away again. Event lists are written into that
 * directory as 308-byte records before RunEditor shows the dialog. RunEditor returns only when the
 * dialog has ended, so the helpers that look at the editor, its list and its rows are for driver
 * actions queued beforehand. What the editor saved is then read back from the files.
 */
#include "edit_dialog_fixture.h"

#include "common/app_globals.h"
#include "common/icon_pointers.h"
#include "editor/editor_state.h"
#include "pm/drag.h"
#include "resources/tavrel_ids.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace editor_test {

namespace {

void Put(Bytes& r, std::size_t at, const std::string& text) {
    std::copy(text.begin(), text.end(), r.begin() + static_cast<long>(at));
}

// Low byte first: 300, or 0x12C, is written as 2C 01 00 00.
void Put32(Bytes& r, std::size_t at, unsigned v) {
    for (int i = 0; i < 4; ++i) {
        r[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
    }
}

} // namespace

// The path has room for 99 characters at 0 and the title for 49 at 104, each ended by the zeros
// already in the record. FileTitles relies on the same 308 and 104, so they change together.
Bytes EventRecordBytes(const std::string& title, const std::string& path, unsigned delay,
                       unsigned short disabled) {
    Bytes r(308, 0);
    Put(r, 0, path);
    Put32(r, 100, 3); // a Presentation Manager program
    Put(r, 104, title);
    Put(r, 154, "-x " + title.substr(0, 20));
    r[284] = 906 & 0xFF; // waits for the previous event
    r[285] = 906 >> 8;
    Put32(r, 288, delay);
    r[306] = static_cast<unsigned char>(disabled);
    return r;
}

void EditDialogTest::SetUp() {
    ResetEventState();
    ResetEditorState();
    previous_ = std::filesystem::current_path();
    std::string pattern = std::filesystem::temp_directory_path() / "tavrel-editor-XXXXXX";
    // mkdtemp replaces the six X in place, so pattern holds the real name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    std::filesystem::current_path(dir);
    static pm::ResourceModule module(tavrel::resources());
    hAB = WinInitialize(0);
    hMQ = WinCreateMsgQueue(hAB, 0);
    LoadIconPointers();
}

void EditDialogTest::TearDown() {
    WinDestroyMsgQueue(hMQ);
    WinTerminate(hAB);
    hAB = NULLHANDLE;
    hMQ = NULLHANDLE;
    // No event loop runs here any more, so objects that Qt was asked to delete later are deleted
    // now, before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    // Gives the owner's rights back in case a test took them away, which would keep remove_all
    // from emptying the directory.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(dir, ignored);
    ResetEventState();
    ResetEditorState();
}

void EditDialogTest::WriteRecords(USHORT mode, const std::vector<Bytes>& records) {
    std::ofstream out(mode == EVENTMODE_STARTUP ? "STARTUP.DAT" : "SHUTDOWN.DAT",
                      std::ios::binary | std::ios::trunc);
    for (const Bytes& r : records) {
        out.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
    }
}

void EditDialogTest::WriteList(USHORT mode, const std::vector<std::string>& titles) {
    std::vector<Bytes> records;
    // Delays 1, 2, 3 and so on follow the order of the titles, so no two records of a list are
    // alike.
    unsigned delay = 1;
    for (const std::string& t : titles) {
        records.push_back(EventRecordBytes(t, "/no/such/program", delay++));
    }
    WriteRecords(mode, records);
}

ULONG EditDialogTest::RunEditor(USHORT mode) {
    EventMode = mode;
    return WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, EditControl, NULLHANDLE, DLG_EDIT, nullptr);
}

HWND EditDialogTest::Editor() {
    // Climbs the owners from the active modal window, so the editor is found even while a message
    // box it owns is on top.
    for (HWND w = pm::testing::Driver::activeModal(); w; w = WinQueryWindow(w, QW_OWNER)) {
        if (WinQueryWindowUShort(w, QWS_ID) == DLG_EDIT) {
            return w;
        }
    }
    return NULLHANDLE;
}

HWND EditDialogTest::List() {
    return WinWindowFromID(Editor(), ID_EVENT_CONTAINER);
}

std::vector<std::string> EditDialogTest::Shown() {
    std::vector<std::string> out;
    for (const auto& row : pm::testing::shownContainer(List()).rows) {
        out.push_back(row.cells.size() > 1 ? row.cells[1].text : "");
    }
    return out;
}

PUSERRECORD EditDialogTest::Record(std::size_t n) {
    const auto rows = pm::testing::shownContainer(List()).rows;
    // A position past the last row gives null, which callers test before they use the record.
    return n < rows.size() ? reinterpret_cast<PUSERRECORD>(rows[n].record) : nullptr;
}

std::string EditDialogTest::Selected() {
    auto rec = static_cast<PUSERRECORD>(PVOIDFROMMR(WinSendMsg(
        List(), CM_QUERYRECORDEMPHASIS, MPFROMLONG(CMA_FIRST), MPFROMSHORT(CRA_SELECTED))));
    return rec ? rec->Description : "(none)";
}

void EditDialogTest::Select(std::size_t n) {
    PUSERRECORD rec = Record(n);
    ASSERT_NE(rec, nullptr) << "no record " << n;
    WinSendMsg(List(), CM_SETRECORDEMPHASIS, MPFROMP(rec),
               MPFROM2SHORT(TRUE, CRA_SELECTED | CRA_CURSORED));
}

namespace {

RECTL RecordRect(std::size_t n, HWND hwndCnr, PUSERRECORD rec) {
    RECTL r{};
    QUERYRECORDRECT q{sizeof(q), rec ? &rec->RecordCore : nullptr, FALSE, CMA_TEXT};
    EXPECT_TRUE(LONGFROMMR(WinSendMsg(hwndCnr, CM_QUERYRECORDRECT, MPFROMP(&r), MPFROMP(&q))))
        << "no record " << n;
    return r;
}

// Kept outside the class because HearEndOfConversation, a plain window procedure, gets no pointer
// to the test.
std::vector<std::pair<ULONG, ULONG>> conversationEnds;
PFNWP editorProc = nullptr;

MRESULT HearEndOfConversation(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == DM_ENDCONVERSATION) {
        conversationEnds.emplace_back(LONGFROMMP(mp1), LONGFROMMP(mp2));
    }
    return editorProc(hwnd, msg, mp1, mp2);
}

} // namespace

// Needs an open editor and is meant for one call on each: a second would store the new procedure
// as editorProc, which would then call itself.
void EditDialogTest::HearConversationEnds() {
    conversationEnds.clear();
    editorProc = WinSubclassWindow(Editor(), HearEndOfConversation);
}

std::vector<std::pair<ULONG, ULONG>>& EditDialogTest::ConversationEnds() {
    return conversationEnds;
}

// In PM coordinates y grows upwards, so the lower half begins at yBottom. For a record from 40 to
// 60 this gives 41, and UpperHalf gives 58.
POINTL EditDialogTest::LowerHalf(std::size_t n) {
    return POINTL{5, RecordRect(n, List(), Record(n)).yBottom + 1};
}

POINTL EditDialogTest::UpperHalf(std::size_t n) {
    return POINTL{5, RecordRect(n, List(), Record(n)).yTop - 2};
}

void EditDialogTest::BeginDragOn(std::size_t n) {
    PUSERRECORD rec = Record(n);
    ASSERT_NE(rec, nullptr) << "no record " << n;
    pm::testing::postBeginDrag(List(), pm::testing::cellPoint(List(), &rec->RecordCore, 1));
}

Bytes EditDialogTest::ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> EditDialogTest::FileTitles(const std::string& name) {
    const Bytes content = ReadFile(name);
    std::vector<std::string> out;
    // An incomplete record at the end is ignored: 700 bytes yield two titles, from the records at
    // 0 and 308.
    for (std::size_t at = 0; at + 308 <= content.size(); at += 308) {
        out.emplace_back(reinterpret_cast<const char*>(content.data() + at + 104));
    }
    return out;
}

std::vector<std::string> EditDialogTest::TakeMessages() {
    std::vector<std::string> out;
    for (const auto& box : driver.messageBoxes()) {
        out.push_back(box.text);
    }
    // Cleared so that the next call returns only the messages shown since this one.
    driver.clearMessageBoxes();
    return out;
}

} // namespace editor_test
