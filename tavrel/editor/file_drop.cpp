// A file dragged in from another program (a file manager, the desktop) and
// dropped on the list becomes a new event: a program file by its path, a
// desktop launcher by the program it starts. Only one file at a time, and
// only while the list has room; anything else is refused while it is still
// dragged over the list, so the pointer shows that it cannot be dropped. A
// launcher, and a file without an extension that may not be executed, are
// refused once dropped instead, with the reason told.
#include "common/program_texts.h"
#include "dialogs/event_item_dialog.h"
#include "editor/editor_drag.h"
#include "editor/editor_records.h"
#include "editor/editor_state.h"
#include "editor/title_editing.h"
#include "events/desktop_launcher.h"
#include "events/event_data.h"
#include "pm/dos.h"
#include "pm/drag.h"
#include "resources/tavrel_ids.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t MAX_PATH_CHARS = sizeof(EVENTDATA::PathAndFile) - 1;

// Reads a name of the item into a 255-byte buffer; FALSE when there is none
// or it does not fit whole.
BOOL ReadName(HSTR hstr, CHAR* Buffer) {
    const ULONG Length = DrgQueryStrName(hstr, 255, Buffer);
    return Length > 0 && DrgQueryStrNameLen(hstr) == Length;
}

BOOL ListHasRoom() {
    return TotalEvents < static_cast<SHORT>(MAX_EVENTS) && GetNextEventID() != EVENT_TABLE_FULL;
}

enum class Entry { None, File, Folder };

// What the path names. A path that names nothing is no folder: a program
// that is missing still becomes an event, marked as such.
Entry EntryAt(const std::string& Path) {
    FILEFINDBUF3 Found{};
    ULONG Count = 1;
    HDIR Dir = HDIR_CREATE;
    if (DosFindFirst(Path.c_str(), &Dir, FILE_DIRECTORY, &Found, sizeof Found, &Count,
                     FIL_STANDARD) != NO_ERROR) {
        return Entry::None;
    }
    DosFindClose(Dir);
    return (Found.attrFile & FILE_DIRECTORY) != 0 ? Entry::Folder : Entry::File;
}

// A program by its name (an extension of a program file, or none as this
// system's programs have), or any file the user may execute (a script). A
// folder is neither, whatever its name.
BOOL IsProgramFile(const std::string& Path) {
    return (ValidProgramName(source_fn) || pm::dos::isExecutableFile(Path)) &&
           EntryAt(Path) != Entry::Folder;
}

// A file without a program extension is a program only when the user may
// execute it: a text named LICENSE is none. Such a file passes the drag-over
// on its name alone, so that its refusal can be explained once it is
// dropped; FALSE, with the reason in DropRefusal, for such a file.
BOOL MayRunAsProgram(const std::string& Path) {
    if (HasProgramExtension(source_fn) || EntryAt(Path) != Entry::File ||
        pm::dos::isExecutableFile(Path)) {
        return TRUE;
    }
    const std::string Why = std::string("The file ") + source_fn +
                            " has no program extension (EXE, COM, CMD or BAT) and is not "
                            "executable.\n" +
                            ProgramText(IDS_NOTHING_ADDED);
    std::snprintf(DropRefusal, sizeof DropRefusal, "%s", Why.c_str());
    return FALSE;
}

std::string DroppedPath() {
    return std::string(source_dir) + source_fn;
}

void EndConversation(PDRAGITEM pItem, ULONG Result) {
    DrgSendTransferMsg(pItem->hwndItem, DM_ENDCONVERSATION, MPFROMLONG(pItem->ulItemID),
                       MPFROMLONG(Result));
}

// Refuses the drop with the reason in DropRefusal, told once the drop is
// over, so that the program the file came from is not kept waiting for the
// answer.
void RefuseWithReason(HWND hWnd, PDRAGITEM pItem) {
    CurEventData = EVENTDATA{};
    EndConversation(pItem, DMFL_TARGETFAIL);
    WinPostMsg(hWnd, WM_TELLDROPREFUSAL, MPVOID, MPVOID);
}

// "Program", or "Program:1", "Program:2" ... the first that no event has.
void NewProgramTitle(CHAR* Title, std::size_t Size) {
    std::snprintf(Title, Size, "Program");
    for (int n = 1; DescriptionExists(Title) >= 0; ++n) {
        std::snprintf(Title, Size, "Program:%d", n);
    }
}

// CurEventData from a program file dropped as it is.
void ProgramEvent(PCSZ Path) {
    // The check types the program when it can; a file it cannot type still
    // becomes an event, with the session fields it leaves unset at 0.
    ValidateFile(Path);
    std::snprintf(CurEventData.PathAndFile, sizeof CurEventData.PathAndFile, "%s", Path);
    DefaultWorkDir(Path, CurEventData.WorkDir, sizeof CurEventData.WorkDir);
    NewProgramTitle(CurEventData.Description, sizeof CurEventData.Description);
}

