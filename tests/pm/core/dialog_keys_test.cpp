// Where a key goes from each control class with the focus: the control
// keeps what it uses; the rest reaches the dialog as WM_CHAR, whose default
// processing answers mnemonics, Tab, Backtab, Enter and Escape; an attached
// accelerator table comes before all of them.
#include "pm/testing/container.h"
#include "pm/testing/driver.h"
#include "support/keys_dialog.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

using namespace keystest;

namespace {

struct Key {
    const char* name;
    USHORT kc;
    USHORT ch;
    USHORT vk;
};

const Key kAltO{"Alt+o", KC_CHAR | KC_ALT, 'o', 0};
const Key kO{"o", KC_CHAR, 'o', 0};
const Key kTab{"Tab", KC_VIRTUALKEY, 0, VK_TAB};
const Key kBacktab{"Backtab", KC_VIRTUALKEY | KC_SHIFT, 0, VK_BACKTAB};
const Key kEnter{"Enter", KC_VIRTUALKEY, 0, VK_NEWLINE};
const Key kEscape{"Escape", KC_VIRTUALKEY, 0, VK_ESC};

using Reached = std::vector<std::string>;
const Reached kNothing{};
const Reached kMoved{"char"};
const Reached kOkPressed{"char", "command 1"};
const Reached kCancelled{"char", "command 2"};

class DialogKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        reached().clear();
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
        dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, KeysDlgProc, NULLHANDLE, kKeysDialog, nullptr);
        ASSERT_NE(dlg, NULLHANDLE);
    }
    void TearDown() override {
        WinDestroyWindow(dlg);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
    }
    // The key as the display or the driver gives it: input for the focus
    // window, handled when the queue runs.
    void press(const Key& k) {
        pm::testing::postChar(WinQueryFocus(HWND_DESKTOP), k.kc, k.ch, k.vk);
        pm::testing::pumpMessages();
    }
    USHORT focusId() { return WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP), QWS_ID); }
    HWND item(USHORT id) { return WinWindowFromID(dlg, id); }

    pm::testing::Driver driver;
    pm::ResourceModule module{keysResources()};
    HAB hab = NULLHANDLE;
    HMQ hmq = NULLHANDLE;
    HWND dlg = NULLHANDLE;
};

TEST_F(DialogKeys, EachControlKeepsWhatItUsesAndTheDialogAnswersTheRest) {
    struct Case {
        USHORT focus;
        Key key;
        Reached reached;
        USHORT focusAfter;
        std::optional<std::string> text = std::nullopt; // of the control that had the focus
    };
    const std::vector<Case> cases = {
        // An entry field takes text; Enter presses the default button.
        {kEntry, kAltO, kOkPressed, kOk, ""},
        {kEntry, kO, kNothing, kEntry, "o"},
        {kEntry, kTab, kMoved, kMle},
        {kEntry, kBacktab, kMoved, kApply}, // around the end, past the label
        {kEntry, kEnter, kOkPressed, kEntry, ""},
        {kEntry, kEscape, kCancelled, kEntry},
        // A multi-line edit keeps Tab and Enter for its text, not Backtab.
        {kMle, kAltO, kOkPressed, kOk, ""},
        {kMle, kO, kNothing, kMle, "o"},
        {kMle, kTab, kNothing, kMle, "\t"},
        {kMle, kBacktab, kMoved, kEntry},
        {kMle, kEnter, kNothing, kMle, "\r\n"},
        {kMle, kEscape, kCancelled, kMle},
        // A numeric spin button takes text too: a letter is refused there.
        {kSpin, kAltO, kOkPressed, kOk},
        {kSpin, kO, kNothing, kSpin},
        {kSpin, kTab, kMoved, kCheck},
        {kSpin, kBacktab, kMoved, kMle},
        {kSpin, kEnter, kOkPressed, kSpin},
        {kSpin, kEscape, kCancelled, kSpin},
        // Check box, radio button, list and push button take no text: the
        // plain letter is a mnemonic there.
        {kCheck, kAltO, kOkPressed, kOk},
        {kCheck, kO, kOkPressed, kOk},
        {kCheck, kTab, kMoved, kRadio},
        {kCheck, kBacktab, kMoved, kSpin},
        {kCheck, kEnter, kOkPressed, kCheck},
        {kCheck, kEscape, kCancelled, kCheck},
        {kRadio, kAltO, kOkPressed, kOk},
        {kRadio, kO, kOkPressed, kOk},
        {kRadio, kTab, kMoved, kList},
        {kRadio, kBacktab, kMoved, kCheck},
        {kRadio, kEnter, kOkPressed, kRadio},
        {kRadio, kEscape, kCancelled, kRadio},
        {kList, kAltO, kOkPressed, kOk},
        {kList, kO, kOkPressed, kOk},
        {kList, kTab, kMoved, kOk},
        {kList, kBacktab, kMoved, kRadio},
        {kList, kEnter, {"enter 107"}, kList}, // the list's own Enter
        {kList, kEscape, kCancelled, kList},
        {kApply, kAltO, kOkPressed, kOk},
        {kApply, kO, kOkPressed, kOk},
        {kApply, kTab, kMoved, kEntry}, // around the end, past the label
        {kApply, kBacktab, kMoved, kOk},
        {kApply, kEnter, {"char", "command 108"}, kApply}, // the focused button, not the default
        {kApply, kEscape, kCancelled, kApply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key.name) + " with the focus on " + std::to_string(c.focus));
        WinSetDlgItemText(dlg, kEntry, "");
        WinSetDlgItemText(dlg, kMle, "");
        ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, item(c.focus)));
        reached().clear();
        press(c.key);
        EXPECT_EQ(reached(), c.reached);
        EXPECT_EQ(focusId(), c.focusAfter);
        if (c.text) {
            EXPECT_EQ(windowText(item(c.focus)), *c.text);
        }
    }
}

