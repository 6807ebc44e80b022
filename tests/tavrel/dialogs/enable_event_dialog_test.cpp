// Dialog 700, the enabled flag: the check box shows the inverted
// EnabledEvent, and only OK stores it.
#include "dialogs/enable_event_dialog.h"
#include "resources/tavrel_ids.h"
#include "tavrel/dialogs/dialog_fixture.h"

namespace {

using dialogs_test::DialogTest;

enum class End { Ok, Cancel, Escape, Close };

struct EnabledCase {
    const char* name;
    USHORT enabledEvent;
    bool toggle; // click the check box once
    End end;
    ULONG result;
    USHORT stored;
};

class EnableEventDialog : public DialogTest, public ::testing::WithParamInterface<EnabledCase> {};

TEST_P(EnableEventDialog, ShowsTheFlagAndStoresItOnlyOnOk) {
    const EnabledCase& c = GetParam();
    CurEventData.EnabledEvent = c.enabledEvent;
    driver.then([&c] {
        const HWND dlg = Dialog(DLG_ENABLED);
        ExpectCentred(dlg);
        EXPECT_EQ(Checked(dlg, ID_ENABLED_CHECK), c.enabledEvent == 0);
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(dlg, DID_OK));
    });
    if (c.toggle) {
        driver.click(ID_ENABLED_CHECK);
    }
    switch (c.end) {
    case End::Ok:
        driver.click(DID_OK);
        break;
    case End::Cancel:
        driver.click(DID_CANCEL);
        break;
    case End::Escape:
        driver.key(VK_ESC);
        break;
    case End::Close:
        driver.then(DialogTest::Close);
        break;
    }
    EXPECT_EQ(Run(EnableEventControl, DLG_ENABLED), c.result);
    EXPECT_EQ(CurEventData.EnabledEvent, c.stored);
    EXPECT_EQ(driver.pendingActions(), 0u);
    EXPECT_FALSE(driver.starved());
}

INSTANTIATE_TEST_SUITE_P(
    Flag, EnableEventDialog,
    ::testing::Values(EnabledCase{"DisabledEventEnabled", 1, true, End::Ok, DID_OK, 0},
                      EnabledCase{"EnabledEventDisabled", 0, true, End::Ok, DID_OK, 1},
                      EnabledCase{"UnchangedOk", 0, false, End::Ok, DID_OK, 0},
                      // A list file may hold another nonzero value: it is disabled.
                      EnabledCase{"OtherValueShowsDisabled", 7, false, End::Ok, DID_OK, 1},
                      EnabledCase{"Cancel", 1, true, End::Cancel, DID_CANCEL, 1},
                      EnabledCase{"Escape", 0, true, End::Escape, DID_CANCEL, 0},
                      // No system menu, so a close request gets the default handling.
                      EnabledCase{"Close", 1, true, End::Close, DID_CANCEL, 1}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
