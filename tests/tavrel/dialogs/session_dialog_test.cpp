// Dialog 800: the controls it shows for each stored session category, how
// they follow the user's choices, and what OK, Close and Cancel store.
#include "dialogs/session_dialog.h"
#include "resources/tavrel_ids.h"
#include "tavrel/dialogs/event_dialog_fixture.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace eventdialogtest;

// Ok and Cancel are played as button clicks, Close as a close of the dialog window. Of the three
// only Cancel is expected to leave the event unchanged.
enum class End { Ok, Close, Cancel };

// One row of the test: what the event holds before the dialog opens, what the controls then show,
// the clicks to play, how the dialog ends and what the event holds afterwards. The last three
// values are not read when a row ends with Cancel.
struct SessionCase {
    const char* name;
    ULONG progCat, detected;
    BOOL startMin;
    USHORT closeOnExit;
    std::vector<USHORT> checked; // every checked box and selected radio after set-up
    bool closeEnabled;           // 809 after set-up
    USHORT focus;                // 0: not looked at
    std::vector<USHORT> clicks;
    End end;
    ULONG storedCat;
    BOOL storedMin;
    USHORT storedClose;
};

// GoogleTest finds this function by argument-dependent lookup and prints a failing row by its name
// instead of dumping its bytes.
void PrintTo(const SessionCase& c, std::ostream* os) {
    *os << c.name;
}

// Each of these ids is compared with a row's checked list, so a listed id must be checked and an
// unlisted one unchecked. An id that is missing here is not looked at even if a row lists it.
constexpr USHORT kBoxes[] = {801, 802, 803, 804, 805, 806, 807, 808, 809, 810, 811, 813};

class SessionDialog : public EventDialogTest, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(SessionDialog, ShowsTheCategoryAndStoresTheChoice) {
    const SessionCase& c = GetParam();
    CurEventData.ProgCat = c.progCat;
    CurEventData.DetectedProgType = c.detected;
    CurEventData.StartMin = c.startMin;
    CurEventData.CloseOnExit = c.closeOnExit;
    std::strcpy(CurEventData.PathAndFile, "/usr/bin/prog");
    // The whole event is copied after set-up and before the dialog runs, as the yardstick for
    // Cancel and for the fields the dialog must leave alone.
    const EVENTDATA before = CurEventData;

    // Queued now and run while WinDlgBox below is still waiting for the dialog to end, ahead of
    // the clicks queued after it. It therefore sees the controls as set-up left them.
    driver.then([&] {
        const HWND dlg = pm::testing::Driver::activeModal();
        ASSERT_EQ(WinQueryWindowUShort(dlg, QWS_ID), DLG_SESSION);
        for (USHORT id : kBoxes) {
            const bool expected =
                std::find(c.checked.begin(), c.checked.end(), id) != c.checked.end();
            EXPECT_EQ(IsChecked(dlg, id), expected) << "control " << id;
        }
        // The WIN-OS/2 part only ever shows a category.
        for (USHORT id : {805, 806, 807, 810, 811}) {
            // This holds even for checked ones: the row WinOs2EnhancedSeparate expects 806, 807
            // and 811 to be checked and disabled.
            EXPECT_FALSE(IsEnabled(dlg, id)) << "control " << id;
        }
        EXPECT_EQ(IsEnabled(dlg, ID_SES_CLOSEONEXIT), c.closeEnabled);
        // Start minimized stays enabled in each row, including the Presentation Manager one, which
        // shows it unchecked although the event has StartMin 1.
        EXPECT_TRUE(IsEnabled(dlg, ID_SES_STARTMIN));
        if (c.focus != 0) {
            EXPECT_EQ(FocusId(dlg), c.focus);
        }
    });
    for (USHORT id : c.clicks) {
        driver.click(id);
    }
    const ULONG result = c.end == End::Ok ? DID_OK : DID_CANCEL;
    if (c.end == End::Close) {
        CloseActive();
    } else {
        driver.click(result);
    }

