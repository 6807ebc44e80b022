// Windows of classes without a peer of their own: an empty area that still
// paints through its window's procedure.
#include "core/layer_access.h"
#include "qt/peer.h"

namespace pm::qt {

namespace {
class GenericWidget final : public QWidget, public Peer {
  public:
    GenericWidget(pm::core::Window& w, QWidget* parent) : QWidget(parent), Peer(w.hwnd) {
        setWidgetWindow(this, w.hwnd);
    }
    QWidget* widget() override { return this; }

  protected:
    void paintEvent(QPaintEvent*) override { paintThroughWindow(this, hwnd()); }
};
} // namespace

Peer* makeGenericPeer(pm::core::Window& w, QWidget* parent) {
    return new GenericWidget(w, parent);
}

} // namespace pm::qt
