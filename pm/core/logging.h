// Tracing categories of the layer, for a developer following a dialog:
//   QT_LOGGING_RULES="pm.messages.debug=true;pm.focus.debug=true;pm.drag.debug=true"
// Each is off by default, and a disabled category costs one test of a flag.
#pragma once

#include <QLoggingCategory>

namespace pm::core {

Q_DECLARE_LOGGING_CATEGORY(lcMessages) // pm.messages: every message sent and posted
Q_DECLARE_LOGGING_CATEGORY(lcFocus)    // pm.focus: the focus and the active window moving
Q_DECLARE_LOGGING_CATEGORY(lcDrag)     // pm.drag: drags of our own and from other programs

} // namespace pm::core