    const ULONG ended =
        WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, SessionControl, NULLHANDLE, DLG_SESSION, nullptr);
    // Actions left in the queue would mean that the dialog ended before all the clicks had been
    // played.
    EXPECT_EQ(driver.pendingActions(), 0u);
    // Close ends the dialog with DID_OK, the same as the button.
    EXPECT_EQ(ended, c.end == End::Cancel ? DID_CANCEL : DID_OK);
    if (c.end == End::Cancel) {
        EXPECT_EQ(std::memcmp(&CurEventData, &before, sizeof before), 0);
        return;
    }
    EXPECT_EQ(CurEventData.ProgCat, c.storedCat);
    EXPECT_EQ(CurEventData.StartMin, c.storedMin);
    EXPECT_EQ(CurEventData.CloseOnExit, c.storedClose);
    // Nothing else of the event is touched.
    EVENTDATA rest = CurEventData;
    // The three fields checked above are put back to their old values in a copy, so that one
    // comparison covers the remainder of the struct without naming its fields.
    rest.ProgCat = before.ProgCat;
    rest.StartMin = before.StartMin;
    rest.CloseOnExit = before.CloseOnExit;
    EXPECT_EQ(std::memcmp(&rest, &before, sizeof before), 0);
}

// Categories 1, 2, 3, 4 and 7 select 801, 802, 813, 803 and 804, but category 1 with a detected
// type of 0 selects none of them. Categories 15 to 18 check 806, while 19 and 20 check 805. 807
// marks 15 and 17, and 811 marks 17, 18 and 19, where the other rows have 810. A full-screen type
// does not keep CloseOnExit: DosWindowToFullScreenClearsClose goes from 7 to 4 with a click on
// 803, and its 1 is stored as 0.
INSTANTIATE_TEST_SUITE_P(
    Categories, SessionDialog,
    ::testing::Values(
        SessionCase{
            "KnownTextProgram", 1, 16386, 1, 1, {801, 808, 810}, false, 801, {}, End::Ok, 1, 1, 0},
        SessionCase{
            "UnspecifiedExeShowsNoType", 1, 0, 0, 0, {810}, true, 801, {}, End::Ok, 1, 0, 0},
        SessionCase{"PMProgramHidesStartMinimized",
                    3,
                    16387,
                    1,
                    0,
                    {813, 810},
                    false,
                    DID_OK,
                    {},
                    End::Ok,
                    3,
                    0,
                    0},
        SessionCase{"BatchFile", 4, 32, 0, 0, {803, 810}, false, 803, {}, End::Ok, 4, 0, 0},
        SessionCase{
            "OS2Window", 2, 16386, 1, 1, {802, 808, 809, 810}, true, 802, {}, End::Ok, 2, 1, 1},
        SessionCase{"DosWindowToFullScreenClearsClose",
                    7,
                    32,
                    0,
                    1,
                    {804, 809, 810},
                    true,
                    804,
                    {803},
                    End::Ok,
                    4,
                    0,
                    0},
        SessionCase{"DosWindowToPMKeepsClose",
                    7,
                    32,
                    0,
                    1,
                    {804, 809, 810},
                    true,
                    804,
                    {ID_SES_PM, ID_SES_CLOSEONEXIT},
                    End::Ok,
                    3,
                    0,
                    1},
        SessionCase{"FullScreenToWindowEnablesClose",
                    1,
                    16386,
                    0,
                    0,
                    {801, 810},
                    false,
                    801,
                    {802, ID_SES_CLOSEONEXIT},
                    End::Ok,
                    2,
                    0,
                    1},
        SessionCase{"CommandProcessorMayBecomeDos",
                    1,
                    39321,
                    0,
                    0,
                    {801, 810},
                    false,
                    801,
                    {804},
                    End::Ok,
                    7,
                    0,
                    0},
        SessionCase{"WinOs2EnhancedSeparate",
                    17,
                    4096,
                    1,
                    1,
                    {806, 807, 811},
                    true,
                    0,
                    {},
                    End::Ok,
                    17,
                    0,
                    0},
        SessionCase{
            "WinOs2StandardCommon", 16, 4096, 0, 0, {806, 810}, true, 0, {}, End::Ok, 16, 0, 0},
        SessionCase{"WinOs2StandardSeparate",
                    15,
                    4096,
                    0,
                    0,
                    {806, 807, 810},
                    true,
                    0,
                    {},
                    End::Ok,
                    15,
                    0,
                    0},
        SessionCase{
            "WinOs2EnhancedCommon", 18, 4096, 0, 0, {806, 811}, true, 0, {}, End::Ok, 18, 0, 0},
        SessionCase{"WinOs2FullEnhanced",
                    19,
                    4096,
                    0,
                    0,
                    {805, 811},
                    true,
                    0,
                    {ID_SES_STARTMIN, ID_SES_CLOSEONEXIT},
                    End::Ok,
                    19,
                    1,
                    1},
        SessionCase{
            "WinOs2FullStandard", 20, 4096, 0, 0, {805, 810}, true, 0, {}, End::Ok, 20, 0, 0},
        SessionCase{
            "LeavingWinOs2", 17, 4096, 0, 0, {806, 807, 811}, true, 0, {802}, End::Ok, 2, 0, 0},
        SessionCase{
            "DefaultCategoryKeepsItsValue", 0, 0, 1, 1, {810}, true, 0, {}, End::Ok, 0, 0, 0},
        SessionCase{
            "CloseStoresLikeOk", 2, 16386, 0, 0, {802, 810}, true, 802, {801}, End::Close, 1, 0, 0},
        SessionCase{"CancelStoresNothing",
                    2,
                    16386,
                    0,
                    0,
                    {802, 810},
                    true,
                    802,
                    {801, ID_SES_STARTMIN},
                    End::Cancel,
                    0,
                    0,
                    0}),
    [](const auto& row) { return std::string(row.param.name); });

