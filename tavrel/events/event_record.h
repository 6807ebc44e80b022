// The byte image of one event in a list file: 308 bytes, little-endian, with
// two 2-byte gaps, written and read field by field so that the file does not
// depend on this compiler's layout of EVENTDATA.
#pragma once

#include "events/event_data.h"

#include <cstddef>

inline constexpr std::size_t EVENT_RECORD_SIZE = 308;

// Line breaks of a title: CR LF in memory, the bytes 1, 2 in the file.
enum class TitleBreaks { Keep, Translate };

// Writes the record of `event` into `record` (EVENT_RECORD_SIZE bytes). Every
// text field is stored terminated within its field; the title's bytes after
// its terminator are zero, and with Translate its line breaks are encoded.
void EncodeEventRecord(const EVENTDATA& event, BYTE* record, TitleBreaks breaks);

// Reads the record into `event`. Every field is taken unchanged except that
// each text field is cut to stay terminated within its field; with Translate
// the title's line breaks are decoded.
void DecodeEventRecord(const BYTE* record, EVENTDATA& event, TitleBreaks breaks);

// The title encodings in place, on a field of `size` bytes that holds a
// terminator. A CR right before the terminator is a lone CR (a title cut
// between CR and LF): it is stored as a single 1 so the terminator survives,
// and a 1 right before the terminator reads back as a lone CR.
void EncodeTitleBreaks(CHAR* title, std::size_t size);
void DecodeTitleBreaks(CHAR* title, std::size_t size);
