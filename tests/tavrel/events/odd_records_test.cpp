// Records no editor writes, as a damaged or half-restored file holds them:
// empty program names, one title on several records, delays beyond 999.
// Every event must stay findable by its title and every delay must end.
#include "message_box_fixture.h"
#include "record_builder.h"

namespace {

using events_test::RecordBytes;
using Bytes = std::vector<unsigned char>;
using OddRecords = events_test::WithMessageBoxes;

struct Rec {
    std::string title;
    std::uint32_t delay = 0;
    std::string path = "C:\\OS2\\E.EXE";
};

struct TitleCase {
    const char* name;
    std::vector<Rec> file;
    std::vector<std::string> loaded; // titles in list order
    std::vector<std::string> renamed;
};

class TitlesAndDelays : public OddRecords, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitlesAndDelays, LoadAsUniqueTitlesAndEndingDelays) {
    const TitleCase& c = GetParam();
    Bytes bytes;
    for (const Rec& r : c.file) {
        const Bytes one = RecordBytes(r.title, r.delay, r.path);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    EventMode = EVENTMODE_SHUTDOWN;
    WriteFile("SHUTDOWN.DAT", bytes);
    InitEventData(owner_);
    ExpectErrors({});
    ASSERT_EQ(TotalEvents, static_cast<SHORT>(c.file.size()));
    std::vector<std::string> titles;
    for (SHORT slot = 0; slot < TotalEvents; ++slot) {
        titles.emplace_back(EventData[slot]->Description);
        // Each event is found again by its own title, in its own slot.
        EXPECT_EQ(DescriptionExists(EventData[slot]->Description), slot);
        EXPECT_EQ(EventData[slot]->Delay, std::min<ULONG>(c.file[slot].delay, 999)) << slot;
        EXPECT_EQ(std::string(EventData[slot]->PathAndFile), c.file[slot].path);
        EXPECT_NE(std::memchr(EventData[slot]->Description, 0, 50), nullptr);
    }
    EXPECT_EQ(titles, c.loaded);
    EXPECT_EQ(TitlesMadeUnique, c.renamed);
}

const std::string k49(49, 'x');
const std::string kCut47 = std::string(47, 'x');

INSTANTIATE_TEST_SUITE_P(
    OddRecords, TitlesAndDelays,
    ::testing::Values(
        TitleCase{"Distinct", {{"A"}, {"B"}}, {"A", "B"}, {}},
        TitleCase{"TwoSame", {{"Same"}, {"Same"}}, {"Same", "Same:2"}, {"Same:2"}},
        TitleCase{"ThreeSameAndOther",
                  {{"Same"}, {"Other"}, {"Same"}, {"Same"}},
                  {"Same", "Other", "Same:2", "Same:3"},
                  {"Same:2", "Same:3"}},
        // A number another record already has as its title is passed over.
        TitleCase{"NumberTaken",
                  {{"Same"}, {"Same"}, {"Same:2"}},
                  {"Same", "Same:3", "Same:2"},
                  {"Same:3"}},
        // A full-length title is cut to make room for its number.
        TitleCase{"FullLength", {{k49}, {k49}}, {k49, kCut47 + ":2"}, {kCut47 + ":2"}},
        // A cut never splits a line break.
        TitleCase{"LineBreakAtTheCut",
                  {{std::string(46, 'y') + "\x01\x02z"}, {std::string(46, 'y') + "\x01\x02z"}},
                  {std::string(46, 'y') + "\r\nz", std::string(46, 'y') + ":2"},
                  {std::string(46, 'y') + ":2"}},
        // Records of zeros: no program, no title, no delay.
        TitleCase{"Zeros", {{"", 0, ""}, {"", 0, ""}, {"", 0, ""}}, {"", ":2", ":3"}, {":2", ":3"}},
        TitleCase{"Delays",
                  {{"A", 999}, {"B", 1000}, {"C", 0xFFFFFFFF}, {"D", 0x80000000}},
                  {"A", "B", "C", "D"},
                  {}}),
    [](const auto& c) { return std::string(c.param.name); });

// A new load forgets what the previous one renamed.
TEST_F(OddRecords, RenamesAreForgottenByTheNextLoad) {
    EventMode = EVENTMODE_STARTUP;
    Bytes bytes = RecordBytes("Same");
    const Bytes again = RecordBytes("Same");
    bytes.insert(bytes.end(), again.begin(), again.end());
    WriteFile("STARTUP.DAT", bytes);
    InitEventData(owner_);
    EXPECT_EQ(TitlesMadeUnique.size(), 1u);
    WriteFile("STARTUP.DAT", RecordBytes("Alone"));
    InitEventData(owner_);
    EXPECT_TRUE(TitlesMadeUnique.empty());
    ExpectErrors({});
}

} // namespace
