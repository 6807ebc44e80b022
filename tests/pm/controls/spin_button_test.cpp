// The spin button of the start protocol dialog: 0 to 999, three characters,
// and a value that stays within its range whatever is typed.
#include "pm/controls/controls_fixture.h"

#include <string>

using namespace ctltest;

namespace {

// Drives the spin button by messages and typed keys, and checks how its text and its value follow
// each other. Typing changes only the text; the text becomes a value, held within the limits, when
// a query asks for that or the focus leaves the field. Tests call setUpSpin first, since the
// limits, text length and starting value it sets decide every later result. The query mode matters
// as much as the number returned, because some modes rewrite the text.
class SpinButton : public ControlsTest {
  protected:
    void setUpSpin(LONG low, LONG high, USHORT chars) {
        WinSendDlgItemMsg(dlg, kSpin, SPBM_SETLIMITS, MPFROMLONG(static_cast<ULONG>(high)),
                          MPFROMLONG(static_cast<ULONG>(low)));
        WinSendDlgItemMsg(dlg, kSpin, SPBM_SETTEXTLIMIT, MPFROMSHORT(chars), MPVOID);
        // Comes after the limits, as a value is held within the range in force when it is set. It
        // also leaves the low limit as the text that typing is appended to.
        WinSendDlgItemMsg(dlg, kSpin, SPBM_SETCURRENTVALUE, MPFROMLONG(static_cast<ULONG>(low)),
                          MPVOID);
    }
    LONG query(USHORT mode, BOOL* ok = nullptr) {
        // Lies outside every range used here, so a query that wrote nothing is noticed.
        LONG v = -12345;
        const BOOL r = LONGFROMMR(
            WinSendDlgItemMsg(dlg, kSpin, SPBM_QUERYVALUE, MPFROMP(&v), MPFROM2SHORT(0, mode)));
        if (ok) {
            *ok = r;
        }
        return v;
    }
};

struct TypedCase {
    LONG low;
    LONG high;
    USHORT chars;
    const char* typed;
    const char* shown; // the text after typing
    LONG value;        // the value asked for with SPBQ_ALWAYSUPDATE
    const char* after; // the text after that question
};

class SpinTyping : public SpinButton, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(SpinTyping, TypedTextBecomesAValueWithinTheRange) {
    const TypedCase c = GetParam();
    setUpSpin(c.low, c.high, c.chars);
    focus(kSpin);
    driver.type(c.typed);
    // Checked from within the script while the field still has the focus, since losing it would
    // commit the text too. For 99 in 0 to 50 the text is 099, the value is cut to 50, and the
    // question rewrites the text as 50.
    driver.then([&] {
        EXPECT_EQ(text(kSpin), c.shown);
        EXPECT_EQ(query(SPBQ_ALWAYSUPDATE), c.value);
        EXPECT_EQ(text(kSpin), c.after);
    });
    run();
}

// The field starts with the low limit in it; End is not needed, the caret
// stands after it, so typing appends unless the test clears it first.
INSTANTIATE_TEST_SUITE_P(Cases, SpinTyping,
                         ::testing::Values(TypedCase{0, 999, 3, "5", "05", 5, "5"},
                                           TypedCase{0, 999, 3, "12345", "012", 12, "12"},
                                           TypedCase{0, 9999, 4, "4a2", "042", 42, "42"},
                                           TypedCase{0, 50, 3, "99", "099", 50, "50"},
                                           TypedCase{10, 50, 4, "", "10", 10, "10"}));

TEST_F(SpinButton, ATypedValueBelowTheRangeIsRaisedToItsLowLimit) {
    setUpSpin(10, 50, 4);
    focus(kSpin);
    // The two Backspaces remove the 10 set as starting text, leaving 5 alone and below the limit
    // instead of 105.
    driver.key(VK_BACKSPACE).key(VK_BACKSPACE).type("5");
    driver.then([&] {
        BOOL ok = TRUE;
        EXPECT_EQ(query(SPBQ_UPDATEIFVALID, &ok), 10) << "an invalid text keeps the old value";
        EXPECT_FALSE(ok);
        EXPECT_EQ(query(SPBQ_ALWAYSUPDATE), 10);
    });
    run();
}

TEST_F(SpinButton, LeavingTheFieldCommitsTheTypedValueWithinTheRange) {
    setUpSpin(0, 50, 3);
    focus(kSpin);
    // The text becomes 077, above the high limit, so Tab has to commit it as 50.
    driver.type("77").key(VK_TAB);
    run();
    EXPECT_EQ(text(kSpin), "50");
    EXPECT_EQ(query(SPBQ_DONOTUPDATE), 50);
    EXPECT_NE(WinQueryFocus(HWND_DESKTOP), item(kSpin));
}

TEST_F(SpinButton, SetCurrentValueOutsideTheRangeIsHeldAtItsEdge) {
    setUpSpin(0, 999, 3);
    // FALSE does not mean that nothing happened: 1500 is refused as given, yet the value moves to
    // 999.
    EXPECT_EQ(
        LONGFROMMR(WinSendDlgItemMsg(dlg, kSpin, SPBM_SETCURRENTVALUE, MPFROMLONG(1500), MPVOID)),
        FALSE);
    EXPECT_EQ(query(SPBQ_DONOTUPDATE), 999);
    EXPECT_EQ(
        LONGFROMMR(WinSendDlgItemMsg(dlg, kSpin, SPBM_SETCURRENTVALUE, MPFROMLONG(25), MPVOID)),
        TRUE);
    EXPECT_EQ(text(kSpin), "25");
    EXPECT_EQ(query(SPBQ_UPDATEIFVALID), 25);
}

TEST_F(SpinButton, ArrowKeysSpinWithinTheRangeAndNotify) {
    setUpSpin(0, 2, 3);
    WinSendDlgItemMsg(dlg, kSpin, SPBM_SETCURRENTVALUE, MPFROMLONG(1), MPVOID);
    notes().clear();
    focus(kSpin);
    // The value goes from 1 to 2, stays at 2 and returns to 1: three arrow notes but only two
    // changes.
    driver.key(VK_UP).key(VK_UP).key(VK_DOWN);
    run();
    EXPECT_EQ(query(SPBQ_DONOTUPDATE), 1);
    const std::vector<Note> expected = {{kSpin, SPBN_SETFOCUS},  {kSpin, SPBN_UPARROW},
                                        {kSpin, SPBN_CHANGE},    {kSpin, SPBN_UPARROW},
                                        {kSpin, SPBN_DOWNARROW}, {kSpin, SPBN_CHANGE}};
    EXPECT_EQ(notesOf(kSpin), expected) << "at the top the second Up changes nothing";
}

TEST_F(SpinButton, LimitsTheWrongWayRoundAreRefused) {
    setUpSpin(0, 999, 3);
    // The high limit is the first parameter, so this asks for 10 to 5.
    EXPECT_EQ(
        LONGFROMMR(WinSendDlgItemMsg(dlg, kSpin, SPBM_SETLIMITS, MPFROMLONG(5), MPFROMLONG(10))),
        FALSE);
    // Both start off the expected 999 and 0, so the query must really fill them in.
    LONG high = 0;
    LONG low = -1;
    WinSendDlgItemMsg(dlg, kSpin, SPBM_QUERYLIMITS, MPFROMP(&high), MPFROMP(&low));
    EXPECT_EQ(high, 999);
    EXPECT_EQ(low, 0);
}

} // namespace
