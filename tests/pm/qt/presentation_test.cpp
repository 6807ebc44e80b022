// How templates become widgets: dialog units by the dialog font, fonts and
// colours from presentation parameters, the frame's title and icon as the
// task bar shows them, and desktop icons of files.
#include "pm/qt/qt_fixture.h"
#include "pm/shell.h"
#include "pm/wp.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QIcon>
#include <QTemporaryDir>
#include <QWindow>

#include <cmath>
#include <unistd.h>

using namespace qttest;

namespace {

constexpr ULONG kDialog = 50;
constexpr ULONG kIcon = 60;

// The set is built on the first call and then kept for the life of the program, so the tests here
// share one const object and none can change it for the next.
const pm::ResourceSet& resources() {
    static const pm::ResourceSet set = [] {
        pm::ResourceSet s;
        // The first entry is the frame and the others are its children. The numbers after the
        // style are the id, then x, y, width and height in dialog units, with y counted from the
        // bottom: the button has id 1, stands 4 across and 8 up, and is 40 by 16. The tests find
        // their items by these ids, so keep both in step.
        s.dialogs[kDialog] = pm::DlgTemplate{{
            {WC_FRAME,
             "Units",
             WS_VISIBLE | FS_DLGBORDER,
             static_cast<USHORT>(kDialog),
             10,
             20,
             200,
             100,
             {},
             FCF_TITLEBAR},
            {WC_BUTTON, "~OK", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 1, 4, 8, 40, 16},
            {WC_STATIC, "Sans", WS_VISIBLE | SS_TEXT, 11, 4, 40, 100, 8, {pm::ppFont("10.Helv")}},
            {WC_STATIC, "Big", WS_VISIBLE | SS_TEXT, 12, 4, 50, 100, 8, {pm::ppFont("20.Helv")}},
            {WC_STATIC,
             "Serif",
             WS_VISIBLE | SS_TEXT,
             13,
             4,
             60,
             100,
             8,
             {pm::ppFont("8.Tms Rmn")}},
            {WC_STATIC,
             "Mono",
             WS_VISIBLE | SS_TEXT,
             14,
             4,
             70,
             100,
             8,
             {pm::ppFont("2.System VIO"), pm::ppForeground(200, 0, 0)}},
            {WC_STATIC,
             "",
             WS_VISIBLE | SS_FGNDFRAME,
             15,
             120,
             10,
             40,
             40,
             {pm::ppForeground(0, 128, 0)}},
        }};
        // A solid red square, so the icon's pixels can be told.
        s.pointers[kIcon] = {
            {32, R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" )"
                 R"(height="32"><rect width="32" height="32" fill="#ff0000"/></svg>)"}};
        return s;
    }();
    return set;
}

class Presentation : public QtLayerTest {
  protected:
    // The base must come first, as it makes the message queue that the dialog's window belongs to.
    // The module is a member and so exists before SetUp runs, which has the templates in place
    // when WinLoadDlg asks for kDialog.
    void SetUp() override {
        QtLayerTest::SetUp();
        dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, NULLHANDLE, kDialog, nullptr);
        // A fatal failure here skips the test's body, though TearDown still runs.
        ASSERT_NE(dlg, NULLHANDLE);
    }
    // The dialog goes while its queue is still there. The base then flushes the deferred deletion
    // of its widgets, so nothing may destroy windows after that call.
    void TearDown() override {
        WinDestroyWindow(dlg);
        QtLayerTest::TearDown();
    }
    // Goes from the id to the window handle to the widget, looked up anew on each call.
    QWidget* item(ULONG id) { return widgetOf(WinWindowFromID(dlg, id)); }

    pm::ResourceModule module{resources()};
    HWND dlg = NULLHANDLE;
};

TEST_F(Presentation, DialogUnitsAreQuartersAndEighthsOfTheDialogFontFromTheBottomLeft) {
    const QFontMetricsF fm(QApplication::font());
    // Across: a quarter of the width of a letter on average, both cases.
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The 52 letters are measured as one string and divided, which keeps the fraction of a pixel
    // that a rounded width per letter would lose.
    const double average = fm.horizontalAdvance(letters) / letters.size();
    const auto across = [&](int units) {
        // Rounding comes last, on the whole product: with an average of 7.2 pixels, 40 units are
        // 72 pixels and 4 units are 7.
        return static_cast<int>(std::lround(units * average / 4));
    };
    QWidget* frame = widgetOf(dlg);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width(), across(200));
    // Up: eight units hold a line whole, from the dots of a capital umlaut
    // to the lowest descender, and little more.
    const double line = frame->height() * 8.0 / 100;
    // Height in pixels of eight units, measured from the frame instead of foretold: a frame 200
    // pixels high over 100 units gives 16. The checks below bound this value from both sides, and
    // the button is then held to the same scale.
    const QRectF ink = fm.tightBoundingRect(QStringLiteral(u"\u00dc\u00c5\u00c9bung gjpqy"));
    EXPECT_GE(line + 0.5, ink.height());
    EXPECT_GE(line + 0.5, fm.height());
    // The upper bound leaves at most a pixel above the rounded-up height: a font of 15.2 and ink
    // of 16.4 allow a line of up to 18.
    EXPECT_LE(line, std::ceil(std::max(fm.height(), ink.height())) + 1.0);
    const auto up = [&](int units) { return static_cast<int>(std::lround(units * line / 8)); };
    const QRect ok = item(1)->geometry();
    EXPECT_EQ(ok.x(), across(4));
    EXPECT_EQ(ok.size(), QSize(across(40), up(16)));
    // Qt counts y from the top, the template from the bottom. With a line of 16 pixels the frame
    // is 200 high and 8 units are 16, so the button's lower edge lies at 184. It is taken as y
    // plus height because QRect::bottom() is one pixel less.
    EXPECT_EQ(ok.y() + ok.height(), up(100) - up(8)) << "8 units above the frame's bottom";
}

TEST_F(Presentation, FontNamesMapToTheDesktopsFamiliesAtTheirSizes) {
    const QFont sans = item(11)->font();
    const QFont big = item(12)->font();
    const QFont serif = item(13)->font();
    const QFont mono = item(14)->font();
    EXPECT_EQ(sans.pointSize(), 10);
    EXPECT_EQ(big.pointSize(), 20);
    EXPECT_EQ(serif.pointSize(), 8);
    EXPECT_EQ(mono.pointSize(), 2);
    // QFontInfo tells the family really used after matching, while QFont would only repeat the one
    // asked for. Two sizes of one name must give the same family, and the three names must give
    // three different ones.
    EXPECT_EQ(QFontInfo(sans).family(), QFontInfo(big).family());
    EXPECT_NE(QFontInfo(sans).family(), QFontInfo(serif).family());
    EXPECT_NE(QFontInfo(mono).family(), QFontInfo(sans).family());
    EXPECT_NE(QFontInfo(mono).family(), QFontInfo(serif).family());
    // Monospaced: narrow and wide letters take the same room (measured large,
    // where rounding cannot make them equal).
    QFont monoLarge = mono;
    monoLarge.setPointSize(40);
    QFont sansLarge = sans;
    sansLarge.setPointSize(40);
    EXPECT_EQ(QFontMetrics(monoLarge).horizontalAdvance('i'),
              QFontMetrics(monoLarge).horizontalAdvance('W'));
    // The counter-check: at this size a proportional font does tell the two letters apart, so the
    // equality above comes from the font and not from rounding.
    EXPECT_NE(QFontMetrics(sansLarge).horizontalAdvance('i'),
              QFontMetrics(sansLarge).horizontalAdvance('W'));
}

TEST_F(Presentation, AForegroundFrameIsDrawnInTheForegroundColour) {
    const QImage img = widgetOf(dlg)->grab().toImage();
    // The geometry is relative to the parent, which is why it can be used directly on the picture
    // of the whole dialog. QRect's right() is the last column inside, so the pixels below lie on
    // the frame's line.
    const QRect r = item(15)->geometry().adjusted(1, 1, -1, -1); // less the drawing margin
    EXPECT_EQ(pixel(img, r.left(), r.center().y()), QColor(0, 128, 0));
    EXPECT_EQ(pixel(img, r.right(), r.center().y()), QColor(0, 128, 0));
    EXPECT_EQ(pixel(img, r.center().x(), r.top()), QColor(0, 128, 0));
    // The style draws an outline only; a filled rectangle would pass the checks above and fail
    // here.
    EXPECT_NE(pixel(img, r.center().x(), r.center().y()), QColor(0, 128, 0));
}

TEST_F(Presentation, TheTaskBarShowsTheFramesTitleAndIcon) {
    WinSetWindowText(dlg, "Tavrel");
    WinSendMsg(dlg, WM_SETICON, MPFROMLONG(WinLoadPointer(HWND_DESKTOP, NULLHANDLE, kIcon)),
               MPVOID);
    QWidget* frame = widgetOf(dlg);
    EXPECT_EQ(frame->windowTitle(), "Tavrel");
    const QImage icon = frame->windowIcon().pixmap(32, 32).toImage();
    ASSERT_FALSE(icon.isNull());
    // The middle of the 32 by 32 picture, well away from edges that scaling could blend.
    EXPECT_EQ(QColor(icon.pixel(16, 16)), QColor(255, 0, 0));

    SWCNTRL entry{};
    entry.hwnd = dlg;
    PID pid = 0;
    TID tid = 0;
    EXPECT_TRUE(WinQueryWindowProcess(dlg, &pid, &tid));
    EXPECT_EQ(pid, static_cast<PID>(getpid()));
    entry.idProcess = pid;
    EXPECT_NE(WinAddSwitchEntry(&entry), NULLHANDLE);
    // Only the handle changes, so the refusal can come from nothing else in the entry.
    entry.hwnd = 0x12345;
    EXPECT_EQ(WinAddSwitchEntry(&entry), NULLHANDLE) << "no such window";
}

class FileIcons : public QtLayerTest {
  protected:
    std::string make(const char* name, const QByteArray& content, bool executable) {
        const QString path = dir.filePath(name);
        QFile f(path);
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a
        // function that gives a string.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        // Closed before the path is handed out, so that the content is on disk when the file's
        // type is looked up.
        f.close();
        if (executable) {
            // Adds the owner's execute bit to the permissions the file already has.
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        }
        return path.toStdString();
    }
    QTemporaryDir dir;
};

TEST_F(FileIcons, AMissingFileHasNone) {
    EXPECT_EQ(WinLoadFileIcon((dir.path() + "/gone.exe").toLocal8Bit().constData(), FALSE),
              NULLHANDLE);
    EXPECT_EQ(WinLoadFileIcon("", FALSE), NULLHANDLE);
}

TEST_F(FileIcons, AFileHasTheDesktopsIconSharedOncePerFile) {
    const std::string text = make("notes.txt", "plain words\n", false);
    const HPOINTER shared = WinLoadFileIcon(text.c_str(), FALSE);
    ASSERT_NE(shared, NULLHANDLE);
    // FALSE asks for the shared icon, so the same file gives the same handle again; TRUE below
    // must give a handle of its own.
    EXPECT_EQ(WinLoadFileIcon(text.c_str(), FALSE), shared);
    const HPOINTER own = WinLoadFileIcon(text.c_str(), TRUE);
    EXPECT_NE(own, shared);

    // Shown as a window's icon, it has pixels.
    const HWND frame = makeFrame(50, 50);
    WinSendMsg(frame, WM_SETICON, MPFROMLONG(shared), MPVOID);
    EXPECT_FALSE(widgetOf(frame)->windowIcon().pixmap(32, 32).isNull());
    WinDestroyWindow(frame);
}

struct IconCase {
    const char* name;
    QByteArray content;
    bool executable;
    const char* icon; // the theme icon shown
};

class FileIconChoice : public FileIcons, public ::testing::WithParamInterface<IconCase> {};

TEST_P(FileIconChoice, TheDesktopThemesIconForTheFilesTypeOrForAProgram) {
    const IconCase c = GetParam();
    const std::string file = make(c.name, c.content, c.executable);
    const HWND frame = makeFrame(50, 50);
    WinSendMsg(frame, WM_SETICON, MPFROMLONG(WinLoadFileIcon(file.c_str(), FALSE)), MPVOID);
    // What the installed theme holds depends on the machine, so a missing icon skips the case. The
    // frame is destroyed first because GTEST_SKIP returns at once.
    if (!QIcon::hasThemeIcon(QString::fromLatin1(c.icon))) {
        WinDestroyWindow(frame);
        GTEST_SKIP() << "the installed icon theme has no " << c.icon;
    }
    EXPECT_EQ(widgetOf(frame)->windowIcon().name().toStdString(), c.icon);
    WinDestroyWindow(frame);
}

// Used for both "blob" and "tool", so that the execute bit alone decides between the file's icon
// and the program's.
const QByteArray kNoKnownType("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0b\x0c", 11);

INSTANTIATE_TEST_SUITE_P(
    Types, FileIconChoice,
    ::testing::Values(IconCase{"notes.txt", "plain words\n", false, "text-x-generic"},
                      IconCase{"blob", kNoKnownType, false, "application-x-generic"},
                      IconCase{"tool", kNoKnownType, true, "application-x-executable"}),
    [](const auto& p) {
        // Test names allow no dots, so file names such as notes.txt cannot serve; the index keeps
        // them apart, as in File0, File1 and Program2.
        return std::string(p.param.executable ? "Program" : "File") + std::to_string(p.index);
    });

} // namespace