// CurEventData naming the launcher itself as its program, read at each
// start: for a launcher whose command line does not fit the event's fields.
BOOL LauncherItselfEvent(PCSZ Path) {
    LAUNCHERSTART Start;
    if (std::strlen(Path) > MAX_PATH_CHARS || !ReadLauncherStart(Path, &Start, nullptr) ||
        ValidateFile(Path) != 0) {
        CurEventData = EVENTDATA{};
        return FALSE;
    }
    if (!Start.Name.empty() && Start.Name.size() < sizeof CurEventData.Description &&
        DescriptionExists(Start.Name.c_str()) < 0) {
        std::snprintf(CurEventData.Description, sizeof CurEventData.Description, "%s",
                      Start.Name.c_str());
    } else {
        NewProgramTitle(CurEventData.Description, sizeof CurEventData.Description);
    }
    return TRUE;
}

// CurEventData from the program a launcher starts; FALSE (and the reason in
// DropRefusal) when the launcher cannot be an event.
BOOL LauncherEvent(PCSZ Path) {
    LAUNCHERDATA Launcher{};
    std::string Why;
    if (!ReadDesktopLauncher(Path, &Launcher, &Why)) {
        if (LauncherItselfEvent(Path)) {
            return TRUE;
        }
        std::snprintf(DropRefusal, sizeof DropRefusal, "%s\n%s", Why.c_str(),
                      ProgramText(IDS_NOTHING_ADDED).c_str());
        return FALSE;
    }
    ValidateFile(Launcher.PathAndFile);
    CurEventData.ProgCat = LauncherProgCat(Launcher, CurEventData.ProgCat);
    std::memcpy(CurEventData.PathAndFile, Launcher.PathAndFile, sizeof Launcher.PathAndFile);
    std::memcpy(CurEventData.Parms, Launcher.Parms, sizeof Launcher.Parms);
    std::memcpy(CurEventData.WorkDir, Launcher.WorkDir, sizeof Launcher.WorkDir);
    if (Launcher.Name[0] != '\0' && DescriptionExists(Launcher.Name) < 0) {
        std::memcpy(CurEventData.Description, Launcher.Name, sizeof Launcher.Name);
    } else {
        NewProgramTitle(CurEventData.Description, sizeof CurEventData.Description);
    }
    return TRUE;
}

} // namespace

BOOL OutsideDropFits(PDRAGINFO pInfo) {
    if (DrgQueryDragitemCount(pInfo) != 1) {
        return FALSE;
    }
    const PDRAGITEM pItem = DrgQueryDragitemPtr(pInfo, 0);
    if (!pItem || !ReadName(pItem->hstrContainerName, source_dir) ||
        !ReadName(pItem->hstrSourceName, source_fn) || !ListHasRoom()) {
        return FALSE;
    }
    if (IsDesktopLauncher(source_fn)) {
        return TRUE; // read when it is dropped, and explained if refused
    }
    const std::string Path = DroppedPath();
    return Path.size() <= MAX_PATH_CHARS && IsProgramFile(Path);
}

void DropOutsideFile(HWND hWnd, PDRAGINFO pInfo, PUSERRECORD pAfter) {
    const PDRAGITEM pItem = DrgQueryDragitemPtr(pInfo, 0);
    if (!pItem) {
        return;
    }
    if (!OutsideDropFits(pInfo)) {
        EndConversation(pItem, DMFL_TARGETFAIL);
        return;
    }
    CurEventData = EVENTDATA{};
    const std::string Path = DroppedPath();
    if (IsDesktopLauncher(source_fn)) {
        if (!LauncherEvent(Path.c_str())) {
            RefuseWithReason(hWnd, pItem);
            return;
        }
    } else if (!MayRunAsProgram(Path)) {
        RefuseWithReason(hWnd, pItem);
        return;
    } else {
        // Folder and name together fit the path field: the drag-over said so.
        std::snprintf(buffer, sizeof buffer, "%s", Path.c_str());
        ProgramEvent(buffer);
    }
    CurEventData.ItemStart = ITEMSTART_WAIT;
    CurEventData.Delay = 0;
    CurEventData.StartDelay = 0;
    CurEventData.EnabledEvent = 0;

    AddEventToList();
    if (CurEventID >= MAX_EVENTS || !EventData[CurEventID]) {
        CurEventData = EVENTDATA{};
        EndConversation(pItem, DMFL_TARGETFAIL);
        return;
    }
    AddRecord = ShowNewEvent(EditorList(hWnd), CurEventID, pAfter);
    CurEventData = EVENTDATA{};
    if (!AddRecord) {
        EndConversation(pItem, DMFL_TARGETFAIL);
        return;
    }
    EndConversation(pItem, DMFL_TARGETSUCCESSFUL);
    // The user names the new event at once.
    WinPostMsg(hWnd, WM_OPENTITLEEDIT, MPVOID, MPVOID);
}
