// The editing services on real widgets: the desktop's file dialog beside our
// loop, the focus moved by a click, UTF-8 text in widgets and titles, and
// file icons loaded once per type.
#include "pm/controls.h"
#include "pm/file_dialog.h"
#include "pm/qt/qt_fixture.h"
#include "pm/testing/driver.h"
#include "pm/wp.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstring>
#include <functional>

using namespace qttest;

namespace {

// Filled by PanelProc in order of arrival, so a test can compare the whole sequence.
std::vector<ULONG> panelMessages;
std::function<void()> onPosted; // what the panel does with the message its tick posts

// Records ticks, messages from WM_USER up and focus changes. A tick is not handled on the spot but
// turned into a posted WM_USER + 7, so onPosted runs only when a message loop takes that message
// from the queue. Focus changes are recorded and still go on to the default procedure.
MRESULT PanelProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_TIMER || msg >= WM_USER) {
        panelMessages.push_back(msg);
    }
    if (msg == WM_TIMER) {
        WinPostMsg(hwnd, WM_USER + 7, MPVOID, MPVOID);
        return nullptr;
    }
    if (msg == WM_USER + 7 && onPosted) {
        onPosted();
        return nullptr;
    }
    if (msg == WM_FOCUSCHANGE) {
        panelMessages.push_back(msg);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Hidden dialogs are passed over, so nullptr means that none is on the screen, even if a closed
// one has not been deleted yet.
QFileDialog* openFileDialogWidget() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* fd = qobject_cast<QFileDialog*>(w); fd && fd->isVisible()) {
            return fd;
        }
    }
    return nullptr;
}

class DesktopServices : public QtLayerTest {
  protected:
    void SetUp() override {
        QtLayerTest::SetUp();
        panelMessages.clear();
        onPosted = nullptr;
        frame = makeFrame(300, 200);
        // Subclassed last: what the creation of the frame sends does not reach PanelProc and
        // leaves the record empty.
        WinSubclassWindow(frame, PanelProc);
    }
    void TearDown() override {
        // The function may hold references to locals of a test that has already returned, so it is
        // dropped before destroying the frame can send anything more.
        onPosted = nullptr;
        WinDestroyWindow(frame);
        QtLayerTest::TearDown();
    }
    HWND frame = NULLHANDLE;
};

TEST_F(DesktopServices, TheDesktopFileDialogRunsBesideOurLoopAndAnswersIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString chosen = QDir(dir.path()).filePath(QStringLiteral("caf\u00e9.sh"));
    QFile f(chosen);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QByteArray root = QFile::encodeName(dir.path());
    qputenv("TAVREL_DRIVE_C", root);

    // No test driver here: the loop waits on the display, a real tick comes
    // while the dialog is open, and the panel answers the dialog when it
    // handles what its tick posted, as a user could at that moment.
    WinStartTimer(hab, frame, 1, 20);
    bool ownerEnabled = true;
    bool dialogEnabled = false;
    onPosted = [&] {
        WinStopTimer(hab, frame, 1);
        QFileDialog* shown = openFileDialogWidget();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(QDir(shown->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        EXPECT_EQ(shown->windowTitle(), QStringLiteral("Find StartUp Application"));
        ownerEnabled = widgetOf(frame)->isEnabled();
        dialogEnabled = shown->isEnabled();
        // Typed into the name field, as a user does: the field has the focus
        // once the dialog is up, and QFileDialog::selectFile leaves a focused
        // field as it is, so selecting the file would depend on how soon the
        // focus came.
        auto* name = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(chosen);
        QMetaObject::invokeMethod(shown, "accept", Qt::DirectConnection); // its Open button
    };
    FILEDLG fd{};
    fd.cbSize = sizeof(FILEDLG);
    fd.fl = FDS_CENTER | FDS_OPEN_DIALOG;
    fd.pszTitle = "Find StartUp Application";
    fd.pszIDrive = "C:";
    std::strcpy(fd.szFullFile, "*.*");
    const HWND made = WinFileDlg(HWND_DESKTOP, frame, &fd);
    qunsetenv("TAVREL_DRIVE_C");

    EXPECT_NE(made, NULLHANDLE);
    EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_OK));
    EXPECT_EQ(QFile::decodeName(fd.szFullFile), chosen);
    EXPECT_EQ(panelMessages, (std::vector<ULONG>{WM_TIMER, WM_USER + 7}))
        << "the owner's tick and what it posted ran while the dialog was open";
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(dialogEnabled) << "the owner's disabling must not reach its dialog";
    EXPECT_TRUE(widgetOf(frame)->isEnabled());
    EXPECT_EQ(openFileDialogWidget(), nullptr);
}

