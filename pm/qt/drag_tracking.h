// Follows the real pointer while DrgDrag runs; see drag_tracking.cpp.
#pragma once

#include "core/layer_access.h"

#include <QObject>
#include <QPoint>

class QMouseEvent;
class QWidget;

namespace pm::qt {

// The window of ours at a point of the screen, with the point in its own
// coordinates (origin at its bottom left); no window when none of ours is
// there. `within`: look only inside that top-level widget.
struct LayerPoint {
    HWND hwnd = NULLHANDLE;
    POINTL pt{0, 0};
};
LayerPoint layerPointAt(const QPoint& global, QWidget* within = nullptr);
// The same for a point of a top-level widget in its own coordinates: all a
// display tells where it keeps the places of windows to itself (Wayland).
LayerPoint layerPointIn(QWidget* top, const QPoint& local);

// Whether the display gives programs the pointer's place on the desktop and
// the places of their windows (X11 does, Wayland does not).
bool desktopPositionsKnown();

// The visible top-level widget of ours at a point of the screen, told from
// the geometry Qt already knows where only one of ours is there: asking the
// display server is a round trip on every move of a drag. Where several of
// ours overlap, only the server knows which is on top, and it is asked. A
// window of another program lying over ours is not seen; `exact` asks the
// server in every case, as a drop must.
QWidget* topLevelAt(const QPoint& global, bool exact);

class DragTracker final : public QObject {
  public:
    void start(HPOINTER icon);
    void feedback(bool canDrop);
    void end();

  protected:
    bool eventFilter(QObject* target, QEvent* e) override;

  private:
    void report(const QPoint& global, pm::core::DragPointerEvent what);
    void report(QObject* target, const QMouseEvent& e, pm::core::DragPointerEvent what);

    HPOINTER icon_ = NULLHANDLE;
    bool canDrop_ = false;
    bool active_ = false;
};

} // namespace pm::qt
