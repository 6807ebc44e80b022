// Loading and saving the event list files "STARTUP.DAT" and "SHUTDOWN.DAT":
// bare sequences of 308-byte records in list order, no header.
#include "events/event_data.h"
#include "events/event_record.h"
#include "events/messages.h"

#include "pm/dos.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

PCSZ EventFileName(void) {
    return EventMode == EVENTMODE_STARTUP ? "STARTUP.DAT" : "SHUTDOWN.DAT";
}

namespace {

enum class ReadOutcome { Record, End, Short, Failed };

// Reads one record; on a short read `got` tells how many bytes came.
ReadOutcome ReadRecord(std::FILE* file, BYTE* record, std::size_t& got) {
    got = std::fread(record, 1, EVENT_RECORD_SIZE, file);
    if (got == EVENT_RECORD_SIZE) {
        return ReadOutcome::Record;
    }
    if (std::ferror(file)) {
        return ReadOutcome::Failed;
    }
    return got == 0 ? ReadOutcome::End : ReadOutcome::Short;
}

// A short final record leaves its bytes over the start of the working record,
// the rest keeping the record read before it.
void OverlayPartialRecord(const BYTE* partial, std::size_t got) {
    BYTE image[EVENT_RECORD_SIZE];
    EncodeEventRecord(CurEventData, image, TitleBreaks::Keep);
    std::copy(partial, partial + got, image);
    DecodeEventRecord(image, CurEventData, TitleBreaks::Keep);
}

} // namespace

BOOL InitEventData(HWND hWnd) {
    FreeEventTable();
    TotalEvents = 0;

    PCSZ fileName = EventFileName();
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        return FALSE;
    }

    bool readError = false;
    BYTE record[EVENT_RECORD_SIZE];
    std::size_t got = 0;
    for (USHORT slot = 0;; ++slot) {
        ReadOutcome outcome = ReadRecord(file, record, got);
        if (outcome == ReadOutcome::End) {
            break;
        }
        if (outcome != ReadOutcome::Record) {
            if (outcome == ReadOutcome::Short) {
                OverlayPartialRecord(record, got);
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
        DecodeEventRecord(record, CurEventData, TitleBreaks::Translate);
        *event = CurEventData;
        EventData[slot] = event;
        ++TotalEvents;
    }
    std::fclose(file);

    if (readError) {
        ShowErrorMessage(hWnd, MSG_CANT_READ, fileName);
    }
    return TotalEvents > 0 ? TRUE : FALSE;
}

BOOL SaveEvents(HWND hWnd, const NextTitleFn& nextTitle) {
    PCSZ fileName = EventFileName();
    PCSZ title = nextTitle ? nextTitle() : nullptr;
    const bool listHasEntries = title != nullptr;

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

    pm::dos::ReplaceResult result =
        pm::dos::replaceFileAtomically(fileName, content.data(), content.size());
    // A list without entries leaves an empty file and never a message, not
    // even when the file could not be made.
    if (!listHasEntries) {
        return TRUE;
    }
    if (result == pm::dos::ReplaceResult::CreateFailed) {
        ShowErrorMessage(hWnd, MSG_CANT_OPEN, fileName);
        return FALSE;
    }
    if (result == pm::dos::ReplaceResult::WriteFailed) {
        ShowErrorMessage(hWnd, MSG_CANT_WRITE, fileName);
        return FALSE;
    }
    return TRUE;
}
