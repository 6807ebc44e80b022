#include "qt/pointer_icons.h"

#include "core/state.h"
#include "core/system_icons.h"

#include <QApplication>
#include <QPixmap>
#include <QStyle>

#include <map>

namespace pm::qt {

QIcon iconForPointer(HPOINTER hptr) {
    static std::map<HPOINTER, QIcon> cache;
    pm::core::Pointer* p = pm::core::state().pointers.raw(hptr);
    if (!p) {
        cache.erase(hptr);
        return {};
    }
    if (auto it = cache.find(hptr); it != cache.end()) {
        return it->second;
    }
    QIcon icon;
    if (!p->filePath.empty()) {
        // A file's own icon: the desktop theme's icon for its type.
        icon = QIcon::fromTheme(QStringLiteral("application-x-executable"));
    }
    for (const pm::PointerImage& img : p->images) {
        QPixmap pix;
        const QByteArray data =
            QByteArray::fromRawData(img.data.data(), static_cast<qsizetype>(img.data.size()));
        const bool svg = img.data.find("<svg") != std::string::npos;
        if (pix.loadFromData(data, svg ? "SVG" : nullptr)) {
            if (pix.width() != img.size) {
                pix = pix.scaled(img.size, img.size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            }
            icon.addPixmap(pix);
        }
    }
    cache[hptr] = icon;
    return icon;
}

QIcon iconForSystemIcon(ULONG id) {
    QStyle* style = QApplication::style();
    switch (id) {
    case pm::core::kSystemIconQuestion:
        return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case pm::core::kSystemIconWarning:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case pm::core::kSystemIconInformation:
        return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case pm::core::kSystemIconError:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    default:
        return {};
    }
}

} // namespace pm::qt