TEST_F(DesktopServices, AClickOnAFieldSendsTheFocusChangeBeforeTheFocusMoves) {
    const HWND first = WinCreateWindow(frame, WC_ENTRYFIELD, "", WS_VISIBLE | ES_MARGIN, 10, 150,
                                       150, 20, frame, HWND_TOP, 7, nullptr, nullptr);
    const HWND second = WinCreateWindow(frame, WC_ENTRYFIELD, "", WS_VISIBLE | ES_MARGIN, 10, 100,
                                        150, 20, frame, HWND_TOP, 8, nullptr, nullptr);
    WinSetFocus(HWND_DESKTOP, first);
    // Qt moves its focus on a click only in the active window.
    QWidget* top = widgetOf(frame);
    top->show();
    QApplication::setActiveWindow(top);
    QCoreApplication::processEvents();
    panelMessages.clear();
    // What Qt does with a click on a widget that takes the focus by mouse.
    widgetOf(second)->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), widgetOf(second));
    pm::testing::pumpMessages();
    // The frame owns both fields: it hears of the loss and of the gain.
    EXPECT_EQ(panelMessages, (std::vector<ULONG>{WM_FOCUSCHANGE, WM_FOCUSCHANGE}));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), second);
}

// The limit counts bytes of UTF-8, not characters. "Caf" takes 3 bytes and the accented letter 2,
// so with a limit of 4 the letter would need 5 and is refused whole rather than cut to its first
// byte. With a limit of 5 it fits exactly.
TEST_F(DesktopServices, TypingIntoAByteLimitedFieldKeepsWholeCharacters) {
    const HWND field = WinCreateWindow(frame, WC_ENTRYFIELD, "", WS_VISIBLE | ES_MARGIN, 10, 10,
                                       150, 20, frame, HWND_TOP, 7, nullptr, nullptr);
    WinSendMsg(field, EM_SETTEXTLIMIT, MPFROMSHORT(4), MPVOID);
    auto* edit = qobject_cast<QLineEdit*>(widgetOf(field));
    ASSERT_NE(edit, nullptr);
    for (const QString& key : {QStringLiteral("C"), QStringLiteral("a"), QStringLiteral("f"),
                               QStringLiteral("\u00e9")}) {
        // Key code 0 is enough here: QLineEdit inserts the text the event carries.
        QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QApplication::sendEvent(edit, &down);
    }
    pm::testing::pumpMessages();
    EXPECT_EQ(edit->text(), QStringLiteral("Caf"));
    char buf[16];
    WinQueryWindowText(field, sizeof buf, buf);
    EXPECT_STREQ(buf, "Caf");

    WinSendMsg(field, EM_SETTEXTLIMIT, MPFROMSHORT(5), MPVOID);
    QKeyEvent again(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u00e9"));
    QApplication::sendEvent(edit, &again);
    EXPECT_EQ(edit->text(), QStringLiteral("Caf\u00e9"));
    WinQueryWindowText(field, sizeof buf, buf);
    EXPECT_STREQ(buf, "Caf\xC3\xA9");
}

TEST_F(DesktopServices, TitlesAndFieldsShowTheTextsUtf8) {
    // Mixes characters of one, two and three bytes: 13 bytes make 8 characters, so reading the
    // bytes as single characters would give a longer string than the one expected.
    const char* text = "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x9C\x93";
    const QString shown = QString::fromUtf8(text);
    WinSetWindowText(frame, text);
    EXPECT_EQ(widgetOf(frame)->windowTitle(), shown);
    const HWND field = WinCreateWindow(frame, WC_ENTRYFIELD, text, WS_VISIBLE | ES_MARGIN, 10, 10,
                                       150, 20, frame, HWND_TOP, 7, nullptr, nullptr);
    // Raised before the text is set again, so that the 13 bytes cannot be cut by a smaller limit.
    WinSendMsg(field, EM_SETTEXTLIMIT, MPFROMSHORT(40), MPVOID);
    WinSetWindowText(field, text);
    EXPECT_EQ(qobject_cast<QLineEdit*>(widgetOf(field))->text(), shown);
}

TEST_F(DesktopServices, FileIconsAreLoadedOncePerTypeFromTheTheme) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<HPOINTER> privates;
    for (const char* name : {"one.txt", "two.txt", "three.txt"}) {
        QFile f(QDir(dir.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("words\n");
        f.close();
        privates.push_back(WinLoadFileIcon(QFile::encodeName(f.fileName()).constData(), TRUE));
    }
    // The icon a window shows for each of them is one and the same.
    const auto shownIcon = [this](HPOINTER h) {
        WinSendMsg(frame, WM_SETICON, MPFROMLONG(h), MPVOID);
        return widgetOf(frame)->windowIcon();
    };
    const QIcon first = shownIcon(privates[0]);
    // Needed before the comparison: null icons all have the same cacheKey and would pass as one
    // icon.
    ASSERT_FALSE(first.isNull());
    for (HPOINTER h : privates) {
        EXPECT_EQ(shownIcon(h).cacheKey(), first.cacheKey()) << "one icon for the type";
    }

    QFile program(QDir(dir.path()).filePath(QStringLiteral("backup.sh")));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    // The execute permission is what this file has and the text files lack, besides its name and
    // content.
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    const QIcon progIcon =
        shownIcon(WinLoadFileIcon(QFile::encodeName(program.fileName()).constData(), FALSE));
    // The icon theme is one of the project's dependencies.
    EXPECT_EQ(progIcon.name(), QStringLiteral("application-x-executable"));
    // Guards against the opposite mistake, one icon for files of every type.
    EXPECT_NE(progIcon.cacheKey(), first.cacheKey());
}

} // namespace
