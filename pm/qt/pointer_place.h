// Where the pointer is, in the layer's desktop coordinates.
#pragma once

#include "pm/types.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace pm::qt {

// Keeps the place of the last mouse event, in the top-level window it came
// to. Wayland tells a program where the pointer is only within its own
// windows, and Qt's answer for the desktop there is not in the coordinates
// the layer gives our windows; from this place and the window's position as
// the layer knows it, the answer is in the same coordinates that a pop-up
// menu is placed back from, so the menu opens where the pointer is.
class PointerTrail final : public QObject {
  public:
    std::optional<POINTL> place() const;

  protected:
    bool eventFilter(QObject* target, QEvent* e) override;

  private:
    QPointer<QWidget> top_;
    QPoint local_;
};

// The pointer's place: the display's answer where it gives the desktop's
// coordinates (X), else the trail's, if the pointer came to a window of ours.
std::optional<POINTL> pointerPosition(const PointerTrail& trail);

} // namespace pm::qt
