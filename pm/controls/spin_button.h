/*
 * Spin field state: editable text plus a LONG value and bounds.
 */
#pragma once

#include "controls/text_edit.h"

namespace pm::controls {

struct SpinState final : TextEditState {
    LONG low = 0;
    LONG high = 100;
    LONG value = 0;
};

SpinState& spinState(pm::core::Window& w);

} // namespace pm::controls
