// Dialog 1600, the start protocol: how it shows an event's ItemStart, Delay
// and StartDelay, the delay controls following the start type, the spin
// button's range, and what OK, Cancel and Close leave in CurEventData.
#include "dialogs/start_prot_dialog.h"
#include "resources/tavrel_ids.h"
#include "tavrel/dialogs/dialog_fixture.h"

#include "pm/controls.h"

#include <functional>

namespace {

using dialogs_test::DialogTest;

// These controls describe a delayed start. The dialog enables and disables them as one group, so
// the tests check them together.
constexpr ULONG kDelayControls[] = {ID_SP_SPIN, ID_SP_FROMSTART, ID_SP_FROMEND, ID_SP_BEGINLABEL,
                                    ID_SP_OFLABEL};

// Set fills the global CurEventData and must come before Run, because the dialog takes its opening
// state from there. Dlg and the helpers that take its result need an open dialog, so they belong
// in queued actions.
class StartProtDialog : public DialogTest {
  protected:
    static void Set(USHORT itemStart, ULONG delay, USHORT startDelay) {
        CurEventData.ItemStart = itemStart;
        CurEventData.Delay = delay;
        CurEventData.StartDelay = startDelay;
    }
    static HWND Dlg() { return Dialog(DLG_STARTPROT); }
    static LONG SpinValue(HWND dlg) {
        // Starts at -1, outside the range 0 to 999, so a query that fails cannot pass for a stored
        // delay.
        LONG value = -1;
        // A buffer size of 0 asks for the number rather than the text, and SPBQ_DONOTUPDATE leaves
        // the field as it is.
        WinSendDlgItemMsg(dlg, ID_SP_SPIN, SPBM_QUERYVALUE, MPFROMP(&value),
                          MPFROM2SHORT(0, SPBQ_DONOTUPDATE));
        return value;
    }
    static void ExpectDelayControls(HWND dlg, bool enabled) {
        for (ULONG id : kDelayControls) {
            EXPECT_EQ(Enabled(dlg, id), enabled) << "delay control " << id;
        }
    }
};

void FocusSpin(pm::testing::Driver& d) {
    // The window is looked up inside the action, since the dialog does not exist yet when the
    // action is queued.
    d.then([] {
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(pm::testing::Driver::activeModal(), ID_SP_SPIN));
    });
}

// Clears the spin button's text and types there, as a user would.
void TypeDelay(pm::testing::Driver& d, const std::string& digits) {
    FocusSpin(d);
    // Four presses are more than the three digits of the highest value, 999, so nothing of the old
    // text stays in front of the new.
    for (int i = 0; i < 4; ++i) {
        d.key(VK_BACKSPACE);
    }
    d.type(digits);
}

struct OpeningCase {
    const char* name;
    USHORT itemStart;
    ULONG delay;
    USHORT startDelay;
    bool wait, delayChosen; // 906 and 907 selected
    bool delayControls;     // the five delay controls enabled
    ULONG countedFrom;      // 910 or 911 selected
    LONG spin;
    ULONG focus; // the radio with the focus; 0: the focus is on no radio
};

class StartProtOpening : public StartProtDialog,
                         public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(StartProtOpening, ShowsTheStoredProtocol) {
    const OpeningCase& c = GetParam();
    Set(c.itemStart, c.delay, c.startDelay);
    driver.then([&c] {
        const HWND dlg = Dlg();
        ExpectCentred(dlg);
        EXPECT_EQ(Checked(dlg, ID_SP_WAIT), c.wait);
        EXPECT_EQ(Checked(dlg, ID_SP_DELAY), c.delayChosen);
        ExpectDelayControls(dlg, c.delayControls);
        EXPECT_TRUE(Checked(dlg, c.countedFrom));
        // The other radio of the pair must be off, so that exactly one is selected.
        EXPECT_FALSE(
            Checked(dlg, c.countedFrom == ID_SP_FROMEND ? ID_SP_FROMSTART : ID_SP_FROMEND));
        EXPECT_EQ(SpinValue(dlg), c.spin);
        EXPECT_EQ(Text(dlg, ID_SP_SPIN), std::to_string(c.spin));
        const HWND focus = WinQueryFocus(HWND_DESKTOP);
        if (c.focus != 0) {
            EXPECT_EQ(focus, WinWindowFromID(dlg, c.focus));
        } else {
            EXPECT_NE(focus, WinWindowFromID(dlg, ID_SP_WAIT));
            EXPECT_NE(focus, WinWindowFromID(dlg, ID_SP_DELAY));
            EXPECT_EQ(focus, dlg) << "the keyboard should still reach the dialog";
        }
    });
    driver.click(DID_CANCEL);
    EXPECT_EQ(Run(StartProtControl, DLG_STARTPROT), DID_CANCEL);
    // The stored values must survive even where the controls cannot show them: 5000 appears as 999
    // and is still 5000 after Cancel.
    EXPECT_EQ(CurEventData.ItemStart, c.itemStart) << "Cancel changed the event";
    EXPECT_EQ(CurEventData.Delay, c.delay);
    EXPECT_EQ(CurEventData.StartDelay, c.startDelay);
    EXPECT_FALSE(driver.starved());
}

