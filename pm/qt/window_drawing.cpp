// Lines of presentation spaces on the widget being painted. The painter of a
// paint in progress has its origin at the window's top-left pixel; the
// window's coordinates have theirs at the bottom left, so y is flipped.
#include "core/layer_access.h"
#include "pm/win.h"
#include "qt/display_parts.h"
#include "qt/peer.h"

#include <QApplication>
#include <QPainter>

namespace pm::qt {

bool drawWindowLine(pm::core::Window& w, const POINTL& from, const POINTL& to, ULONG rgb) {
    QPainter* p = currentPainter();
    if (!p || currentPaintWindow() != w.hwnd) {
        return false;
    }
    const QColor color(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                       static_cast<int>(rgb & 0xFF));
    const QPoint a(from.x, w.cy - 1 - from.y);
    const QPoint b(to.x, w.cy - 1 - to.y);
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    if (a.x() == b.x() || a.y() == b.y()) {
        // Straight lines as filled pixels: both ends are drawn, exactly.
        p->fillRect(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                          QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))),
                    color);
    } else {
        p->setPen(QPen(color, 0));
        p->drawLine(a, b);
        p->drawPoint(a);
        p->drawPoint(b);
    }
    p->restore();
    return true;
}

ULONG paletteColor(const pm::core::Window& w, bool foreground) {
    const Peer* peer = peerOf(w);
    const QPalette palette =
        peer ? const_cast<Peer*>(peer)->widget()->palette() : QApplication::palette();
    const QColor c = palette.color(foreground ? QPalette::WindowText : QPalette::Window);
    return (static_cast<ULONG>(c.red()) << 16) | (static_cast<ULONG>(c.green()) << 8) |
           static_cast<ULONG>(c.blue());
}

} // namespace pm::qt
