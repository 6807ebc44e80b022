// Loading and saving the event list files "STARTUP.DAT" and "SHUTDOWN.DAT":
// bare sequences of 308-byte records in list order, no header.
#include "events/event_data.h"
#include "events/event_record.h"
#include "events/messages.h"

#include "pm/dos.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

PCSZ EventFileName(void) {
    return EventMode == EVENTMODE_STARTUP ? "STARTUP.DAT" : "SHUTDOWN.DAT";
}

namespace {

// A list holds ten records; one more is read to tell that a file has more.
constexpr std::size_t READ_LIMIT = (MAX_EVENTS + 1) * EVENT_RECORD_SIZE;

// A short final record leaves its bytes over the start of the working record,
// the rest keeping the record read before it.
void OverlayPartialRecord(const BYTE* partial, std::size_t got) {
    BYTE image[EVENT_RECORD_SIZE];
    EncodeEventRecord(CurEventData, image, TitleBreaks::Keep);
    std::copy(partial, partial + got, image);
    DecodeEventRecord(image, CurEventData, TitleBreaks::Keep);
}

bool TitleTaken(PCSZ title, int except) {
    for (int slot = 0; slot < MAX_EVENTS; ++slot) {
        if (slot != except && EventData[slot] != nullptr &&
            std::strncmp(EventData[slot]->Description, title, sizeof(EVENTDATA::Description)) ==
                0) {
            return true;
        }
    }
    return false;
}

// The title with ":n" after it, cut where needed so that it fits its field;
// a cut never splits a CR LF pair or a UTF-8 character.
std::string NumberedTitle(const std::string& title, int n) {
    const std::string suffix = ":" + std::to_string(n);
    std::size_t keep = std::min(title.size(), sizeof(EVENTDATA::Description) - 1 - suffix.size());
    while (keep > 0 && keep < title.size() &&
           ((static_cast<unsigned char>(title[keep]) & 0xC0) == 0x80 ||
            (title[keep - 1] == '\r' && title[keep] == '\n'))) {
        --keep;
    }
    return title.substr(0, keep) + suffix;
}

// Every event is found by its title, so two records with one title would
// run the first twice and the second never, and could not be saved. Each
// later one gets the first free number, one no record of the list has.
void MakeTitlesUnique() {
    TitlesMadeUnique.clear();
    for (int slot = 1; slot < TotalEvents; ++slot) {
        PEVENTDATA event = EventData[slot];
        bool earlier = false;
        for (int before = 0; before < slot && !earlier; ++before) {
            earlier = std::strncmp(EventData[before]->Description, event->Description,
                                   sizeof event->Description) == 0;
        }
        if (!earlier) {
            continue;
        }
        const std::string title(event->Description);
        std::string unique;
        for (int n = 2;; ++n) {
            unique = NumberedTitle(title, n);
            if (!TitleTaken(unique.c_str(), slot)) {
                break;
            }
        }
        std::memcpy(event->Description, unique.c_str(), unique.size() + 1);
        TitlesMadeUnique.push_back(unique);
    }
}

} // namespace

BOOL InitEventData(HWND hWnd) {
    FreeEventTable();
    TotalEvents = 0;
    TitlesMadeUnique.clear();

    PCSZ fileName = EventFileName();
    std::vector<BYTE> content;
    const pm::dos::ReadResult result =
        pm::dos::readRegularFile(fileName, READ_LIMIT, content, ListStamp);
    ListStampFile = fileName;
    if (result == pm::dos::ReadResult::NotRegular) {
        ShowErrorMessage(hWnd, MSG_NOT_REGULAR, fileName);
        return FALSE;
    }
    if (result == pm::dos::ReadResult::Missing || result == pm::dos::ReadResult::CannotOpen) {
        return FALSE;
    }

    bool readError = result == pm::dos::ReadResult::Failed;
    std::size_t at = 0;
    for (USHORT slot = 0; at < content.size(); ++slot, at += EVENT_RECORD_SIZE) {
        const std::size_t got = std::min(content.size() - at, EVENT_RECORD_SIZE);
        if (got < EVENT_RECORD_SIZE) {
            if (result != pm::dos::ReadResult::Failed) {
                OverlayPartialRecord(content.data() + at, got);
            }
            readError = true;
            break;
        }
        // The table has ten slots; a longer file is loaded as far as it fits
        // and reported, so the user learns that the rest was not taken.
        if (slot == MAX_EVENTS) {
            readError = true;
            break;
        }
        PEVENTDATA event = new (std::nothrow) EVENTDATA{};
        if (event == nullptr) {
            readError = true;
            break;
        }
        DecodeEventRecord(content.data() + at, CurEventData, TitleBreaks::Translate);
        // A delay beyond what the editor offers is a damaged record; read as
        // the longest delay, it still ends.
        CurEventData.Delay = std::min(CurEventData.Delay, MAX_EVENT_DELAY);
        *event = CurEventData;
        EventData[slot] = event;
        ++TotalEvents;
    }
    MakeTitlesUnique();

    if (readError) {
        ShowErrorMessage(hWnd, MSG_CANT_READ, fileName);
    }
    return TotalEvents > 0 ? TRUE : FALSE;
}

BOOL SaveEvents(HWND hWnd, const NextTitleFn& nextTitle) {
    PCSZ fileName = EventFileName();
    PCSZ title = nextTitle ? nextTitle() : nullptr;

    // The records are encoded into a copy, so the table keeps its titles as
    // they are shown; the file is replaced only once all of it is written.
    std::vector<BYTE> content;
    for (SHORT step = 0; step < TotalEvents && title != nullptr; ++step) {
        // A title the table does not hold has no event to write; it is
        // passed over rather than taken for some other slot.
        SHORT id = DescriptionExists(title);
        if (id >= 0) {
            std::size_t at = content.size();
            content.resize(at + EVENT_RECORD_SIZE);
            EncodeEventRecord(*EventData[id], content.data() + at, TitleBreaks::Translate);
        }
        title = nextTitle();
    }

    // Another program (a second editor, say) may have written the file since
    // it was loaded; replacing it unasked would undo that silently.
    if (ListStampFile != nullptr && std::strcmp(ListStampFile, fileName) == 0 &&
        !MayOverwrite(hWnd, fileName, ListStamp, READ_LIMIT)) {
        return FALSE;
    }
    switch (pm::dos::replaceFileAtomically(fileName, content.data(), content.size())) {
    case pm::dos::ReplaceResult::Replaced:
        break;
    case pm::dos::ReplaceResult::CreateFailed:
        ShowErrorMessage(hWnd, MSG_CANT_OPEN, fileName);
        return FALSE;
    case pm::dos::ReplaceResult::WriteFailed:
        ShowErrorMessage(hWnd, MSG_CANT_WRITE, fileName);
        return FALSE;
    case pm::dos::ReplaceResult::NotRegular:
        ShowErrorMessage(hWnd, MSG_NOT_REGULAR, fileName);
        return FALSE;
    }
    ListStampFile = fileName;
    ListStamp = pm::dos::stampOf(fileName, READ_LIMIT);
    return TRUE;
}
