/*
 * Measures the whole text an edit would leave against the limit, read afresh from the window's
 * state each time.
 */
#include "qt/byte_limit.h"

#include "controls/text_edit.h"
#include "core/layer_access.h"
#include "qt/peer.h"

namespace pm::qt {

ByteLimitValidator::ByteLimitValidator(HWND hwnd, QObject* parent)
    : QValidator(parent), hwnd_(hwnd) {}

QValidator::State ByteLimitValidator::validate(QString& input, int&) const {
    const pm::core::Window* w = pm::core::rawWindow(hwnd_);
    const auto* st =
        w ? dynamic_cast<const pm::controls::TextEditState*>(w->control.get()) : nullptr;
    // With a limit of 4, two "é" (4 bytes) pass and a third is refused; without a text state
    // everything passes.
    if (st && layerText(input).size() > st->limit) {
        return Invalid;
    }
    return Acceptable;
}

} // namespace pm::qt
