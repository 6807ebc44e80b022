// Real Qt key events, as the desktop delivers them to the focus widget,
// through the one translation of keys: what the window gets as WM_CHAR, and
// where the key ends for each kind of widget.
#include "pm/qt/qt_fixture.h"
#include "pm/testing/driver.h"
#include "support/keys_dialog.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <string>
#include <vector>

using namespace keystest;
using namespace qttest;

namespace {

// Sends Qt key events to the focus widget of a loaded dialog and checks where they end up. One
// test puts RecordingListProc in place of the list's procedure and compares the WM_CHAR words it
// collects in chars. The others leave the controls as they are and read reached(), the record of
// what got to the dialog, together with the Qt focus and the field's text. They all go through
// focus() and then press(), which sends press and release and runs the message queue, so results
// can be compared as soon as it returns.
struct Char {
    USHORT kc;
    USHORT ch;
    USHORT vk;
    bool operator==(const Char&) const = default;
};

std::vector<Char> chars;

MRESULT RecordingListProc(HWND, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CHAR) {
        chars.push_back({SHORT1FROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)});
        // TRUE marks the key as handled, so it goes no further than the list. The replaced
        // procedure is not called for any message, which keeps the list's own key handling out of
        // the record.
        return MRFROMLONG(TRUE);
    }
    return nullptr;
}

class KeyTranslation : public QtLayerTest {
  protected:
    void SetUp() override {
        QtLayerTest::SetUp();
        reached().clear();
        chars.clear();
        dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, KeysDlgProc, NULLHANDLE, kKeysDialog, nullptr);
        ASSERT_NE(dlg, NULLHANDLE);
        // Qt reports a focus widget only while a window of the application is active, and focus()
        // and press() both depend on QApplication::focusWidget().
        QApplication::setActiveWindow(widgetOf(dlg));
    }
    void TearDown() override {
        WinDestroyWindow(dlg);
        QtLayerTest::TearDown();
    }
    // Puts the focus on a control, in the layer and so in Qt.
    QWidget* focus(USHORT id) {
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(dlg, id));
        QWidget* w = QApplication::focusWidget();
        // EXPECT and not ASSERT, because a googletest ASSERT cannot be used in a function that
        // returns a value. Callers that need the widget check it themselves.
        EXPECT_NE(w, nullptr);
        return w;
    }
    // A key pressed and released on the focus widget, and the queue run.
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
        // The target is fixed before the press. A key such as Tab moves the focus, and the release
        // still has to go to the widget that got the press. The ASSERT below leaves press() but
        // not the test that called it.
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent down(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(target, &up);
        pm::testing::pumpMessages();
    }

    pm::testing::Driver driver;
    // Members are built before SetUp runs, so the resources are in place when WinLoadDlg asks for
    // kKeysDialog.
    pm::ResourceModule module{keysResources()};
    HWND dlg = NULLHANDLE;
};

TEST_F(KeyTranslation, QtKeysBecomeTheWmCharOfTheFocusWindow) {
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        Char expected;
    };
    // The character does not always come from Qt's text. Ctrl+s has the control code 0x13 as text
    // and must give 's', and Alt+e has no text and must give 'e', so there it comes from the key,
    // with Shift deciding the case. Return and keypad Enter both have "\r" as text but become
    // VK_NEWLINE and VK_ENTER. Space is the one key here that is both a virtual key and a
    // character.
    const std::vector<Case> cases = {
        {"a", Qt::Key_A, Qt::NoModifier, "a", {KC_CHAR, 'a', 0}},
        {"Shift+a", Qt::Key_A, Qt::ShiftModifier, "A", {KC_CHAR | KC_SHIFT, 'A', 0}},
        {"e acute", Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)), {KC_CHAR, 0xE9, 0}},
        {"Alt+e, no text", Qt::Key_E, Qt::AltModifier, "", {KC_CHAR | KC_ALT, 'e', 0}},
        {"Alt+Shift+e",
         Qt::Key_E,
         Qt::AltModifier | Qt::ShiftModifier,
         "E",
         {KC_CHAR | KC_ALT | KC_SHIFT, 'E', 0}},
        {"Ctrl+s, a control code as text",
         Qt::Key_S,
         Qt::ControlModifier,
         "\x13",
         {KC_CHAR | KC_CTRL, 's', 0}},
        {"Alt+1", Qt::Key_1, Qt::AltModifier, "1", {KC_CHAR | KC_ALT, '1', 0}},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", {KC_VIRTUALKEY, 0, VK_TAB}},
        {"Shift+Tab",
         Qt::Key_Backtab,
         Qt::ShiftModifier,
         "",
         {KC_VIRTUALKEY | KC_SHIFT, 0, VK_BACKTAB}},
        {"Return", Qt::Key_Return, Qt::NoModifier, "\r", {KC_VIRTUALKEY, 0, VK_NEWLINE}},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", {KC_VIRTUALKEY, 0, VK_ENTER}},
        {"Ctrl+Return",
         Qt::Key_Return,
         Qt::ControlModifier,
         "\r",
         {KC_VIRTUALKEY | KC_CTRL, 0, VK_NEWLINE}},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", {KC_VIRTUALKEY, 0, VK_ESC}},
        {"Space", Qt::Key_Space, Qt::NoModifier, " ", {KC_VIRTUALKEY | KC_CHAR, ' ', VK_SPACE}},
        {"Down", Qt::Key_Down, Qt::NoModifier, "", {KC_VIRTUALKEY, 0, VK_DOWN}},
        {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier, "", {KC_VIRTUALKEY | KC_SHIFT, 0, VK_F10}},
        {"F2", Qt::Key_F2, Qt::NoModifier, "", {KC_VIRTUALKEY, 0, VK_F2}},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", {KC_VIRTUALKEY, 0, VK_BACKSPACE}},
        {"Menu", Qt::Key_Menu, Qt::NoModifier, "", {KC_VIRTUALKEY, 0, VK_MENU}},
    };
    // The list takes every key through the one translation and keeps none
    // for a widget of its own; record what it gets.
    WinSubclassWindow(WinWindowFromID(dlg, kList), RecordingListProc);
    focus(kList);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chars.clear();
        press(c.key, c.mods, c.text);
        // One message for a press and a release together: the release adds none. This must be an
        // ASSERT, since chars[0] is read next.
        ASSERT_EQ(chars.size(), 1u);
        EXPECT_EQ(chars[0].kc, c.expected.kc);
        EXPECT_EQ(chars[0].ch, c.expected.ch);
        EXPECT_EQ(chars[0].vk, c.expected.vk);
    }
    // A modifier on its own is no key of the layer's.
    chars.clear();
    press(Qt::Key_Shift, Qt::ShiftModifier);
    press(Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(chars.empty());
}

