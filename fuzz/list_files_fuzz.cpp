// Fuzzes the loading of the event list files and PREF.DAT: any bytes, of any
// length, must load without a crash or a read outside a field, keep every
// text terminated, take every number unchanged but a delay above 999 (read
// as 999), leave every title unique (a repeated title numbered, and listed
// once as renamed), and report exactly the files that are not whole
// records.
//
// The first input byte chooses what the rest is: a STARTUP.DAT, a
// SHUTDOWN.DAT, a PREF.DAT, or a list file whose loaded records are also
// written back in memory to check that the title encoding settles after one
// round. Built by scripts/fuzz.sh, outside the main build.
#include "events/event_data.h"
#include "events/event_record.h"
#include "events/pref_record.h"
#include "events/preferences.h"

#include "pm/win.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Raised by WinMessageBox below and set to 0 before each load, so that a check sees only the
// messages of that load.
int messageBoxes = 0;

// The abort is what makes the fuzzer report the input as a finding. Unlike assert, this stays in
// force when NDEBUG is defined.
void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "finding: %s\n", what);
        std::abort();
    }
}

// Taking the array by reference gives the field's true size, so the search ends at its last byte.
// strlen would run on into the next field when the terminator is missing.
template <std::size_t N> bool Terminated(const CHAR (&field)[N]) {
    return std::memchr(field, 0, N) != nullptr;
}

bool AllTerminated(const EVENTDATA& e) {
    return Terminated(e.PathAndFile) && Terminated(e.Description) && Terminated(e.Parms) &&
           Terminated(e.WorkDir);
}

// Reads byte by byte, so it depends neither on alignment nor on the machine's byte order. Each
// byte is widened before the shift, as a top byte of 0x80 or more would overflow a signed int. The
// bytes 01 02 00 00 give 513.
std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The bytes E7 03 give 231 + 3 * 256 = 999.
std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void WriteInput(const char* name, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(name, "wb");
    Check(f != nullptr, "cannot write the input file");
    if (size > 0) {
        Check(std::fwrite(data, 1, size, f) == size, "cannot write the input file");
    }
    // Closing writes out the buffered bytes, which must be on file before the loader opens it.
    std::fclose(f);
}

// Loads the bytes through the real loader, then works out from the same bytes what should have
// come of it and compares the two.
void FuzzListFile(USHORT mode, const std::uint8_t* data, std::size_t size, bool roundTrip) {
    ResetEventState();
    // EventFileName takes no argument, so the mode has to be set before the name is asked for.
    EventMode = mode;
    WriteInput(EventFileName(), data, size);
    messageBoxes = 0;
    BOOL loaded = InitEventData(1);

    // Two and a half records give expected 2 and whole false: two events and one message. More
    // than MAX_EVENTS records are cut to that number, also with one message. An empty file counts
    // as whole, so it shows no message, though the result is FALSE.
    const std::size_t records = size / EVENT_RECORD_SIZE;
    const std::size_t expected = records < MAX_EVENTS ? records : MAX_EVENTS;
    const bool whole = size % EVENT_RECORD_SIZE == 0 && records <= MAX_EVENTS;
    Check(TotalEvents == static_cast<SHORT>(expected), "wrong number of events loaded");
    Check(loaded == (expected > 0 ? TRUE : FALSE), "wrong result");
    Check(messageBoxes == (whole ? 0 : 1), "message shown for a whole file or missing");
    Check(AllTerminated(CurEventData), "working record text not terminated");

    std::size_t repeated = 0;
    // Counts the titles that repeat an earlier one in the raw records, before any renaming. The
    // break counts a record once however many earlier ones it matches, so A, A, A gives 2.
    for (std::size_t slot = 0; slot < expected; ++slot) {
        EVENTDATA raw{};
        DecodeEventRecord(data + slot * EVENT_RECORD_SIZE, raw, TitleBreaks::Translate);
        for (std::size_t before = 0; before < slot; ++before) {
            EVENTDATA earlier{};
            DecodeEventRecord(data + before * EVENT_RECORD_SIZE, earlier, TitleBreaks::Translate);
            if (std::strncmp(raw.Description, earlier.Description, sizeof raw.Description) == 0) {
                ++repeated;
                break;
            }
        }
        const PEVENTDATA e = EventData[slot];
        // An empty slot is passed over here and reported by the loop over all slots below.
        if (e == nullptr) {
            continue;
        }
        for (std::size_t other = 0; other < slot; ++other) {
            Check(std::strncmp(e->Description, EventData[other]->Description,
                               sizeof e->Description) != 0,
                  "two events share a title");
        }
        // As titles are unique by now, the search has to return this very slot and not an earlier
        // one.
        Check(DescriptionExists(e->Description) == static_cast<SHORT>(slot),
              "an event is not found by its title");
    }
    Check(TitlesMadeUnique.size() == repeated, "renamed titles not listed exactly once");
    for (const std::string& renamed : TitlesMadeUnique) {
        // The length must be below the field size, which leaves room for the terminator; a longer
        // name would be cut in the table and not be found again.
        Check(renamed.size() < sizeof(EVENTDATA::Description) &&
                  DescriptionExists(renamed.c_str()) >= 0,
              "a renamed title is not in the table");
    }

    // Runs over the whole table, not just the loaded part, so that an event left in a slot past
    // the end is noticed too.
    for (std::size_t slot = 0; slot < MAX_EVENTS; ++slot) {
        const PEVENTDATA e = EventData[slot];
        Check((e != nullptr) == (slot < expected), "slots not filled from 0 in order");
        if (e == nullptr) {
            continue;
        }
        Check(AllTerminated(*e), "text field not terminated");
        const std::uint8_t* r = data + slot * EVENT_RECORD_SIZE;
        // The numbers are read straight from their offsets in the record, without the decoder that
        // is under test. Only the delay may differ: one above MAX_EVENT_DELAY must load as that
        // limit, any other as stored.
        const std::uint32_t delay = Le32(r + 288);
        Check(e->ProgCat == Le32(r + 100) && e->ItemStart == Le16(r + 284) &&
                  e->Delay == (delay > MAX_EVENT_DELAY ? MAX_EVENT_DELAY : delay) &&
                  e->StartDelay == Le16(r + 292) && e->DetectedProgType == Le32(r + 296) &&
                  e->StartMin == Le32(r + 300) && e->CloseOnExit == Le16(r + 304) &&
                  e->EnabledEvent == Le16(r + 306),
              "a number was not taken unchanged");
        // Compares at most 99 characters, as the path ends where the number at offset 100 begins
        // and its last byte is kept for the terminator.
        Check(std::strncmp(e->PathAndFile, reinterpret_cast<const char*>(r), 99) == 0,
              "path changed on loading");

        if (roundTrip) {
            BYTE first[EVENT_RECORD_SIZE];
            BYTE second[EVENT_RECORD_SIZE];
            EVENTDATA again{};
            // The first encoding may differ from the bytes in the file, so it is not compared with
            // them. What must hold is that decoding and encoding once more changes nothing.
            EncodeEventRecord(*e, first, TitleBreaks::Translate);
            DecodeEventRecord(first, again, TitleBreaks::Translate);
            Check(AllTerminated(again), "text not terminated after a round");
            EncodeEventRecord(again, second, TitleBreaks::Translate);
            Check(std::memcmp(first, second, sizeof first) == 0, "title encoding does not settle");
            // The stored title starts at offset 104, and a zero must lie within its 50 bytes.
            Check(std::memchr(first + 104, 0, 50) != nullptr, "stored title not terminated");
        }
    }
}

