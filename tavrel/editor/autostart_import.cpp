#include "editor/autostart_import.h"

#include "editor/editor_records.h"
#include "events/autostart_entries.h"
#include "events/autostart_hiding.h"
#include "events/event_data.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr PCSZ ImportTitle = "Import Autostart Entries";

// The entries imported since the editor opened; hidden when the list is saved.
std::vector<AUTOSTARTENTRY> PendingImports;

BOOL InList(const std::string& path) {
    for (PEVENTDATA pEvent : EventData) {
        if (pEvent && path == pEvent->PathAndFile) {
            return TRUE;
        }
    }
    return FALSE;
}

SHORT FreeSlots() {
    SHORT free = 0;
    for (PEVENTDATA pEvent : EventData) {
        free += pEvent ? 0 : 1;
    }
    const SHORT room = static_cast<SHORT>(MAX_EVENTS) - TotalEvents;
    return free < room ? free : room;
}

// The entry's name as a title no event has: cut to the field, never in the
// middle of a character, and numbered when it is taken.
void NewTitle(const std::string& name, CHAR* title, std::size_t size) {
    std::size_t n = name.size() < size - 6 ? name.size() : size - 6;
    while (n > 0 && n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) {
        --n;
    }
    const std::string base = name.substr(0, n);
    std::snprintf(title, size, "%s", base.c_str());
    for (int i = 1; DescriptionExists(title) >= 0; ++i) {
        std::snprintf(title, size, "%s:%d", base.c_str(), i);
    }
}

// The event of one entry, at the end of the list; FALSE when it cannot be one.
BOOL AppendEvent(HWND hWndCnr, const AUTOSTARTENTRY& entry) {
    CurEventData = EVENTDATA{};
    if (entry.Path.size() >= sizeof CurEventData.PathAndFile || ValidateFile(entry.Path.c_str())) {
        CurEventData = EVENTDATA{};
        return FALSE;
    }
    NewTitle(entry.Name, CurEventData.Description, sizeof CurEventData.Description);
    // The desktop starts its entries without waiting for any of them; only
    // the delay it was given holds them back.
    CurEventData.ItemStart = ITEMSTART_DELAY;
    CurEventData.Delay = entry.Delay;
    CurEventData.StartDelay = STARTDELAY_FROM_START;
    CurEventData.EnabledEvent = 0;
    AddEventToList();
    if (CurEventID >= MAX_EVENTS || !EventData[CurEventID]) {
        CurEventData = EVENTDATA{};
        return FALSE;
    }
    const PUSERRECORD pRecord = NewRecord(hWndCnr);
    if (!pRecord) {
        delete EventData[CurEventID];
        EventData[CurEventID] = nullptr;
        CurEventData = EVENTDATA{};
        return FALSE;
    }
    FillEventRecord(pRecord, EventData[CurEventID]);
    InsertRecordAfter(hWndCnr, pRecord, nullptr);
    ++TotalEvents;
    CurEventData = EVENTDATA{};
    return TRUE;
}

std::string NameList(const std::vector<AUTOSTARTENTRY>& entries) {
    std::string text;
    for (const AUTOSTARTENTRY& entry : entries) {
        text += "\n  " + entry.Name;
    }
    return text;
}

} // namespace

void ImportAutostartEntries(HWND hWnd) {
    std::vector<AUTOSTARTENTRY> fitting;
    std::vector<AUTOSTARTENTRY> left;
    SHORT room = FreeSlots();
    for (const AUTOSTARTENTRY& entry : CollectAutostartEntries()) {
        if (InList(entry.Path)) {
            continue;
        }
        const bool pathFits = entry.Path.size() < sizeof(EVENTDATA::PathAndFile);
        if (pathFits && room > 0) {
            fitting.push_back(entry);
            --room;
        } else {
            left.push_back(entry);
        }
    }
    if (fitting.empty() && left.empty()) {
        WinMessageBox(HWND_DESKTOP, hWnd,
                      "The desktop starts no autostart entries that the list does not hold.",
                      ImportTitle, 0, MB_OK | MB_INFORMATION);
        return;
    }
    const std::string notFitting =
        left.empty() ? std::string()
                     : "\n\nThese do not fit in the list of ten events:" + NameList(left);
    if (fitting.empty()) {
        const std::string text = "No autostart entry can be imported." + notFitting;
        WinMessageBox(HWND_DESKTOP, hWnd, text.c_str(), ImportTitle, 0, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const std::string question =
        "Import these autostart entries into the STARTUP list?" + NameList(fitting) +
        "\n\nOnce the list is saved, the desktop no longer starts them by itself." + notFitting;
    if (WinMessageBox(HWND_DESKTOP, hWnd, question.c_str(), ImportTitle, 0,
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) != MBID_YES) {
        return;
    }
    const HWND hWndCnr = EditorList(hWnd);
    std::vector<AUTOSTARTENTRY> failed;
    for (const AUTOSTARTENTRY& entry : fitting) {
        if (AppendEvent(hWndCnr, entry)) {
            PendingImports.push_back(entry);
        } else {
            failed.push_back(entry);
        }
    }
    RedrawRecords(hWndCnr, CMA_TEXTCHANGED);
    if (!failed.empty()) {
        const std::string text =
            "These autostart entries name a program that is not installed:" + NameList(failed);
        WinMessageBox(HWND_DESKTOP, hWnd, text.c_str(), ImportTitle, 0, MB_OK | MB_ICONEXCLAMATION);
    }
}

void HideImportedEntries(HWND hWnd) {
    std::vector<AUTOSTARTENTRY> failed;
    for (const AUTOSTARTENTRY& entry : PendingImports) {
        if (InList(entry.Path) && !HideAutostartEntry(entry)) {
            failed.push_back(entry);
        }
    }
    PendingImports.clear();
    if (!failed.empty()) {
        const std::string text =
            "These autostart entries could not be kept from starting by themselves:" +
            NameList(failed);
        WinMessageBox(HWND_DESKTOP, hWnd, text.c_str(), ImportTitle, 0, MB_OK | MB_ICONEXCLAMATION);
    }
}

void ResetImportState(void) {
    PendingImports.clear();
}
