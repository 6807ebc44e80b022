// The real editing widgets and the windows behind them: what the user types
// is the window's text at once, the owner hears of it through the queue, and
// what the core decides shows in the widget.
#include "pm/controls.h"
#include "pm/qt/qt_fixture.h"
#include "pm/testing/driver.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <vector>

using namespace qttest;

namespace {

// The notification codes of the controls, in the order the owner handled them.
std::vector<USHORT> codes;

// The code is the high half of mp1. WM_CONTROL stops here, so the default procedure never sees it.
MRESULT OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CONTROL) {
        codes.push_back(SHORT2FROMMP(mp1));
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// sendEvent delivers straight to the widget and returns when it is done, so neither the focus nor
// an active window is needed. Keys that insert nothing, such as the arrows, leave the text empty.
void press(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &up);
}

void typeInto(QWidget* w, const QString& text) {
    // Qt's key codes for Latin letters are those of the capitals: 'a' is sent as key 0x41 with the
    // text "a".
    for (QChar c : text) {
        press(w, c.toUpper().unicode(), QString(c));
    }
}

std::string windowText(HWND hwnd) {
    char buf[128];
    WinQueryWindowText(hwnd, sizeof(buf), buf);
    return buf;
}

class EditingPeers : public QtLayerTest {
  protected:
    void SetUp() override {
        QtLayerTest::SetUp();
        codes.clear();
        frame = makeFrame(300, 200);
        WinSubclassWindow(frame, OwnerProc);
    }
    void TearDown() override {
        WinDestroyWindow(frame);
        QtLayerTest::TearDown();
    }
    HWND control(PCSZ cls, ULONG style) {
        return WinCreateWindow(frame, cls, "", WS_VISIBLE | style, 10, 10, 150, 60, frame, HWND_TOP,
                               7, nullptr, nullptr);
    }
    HWND frame = NULLHANDLE;
};

// With a limit of 3 the "d" is refused and changes nothing, so four keys give three EN_CHANGE
// codes. The text is there before the queue runs, while the codes are compared only after
// pumpMessages has brought them to OwnerProc.
TEST_F(EditingPeers, TypingInTheLineEditIsTheWindowTextAndStopsAtTheLimit) {
    const HWND field = control(WC_ENTRYFIELD, ES_MARGIN);
    WinSendMsg(field, EM_SETTEXTLIMIT, MPFROMSHORT(3), MPVOID);
    auto* edit = qobject_cast<QLineEdit*>(widgetOf(field));
    ASSERT_NE(edit, nullptr);
    typeInto(edit, "abcd");
    EXPECT_EQ(windowText(field), "abc") << "read before the queue ran";
    EXPECT_EQ(edit->text(), "abc");
    pm::testing::pumpMessages();
    EXPECT_EQ(codes, (std::vector<USHORT>{EN_CHANGE, EN_CHANGE, EN_CHANGE}));

    WinSetWindowText(field, "xy");
    EXPECT_EQ(edit->text(), "xy") << "text set by the owner shows in the widget";
}

// The widget counts a break as one character and the window as two: "a", Return, "b" is read from
// the window as 4 bytes. The way back is checked too, where CR LF must become a single newline.
TEST_F(EditingPeers, TheMultiLineWidgetsBreaksAreCrLfInTheWindow) {
    const HWND mle = control(WC_MLE, MLS_WORDWRAP | MLS_BORDER | MLS_IGNORETAB);
    auto* edit = qobject_cast<QPlainTextEdit*>(widgetOf(mle));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_TRUE(edit->tabChangesFocus());
    typeInto(edit, "a");
    press(edit, Qt::Key_Return, "\r");
    typeInto(edit, "b");
    EXPECT_EQ(windowText(mle), "a\r\nb");
    pm::testing::pumpMessages();
    // Only the last code is compared, so the test does not fix how many changes the three keys
    // report.
    EXPECT_EQ(codes.back(), MLN_CHANGE);

    WinSetWindowText(mle, "one\r\ntwo");
    EXPECT_EQ(edit->toPlainText(), "one\ntwo");
}

TEST_F(EditingPeers, TheSpinBoxShowsTheCoresRangeAndValueAndReportsItsSteps) {
    const HWND spin = control(WC_SPINBUTTON, SPBS_MASTER | SPBS_NUMERICONLY);
    // The upper limit comes first, then the lower.
    WinSendMsg(spin, SPBM_SETLIMITS, MPFROMLONG(999), MPFROMLONG(0));
    WinSendMsg(spin, SPBM_SETTEXTLIMIT, MPFROMSHORT(3), MPVOID);
    WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(998), MPVOID);
    auto* box = qobject_cast<QSpinBox*>(widgetOf(spin));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->maximum(), 999);
    EXPECT_EQ(box->value(), 998);
    // The first press goes from 998 to 999. The second finds the value at its maximum and changes
    // nothing, which is why a single SPBN_CHANGE is expected.
    press(box, Qt::Key_Up);
    press(box, Qt::Key_Up);
    pm::testing::pumpMessages();
    LONG value = 0;
    WinSendMsg(spin, SPBM_QUERYVALUE, MPFROMP(&value), MPFROM2SHORT(0, SPBQ_ALWAYSUPDATE));
    EXPECT_EQ(value, 999) << "the widget's arrows stop at the range's end too";
    EXPECT_EQ(codes, (std::vector<USHORT>{SPBN_CHANGE}));
}

TEST_F(EditingPeers, DisablingAControlDisablesItsWidget) {
    const HWND field = control(WC_ENTRYFIELD, ES_MARGIN);
    // Goes through the window, not the widget, and both ways, so a widget that stayed disabled
    // would be noticed.
    WinEnableWindow(field, FALSE);
    EXPECT_FALSE(widgetOf(field)->isEnabled());
    WinEnableWindow(field, TRUE);
    EXPECT_TRUE(widgetOf(field)->isEnabled());
}

} // namespace
