// The display backend on Qt Widgets. It gives each window a peer widget,
// keeps the peer in step with the window, waits for Qt's events in the loop,
// and sends the user's keys to the core as WM_CHAR input.
#include "core/backend.h"
#include "core/event_wait.h"
#include "core/layer_access.h"
#include "pm/display.h"
#include "pm/program.h"
#include "pm/win.h"
#include "qt/application_start.h"
#include "qt/dialog_units.h"
#include "qt/display_parts.h"
#include "qt/drag_tracking.h"
#include "qt/drawing_hold.h"
#include "qt/foreign_drops.h"
#include "qt/peer.h"
#include "qt/pointer_icons.h"
#include "qt/pointer_place.h"
#include "qt/popup_menus.h"
#include "qt/window_placement.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>
#include <map>

namespace pm::qt {

namespace {

using Factory = Peer* (*)(pm::core::Window&, QWidget*);

constexpr char kNoSharedMemory[] = "QT_XCB_NO_MITSHM";

const std::map<std::string, Factory>& factories() {
    static const std::map<std::string, Factory> m = {
        {WC_FRAME, makeFramePeer},
        {WC_STATIC, makeStaticPeer},
        {WC_BUTTON, makeButtonPeer},
        {WC_ENTRYFIELD, makeEntryFieldPeer},
        {WC_MLE, makeMlePeer},
        {WC_SPINBUTTON, makeSpinButtonPeer},
        {WC_CONTAINER, makeContainerPeer},
    };
    return m;
}

class KeyFilter final : public QObject {
  protected:
    bool eventFilter(QObject* target, QEvent* e) override {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
            return translateKey(target, static_cast<QKeyEvent*>(e));
        }
        if (e->type() == QEvent::FocusIn) {
            translateFocus(target, static_cast<QFocusEvent*>(e));
        }
        return false;
    }
};

class QtBackend final : public pm::core::Backend {
  public:
    QtBackend() {
        if (!QCoreApplication::instance()) {
            // The desktop knows the program's windows by this name.
            static std::string name = pm::programName().empty() ? "pm" : pm::programName();
            static int argc = 1;
            static char* argv[] = {name.data(), nullptr};
            // Our windows are small and mostly drawn again a few rows at a
            // time. Through X shared memory, Qt waits for the server to have
            // read the last picture before it paints over it again: a round
            // trip on every move of a drag, and a stutter whenever the server
            // is slow to run. A few rows cost less sent over the socket. The
            // choice is read once, at the connection, and a person's own
            // setting stands; the variable is taken away again so that the
            // programs this one starts never inherit it.
            const bool chosen = qEnvironmentVariableIsSet(kNoSharedMemory);
            if (!chosen) {
                qputenv(kNoSharedMemory, "1");
            }
            startApplication(argc, argv);
            if (!chosen) {
                qunsetenv(kNoSharedMemory);
            }
        }
        qApp->installEventFilter(&filter_);
        qApp->installEventFilter(&foreignDrops_);
        qApp->installEventFilter(&pointerTrail_);
    }
    ~QtBackend() override {
        drag_.end();
        qApp->removeEventFilter(&pointerTrail_);
        qApp->removeEventFilter(&foreignDrops_);
        qApp->removeEventFilter(&filter_);
    }

    void dragStarted(HPOINTER icon) override { drag_.start(icon); }
    void dragFeedback(bool canDrop) override { drag_.feedback(canDrop); }
    void dragEnded() override { drag_.end(); }

    void windowCreated(pm::core::Window& w) override {
        if (w.parent == HWND_OBJECT || w.cls == WC_MENU) {
            return; // object windows are never seen; a menu shows only as a pop-up
        }
        QWidget* parent = nullptr;
        if (pm::core::Window* p = pm::core::rawWindow(w.parent)) {
            if (Peer* pp = peerOf(*p)) {
                parent = pp->widget();
            }
        }
        auto it = factories().find(w.cls);
        Peer* peer = (it != factories().end()) ? it->second(w, parent) : makeGenericPeer(w, parent);
        w.peer = peer;
        peer->sync(w);
        if (peer->widget()->isWindow()) {
            ForeignDrops::acceptDrops(peer->widget());
        }
        if ((w.style & WS_VISIBLE) && peer->widget()->isWindow()) {
            showTopLevel(w, peer->widget());
        } else {
            peer->widget()->setVisible(w.style & WS_VISIBLE);
        }
    }

    void windowDestroyed(pm::core::Window& w) override {
        Peer* peer = peerOf(w);
        w.peer = nullptr;
        if (!peer) {
            return;
        }
        QWidget* widget = peer->widget();
        widget->hide();
        // Children go with their parent widget; a widget may be in the middle
        // of its own event handler, so let Qt delete it later.
        widget->setParent(nullptr);
        widget->deleteLater();
    }

