// The display's side of pop-up menus: a QMenu built from a menu window's
// items and shown without an event loop of its own, so that the layer's loop
// keeps running while it is open.
#pragma once

#include "core/window.h"

namespace pm::qt {

bool showPopupMenu(pm::core::Window& menu, const POINTL& at, USHORT onItem, USHORT selected);
void popupMenuChanged(pm::core::Window& menu);
void hidePopupMenu(pm::core::Window& menu);

} // namespace pm::qt
