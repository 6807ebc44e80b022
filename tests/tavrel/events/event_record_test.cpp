/*
 * Converts events to their fixed-size file record and back, and checks the result byte by byte.
 * Encode turns an EVENTDATA into a record buffer, Bytes cuts a range out of it to compare, and
 * DecodeEventRecord reads the same buffer into a fresh event. Two rules run through the cases: a
 * text field ends with a zero byte in both forms, and a title's CR and LF become the bytes 1 and 2
 * under TitleBreaks::Translate but stay as they are under TitleBreaks::Keep.
 */
#include "events/event_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Record = std::array<BYTE, EVENT_RECORD_SIZE>;

Record Encode(const EVENTDATA& event, TitleBreaks breaks = TitleBreaks::Translate) {
    Record record;
    // The buffer starts with a value other than zero, so a byte the encoder skips stays 0xEE and
    // fails any comparison that expects zero.
    record.fill(0xEE);
    EncodeEventRecord(event, record.data(), breaks);
    return record;
}

std::vector<BYTE> Bytes(const Record& r, std::size_t offset, std::size_t size) {
    return {r.begin() + static_cast<long>(offset), r.begin() + static_cast<long>(offset + size)};
}

// Numbers with unequal bytes show the byte order: 0x04030201 must be stored as 1, 2, 3, 4, and
// 16387, which is 0x4003, as 03 40 00 00.
TEST(EventRecord, EveryFieldAtItsOffsetLittleEndian) {
    EVENTDATA e{};
    std::strcpy(e.PathAndFile, "C:\\UTIL\\TOOL.EXE");
    e.ProgCat = 0x04030201;
    std::strcpy(e.Description, "Tool");
    std::strcpy(e.Parms, "-v");
    std::strcpy(e.WorkDir, "C:\\UTIL");
    e.ItemStart = 907;
    e.Delay = 10;
    e.StartDelay = 2;
    e.DetectedProgType = 16387;
    e.StartMin = 1;
    e.CloseOnExit = 1;
    e.EnabledEvent = 0x0201;

    Record r = Encode(e);
    struct Field {
        std::size_t offset;
        std::vector<BYTE> bytes;
    };
    // The two gaps, at 286 and 294, belong to no field but must be written as zeros. The last
    // field begins at 306 and is two bytes long, which gives the record its 308 bytes.
    const Field fields[] = {
        {0, {'C', ':', '\\', 'U', 'T', 'I', 'L', '\\', 'T', 'O', 'O', 'L', '.', 'E', 'X', 'E', 0}},
        {100, {0x01, 0x02, 0x03, 0x04}},
        {104, {'T', 'o', 'o', 'l', 0}},
        {154, {'-', 'v', 0}},
        {184, {'C', ':', '\\', 'U', 'T', 'I', 'L', 0}},
        {284, {0x8B, 0x03}}, // 907
        {286, {0x00, 0x00}}, // gap
        {288, {0x0A, 0x00, 0x00, 0x00}},
        {292, {0x02, 0x00}},
        {294, {0x00, 0x00}}, // gap
        {296, {0x03, 0x40, 0x00, 0x00}},
        {300, {0x01, 0x00, 0x00, 0x00}},
        {304, {0x01, 0x00}},
        {306, {0x01, 0x02}},
    };
    for (const Field& f : fields) {
        EXPECT_EQ(Bytes(r, f.offset, f.bytes.size()), f.bytes) << "offset " << f.offset;
    }

    EVENTDATA back{};
    DecodeEventRecord(r.data(), back, TitleBreaks::Translate);
    EXPECT_STREQ(back.PathAndFile, e.PathAndFile);
    EXPECT_EQ(back.ProgCat, e.ProgCat);
    EXPECT_STREQ(back.Description, e.Description);
    EXPECT_STREQ(back.Parms, e.Parms);
    EXPECT_STREQ(back.WorkDir, e.WorkDir);
    EXPECT_EQ(back.ItemStart, e.ItemStart);
    EXPECT_EQ(back.Delay, 10u);
    EXPECT_EQ(back.StartDelay, e.StartDelay);
    EXPECT_EQ(back.DetectedProgType, e.DetectedProgType);
    EXPECT_EQ(back.StartMin, e.StartMin);
    EXPECT_EQ(back.CloseOnExit, e.CloseOnExit);
    EXPECT_EQ(back.EnabledEvent, e.EnabledEvent);
}

TEST(EventRecord, TwoLineTitleIsStoredWithBytesOneAndTwo) {
    EVENTDATA e{};
    std::memset(e.Description, 'Z', sizeof e.Description); // stale bytes after the title
    std::strcpy(e.Description, "Line one\r\nLine two");
    Record r = Encode(e);

    // The stored title takes 18 bytes: 8, then the two break bytes, then 8. Bytes 18 to 49 must be
    // zero, so none of the stale Z bytes may reach the file.
    std::vector<BYTE> expected(50, 0);
    std::string stored = std::string("Line one") + '\x01' + '\x02' + "Line two";
    std::copy(stored.begin(), stored.end(), expected.begin());
    EXPECT_EQ(Bytes(r, 104, 50), expected);

    EVENTDATA back{};
    DecodeEventRecord(r.data(), back, TitleBreaks::Translate);
    EXPECT_STREQ(back.Description, "Line one\r\nLine two");
}

