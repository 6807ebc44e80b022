// The container's widget: it draws what the core's container holds and
// sends the user's mouse to the core, which decides what a click does.
#include "pm/container.h"
#include "pm/drag.h"
#include "pm/testing/container.h"
#include "pm/testing/driver.h"
#include "pm/win.h"
#include "qt/readable_colors.h"
#include "support/paint_recorder.h"
#include "support/widget_of.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>

#include <cstddef>
#include <cstdlib>
#include <vector>

namespace {

// The selection as the list draws it: the theme's, shaded to read under
// the theme's selected text.
QColor selectionColor(const QWidget& list) {
    return pm::qt::readableShade(list.palette().color(QPalette::Highlight),
                                 list.palette().color(QPalette::HighlightedText));
}

struct ROW {
    RECORDCORE core;
    PSZ Text;
};

using testsupport::PaintRecorder;
using testsupport::widgetOf;

class ContainerPeerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
        frame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "List", WS_VISIBLE, 100, 100, 400, 300,
                                NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
        cnr = WinCreateWindow(frame, WC_CONTAINER, "", WS_VISIBLE | CCS_SINGLESEL, 10, 10, 380, 280,
                              frame, HWND_TOP, 502, nullptr, nullptr);
        ASSERT_NE(cnr, NULLHANDLE);
        const BYTE white[4] = {255, 255, 255, 0};
        WinSetPresParam(cnr, PP_BACKGROUNDCOLOR, 4, const_cast<BYTE*>(white));
    }
    void TearDown() override {
        WinDestroyWindow(frame);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Details view with headings and one text column; the records in one
    // allocation and one insertion.
    std::vector<ROW*> Fill(std::size_t n) {
        CNRINFO info{};
        info.flWindowAttr = CV_DETAIL | CA_DETAILSVIEWTITLES;
        info.slBitmapOrIcon = SIZEL{16, 16};
        WinSendMsg(cnr, CM_SETCNRINFO, MPFROMP(&info),
                   MPFROMLONG(CMA_FLWINDOWATTR | CMA_SLBITMAPORICON));
        auto first = static_cast<PRECORDCORE>(PVOIDFROMMR(
            WinSendMsg(cnr, CM_ALLOCRECORD, MPFROMLONG(sizeof(ROW) - sizeof(RECORDCORE)),
                       MPFROMSHORT(static_cast<USHORT>(n)))));
        std::vector<ROW*> rows;
        static char text[] = "Row";
        for (PRECORDCORE r = first; r; r = r->preccNextRecord) {
            reinterpret_cast<ROW*>(r)->Text = text;
            rows.push_back(reinterpret_cast<ROW*>(r));
        }
        RECORDINSERT ri{sizeof ri, RecordOrder(CMA_END), nullptr, TRUE,
                        CMA_TOP,   static_cast<ULONG>(n)};
        WinSendMsg(cnr, CM_INSERTRECORD, MPFROMP(first), MPFROMP(&ri));
        auto field = static_cast<PFIELDINFO>(
            PVOIDFROMMR(WinSendMsg(cnr, CM_ALLOCDETAILFIELDINFO, MPFROMSHORT(1), MPVOID)));
        static char heading[] = "Title";
        field->flData = CFA_STRING | CFA_LEFT;
        field->pTitleData = heading;
        field->offStruct = offsetof(ROW, Text);
        field->cxWidth = 200;
        FIELDINFOINSERT fi{sizeof fi, FieldOrder(CMA_FIRST), TRUE, 1};
        WinSendMsg(cnr, CM_INSERTDETAILFIELDINFO, MPFROMP(field), MPFROMP(&fi));
        return rows;
    }
    void Settle() {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
        }
    }
    // Pixels differing from white in a strip at the right of a row's cell,
    // past its text.
    int MarkedPixels(const QImage& image, ROW* row) {
        const RECTL r = RecordRect(row);
        const int top = image.height() - r.yTop;
        int marked = 0;
        for (int y = top + 2; y < top + (r.yTop - r.yBottom) - 2; ++y) {
            for (int x = 120; x < 190; ++x) {
                if (QColor(image.pixel(x, y)) != QColor(Qt::white)) {
                    ++marked;
                }
            }
        }
        return marked;
    }

    // The row of a record in the window's coordinates (origin at the bottom
    // left), and as Qt places it (origin at the top left).
    RECTL RecordRect(ROW* row) {
        RECTL r{};
        QUERYRECORDRECT q{sizeof q, &row->core, FALSE, CMA_TEXT};
        WinSendMsg(cnr, CM_QUERYRECORDRECT, MPFROMP(&r), MPFROMP(&q));
        return r;
    }
    QRect RowRect(ROW* row) {
        const RECTL r = RecordRect(row);
        const int height = widgetOf(cnr)->height();
        return QRect(static_cast<int>(r.xLeft), height - static_cast<int>(r.yTop),
                     static_cast<int>(r.xRight - r.xLeft), static_cast<int>(r.yTop - r.yBottom));
    }
    void Select(ROW* row) {
        WinSendMsg(cnr, CM_SETRECORDEMPHASIS, MPFROMP(row),
                   MPFROM2SHORT(TRUE, CRA_SELECTED | CRA_CURSORED));
    }
    QScrollBar* VerticalBar() {
        for (QScrollBar* bar : widgetOf(cnr)->findChildren<QScrollBar*>()) {
            if (bar->orientation() == Qt::Vertical) {
                return bar;
            }
        }
        return nullptr;
    }

    pm::testing::Driver driver;
    HAB hab = NULLHANDLE;
    HMQ hmq = NULLHANDLE;
    HWND frame = NULLHANDLE;
    HWND cnr = NULLHANDLE;
};

