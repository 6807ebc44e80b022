#include "qt/dialog_units.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace pm::qt {

pm::core::FontMetrics dialogFontMetrics(const QFont& font) {
    const QFontMetricsF fm(font);
    // The font's own "average" width is often that of its lower-case
    // letters alone, or of a narrow digit; text mixes both cases.
    static const QString letters =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const double average = fm.horizontalAdvance(letters) / static_cast<double>(letters.size());
    // Accents on capitals can reach above the font's ascent, descenders
    // below its descent: the taller of the two measures counts.
    static const QString tallest = QStringLiteral(u"\u00c4\u00c5\u00c9\u00d5\u00dc\u0170gjpqy|()");
    const QRectF ink = fm.tightBoundingRect(tallest);
    const double above = std::max(fm.ascent(), -ink.top());
    const double below = std::max(fm.descent(), ink.bottom());
    return {average, std::ceil(above + below)};
}

} // namespace pm::qt
