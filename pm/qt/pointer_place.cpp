/*
 * Answers where the pointer is, with y counted up from the bottom as the layer does. A filter
 * notes each mouse event's spot within its top-level window, and a query adds that window's place
 * as the layer holds it at that moment.
 */
#include "qt/pointer_place.h"

#include "core/layer_access.h"
#include "qt/drag_tracking.h"
#include "qt/peer.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

namespace pm::qt {

namespace {

int screenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 768;
}

} // namespace

bool PointerTrail::eventFilter(QObject* target, QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // A filter on the application also sees events sent to window objects that are no widgets,
        // so the cast needs this test.
        if (target->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(target);
            // A menu's own window is none the layer knows the place of.
            if (QWidget* top = widget->window(); !qobject_cast<QMenu*>(top)) {
                top_ = top;
                local_ = widget->mapTo(top, static_cast<QMouseEvent*>(e)->position().toPoint());
            }
        }
        break;
    default:
        break;
    }
    return false;
}

std::optional<POINTL> PointerTrail::place() const {
    // The guarded pointer turns null once the window is deleted.
    if (!top_) {
        return std::nullopt;
    }
    const pm::core::Window* w = pm::core::rawWindow(windowOfWidget(top_));
    if (!w) {
        return std::nullopt;
    }
    // With y 100 and cy 200, local row 0 gives 299 and row 199 gives 100.
    return POINTL{w->x + local_.x(), w->y + w->cy - 1 - local_.y()};
}

std::optional<POINTL> pointerPosition(const PointerTrail& trail) {
    if (!desktopPositionsKnown()) {
        if (const std::optional<POINTL> at = trail.place()) {
            return at;
        }
    }
    const QPoint p = QCursor::pos();
    return POINTL{p.x(), screenHeight() - 1 - p.y()};
}

} // namespace pm::qt
