// Text and background of a control, taken from one source so that they
// always belong together: both from the desktop's palette, or both from the
// window's presentation parameters. A window that names only one of the two
// gets the other from the palette, and its text is shaded until it reads
// clearly against the background it is drawn on, in light and dark themes.
#pragma once

#include "core/window.h"

#include <QColor>

namespace pm::qt {

// The least contrast of text against its background: WCAG 2, level AA.
inline constexpr double kReadableContrast = 4.5;

// The contrast ratio of two colours as WCAG 2 defines it, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// `wanted`, or the shade of it nearest in lightness (hue and saturation kept)
// that has at least `minimum` contrast against `background`.
QColor readableShade(const QColor& wanted, const QColor& background,
                     double minimum = kReadableContrast);

struct ControlColors {
    QColor text;
    QColor background;
};

// The colours a window's text is drawn in. `paletteText` and
// `paletteBackground` are what the desktop gives the control: for a
// transparent control, the background it is drawn over.
ControlColors controlColors(const pm::core::Window& w, const QColor& paletteText,
                            const QColor& paletteBackground);

} // namespace pm::qt