TEST_F(KeyTranslation, TheListPassesMnemonicsTabAndAcceleratorsToItsDialog) {
    const HACCEL accel = WinLoadAccelTable(hab, NULLHANDLE, kKeysAccel);
    ASSERT_TRUE(WinSetAccelTable(hab, accel, dlg));
    focus(kList);
    // The accelerator is taken before the dialog sees a key: the command is there without a "char"
    // ahead of it. The plain letter below shows the other path, where the dialog gets the key
    // first and then acts on it as a mnemonic.
    press(Qt::Key_X, Qt::AltModifier, "x");
    EXPECT_EQ(reached(), (std::vector<std::string>{"command 77"}));

    reached().clear();
    press(Qt::Key_A, Qt::NoModifier, "a"); // the list takes no text: a mnemonic
    EXPECT_EQ(reached(), (std::vector<std::string>{"char", "command 108"}));
    EXPECT_EQ(QApplication::focusWidget(), widgetOf(WinWindowFromID(dlg, kApply)));

    focus(kList);
    // Cleared after the focus has moved back, so that the record holds nothing but the effect of
    // Tab.
    reached().clear();
    press(Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_EQ(reached(), (std::vector<std::string>{"char"}));
    EXPECT_EQ(QApplication::focusWidget(), widgetOf(WinWindowFromID(dlg, kOk)));
    WinDestroyAccelTable(accel);
}

TEST_F(KeyTranslation, TheLineEditKeepsItsTextKeysButNotTheDialogsNorAccelerators) {
    const HACCEL accel = WinLoadAccelTable(hab, NULLHANDLE, kKeysAccel);
    ASSERT_TRUE(WinSetAccelTable(hab, accel, dlg));
    auto* edit = qobject_cast<QLineEdit*>(focus(kEntry));
    ASSERT_NE(edit, nullptr);
    // The field holds "ok" after two keys, Left puts the cursor between the letters, and Backspace
    // removes the "o", leaving "k". The dialog hears of none of the four, not even as a "char".
    press(Qt::Key_O, Qt::NoModifier, "o");
    press(Qt::Key_K, Qt::NoModifier, "k");
    press(Qt::Key_Left);
    press(Qt::Key_Backspace, Qt::NoModifier, "\b");
    EXPECT_EQ(windowText(WinWindowFromID(dlg, kEntry)), "k") << "edited by the widget itself";
    EXPECT_TRUE(reached().empty());

    // Accelerators come first, a Ctrl key the field would use included.
    press(Qt::Key_X, Qt::AltModifier, "x");
    press(Qt::Key_S, Qt::ControlModifier, "\x13");
    EXPECT_EQ(reached(), (std::vector<std::string>{"command 77", "command 78"}));
    EXPECT_EQ(edit->text(), "k");

    reached().clear();
    // Return and Tab are the dialog's even while the field has the focus. Both arrive as "char",
    // Return then becomes command 1, and Tab moves the focus on to kMle.
    press(Qt::Key_Return, Qt::NoModifier, "\r");
    press(Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_EQ(reached(), (std::vector<std::string>{"char", "command 1", "char"}));
    EXPECT_EQ(QApplication::focusWidget(), widgetOf(WinWindowFromID(dlg, kMle)));
    WinDestroyAccelTable(accel);
}

TEST_F(KeyTranslation, AButtonTakesNoTextSoItsPlainLetterIsAMnemonic) {
    focus(kApply);
    press(Qt::Key_C, Qt::NoModifier, "c");
    EXPECT_EQ(reached(), (std::vector<std::string>{"char", "clicked 105"}));
    EXPECT_EQ(QApplication::focusWidget(), widgetOf(WinWindowFromID(dlg, kCheck)));
    reached().clear();
    // The mnemonic has moved the focus, so Escape goes to the check box and not to the button the
    // test began with.
    press(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    EXPECT_EQ(reached(), (std::vector<std::string>{"char", "command 2"}));
}

} // namespace