TEST_F(ContainerPeerTest, ARecordInUseIsDrawnHatchedAndTheOthersPlain) {
    const auto rows = Fill(3);
    WinSendMsg(cnr, CM_SETRECORDEMPHASIS, MPFROMP(rows[1]), MPFROM2SHORT(TRUE, CRA_INUSE));
    Settle();
    QWidget* widget = widgetOf(cnr);
    ASSERT_NE(widget, nullptr);
    const QImage image = widget->grab().toImage();
    EXPECT_EQ(MarkedPixels(image, rows[0]), 0);
    EXPECT_GT(MarkedPixels(image, rows[1]), 20);
    EXPECT_EQ(MarkedPixels(image, rows[2]), 0);
}

// Each start of a program moves the selection; drawing the whole list and its
// scroll bar again for it costs the display far more than two rows.
TEST_F(ContainerPeerTest, MovingTheSelectionDrawsOnlyTheTwoRowsAgain) {
    const auto rows = Fill(40);
    Select(rows[1]);
    Settle();
    QWidget* widget = widgetOf(cnr);
    QScrollBar* bar = VerticalBar();
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible()) << "40 rows overflow the list";
    const QImage before = widget->grab().toImage();
    PaintRecorder list(widget);
    PaintRecorder scrollBar(bar);

    Select(rows[3]);
    Settle();

    const QRegion painted = list.all();
    ASSERT_FALSE(painted.isEmpty());
    EXPECT_EQ(painted - (QRegion(RowRect(rows[1])) + RowRect(rows[3])), QRegion())
        << "only the rows whose emphasis changed";
    EXPECT_TRUE(scrollBar.painted.empty());
    // What is shown is what a whole repaint would show.
    const QImage after = widget->grab().toImage();
    EXPECT_EQ(after.pixel(RowRect(rows[3]).center()), selectionColor(*widget).rgb());
    EXPECT_EQ(after.pixel(RowRect(rows[1]).center()), QColor(Qt::white).rgb());
    EXPECT_EQ(after.copy(RowRect(rows[6])), before.copy(RowRect(rows[6])));
}

// The owner of the list in the drag test: it takes a drop anywhere.
PFNWP frameProc = nullptr;
MRESULT AcceptingOwner(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CONTROL && SHORT2FROMMP(mp1) == CN_DRAGAFTER) {
        return MRFROM2SHORT(DOR_DROP, DO_MOVE);
    }
    return frameProc(hwnd, msg, mp1, mp2);
}

