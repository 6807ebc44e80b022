// The editor as it is drawn under a light and a dark palette: every title,
// heading and label keeps at least the contrast of WCAG AA (4.5:1) against
// what is drawn behind it, whatever colour the theme gives text and whichever
// colour the program names for a control.
#include "edit_dialog_fixture.h"

#include "resources/tavrel_ids.h"
#include "support/ink_contrast.h"
#include "support/widget_of.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QWidget>

#include <cstdlib>

using namespace editor_test;
using testsupport::inkIn;
using testsupport::widgetOf;

namespace {

QPalette lightPalette() {
    return QApplication::style()->standardPalette();
}

// The colours of a dark desktop theme (Adwaita's dark variant).
QPalette darkPalette() {
    QPalette p;
    const QColor window(0x35, 0x35, 0x35);
    const QColor text(0xee, 0xee, 0xec);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Window, window);
        p.setColor(g, QPalette::WindowText, text);
        p.setColor(g, QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
        p.setColor(g, QPalette::AlternateBase, window);
        p.setColor(g, QPalette::Text, text);
        p.setColor(g, QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
        p.setColor(g, QPalette::ButtonText, text);
        p.setColor(g, QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
        p.setColor(g, QPalette::HighlightedText, Qt::white);
        p.setColor(g, QPalette::Mid, QColor(0x1b, 0x1b, 0x1b));
    }
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x8b, 0x8e, 0x8f));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x8b, 0x8e, 0x8f));
    return p;
}

struct PaletteCase {
    const char* name;
    QPalette (*palette)();
};

class EditorColors : public EditDialogTest, public ::testing::WithParamInterface<PaletteCase> {
  protected:
    void SetUp() override {
        EditDialogTest::SetUp();
        previousPalette_ = QApplication::palette();
        QApplication::setPalette(GetParam().palette());
    }
    void TearDown() override {
        QApplication::setPalette(previousPalette_);
        EditDialogTest::TearDown();
    }

    // A part of a window, in the editor's picture.
    static QRect inEditor(HWND hwnd, const QRect& part) {
        QWidget* w = widgetOf(hwnd);
        return part.translated(w->mapTo(widgetOf(Editor()), QPoint(0, 0)));
    }
    // A band around the middle of a record's title.
    static QRect titleOf(std::size_t n) {
        const POINTL mid = pm::testing::cellPoint(List(), &Record(n)->RecordCore, 1);
        const int y = widgetOf(List())->height() - 1 - static_cast<int>(mid.y);
        return inEditor(List(), QRect(static_cast<int>(mid.x) - 30, y - 6, 60, 13));
    }

  private:
    QPalette previousPalette_;
};

TEST_P(EditorColors, TitlesHeadingsAndLabelsReadInEveryStateOfTheList) {
    // Selected (the first, once opened), a program that exists, a program
    // that is missing, and an event that is not enabled.
    WriteRecords(EVENTMODE_STARTUP,
                 {EventRecordBytes("Weekly backup of the day", "/bin/sh"),
                  EventRecordBytes("Mail and the news today", "/bin/sh"),
                  EventRecordBytes("Missing program of old", "/no/such/program"),
                  EventRecordBytes("Not enabled at login now", "/bin/sh", 0, 1)});
    driver.then([this] {
        QWidget* editor = widgetOf(Editor());
        ASSERT_NE(editor, nullptr);
        const QImage shot = editor->grab().toImage();
        if (const char* keep = std::getenv("TAVREL_SCREENSHOT_DIR")) {
            shot.save(QString::fromUtf8(keep) + "/editor_colors_" + GetParam().name + ".png");
        }
        const POINTL first = pm::testing::cellPoint(List(), &Record(0)->RecordCore, 1);
        const POINTL iconMiddle = pm::testing::cellPoint(List(), &Record(0)->RecordCore, 0);
        const POINTL second = pm::testing::cellPoint(List(), &Record(1)->RecordCore, 1);
        const int rowHeight = static_cast<int>(first.y - second.y);
        const int firstTop =
            widgetOf(List())->height() - 1 - static_cast<int>(first.y) - rowHeight / 2;
        struct Part {
            const char* what;
            QRect rect;
        };
        QWidget* heading = widgetOf(WinWindowFromID(Editor(), ID_EDIT_HEADING));
        QWidget* trash = widgetOf(WinWindowFromID(Editor(), ID_EDIT_TRASH));
        const std::vector<Part> parts = {
            {"the selected title", titleOf(0)},
            {"a title", titleOf(1)},
            {"the title of a missing program", titleOf(2)},
            {"the title of an event not enabled", titleOf(3)},
            // The heading stands at the left of its column, which begins
            // where the icon column, from the list's left edge, ends.
            {"the Title heading",
             inEditor(List(), QRect(2 * static_cast<int>(iconMiddle.x) + 3, 2, 24, firstTop - 4))},
            {"List Of Events",
             inEditor(WinWindowFromID(Editor(), ID_EDIT_HEADING),
                      QRect(4, 3, std::min(heading->width() - 8, 80), heading->height() - 6))},
            {"Trash", inEditor(WinWindowFromID(Editor(), ID_EDIT_TRASH),
                               QRect(4, trash->height() - 14, trash->width() - 8, 11))},
        };
        for (const Part& p : parts) {
            const testsupport::Ink ink = inkIn(shot, p.rect);
            EXPECT_GE(ink.ratio, 4.5) << p.what << ": " << ink.text.name().toStdString() << " on "
                                      << ink.background.name().toStdString();
        }
        // The states stay told apart: the selected row is drawn on another
        // background than the others.
        EXPECT_NE(inkIn(shot, titleOf(0)).background, inkIn(shot, titleOf(1)).background);
    });
    driver.altChar('x').answerMessageBox(MBID_YES);
    RunEditor(EVENTMODE_STARTUP);
    EXPECT_FALSE(driver.starved());
}

INSTANTIATE_TEST_SUITE_P(Palettes, EditorColors,
                         ::testing::Values(PaletteCase{"Light", lightPalette},
                                           PaletteCase{"Dark", darkPalette}),
                         [](const auto& c) { return std::string(c.param.name); });

} // namespace
