// Icons of the layer itself (message boxes), drawn by the display from the
// desktop's own theme; they sit outside the range of program resources.
#pragma once

#include "pm/types.h"

namespace pm::core {
inline constexpr ULONG kSystemIconQuestion = 0xFFFF0001;
inline constexpr ULONG kSystemIconWarning = 0xFFFF0002;
inline constexpr ULONG kSystemIconInformation = 0xFFFF0003;
inline constexpr ULONG kSystemIconError = 0xFFFF0004;
} // namespace pm::core
