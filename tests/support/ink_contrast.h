// How well the text in a part of a screenshot reads: the part's commonest
// colour is its background, the pixel that stands out most from it is the
// text's ink, and their contrast is the ratio WCAG 2 defines (1 to 21).
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <map>

namespace testsupport {

inline double relativeLuminance(const QColor& c) {
    auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

inline double contrast(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Ink {
    QColor background;
    QColor text;
    double ratio = 1.0;
};

inline Ink inkIn(const QImage& image, const QRect& area) {
    const QRect r = area.intersected(image.rect());
    std::map<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            ++counts[image.pixel(x, y) | 0xFF000000u];
        }
    }
    if (counts.empty()) {
        return {};
    }
    const auto commonest =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    Ink ink{QColor(commonest->first), QColor(commonest->first), 1.0};
    for (const auto& [rgb, n] : counts) {
        const double c = contrast(QColor(rgb), ink.background);
        if (c > ink.ratio) {
            ink.text = QColor(rgb);
            ink.ratio = c;
        }
    }
    return ink;
}

} // namespace testsupport
