// The display's part of a drag of ours: while DrgDrag runs, every move of the
// pointer and the release of the button become drag input naming the window
// under the pointer, and the pointer shows the dragged icon (crossed out
// where the window under it refuses). Escape cancels the drag.
#include "qt/drag_tracking.h"

#include "core/layer_access.h"
#include "pm/win.h"
#include "qt/peer.h"
#include "qt/pointer_icons.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace pm::qt {

namespace {

QCursor dragCursor(HPOINTER icon, bool canDrop) {
    // Drawn at the display's pixel ratio: the pointer stays sharp at any scale.
    QPixmap pm =
        icon ? iconForPointer(icon).pixmap(QSize(32, 32), qApp->devicePixelRatio()) : QPixmap();
    if (pm.isNull()) {
        return QCursor(canDrop ? Qt::DragCopyCursor : Qt::ForbiddenCursor);
    }
    if (!canDrop) {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::red, 3));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.drawLine(QPointF(8, 24), QPointF(24, 8));
    }
    return QCursor(pm, 0, 0);
}

} // namespace

namespace {

// The widget under a point inside `parent`, as the layer's hit test finds
// it: the topmost child holding the point whose window does not answer
// transparent, and within it the deepest such child. Qt's own search would
// pass over every static, the trash can too, since none takes clicks.
QWidget* hitChild(QWidget* parent, const QPoint& global) {
    const QObjectList& kids = parent->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* child = qobject_cast<QWidget*>(*it);
        if (!child || child->isWindow() || !child->isVisible() ||
            !child->rect().contains(child->mapFromGlobal(global))) {
            continue;
        }
        if (const HWND hwnd = widgetWindow(child)) {
            const pm::core::Window* w = pm::core::rawWindow(hwnd);
            if (w && child->parentWidget()) {
                const QPoint local =
                    global - child->parentWidget()->mapToGlobal(qtGeometry(*w).topLeft());
                if (!pm::core::takesPointer(w->hwnd, POINTL{local.x(), w->cy - 1 - local.y()})) {
                    continue;
                }
            }
        }
        QWidget* deeper = hitChild(child, global);
        return deeper ? deeper : child;
    }
    return nullptr;
}

} // namespace

LayerPoint layerPointAt(const QPoint& global, QWidget* within) {
    if (within) {
        return layerPointIn(within, within->mapFromGlobal(global));
    }
    QWidget* x = QApplication::widgetAt(global);
    return x ? layerPointIn(x->window(), x->window()->mapFromGlobal(global)) : LayerPoint{};
}

LayerPoint layerPointIn(QWidget* top, const QPoint& local) {
    // Only positions relative to the window are needed: mapping to the
    // desktop and back through one window gives the same point, even where
    // the platform does not tell where the window is (Wayland).
    QWidget* x = hitChild(top, top->mapToGlobal(local));
    if (!x && top->rect().contains(local)) {
        x = top;
    }
    for (; x && widgetWindow(x) == NULLHANDLE; x = x->parentWidget()) {
    }
    if (!x) {
        return LayerPoint{};
    }
    const HWND hwnd = windowOfWidget(x);
    // A widget may reach beyond its window (a static's margin for the 3-D
    // frame drawn around it): the window's own rectangle is the measure.
    QPoint origin = x->mapTo(top, QPoint(0, 0));
    int height = x->height();
    const pm::core::Window* w = pm::core::rawWindow(hwnd);
    if (w && !x->isWindow() && x->parentWidget()) {
        origin = x->parentWidget()->mapTo(top, qtGeometry(*w).topLeft());
        height = static_cast<int>(w->cy);
    }
    const QPoint at = local - origin;
    return LayerPoint{hwnd, POINTL{at.x(), height - 1 - at.y()}};
}

bool desktopPositionsKnown() {
    static const bool known = !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return known;
}

QWidget* topLevelAt(const QPoint& global, bool exact) {
    if (!exact) {
        QWidget* only = nullptr;
        int found = 0;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && !top->isMinimized() && top->geometry().contains(global)) {
                only = top;
                ++found;
            }
        }
        if (found <= 1) {
            return only;
        }
    }
    QWidget* at = QApplication::widgetAt(global);
    return at ? at->window() : nullptr;
}

void DragTracker::start(HPOINTER icon) {
    icon_ = icon;
    canDrop_ = false;
    active_ = true;
    QApplication::setOverrideCursor(dragCursor(icon_, false));
    qApp->installEventFilter(this);
    if (!pm::core::inputScripted() && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        // The button went up before the drag started: it ends where it is,
        // or nowhere where the display keeps the pointer's place to itself.
        // (A test's script holds no real button; it ends the drag itself.)
        if (desktopPositionsKnown()) {
            report(QCursor::pos(), pm::core::DragReleased);
        } else {
            pm::core::postDragPointer(NULLHANDLE, POINTL{0, 0}, pm::core::DragReleased);
        }
    }
}

void DragTracker::feedback(bool canDrop) {
    if (!active_ || canDrop == canDrop_) {
        return;
    }
    canDrop_ = canDrop;
    QApplication::changeOverrideCursor(dragCursor(icon_, canDrop_));
}

void DragTracker::end() {
    if (!active_) {
        return;
    }
    active_ = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

void DragTracker::report(QObject* target, const QMouseEvent& e, pm::core::DragPointerEvent what) {
    // The pointer stays with the window the drag began in while the button
    // is down; within it, its own coordinates tell the place, with no
    // question to the display. Elsewhere only the desktop's coordinates
    // can, where the display gives them; where it does not (Wayland), a
    // place outside the window is outside every window of ours.
    QWidget* widget = static_cast<QWidget*>(target);
    QWidget* top = widget->window();
    const QPoint local = widget->mapTo(top, e.position().toPoint());
    const bool inside = top->rect().contains(local);
    if (inside && (what == pm::core::DragMoved || !desktopPositionsKnown())) {
        const LayerPoint at = layerPointIn(top, local);
        pm::core::postDragPointer(at.hwnd, at.pt, what);
    } else if (desktopPositionsKnown()) {
        report(e.globalPosition().toPoint(), what);
    } else {
        pm::core::postDragPointer(NULLHANDLE, POINTL{0, 0}, what);
    }
}

void DragTracker::report(const QPoint& global, pm::core::DragPointerEvent what) {
    // Moves only draw feedback; the release decides where the drop goes.
    QWidget* top = topLevelAt(global, what != pm::core::DragMoved);
    if (!top) {
        pm::core::postDragPointer(NULLHANDLE, POINTL{0, 0}, what);
        return;
    }
    const LayerPoint at = layerPointAt(global, top);
    pm::core::postDragPointer(at.hwnd, at.pt, what);
}

bool DragTracker::eventFilter(QObject* target, QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseMove: {
        if (!target->isWidgetType()) {
            return false;
        }
        report(target, *static_cast<QMouseEvent*>(e), pm::core::DragMoved);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(e);
        if (!target->isWidgetType() || me->button() != Qt::LeftButton) {
            return false;
        }
        report(target, *me, pm::core::DragReleased);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return target->isWidgetType();
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            pm::core::postDragPointer(NULLHANDLE, POINTL{0, 0}, pm::core::DragCancelled);
        }
        return true;
    default:
        return false;
    }
}

} // namespace pm::qt
