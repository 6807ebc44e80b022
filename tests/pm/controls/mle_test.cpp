// The multi-line edit of the title fields: line breaks held as CR LF, Tab
// moving the focus, a text limit counted in the characters of its text.
#include "pm/controls/controls_fixture.h"

using namespace ctltest;

namespace {

// Types into the title field through the driver's script, runs the dialog, and then compares the
// text and the notifications it left. Focus must be set before the typing is run, and checks on a
// halfway state are queued as script steps of their own.
class Mle : public ControlsTest {};

TEST_F(Mle, EnterBreaksTheLineAsCrLfAndBackspaceTakesTheWholeBreak) {
    focus(kTitle);
    driver.type("ab").key(VK_NEWLINE).type("c").then([this] {
        EXPECT_EQ(text(kTitle), "ab\r\nc");
    });
    // The first Backspace takes the c, the second both CR and LF, so four characters become two.
    driver.key(VK_BACKSPACE).key(VK_BACKSPACE);
    run();
    EXPECT_EQ(text(kTitle), "ab");
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dlg, kTitle, MLM_QUERYTEXTLENGTH, MPVOID, MPVOID)), 2u);
}

TEST_F(Mle, TabMovesTheFocusAndTypesNothing) {
    focus(kTitle);
    driver.type("x").key(VK_TAB);
    run();
    EXPECT_EQ(text(kTitle), "x");
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(kPath));
}

TEST_F(Mle, TheLimitRefusesWhatDoesNotFitAndSaysSo) {
    WinSendDlgItemMsg(dlg, kTitle, MLM_SETTEXTLIMIT, MPFROMLONG(4), MPVOID);
    notes().clear();
    focus(kTitle);
    // After abc, three of four characters are used: the break would make five and is refused,
    // while d makes exactly four.
    driver.type("abc").key(VK_NEWLINE).type("d");
    run();
    EXPECT_EQ(text(kTitle), "abcd") << "a line break takes two characters, so it did not fit";
    EXPECT_EQ(notesOf(kTitle).back(), (Note{kTitle, MLN_CHANGE}));
    int overflows = 0;
    for (const Note& n : notesOf(kTitle)) {
        overflows += n.code == MLN_OVERFLOW;
    }
    EXPECT_EQ(overflows, 1);
}

TEST_F(Mle, TextSetByTheOwnerGetsCrLfBreaksAndNeverHalfABreakAtTheLimit) {
    WinSetDlgItemText(dlg, kTitle, "one\ntwo\r\nthree");
    EXPECT_EQ(text(kTitle), "one\r\ntwo\r\nthree");
    WinSendDlgItemMsg(dlg, kTitle, MLM_SETTEXTLIMIT, MPFROMLONG(4), MPVOID);
    // A plain cut at four would leave "one" and a lone CR, so the whole break goes.
    EXPECT_EQ(text(kTitle), "one");
}

} // namespace
