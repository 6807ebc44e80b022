// Follows the real pointer while DrgDrag runs; see drag_tracking.cpp.
#pragma once

#include "core/layer_access.h"

#include <QObject>
#include <QPoint>

namespace pm::qt {

class DragTracker final : public QObject {
  public:
    void start(HPOINTER icon);
    void feedback(bool canDrop);
    void end();

  protected:
    bool eventFilter(QObject* target, QEvent* e) override;

  private:
    void report(const QPoint& global, pm::core::DragPointerEvent what);

    HPOINTER icon_ = NULLHANDLE;
    bool canDrop_ = false;
    bool active_ = false;
};

} // namespace pm::qt
