// The entry field as the add and edit dialog uses it: typed text is the
// window's text, held to the limit the owner sets, with EN_CHANGE per edit.
#include "pm/controls/controls_fixture.h"

using namespace ctltest;

namespace {

class EntryField : public ControlsTest {};

TEST_F(EntryField, TypingStopsAtTheLimitAndTellsTheOwnerOfEachChangeAndTheOverflow) {
    WinSendDlgItemMsg(dlg, kPath, EM_SETTEXTLIMIT, MPFROMSHORT(5), MPVOID);
    notes().clear();
    focus(kPath);
    driver.type("abcdefg");
    run();
    EXPECT_EQ(text(kPath), "abcde");
    const std::vector<Note> expected = {
        {kPath, EN_SETFOCUS}, {kPath, EN_CHANGE}, {kPath, EN_CHANGE},   {kPath, EN_CHANGE},
        {kPath, EN_CHANGE},   {kPath, EN_CHANGE}, {kPath, EN_OVERFLOW}, {kPath, EN_OVERFLOW}};
    EXPECT_EQ(notesOf(kPath), expected);
}

TEST_F(EntryField, EditingKeysWorkAtTheCaret) {
    focus(kPath);
    driver.type("abc")
        .key(VK_HOME)
        .type("x")
        .key(VK_END)
        .key(VK_BACKSPACE)
        .key(VK_LEFT)
        .key(VK_DELETE);
    run();
    EXPECT_EQ(text(kPath), "xa");
}

TEST_F(EntryField, TextSetByTheOwnerIsHeldToTheLimit) {
    WinSendDlgItemMsg(dlg, kPath, EM_SETTEXTLIMIT, MPFROMSHORT(4), MPVOID);
    WinSetDlgItemText(dlg, kPath, "C:\\APPS\\TOOL.EXE");
    EXPECT_EQ(text(kPath), "C:\\A");
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dlg, kPath, EM_QUERYTEXTLIMIT, MPVOID, MPVOID)), 4u);
}

TEST_F(EntryField, QueryChangedAnswersOnceForEachRunOfEdits) {
    WinSendDlgItemMsg(dlg, kPath, EM_QUERYCHANGED, MPVOID, MPVOID);
    focus(kPath);
    driver.type("ab");
    run();
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dlg, kPath, EM_QUERYCHANGED, MPVOID, MPVOID)), TRUE);
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dlg, kPath, EM_QUERYCHANGED, MPVOID, MPVOID)), FALSE);
}

TEST_F(EntryField, EnterAndTabAreTheDialogsNotText) {
    focus(kPath);
    driver.type("a").key(VK_TAB).then([this] {
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(kWait)) << "Tab goes to the next tab stop";
        focus(kPath);
    });
    driver.key(VK_NEWLINE);
    EXPECT_EQ(WinProcessDlg(dlg), kOk) << "Enter presses the default button";
    EXPECT_EQ(text(kPath), "a");
}

TEST_F(EntryField, ReadOnlyTakesNoTyping) {
    WinSendDlgItemMsg(dlg, kPath, EM_SETREADONLY, MPFROMSHORT(TRUE), MPVOID);
    focus(kPath);
    driver.type("cow");
    run();
    EXPECT_EQ(text(kPath), "");
    const std::vector<Note> onlyFocus = {{kPath, EN_SETFOCUS}};
    EXPECT_EQ(notesOf(kPath), onlyFocus) << "no change, and no mnemonic of the dialog pressed";
}

} // namespace
