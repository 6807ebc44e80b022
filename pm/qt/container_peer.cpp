// The container as a custom-drawn widget. It draws the view the core
// describes (headings, rows, icons, emphasis, separators, the drop line, an
// open edit) and turns the mouse and the wheel into the input messages the
// core's container handles; its keys, the in-place editor's included, come
// through the one key translation. It keeps no list of its own.
#include "controls/container_view.h"
#include "core/layer_access.h"
#include "pm/container.h"
#include "pm/win.h"
#include "qt/peer.h"
#include "qt/pointer_icons.h"
#include "qt/readable_colors.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace pm::qt {

namespace {

constexpr int kPad = 3;

QRect qrect(const pm::controls::ViewRect& r) {
    return QRect(r.x, r.y, r.cx, r.cy);
}

int textAlignment(ULONG fl) {
    int a = 0;
    if (fl & CFA_CENTER) {
        a |= Qt::AlignHCenter;
    } else if (fl & CFA_RIGHT) {
        a |= Qt::AlignRight;
    } else {
        a |= Qt::AlignLeft;
    }
    if (fl & CFA_TOP) {
        a |= Qt::AlignTop;
    } else if (fl & CFA_BOTTOM) {
        a |= Qt::AlignBottom;
    } else {
        a |= Qt::AlignVCenter;
    }
    return a;
}

class ContainerWidget final : public QWidget, public Peer {
  public:
    ContainerWidget(pm::core::Window& w, QWidget* parent)
        : QWidget(parent), Peer(w.hwnd), vertical_(Qt::Vertical, this),
          horizontal_(Qt::Horizontal, this) {
        setWidgetWindow(this, w.hwnd);
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(false);
        // Every paint fills the whole list first, so nothing behind it needs
        // drawing: the dialog's background is left alone.
        setAttribute(Qt::WA_OpaquePaintEvent);
        vertical_.hide();
        horizontal_.hide();
        // A scroll bar moved by the user asks the core to scroll; the
        // position shown comes back from the core at the next paint.
        QObject::connect(&vertical_, &QScrollBar::valueChanged, this, [this](int value) {
            if (!syncing_) {
                scroll(CMA_VERTICAL, value - shownVertical_);
            }
        });
        QObject::connect(&horizontal_, &QScrollBar::valueChanged, this, [this](int value) {
            if (!syncing_) {
                scroll(CMA_HORIZONTAL, value - shownHorizontal_);
            }
        });
    }
    QWidget* widget() override { return this; }

    void invalidate(const pm::core::Window& w, const RECTL* area) override {
        // The bars take their new place before the list is drawn: moved
        // during the paint they would call for a second pass of the window.
        // A hidden list places them when it is shown and drawn.
        if (!barsPosted_ && isVisible()) {
            barsPosted_ = true;
            QCoreApplication::postEvent(this, new QEvent(syncBarsEvent()));
        }
        Peer::invalidate(w, area);
    }

  protected:
    bool event(QEvent* e) override {
        if (e->type() == syncBarsEvent()) {
            barsPosted_ = false;
            syncScrollBars(pm::controls::describeContainerBars(hwnd()));
            return true;
        }
        return QWidget::event(e);
    }