// ItemStart 906 selects waiting and 907 the delay. The other values used here, 0 and 1, select
// neither radio but leave the delay controls enabled. In these rows StartDelay 1 shows as counted
// from the start, while 0, 2 and 5 show as counted from the end.
INSTANTIATE_TEST_SUITE_P(
    Opening, StartProtOpening,
    ::testing::Values(
        // A waiting event still shows its stored delay, greyed.
        OpeningCase{"Waits", 906, 25, 1, true, false, false, ID_SP_FROMSTART, 25, ID_SP_WAIT},
        OpeningCase{"Delays", 907, 25, 2, false, true, true, ID_SP_FROMEND, 25, ID_SP_DELAY},
        OpeningCase{"NeverSet", 0, 0, 0, false, false, true, ID_SP_FROMEND, 0, 0},
        OpeningCase{"NeverSetFromStart", 0, 7, 1, false, false, true, ID_SP_FROMSTART, 7, 0},
        // Values a list file may hold but this dialog never writes.
        OpeningCase{"OtherStartValue", 1, 3, 5, false, false, true, ID_SP_FROMEND, 3, 0},
        OpeningCase{"DelayBeyondTheRange", 907, 5000, 2, false, true, true, ID_SP_FROMEND, 999,
                    ID_SP_DELAY}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(StartProtDialog, TheStartTypeSwitchesTheDelayControls) {
    // Opens waiting, with the delay controls off, so the first click has a change to make.
    Set(906, 0, 2);
    driver.click(ID_SP_DELAY).then([] { ExpectDelayControls(Dlg(), true); });
    driver.click(ID_SP_WAIT).then([] {
        ExpectDelayControls(Dlg(), false);
        EXPECT_TRUE(Checked(Dlg(), ID_SP_WAIT));
        EXPECT_FALSE(Checked(Dlg(), ID_SP_DELAY));
    });
    // The arrow keys move between the two start types and select them.
    driver.key(VK_DOWN).then([] {
        // The click just before left the focus on waiting, the first of the two, so Down moves to
        // the delay.
        EXPECT_TRUE(Checked(Dlg(), ID_SP_DELAY));
        ExpectDelayControls(Dlg(), true);
    });
    driver.click(DID_CANCEL);
    EXPECT_EQ(Run(StartProtControl, DLG_STARTPROT), DID_CANCEL);
    EXPECT_FALSE(driver.starved());
}

// play queues the user's actions ahead of the final OK. A null one means that OK is pressed on the
// dialog as it opened.
struct OkCase {
    const char* name;
    USHORT itemStart;
    ULONG delay;
    USHORT startDelay;
    std::function<void(pm::testing::Driver&)> play;
    USHORT storedStart;
    ULONG storedDelay;
    USHORT storedFrom;
};

class StartProtOk : public StartProtDialog, public ::testing::WithParamInterface<OkCase> {};

TEST_P(StartProtOk, StoresWhatWasChosen) {
    const OkCase& c = GetParam();
    Set(c.itemStart, c.delay, c.startDelay);
    // Calling an empty std::function throws, so rows with nullptr skip this step.
    if (c.play) {
        c.play(driver);
    }
    driver.click(DID_OK);
    EXPECT_EQ(Run(StartProtControl, DLG_STARTPROT), DID_OK);
    EXPECT_EQ(CurEventData.ItemStart, c.storedStart);
    EXPECT_EQ(CurEventData.Delay, c.storedDelay);
    EXPECT_EQ(CurEventData.StartDelay, c.storedFrom);
    EXPECT_EQ(driver.pendingActions(), 0u);
    EXPECT_FALSE(driver.starved());
}

// OK fills in an event that was never set: 0, 0, 0 becomes 906, 0, 2, which is waiting and counted
// from the end. In NeverSetCountedFromStart the stored delay of 4 comes through unchanged although
// no start type was chosen.
INSTANTIATE_TEST_SUITE_P(
    Ok, StartProtOk,
    ::testing::Values(OkCase{"DelayOf25FromTheEnd", 906, 0, 1,
                             [](pm::testing::Driver& d) {
                                 // The delay type is chosen first, since the spin button is
                                 // disabled while the event waits.
                                 d.click(ID_SP_DELAY);
                                 TypeDelay(d, "25");
                                 d.click(ID_SP_FROMEND);
                             },
                             907, 25, 2},
                      // Going back to waiting keeps the delay for another time.
                      OkCase{"BackToWaitKeepsTheDelay", 907, 25, 2,
                             [](pm::testing::Driver& d) { d.click(ID_SP_WAIT); }, 906, 25, 2},
                      OkCase{"NeverSetAndNoChoice", 0, 0, 0, nullptr, 906, 0, 2},
                      OkCase{"NeverSetCountedFromStart", 0, 4, 1, nullptr, 906, 4, 1},
                      OkCase{"FourDigitsKeepThree", 907, 0, 2,
                             [](pm::testing::Driver& d) { TypeDelay(d, "1234"); }, 907, 123, 2},
                      OkCase{"SpinsNoHigherThan999", 907, 998, 2,
                             [](pm::testing::Driver& d) {
                                 // The first Up goes from 998 to 999; the other two must neither
                                 // pass it nor wrap round to 0.
                                 FocusSpin(d);
                                 d.key(VK_UP).key(VK_UP).key(VK_UP);
                             },
                             907, 999, 2},
                      OkCase{"SpinsNoLowerThan0", 907, 1, 1,
                             [](pm::testing::Driver& d) {
                                 // One Down reaches 0, and the second must stay there rather than
                                 // go to -1 or wrap to 999.
                                 FocusSpin(d);
                                 d.key(VK_DOWN).key(VK_DOWN);
                             },
                             907, 0, 1},
                      OkCase{"ANegativeNumberIsHeldAt0", 907, 10, 2,
                             [](pm::testing::Driver& d) { TypeDelay(d, "-5"); }, 907, 0, 2},
                      // A delay typed while waiting is not taken.
                      OkCase{"WaitIgnoresTheSpinButton", 906, 25, 2,
                             [](pm::testing::Driver& d) {
                                 // The spin button holds 60 when OK comes, but the row ends
                                 // waiting, so the stored 25 is kept.
                                 d.click(ID_SP_DELAY);
                                 TypeDelay(d, "60");
                                 d.click(ID_SP_WAIT);
                             },
                             906, 25, 2}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(StartProtDialog, CancelAfterChangesLeavesTheEventAsItWas) {
    Set(906, 25, 1);
    driver.click(ID_SP_DELAY);
    TypeDelay(driver, "60");
    // By now all three fields differ between dialog and event: 907, 60 and counted from the end
    // against 906, 25 and 1.
    driver.click(ID_SP_FROMEND).click(DID_CANCEL);
    EXPECT_EQ(Run(StartProtControl, DLG_STARTPROT), DID_CANCEL);
    EXPECT_EQ(CurEventData.ItemStart, 906);
    EXPECT_EQ(CurEventData.Delay, 25u);
    EXPECT_EQ(CurEventData.StartDelay, 1);
}

TEST_F(StartProtDialog, CloseStoresLikeOk) {
    Set(906, 0, 1);
    driver.click(ID_SP_DELAY);
    TypeDelay(driver, "30");
    driver.then(Close);
    EXPECT_EQ(Run(StartProtControl, DLG_STARTPROT), DID_OK);
    EXPECT_EQ(CurEventData.ItemStart, 907);
    EXPECT_EQ(CurEventData.Delay, 30u);
    EXPECT_EQ(CurEventData.StartDelay, 1);
}

// With no start type chosen the keyboard still works: Tab reaches the
// first start type, and the choice made with the keys is stored.
TEST_F(StartProtDialog, NeverSetIsPlayableByKeyboard) {
    Set(0, 0, 0);
    // With no start type selected the focus starts on the dialog itself, as the NeverSet row
    // shows, so Tab is what brings it to a radio.
    driver.key(VK_TAB).then(
        [] { EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(Dlg(), ID_SP_WAIT)); });
    // Alt+D chooses the delayed start and Enter presses OK, so no mouse click is involved.
    driver.altChar('d').key(VK_NEWLINE);
    EXPECT_EQ(Run(StartProtControl, DLG_STARTPROT), DID_OK);
    EXPECT_EQ(CurEventData.ItemStart, 907);
    // The 0 set above is shown as counted from the end, so OK writes 2.
    EXPECT_EQ(CurEventData.StartDelay, 2);
}

} // namespace
