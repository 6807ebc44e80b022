// A frame on the desktop is a top-level window: its title bar, system menu
// and minimise button come from the window manager, as the creation flags ask.
// Where it stands is the window manager's to say: the layer's position is put
// on the screen when the window is first shown and whenever the program moves
// it, and a move or resize by the user or the window manager comes back to
// the layer as the window's new position with WM_MOVE and WM_SIZE.
#include "core/layer_access.h"
#include "pm/win.h"
#include "qt/peer.h"

#include <QCloseEvent>
#include <QEvent>
#include <QPainter>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <optional>

namespace pm::qt {

namespace {

bool onDesktop(const pm::core::Window& w) {
    return w.parent == HWND_DESKTOP || w.parent == HWND_OBJECT;
}

// The top-level widget of the frame that owns `w`, if it has one.
QWidget* ownerWidget(const pm::core::Window& w) {
    const HWND owner = pm::core::topLevelOf(w.owner);
    const pm::core::Window* o = owner != w.hwnd ? pm::core::rawWindow(owner) : nullptr;
    Peer* peer = o ? peerOf(*o) : nullptr;
    return peer ? peer->widget()->window() : nullptr;
}

class FrameWidget final : public QWidget, public Peer {
  public:
    FrameWidget(pm::core::Window& w, QWidget* parent) : QWidget(parent), Peer(w.hwnd) {
        setWidgetWindow(this, w.hwnd);
        setAttribute(Qt::WA_DeleteOnClose, false);
    }
    QWidget* widget() override { return this; }

    void sync(pm::core::Window& w) override {
        if (!onDesktop(w)) {
            setGeometry(qtGeometry(w));
            setEnabled(w.enabled());
            return;
        }
        QWidget* owner = ownerWidget(w);
        // A window with an owner frame is that frame's dialog: the window
        // manager keeps it in front of its owner and gives it the buttons
        // of a dialog, with none the template does not ask for.
        Qt::WindowFlags flags = (owner ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
        if (w.frameFlags & FCF_TITLEBAR) {
            flags |= Qt::WindowTitleHint;
        }
        if (w.frameFlags & FCF_SYSMENU) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        }
        if (w.frameFlags & FCF_MINBUTTON) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
        if (flags != windowFlags()) {
            const bool wasVisible = isVisible();
            setWindowFlags(flags);
            if (wasVisible) {
                show();
            }
        }
        if (owner) {
            winId(); // the native window, so that it can name its owner's
            if (windowHandle() && windowHandle()->transientParent() != owner->windowHandle()) {
                windowHandle()->setTransientParent(owner->windowHandle());
            }
        }
        setWindowTitle(qtText(w.text));
        const QRect wanted(w.x, qtGeometry(w).y(), w.cx, w.cy);
        if (!known_ || wanted.size() != known_->size()) {
            setFixedSize(wanted.size());
        }
        // Showing, hiding, disabling or retitling the window leaves it where
        // it stands; only a position the program gave since moves it.
        if (!known_ || wanted.topLeft() != known_->topLeft()) {
            move(wanted.topLeft());
        }
        known_ = wanted;
        setEnabled(w.enabled());
        if (w.minimized && isVisible() && !isMinimized()) {
            showMinimized();
        }
    }

  protected:
    void paintEvent(QPaintEvent*) override { paintThroughWindow(this, hwnd()); }

    void closeEvent(QCloseEvent* e) override {
        // The window manager's close button is the system menu's Close: the
        // window's procedure decides, the widget never closes by itself.
        e->ignore();
        pm::core::postInput(hwnd(), WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE),
                            MPFROM2SHORT(CMDSRC_MENU, TRUE));
    }

    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::WindowStateChange) {
            if (pm::core::Window* w = pm::core::rawWindow(hwnd())) {
                w->minimized = isMinimized();
            }
        }
        QWidget::changeEvent(e);
    }

    void moveEvent(QMoveEvent* e) override {
        QWidget::moveEvent(e);
        learnPosition();
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        learnPosition();
    }

  private:
    // The window as it stands on the screen becomes the layer's position, in
    // the terms the program moves it in (the top left corner of the frame
    // the window manager draws, and the size of the window inside it).
    void learnPosition() {
        pm::core::Window* w = pm::core::rawWindow(hwnd());
        if (!isWindow() || !w || !isVisible() || isMinimized()) {
            return;
        }
        const QRect now(pos(), size());
        if (known_ && now == *known_) {
            return;
        }
        const LONG oldCx = w->cx;
        const LONG oldCy = w->cy;
        const LONG screenHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
        const LONG x = now.x();
        const LONG y = screenHeight - (now.y() + now.height());
        const bool moved = x != w->x || y != w->y;
        const bool sized = now.width() != oldCx || now.height() != oldCy;
        w->x = x;
        w->y = y;
        w->cx = now.width();
        w->cy = now.height();
        known_ = now;
        if (moved) {
            WinPostMsg(hwnd(), WM_MOVE, MPVOID, MPVOID);
        }
        if (sized) {
            WinPostMsg(hwnd(), WM_SIZE,
                       MPFROM2SHORT(static_cast<USHORT>(oldCx), static_cast<USHORT>(oldCy)),
                       MPFROM2SHORT(static_cast<USHORT>(w->cx), static_cast<USHORT>(w->cy)));
        }
    }

    std::optional<QRect> known_; // where the window stands, as the layer last knew it
};

} // namespace

Peer* makeFramePeer(pm::core::Window& w, QWidget* parent) {
    return new FrameWidget(w, parent);
}

} // namespace pm::qt
