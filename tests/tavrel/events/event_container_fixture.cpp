/*
 * Builds a working list window for the container tests and takes it down again. SetUp prepares
 * clean global state, a temporary working directory, a message queue and the icons; Load then
 * fills the global event table, and OpenAndFill creates the dialog and has the container filled
 * from that table, so Load comes first. ShownTitles reads the result as displayed, while Record
 * hands out the container's own records.
 */
#include "event_container_fixture.h"
#include "shell/app_state.h"

#include "resources/resources.h"
#include "resources/tavrel_ids.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace editor_test {

namespace {

// The owner answers as the editor does: room for a title in its slot.
MRESULT ListOwner(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // The container asks this before it stores an edited title. Capping cbText at the slot's 50
    // bytes limits the text to 49 characters and its zero, and TRUE lets the copy go ahead into
    // the existing slot.
    if (msg == WM_CONTROL && SHORT2FROMMP(mp1) == CN_REALLOCPSZ) {
        auto* edit = static_cast<PCNREDITDATA>(mp2);
        edit->cbText = std::min<ULONG>(edit->cbText, sizeof(EVENTDATA::Description));
        return MRFROMLONG(TRUE);
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

const pm::ResourceSet& Resources() {
    static const pm::ResourceSet set = [] {
        // The two list dialogs are added to a copy, so the program's own resource set stays
        // unchanged. They differ in CCS_READONLY alone.
        pm::ResourceSet s = tavrel::resources();
        auto list = [](ULONG id, ULONG style) {
            return pm::DlgTemplate{{
                {WC_FRAME,
                 "List",
                 WS_VISIBLE | FS_DLGBORDER,
                 static_cast<USHORT>(id),
                 65,
                 84,
                 356,
                 131,
                 {},
                 FCF_TITLEBAR | FCF_SYSMENU},
                {WC_CONTAINER, "", WS_VISIBLE | WS_GROUP | WS_TABSTOP | style,
                 static_cast<USHORT>(ID_EVENT_CONTAINER), 8, 7, 285, 108},
            }};
        };
        s.dialogs[kListDialog] = list(kListDialog, CCS_SINGLESEL);
        s.dialogs[kReadOnlyListDialog] = list(kReadOnlyListDialog, CCS_SINGLESEL | CCS_READONLY);
        return s;
    }();
    return set;
}

} // namespace

void EventContainerTest::SetUp() {
    ResetAppState();
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrel-list-XXXXXX");
    // mkdtemp writes the final name over the X characters, so it needs a writable, zero-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    dir_ = name.data();
    std::filesystem::current_path(dir_);
    program_ = (dir_ / "tool.exe").string();
    std::ofstream(program_) << "MZ";
    // Being static, the module is registered once and stays for the later tests in the process. It
    // must exist before the icons are loaded.
    static pm::ResourceModule module(Resources());
    hab = WinInitialize(0);
    hmq = WinCreateMsgQueue(hab, 0);
    LoadIconPointers();
}

void EventContainerTest::TearDown() {
    // A test may have destroyed the dialog itself and set dlg to null. The window goes before its
    // queue, and the working directory is left before it is deleted.
    if (dlg) {
        WinDestroyWindow(dlg);
    }
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    ResetAppState();
}

void EventContainerTest::Load(const std::vector<EventSpec>& events) {
    for (std::size_t i = 0; i < events.size(); ++i) {
        // The braces zero the event, so copying at most size minus one bytes always leaves a
        // terminator. The slot's former event is deleted; slots past the new ones are left alone.
        auto* e = new EVENTDATA{};
        std::strncpy(e->Description, events[i].title, sizeof e->Description - 1);
        std::strncpy(e->PathAndFile, events[i].path, sizeof e->PathAndFile - 1);
        e->ProgCat = events[i].category;
        e->ItemStart = events[i].itemStart;
        e->EnabledEvent = events[i].disabled;
        delete EventData[i];
        EventData[i] = e;
    }
    TotalEvents = static_cast<SHORT>(events.size());
}

void EventContainerTest::OpenAndFill(ULONG dialog) {
    dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, ListOwner, NULLHANDLE, dialog, nullptr);
    ASSERT_NE(dlg, NULLHANDLE);
    cnr = WinWindowFromID(dlg, ID_EVENT_CONTAINER);
    ASSERT_NE(cnr, NULLHANDLE);
    InitEventContainer(dlg);
}

std::vector<std::string> EventContainerTest::ShownTitles() {
    std::vector<std::string> out;
    for (const auto& row : pm::testing::shownContainer(cnr).rows) {
        // Cell 1 is the title column. When the columns could not be created a row has no such cell
        // and yields an empty string.
        out.push_back(row.cells.size() > 1 ? row.cells[1].text : "");
    }
    return out;
}

PUSERRECORD EventContainerTest::Record(std::size_t n) {
    auto rec = static_cast<PRECORDCORE>(PVOIDFROMMR(
        WinSendMsg(cnr, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
    // Yields null when the list has n records or fewer. The cast at the end relies on RecordCore
    // being at the start of USERRECORD.
    for (std::size_t i = 0; i < n && rec; ++i) {
        rec = static_cast<PRECORDCORE>(PVOIDFROMMR(
            WinSendMsg(cnr, CM_QUERYRECORD, MPFROMP(rec), MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
    }
    return reinterpret_cast<PUSERRECORD>(rec);
}

} // namespace editor_test