    void windowChanged(pm::core::Window& w, pm::core::Change what) override {
        Peer* peer = peerOf(w);
        if (!peer) {
            return;
        }
        QWidget* widget = peer->widget();
        switch (what) {
        case pm::core::Change::Visibility:
            if (w.style & WS_VISIBLE) {
                peer->sync(w);
                if (widget->isWindow()) {
                    showTopLevel(w, widget);
                } else {
                    widget->show();
                }
            } else {
                widget->hide();
            }
            break;
        case pm::core::Change::Focus:
            widget->setFocus(Qt::OtherFocusReason);
            break;
        case pm::core::Change::Icon:
            if (widget->isWindow()) {
                widget->setWindowIcon(iconForPointer(w.icon));
            }
            widget->update();
            break;
        case pm::core::Change::Repaint:
            peer->invalidate(w, nullptr);
            break;
        case pm::core::Change::Text:
            // A static paints its text from the window; a status line that
            // changes every second needs a repaint, not its font and
            // geometry worked out again.
            if (w.cls == WC_STATIC) {
                widget->update();
            } else {
                peer->sync(w);
            }
            break;
        default:
            peer->sync(w);
            break;
        }
    }

    void invalidateRect(pm::core::Window& w, const RECTL& area) override {
        if (Peer* peer = peerOf(w)) {
            peer->invalidate(w, &area);
        }
    }

    void activate(pm::core::Window& w) override {
        if (Peer* peer = peerOf(w)) {
            QWidget* top = peer->widget()->window();
            top->raise();
            top->activateWindow();
        }
    }

    void paintDefault(pm::core::Window& w) override {
        QPainter* p = currentPainter();
        if (!p || currentPaintWindow() != w.hwnd) {
            return;
        }
        if (w.cls == WC_STATIC) {
            paintStatic(w, *p);
        }
    }

    bool drawLine(pm::core::Window& w, const POINTL& from, const POINTL& to, ULONG rgb) override {
        return drawWindowLine(w, from, to, rgb);
    }
    ULONG defaultForeground(const pm::core::Window& w) const override {
        return paletteColor(w, true);
    }
    ULONG defaultBackground(const pm::core::Window& w) const override {
        return paletteColor(w, false);
    }

    bool showFileDialog(HWND dialog, const pm::core::FileDialogRequest& request) override {
        return showDesktopFileDialog(dialog, request);
    }
    void closeFileDialog(HWND dialog) override { closeDesktopFileDialog(dialog); }
    bool showPopupMenu(pm::core::Window& menu, const POINTL& at, USHORT onItem,
                       USHORT selected) override {
        return pm::qt::showPopupMenu(menu, at, onItem, selected);
    }
    void popupMenuChanged(pm::core::Window& menu) override { pm::qt::popupMenuChanged(menu); }
    void hidePopupMenu(pm::core::Window& menu) override { pm::qt::hidePopupMenu(menu); }
    std::optional<POINTL> pointerPosition() const override {
        return pm::qt::pointerPosition(pointerTrail_);
    }

    void holdDrawing(pm::core::Nanos span) override { pm::qt::holdDrawing(span); }

    void wait(std::optional<pm::core::Nanos> deadline) override {
        pm::core::waitForEvents(deadline);
    }
    void wake() override { pm::core::wakeEventLoop(); }

    LONG screenWidth() const override {
        QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->geometry().width() : 1024;
    }
    LONG screenHeight() const override {
        QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->geometry().height() : 768;
    }

    pm::core::FontMetrics metrics(const std::string&) const override {
        // Asked for every unit of every template: measured once per font.
        const QFont font = QApplication::font();
        if (font.key() != metricsFont_) {
            metricsFont_ = font.key();
            metrics_ = dialogFontMetrics(font);
        }
        return metrics_;
    }

    void measureText(const pm::core::Window&, const std::string& text, LONG& cx,
                     LONG& cy) const override {
        const QFontMetricsF fm(QApplication::font());
        cx = static_cast<LONG>(fm.horizontalAdvance(qtText(text)) + 1);
        cy = static_cast<LONG>(std::ceil(fm.lineSpacing()));
    }

  private:
    KeyFilter filter_;
    mutable QString metricsFont_;
    mutable pm::core::FontMetrics metrics_;
    DragTracker drag_;
    ForeignDrops foreignDrops_;
    PointerTrail pointerTrail_;
};

std::unique_ptr<pm::core::Backend> makeQtBackend() {
    return std::make_unique<QtBackend>();
}

} // namespace

} // namespace pm::qt

void pm::useQtDisplay() {
    pm::core::setBackendFactory(pm::qt::makeQtBackend);
}