// The drop line follows every move of a dragging pointer: only the thin bands
// of its old and its new place are drawn again, never the scroll bar beside
// them nor the window behind the list, and what shows is the line moved.
TEST_F(ContainerPeerTest, MovingTheDropLineDrawsOnlyItsOldAndNewPlace) {
    const auto rows = Fill(40);
    frameProc = WinSubclassWindow(frame, AcceptingOwner);
    Settle();
    QWidget* widget = widgetOf(cnr);
    QScrollBar* bar = VerticalBar();
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible()) << "40 rows overflow the list";
    const QImage withoutLine = widget->grab().toImage();
    PDRAGINFO info = DrgAllocDraginfo(1);
    ASSERT_NE(info, nullptr);
    auto dragOverLowerHalf = [&](ROW* row) {
        const RECTL r = RecordRect(row);
        WinSendMsg(
            cnr, DM_DRAGOVER, MPFROMP(info),
            MPFROM2SHORT(static_cast<USHORT>(r.xLeft + 5), static_cast<USHORT>(r.yBottom + 1)));
    };
    dragOverLowerHalf(rows[1]);
    Settle();
    PaintRecorder list(widget);
    PaintRecorder scrollBar(bar);
    PaintRecorder behind(widgetOf(frame));

    dragOverLowerHalf(rows[5]);
    Settle();

    const QRegion painted = list.all();
    ASSERT_FALSE(painted.isEmpty());
    for (const QRect& r : painted) {
        EXPECT_LE(r.height(), 6) << "a thin band, not rows";
        EXPECT_LE(r.right(), bar->geometry().left() - 1) << "clear of the scroll bar";
        const bool oldPlace = std::abs(r.center().y() - RowRect(rows[1]).bottom()) <= 3;
        const bool newPlace = std::abs(r.center().y() - RowRect(rows[5]).bottom()) <= 3;
        EXPECT_TRUE(oldPlace || newPlace) << "band at y " << r.y();
    }
    EXPECT_TRUE(scrollBar.painted.empty());
    EXPECT_TRUE(behind.painted.empty()) << "the list paints every pixel of its own";
    const QImage after = widget->grab().toImage();
    const int x = RowRect(rows[5]).center().x();
    EXPECT_NE(QColor(after.pixel(x, RowRect(rows[5]).bottom())), QColor(Qt::white));
    const QRect oldPlace = RowRect(rows[1]).united(RowRect(rows[2]));
    EXPECT_EQ(after.copy(oldPlace), withoutLine.copy(oldPlace)) << "the old line is gone";

    WinSendMsg(cnr, DM_DRAGLEAVE, MPFROMP(info), MPVOID);
    DrgFreeDraginfo(info);
    WinSubclassWindow(frame, frameProc);
}

// The bar's value at each of its paints.
class BarValues : public QObject {
  public:
    explicit BarValues(QScrollBar* bar) : bar_(bar) { bar->installEventFilter(this); }
    std::vector<int> painted;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            painted.push_back(bar_->value());
        }
        return false;
    }

  private:
    QScrollBar* bar_;
};

TEST_F(ContainerPeerTest, SelectingARowOutOfViewScrollsAndDrawsTheListOnce) {
    const auto rows = Fill(40);
    Select(rows[0]);
    Settle();
    QWidget* widget = widgetOf(cnr);
    QScrollBar* bar = VerticalBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->value(), 0);
    PaintRecorder list(widget);
    BarValues scrollBar(bar);

    Select(rows[39]);
    Settle();

    EXPECT_GT(bar->value(), 0);
    // The rows are drawn once. Qt may paint the strip under the bar once
    // more when it draws the bar, which draws no row.
    ASSERT_FALSE(list.painted.empty());
    EXPECT_EQ(list.painted[0], QRegion(widget->rect()));
    for (std::size_t i = 1; i < list.painted.size(); ++i) {
        EXPECT_EQ(list.painted[i] - bar->geometry(), QRegion()) << "paint " << i;
    }
    ASSERT_FALSE(scrollBar.painted.empty());
    for (int value : scrollBar.painted) {
        EXPECT_EQ(value, bar->value()) << "the bar takes its new position before it is drawn";
    }
    EXPECT_EQ(widget->grab().toImage().pixel(RowRect(rows[39]).center()),
              selectionColor(*widget).rgb());
}

TEST_F(ContainerPeerTest, FillingAndShowingLaysTheListOutOnce) {
    Fill(10);
    Settle();
    EXPECT_EQ(pm::testing::containerLayoutPasses(cnr), 1u);
    // A change of a record's text calls for a new layout, once more.
    WinSendMsg(cnr, CM_INVALIDATERECORD, MPVOID, MPFROM2SHORT(0, CMA_TEXTCHANGED));
    Settle();
    EXPECT_EQ(pm::testing::containerLayoutPasses(cnr), 2u);
}

TEST_F(ContainerPeerTest, AMouseClickOnARowSelectsItThroughTheCore) {
    const auto rows = Fill(3);
    Settle();
    QWidget* widget = widgetOf(cnr);
    ASSERT_NE(widget, nullptr);
    RECTL r{};
    QUERYRECORDRECT q{sizeof q, &rows[2]->core, FALSE, CMA_TEXT};
    WinSendMsg(cnr, CM_QUERYRECORDRECT, MPFROMP(&r), MPFROMP(&q));
    // A whole pixel in the middle of the row.
    const QPointF at(QPoint(20, widget->height() - static_cast<int>((r.yTop + r.yBottom) / 2)));
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
    EXPECT_FALSE(rows[2]->core.flRecordAttr & CRA_SELECTED) << "nothing happens before the core";
    pm::testing::pumpMessages();
    EXPECT_TRUE(rows[2]->core.flRecordAttr & CRA_SELECTED);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), cnr);
}

} // namespace