void FuzzPrefFile(const std::uint8_t* data, std::size_t size) {
    ResetEventState();
    WriteInput("PREF.DAT", data, size);
    messageBoxes = 0;
    BOOL result = ReadPrefData(1);
    Check(result == (size >= PREF_RECORD_SIZE ? TRUE : FALSE), "wrong result");
    Check(messageBoxes == (size >= PREF_RECORD_SIZE ? 0 : 1), "wrong message");
    // A short file is expected to load as if zeros followed it, though with a message and FALSE.
    // With 5 bytes, SDMethod is byte 4 with a high byte of 0, and the later fields are 0.
    std::uint8_t padded[PREF_RECORD_SIZE] = {};
    std::memcpy(padded, data, size < sizeof padded ? size : sizeof padded);
    Check(PrefData.ChooseSDMethod == Le32(padded) && PrefData.SDMethod == Le16(padded + 4) &&
              PrefData.PanelMin == Le32(padded + 8) &&
              PrefData.CloseSUPOnExit == Le16(padded + 12) &&
              PrefData.IconSize == Le16(padded + 14),
          "preferences differ from the bytes read");
    BYTE back[PREF_RECORD_SIZE];
    EncodePrefRecord(PrefData, back);
    // Only a full record can be compared, as memcmp would otherwise read past the end of the
    // input. Bytes 6 and 7 belong to no field: they may hold anything in the file but are written
    // back as 0, so they are tested apart.
    if (size >= PREF_RECORD_SIZE) {
        Check(std::memcmp(back, data, 6) == 0 && std::memcmp(back + 8, data + 8, 8) == 0 &&
                  back[6] == 0 && back[7] == 0,
              "preferences do not write back as read");
    }
}

} // namespace

// The layer's message box, as the harness sees it: counted, answered OK.
ULONG WinMessageBox(HWND, HWND, PCSZ text, PCSZ caption, ULONG, ULONG) {
    // Fewer than 100 characters means that the text and its terminator fit in 100 bytes.
    Check(text != nullptr && std::strlen(text) < 100, "message text overflows buffer");
    Check(caption != nullptr && std::strcmp(caption, "ERROR") == 0, "wrong caption");
    ++messageBoxes;
    return MBID_OK;
}

// libFuzzer calls this once, before the first input. All later file names are relative, so the
// change of directory decides where they land.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The files live in the current directory: use a private one, the
    // script's when it names one.
    if (const char* work = std::getenv("TAVREL_FUZZ_WORKDIR")) {
        Check(chdir(work) == 0, "no working directory");
        return 0;
    }
    // mkdtemp writes the final name over the X characters, so this must be an array that can be
    // changed and not a pointer to a literal.
    char dir[] = "/tmp/tavrel-fuzz-XXXXXX";
    Check(mkdtemp(dir) != nullptr && chdir(dir) == 0, "no working directory");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no byte to choose a target with.
    if (size == 0) {
        return 0;
    }
    const std::uint8_t* body = data + 1;
    const std::size_t length = size - 1;
    // The remainder accepts any first byte and gives each target 64 of the 256 values; 7, for
    // instance, leads to the round trip. The rest of the input may be empty, which tests an empty
    // file.
    switch (data[0] % 4) {
    case 0:
        FuzzListFile(EVENTMODE_STARTUP, body, length, false);
        break;
    case 1:
        FuzzListFile(EVENTMODE_SHUTDOWN, body, length, false);
        break;
    case 2:
        FuzzPrefFile(body, length);
        break;
    default:
        FuzzListFile(EVENTMODE_STARTUP, body, length, true);
        break;
    }
    return 0;
}
