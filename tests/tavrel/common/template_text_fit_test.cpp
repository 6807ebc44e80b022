// Every control of every dialog of the program shows its whole text: the
// template's text across, and a line of the tallest letters (dots above
// capitals, descenders) up and down, with the desktop's font at its usual
// size and larger. The same test runs at the display scales 1.25, 1.5 and 2 too
// (QT_SCALE_FACTOR, set by the test list).
#include "app_fixture.h"

#include "pm/controls.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include <sstream>

using namespace shelltest;

namespace {

const QString kTallest = QStringLiteral(u"\u00dcbung \u00c5\u00c9 gjpqy");

// What is wrong with the fit of one control, empty when nothing is.
struct Misfit {
    std::ostringstream what;
    void add(const std::string& control, const QString& text, const QSize& need,
             const QRect& room) {
        what << "  " << control << " \"" << text.toStdString() << "\": needs " << need.width()
             << "x" << need.height() << ", has " << room.width() << "x" << room.height() << "\n";
    }
};

// A line edit draws its line centred in its contents and clips there.
void checkLineEdit(QLineEdit* edit, const std::string& name, Misfit& m) {
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.rect = edit->rect();
    opt.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    const QRect r = edit->style()
                        ->subElementRect(QStyle::SE_LineEditContents, &opt, edit)
                        .marginsRemoved(edit->textMargins());
    const QFontMetrics fm(edit->font());
    const int lineTop = r.y() + (r.height() - fm.height() + 1) / 2;
    const QRect ink = fm.tightBoundingRect(kTallest).translated(0, lineTop + fm.ascent());
    if (ink.top() < r.top() || ink.bottom() > r.bottom()) {
        m.add(name, kTallest, QSize(ink.width(), ink.height()), r);
    }
}

void checkButton(QAbstractButton* b, const std::string& name, Misfit& m) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.rect = b->rect();
    opt.text = b->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(b)) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<QRadioButton*>(b)) {
        contents = QStyle::SE_RadioButtonContents;
    }
    const QRect room = b->style()->subElementRect(contents, &opt, b);
    const QFontMetrics fm(b->font());
    const QSize text = fm.size(Qt::TextShowMnemonic, b->text());
    const QSize tall(text.width(), fm.tightBoundingRect(kTallest).height());
    if (text.width() > room.width() || tall.height() > room.height() ||
        fm.height() > room.height() + 2) {
        m.add(name, b->text(), QSize(text.width(), std::max(tall.height(), fm.height())), room);
    }
}

// A static draws its text from its top left (or as its style aligns it)
// within the window's own rectangle.
void checkStatic(HWND hwnd, QWidget* w, const std::string& name, Misfit& m) {
    const ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
    RECTL rcl{};
    WinQueryWindowRect(hwnd, &rcl);
    const QRect room(0, 0, static_cast<int>(rcl.xRight), static_cast<int>(rcl.yTop));
    char text[256] = {};
    WinQueryWindowText(hwnd, sizeof text, text);
    const QString shown = QString::fromUtf8(text).remove(QLatin1Char('~'));
    const QFontMetrics fm(w->font());
    if ((style & 0x7F) == SS_GROUPBOX) {
        const int across = fm.horizontalAdvance(shown) + 2 * fm.averageCharWidth();
        if (!shown.isEmpty() && across > room.width()) {
            m.add(name, shown, QSize(across, fm.height()), room);
        }
        return;
    }
    if ((style & 0x7F) != SS_TEXT) {
        return;
    }
    const int flags = (style & DT_WORDBREAK) ? Qt::TextWordWrap : 0;
    const QRect used = fm.boundingRect(room, flags | Qt::AlignLeft | Qt::AlignTop, shown);
    // A line from the highest accent to the lowest descender.
    const QRect ink = fm.tightBoundingRect(kTallest);
    const int line = std::max(fm.ascent(), -ink.top()) + std::max(fm.descent(), ink.bottom() + 1);
    const bool oneLine = !(style & DT_WORDBREAK);
    if (used.width() > room.width() || (!oneLine && used.height() > room.height()) ||
        line > room.height()) {
        m.add(name, shown.isEmpty() ? kTallest : shown,
              QSize(used.width(), std::max(used.height(), line)), room);
    }
}

struct FontCase {
    const char* name;
    double scale; // of the desktop's font size
};

class TemplateTextFit : public ShellTest, public ::testing::WithParamInterface<FontCase> {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        previousFont_ = QApplication::font();
        QFont f = previousFont_;
        f.setPointSizeF(f.pointSizeF() * GetParam().scale);
        QApplication::setFont(f);
    }
    void TearDown() override {
        QApplication::setFont(previousFont_);
        ShellTest::TearDown();
    }

  private:
    QFont previousFont_;
};

TEST_P(TemplateTextFit, EveryControlOfEveryDialogShowsItsWholeText) {
    for (const auto& [id, dialog] : tavrel::resources().dialogs) {
        const HWND dlg =
            WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, NULLHANDLE, id, nullptr);
        ASSERT_NE(dlg, NULLHANDLE) << "dialog " << id;
        Misfit m;
        for (std::size_t i = 1; i < dialog.items.size(); ++i) {
            const pm::DlgItem& item = dialog.items[i];
            const HWND child = WinWindowFromID(dlg, item.id);
            QWidget* w = widgetOf(child);
            if (!w) {
                continue;
            }
            const std::string name = "item " + std::to_string(item.id);
            if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                checkLineEdit(edit, name, m);
            } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
                checkLineEdit(spin->findChild<QLineEdit*>(), name, m);
            } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                checkButton(b, name, m);
            } else if (std::string(item.cls) == WC_STATIC) {
                checkStatic(child, w, name, m);
            }
        }
        EXPECT_TRUE(m.what.str().empty()) << "dialog " << id << " cuts text off:\n" << m.what.str();
        WinDestroyWindow(dlg);
    }
}

INSTANTIATE_TEST_SUITE_P(DesktopFonts, TemplateTextFit,
                         ::testing::Values(FontCase{"Usual", 1.0}, FontCase{"Larger", 1.5}),
                         [](const auto& c) { return std::string(c.param.name); });

} // namespace
