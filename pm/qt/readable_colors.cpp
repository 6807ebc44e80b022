#include "qt/readable_colors.h"

#include "pm/win.h"
#include "qt/peer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace pm::qt {

namespace {

double channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

std::optional<QColor> param(const pm::core::Window& w, ULONG id) {
    const QColor c = colorParam(w, id, QColor());
    return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableShade(const QColor& wanted, const QColor& background, double minimum) {
    if (contrastRatio(wanted, background) >= minimum) {
        return wanted;
    }
    // Toward black on a light background, toward white on a dark one: the
    // direction in which the most contrast is to be had.
    const bool darken =
        contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background);
    const QColor hsl = wanted.toHsl();
    const float hue = hsl.hslHueF();
    const float saturation = hsl.hslSaturationF();
    const float start = hsl.lightnessF();
    constexpr int kSteps = 200;
    for (int i = 1; i <= kSteps; ++i) {
        const float step = static_cast<float>(i) / kSteps;
        const float lightness = darken ? start * (1.0F - step) : start + (1.0F - start) * step;
        const QColor shade = QColor::fromHslF(hue, saturation, lightness).toRgb();
        if (contrastRatio(shade, background) >= minimum) {
            return shade;
        }
    }
    return darken ? QColor(Qt::black) : QColor(Qt::white);
}

ControlColors controlColors(const pm::core::Window& w, const QColor& paletteText,
                            const QColor& paletteBackground) {
    const std::optional<QColor> text = param(w, PP_FOREGROUNDCOLOR);
    const std::optional<QColor> background = param(w, PP_BACKGROUNDCOLOR);
    if (text && background) {
        return {*text, *background};
    }
    if (!text && !background) {
        return {paletteText, paletteBackground};
    }
    if (text) {
        // The text's colour named: drawn on the palette's background, in the
        // shade of it that reads there.
        return {readableShade(*text, paletteBackground), paletteBackground};
    }
    // The background named: the palette's text where it reads on it, else
    // black or white, whichever reads better.
    if (contrastRatio(paletteText, *background) >= kReadableContrast) {
        return {paletteText, *background};
    }
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return {contrastRatio(black, *background) >= contrastRatio(white, *background) ? black : white,
            *background};
}

} // namespace pm::qt
