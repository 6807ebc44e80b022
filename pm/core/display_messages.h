// Messages that the display backend puts on the queue for the controls'
// logic, beside the ordinary input messages. They are the layer's own and lie
// below WM_USER, out of the application's way.
#pragma once

#include "pm/types.h"

namespace pm::core {
// An editing widget has changed its text: the window's text already holds it;
// the control applies its rules (limit, range) and notifies its owner.
inline constexpr ULONG WM_DISPLAYEDIT = 0x0FF0;
// The user put the focus on this window with the mouse.
inline constexpr ULONG WM_DISPLAYFOCUS = 0x0FF1;
// Asked by the display before it passes a key on (parameters as WM_CHAR's):
// TRUE when the window's real widget edits with this key itself. Only text
// controls answer TRUE; every other key reaches the core as WM_CHAR.
inline constexpr ULONG WM_DISPLAYKEY = 0x0FF2;
} // namespace pm::core
