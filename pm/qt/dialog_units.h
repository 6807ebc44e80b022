// Dialog units from the font a dialog is drawn in.
#pragma once

#include "core/backend.h"

class QFont;

namespace pm::qt {

// One unit across is a quarter of the font's average character width, one
// unit up an eighth of its character height. Both come from what the font
// really draws: the width averaged over the letters of text as it is set,
// the height from the highest accent above a capital to the lowest
// descender, so that a line of text fits the eight units it is given.
pm::core::FontMetrics dialogFontMetrics(const QFont& font);

} // namespace pm::qt
