// Where a dialog's template puts its controls on the real window. The
// template measures in dialog units from the bottom left; the window's real
// size, whatever the desktop's font made of it, gives the scale.
#pragma once

#include "e2e/xvfb_session.h"
#include "pm/resources.h"
#include "resources/resources.h"

#include <gtest/gtest.h>

#include <cmath>

namespace e2e {

class DialogPlaces {
  public:
    // `window`: the dialog's window on the screen, as XvfbSession::geometry
    // tells it.
    DialogPlaces(ULONG dialog, const Geometry& window)
        : template_(tavrel::resources().dialogs.at(dialog)), window_(window) {}

    // A point of the dialog, in its units, on the screen.
    int screenX(double du) const {
        return window_.x + static_cast<int>(du * window_.width / frame().cx);
    }
    int screenY(double du) const {
        return window_.y + static_cast<int>((frame().cy - du) * window_.height / frame().cy);
    }
    // A control's rectangle on the screen; an empty one (and a failure) when
    // the template has no such control.
    Geometry control(USHORT id) const {
        for (const pm::DlgItem& item : template_.items) {
            if (item.id == id && &item != &frame()) {
                const int left = screenX(item.x);
                const int top = screenY(item.y + item.cy);
                return Geometry{left, top, screenX(item.x + item.cx) - left, screenY(item.y) - top};
            }
        }
        ADD_FAILURE() << "no control " << id << " in the template";
        return {};
    }
    // The middle of a control, where a person aims.
    int middleX(USHORT id) const {
        const Geometry g = control(id);
        return g.x + g.width / 2;
    }
    int middleY(USHORT id) const {
        const Geometry g = control(id);
        return g.y + g.height / 2;
    }

  private:
    const pm::DlgItem& frame() const { return template_.items.front(); }

    const pm::DlgTemplate& template_;
    Geometry window_;
};

} // namespace e2e