    void paintEvent(QPaintEvent* event) override {
        const pm::controls::ContainerView v = pm::controls::describeContainer(hwnd());
        pm::core::Window* w = pm::core::rawWindow(hwnd());
        if (!w) {
            return;
        }
        // Still needed for a change that came without a repaint, a resize.
        syncScrollBars(v);
        QPainter p(this);
        p.setFont(font());
        // A list whose background the program set keeps text that reads on
        // it, whatever colour the theme gives text.
        const ControlColors colors =
            controlColors(*w, palette().color(QPalette::Text), palette().color(QPalette::Base));
        const QColor& background = colors.background;
        const QColor& foreground = colors.text;
        p.fillRect(rect(), background);

        p.save();
        p.setClipRect(qrect(v.rowsArea));
        // Qt clips to the region asked for; a row outside it costs nothing
        // only if it is not drawn at all.
        // The region, not its bounding rectangle: the drop line's old and new
        // bands may lie far apart, with rows between them needing nothing.
        const QRegion wanted = event->region().intersected(qrect(v.rowsArea));
        for (const auto& row : v.rows) {
            if (!wanted.intersects(qrect(row.rect))) {
                continue;
            }
            paintRow(p, row, v, foreground);
        }
        p.restore();

        paintHeadings(p, v, foreground);
        const QColor lines = palette().color(QPalette::Mid);
        p.setPen(lines);
        const int bottom = v.rowsArea.y + v.rowsArea.cy;
        for (LONG x : v.separatorX) {
            p.drawLine(x, 0, x, bottom - 1);
        }
        if (v.headingSeparator && v.headingHeight > 0) {
            p.drawLine(0, v.headingHeight - 1, v.rowsArea.cx - 1, v.headingHeight - 1);
        }
        if (v.dropLineY) {
            p.fillRect(QRect(0, *v.dropLineY - 1, v.rowsArea.cx, 2), foreground);
        }
        if (v.edit) {
            paintEdit(p, *v.edit, colors);
        }
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            pressAt_ = e->position().toPoint();
            dragging_ = false;
            post(WM_BUTTON1DOWN, pressAt_, 0);
        }
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton) || dragging_) {
            return;
        }
        if ((e->position().toPoint() - pressAt_).manhattanLength() >=
            QApplication::startDragDistance()) {
            dragging_ = true;
            post(WM_BEGINDRAG, pressAt_, 0);
        }
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && !dragging_ &&
            rect().contains(e->position().toPoint())) {
            post(WM_BUTTON1CLICK, e->position().toPoint(), keyFlags(e->modifiers()));
        }
        dragging_ = false;
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            post(WM_BUTTON1DBLCLK, e->position().toPoint(), 0);
        }
    }

    void contextMenuEvent(QContextMenuEvent* e) override {
        const bool pointer = e->reason() == QContextMenuEvent::Mouse;
        pm::core::postInput(hwnd(), WM_CONTEXTMENU, pointParam(e->pos()),
                            MPFROM2SHORT(0, pointer ? TRUE : FALSE));
    }

    void wheelEvent(QWheelEvent* e) override {
        const int dy = e->angleDelta().y();
        if (dy != 0) {
            scroll(CMA_VERTICAL, -dy / 3);
        }
    }

  private:
    MPARAM pointParam(QPoint at) const {
        return MPFROM2SHORT(static_cast<USHORT>(at.x()),
                            static_cast<USHORT>(height() - 1 - at.y()));
    }
    void post(ULONG msg, QPoint at, USHORT kc) {
        pm::core::postInput(hwnd(), msg, pointParam(at), MPFROM2SHORT(0, kc));
    }
    void scroll(ULONG direction, int pels) {
        if (pels != 0) {
            pm::core::postInput(hwnd(), CM_SCROLLWINDOW,
                                MPFROMSHORT(static_cast<USHORT>(direction)),
                                MPFROMLONG(static_cast<ULONG>(pels)));
        }
    }

    static QEvent::Type syncBarsEvent() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    void syncScrollBars(const pm::controls::ContainerBars& v) {
        syncing_ = true;
        // The bars take the room the core left beside and below the rows.
        const int right = v.rowsArea.x + v.rowsArea.cx;
        const int below = v.rowsArea.y + v.rowsArea.cy;
        shownVertical_ = v.verticalPos;
        vertical_.setVisible(v.verticalBar);
        vertical_.setGeometry(right, v.headingHeight, width() - right, v.rowsArea.cy);
        vertical_.setRange(0, v.verticalMax);
        vertical_.setPageStep(v.verticalPage);
        vertical_.setValue(v.verticalPos);
        shownHorizontal_ = v.horizontalPos;
        horizontal_.setVisible(v.horizontalBar);
        horizontal_.setGeometry(0, below, v.rowsArea.cx, height() - below);
        horizontal_.setRange(0, v.horizontalMax);
        horizontal_.setPageStep(v.horizontalPage);
        horizontal_.setValue(v.horizontalPos);
        syncing_ = false;
    }

    void paintRow(QPainter& p, const pm::controls::RowView& row,
                  const pm::controls::ContainerView& v, const QColor& foreground) {
        const QRect r = qrect(row.rect);
        QColor text = foreground;
        if (row.attr & CRA_SELECTED) {
            // The theme's selection, its colour shaded where the theme's
            // pair is too faint to read.
            text = palette().color(QPalette::HighlightedText);
            p.fillRect(r, readableShade(palette().color(QPalette::Highlight), text));
        }
        for (const auto& cell : row.cells) {
            if (cell.isIcon) {
                if (cell.icon) {
                    iconForPointer(cell.icon).paint(&p, qrect(cell.iconRect));
                }
            } else {
                p.setPen(text);
                p.drawText(qrect(cell.rect).adjusted(kPad, kPad, -kPad, -kPad),
                           textAlignment(cell.flData), qtText(cell.text));
            }
        }
        if (row.attr & CRA_INUSE) {
            // In use: hatched over the whole row, the way a picked-up or
            // missing item is told apart at a glance.
            QColor hatch = foreground;
            hatch.setAlpha(110);
            p.fillRect(r, QBrush(hatch, Qt::BDiagPattern));
        }
        if ((row.attr & CRA_CURSORED) && v.focused) {
            QPen pen(text, 1, Qt::DotLine);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }

    void paintHeadings(QPainter& p, const pm::controls::ContainerView& v,
                       const QColor& foreground) {
        p.setPen(foreground);
        for (const auto& h : v.headings) {
            p.drawText(qrect(h.rect).adjusted(kPad, kPad, -kPad, -kPad), textAlignment(h.flTitle),
                       qtText(h.text));
        }
    }

    void paintEdit(QPainter& p, const pm::controls::EditView& e, const ControlColors& colors) {
        const QColor& foreground = colors.text;
        const QRect box = qrect(e.rect).adjusted(1, 1, -1, -1);
        p.fillRect(box, colors.background);
        p.setPen(foreground);
        p.drawRect(box.adjusted(0, 0, -1, -1));
        const QRect inner = box.adjusted(kPad, kPad, -kPad, -kPad);
        const QString text = qtText(e.text);
        if (e.allSelected && !text.isEmpty()) {
            const QRect used =
                p.fontMetrics().boundingRect(inner, Qt::AlignLeft | Qt::AlignTop, text);
            p.fillRect(used, palette().color(QPalette::Highlight));
            p.setPen(palette().color(QPalette::HighlightedText));
        }
        p.drawText(inner, Qt::AlignLeft | Qt::AlignTop, text);
        // The caret: after the text up to it, on its last line.
        const QString before = qtText(e.text.substr(0, e.caret));
        const QStringList caretLines = before.split(QLatin1Char('\n'));
        const int line = static_cast<int>(caretLines.size()) - 1;
        const int x = inner.x() + p.fontMetrics().horizontalAdvance(caretLines.back());
        const int y = inner.y() + line * p.fontMetrics().height();
        p.setPen(foreground);
        p.drawLine(x, y, x, y + p.fontMetrics().height() - 1);
    }

    QScrollBar vertical_;
    QScrollBar horizontal_;
    bool syncing_ = false;
    bool barsPosted_ = false;
    LONG shownVertical_ = 0;
    LONG shownHorizontal_ = 0;
    QPoint pressAt_;
    bool dragging_ = false;
};

} // namespace

Peer* makeContainerPeer(pm::core::Window& w, QWidget* parent) {
    return new ContainerWidget(w, parent);
}

} // namespace pm::qt
