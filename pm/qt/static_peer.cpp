// Static controls: text, group boxes, frames and icons, painted through the
// window's procedure so that a subclassing procedure can draw over them.
#include "core/layer_access.h"
#include "pm/win.h"
#include "qt/display_parts.h"
#include "qt/peer.h"
#include "qt/pointer_icons.h"
#include "qt/readable_colors.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace pm::qt {

namespace {

// A static's widget reaches one pixel beyond its window on every side: the
// 3-D frames that subclassing procedures draw around statics lie one pixel
// outside the window's rectangle, and a widget cannot paint outside itself.
// The margin is transparent, and the painter's origin stays on the window's
// own top-left pixel.
constexpr int kBleed = 1;

class StaticWidget final : public QWidget, public Peer {
  public:
    StaticWidget(pm::core::Window& w, QWidget* parent) : QWidget(parent), Peer(w.hwnd) {
        setWidgetWindow(this, w.hwnd);
        setFocusPolicy(Qt::NoFocus);
    }
    QWidget* widget() override { return this; }

    void sync(pm::core::Window& w) override {
        Peer::sync(w);
        setGeometry(qtGeometry(w).adjusted(-kBleed, -kBleed, kBleed, kBleed));
        askHitTest();
    }

    // Qt's choice of the widget under the pointer is fixed ahead, not asked
    // at each click: the window is asked at its centre, and again whenever
    // it changes (a new procedure above all). A transparent static lets
    // clicks through to the controls it frames or lies on. The question
    // waits for Qt's next round: a procedure being installed may not be
    // ready to answer while its installation runs.
    void askHitTest() {
        if (hitTestAsked_) {
            return;
        }
        hitTestAsked_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                hitTestAsked_ = false;
                if (const pm::core::Window* w = pm::core::rawWindow(hwnd())) {
                    setAttribute(Qt::WA_TransparentForMouseEvents,
                                 !pm::core::takesPointer(w->hwnd, POINTL{w->cx / 2, w->cy / 2}));
                }
            },
            Qt::QueuedConnection);
    }

    void invalidate(const pm::core::Window& w, const RECTL* area) override {
        if (area) {
            update(qtRect(w, *area).translated(kBleed, kBleed));
        } else {
            update();
        }
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.translate(kBleed, kBleed);
        PaintScope scope(hwnd(), painter);
        WinSendMsg(hwnd(), WM_PAINT, MPVOID, MPVOID);
    }

  private:
    bool hitTestAsked_ = false;
};

int alignmentOf(ULONG style) {
    int a = 0;
    if (style & DT_CENTER) {
        a |= Qt::AlignHCenter;
    } else if (style & DT_RIGHT) {
        a |= Qt::AlignRight;
    } else {
        a |= Qt::AlignLeft;
    }
    if (style & DT_VCENTER) {
        a |= Qt::AlignVCenter;
    } else if (style & DT_BOTTOM) {
        a |= Qt::AlignBottom;
    } else {
        a |= Qt::AlignTop;
    }
    if (style & DT_WORDBREAK) {
        a |= Qt::TextWordWrap;
    }
    return a;
}

} // namespace

void paintStatic(pm::core::Window& w, QPainter& p) {
    QWidget* widget = peerOf(w) ? peerOf(w)->widget() : nullptr;
    if (!widget) {
        return;
    }
    const QRect r(0, 0, w.cx, w.cy); // the window's own area, without the margin
    // Frames and rectangles keep the colour the program named; text is
    // shaded, where it must be, to read on what lies behind it: the static's
    // own background, or the dialog's where it has none.
    const QColor fg =
        colorParam(w, PP_FOREGROUNDCOLOR, widget->palette().color(QPalette::WindowText));
    const QColor bg = colorParam(w, PP_BACKGROUNDCOLOR, QColor());
    if (bg.isValid()) {
        p.fillRect(r, bg);
    }
    const QColor text = controlColors(w, widget->palette().color(QPalette::WindowText),
                                      widget->palette().color(QPalette::Window))
                            .text;
    p.setFont(fontFor(w));
    p.setPen(fg);
    switch (w.style & 0x7F) {
    case SS_GROUPBOX: {
        // The frame's top line runs through the middle of the title, and
        // lies on the top edge where there is none: styles keep room for a
        // title even when it is empty, and some draw it in a font other
        // than the one measured, which would put the line through the
        // controls inside the box or cut the title short.
        const QString title = displayText(w.text).remove(QLatin1Char('&'));
        const QFontMetrics fm(p.font());
        const int top = title.isEmpty() ? 0 : fm.height() / 2;
        // An etched line in the palette's shades; the styles' own group box
        // frame keeps room for a title above it that only a QGroupBox has.
        qDrawShadeRect(&p, r.adjusted(0, top, 0, 0), widget->palette(), true, 1, 0);
        if (!title.isEmpty()) {
            const int indent = fm.averageCharWidth();
            const QRect label(
                r.x() + indent, r.y(),
                std::min(fm.horizontalAdvance(title) + indent, r.width() - 2 * indent),
                fm.height());
            p.fillRect(label, bg.isValid() ? bg : widget->palette().color(QPalette::Window));
            p.setPen(text);
            p.drawText(label, Qt::AlignHCenter | Qt::AlignVCenter, title);
        }
        break;
    }
    case SS_ICON: {
        QIcon icon = w.icon ? iconForPointer(w.icon) : iconForSystemIcon(w.ctlData);
        const int side = std::min(r.width(), r.height());
        icon.paint(
            &p, QRect(r.x() + (r.width() - side) / 2, r.y() + (r.height() - side) / 2, side, side));
        break;
    }
    case SS_FGNDFRAME:
        p.drawRect(r.adjusted(0, 0, -1, -1));
        break;
    case SS_FGNDRECT:
        p.fillRect(r, fg);
        break;
    case SS_BKGNDFRAME:
        p.setPen(widget->palette().color(QPalette::Window));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        break;
    default: {
        // Accents over capitals may rise above the font's ascent, and
        // descenders fall below its descent; the line keeps room for them
        // where the static has it, as dialog units give every line.
        static const QString tallest = QStringLiteral(u"\u00c4\u00c5\u00c9\u00d5\u00dc\u0170gjpqy");
        const QFontMetricsF fm(p.font());
        const QRectF ink = fm.tightBoundingRect(tallest);
        const int above = std::max(0, static_cast<int>(std::ceil(-ink.top() - fm.ascent())));
        const int below = std::max(0, static_cast<int>(std::ceil(ink.bottom() - fm.descent())));
        const QRect line =
            r.height() >= fm.height() + above + below ? r.adjusted(0, above, 0, -below) : r;
        p.setPen(text);
        p.drawText(line, alignmentOf(w.style) | Qt::TextShowMnemonic, displayText(w.text));
        break;
    }
    }
}

Peer* makeStaticPeer(pm::core::Window& w, QWidget* parent) {
    return new StaticWidget(w, parent);
}

} // namespace pm::qt