TEST_F(DialogKeys, MnemonicsPressButtonsAndLabelsLeadToTheirField) {
    struct Case {
        USHORT focus;
        Key key;
        Reached reached;
        USHORT focusAfter;
        ULONG checked; // the check box afterwards
    };
    const std::vector<Case> cases = {
        {kEntry, {"Alt+c", KC_CHAR | KC_ALT, 'c', 0}, {"char", "clicked 105"}, kCheck, 1},
        {kEntry,
         {"Alt+C", KC_CHAR | KC_ALT | KC_SHIFT, 'C', 0},
         {"char", "clicked 105"},
         kCheck,
         1},
        {kList, {"c", KC_CHAR, 'c', 0}, {"char", "clicked 105"}, kCheck, 1},
        {kList, {"Alt+a", KC_CHAR | KC_ALT, 'a', 0}, {"char", "command 108"}, kApply, 0},
        // A label's letter puts the focus in the field after it.
        {kList, {"Alt+n", KC_CHAR | KC_ALT, 'n', 0}, kMoved, kEntry, 0},
        {kCheck, {"n", KC_CHAR, 'n', 0}, kMoved, kEntry, 0},
        // A letter no item has, and Ctrl with a letter, do nothing.
        {kApply, {"z", KC_CHAR, 'z', 0}, kMoved, kApply, 0},
        {kList, {"Ctrl+o", KC_CHAR | KC_CTRL, 'o', 0}, kMoved, kList, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key.name) + " with the focus on " + std::to_string(c.focus));
        WinSendMsg(item(kCheck), BM_SETCHECK, MPFROMSHORT(0), MPVOID);
        ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, item(c.focus)));
        reached().clear();
        press(c.key);
        EXPECT_EQ(reached(), c.reached);
        EXPECT_EQ(focusId(), c.focusAfter);
        EXPECT_EQ(LONGFROMMR(WinSendMsg(item(kCheck), BM_QUERYCHECK, MPVOID, MPVOID)), c.checked);
    }
}