using SessionDialogChoices = EventDialogTest;

// Leaving a WIN-OS/2 category clears its separate-session mark, and a
// full-screen type greys Close window on exit at once.
TEST_F(SessionDialogChoices, UpdateTheDependentControls) {
    CurEventData.ProgCat = 15;
    CurEventData.DetectedProgType = 4096;
    // Without this check the later one for an unchecked mark would also pass if the mark had never
    // been set.
    driver.then(
        [] { EXPECT_TRUE(IsChecked(pm::testing::Driver::activeModal(), ID_SES_SEPARATE)); });
    driver.click(ID_SES_OS2WINDOW);
    driver.then([] {
        const HWND dlg = pm::testing::Driver::activeModal();
        EXPECT_FALSE(IsChecked(dlg, ID_SES_SEPARATE));
        EXPECT_FALSE(IsChecked(dlg, ID_SES_WINWINDOW));
        EXPECT_TRUE(IsEnabled(dlg, ID_SES_CLOSEONEXIT));
    });
    // Checks the box so that the full-screen choice that follows has a mark to clear.
    driver.click(ID_SES_CLOSEONEXIT);
    driver.click(ID_SES_OS2FULL);
    driver.then([] {
        const HWND dlg = pm::testing::Driver::activeModal();
        // Greying alone is not enough: the mark must go too, as a full-screen type stores
        // CloseOnExit 0.
        EXPECT_FALSE(IsChecked(dlg, ID_SES_CLOSEONEXIT));
        EXPECT_FALSE(IsEnabled(dlg, ID_SES_CLOSEONEXIT));
        EXPECT_FALSE(IsEnabled(dlg, ID_SES_WIN31STD));
    });
    // Only the controls matter here, so the dialog is left without storing and its result is
    // dropped.
    driver.click(DID_CANCEL);
    WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, SessionControl, NULLHANDLE, DLG_SESSION, nullptr);
    EXPECT_EQ(driver.pendingActions(), 0u);
}

} // namespace
