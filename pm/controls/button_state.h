/*
 * Check and highlight state of a button, with the accessor creating it.
 */
#pragma once

#include "core/window.h"

namespace pm::controls {

struct ButtonState final : pm::core::ControlState {
    USHORT check = 0;
    bool hilite = false;
};

ButtonState& buttonState(pm::core::Window& w);

} // namespace pm::controls