TEST_F(DialogKeys, AttachedTableTurnsKeysIntoFrameCommandsBeforeAnyControlSeesThem) {
    const HACCEL accel = WinLoadAccelTable(hab, NULLHANDLE, kKeysAccel);
    ASSERT_TRUE(WinSetAccelTable(hab, accel, dlg));
    const std::vector<Key> keys = {
        {"Alt+x", KC_CHAR | KC_ALT, 'x', 0},
        {"Alt+X", KC_CHAR | KC_ALT | KC_SHIFT, 'X', 0},
        {"Ctrl+s", KC_CHAR | KC_CTRL, 's', 0},
    };
    const std::vector<USHORT> commands = {kAccelCommand, kAccelCommand, kCtrlAccelCommand};
    for (USHORT focus : {kEntry, kMle, kSpin, kCheck, kRadio, kList, kApply}) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            SCOPED_TRACE(std::string(keys[i].name) + " with the focus on " + std::to_string(focus));
            WinSetDlgItemText(dlg, kEntry, "");
            WinSetDlgItemText(dlg, kMle, "");
            ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, item(focus)));
            reached().clear();
            press(keys[i]);
            // No "char": neither the control nor the dialog saw the key.
            EXPECT_EQ(reached(), Reached{"command " + std::to_string(commands[i])});
            EXPECT_EQ(focusId(), focus);
            EXPECT_EQ(windowText(item(kEntry)), "");
            EXPECT_EQ(windowText(item(kMle)), "");
        }
    }
    // Without the table the same keys are ordinary again.
    ASSERT_TRUE(WinSetAccelTable(hab, NULLHANDLE, dlg));
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, item(kEntry)));
    reached().clear();
    press(keys[0]);
    EXPECT_EQ(reached(), kMoved);
    WinDestroyAccelTable(accel);
}

TEST_F(DialogKeys, TheListsInPlaceEditorKeepsItsTextKeysButNotAltNorAccelerators) {
    struct Item {
        RECORDCORE core;
        PSZ title;
    };
    const HWND list = item(kList);
    CNRINFO info{};
    info.cb = sizeof(info);
    info.flWindowAttr = CV_DETAIL;
    WinSendMsg(list, CM_SETCNRINFO, MPFROMP(&info), MPFROMLONG(CMA_FLWINDOWATTR));
    auto field = static_cast<PFIELDINFO>(
        PVOIDFROMMR(WinSendMsg(list, CM_ALLOCDETAILFIELDINFO, MPFROMSHORT(1), MPVOID)));
    ASSERT_NE(field, nullptr);
    field->flData = CFA_STRING;
    field->offStruct = offsetof(Item, title);
    FIELDINFOINSERT fi{sizeof(FIELDINFOINSERT), FieldOrder(CMA_FIRST), TRUE, 1};
    WinSendMsg(list, CM_INSERTDETAILFIELDINFO, MPFROMP(field), MPFROMP(&fi));
    auto record = static_cast<Item*>(PVOIDFROMMR(WinSendMsg(
        list, CM_ALLOCRECORD, MPFROMLONG(sizeof(Item) - sizeof(RECORDCORE)), MPFROMSHORT(1))));
    ASSERT_NE(record, nullptr);
    char title[50] = "Alpha";
    record->title = title;
    RECORDINSERT ri{sizeof(RECORDINSERT), RecordOrder(CMA_END), nullptr, TRUE, CMA_TOP, 1};
    WinSendMsg(list, CM_INSERTRECORD, MPFROMP(record), MPFROMP(&ri));
    const HACCEL accel = WinLoadAccelTable(hab, NULLHANDLE, kKeysAccel);
    ASSERT_TRUE(WinSetAccelTable(hab, accel, dlg));

    struct Case {
        Key key;
        Reached reached;
        std::optional<std::string> editText; // none: the edit has ended
        USHORT focusAfter;
    };
    const std::vector<Case> cases = {
        {kO, kNothing, "o", kList}, // text (over the selected old text), not a mnemonic
        {kEnter, kNothing, std::nullopt, kList},
        {kEscape, kNothing, std::nullopt, kList},
        {{"Alt+x", KC_CHAR | KC_ALT, 'x', 0}, {"command 77"}, "Alpha", kList},
        // The mnemonic moves the focus away, which ends the edit.
        {{"Alt+a", KC_CHAR | KC_ALT, 'a', 0}, {"char", "command 108"}, std::nullopt, kApply},
        {kTab, kMoved, std::nullopt, kOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key.name) + " while the title is edited");
        ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, list));
        CNREDITDATA edit{sizeof(CNREDITDATA), list, &record->core, field, nullptr, 0,
                         CID_LEFTDVWND};
        ASSERT_TRUE(LONGFROMMR(WinSendMsg(list, CM_OPENEDIT, MPFROMP(&edit), MPVOID)));
        reached().clear();
        press(c.key);
        EXPECT_EQ(reached(), c.reached);
        EXPECT_EQ(pm::testing::shownContainer(list).editText, c.editText);
        EXPECT_EQ(focusId(), c.focusAfter);
        WinSendMsg(list, CM_CLOSEEDIT, MPVOID, MPVOID);
    }
    WinDestroyAccelTable(accel);
}

} // namespace
