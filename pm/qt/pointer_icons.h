// Pointer handles of the layer as Qt icons.
#pragma once

#include "pm/types.h"

#include <QIcon>

namespace pm::qt {
QIcon iconForPointer(HPOINTER hptr);
QIcon iconForSystemIcon(ULONG id); // the message box icons, from the desktop's style
} // namespace pm::qt
