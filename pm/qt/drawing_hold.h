// Holding back the drawing of every window for a moment (after a program
// start), without losing any of it.
#pragma once

#include <chrono>

namespace pm::qt {

// Windows asking to be drawn within `span` from now are drawn when it ends,
// each once, in the order they asked; a longer hold asked meanwhile extends it.
void holdDrawing(std::chrono::nanoseconds span);

} // namespace pm::qt