// Each break character is replaced by exactly one byte, so a title keeps its length and one that
// fits in memory also fits in the record. A CR at the end of a title becomes a single 1, and
// decoding it must not put an LF over the terminator that follows.
TEST(EventRecord, TitleBreakEncodingsKeepTheTerminator) {
    struct Case {
        std::string memory; // title in memory
        std::string stored; // its bytes in the file, up to the terminator
    };
    const std::string cut(48, 'x'); // 48 characters, then a CR cut from its LF
    // The first stored title is split into several literals because a hex escape takes in all hex
    // digits after it: written in one piece, \x02 followed by b would be read as a single escape.
    const Case cases[] = {
        {"a\r\nb\r\nc", "a\x01\x02"
                        "b\x01\x02"
                        "c"},
        {"\r\n", "\x01\x02"},
        {"end\r", "end\x01"},
        {cut + "\r", cut + "\x01"},
        {"no breaks", "no breaks"},
    };
    for (const Case& c : cases) {
        EVENTDATA e{};
        // The event is zeroed first, so the title is terminated although only its characters are
        // copied. The longest case has 49, which leaves byte 49 as zero.
        std::memcpy(e.Description, c.memory.data(), c.memory.size());
        Record r = Encode(e);
        std::vector<BYTE> expected(50, 0);
        std::copy(c.stored.begin(), c.stored.end(), expected.begin());
        EXPECT_EQ(Bytes(r, 104, 50), expected) << c.memory;

        EVENTDATA back{};
        DecodeEventRecord(r.data(), back, TitleBreaks::Translate);
        EXPECT_EQ(std::string(back.Description), c.memory);
    }
}

// A damaged file can hold any bytes, so decoding has to end each text field itself. A field
// without a zero byte is cut to its size less one, for example 49 characters of title.
TEST(EventRecord, TextFieldsReadFromAnyBytesStayTerminated) {
    Record r;
    r.fill(0x01); // 1 everywhere: a title of nothing but "line breaks", no terminator
    EVENTDATA e{};
    DecodeEventRecord(r.data(), e, TitleBreaks::Translate);
    EXPECT_EQ(std::strlen(e.PathAndFile), sizeof e.PathAndFile - 1);
    EXPECT_EQ(std::strlen(e.Description), sizeof e.Description - 1);
    EXPECT_EQ(std::strlen(e.Parms), sizeof e.Parms - 1);
    EXPECT_EQ(std::strlen(e.WorkDir), sizeof e.WorkDir - 1);
    // 49 bytes decode as 24 pairs and a lone CR before the kept terminator.
    EXPECT_EQ(e.Description[47], '\n');
    // In a pair, the byte after a 1 becomes LF even though it is another 1 here and not a 2. Odd
    // positions therefore hold LF and even ones CR, up to the CR at 48.
    EXPECT_EQ(e.Description[48], '\r');

    // Numbers have no invalid values at this level: all bits set are passed on unchanged, and only
    // the text is adjusted.
    r.fill(0xFF);
    DecodeEventRecord(r.data(), e, TitleBreaks::Translate);
    EXPECT_EQ(e.Description[sizeof e.Description - 1], 0);
    EXPECT_EQ(e.ProgCat, 0xFFFFFFFFu);
    EXPECT_EQ(e.Delay, 0xFFFFFFFFu);
    EXPECT_EQ(e.ItemStart, 0xFFFF);
    EXPECT_EQ(e.EnabledEvent, 0xFFFF);
}

// The encoder ends text fields too, at the cost of the last character: 100 letters of path are
// stored as 99 and a zero, and 50 of title as 49 and a zero.
TEST(EventRecord, UnterminatedTextInMemoryIsStoredTerminated) {
    EVENTDATA e{};
    std::memset(e.PathAndFile, 'p', sizeof e.PathAndFile);
    std::memset(e.Description, 'd', sizeof e.Description);
    Record r = Encode(e);
    EXPECT_EQ(r[99], 0);
    EXPECT_EQ(r[98], 'p');
    EXPECT_EQ(r[104 + 49], 0);
    EXPECT_EQ(r[104 + 48], 'd');
}

// With Keep the title's bytes pass through both ways. CR LF is not turned into 1 and 2, and a real
// 1 and 2 in the title are not taken for a line break.
TEST(EventRecord, KeepLeavesLineBreaksAlone) {
    EVENTDATA e{};
    std::strcpy(e.Description, "a\r\nb\x01\x02");
    Record r = Encode(e, TitleBreaks::Keep);
    EXPECT_EQ(Bytes(r, 104, 8), (std::vector<BYTE>{'a', 13, 10, 'b', 1, 2, 0, 0}));
    EVENTDATA back{};
    DecodeEventRecord(r.data(), back, TitleBreaks::Keep);
    EXPECT_STREQ(back.Description, e.Description);
}

} // namespace
