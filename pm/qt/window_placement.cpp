/*
 * Takes one of two paths. Where desktop positions are known, showing the widget is enough;
 * elsewhere the native window is created first, so that the owner tie and the minimising event
 * filter are in place before show() runs.
 */
#include "qt/window_placement.h"

#include "core/layer_access.h"
#include "qt/drag_tracking.h"
#include "qt/peer.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace pm::qt {

namespace {

// Minimises a window at its first exposure, then goes.
class MinimiseWhenShown final : public QObject {
  public:
    // The window is the parent too, so a filter whose window is never exposed is deleted with it.
    explicit MinimiseWhenShown(QWindow* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Expose && window_ && window_->isExposed()) {
            window_->removeEventFilter(this);
            // Adding the flag to the present states keeps the others, such as maximized.
            window_->setWindowStates(window_->windowStates() | Qt::WindowMinimized);
            deleteLater();
        }
        return false;
    }

  private:
    QPointer<QWindow> window_;
};

QWidget* ownerWidget(const pm::core::Window& w) {
    const pm::core::Window* owner = pm::core::rawWindow(pm::core::topLevelOf(w.owner));
    Peer* peer = owner ? peerOf(*owner) : nullptr;
    // Null as well when the owner's top level is this very window, which must not become its own
    // transient parent.
    return peer && owner->hwnd != w.hwnd ? peer->widget()->window() : nullptr;
}

} // namespace

void showTopLevel(pm::core::Window& w, QWidget* widget) {
    if (desktopPositionsKnown()) {
        if (w.minimized) {
            widget->showMinimized();
        } else {
            widget->show();
        }
        return;
    }
    widget->winId(); // the native window, to tie and to watch
    QWindow* window = widget->windowHandle();
    if (QWidget* owner = ownerWidget(w); owner && window) {
        owner->winId();
        window->setTransientParent(owner->windowHandle());
    }
    if (w.minimized && window && !widget->isVisible()) {
        new MinimiseWhenShown(window);
    }
    widget->show();
}

} // namespace pm::qt
