/*
 * Moves an event between memory and its stored bytes, copying member by member to or from fixed
 * offsets: numbers through the little-endian helpers, text through putText and getText. The two
 * directions mirror each other, so an offset or width changed in one must change in the other, and
 * files already stored would then be misread. The title takes a detour when written: it is copied
 * to a local, encoded there if asked, then stored, which leaves the caller's event untouched. When
 * read, it is decoded in place.
 */
#include "events/event_record.h"

#include "events/little_endian.h"

#include <cstring>

namespace {

constexpr CHAR CR = 13;
constexpr CHAR LF = 10;
constexpr CHAR STORED_CR = 1;
constexpr CHAR STORED_LF = 2;

// Field offsets in the record; 286 and 294 are alignment gaps written as 0.
constexpr std::size_t OFF_PATH = 0;
constexpr std::size_t OFF_PROGCAT = 100;
// The title has the 50 bytes from 104 up to the parameters at 154; those have 30, up to 184.
constexpr std::size_t OFF_DESCRIPTION = 104;
constexpr std::size_t OFF_PARMS = 154;
constexpr std::size_t OFF_WORKDIR = 184;
constexpr std::size_t OFF_ITEMSTART = 284;
constexpr std::size_t OFF_DELAY = 288;
constexpr std::size_t OFF_STARTDELAY = 292;
constexpr std::size_t OFF_DETECTED = 296;
constexpr std::size_t OFF_STARTMIN = 300;
constexpr std::size_t OFF_CLOSEONEXIT = 304;
// Two bytes from 306 end at 308, which is EVENT_RECORD_SIZE; a field added after this one needs a
// larger record.
constexpr std::size_t OFF_ENABLED = 306;

// Gives max when there is no zero among the first max bytes, so an unterminated field is not read
// past its end.
std::size_t boundedLength(const CHAR* text, std::size_t max) {
    const void* terminator = std::memchr(text, 0, max);
    return terminator == nullptr
               ? max
               : static_cast<std::size_t>(static_cast<const CHAR*>(terminator) - text);
}

// N comes from the array type, so the member's declared size decides how many bytes are written at
// the offset.
template <std::size_t N> void putText(BYTE* at, const CHAR (&field)[N]) {
    std::memcpy(at, field, N);
    // A field filled to the last byte gives up its last character for the terminator; one that
    // already holds a zero is stored as it is.
    if (std::memchr(field, 0, N) == nullptr) {
        at[N - 1] = 0;
    }
}

template <std::size_t N> void getText(const BYTE* at, CHAR (&field)[N]) {
    std::memcpy(field, at, N);
    // Set without a search: shorter text reads the same, and text that filled all N bytes loses
    // its last character.
    field[N - 1] = 0;
}

} // namespace

void EncodeTitleBreaks(CHAR* title, std::size_t size) {
    std::size_t i = 0;
    // Stopping one short of size keeps title[i + 1] inside the field.
    while (i + 1 < size && title[i] != 0) {
        if (title[i] == CR) {
            title[i] = STORED_CR;
            if (title[i + 1] == 0) {
                break;
            }
            // The second byte is overwritten without being compared, which relies on CR being
            // followed by LF. 65, 13, 10, 66 becomes 65, 1, 2, 66, with i going from 1 to 3.
            title[i + 1] = STORED_LF;
            i += 2;
        } else {
            ++i;
        }
    }
}

// One byte replaces one byte, as in the encoder, so the title keeps its length and needs no extra
// room.
void DecodeTitleBreaks(CHAR* title, std::size_t size) {
    std::size_t i = 0;
    while (i + 1 < size && title[i] != 0) {
        if (title[i] == STORED_CR) {
            title[i] = CR;
            if (title[i + 1] == 0) {
                break;
            }
            title[i + 1] = LF;
            i += 2;
        } else {
            ++i;
        }
    }
}

void EncodeEventRecord(const EVENTDATA& event, BYTE* record, TitleBreaks breaks) {
    // No later write covers the two gaps, so this is what makes them 0.
    std::memset(record, 0, EVENT_RECORD_SIZE);
    putText(record + OFF_PATH, event.PathAndFile);
    put32(record + OFF_PROGCAT, event.ProgCat);

    // The title is stored with zeros after its terminator, so two saves of
    // the same list give the same bytes.
    CHAR title[sizeof event.Description] = {};
    // The limit of one less than the array leaves at least one of its zeros as terminator.
    std::size_t length = boundedLength(event.Description, sizeof title - 1);
    std::memcpy(title, event.Description, length);
    if (breaks == TitleBreaks::Translate) {
        // Encoding follows the cut, so a CR that lost its LF to the cut is already next to the
        // terminator and is stored as a lone 1.
        EncodeTitleBreaks(title, sizeof title);
    }
    std::memcpy(record + OFF_DESCRIPTION, title, sizeof title);

    putText(record + OFF_PARMS, event.Parms);
    putText(record + OFF_WORKDIR, event.WorkDir);
    put16(record + OFF_ITEMSTART, event.ItemStart);
    put32(record + OFF_DELAY, event.Delay);
    put16(record + OFF_STARTDELAY, event.StartDelay);
    put32(record + OFF_DETECTED, event.DetectedProgType);
    put32(record + OFF_STARTMIN, event.StartMin);
    put16(record + OFF_CLOSEONEXIT, event.CloseOnExit);
    put16(record + OFF_ENABLED, event.EnabledEvent);
}

void DecodeEventRecord(const BYTE* record, EVENTDATA& event, TitleBreaks breaks) {
    getText(record + OFF_PATH, event.PathAndFile);
    event.ProgCat = get32(record + OFF_PROGCAT);
    getText(record + OFF_DESCRIPTION, event.Description);
    // getText has terminated the title by now, which the decoder expects.
    if (breaks == TitleBreaks::Translate) {
        DecodeTitleBreaks(event.Description, sizeof event.Description);
    }
    getText(record + OFF_PARMS, event.Parms);
    getText(record + OFF_WORKDIR, event.WorkDir);
    event.ItemStart = get16(record + OFF_ITEMSTART);
    event.Delay = get32(record + OFF_DELAY);
    event.StartDelay = get16(record + OFF_STARTDELAY);
    event.DetectedProgType = get32(record + OFF_DETECTED);
    event.StartMin = get32(record + OFF_STARTMIN);
    event.CloseOnExit = get16(record + OFF_CLOSEONEXIT);
    event.EnabledEvent = get16(record + OFF_ENABLED);
}
