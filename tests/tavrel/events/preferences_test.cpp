// PREF.DAT on the paths that show no message.
#include "event_state_fixture.h"

#include "events/preferences.h"

namespace {

using events_test::InTempDir;
using Preferences = InTempDir;

// Little-endian fields at offsets 0 (4 bytes), 4 (2 bytes), 8 (4 bytes), 12 and 14 (2 bytes each).
// Bytes 6 and 7 belong to no field, and 52 04 at offset 4 is SDMETHOD_SHUTDOWN.
const std::vector<unsigned char> kExample = {0x01, 0x00, 0x00, 0x00, 0x52, 0x04, 0x00, 0x00,
                                             0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00};

TEST_F(Preferences, ExampleIsStoredAsItsSixteenBytes) {
    PrefData = {1, SDMETHOD_SHUTDOWN, 1, 1, 1};
    SavePrefData(HWND_DESKTOP);
    EXPECT_EQ(ReadFile("PREF.DAT"), kExample);
}

TEST_F(Preferences, EveryFieldReadsBackFromItsOffset) {
    // The field bytes all differ, so a field read from a wrong offset or in the wrong byte order
    // shows: 04 03 02 01 must come out as 0x01020304. AA BB fills the gap at 6 and 7 and must
    // reach no field.
    std::vector<unsigned char> bytes = {0x04, 0x03, 0x02, 0x01, 0x51, 0x04, 0xAA, 0xBB,
                                        0x08, 0x07, 0x06, 0x05, 0x0A, 0x09, 0x0C, 0x0B};
    WriteFile("PREF.DAT", bytes);
    EXPECT_EQ(ReadPrefData(HWND_DESKTOP), TRUE);
    EXPECT_EQ(PrefData.ChooseSDMethod, 0x01020304u);
    EXPECT_EQ(PrefData.SDMethod, SDMETHOD_DUAL_BOOT);
    EXPECT_EQ(PrefData.PanelMin, 0x05060708u);
    EXPECT_EQ(PrefData.CloseSUPOnExit, 0x090A);
    EXPECT_EQ(PrefData.IconSize, 0x0B0C);

    // Written back, the gap reads as zero whatever the file held there.
    SavePrefData(HWND_DESKTOP);
    bytes[6] = bytes[7] = 0;
    EXPECT_EQ(ReadFile("PREF.DAT"), bytes);
}

TEST_F(Preferences, MissingFileGivesZeroAndAllZeroPreferences) {
    // Values other than zero, so the zeros below can come only from the failed read.
    PrefData = {1, 2, 3, 4, 5};
    EXPECT_EQ(ReadPrefData(HWND_DESKTOP), FALSE);
    EXPECT_EQ(PrefData.ChooseSDMethod, 0u);
    EXPECT_EQ(PrefData.SDMethod, 0);
    EXPECT_EQ(PrefData.PanelMin, 0u);
    EXPECT_EQ(PrefData.CloseSUPOnExit, 0);
    EXPECT_EQ(PrefData.IconSize, 0);
}

TEST_F(Preferences, LongerFileIsReadAsItsFirstSixteenBytes) {
    auto bytes = kExample;
    bytes.insert(bytes.end(), {0xFF, 0xFF, 0xFF, 0xFF});
    WriteFile("PREF.DAT", bytes);
    EXPECT_EQ(ReadPrefData(HWND_DESKTOP), TRUE);
    EXPECT_EQ(PrefData.ChooseSDMethod, 1u);
    EXPECT_EQ(PrefData.SDMethod, SDMETHOD_SHUTDOWN);
    EXPECT_EQ(PrefData.IconSize, 1);
}

TEST_F(Preferences, SaveReplacesALongerFileWhole) {
    // More than sixteen bytes, so a save that wrote over the start without truncating would leave
    // 24 bytes of 0x77 behind.
    WriteFile("PREF.DAT", std::vector<unsigned char>(40, 0x77));
    PrefData = {1, SDMETHOD_SHUTDOWN, 1, 1, 1};
    SavePrefData(HWND_DESKTOP);
    EXPECT_EQ(ReadFile("PREF.DAT"), kExample);
}

} // namespace
