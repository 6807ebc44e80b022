// A frame on the desktop is a top-level window: its title bar, system menu
// and minimise button come from the window manager, as the creation flags ask.
#include "core/layer_access.h"
#include "pm/win.h"
#include "qt/peer.h"

#include <QCloseEvent>
#include <QEvent>
#include <QPainter>
#include <QWindowStateChangeEvent>

namespace pm::qt {

namespace {

class FrameWidget final : public QWidget, public Peer {
  public:
    FrameWidget(pm::core::Window& w, QWidget* parent) : QWidget(parent), Peer(w.hwnd) {
        setProperty("pmHwnd", static_cast<uint>(w.hwnd));
        setAttribute(Qt::WA_DeleteOnClose, false);
    }
    QWidget* widget() override { return this; }

    void sync(pm::core::Window& w) override {
        const bool topLevel = w.parent == HWND_DESKTOP || w.parent == HWND_OBJECT;
        if (topLevel) {
            Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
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
            setWindowTitle(qtText(w.text));
            setFixedSize(w.cx, w.cy);
            move(w.x, qtGeometry(w).y());
        } else {
            setGeometry(qtGeometry(w));
        }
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
};

} // namespace

Peer* makeFramePeer(pm::core::Window& w, QWidget* parent) {
    return new FrameWidget(w, parent);
}

} // namespace pm::qt
