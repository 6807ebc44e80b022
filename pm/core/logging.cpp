/*
 * Defines the logging categories, which let only warnings and worse through by default.
 */
#include "core/logging.h"

namespace pm::core {

Q_LOGGING_CATEGORY(lcMessages, "pm.messages", QtWarningMsg)
Q_LOGGING_CATEGORY(lcFocus, "pm.focus", QtWarningMsg)
Q_LOGGING_CATEGORY(lcDrag, "pm.drag", QtWarningMsg)

} // namespace pm::core
