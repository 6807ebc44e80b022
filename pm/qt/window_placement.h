// Showing top-level windows on displays that place them themselves.
#pragma once

#include "core/window.h"

class QWidget;

namespace pm::qt {

// Shows a top-level window, minimised when its window asks to be. Where the
// display keeps the places of windows to itself (Wayland), a window with an
// owner is first tied to its owner's window, which is all a program can do
// there to have a dialog placed over its owner; the compositor decides where
// it goes, and the template's place is only a wish. A window that starts
// minimised is minimised once the compositor has shown it: before that it
// has no state to change, and a compositor that cannot minimise (weston's
// kiosk shell, for one) leaves it shown.
void showTopLevel(pm::core::Window& w, QWidget* widget);

} // namespace pm::qt
